#include "services/WebPages.h"

#include <utility>

namespace Services {
namespace {

std::string Escape(std::string_view text) {
  std::string out;
  for (const char ch : text) {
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
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(ch);
    }
  }
  return out;
}

std::string Page(const std::string& title, const std::string& productName,
                 const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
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

std::optional<std::string> WebPage(std::string_view name, const std::string& productName,
                                   const std::string& newsTitle) {
  const std::string game = Escape(productName);
  if (name == "privacy-policy")
    return Page("Privacy policy", productName,
                "<p>This policy says what " + game +
                    " keeps about you and why. It applies to the game and to the services it "
                    "signs in to.</p>\n"
                    "<h2>What we keep</h2>\n<ul>\n"
                    "<li>Your game-services player id and display name, so that you can sign in "
                    "and appear on the leaderboard.</li>\n"
                    "<li>Your cloud saves and controller settings, if you turn cloud saving "
                    "on.</li>\n"
                    "<li>The age you enter, to decide which features and advertising suit "
                    "you.</li>\n"
                    "<li>Your e-mail address, only if you subscribe to the newsletter.</li>\n"
                    "</ul>\n<h2>What we do not do</h2>\n"
                    "<p>We do not sell your data. Sign-in tokens are stored only as digests, and "
                    "cloud saves can be read only by you.</p>\n"
                    "<h2>Your choices</h2>\n"
                    "<p>You can sign out at any time in the settings, delete your cloud saves, "
                    "and unsubscribe from the newsletter with the link in every issue. To have "
                    "everything removed, write to us through the <a href=\"contact.html\">contact "
                    "page</a>.</p>");
  if (name == "terms-of-use")
    return Page("Terms of use", productName,
                "<p>By playing " + game +
                    " you agree to these terms.</p>\n"
                    "<h2>The game</h2>\n<p>You may play the game for your own enjoyment. You may "
                    "not copy, sell or reverse its protections, nor use it to harm other "
                    "players.</p>\n"
                    "<h2>Online features</h2>\n<p>Leaderboards, cloud saves and two-player play "
                    "are offered as they are and may change or pause for maintenance. Scores "
                    "obtained by cheating may be removed.</p>\n"
                    "<h2>Changes</h2>\n<p>When these terms change, the game asks for your "
                    "agreement again before you go on.</p>\n"
                    "<p>Questions? See the <a href=\"faq.html\">FAQ</a> or the <a "
                    "href=\"contact.html\">contact page</a>.</p>");
  if (name == "faq")
    return Page("Frequently asked questions", productName,
                "<dl>\n<dt>How do I keep my saves when I change device?</dt>\n"
                "<dd>Sign in from the settings and turn cloud saving on. Your three slots are "
                "copied to the cloud and come back when you sign in on the new device.</dd>\n"
                "<dt>Why is my score not on the leaderboard?</dt>\n"
                "<dd>Scores are sent when you pause the game while signed in, with cheats "
                "off.</dd>\n"
                "<dt>How do I play with a friend?</dt>\n"
                "<dd>Choose two players in the start menu: nearby play uses a room code, online "
                "play finds a partner for you.</dd>\n"
                "<dt>Can I change the controls?</dt>\n"
                "<dd>Yes: the settings let you move the touch buttons and remap a game "
                "controller.</dd>\n</dl>");
  if (name == "contact")
    return Page("Contact us", productName,
                "<p>We read every message. Please tell us your device, the version of " + game +
                    " (shown on the Information page of the settings) and what happened.</p>\n"
                    "<h2>Support</h2>\n<p>E-mail: <a "
                    "href=\"mailto:support@tuskwarden.invalid\">support@tuskwarden.invalid</a></"
                    "p>\n<p>We answer within three working days.</p>\n"
                    "<h2>Before you write</h2>\n<p>Many answers are already in the <a "
                    "href=\"faq.html\">FAQ</a>.</p>");
  if (name == "news")
    return Page("News", productName,
                "<article>\n<h2>" + Escape(newsTitle) +
                    "</h2>\n<p>Thank you for playing. New seasons of the leaderboard and "
                    "events will be announced here.</p>\n</article>");
  return std::nullopt;
}

}  // namespace Services
