/*
 * Carries out drive commands on a running app and gives one line of JSON for each. Begin starts a
 * command and leaves a function in pending_; Step calls it once a turn until it returns the answer
 * and then clears it, so a new command has to wait for the last answer. Commands that are done at
 * once go the same way, with an answer ready at the first Step. Input enters through the app's
 * host as translated events. Step also samples the running game, which State reports later.
 */
#include "support/Driver.h"

#include <SDL.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "emulation/CindralManager.h"
#include "emulation/Emulator.h"
#include "engagement/WebviewManager.h"
#include "engine/core/Object.h"
#include "engine/draw/Screenshot.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControl.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/BaseGameDialog.h"
#include "frame/SceneController.h"
#include "input/ButtonDragger.h"
#include "input/GameInputController.h"
#include "platform/Clock.h"

namespace tw::test {

using engine::Object;
using nlohmann::ordered_json;

namespace {

std::string Ok(ordered_json extra = ordered_json::object()) {
  ordered_json j;
  j["ok"] = true;
  for (auto& [k, v] : extra.items()) j[k] = v;
  // An indent of -1 keeps the answer on one line, as the protocol needs. Bytes that are not valid
  // UTF-8 are replaced, where the default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Error(const std::string& why) {
  ordered_json j;
  j["ok"] = false;
  j["error"] = why;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The console's state block: a 16-byte header, then work RAM, whose system area holds the frame
// counter at 0xB100.
constexpr size_t kWorkRamAt = 16;
constexpr size_t kFrameAt = kWorkRamAt + 0xB100;
constexpr size_t kRamShown = 64;
constexpr size_t kDigestsKept = 64;

// Equal states give equal digests, so two that differ prove that the consoles have parted.
uint64_t Digest(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

std::string LabelOf(Object& o) {
  if (auto* t = o.GetInChildren<engine::Text>()) return t->text();
  return "";
}

// Controls that a finger could press now: interactable, and the topmost thing at their centre.
struct Control {
  // Null for the web view's close button, which is no engine control; Tap takes that as its sign.
  engine::Selectable* selectable;
  std::string name, label;
  engine::Rect rect;
};

std::vector<Control> PressableControls(engine::Runtime& rt) {
  std::vector<Control> out;
  // The web view covers the screen and takes the pointer: only its bar's buttons can be pressed.
  if (auto* web = WebviewManager::instance(); web && web->isShown()) {
    out.push_back({nullptr, "WebViewClose", "X", web->rectClose()});
    return out;
  }
  auto* es = engine::EventSystem::current();
  if (!engine::InputModule::UiInputAllowed()) return out;
  for (engine::Selectable* s : engine::Selectable::All()) {
    if (!s->IsInteractable()) continue;
    Object& o = s->object();
    engine::Rect r = o.rect().world;
    if (r.w <= 0 || r.h <= 0) continue;
    // The topmost thing may be a button's own label or picture, so a child of the control counts
    // as the control. Anything else on top, such as a dialog, keeps it out of the list.
    Object* top = es ? es->RaycastTop(r.Center()) : nullptr;
    if (!top || (top != &o && !top->IsChildOf(o))) continue;
    out.push_back({s, o.name(), LabelOf(o), r});
  }
  (void)rt;
  return out;
}

}  // namespace

// The app is kept by reference and must outlive the driver.
Driver::Driver(app::App& app) : app_(app) {}

Driver::~Driver() {
  if (virtualPad_) {
    SDL_JoystickClose(virtualPad_);
    SDL_JoystickDetachVirtual(0);
  }
}

// The waits for a scene or dialog ask this besides the name, so that a tap which follows does not
// come too early. It says no without an event system, with input switched off, or while the
// topmost dialog is still moving.
bool Driver::InputAccepted() {
  auto* es = engine::EventSystem::current();
  if (!es || !es->inputEnabled || !engine::InputModule::UiInputAllowed()) return false;
  // A dialog that is still growing in moves its controls from under a finger.
  if (auto* sc = SceneController::instance())
    if (auto* scene = sc->CurrentGameScene(); scene && !scene->dialogs().empty())
      if (BaseGameDialog* top = scene->dialogs().back().get())
        if (auto* motion = top->object().Get<engine::Animator>(); motion && motion->IsPlaying())
          return false;
  return true;
}

std::string Driver::State() {
  auto& rt = app_.runtime();
  ordered_json j;
  auto* scene = rt.scenes().activeScene();
  j["scene"] = scene ? scene->name() : "";
  j["dialogs"] = app_.dialogClassNames ? app_.dialogClassNames() : std::vector<std::string>{};
  std::vector<std::string> texts;
  for (auto* t : rt.scenes().FindObjectsOfType<engine::Text>())
    if (!t->text().empty()) texts.push_back(t->text());
  j["texts"] = texts;
  ordered_json controls = ordered_json::array();
  // The same list that tap chooses from, so a control shown here can be tapped by this name or
  // label.
  for (auto& c : PressableControls(rt))
    controls.push_back(
        {{"name", c.name}, {"label", c.label}, {"rect", {c.rect.x, c.rect.y, c.rect.w, c.rect.h}}});
  j["controls"] = controls;
  // The control that the pad and the keyboard act on now, by name.
  auto* events = engine::EventSystem::current();
  Object* selected = events ? events->selected() : nullptr;
  j["selected"] = selected ? ordered_json(selected->name()) : ordered_json(nullptr);
  // The on-screen pad as it takes fingers now, and the layout editor's items where it draws them.
  ordered_json pad = ordered_json::array();
  if (engine::InputManager::Exists())
    for (engine::TouchControl* c : engine::InputManager::Get().touch().Controls()) {
      if (!c->IsShown()) continue;
      engine::Rect r = c->ScreenRect();
      ordered_json entry = {
          {"name", c->object().name()}, {"rect", {r.x, r.y, r.w, r.h}}, {"held", c->IsHeld()}};
      // A button's picture as it is drawn now, by its resource path.
      if (auto* button = dynamic_cast<engine::TouchButton*>(c))
        entry["picture"] = button->Picture();
      pad.push_back(std::move(entry));
    }
  j["pad"] = pad;
  ordered_json items = ordered_json::array();
  for (ButtonDragger* item : rt.scenes().FindObjectsOfType<ButtonDragger>()) {
    if (!item->isActiveAndEnabled() || !item->pictureShown()) continue;
    engine::Rect r = item->ScreenRect();
    items.push_back({{"name", item->object().name()},
                     {"rect", {r.x, r.y, r.w, r.h}},
                     {"picture", item->picture()}});
  }
  j["editor"] = items;
  // Player one's console buttons, one byte a button.
  ordered_json keys = ordered_json::array();
  if (GameInputController* input = GameInputController::instance())
    for (uint8_t b : input->PlayerKeys()[0]) keys.push_back(b);
  j["keys"] = keys;
  // While a game runs: its frame, the start of its work RAM, and the digests of its state after
  // the frames seen lately, so that two consoles that play together can be compared.
  if (!consoleDigests_.empty()) {
    ordered_json digests = ordered_json::array();
    for (auto& [frame, digest] : consoleDigests_)
      digests.push_back({frame, fmt::format("{:016x}", digest)});
    j["console"] = {
        {"frame", consoleDigests_.back().first}, {"ram", consoleRam_}, {"digests", digests}};
  }
  return Ok(j);
}

// Presses the first control that matches and leaves the release to pending_. An empty string means
// that the answer comes later; any other is an error that is ready now.
std::string Driver::Tap(const DriveCommand& c) {
  auto controls = PressableControls(app_.runtime());
  const std::string& wanted = c.args[0];
  for (auto& ctl : controls) {
    if ((c.quoted ? ctl.label : ctl.name) != wanted) continue;
    engine::Vec2 at = ctl.rect.Center();
    // The press must reach the control it aimed at: a tap that lands on nothing, or on a control
    // that has moved away from under the finger, is an error and not a silent success.
    engine::Ref<engine::EventSystem> events(engine::EventSystem::current());
    // Counted before the press, so a rise shows that a press has landed on something since.
    const uint64_t before = events ? events->pressesLanded() : 0;
    engine::Ref<Object> control(ctl.selectable ? &ctl.selectable->object() : nullptr);
    const bool webClose = !ctl.selectable;
    engine::TranslatedInput down;
    down.pointers.push_back({0, engine::PointerEvent::Phase::Down, at});
    app_.host().Deliver(app_.runtime(), down);
    int frames = 0;
    pending_ = [this, at, frames, events, before, control, webClose,
                wanted]() mutable -> std::optional<std::string> {
      // The first two calls return nothing and the third lets go.
      if (++frames < 3) return std::nullopt;  // a press lasts a few frames, like a finger
      engine::TranslatedInput up;
      up.pointers.push_back({0, engine::PointerEvent::Phase::Up, at});
      app_.host().Deliver(app_.runtime(), up);
      if (webClose) {
        auto* web = WebviewManager::instance();
        if (web && web->isShown()) return Error("the web view's close did not close it");
        return Ok();
      }
      // The last object pressed must be the control or a child of it; the count alone would also
      // rise for a press on a neighbour.
      Object* pressed = events ? events->lastPressed() : nullptr;
      const bool landed = events && events->pressesLanded() > before && pressed && control &&
                          (pressed == control.get() || pressed->IsChildOf(*control));
      if (!landed) return Error("the tap on " + wanted + " pressed nothing");
      return Ok();
    };
    return "";
  }
  return Error("no control that can be pressed now is " +
               std::string(c.quoted ? "labelled " : "named ") + wanted);
}

std::string Driver::Pad(const std::string& button, bool down) {
  SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(button.c_str());
  // The two triggers are axes: pulled all the way, or let go.
  SDL_GameControllerAxis trigger = SDL_GameControllerGetAxisFromString(button.c_str());
  // Sticks are axes too: leftx is a valid axis name, so without this check it would be taken for a
  // trigger.
  if (trigger != SDL_CONTROLLER_AXIS_TRIGGERLEFT && trigger != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
    trigger = SDL_CONTROLLER_AXIS_INVALID;
  if (b == SDL_CONTROLLER_BUTTON_INVALID && trigger == SDL_CONTROLLER_AXIS_INVALID)
    return Error("unknown pad button: " + button);
  // The pad is plugged in at the first pad command that names a known button and is kept for the
  // later ones, so until then the driver adds no controller.
  if (!virtualPad_) {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) return Error(std::string("no virtual pad: ") + SDL_GetError());
    virtualPad_ = SDL_JoystickOpen(index);
    if (!virtualPad_) return Error(std::string("no virtual pad: ") + SDL_GetError());
  }
  if (trigger != SDL_CONTROLLER_AXIS_INVALID)
    SDL_JoystickSetVirtualAxis(virtualPad_, trigger, down ? SDL_JOYSTICK_AXIS_MAX : 0);
  else
    SDL_JoystickSetVirtualButton(virtualPad_, b, down ? 1 : 0);
  return Ok();
}

void Driver::Begin(const DriveCommand& c) {
  auto& rt = app_.runtime();
  auto now = [&rt] { return rt.time().realtimeSinceStartup; };
  // Wraps an answer that is known already, so that it too is handed out by Step.
  auto finish = [this](const std::string& answer) {
    pending_ = [answer]() -> std::optional<std::string> { return answer; };
  };
  const std::string& v = c.verb;
  // The state is read now, at the start of the command, and not when Step hands it out.
  if (v == "state") return finish(State());
  if (v == "wait") {
    // The device's clock, not the frame clock: in the background no frame runs, and a wait there
    // still ends.
    const platform::Clock& clock = *app_.device().clock;
    double until = clock.Now() + std::stod(c.args[0]);
    pending_ = [until, &clock]() -> std::optional<std::string> {
      if (clock.Now() < until) return std::nullopt;
      return Ok();
    };
    return;
  }
  if (v == "wait-scene" || v == "wait-dialog") {
    double until = now() + 20;
    std::string name = c.args[0];
    bool scene = v == "wait-scene";
    // Both conditions are tested again at each Step: being there is not enough while a dialog
    // still moves. Once 20 s are over the answer is an error.
    pending_ = [this, until, now, name, scene]() -> std::optional<std::string> {
      bool there = false;
      if (scene) {
        auto* s = app_.runtime().scenes().activeScene();
        there = s && s->name() == name;
      } else if (app_.dialogClassNames) {
        // Only the last name counts, so a dialog that lies under another one does not end the
        // wait.
        auto names = app_.dialogClassNames();
        there = !names.empty() && names.back() == name;
      }
      if (there && InputAccepted()) return Ok();
      if (now() >= until)
        return Error((scene ? "scene " : "dialog ") + name + " did not come within 20 s");
      return std::nullopt;
    };
    return;
  }
  if (v == "tap") {
    std::string answer = Tap(c);
    if (!answer.empty()) finish(answer);
    return;
  }
  if (v == "touch") {
    // One event and no release: the caller sends down, move and up as commands of their own, and
    // the ID keeps several fingers apart.
    engine::TranslatedInput in;
    const std::string& p = c.args[1];
    auto phase = p == "down" ? engine::PointerEvent::Phase::Down
                 : p == "up" ? engine::PointerEvent::Phase::Up
                             : engine::PointerEvent::Phase::Move;
    in.pointers.push_back(
        {std::stoi(c.args[0]), phase, {std::stof(c.args[2]), std::stof(c.args[3])}});
    app_.host().Deliver(rt, in);
    return finish(Ok());
  }
  if (v == "type") {
    engine::TranslatedInput in;
    in.texts.push_back({c.args[0]});
    app_.host().Deliver(rt, in);
    return finish(Ok());
  }
  if (v == "key") {
    engine::Key key = engine::SdlInput::KeyFromName(c.args[0]);
    if (key == engine::Key::Other) return finish(Error("unknown key: " + c.args[0]));
    engine::TranslatedInput in;
    in.keys.push_back({key, true, false});
    app_.host().Deliver(rt, in);
    int frames = 0;
    pending_ = [this, key, frames]() mutable -> std::optional<std::string> {
      // Held until the third call, as with a tap, so the press and the release do not fall
      // together.
      if (++frames < 3) return std::nullopt;
      engine::TranslatedInput up;
      up.keys.push_back({key, false, false});
      app_.host().Deliver(app_.runtime(), up);
      return Ok();
    };
    return;
  }
  if (v == "pad") return finish(Pad(c.args[0], c.args[1] == "down"));
  if (v == "network") {
    app_.device().reachability->SetOverride(c.args[0] == "on");
    return finish(Ok());
  }
  if (v == "background" || v == "foreground") {
    app_.host().SetBackground(rt, v == "background");
    return finish(Ok());
  }
  if (v == "shot") {
    // Drawn anew before the save, since the picture is taken from the renderer and has to show the
    // present state.
    app_.host().Draw(rt, true);
    auto saved = engine::SavePng(app_.host().window().renderer(), c.args[0]);
    return finish(saved ? Ok() : Error(saved.error()));
  }
  if (v == "quit") {
    // Only a flag is set here, and the answer still goes out through Step.
    quit_ = true;
    return finish(Ok());
  }
  finish(Error("unknown command: " + v));
}

void Driver::SampleConsole() {
  auto* manager = app_.runtime().scenes().FindObjectOfType<CindralManager>();
  const bool running =
      manager && manager->emulator() &&
      (manager->State() == ConsoleState::Playing || manager->State() == ConsoleState::Pausing);
  // Without a running game the samples go, so that State leaves out the console entry and a later
  // game starts with an empty list.
  if (!running) {
    consoleDigests_.clear();
    return;
  }
  auto state = manager->emulator()->GetGameState(false);
  // A state too short to hold the counter is passed over, and the last samples stay.
  if (!state || state->size() < kFrameAt + 4) return;
  const uint8_t* f = state->data() + kFrameAt;
  // Lowest byte first: the bytes 2c 01 00 00 give 0x012c, which is frame 300.
  const uint32_t frame =
      uint32_t(f[0]) | uint32_t(f[1]) << 8 | uint32_t(f[2]) << 16 | uint32_t(f[3]) << 24;
  // Step can run again before the game has moved on; the frame sampled last is not listed twice.
  if (!consoleDigests_.empty() && consoleDigests_.back().first == frame) return;
  consoleDigests_.emplace_back(frame, Digest(*state));
  if (consoleDigests_.size() > kDigestsKept) consoleDigests_.pop_front();
  // The RAM text is kept for the newest frame only: 64 bytes, so 128 hex digits.
  consoleRam_.clear();
  for (size_t i = kWorkRamAt; i < kWorkRamAt + kRamShown; ++i)
    consoleRam_ += fmt::format("{:02x}", (*state)[i]);
}

// The sample is taken before the pending command is asked, and also when none is pending, so the
// digests go on between commands.
std::optional<std::string> Driver::Step() {
  SampleConsole();
  if (!pending_) return std::nullopt;
  auto answer = pending_();
  // Cleared only after the call has returned, since the function must not be destroyed while it
  // runs.
  if (answer) pending_ = nullptr;
  return answer;
}

}  // namespace tw::test
