// Dropdown: shows the chosen option and, when tapped, a list of options above everything else.
// A tap outside the list closes it; picking an option raises `onValueChanged`.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace tw::engine {

class Text;

class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
 public:
  void SetOptions(std::vector<std::string> options);
  [[nodiscard]] const std::vector<std::string>& options() const { return options_; }
  [[nodiscard]] int value() const { return value_; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  Signal<int> onValueChanged;
  // The label that shows the chosen option.
  Ref<Text> captionText;
  // Height of one option row, reference units.
  float itemHeight = 44;

  void Show();
  void Hide();
  [[nodiscard]] bool isOpen() const { return static_cast<bool>(list_); }
  // The open list (for tests and navigation), or null.
  [[nodiscard]] Object* list() const { return list_.get(); }

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit() override;
  void OnCancel() override;

 protected:
  void OnDisable() override;

 private:
  void RefreshCaption();
  void OnItemClicked(int index);
  std::vector<std::string> options_;
  int value_ = 0;
  Ref<Object> list_;
};

}  // namespace tw::engine
