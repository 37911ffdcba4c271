// The control editors on the real input controller, dialogs and settings store: the touch button
// swap window, the remap dialog, the layout editor's items and vibration.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/TemplateRegistry.h"
#include "gameinput/InputRig.h"
#include "input/AdvancedControlEditor.h"
#include "input/ButtonDragger.h"
#include "input/ButtonOverlay.h"
#include "input/ControlLayoutManager.h"
#include "input/ControlSettingsWindow.h"
#include "input/CustomControlItem.h"
#include "input/DialogAdvancedControlSettings.h"
#include "input/DialogControllerMapping.h"
#include "input/GameSettings.h"
#include "input/HapticTouch.h"
#include "input/TouchControls.h"
#include "input/views/InputViews.h"
#include "platform/desktop/DesktopPluginBridge.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {
namespace {

using engine::InputControlType;
using engine::Vec2;
// The same number identifies a control in ButtonSetting::ControlType(), in the controller's name
// lookup and, written as decimal text, in the keys of ActiveController::buttonData.
constexpr int N(InputControlType t) { return engine::ControlTypeNumber(t); }

// ---------------------------------------------------------------- touch button swap window

class SwapWindow : public InputRig {
 protected:
  // Open() dereferences what TemplateRegistry::Find returns, so the templates have to be
  // registered before a test opens the window.
  SwapWindow() { RegisterInputTemplates(); }
  // Builds the window from its template under a fresh root, then runs one frame before the group
  // is fetched, so tests start from a window that has been through an update.
  ButtonSettingGroup& Open() {
    engine::Object& holder = rt->scenes().persistentScene().CreateRoot("Window");
    (*TemplateRegistry::Find("ControlSettingsWindow"))(holder);
    rt.Frame();
    return *holder.Get<ButtonSettingGroup>();
  }
  // Throws when no entry has the control's number, because a reference cannot say "not found";
  // gtest reports the exception as a failure of the calling test.
  static ButtonSetting& Toggle(ButtonSettingGroup& g, InputControlType type) {
    for (auto& s : g._ButtonSettingList)
      if (s->ControlType() == N(type)) return *s;
    throw std::runtime_error("no toggle");
  }
  // A new run: the controller rebuilds its table from the store.
  void Restart() { Relaunch(); }
};

// The first toggle switched on marks a button and the second one exchanges the two. Action1 starts
// as "Attack" and ends as "Item 01", while LeftBumper takes "Attack". The test follows that pair
// through the labels, the stored text and a rebuilt controller.
TEST_F(SwapWindow, ASwapIsShownSavedAndComesBackWholeAfterARestart) {
  EXPECT_EQ(Controller().GetNameBtnByCtrlType(N(InputControlType::Action1)), "Attack");
  EXPECT_EQ(Controller().GetNameBtnByCtrlType(N(InputControlType::Action3)), "Skill");
  ButtonSettingGroup& group = Open();
  ButtonSetting& action1 = Toggle(group, InputControlType::Action1);
  ButtonSetting& bumper = Toggle(group, InputControlType::LeftBumper);
  EXPECT_EQ(action1.ButtonName(), "Attack");
  action1._Toggle->SetIsOn(true);
  bumper._Toggle->SetIsOn(true);
  EXPECT_EQ(action1.ButtonName(), "Item 01");
  EXPECT_EQ(bumper.ButtonName(), "Attack");
  // The swap itself switches both toggles off again, although the test turned them on, so no
  // selection is left over.
  EXPECT_FALSE(action1.IsOn());
  EXPECT_FALSE(bumper.IsOn());
  group.object().Get<ControlSettingsWindow>()->OnClickClose();
  // ordered_json keeps members in the order they were written. Plain nlohmann::json would sort
  // them by name, and the order check below would then say nothing about the writer.
  auto stored = nlohmann::ordered_json::parse(Store().GetString(GameSettings::GameSettingKey, ""));
  EXPECT_EQ(stored["Action1"], 3);
  EXPECT_EQ(stored["LeftBumper"], 1);
  // Written in the table's own order, the face buttons first.
  std::vector<std::string> members;
  for (const auto& item : stored.items()) members.push_back(item.key());
  EXPECT_EQ(members,
            (std::vector<std::string>{"Action1", "Action2", "Action3", "LeftBumper", "RightBumper",
                                      "LeftTrigger", "Action5", "Action6", "Action7"}));

  // Every member is read back, so the swap is not half undone.
  Restart();
  EXPECT_EQ(Controller().GetNameBtnByCtrlType(N(InputControlType::Action1)), "Item 01");
  EXPECT_EQ(Controller().GetNameBtnByCtrlType(N(InputControlType::LeftBumper)), "Attack");
}

TEST_F(SwapWindow, TheSameToggleTwiceSwapsNothingAndAStoredNonObjectLeavesTheDefaults) {
  ButtonSettingGroup& group = Open();
  ButtonSetting& action1 = Toggle(group, InputControlType::Action1);
  action1._Toggle->SetIsOn(true);
  // SetIsOn has already selected this button, so the direct call reports the same button a second
  // time. It must stay the remembered one and not be swapped with itself.
  group.OnBtnSettingGrpChangeValue(action1);
  EXPECT_EQ(group._LastSelectedButton.get(), &action1);
  EXPECT_EQ(Controller().GetNameBtnByCtrlType(N(InputControlType::Action1)), "Attack");
  // A stored text that is no object leaves the defaults.
  ASSERT_TRUE(Store().SetString(GameSettings::GameSettingKey, "[1]"));
  // "[1]" is valid JSON, so parsing succeeds; it is the kind of value, an array, that must make
  // the controller keep its defaults.
  Restart();
  EXPECT_EQ(Controller().GetNameBtnByCtrlType(N(InputControlType::Action1)), "Attack");
}

// ---------------------------------------------------------------- remap dialog

class Remap : public InputRig {
 protected:
  // Templates come first because the dialog is built from them, and the scene must be loaded
  // before the opener is asked for a dialog. The cast gives null both for no dialog and for one of
  // another type, so a single assertion covers both.
  void SetUp() override {
    RegisterInputTemplates();
    Listen();
    ASSERT_TRUE(rt->scenes().LoadScene("Game"));
    rt.Run(1.1);  // dialogs open once the scene has loaded
    dialog = dynamic_cast<DialogControllerMapping*>(
        GameManager::instance()->DIALOG_OPENER()->OpenDialog("DialogControllerMapping", {}));
    ASSERT_NE(dialog, nullptr);
    rt.Frame();
  }
  // Index 0 is a function's primary key and index 1 its secondary one.
  static std::string Key(const char* f, int i) { return DialogControllerMapping::KeyOf(f, i); }
  // Binds `key` to key `index` of `function` as the player does: the row's button, then the key.
  void Bind(const std::string& function, int index, const std::string& key) {
    // A row's button is named by function and key index joined with a dash, for example
    // "BTN_START-0" for the primary key of START.
    dialog->OnBindButtonPressed(function + "-" + std::to_string(index));
    // This outlasts the half second in which listening takes no press. The key is then handed to
    // the dialog directly, so these tests need no pad.
    rt.Run(0.6);
    dialog->ApplyNewControllerButton(key);
    rt.Frame();
  }
  // Good only until the dialog has finished closing. A test that goes on after that has to open
  // another one and assign it here.
  DialogControllerMapping* dialog = nullptr;
};

// Binding START to A takes A from BTN_A, which receives START's old L2 in exchange. Binding B to
// the key it already has changes nothing. Binding A to R1 leaves R1 with BTN_Z as well, since an
// item button may share its key.
TEST_F(Remap, AKeyHeldElsewhereIsSwappedButTheItemButtonsKeepTheirs) {
  struct Row {
    const char* function;
    int index;
    const char* key;
    std::vector<std::pair<const char*, std::string>> expect;  // function, primary key
  };
  // The packaged default: A=A, B=B, C=X, X=Y, Y=L1, Z=R1, START=L2, REWIND=R2.
  const Row rows[] = {
      {"BTN_START", 0, "A", {{"BTN_START", "A"}, {"BTN_A", "L2"}}},
      {"BTN_B", 0, "B", {{"BTN_B", "B"}}},
      {"BTN_A", 0, "R1", {{"BTN_A", "R1"}, {"BTN_Z", "R1"}}},
  };
  for (const Row& r : rows) {
    // With true the packaged default is loaded, which undoes the previous row's swap; each row can
    // therefore be read on its own.
    ASSERT_TRUE(ActiveController::LoadMappingData(true));
    Bind(r.function, r.index, r.key);
    for (const auto& [function, key] : r.expect) EXPECT_EQ(Key(function, 0), key) << r.function;
  }
  // The slot's label and colours follow the mapping.
  EXPECT_EQ(dialog->buttonMappingList[0].primaryKey->text(), "R1");
}

TEST_F(Remap, MissingKeysReadAsNoneAndAFunctionWithoutKeysCannotBeSaved) {
  // One-key and missing entries: the second key, and every key of a missing function, is "NONE".
  ActiveController::mappingData = {{"BTN_A", {"A"}}, {"BTN_B", {"B", "NONE"}}};
  // BTN_A's entry has one key, so index 1 lies past its end; BTN_START has no entry at all. Both
  // must read as "NONE" without touching memory outside the list.
  EXPECT_EQ(Key("BTN_A", 1), "NONE");
  EXPECT_EQ(Key("BTN_START", 0), "NONE");
  // The slot says so in the player's language; the stored word stays.
  dialog->RefreshDisplayedButtonMapping();
  EXPECT_EQ(dialog->buttonMappingList[0].secondaryKey->text(),
            Utility::MyLocalizationManager::LoadKey("_CONTROL_REMAP_NONE"));
  // Swapping into the secondary key of a one-key entry grows it instead of writing past it.
  Bind("BTN_A", 1, "B");
  // BTN_A's missing second key counts as "NONE" and is what BTN_B gets in exchange for B. As
  // BTN_B's second key was "NONE" already, it is left with no key, which is the state that confirm
  // has to refuse.
  EXPECT_EQ(Key("BTN_A", 1), "B");
  EXPECT_EQ(Key("BTN_B", 0), "NONE");
  EXPECT_TRUE(Key("BTN_B", 1) == "NONE");
  // B has no key now: confirm refuses and stays; an item button without keys is allowed.
  const auto saved = ActiveController::savedMappingFile();
  // The mapping is written directly, without the dialog, to give BTN_B two empty keys whatever the
  // swap above did.
  ActiveController::mappingData = {{"BTN_A", {"A", "NONE"}}, {"BTN_B", {"NONE", "NONE"}}};
  dialog->OnConfirmButtonPressed();
  // A missing file shows that the refusal came before the save. This works because nothing earlier
  // in the test confirms a mapping.
  EXPECT_FALSE(std::filesystem::exists(saved));
  EXPECT_TRUE(dialog->IsOpen());
  ActiveController::mappingData = {{"BTN_A", {"A", "NONE"}}, {"BTN_Y", {"NONE", "NONE"}}};
  // The check is called on its own here, because a successful confirm would also save the mapping
  // and close the dialog.
  EXPECT_TRUE(DialogControllerMapping::ValidateBindingSetting());
}

TEST_F(Remap, ConfirmSavesAndAppliesWhileCloseAndResetWithoutConfirmChangeNothing) {
  Bind("BTN_A", 0, "X");  // C held X: now A has X and C has A
  dialog->OnConfirmButtonPressed();
  EXPECT_FALSE(dialog->IsOpen());
  rt.Run(0.6);  // gone
  // The controller's table runs the other way from the dialog's rows: it is looked up by pad key
  // and gives the console button. Row A holding X therefore appears as X firing BTN_A.
  EXPECT_EQ(GameInputController::CONTROLLER_X_ACTION, GameInputController::BTN_A);
  EXPECT_EQ(GameInputController::CONTROLLER_A_ACTION, GameInputController::BTN_C);

  dialog = dynamic_cast<DialogControllerMapping*>(
      GameManager::instance()->DIALOG_OPENER()->OpenDialog("DialogControllerMapping", {}));
  ASSERT_NE(dialog, nullptr);
  rt.Frame();
  // Reset changes the mapping in memory at once, which the next check sees; keeping it would take
  // a confirm.
  dialog->ResetMapping("");
  EXPECT_EQ(Key("BTN_A", 0), "A");
  dialog->OnCloseButtonPressed();
  rt.Run(0.6);
  // Closing has to put back the confirmed mapping, in which A holds X, and not the default that
  // the reset loaded.
  EXPECT_EQ(Key("BTN_A", 0), "X");
  // The check above sees memory alone. Loading with false reads the saved mapping again and so
  // proves that the reset never reached it.
  ASSERT_TRUE(ActiveController::LoadMappingData(false));
  EXPECT_EQ(Key("BTN_A", 0), "X");
}

// The first press falls inside the opening half second and is ignored. The second comes late
// enough but its control has no label, and the third meets both conditions. START keeps L2 until
// that third press gives it X.
TEST_F(Remap, OnlyAPressAfterHalfASecondIsTakenAndOnlyALabelledControlIsAKey) {
  AddPad("Xbox Wireless Controller");
  rt.Frame();
  dialog->OnBindButtonPressed("BTN_START-0");
  rt.Frame();
  PadPress(engine::PadButton::North, true);
  rt.Run(0.3);
  PadPress(engine::PadButton::North, false);
  // With the 0.3 seconds before it, this takes the listening past its first half second, so time
  // can no longer be the reason why the next press is dropped.
  rt.Run(0.3);
  EXPECT_EQ(Key("BTN_START", 0), "L2");
  // An unlabelled control is dropped; the listening goes on.
  ActiveController::buttonData.erase(
      std::remove_if(
          ActiveController::buttonData.begin(), ActiveController::buttonData.end(),
          [](auto& e) { return e.first == std::to_string(N(InputControlType::Action4)); }),
      ActiveController::buttonData.end());
  PadPress(engine::PadButton::North, true);
  rt.Run(0.1);
  PadPress(engine::PadButton::North, false);
  EXPECT_EQ(Key("BTN_START", 0), "L2");
  // Binding mode is still on after the dropped press, so the player can try another control
  // without starting over.
  EXPECT_TRUE(Controller().isKeyBindingEnabled);
  PadPress(engine::PadButton::West, true);
  rt.Run(0.1);
  PadPress(engine::PadButton::West, false);
  rt.Frame();
  EXPECT_EQ(Key("BTN_START", 0), "X");
  // A taken key ends binding mode and lets the controller update again; if either flag stayed as
  // it was during listening, input in play would be affected.
  EXPECT_FALSE(Controller().isKeyBindingEnabled);
  EXPECT_TRUE(Controller().isEnableUpdate);
}

// ---------------------------------------------------------------- layout editor items

class Items : public InputRig {
 protected:
  // The expected pixel values in these tests are worked out from this 1200 x 600 screen.
  Items() : InputRig(1200, 600) {
    root = &rt->scenes().persistentScene().CreateRoot("Editor");
    root->Add<engine::Canvas>();
    editor = &root->Add<AdvancedControlEditor>();
    editor->initialised = true;  // placed by hand below
    camera = &root->Add<engine::Camera>();
    editor->camera = camera;
    // The items read time through this static function. Replacing it lets a test state a hold time
    // to the tick without waiting.
    ButtonDragger::utcTicks = [this] { return ticks; };
  }

 public:
  // The replacement clock is static and captures this fixture, so it must be exchanged before the
  // fixture is gone; a later call would otherwise use a dead object.
  ~Items() override { ButtonDragger::utcTicks = Clock(); }

 protected:
  // Where system_clock counts nanoseconds, dividing by 100 gives ticks of 100 ns, ten million to
  // the second.
  static std::function<int64_t()> Clock() {
    return [] {
      return static_cast<int64_t>(std::chrono::system_clock::now().time_since_epoch().count() /
                                  100);
    };
  }
  // Creates an item at its unscaled size: side and origin start equal, and so do radius and
  // scaledRadius. The boundaries are calculated last, once the side, the radius and the editor
  // with its camera are in place. The radius is in world units.
  ButtonDragger& Item(const char* key, ButtonDragger::Side side, float radius = 1) {
    engine::Object& o = root->AddChild(key);
    auto& item = o.Add<ButtonDragger>();
    item.keyName = key;
    item.side = item.origin = side;
    item.radius = item.scaledRadius = radius;
    item.advancedControlEditor = editor;
    item.CalculateBoundaries();
    return item;
  }
  // The text is attached before the item is given the label, so the item never gets a label
  // without somewhere to write.
  ButtonOverlay& Label(ButtonDragger& item) {
    engine::Object& o = root->AddChild(item.keyName + "Label");
    auto& label = o.Add<ButtonOverlay>();
    label.text = &o.AddChild("Text").Add<engine::Text>();
    item.AddOverlay(label);
    return label;
  }
  // Presses and releases at the item's centre, so nothing is dragged. Time passes only by moving
  // the test clock between the two events, and no frame runs.
  void Tap(ButtonDragger& item, int64_t heldTicks) {
    engine::PointerEventData e;
    e.position = item.ScreenRect().Center();
    item.OnPointerDown(e);
    ticks += heldTicks;
    item.OnPointerUp(e);
  }

  engine::Object* root = nullptr;
  AdvancedControlEditor* editor = nullptr;
  engine::Camera* camera = nullptr;
  int64_t ticks = 1'000'000'000;
};

// The limit is 1,500,000 ticks, or 0.15 seconds at 100 ns each: one tick less is a tap and changes
// the size, the full count is a hold and does not. The sizes go 1.0, 1.2, 1.5, 0.8 and back to
// 1.0.
TEST_F(Items, AQuickTapCyclesTheSizeAndTheLabelFollows) {
  ButtonDragger& item = Item("btn_a", ButtonDragger::Side::RIGHT);
  ButtonOverlay& label = Label(item);
  Tap(item, 1'499'999);
  EXPECT_FLOAT_EQ(item.CurrentScaleRatio(), 1.2f);
  Tap(item, 1'500'000);
  EXPECT_FLOAT_EQ(item.CurrentScaleRatio(), 1.2f);
  std::vector<std::string> shown{label.text->text()};
  for (int i = 0; i < 3; ++i) {
    Tap(item, 1000);
    shown.push_back(label.text->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"1.2", "1.5", "0.8", "1.0"}));
  // The comparison is exact on purpose: a full round must end on the original scale, without
  // rounding error gathered from step to step.
  EXPECT_EQ(item.scale(), item.originalScale);
}

TEST_F(Items, SavingStoresTheFractionsFromTheItemsOwnEdge) {
  ButtonDragger& item = Item("btn_b", ButtonDragger::Side::RIGHT);
  item.SetPosition(item.WorldPoint({900, 150}));
  item.SavePosition();
  // A right-hand item is measured from the right edge: (1200 - 900) / 1200 = 0.25. The height is
  // measured from the bottom: 150 / 600 = 0.25.
  EXPECT_NEAR(Store().GetFloat("btn_b_offset_x", -1), 0.25f, 1e-5);
  EXPECT_NEAR(Store().GetFloat("btn_b_offset_y", -1), 0.25f, 1e-5);
  EXPECT_EQ(Store().GetString("btn_b_side", ""), "R");
  EXPECT_FLOAT_EQ(Store().GetFloat("btn_b_scale", -1), 1.0f);
}

// Mirroring keeps the distance to the edge and changes which edge it is measured from: the d-pad
// at x = 170 goes to 1200 - 170 = 1030. A second switch must restore the position exactly, or
// repeated switching would make items creep.
TEST_F(Items, MirroringTwiceAndResetBringItemsHome) {
  ButtonDragger& pad = Item("dpad", ButtonDragger::Side::LEFT, 1.7f);
  ButtonDragger& a = Item("btn_a", ButtonDragger::Side::RIGHT, 0.7f);
  pad.SetOrigin(pad.WorldPoint({170, 110}));
  a.SetOrigin(a.WorldPoint({1000, 60}));
  pad.SetPosition(pad.originalPosition);
  a.SetPosition(a.originalPosition);
  editor->dPad = &pad;
  editor->btnA = &a;
  editor->SwitchSide();
  EXPECT_EQ(pad.side, ButtonDragger::Side::RIGHT);
  EXPECT_NEAR(pad.ScreenPoint(pad.position()).x, 1030, 0.01);
  editor->SwitchSide();
  EXPECT_EQ(pad.position(), pad.originalPosition);
  EXPECT_EQ(a.side, ButtonDragger::Side::RIGHT);

  // A third switch leaves the items mirrored. Together with the tap and the move below, the reset
  // then has side, size and place to restore, not just one of them.
  editor->SwitchSide();
  Tap(a, 10);
  a.SetPosition(a.position() + Vec2{0.5f, 0.5f});
  editor->ResetButtonPosition();
  EXPECT_EQ(a.side, ButtonDragger::Side::RIGHT);
  EXPECT_EQ(a.position(), a.originalPosition);
  EXPECT_EQ(a.currentRatioIndex, 0);
}

TEST_F(Items, DraggingStaysWithinTheItemsRegion) {
  ButtonDragger& a = Item("btn_a", ButtonDragger::Side::RIGHT, 0.5f);
  a.SetPosition(a.WorldPoint({1000, 100}));
  engine::PointerEventData e;
  // Pointer positions count down from the top while ScreenPoint counts up from the bottom, so the
  // item placed at height 100 is touched at 600 - 100 = 500.
  e.position = {1000, 500};
  a.OnPointerDown(e);
  e.position = {100, -400};  // far beyond the left and the top
  a.OnDrag(e);
  const Vec2 s = a.ScreenPoint(a.position());
  const float r = 0.5f * a.PixelsPerUnit();
  // A right-hand item may use the right 45% of the width, so its centre stops one radius inside
  // 1200 - 540 = 660.
  EXPECT_NEAR(s.x, 1200 - 0.45f * 1200 + r, 0.01);
  // The region's top is at 0.617 of the height, 370.2 pixels from the bottom, and again the centre
  // stays one radius below it.
  EXPECT_NEAR(s.y, 0.617f * 600 - r, 0.01);
  // Placed outside by other means, the frame's clamp pulls it in.
  a.SetPosition({0, -100});
  // SetPosition accepts a place outside the region; the correction comes with the next frame,
  // which lifts the item until its edge rests on the bottom.
  rt.Frame();
  EXPECT_NEAR(a.ScreenPoint(a.position()).y, r, 0.01);
}

// The overlap flag: exactly while some two shown items overlap at their current sizes, whichever
// pair met last and however the sizes changed since.
TEST_F(Items, TheOverlapFlagHoldsExactlyWhileTwoShownItemsOverlap) {
  // Two items overlap when their centres are closer than 0.85 times the sum of their radii. For
  // two of radius 1 the limit is 1.7, so the first two cases, at 1.69 and 1.71, lie on either side
  // of it.
  ButtonDragger& a = Item("btn_a", ButtonDragger::Side::RIGHT, 1);
  ButtonDragger& b = Item("btn_b", ButtonDragger::Side::RIGHT, 1);
  ButtonDragger& c = Item("btn_c", ButtonDragger::Side::RIGHT, 1);
  editor->btnA = &a;
  editor->btnB = &b;
  editor->btnC = &c;
  struct Case {
    Vec2 a, b, c;
    bool overlap;
  };
  const Case cases[] = {
      {{3, -3}, {4.69f, -3}, {7, -3}, true},   // a-b just under 1.7 apart
      {{3, -3}, {4.71f, -3}, {7, -3}, false},  // just over
      {{3, -3}, {6, -3}, {3.5f, -3}, true},    // a-c overlap, b-c met last and apart
  };
  for (const Case& k : cases) {
    a.SetPosition(k.a);
    b.SetPosition(k.b);
    c.SetPosition(k.c);
    // Overlaps are worked out in the frame, so the flag is read after one has run with all three
    // items in place.
    rt.Frame();
    EXPECT_EQ(editor->hasButtonOverlap, k.overlap) << k.b.x;
  }
  // Sizes count as they are now: shrinking one item clears an overlap its old size caused.
  a.SetPosition({3, -3});
  // The distance from a to b is 2, and c is 3 away from b, too far to matter at the sizes used
  // below. What changes the flag is b's size alone.
  b.SetPosition({5, -3});
  c.SetPosition({8, -3});
  Tap(b, 10);  // 1.2: (1 + 1.2) * 0.85 = 1.87 > 2? no
  Tap(b, 10);  // 1.5: (1 + 1.5) * 0.85 = 2.125 > 2
  rt.Frame();
  EXPECT_TRUE(editor->hasButtonOverlap);
  Tap(b, 10);  // 0.8: 1.53 < 2
  rt.Frame();
  EXPECT_FALSE(editor->hasButtonOverlap);
  // A hidden item overlaps nothing.
  c.SetPosition({3.2f, -3});
  // At 0.2 from a, the item would clearly overlap if it were still counted.
  c.object().SetActive(false);
  rt.Frame();
  EXPECT_FALSE(editor->hasButtonOverlap);
}

TEST(CustomControlItemTest, InitPositionKeepsAFractionOfTheCanvasFromItsCorner) {
  engine::Object canvas("Canvas"), panel("Panel");
  // With a unit scale of 1, the canvas is 1000 x 500 in the same units as the panel's anchored
  // position.
  canvas.rect().world = {0, 0, 1000, 500};
  canvas.rect().unitScale = 1;
  panel.rect().anchoredPosition = {300, -150};
  engine::Object host("Host");
  auto& item = host.Add<CustomControlItem>();
  item.panelRectTransform = &panel;
  item.canvasRectTransform = &canvas;
  item.anchored = CustomControlItem::ItemAnchor::BottomRight;
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Infinity stands for "no ratio given": the panel stays where it is and its present place
  // becomes the default ratio. From the bottom right corner that is (500 - 300) / 1000 = 0.2
  // across and (250 - 150) / 500 = 0.2 up.
  item.InitPosition({inf, inf});
  EXPECT_FLOAT_EQ(item.GetDefaultRatio().x, 0.2f);
  EXPECT_FLOAT_EQ(item.GetDefaultRatio().y, 0.2f);
  EXPECT_EQ(panel.rect().anchoredPosition, (Vec2{300, -150}));
  // A finite ratio moves the panel: half the canvas away from the corner in both directions is its
  // centre, position (0, 0).
  item.InitPosition({0.5f, 0.5f});
  EXPECT_EQ(panel.rect().anchoredPosition, (Vec2{0, 0}));
}

// ---------------------------------------------------------------- vibration

class Vibration : public ::testing::Test {
 protected:
  // HapticTouch keeps its strength in static state, so it is reset before each test and again
  // afterwards. The desktop bridge is given a rumble function that records strength and length
  // instead of driving a pad.
  Vibration() {
    HapticTouch::ResetForNewRun();
    platform::desktop::PluginBridgeOptions options;
    options.rumble = [this](uint16_t strength, uint32_t ms) { pulses.push_back({strength, ms}); };
    device.device().plugins = std::make_unique<platform::desktop::DesktopPluginBridge>(
        *device.device().locale, *device.device().certificates, options);
  }

 public:
  ~Vibration() override { HapticTouch::ResetForNewRun(); }

 protected:
  FakeDevice device;
  std::vector<std::pair<uint16_t, uint32_t>> pulses;
};

// The two strengths differ in length and not in amplitude: WEAK gives 10 ms and STRONG 20 ms.
// Before a strength is chosen there is no pulse at all.
TEST_F(Vibration, PulsesFollowTheStrengthAndOnlyASavedStrengthIsStored) {
  HapticTouch::Vibrate();
  EXPECT_TRUE(pulses.empty());
  HapticTouch::SetTemporaryVibrationMode(HapticTouch::WEAK);
  HapticTouch::Vibrate();
  HapticTouch::SetTemporaryVibrationMode(HapticTouch::STRONG);
  HapticTouch::Vibrate();
  // Amplitude -1 is the device's default strength: full on a pad.
  EXPECT_EQ(pulses, (std::vector<std::pair<uint16_t, uint32_t>>{{65535, 10}, {65535, 20}}));
  EXPECT_FALSE(device.settings->HasKey(HapticTouch::KEY_VIBRATION_MODE));
  // Unlike the temporary setter, switching writes to the store at once. From STRONG it wraps round
  // to mode 0.
  HapticTouch::SwitchMode();
  EXPECT_EQ(device.settings->GetInt(HapticTouch::KEY_VIBRATION_MODE, -1), 0);
  HapticTouch::SaveVibrationSetting(HapticTouch::WEAK);
  // Forgetting the strength in memory first means that Initialise can get WEAK back from the store
  // alone.
  HapticTouch::ResetForNewRun();
  HapticTouch::Initialise();
  EXPECT_EQ(HapticTouch::Mode(), HapticTouch::WEAK);
}

TEST_F(Vibration, WithoutAVibratorAChosenStrengthStaysChosen) {
  // With no plugin bridge, Vibrate has nothing to send a pulse to. Both forms of the call must
  // return quietly and leave the chosen strength alone, in memory and in the store.
  device.device().plugins.reset();
  HapticTouch::SaveVibrationSetting(HapticTouch::WEAK);
  HapticTouch::ResetForNewRun();
  HapticTouch::Initialise();
  HapticTouch::SetTemporaryVibrationMode(HapticTouch::STRONG);
  HapticTouch::Vibrate();
  HapticTouch::Vibrate(20, -1);
  EXPECT_EQ(HapticTouch::Mode(), HapticTouch::STRONG);
  EXPECT_EQ(device.settings->GetInt(HapticTouch::KEY_VIBRATION_MODE, -1), HapticTouch::WEAK);
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// ---------------------------------------------------------------- layout editor dialog

class Editor : public InputRig {
 protected:
  // In play, as the pause menu opens it.
  void SetUp() override {
    // The strength outlives a single test because it is static, and several tests below expect to
    // start with none chosen.
    HapticTouch::ResetForNewRun();
    ASSERT_TRUE(rt->scenes().LoadScene("Game"));
    rt.Run(1.1);
  }

 public:
  ~Editor() override { HapticTouch::ResetForNewRun(); }

 protected:
  DialogAdvancedControlSettings& Open() {
    auto* d = dynamic_cast<DialogAdvancedControlSettings*>(
        GameManager::instance()->DIALOG_OPENER()->OpenDialog("DialogAdvancedControlSettings", {}));
    // A gtest ASSERT returns from the function without a value, so it cannot be used in one that
    // returns a reference.
    EXPECT_NE(d, nullptr);
    rt.Run(0.5);
    return *d;
  }
  bool Stored(const std::string& key) { return Store().HasKey(key); }

  // Each item's store keys are one of these prefixes followed by _offset_x, _offset_y, _scale or
  // _side.
  const char* keys[10] = {"dpad",  "btn_a", "btn_b",  "btn_c",  "btn_x",
                          "btn_y", "btn_z", "btn_c1", "btn_c2", "btn_c3"};
};

TEST_F(Editor, ConfirmingAtOnceStoresEveryItemWhereThePadHadIt) {
  DialogAdvancedControlSettings& d = Open();
  // The play pad takes no fingers meanwhile, not even after a touch of the screen.
  EXPECT_FALSE(TouchControls::Enabled());
  // False here means the pad stayed off: while the dialog is open, a touch must not bring it back.
  // The same call gives true at the end, after the dialog has gone.
  EXPECT_FALSE(TouchControls::ReEnableOnTouch());
  ASSERT_TRUE(d.confirmButton->IsInteractable());
  d.OnConfirmButtonPressed();
  for (const char* k : keys)
    for (const char* suffix : {"_offset_x", "_offset_y", "_scale", "_side"})
      EXPECT_TRUE(Stored(std::string(k) + suffix)) << k << suffix;
  auto* pad = rt->scenes().FindObjectOfType<ControlLayoutManager>();
  // Nothing was stored or moved before the confirm, so the saved fractions have to equal the
  // layout's defaults. The tolerance allows for the way through the editor's own coordinates.
  EXPECT_NEAR(Store().GetFloat("dpad_offset_x", -1), pad->DPAD_DEF.x, 1e-4);
  EXPECT_NEAR(Store().GetFloat("btn_a_offset_y", -1), pad->BTNA_DEF.y, 1e-4);
  EXPECT_EQ(Store().GetString("dpad_side", ""), "L");
  EXPECT_EQ(Store().GetString("btn_a_side", ""), "R");
  EXPECT_EQ(Store().GetInt(ControlLayoutManager::KEY_BUTTON_LAYOUT, 0), 3);
  EXPECT_EQ(Store().GetInt(ControlLayoutManager::KEY_CONTROLLER_STYLE, -1), 0);
  EXPECT_EQ(Store().GetInt(HapticTouch::KEY_VIBRATION_MODE, -1), 0);
  rt.Run(0.6);
  EXPECT_TRUE(TouchControls::ReEnableOnTouch());
}

TEST_F(Editor, ResetThenCloseStoresNoPlaceButTurnsVibrationOff) {
  // A strength is stored beforehand so that the reset has something to overwrite; otherwise a 0
  // read later would not show who wrote it.
  ASSERT_TRUE(Store().SetInt(HapticTouch::KEY_VIBRATION_MODE, 2));
  DialogAdvancedControlSettings& d = Open();
  ButtonDragger& a = *d.btnEditor->btnA;
  const Vec2 home = a.position();
  a.SetPosition(home + Vec2{-1, 1});
  d.OnResetButtonPressed();
  rt.Run(0.5);
  EXPECT_FALSE(a.pictureShown());  // hidden while the question is up
  // Called directly, in place of answering yes to the question that the reset button put up.
  d.ResetAllButtonPositions("");
  EXPECT_TRUE(a.pictureShown());
  EXPECT_EQ(a.position(), home);
  // The reset stores the vibration mode at once, before confirm or close. Places are treated
  // differently: they go back on screen, and closing stores none of them.
  EXPECT_EQ(Store().GetInt(HapticTouch::KEY_VIBRATION_MODE, -1), 0);
  d.OnCloseButtonPressed();
  EXPECT_FALSE(Stored("btn_a_offset_x"));
}

TEST_F(Editor, PreviewsApplyForNowAndOnlyTheirConfirmStores) {
  DialogAdvancedControlSettings& d = Open();
  d.OnHapticIntensitySelected(HapticTouch::STRONG);
  EXPECT_EQ(HapticTouch::Mode(), HapticTouch::STRONG);
  d.OpenOpacityEditorUI();
  // The slider works in percent and the items in fractions, so 40 becomes an alpha of 0.4, and the
  // confirmed 55 is stored as 0.55.
  d.OnOpacityValueChanged(40);
  EXPECT_NEAR(d.btnEditor->btnB->alpha(), 0.4f, 0.01f);
  d.OpenControlLayoutEditorUI();
  EXPECT_NEAR(d.btnEditor->btnB->alpha(), 0.4f, 0.01f);
  EXPECT_FALSE(Stored(ControlLayoutManager::KEY_CONTROLLER_OPACITY));
  d.OpenOpacityEditorUI();
  d.opacitySlider->SetValue(55);
  d.OnConfirmOpacityPressed();
  EXPECT_FLOAT_EQ(Store().GetFloat(ControlLayoutManager::KEY_CONTROLLER_OPACITY, 0), 0.55f);
  // Two items on each other: confirm is off until they part.
  ButtonDragger& b = *d.btnEditor->btnB;
  const Vec2 place = b.position();
  b.SetPosition(d.btnEditor->btnA->position());
  // The overlap is found in a frame and then passed on to the confirm button, so some frames must
  // run before the button is checked.
  rt.Run(0.1);
  EXPECT_FALSE(d.confirmButton->IsInteractable());
  b.SetPosition(place);
  rt.Run(0.1);
  EXPECT_TRUE(d.confirmButton->IsInteractable());
  d.OnCloseButtonPressed();
  EXPECT_FALSE(Stored(HapticTouch::KEY_VIBRATION_MODE));
  // Closing does not take a previewed strength back: it stays in force for this run, though the
  // store has no entry for it.
  EXPECT_EQ(HapticTouch::Mode(), HapticTouch::STRONG);
}

class MenuEditor : public InputRig {
 protected:
  // No scene is loaded here, unlike in Editor, so the dialog opens without the Game scene's pad
  // behind it.
  void SetUp() override { HapticTouch::ResetForNewRun(); }
  ~MenuEditor() override { HapticTouch::ResetForNewRun(); }
};

TEST_F(MenuEditor, FromTheMenuTheEditorShowsThePadOfPlayAtItsPlacesAndCanConfirm) {
  auto* d = dynamic_cast<DialogAdvancedControlSettings*>(
      GameManager::instance()->DIALOG_OPENER()->OpenDialog("DialogAdvancedControlSettings", {}));
  ASSERT_NE(d, nullptr);
  rt.Run(0.5);
  ASSERT_NE(d->btnEditor, nullptr);
  // Every item carries its control's picture, and the d-pad and the three buttons of the
  // three-button pad each sit on a spot of their own.
  const auto items = d->btnEditor->Items();
  std::vector<Vec2> places;
  for (size_t i = 0; i < items.size(); ++i) {
    ASSERT_NE(items[i], nullptr);
    EXPECT_FALSE(items[i]->picture().empty()) << items[i]->keyName;
    // The first four items are the d-pad and buttons A, B and C. Later ones are left out because
    // the combination buttons share the places of X, Y and Z.
    if (i >= 4) continue;
    for (Vec2 other : places) EXPECT_NE(items[i]->position(), other) << items[i]->keyName;
    places.push_back(items[i]->position());
  }
  ASSERT_TRUE(d->confirmButton->IsInteractable());
  d->OnConfirmButtonPressed();
  EXPECT_NEAR(Store().GetFloat("btn_a_offset_x", -1),
              rt->scenes().FindObjectOfType<ControlLayoutManager>()->BTNA_DEF.x, 1e-4);
}

// ---------------------------------------------------------------- on-screen pad layout

class PadLayout : public Editor {
 protected:
  // Looked up anew on each call and dereferenced unchecked, so it relies on Editor::SetUp having
  // loaded the scene that holds the pad.
  ControlLayoutManager& Pad() { return *rt->scenes().FindObjectOfType<ControlLayoutManager>(); }
};

// The choice goes by width over height: 1343 x 1000, at 1.343, still counts as 4:3 and 1350 x
// 1000, at 1.35, no longer does. A portrait screen gets the 16:9 defaults too, although its ratio
// is below both.
TEST_F(PadLayout, TheScreensShapeChoosesTheDefaultsAndTheyLandInPixels) {
  struct Case {
    Vec2 screen;
    bool fourThree;
  } cases[] = {{{1024, 768}, true},   {{2048, 1536}, true},  {{1343, 1000}, true},
               {{1350, 1000}, false}, {{1920, 1080}, false}, {{1080, 1920}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    engine::Canvas::SetScreenSize(c.screen);
    // A new screen size does not move the controls by itself in this test; the layout is applied
    // again after each change.
    Pad().ApplyControllerLayout();
    EXPECT_FLOAT_EQ(Pad().DPAD_DEF.x, c.fourThree ? ControlLayoutManager::DPAD_DEFAULT_X_4_3
                                                  : ControlLayoutManager::DPAD_DEFAULT_X_16_9);
    // Y shares B's column, and the combination buttons sit where X, Y and Z do.
    EXPECT_FLOAT_EQ(Pad().BTNY_DEF.x, Pad().BTNB_DEF.x);
    EXPECT_FLOAT_EQ(Pad().BTNC3_DEF.y, Pad().BTNZ_DEF.y);
  }
  engine::Canvas::SetScreenSize({1920, 1080});
  Pad().ApplyControllerLayout();
  EXPECT_EQ(Pad().dPad->anchor, engine::TouchAnchor::BottomLeft);
  EXPECT_NEAR(Pad().dPad->offset.x, 203.2f, 0.05f);
  EXPECT_NEAR(Pad().dPad->offset.y, 203.2f, 0.05f);
  EXPECT_EQ(Pad().btnA->anchor, engine::TouchAnchor::BottomRight);
  // Offsets run from the anchored corner, so x is negative for a control at the right: 460.6
  // pixels in from the edge, about 0.24 of the 1920 width.
  EXPECT_NEAR(Pad().btnA->offset.x, -460.6f, 0.05f);
  EXPECT_NEAR(Pad().btnA->offset.y, 108.4f, 0.05f);
}

TEST_F(PadLayout, AStoredSideMovesAControlToTheOtherCorner) {
  engine::Canvas::SetScreenSize({1000, 500});
  ASSERT_TRUE(Store().SetString("dpad_side", "R"));
  ASSERT_TRUE(Store().SetFloat("dpad_offset_x", 0.2f));
  ASSERT_TRUE(Store().SetString("btn_a_side", "L"));
  ASSERT_TRUE(Store().SetFloat("btn_a_offset_x", 0.3f));
  Pad().ApplyControllerLayout();
  EXPECT_EQ(Pad().dPad->anchor, engine::TouchAnchor::BottomRight);
  // The stored fraction is taken from the new corner: 0.2 of 1000 pixels, negative because it
  // leads left from the right edge. Button A goes the other way and gets +300 from 0.3.
  EXPECT_FLOAT_EQ(Pad().dPad->offset.x, -200.f);
  EXPECT_EQ(Pad().btnA->anchor, engine::TouchAnchor::BottomLeft);
  EXPECT_FLOAT_EQ(Pad().btnA->offset.x, 300.f);
  // Opacity 0 hides the pad's pictures but not START's.
  ASSERT_TRUE(Store().SetFloat(ControlLayoutManager::KEY_CONTROLLER_OPACITY, 0));
  Pad().ApplyControllerLayout();
  EXPECT_EQ(Pad().dPad->ring.idleColor.a, 0);
  EXPECT_EQ(Pad().btnC3->image.pressedColor.a, 0);
  // START stays visible at opacity 0, so the player can still find it when the rest of the pad is
  // invisible.
  EXPECT_GT(Pad().buttonStart->image.idleColor.a, 0);
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// With the keyboard in use each row shows the key that presses its button, in the language of
// the string table, and a pad press turns the rows back to the pad's names.
TEST_F(Remap, TheRowsNameTheKeyboardsOwnKeysWhileTheKeyboardIsInUse) {
  // Keyboard names depend on the mapping, since each row goes from function to pad key to the
  // keyboard key that presses it. BTN_C, for example, holds pad key X, which the keyboard's C
  // presses. Loading the default fixes the middle step.
  ASSERT_TRUE(ActiveController::LoadMappingData(true));
  // Finds the row by its function code, so the order of the rows does not matter. A missing row
  // yields a text that matches no expected key and shows up in the failure message.
  auto shown = [&](const char* function) {
    for (const ButtonMappingCell& row : dialog->buttonMappingList)
      if (row.code == function) return row.primaryKey->text();
    return std::string("no row");
  };
  // Which key is pressed does not matter much here: the press makes the keyboard the device in
  // use. A frame runs between press and release so that the input is seen as held.
  PressKey(engine::Key::Left, true);
  rt.Frame();
  PressKey(engine::Key::Left, false);
  rt.Frame();
  // The packaged default: A=A, B=B, C=X, X=Y, Y=L1, Z=R1, START=L2, REWIND=R2.
  const std::pair<const char*, std::string> keyboard[] = {
      {"BTN_A", "Z"},
      {"BTN_B", "X"},
      {"BTN_C", "C"},
      {"BTN_X", "A"},
      {"BTN_Y", "S"},
      {"BTN_Z", "D"},
      {"BTN_START", Utility::MyLocalizationManager::LoadKey("_CONTROL_KEY_ENTER")},
      {"BTN_REWIND",
       Utility::MyLocalizationManager::LoadKey("_CONTROL_REMAP_NONE")},  // no key presses R2
  };
  for (const auto& [function, key] : keyboard) EXPECT_EQ(shown(function), key) << function;
  AddPad("Pad");
  // No row is listening for a key, so this press changes the names shown and not the mapping:
  // START is back to L2 and A to A.
  PadPress(engine::PadButton::South, true);
  rt.Frame();
  PadPress(engine::PadButton::South, false);
  rt.Frame();
  EXPECT_EQ(shown("BTN_START"), "L2");
  EXPECT_EQ(shown("BTN_A"), "A");
}

}  // namespace
}  // namespace tw::test
