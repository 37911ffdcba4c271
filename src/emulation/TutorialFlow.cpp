/*
 * Runs a hint step from request to tap. PlayAction marks the step as taken and starts the Action
 * task, which dresses the screen, waits, and then lets the overlay's tap through to EndAction.
 * EndAction undoes the dressing, stores the step and calls the caller's callback. The steps share
 * one set of fields for the text, glow, canvas and callback, so one step runs at a time. The pause
 * step leaves the game paused, and the end of the rewind step resumes it.
 */
#include "emulation/TutorialFlow.h"

#include <algorithm>
#include <cmath>

#include "emulation/CindralManager.h"
#include "emulation/PlayGameScene.h"
#include "emulation/Prefs.h"
#include "engagement/HouseAdView.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/LayoutParts.h"
#include "engine/ui/theme/Theme.h"
#include "frame/GameManager.h"
#include "input/ControlNavigationHandler.h"
#include "input/TouchControls.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {
// The enum's number is part of the stored key: PAUSEBUTTON gives "TUTORIAL_STEP_1". Renumbering
// the enum would detach the progress already saved.
std::string StepKey(TUTORIALACTION action) {
  return TutorialFlow::TutorialPrefStruct + std::to_string(static_cast<int>(action));
}
}  // namespace

// Action appends these names to the localisation key, as in "_TUTORIAL_STATE_PAUSEBUTTON", so they
// must match the text table.
const char* TutorialFlow::Name(TUTORIALACTION action) {
  switch (action) {
    case TUTORIALACTION::REWINDBUTTON:
      return "REWINDBUTTON";
    case TUTORIALACTION::PAUSEBUTTON:
      return "PAUSEBUTTON";
    case TUTORIALACTION::OPTIONBUTTON:
      return "OPTIONBUTTON";
    case TUTORIALACTION::REWARDSBUTTON:
      return "REWARDSBUTTON";
    case TUTORIALACTION::NONE:
      break;
  }
  return "NONE";
}

// The steps are read at wake: the play scene asks for its first step in its own start, which
// may run before this one's.
void TutorialFlow::RegisterInstance() {
  CindralSingleton<TutorialFlow>::RegisterInstance();
  if (!isDuplicate()) LoadConfig();
}

void TutorialFlow::Start() {
  if (btnOverlay) btnOverlay->onClick.Add(engine::Bind(this, &TutorialFlow::OnOverlayClicked));
}

// A missing setting reads as 0, not done. When every step is done the object is switched off, and
// PlayAction then takes its inactive branch and calls back at once.
void TutorialFlow::LoadConfig() {
  for (int i = 0; i < 4; ++i) listAction[i] = Prefs::GetInt(StepKey(TUTORIALACTION(i)), 0);
  // There are no rewards in this build: that step counts as done.
  listAction[3] = 1;
  Prefs::SetInt(StepKey(TUTORIALACTION::REWARDSBUTTON), 1);
  bool allDone = true;
  for (int32_t done : listAction) allDone = allDone && done != 0;
  if (allDone) object().SetActive(false);
}

// The lookup is cached once it succeeds. Until then each call tries again and may return null, so
// callers check the result.
CindralManager* TutorialFlow::Driver() {
  if (!_cindralManager)
    if (GameManager* gm = GameManager::instance())
      if (PlayGameScene* scene = gm->PlayGameScene()) _cindralManager = scene->cindralManager.get();
  return _cindralManager.get();
}

void TutorialFlow::PlayAction(TUTORIALACTION action, engine::Object* objAction,
                              std::function<void()> cb) {
  CindralManager* driver = Driver();
  if (driver && driver->IsInMultiplayerMode()) return;
  int index = static_cast<int>(action);
  // NONE is 4 and falls outside the four stored steps, so it ends here too.
  if (!object().activeInHierarchy() || index < 0 || index > 3 || !objAction) {
    if (cb) cb();
    return;
  }
  if (listAction[index] == 0) {
    // Marked in memory before the step shows, so a second request in this session is skipped. The
    // setting is written in EndAction, so a step cut short by leaving the app shows again next
    // time.
    listAction[index] = 1;
    cdWhenDone = std::move(cb);
    StartTask(Action(action, objAction));
    return;
  }
  if (cb) cb();
}

void TutorialFlow::SetTouchControls(bool enabled) {
  TouchControls::SetEnabled(enabled);
  TouchControls::SetReEnableOnTouch(enabled);
}

engine::Task TutorialFlow::Action(TUTORIALACTION action, engine::Ref<engine::Object> objAction) {
  // Taps are ignored until the wait below has passed, so a tap already under way cannot close the
  // hint unread.
  listening_ = false;
  if (txtDisplay) {
    txtDisplay->SetText(Utility::MyLocalizationManager::LoadKey(
        std::string(TutorialStringConentStruct) + Name(action)));
    txtDisplay->object().SetActive(true);
  }
  if (onHintShown) onHintShown(true);
  if (imgBackground) imgBackground->SetActive(true);
  if (objAction) {
    // The glow, first among the control's children so the control draws over its middle.
    engine::Object& glow = objAction->AddChild("TutorialGlow");
    glow.SetAsFirstSibling();
    glow.rect().Fill();
    float outset = action == TUTORIALACTION::OPTIONBUTTON ? 16.f : 26.f;
    glow.rect().sizeDelta = {outset, outset};
    const auto& theme = engine::Theme::Get();
    auto& image = engine::layout::parts::AddSprite(glow, theme.sprites.highlightFrame);
    image.SetColor(theme.colors.highlight);
    image.raycastTarget = false;
    psComponent = &glow;
    // A canvas of its own with its own sorting order lifts the control over the dimmed background.
    // EndAction removes it again.
    auto& lifted = objAction->Add<engine::Canvas>();
    lifted.overrideSorting = true;
    lifted.sortingOrder = 5;
    cvComponent = &lifted;
  }
  if (btnOverlay) btnOverlay->object().SetActive(true);
  _curTutorial = action;
  if (auto* navigation = ControlNavigationHandler::Instance())
    navigation->SetNewStateName(&object());

  if (action == TUTORIALACTION::PAUSEBUTTON) {
    if (Driver()) {
      // The frame is finished before the game is paused. The driver is asked for again afterwards,
      // because the wait may have outlived the one found before it.
      co_await engine::EndOfFrame();
      SetTouchControls(false);
      if (CindralManager* driver = Driver()) driver->PauseGame();
    }
  } else if (action == TUTORIALACTION::REWINDBUTTON) {
    SetTouchControls(false);
  }
  co_await engine::Seconds(action == TUTORIALACTION::PAUSEBUTTON ? 2.0 : 1.0);
  listening_ = true;
  co_await engine::NextFrame();
}

void TutorialFlow::PlaceHintClearOf(const engine::Object& control) {
  engine::Object* plate = txtDisplay ? txtDisplay->object().parent() : nullptr;
  engine::Object* area = plate ? plate->parent() : nullptr;
  if (!area) return;
  engine::RectTransform& rect = plate->rect();
  // The usual offset is remembered once and put back before each measurement. Measuring from the
  // moved place would find no overlap and send the plate back, making it jump between frames.
  if (!hintHome_) hintHome_ = rect.anchoredPosition;
  rect.anchoredPosition = *hintHome_;
  // Where the plate would be drawn, from its parent's place on screen.
  engine::RectTransform probe = rect;
  // Computed on a copy, so the live plate's placement is not disturbed by the test.
  probe.Compute(area->rect().world, area->rect().unitScale);
  const engine::Rect& target = control.rect().world;
  const engine::Rect overlap = probe.world.Intersect(target);
  if (overlap.w <= 0 || overlap.h <= 0) return;
  const engine::Rect& screen = area->rect().world;
  const bool controlAbove = target.Center().y < screen.y + screen.h / 2;
  constexpr float kAway = 160;  // reference units from the middle
  // Below the middle the plate stays above the strip of the pause menu's banner.
  constexpr float kGap = 8;
  const float unit = area->rect().unitScale > 0 ? area->rect().unitScale : 1;
  // Half the screen less the banner strip, in reference units, less the gap and half the plate.
  // With a height of 720, a strip of 100, a unit scale of 2 and a plate of 100, this is 260 / 2 -
  // 8 - 50 = 72, so the plate goes to -72 rather than -160.
  const float lowest =
      (screen.h / 2 - HouseAdView::StripHeight(screen.h)) / unit - kGap - rect.sizeDelta.y / 2;
  rect.anchoredPosition.y = controlAbove ? -std::min(kAway, lowest) : kAway;
}

void TutorialFlow::OnOverlayClicked() {
  if (!listening_ || _curTutorial == TUTORIALACTION::NONE) return;
  EndAction(_curTutorial);
}

void TutorialFlow::EndAction(TUTORIALACTION action) {
  listening_ = false;
  if (txtDisplay) {
    txtDisplay->SetText("");
    txtDisplay->object().SetActive(false);
  }
  if (onHintShown) onHintShown(false);
  if (btnOverlay) btnOverlay->object().SetActive(false);
  if (imgBackground) imgBackground->SetActive(false);
  if (psComponent) engine::Object::Destroy(*psComponent);
  if (cvComponent) engine::Object::Destroy(*cvComponent);
  psComponent.reset();
  cvComponent.reset();
  // Cleared before the callback runs, since the callback may start the next step.
  _curTutorial = TUTORIALACTION::NONE;
  Prefs::SetInt(StepKey(action), listAction[static_cast<int>(action)]);
  if (action == TUTORIALACTION::REWINDBUTTON && Driver()) {
    // Put off to the end of the frame, so the tap that closes the hint is over before the controls
    // listen again.
    CallAfterFrame(engine::BindFn<void()>(this, [this] {
      SetTouchControls(true);
      if (CindralManager* driver = Driver()) driver->ResumeGame();
    }));
  }
  // Moved out and emptied before the call: a callback that calls PlayAction stores a new one here,
  // which must not be overwritten afterwards.
  if (auto done = std::move(cdWhenDone)) {
    cdWhenDone = nullptr;
    done();
  }
}

void TutorialFlow::CallAfterFrame(std::function<void()> callback) {
  // The callback is a parameter and not a capture: a coroutine keeps its parameters in its own
  // frame, while captures would die with this temporary lambda at the first wait.
  StartTask([](std::function<void()> call) -> engine::Task {
    co_await engine::EndOfFrame();
    if (call) call();
  }(std::move(callback)));
}

void TutorialFlow::Update() {
  // The glow breathes while a step shows.
  if (!psComponent) return;
  // Placed each frame: a control in a dialog that just opened has its place only after layout.
  if (engine::Object* control = psComponent->parent()) PlaceHintClearOf(*control);
  // Unscaled time keeps the glow moving while game time is stopped. The alpha swings between 0.10
  // and 1.00 about once a second.
  pulse_ += static_cast<float>(engine::Runtime::Get().time().unscaledDeltaTime);
  if (auto* image = psComponent->Get<engine::Image>())
    image->SetAlpha(0.55f + 0.45f * std::sin(pulse_ * 6.f));
}

}  // namespace tw
