/*
 * Shows a waiting indicator by switching on the child of "Types" whose name equals the enum
 * value's name, then the root.
 */
#include "utility/ui/MyUIWaitingPopup.h"

#include "engine/ui/Image.h"
#include "utility/MyUtilities.h"

namespace Utility {

using tw::engine::Object;

void MyUIWaitingPopup::Show(EWaitingPopupID popupID) {
  Object* root = mRoot.get();
  if (!root) return;
  if (Object* types = MyUtilities::FindChildObject(root, "Types")) {
    const std::string wanted = EnumName(popupID);
    // Every other child goes off in the same pass, so changing kind needs no Hide first. If no
    // name matches, the root still shows, with all kinds off.
    for (auto& child : types->children()) child->SetActive(child->name() == wanted);
  }
  root->SetActive(true);
}

void MyUIWaitingPopup::Hide() {
  if (Object* root = mRoot.get()) root->SetActive(false);
}

void MyUIWaitingPopup::FakeStructure() {
  Object* root = mRoot.get();
  if (!root) return;
  Object& dim = root->AddChild("Dim");
  dim.rect().Fill();
  dim.Add<tw::engine::Image>().SetColor({0, 0, 0, 128});
  Object& types = root->AddChild("Types");
  for (EWaitingPopupID id :
       {EWaitingPopupID::ThreeDots, EWaitingPopupID::Circle, EWaitingPopupID::Search})
    types.AddChild(EnumName(id)).SetActive(false);
}

}  // namespace Utility
