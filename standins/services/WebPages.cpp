/*
 * Builds complete HTML pages in memory for a few fixed page names, in seven languages. WebPage
 * picks the row of texts for the language, fills the placeholders in the chosen body and wraps the
 * result in a common frame with header and styles. Two kinds of text run through it and must not
 * be mixed: plain text (titles, the product's name, the news headline), which is escaped on its
 * way into the HTML, and ready HTML (the bodies), which goes in as it stands. The only shared
 * state is a constant table, so calls need no order and no lock.
 */
#include "services/WebPages.h"

#include <utility>

namespace Services {
namespace {

// Turns plain text into HTML text by replacing four characters with entities. It makes one pass
// over the input, so the ampersand of an entity just written is not escaped again. The result fits
// element text and attribute values in double quotes; the single quote stays as it is, so
// attributes in single quotes are no place for it. Apply it once to each text: a second call would
// escape the ampersands of the first result, and the reader would see the entities spelled out.
std::string Escape(std::string_view text) {
  std::string out;
  // Working byte by byte suits UTF-8: the bytes of a multi-byte character are all 0x80 or above
  // and match none of the four cases, so accented and Cyrillic letters reach the output unbroken.
  for (const char ch : text) {
    // The output can be longer than the input. The six characters R&D <3 become 13, because the
    // ampersand takes five and the less-than sign four.
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // Matters inside a double-quoted attribute, where a bare quote would end the value. In
      // element text, where the pages put escaped text, the entity reads the same as the quote.
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(ch);
    }
  }
  return out;
}

// The texts of the pages in one language. "{game}" stands for the product's name and "{q}" for
// the query that keeps a link between pages in the same language.
struct PageTexts {
  // Has three uses: TextsFor compares it with the wanted language, Page writes it as the lang
  // attribute, and WebPage puts it into the links between pages. The last two write it without
  // escaping, so it has to stay a plain code such as "en".
  const char* language;
  // Plain text, not HTML: Page escapes the titles, so an entity written here would show up letter
  // by letter. Titles do not pass through Fill either, so a placeholder in one would stay as
  // typed.
  const char *privacyTitle, *termsTitle, *faqTitle, *contactTitle, *newsTitle;
  // Ready HTML, put into the page unescaped, so a literal ampersand or less-than sign in the
  // wording has to be written as an entity. The links to other pages name faq.html or contact.html
  // without a folder, which works only while the pages are served side by side. The "{q}" comes
  // right after the file name because a query has to follow the path.
  const char *privacy, *terms, *faq, *contact, *news;
};

// One row for each language, filled by position in the order of PageTexts: the code, five titles,
// five bodies. All eleven are const char*, so swapped strings compile and show in the wrong place.
// A lost comma joins two neighbouring literals, and the row, now one string short, still compiles
// with its last member null, which Fill cannot take. The first row is the fallback of TextsFor, so
// English has to stay on top. The literals must be compiled as UTF-8, the charset that Page
// declares.
constexpr PageTexts kTexts[] = {
    {"en", "Privacy policy", "Terms of use", "Frequently asked questions", "Contact us", "News",
     "<p>This policy says what {game} keeps about you and why. It applies to the game and to the "
     "services it signs in to.</p>\n<h2>What we keep</h2>\n<ul>\n<li>Your game-services player id "
     "and display name, so that you can sign in and appear on the leaderboard.</li>\n<li>Your "
     "cloud saves and controller settings, if you turn cloud saving on.</li>\n<li>The age you "
     "enter, to decide which features and advertising suit you.</li>\n<li>Your e-mail address, "
     "only if you subscribe to the newsletter.</li>\n</ul>\n<h2>What we do not do</h2>\n<p>We do "
     "not sell your data. Sign-in tokens are stored only as digests, and cloud saves can be read "
     "only by you.</p>\n<h2>Your choices</h2>\n<p>You can sign out at any time in the settings, "
     "delete your cloud saves, and unsubscribe from the newsletter with the link in every issue. "
     "To have everything removed, write to us through the <a href=\"contact.html{q}\">contact "
     "page</a>.</p>",
     "<p>By playing {game} you agree to these terms.</p>\n<h2>The game</h2>\n<p>You may play the "
     "game for your own enjoyment. You may not copy, sell or reverse its protections, nor use it "
     "to harm other players.</p>\n<h2>Online features</h2>\n<p>Leaderboards, cloud saves and "
     "two-player play are offered as they are and may change or pause for maintenance. Scores "
     "obtained by cheating may be removed.</p>\n<h2>Changes</h2>\n<p>When these terms change, the "
     "game asks for your agreement again before you go on.</p>\n<p>Questions? See the <a "
     "href=\"faq.html{q}\">FAQ</a> or the <a href=\"contact.html{q}\">contact page</a>.</p>",
     "<dl>\n<dt>How do I keep my saves when I change device?</dt>\n<dd>Sign in from the settings "
     "and turn cloud saving on. Your three slots are copied to the cloud and come back when you "
     "sign in on the new device.</dd>\n<dt>Why is my score not on the "
     "leaderboard?</dt>\n<dd>Scores are sent when you pause the game while signed in, with cheats "
     "off.</dd>\n<dt>How do I play with a friend?</dt>\n<dd>Choose two players in the start menu: "
     "nearby play uses a room code, online play finds a partner for you.</dd>\n<dt>Can I change "
     "the controls?</dt>\n<dd>Yes: the settings let you move the touch buttons and remap a game "
     "controller.</dd>\n</dl>",
     "<p>We read every message. Please tell us your device, the version of {game} (shown on the "
     "Information page of the settings) and what happened.</p>\n<h2>Support</h2>\n<p>E-mail: <a "
     "href=\"mailto:support@tuskwarden.invalid\">support@tuskwarden.invalid</a></p>\n<p>We answer "
     "within three working days.</p>\n<h2>Before you write</h2>\n<p>Many answers are already in "
     "the <a href=\"faq.html{q}\">FAQ</a>.</p>",
     "<p>Thank you for playing. New seasons of the leaderboard and events will be announced "
     "here.</p>"},
    {"fr", "Politique de confidentialité", "Conditions d'utilisation", "Questions fréquentes",
     "Nous contacter", "Actus",
     "<p>Cette politique indique ce que {game} conserve à votre sujet et pourquoi. Elle s'applique "
     "au jeu et aux services auxquels il se connecte.</p>\n<h2>Ce que nous "
     "conservons</h2>\n<ul>\n<li>Votre identifiant de joueur et votre nom d'affichage des services "
     "de jeu, pour que vous puissiez vous connecter et figurer au classement.</li>\n<li>Vos "
     "sauvegardes en ligne et vos réglages de manette, si vous activez la sauvegarde en "
     "ligne.</li>\n<li>L'âge que vous indiquez, pour choisir les fonctions et les publicités qui "
     "vous conviennent.</li>\n<li>Votre adresse e-mail, seulement si vous vous abonnez à la "
     "newsletter.</li>\n</ul>\n<h2>Ce que nous ne faisons pas</h2>\n<p>Nous ne vendons pas vos "
     "données. Les jetons de connexion ne sont conservés que sous forme d'empreintes, et vous seul "
     "pouvez lire vos sauvegardes en ligne.</p>\n<h2>Vos choix</h2>\n<p>Vous pouvez vous "
     "déconnecter à tout moment dans les réglages, supprimer vos sauvegardes en ligne et vous "
     "désabonner de la newsletter grâce au lien présent dans chaque numéro. Pour faire tout "
     "supprimer, écrivez-nous via la <a href=\"contact.html{q}\">page de contact</a>.</p>",
     "<p>En jouant à {game}, vous acceptez ces conditions.</p>\n<h2>Le jeu</h2>\n<p>Vous pouvez "
     "jouer pour votre propre plaisir. Vous ne pouvez ni copier ni vendre le jeu, ni contourner "
     "ses protections, ni l'utiliser pour nuire à d'autres joueurs.</p>\n<h2>Fonctions en "
     "ligne</h2>\n<p>Les classements, les sauvegardes en ligne et le jeu à deux sont proposés en "
     "l'état et peuvent changer ou être interrompus pour maintenance. Les scores obtenus en "
     "trichant peuvent être retirés.</p>\n<h2>Modifications</h2>\n<p>Quand ces conditions "
     "changent, le jeu vous demande à nouveau votre accord avant de continuer.</p>\n<p>Des "
     "questions ? Consultez les <a href=\"faq.html{q}\">questions fréquentes</a> ou la <a "
     "href=\"contact.html{q}\">page de contact</a>.</p>",
     "<dl>\n<dt>Comment garder mes sauvegardes quand je change d'appareil "
     "?</dt>\n<dd>Connectez-vous depuis les réglages et activez la sauvegarde en ligne. Vos trois "
     "emplacements sont copiés en ligne et reviennent quand vous vous connectez sur le nouvel "
     "appareil.</dd>\n<dt>Pourquoi mon score n'apparaît-il pas au classement ?</dt>\n<dd>Les "
     "scores sont envoyés quand vous mettez le jeu en pause en étant connecté, sans "
     "triche.</dd>\n<dt>Comment jouer avec un ami ?</dt>\n<dd>Choisissez deux joueurs dans le menu "
     "de départ : le jeu à proximité utilise un code de salon, le jeu en ligne vous trouve un "
     "partenaire.</dd>\n<dt>Puis-je changer les commandes ?</dt>\n<dd>Oui : les réglages "
     "permettent de déplacer les boutons tactiles et de réattribuer les touches d'une "
     "manette.</dd>\n</dl>",
     "<p>Nous lisons chaque message. Indiquez-nous votre appareil, la version de {game} (affichée "
     "sur la page Informations des réglages) et ce qui s'est "
     "passé.</p>\n<h2>Assistance</h2>\n<p>E-mail : <a "
     "href=\"mailto:support@tuskwarden.invalid\">support@tuskwarden.invalid</a></p>\n<p>Nous "
     "répondons sous trois jours ouvrés.</p>\n<h2>Avant d'écrire</h2>\n<p>Beaucoup de réponses se "
     "trouvent déjà dans les <a href=\"faq.html{q}\">questions fréquentes</a>.</p>",
     "<p>Merci de jouer. Les nouvelles saisons du classement et les événements seront annoncés "
     "ici.</p>"},
    {"it", "Informativa sulla privacy", "Condizioni d'uso", "Domande frequenti", "Contattaci",
     "Novità",
     "<p>Questa informativa spiega cosa conserva {game} su di te e perché. Vale per il gioco e per "
     "i servizi a cui accede.</p>\n<h2>Cosa conserviamo</h2>\n<ul>\n<li>Il tuo ID giocatore e il "
     "nome visualizzato dei servizi di gioco, per permetterti di accedere e comparire in "
     "classifica.</li>\n<li>I tuoi salvataggi online e le impostazioni del controller, se attivi "
     "il salvataggio online.</li>\n<li>L'età che indichi, per decidere quali funzioni e quale "
     "pubblicità sono adatte a te.</li>\n<li>Il tuo indirizzo e-mail, solo se ti iscrivi alla "
     "newsletter.</li>\n</ul>\n<h2>Cosa non facciamo</h2>\n<p>Non vendiamo i tuoi dati. I token di "
     "accesso sono conservati solo come impronte, e i salvataggi online li puoi leggere solo "
     "tu.</p>\n<h2>Le tue scelte</h2>\n<p>Puoi uscire dall'account in qualsiasi momento nelle "
     "impostazioni, eliminare i salvataggi online e disiscriverti dalla newsletter con il link "
     "presente in ogni numero. Per far cancellare tutto, scrivici tramite la <a "
     "href=\"contact.html{q}\">pagina dei contatti</a>.</p>",
     "<p>Giocando a {game} accetti queste condizioni.</p>\n<h2>Il gioco</h2>\n<p>Puoi giocare per "
     "il tuo divertimento. Non puoi copiare o vendere il gioco, aggirarne le protezioni né usarlo "
     "per danneggiare altri giocatori.</p>\n<h2>Funzioni online</h2>\n<p>Classifiche, salvataggi "
     "online e gioco in due sono offerti così come sono e possono cambiare o essere sospesi per "
     "manutenzione. I punteggi ottenuti barando possono essere "
     "rimossi.</p>\n<h2>Modifiche</h2>\n<p>Quando queste condizioni cambiano, il gioco ti chiede "
     "di nuovo il consenso prima di proseguire.</p>\n<p>Domande? Consulta le <a "
     "href=\"faq.html{q}\">domande frequenti</a> o la <a href=\"contact.html{q}\">pagina dei "
     "contatti</a>.</p>",
     "<dl>\n<dt>Come conservo i salvataggi quando cambio dispositivo?</dt>\n<dd>Accedi dalle "
     "impostazioni e attiva il salvataggio online. I tuoi tre slot vengono copiati online e "
     "tornano quando accedi sul nuovo dispositivo.</dd>\n<dt>Perché il mio punteggio non è in "
     "classifica?</dt>\n<dd>I punteggi vengono inviati quando metti in pausa il gioco con "
     "l'accesso effettuato e i trucchi disattivati.</dd>\n<dt>Come gioco con un "
     "amico?</dt>\n<dd>Scegli due giocatori nel menu iniziale: il gioco vicino usa un codice "
     "stanza, quello online ti trova un compagno.</dd>\n<dt>Posso cambiare i "
     "comandi?</dt>\n<dd>Sì: nelle impostazioni puoi spostare i pulsanti touch e riassegnare i "
     "tasti di un controller.</dd>\n</dl>",
     "<p>Leggiamo ogni messaggio. Indicaci il tuo dispositivo, la versione di {game} (mostrata "
     "nella pagina Informazioni delle impostazioni) e cosa è "
     "successo.</p>\n<h2>Assistenza</h2>\n<p>E-mail: <a "
     "href=\"mailto:support@tuskwarden.invalid\">support@tuskwarden.invalid</a></"
     "p>\n<p>Rispondiamo entro tre giorni lavorativi.</p>\n<h2>Prima di scrivere</h2>\n<p>Molte "
     "risposte sono già nelle <a href=\"faq.html{q}\">domande frequenti</a>.</p>",
     "<p>Grazie per giocare. Le nuove stagioni della classifica e gli eventi saranno annunciati "
     "qui.</p>"},
    {"de", "Datenschutzerklärung", "Nutzungsbedingungen", "Häufige Fragen", "Kontakt",
     "Neuigkeiten",
     "<p>Diese Erklärung sagt, was {game} über dich speichert und warum. Sie gilt für das Spiel "
     "und für die Dienste, bei denen es sich anmeldet.</p>\n<h2>Was wir "
     "speichern</h2>\n<ul>\n<li>Deine Spieler-ID und deinen Anzeigenamen bei den Spieldiensten, "
     "damit du dich anmelden und in der Bestenliste erscheinen kannst.</li>\n<li>Deine "
     "Cloud-Spielstände und Controller-Einstellungen, wenn du das Speichern in der Cloud "
     "einschaltest.</li>\n<li>Das Alter, das du angibst, um zu entscheiden, welche Funktionen und "
     "welche Werbung zu dir passen.</li>\n<li>Deine E-Mail-Adresse, nur wenn du den Newsletter "
     "abonnierst.</li>\n</ul>\n<h2>Was wir nicht tun</h2>\n<p>Wir verkaufen deine Daten nicht. "
     "Anmeldetoken werden nur als Prüfsummen gespeichert, und deine Cloud-Spielstände kannst nur "
     "du lesen.</p>\n<h2>Deine Wahl</h2>\n<p>Du kannst dich jederzeit in den Einstellungen "
     "abmelden, deine Cloud-Spielstände löschen und den Newsletter über den Link in jeder Ausgabe "
     "abbestellen. Wenn alles gelöscht werden soll, schreib uns über die <a "
     "href=\"contact.html{q}\">Kontaktseite</a>.</p>",
     "<p>Wenn du {game} spielst, stimmst du diesen Bedingungen zu.</p>\n<h2>Das Spiel</h2>\n<p>Du "
     "darfst das Spiel zu deinem eigenen Vergnügen spielen. Du darfst es weder kopieren noch "
     "verkaufen, seine Schutzmaßnahmen nicht umgehen und es nicht nutzen, um anderen Spielern zu "
     "schaden.</p>\n<h2>Online-Funktionen</h2>\n<p>Bestenlisten, Cloud-Spielstände und das Spiel "
     "zu zweit werden angeboten, wie sie sind, und können sich ändern oder für Wartungsarbeiten "
     "pausieren. Durch Schummeln erzielte Punkte können entfernt "
     "werden.</p>\n<h2>Änderungen</h2>\n<p>Wenn sich diese Bedingungen ändern, fragt das Spiel "
     "erneut nach deiner Zustimmung, bevor es weitergeht.</p>\n<p>Fragen? Sieh in den <a "
     "href=\"faq.html{q}\">häufigen Fragen</a> nach oder nutze die <a "
     "href=\"contact.html{q}\">Kontaktseite</a>.</p>",
     "<dl>\n<dt>Wie behalte ich meine Spielstände, wenn ich das Gerät wechsle?</dt>\n<dd>Melde "
     "dich in den Einstellungen an und schalte das Speichern in der Cloud ein. Deine drei "
     "Speicherplätze werden in die Cloud kopiert und kommen zurück, wenn du dich auf dem neuen "
     "Gerät anmeldest.</dd>\n<dt>Warum steht meine Punktzahl nicht in der "
     "Bestenliste?</dt>\n<dd>Punkte werden gesendet, wenn du das Spiel angemeldet und ohne Cheats "
     "pausierst.</dd>\n<dt>Wie spiele ich mit einem Freund?</dt>\n<dd>Wähle im Startmenü zwei "
     "Spieler: Das Spiel in der Nähe nutzt einen Raumcode, das Online-Spiel findet einen Partner "
     "für dich.</dd>\n<dt>Kann ich die Steuerung ändern?</dt>\n<dd>Ja: In den Einstellungen kannst "
     "du die Touch-Tasten verschieben und die Tasten eines Controllers neu belegen.</dd>\n</dl>",
     "<p>Wir lesen jede Nachricht. Nenne uns bitte dein Gerät, die Version von {game} (zu sehen "
     "auf der Seite Informationen in den Einstellungen) und was passiert "
     "ist.</p>\n<h2>Support</h2>\n<p>E-Mail: <a "
     "href=\"mailto:support@tuskwarden.invalid\">support@tuskwarden.invalid</a></p>\n<p>Wir "
     "antworten innerhalb von drei Werktagen.</p>\n<h2>Bevor du schreibst</h2>\n<p>Viele Antworten "
     "stehen schon in den <a href=\"faq.html{q}\">häufigen Fragen</a>.</p>",
     "<p>Danke fürs Spielen. Neue Saisons der Bestenliste und Events werden hier angekündigt.</p>"},
    {"es", "Política de privacidad", "Condiciones de uso", "Preguntas frecuentes", "Contacto",
     "Noticias",
     "<p>Esta política explica qué guarda {game} sobre ti y por qué. Se aplica al juego y a los "
     "servicios en los que inicia sesión.</p>\n<h2>Qué guardamos</h2>\n<ul>\n<li>Tu ID de jugador "
     "y tu nombre visible de los servicios de juego, para que puedas iniciar sesión y aparecer en "
     "la clasificación.</li>\n<li>Tus partidas guardadas en la nube y los ajustes del mando, si "
     "activas el guardado en la nube.</li>\n<li>La edad que indicas, para decidir qué funciones y "
     "qué publicidad te convienen.</li>\n<li>Tu correo electrónico, solo si te suscribes al "
     "boletín.</li>\n</ul>\n<h2>Qué no hacemos</h2>\n<p>No vendemos tus datos. Los tokens de "
     "inicio de sesión solo se guardan como resúmenes, y solo tú puedes leer tus partidas en la "
     "nube.</p>\n<h2>Tus opciones</h2>\n<p>Puedes cerrar sesión cuando quieras en los ajustes, "
     "borrar tus partidas en la nube y darte de baja del boletín con el enlace de cada número. "
     "Para que lo borremos todo, escríbenos desde la <a href=\"contact.html{q}\">página de "
     "contacto</a>.</p>",
     "<p>Al jugar a {game} aceptas estas condiciones.</p>\n<h2>El juego</h2>\n<p>Puedes jugar para "
     "tu propio disfrute. No puedes copiar ni vender el juego, ni saltarte sus protecciones, ni "
     "usarlo para perjudicar a otros jugadores.</p>\n<h2>Funciones en línea</h2>\n<p>Las "
     "clasificaciones, las partidas en la nube y el juego a dos se ofrecen tal cual y pueden "
     "cambiar o pausarse por mantenimiento. Las puntuaciones obtenidas con trampas pueden "
     "eliminarse.</p>\n<h2>Cambios</h2>\n<p>Cuando estas condiciones cambien, el juego te pedirá "
     "de nuevo tu conformidad antes de continuar.</p>\n<p>¿Preguntas? Consulta las <a "
     "href=\"faq.html{q}\">preguntas frecuentes</a> o la <a href=\"contact.html{q}\">página de "
     "contacto</a>.</p>",
     "<dl>\n<dt>¿Cómo conservo mis partidas si cambio de dispositivo?</dt>\n<dd>Inicia sesión "
     "desde los ajustes y activa el guardado en la nube. Tus tres ranuras se copian en la nube y "
     "vuelven cuando inicias sesión en el nuevo dispositivo.</dd>\n<dt>¿Por qué mi puntuación no "
     "está en la clasificación?</dt>\n<dd>Las puntuaciones se envían cuando pausas el juego con la "
     "sesión iniciada y sin trucos.</dd>\n<dt>¿Cómo juego con un amigo?</dt>\n<dd>Elige dos "
     "jugadores en el menú de inicio: el juego cercano usa un código de sala y el juego en línea "
     "te busca un compañero.</dd>\n<dt>¿Puedo cambiar los controles?</dt>\n<dd>Sí: en los ajustes "
     "puedes mover los botones táctiles y reasignar los botones de un mando.</dd>\n</dl>",
     "<p>Leemos todos los mensajes. Indícanos tu dispositivo, la versión de {game} (aparece en la "
     "página Información de los ajustes) y qué ha pasado.</p>\n<h2>Soporte</h2>\n<p>Correo: <a "
     "href=\"mailto:support@tuskwarden.invalid\">support@tuskwarden.invalid</a></"
     "p>\n<p>Respondemos en un plazo de tres días laborables.</p>\n<h2>Antes de "
     "escribir</h2>\n<p>Muchas respuestas ya están en las <a href=\"faq.html{q}\">preguntas "
     "frecuentes</a>.</p>",
     "<p>Gracias por jugar. Aquí anunciaremos las nuevas temporadas de la clasificación y los "
     "eventos.</p>"},
    {"pt", "Política de privacidade", "Termos de uso", "Perguntas frequentes", "Fale conosco",
     "Novidades",
     "<p>Esta política explica o que {game} guarda sobre você e por quê. Ela vale para o jogo e "
     "para os serviços em que ele faz login.</p>\n<h2>O que guardamos</h2>\n<ul>\n<li>Seu ID de "
     "jogador e seu nome de exibição nos serviços de jogo, para que você possa entrar e aparecer "
     "no ranking.</li>\n<li>Seus saves na nuvem e as configurações do controle, se você ativar o "
     "salvamento na nuvem.</li>\n<li>A idade que você informa, para decidir quais recursos e "
     "anúncios combinam com você.</li>\n<li>Seu e-mail, só se você assinar o "
     "boletim.</li>\n</ul>\n<h2>O que não fazemos</h2>\n<p>Não vendemos seus dados. Os tokens de "
     "login são guardados só como resumos, e só você pode ler seus saves na nuvem.</p>\n<h2>Suas "
     "escolhas</h2>\n<p>Você pode sair da conta a qualquer momento nas configurações, apagar seus "
     "saves na nuvem e cancelar o boletim pelo link de cada edição. Para apagar tudo, escreva para "
     "nós pela <a href=\"contact.html{q}\">página de contato</a>.</p>",
     "<p>Ao jogar {game}, você aceita estes termos.</p>\n<h2>O jogo</h2>\n<p>Você pode jogar para "
     "a sua própria diversão. Não pode copiar nem vender o jogo, burlar suas proteções nem usá-lo "
     "para prejudicar outros jogadores.</p>\n<h2>Recursos on-line</h2>\n<p>Rankings, saves na "
     "nuvem e o jogo a dois são oferecidos como estão e podem mudar ou pausar para manutenção. "
     "Pontuações obtidas com trapaça podem ser removidas.</p>\n<h2>Mudanças</h2>\n<p>Quando estes "
     "termos mudarem, o jogo pedirá sua concordância de novo antes de continuar.</p>\n<p>Dúvidas? "
     "Veja as <a href=\"faq.html{q}\">perguntas frequentes</a> ou a <a "
     "href=\"contact.html{q}\">página de contato</a>.</p>",
     "<dl>\n<dt>Como mantenho meus saves ao trocar de aparelho?</dt>\n<dd>Entre pelas "
     "configurações e ative o salvamento na nuvem. Seus três espaços são copiados para a nuvem e "
     "voltam quando você entra no novo aparelho.</dd>\n<dt>Por que minha pontuação não está no "
     "ranking?</dt>\n<dd>As pontuações são enviadas quando você pausa o jogo conectado à conta e "
     "sem trapaças.</dd>\n<dt>Como jogo com um amigo?</dt>\n<dd>Escolha dois jogadores no menu "
     "inicial: o jogo por perto usa um código de sala, e o jogo on-line encontra um parceiro para "
     "você.</dd>\n<dt>Posso mudar os controles?</dt>\n<dd>Sim: nas configurações você pode mover "
     "os botões de toque e remapear um controle.</dd>\n</dl>",
     "<p>Lemos todas as mensagens. Conte para nós qual é o seu aparelho, a versão de {game} "
     "(mostrada na página Informações das configurações) e o que "
     "aconteceu.</p>\n<h2>Suporte</h2>\n<p>E-mail: <a "
     "href=\"mailto:support@tuskwarden.invalid\">support@tuskwarden.invalid</a></"
     "p>\n<p>Respondemos em até três dias úteis.</p>\n<h2>Antes de escrever</h2>\n<p>Muitas "
     "respostas já estão nas <a href=\"faq.html{q}\">perguntas frequentes</a>.</p>",
     "<p>Obrigado por jogar. Novas temporadas do ranking e eventos serão anunciados aqui.</p>"},
    {"ru", "Политика конфиденциальности", "Условия использования", "Частые вопросы",
     "Связаться с нами", "Новости",
     "<p>Эта политика объясняет, что {game} хранит о вас и зачем. Она относится к игре и к "
     "сервисам, в которые игра входит.</p>\n<h2>Что мы храним</h2>\n<ul>\n<li>Ваш идентификатор "
     "игрока и отображаемое имя в игровых сервисах, чтобы вы могли войти и попасть в таблицу "
     "рекордов.</li>\n<li>Ваши облачные сохранения и настройки геймпада, если вы включите "
     "сохранение в облако.</li>\n<li>Указанный вами возраст, чтобы решить, какие функции и какая "
     "реклама вам подходят.</li>\n<li>Ваш адрес эл. почты, только если вы подпишетесь на "
     "рассылку.</li>\n</ul>\n<h2>Чего мы не делаем</h2>\n<p>Мы не продаём ваши данные. Токены "
     "входа хранятся только в виде хешей, а облачные сохранения можете прочитать только "
     "вы.</p>\n<h2>Ваш выбор</h2>\n<p>Вы можете в любой момент выйти из аккаунта в настройках, "
     "удалить облачные сохранения и отписаться от рассылки по ссылке в каждом письме. Чтобы "
     "удалить всё, напишите нам через <a href=\"contact.html{q}\">страницу контактов</a>.</p>",
     "<p>Играя в {game}, вы принимаете эти условия.</p>\n<h2>Игра</h2>\n<p>Вы можете играть для "
     "собственного удовольствия. Нельзя копировать или продавать игру, обходить её защиту или "
     "использовать её во вред другим игрокам.</p>\n<h2>Сетевые функции</h2>\n<p>Таблицы рекордов, "
     "облачные сохранения и игра вдвоём предоставляются как есть и могут меняться или "
     "приостанавливаться на время обслуживания. Рекорды, полученные нечестно, могут быть "
     "удалены.</p>\n<h2>Изменения</h2>\n<p>Когда эти условия меняются, игра снова просит вашего "
     "согласия, прежде чем продолжить.</p>\n<p>Есть вопросы? Загляните в <a "
     "href=\"faq.html{q}\">частые вопросы</a> или на <a href=\"contact.html{q}\">страницу "
     "контактов</a>.</p>",
     "<dl>\n<dt>Как сохранить игры при смене устройства?</dt>\n<dd>Войдите в аккаунт в настройках "
     "и включите сохранение в облако. Три ячейки копируются в облако и возвращаются, когда вы "
     "входите на новом устройстве.</dd>\n<dt>Почему моего рекорда нет в таблице?</dt>\n<dd>Рекорды "
     "отправляются, когда вы ставите игру на паузу, войдя в аккаунт и без читов.</dd>\n<dt>Как "
     "играть с другом?</dt>\n<dd>Выберите двух игроков в начальном меню: игра рядом использует код "
     "комнаты, а игра по сети сама найдёт вам партнёра.</dd>\n<dt>Можно ли изменить "
     "управление?</dt>\n<dd>Да: в настройках можно передвинуть сенсорные кнопки и переназначить "
     "кнопки геймпада.</dd>\n</dl>",
     "<p>Мы читаем каждое сообщение. Укажите, пожалуйста, ваше устройство, версию {game} (она "
     "показана на странице «Информация» в настройках) и что "
     "произошло.</p>\n<h2>Поддержка</h2>\n<p>Эл. почта: <a "
     "href=\"mailto:support@tuskwarden.invalid\">support@tuskwarden.invalid</a></p>\n<p>Мы "
     "отвечаем в течение трёх рабочих дней.</p>\n<h2>Прежде чем писать</h2>\n<p>Многие ответы уже "
     "есть в <a href=\"faq.html{q}\">частых вопросах</a>.</p>",
     "<p>Спасибо, что играете. Здесь мы будем объявлять новые сезоны таблицы рекордов и "
     "события.</p>"},
};

// Searches the rows in table order for the language and has no failure result, so callers need no
// check. The reference points into the constant table, which lives as long as the program, so it
// may be kept without copying the row.
const PageTexts& TextsFor(std::string_view language) {
  // The comparison is by content and exact: "fr" finds the second row, while "FR" and "fr-CA" find
  // none. A caller that holds a longer tag such as "pt-BR" has to cut it down to "pt" first, or
  // the page comes out in English.
  for (const PageTexts& texts : kTexts)
    if (language == texts.language) return texts;
  // Empty and unknown codes both end here. The row handed back says "en", so code that needs the
  // language really shown has to read it from the row and not from the request.
  return kTexts[0];
}

// Replaces the two placeholders in a single pass from left to right and copies everything else.
// Inserted text is not scanned again, so a product name that happens to contain "{q}" is left
// alone. Both values go in without escaping: the name must arrive escaped already, and the query
// must suit a double-quoted attribute, since "{q}" stands inside link addresses.
std::string Fill(std::string_view text, const std::string& game, const std::string& query) {
  std::string out;
  // The loop header has no step of its own: each branch moves i past what it used up, and a branch
  // that did not would never end. Take faq.html{q} with the query ?lang=fr: i copies positions 0
  // to 7, at 8 the second test matches and i becomes 11, which is the size, so the loop stops with
  // faq.html?lang=fr.
  for (std::size_t i = 0; i < text.size();) {
    // No length check is needed near the end. substr on a view gives a shorter view when fewer
    // characters remain, and that simply differs from the placeholder; it throws only if the start
    // lies beyond the size, which the loop condition rules out. It copies no characters, so
    // testing at each position allocates nothing.
    if (text.substr(i, 6) == "{game}") {
      out += game;
      // The step has to equal the length of the placeholder and of the piece compared above. A
      // smaller one would leave the tail of the placeholder on the page, a larger one would
      // swallow the text behind it.
      i += 6;
    } else if (text.substr(i, 3) == "{q}") {
      // With an empty query the placeholder just disappears, and contact.html{q} becomes
      // contact.html.
      out += query;
      i += 3;
    } else {
      // A brace that starts neither placeholder is copied like any other byte, so a misspelt
      // "{Game}" appears on the page as typed and raises no error. Single-byte steps do not break
      // UTF-8 texts: the brace is an ASCII byte and cannot occur inside a longer character.
      out.push_back(text[i++]);
    }
  }
  return out;
}

// Wraps a body in the frame that all the pages share. The title and the product's name are
// expected as plain text and are escaped here, so a name escaped beforehand would show its
// entities. The language and the body go in as they are: the body has to be finished HTML in which
// any text from outside is already escaped.
std::string Page(const char* language, const std::string& title, const std::string& productName,
                 const std::string& body) {
  // The chain has to begin with a std::string, because + cannot join a literal to a const char*.
  // Where literals follow each other without a +, as in the styles, the compiler joins them, so a
  // + is needed only around the computed parts. The charset comes ahead of the title, the first
  // place where letters outside ASCII can occur.
  return std::string("<!DOCTYPE html>\n<html lang=\"") + language +
         "\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         Escape(title) + " - " + Escape(productName) +
         "</title>\n<style>\n"
         "body { font-family: Inter, Helvetica, Arial, sans-serif; margin: 0; color: #1d2433;"
         " background: #f4f1ea; line-height: 1.55; }\n"
         "header { background: #2f4a3a; color: #fff; padding: 1.2em 1.5em; }\n"
         "header p { margin: 0; opacity: 0.8; }\n"
         "main { max-width: 46em; margin: 0 auto; padding: 1em 1.5em 3em; }\n"
         "h1 { margin: 0.2em 0; font-size: 1.6em; } h2 { font-size: 1.15em; margin-top: 1.6em; }\n"
         "a { color: #2f6b4a; } dt { font-weight: 600; margin-top: 1em; }\n"
         "</style>\n</head>\n<body>\n<header><p>" +
         Escape(productName) + "</p><h1>" + Escape(title) + "</h1></header>\n<main>\n" + body +
         "\n</main>\n</body>\n</html>\n";
}

}  // namespace

// Gives the whole page for a known name and nullopt for any other, which leaves the answer to such
// a request to the caller. An unknown language is no failure and gives English. Names are compared
// exactly and carry no extension: "faq" is a page and "faq.html" is not, although the texts link
// to it in that form, so the ending has to be dropped before the call. Pass productName and
// newsTitle as plain text, since both are escaped on the way into the page.
std::optional<std::string> WebPage(std::string_view name, const std::string& productName,
                                   const std::string& newsTitle, std::string_view language) {
  // From here on the code of the chosen row replaces the requested one, in the lang attribute as
  // well as in the links, so the language text of the request never reaches the HTML. Asked for
  // "xx", the page declares "en" and links onward with ?lang=en.
  const PageTexts& t = TextsFor(language);
  // Escaped here because Fill inserts it untouched. Page is handed the plain productName instead,
  // as it does its own escaping; giving it this copy would escape the name twice.
  const std::string game = Escape(productName);
  // Asked without a language, the pages link to each other without one too.
  const std::string query = language.empty() ? "" : std::string("?lang=") + t.language;
  // Serves the pages whose title and body both come straight from the table. The lambda refers to
  // local variables, so it must not outlive this call. It runs only once a name has matched, so an
  // unknown name builds no page.
  auto page = [&](const char* title, const char* body) {
    return Page(t.language, title, productName, Fill(body, game, query));
  };
  // This text makes statements about the server that have to stay true. That sign-in tokens are
  // stored only as digests, for one, rests on TokenStore::Issue, which writes the SHA-256 and not
  // the token. A change there calls for a change in all seven languages.
  if (name == "privacy-policy") return page(t.privacyTitle, t.privacy);
  if (name == "terms-of-use") return page(t.termsTitle, t.terms);
  // The FAQ bodies contain no placeholder at present, so Fill returns them unchanged. Since they
  // take the same path as the others, one can be added to the text without touching this code.
  if (name == "faq") return page(t.faqTitle, t.faq);
  // The bodies link to contact.html and faq.html, so these two names are tied to the table:
  // renaming either means changing the links in all seven languages.
  if (name == "contact") return page(t.contactTitle, t.contact);
  // The body of this page is put together here, because its headline comes from the caller and not
  // from the table. The headline is escaped but kept out of Fill, so a "{game}" in it stays as
  // typed, and it is not translated: the caller has to supply it in the wanted language. An empty
  // one leaves an empty heading above the text.
  if (name == "news")
    return Page(t.language, t.newsTitle, productName,
                "<article>\n<h2>" + Escape(newsTitle) + "</h2>\n" + Fill(t.news, game, query) +
                    "\n</article>");
  // Reached when no name matched, the empty name included. A new page needs its title and body in
  // PageTexts, a text in each row of the table and a test above this line.
  return std::nullopt;
}

}  // namespace Services
