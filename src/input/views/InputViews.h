// The input templates: the on-screen pad, its layout editor, the remap dialogs and the touch
// button swap window. Main thread only.
#pragma once

namespace tw {

namespace engine {
class Object;
}

// The d-pad, the face buttons, the combination buttons and START over the whole of `canvas`,
// with their layout manager and the view that draws them.
engine::Object& BuildTouchPad(engine::Object& canvas);

// The touch layout editor's dialog, the pad it edits (made by the dialog as it wakes) and the
// layer of size labels.
engine::Object& BuildDialogAdvancedControlSettings(engine::Object& root);
engine::Object& BuildAdvancedControlEditor(engine::Object& parent);
engine::Object& BuildAdvancedControlOverlay(engine::Object& parent);

// The remap dialog, its key-recognition dialog and its key picker.
engine::Object& BuildDialogControllerMapping(engine::Object& root);
engine::Object& BuildDialogButtonRecognition(engine::Object& root);
engine::Object& BuildDialogControllerButtonSelection(engine::Object& root);

// The window of toggles that swaps two touch buttons.
engine::Object& BuildControlSettingsWindow(engine::Object& root);

// Registers the dialog templates above by their class names.
void RegisterInputTemplates();

}  // namespace tw
