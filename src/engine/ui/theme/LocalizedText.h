// LocalizedText: keeps one or more texts showing the current translation of a key, and reads the
// key again whenever the language changes (Theme::LanguageChanged). A label that shows outside
// text (a date, a player's name) is given it with SetPlain and is left alone on a change.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw::engine {

class Text;

class LocalizedText : public Component {
 public:
  // The texts to fill: the label and, for a shadowed title, its shadow.
  void AddTarget(Text& text);
  void SetKey(std::string key);
  void SetPlain(std::string text);
  [[nodiscard]] const std::string& key() const { return key_; }
  // Writes the current text into every target.
  void Apply();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string key_;
  std::string plain_;
  bool isKey_ = true;
  std::vector<Ref<Text>> targets_;
  int listener_ = 0;
};

// Sets the key of the label at or under `object` (none found: nothing happens).
void SetLabelKey(Object& object, std::string key);
// Sets outside text on the label at or under `object`.
void SetLabelText(Object& object, std::string text);

}  // namespace tw::engine
