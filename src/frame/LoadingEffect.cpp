/*
 * Enabling starts an endless task that shows a sprite and then waits; disabling must stop it. The
 * index is kept between the two, so the sequence resumes where it stopped.
 */
#include "frame/LoadingEffect.h"

#include "engine/core/Runtime.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Image.h"

namespace tw {

void LoadingEffect::OnEnable() {
  if (_image) _image->SetEnabled(true);
  StartTask(Repeat());
}

void LoadingEffect::OnDisable() {
  StopAllTasks();
  if (_image) _image->SetEnabled(false);
}

engine::Task LoadingEffect::Repeat() {
  for (;;) {
    ChangeImage();
    co_await engine::Seconds(kStepSeconds);
  }
}

void LoadingEffect::ChangeImage() {
  if (_sprite.empty()) return;
  // The index is public, so a value outside the list restarts at 0.
  if (_index < 0 || static_cast<size_t>(_index) >= _sprite.size()) _index = 0;
  if (_image) _image->SetSprite(_sprite[static_cast<size_t>(_index)]);
  _index = static_cast<size_t>(_index) + 1 >= _sprite.size() ? 0 : _index + 1;
}

}  // namespace tw
