// Every template of the screen framework in every language of the string table, on a 4:3 and a
// 16:9 screen: no label shows a raw key, and no text spills out of its box. Then each screen of
// the demonstration is drawn into shots/utilityui-<name>-<size>.png under the build folder, for a
// person to look at.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "utility/MyObjectTemplates.h"
#include "utility/ui/views/MyUIViews.h"
#include "utilityui/MyUIFixture.h"

namespace tw::test {
namespace {

using Utility::ELanguage;
using Utility::MyLocalizationManager;

// The list is written out by hand, so a language added to ELanguage goes unchecked until it is
// added here too.
constexpr ELanguage kLanguages[] = {
    ELanguage::English, ELanguage::French,        ELanguage::Italian, ELanguage::German,
    ELanguage::Spanish, ELanguage::Br_Portuguese, ELanguage::Russian};
// Width and height in pixels. Both tests walk this list: the first only sets the layout size, the
// second also opens a window of that size.
constexpr std::pair<int, int> kScreens[] = {{1024, 768}, {1280, 720}};

class MyUIScreens : public MyUIFixture {
 protected:
  // Shows every part, the ones a screen shows later included, so that each is laid out.
  static void ShowAll(engine::Object& o) {
    o.SetActive(true);
    for (auto& c : o.children()) ShowAll(*c);
  }
  // Switches the whole tree on, runs the layout so that the world boxes are current, then breaks
  // each text into lines again inside its own box and measures them. A tree without any text fails
  // at once, since there would be nothing to measure. That ASSERT leaves only this function: the
  // caller still destroys its holder and goes on with the next template.
  void Check(engine::Object& root, const std::string& what) {
    ShowAll(root);
    engine::UiLayout::Run(rt->scenes(), screen);
    std::vector<engine::Text*> texts;
    root.GetAllInChildren(texts, true);
    ASSERT_FALSE(texts.empty()) << what;
    for (engine::Text* t : texts) {
      const std::string& shown = t->text();
      std::string where = what;
      where.append(" / ").append(t->object().name()).append(" \"").append(shown).append("\"");
      // A leading underscore marks a string table key that was never replaced by its translation.
      // An empty text passes.
      EXPECT_FALSE(!shown.empty() && shown[0] == '_') << "raw key: " << where;
      const engine::Rect box = t->object().rect().world;
      float height = 0;
      // The width is judged line by line, the height as the sum of the lines. One unit of slack
      // absorbs rounding: in a box 200 wide a line of 201 passes and one of 201.5 fails.
      for (auto& line : t->Layout(box.w, box.h, t->object().rect().unitScale, nullptr)) {
        height += line.height;
        EXPECT_LE(line.width, box.w + 1.f) << "too wide: " << where;
      }
      EXPECT_LE(height, box.h + 1.f) << "too tall: " << where;
    }
  }
};

// Builds each template under a fresh holder for each pair of language and screen: 7 languages, 2
// screens and 14 templates make 196 checks. A failure names the language, the size, the path, the
// object and the text.
TEST_F(MyUIScreens, EveryTemplateFitsInEveryLanguage) {
  StartDemo();
  const auto paths = Utility::MyUITemplatePaths();
  // A fixed count, so that a template dropped from the list cannot go unnoticed. Adding a template
  // means raising it.
  ASSERT_EQ(paths.size(), 14u);
  // The texts the screens write at run time, at their longest.
  const std::map<std::string, std::string> filled = {
      {"Content", "dialog with 2 buttons"},
      {"Text", "My name is Odile. I'm 25 years old."},
  };
  for (ELanguage language : kLanguages)
    for (auto [w, h] : kScreens) {
      // The language and the screen size change before any template is built, so each holder is
      // built and measured under the current pair.
      MyLocalizationManager::LoadLanguage(language);
      engine::Theme::NotifyLanguageChanged();
      MyLocalizationManager::Refresh();
      SetScreen(w, h);
      for (const std::string& path : paths) {
        // Picks the parent canvas from the path. The slashes matter:
        // "Templates/UI/Specials/WaitingPopup" matches by its folder, not by the word Popup in its
        // name. The HUD is named separately, because its panel goes on the top canvas while the
        // other panels go on the normal one.
        const bool onTop = path.find("/Popups/") != std::string::npos ||
                           path.find("/Specials/") != std::string::npos ||
                           path.find("MainHUDPanel") != std::string::npos;
        engine::Object& holder = (onTop ? ui().CanvasOnTop() : ui().Canvas())->AddChild("Check");
        holder.rect().Fill();
        (*Utility::MyObjectTemplates::Find(path))(holder);
        std::vector<engine::Text*> texts;
        holder.GetAllInChildren(texts, true);
        // Only objects named exactly as in the map are overwritten. A text directly under a button
        // is left alone even when it is called "Text", because it is the button's label and its
        // own wording has to be measured.
        for (engine::Text* t : texts)
          if (auto it = filled.find(t->object().name());
              it != filled.end() && !t->object().parent()->Get<engine::Button>())
            t->SetPlainText(it->second);
        Check(holder, std::string(Utility::LanguageName(language)) + " " + std::to_string(w) + "x" +
                          std::to_string(h) + " " + path);
        engine::Object::Destroy(holder);
        rt.Frame();
      }
    }
}

// One long walk through the demonstration per screen size. The demonstration is started once, so
// each step relies on where the step before it left off, and the walk has to finish where it
// began.
TEST_F(MyUIScreens, Screenshots) {
  StartDemo();
  std::filesystem::create_directories("shots");
  for (auto [width, height] : kScreens) {
    // Plain copies: a lambda below cannot capture the bindings themselves.
    const int w = width;
    const int h = height;
    auto window = engine::Window::Create({.width = w, .height = h, .resizable = false});
    ASSERT_TRUE(window.ok()) << window.error();
    // The layout gets the size the window reports, while the check in the lambda below compares
    // the pixels with the size that was asked for.
    SetScreen((*window)->width(), (*window)->height());
    // Each step must change what is shown, and no screen may come out blank.
    std::vector<uint32_t> previous;
    // Runs half a second so that transitions can finish, then lays out, draws, saves and reads the
    // pixels back. The comparison needs the previous picture, which is empty for the first shot of
    // a size and so differs from it. An ASSERT in here ends only this shot, not the walk.
    auto shot = [&](const std::string& name) {
      rt.Run(0.5);
      engine::UiLayout::Run(rt->scenes(), screen);
      auto& renderer = (*window)->renderer();
      engine::UiRenderer::DrawAll(renderer, rt->scenes());
      renderer.Present();
      const std::string path =
          "shots/utilityui-" + name + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
      auto saved = engine::SavePng(renderer, path);
      EXPECT_TRUE(saved.ok()) << saved.error();
      engine::PixelImage pixels = renderer.ReadPixels();
      ASSERT_EQ(pixels.width, w) << name;
      // Counts distinct pixel values: a screen filled with a single colour gives 1 and fails.
      const std::set<uint32_t> colours(pixels.rgba.begin(), pixels.rgba.end());
      EXPECT_GE(colours.size(), 16u) << name << " looks blank";
      EXPECT_NE(pixels.rgba, previous) << name << " shows the same as the screen before it";
      previous = std::move(pixels.rgba);
    };
    // The button to tap on the menu, then the name used in the picture's file.
    const std::pair<const char*, const char*> panels[] = {{"Timer", "timer"},
                                                          {"Macro", "macro"},
                                                          {"Localization", "localization"},
                                                          {"Pool", "pool"},
                                                          {"Draw", "draw"}};
    shot("menu");
    for (auto [button, name] : panels) {
      Tap(button);
      rt.Run(0.2);
      if (std::string(button) == "Pool") {
        for (int i = 0; i < 3; ++i) Tap("UseUI");
        for (int i = 0; i < 4; ++i) Tap("UseParticle");
      }
      shot(name);
      Tap("Menu");
      rt.Run(0.2);
    }
    Tap("Popup");
    rt.Run(0.2);
    shot("custom-popup");
    for (const char* dialog : {"Dialog0", "Dialog1", "Dialog2"}) {
      Tap(dialog);
      rt.Run(0.2);
      shot(std::string("stock-") + dialog);
      ui().ShowPopup(Utility::EPopupID::CustomPopup);  // back to the custom popup alone
      // With the popups gone, the tap on "Popup" opens the custom popup afresh, and the next
      // dialog button can be tapped from there.
      ui().HideAllPopups(false);
      rt.Run(0.2);
      Tap("Popup");
      rt.Run(0.2);
    }
    ui().HideAllPopups(false);
    rt.Run(0.2);
    Tap("WaitingPopup");
    shot("waiting");
    ui().HideWaitingPopup();
    Tap("ToastNotification");
    shot("toast");
    Tap("Popup");
    rt.Run(0.2);
    Tap("SceneWith");
    shot("second-scene");
    // Back to the main menu scene, because the next size begins with the "menu" shot without
    // starting the demonstration again.
    Tap("MainMenuScene");
    rt.Run(0.5);
  }
}

}  // namespace
}  // namespace tw::test
