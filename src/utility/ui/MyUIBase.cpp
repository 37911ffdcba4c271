/*
 * Supplies the default screen steps and ties a screen to one object built from a registered
 * template. Placing a screen goes from the canvas to the holder to the instance, making the holder
 * or the instance when it is missing. The loaded flag tells the manager whether the init step
 * still has to run.
 */
#include "utility/ui/MyUIBase.h"

#include "engine/ui/Image.h"
#include "platform/Log.h"
#include "utility/MyObjectTemplates.h"
#include "utility/MyUtilities.h"
#include "utility/ui/MyUIManager.h"

namespace Utility {

using tw::engine::Object;

MyUIBase::MyUIBase(std::string templateName) : mTemplateName(std::move(templateName)) {}

void MyUIBase::OnUIInit() { mIsLoaded = true; }

void MyUIBase::OnUIEnter() { ShowRoot(true); }

// The root is left alone; with the flag cleared, the next visit runs init again and can place the
// screen under the new scene's canvas.
void MyUIBase::OnDestroy() { mIsLoaded = false; }

void MyUIBase::ShowRoot(bool shown) {
  if (Object* root = mRoot.get()) root->SetActive(shown);
}

Object* MyUIBase::Find(std::string_view name) const {
  return MyUtilities::FindObject(mRoot.get(), name);
}

void MyUIBase::PlaceInstance(bool onTopCanvas, bool isPopup) {
  // Set before any lookup can fail, so a screen without a canvas or builder still counts as
  // loaded.
  mIsLoaded = true;
  MyUIManager& manager = MyUIManager::Instance();
  Object* canvas = onTopCanvas ? manager.CanvasOnTop() : manager.Canvas();
  if (!canvas) {
    // A scene without its canvases has nowhere to hold the screen: it runs without a root.
    tw::platform::Log(tw::platform::LogLevel::Error, "MyUIManager",
                      "[MyUIManager] OnUIInit() - no canvas for \"" + mTemplateName + "\"");
    mRoot.reset();
    return;
  }
  const char* holderName = isPopup ? "Popups" : "Panels";
  Object* holder = MyUtilities::FindChildObject(canvas, holderName);
  if (!holder) {
    Object& made = canvas->AddChild(holderName);
    made.rect().Fill();
    // Popups go last and panels first, so their order is the same whichever holder is made first.
    if (isPopup)
      made.SetAsLastSibling();
    else
      made.SetAsFirstSibling();
    holder = &made;
  }
  Object* instance = MyUtilities::FindChildObject(holder, mTemplateName);
  if (!instance) {
    const std::string path =
        std::string(isPopup ? "Templates/UI/Popups/" : "Templates/UI/Panels/") + mTemplateName;
    const MyObjectTemplates::Builder* builder = MyObjectTemplates::Find(path);
    if (!builder) {
      tw::platform::Log(tw::platform::LogLevel::Error, "MyUIManager",
                        "[MyUIManager] OnUIInit() - could not find file \"" + path + "\"");
      mRoot.reset();
      return;
    }
    Object& made = holder->AddChild(mTemplateName);
    made.rect().Fill();
    // Hidden before the builder runs, so a half-built screen is not shown.
    made.SetActive(false);
    (*builder)(made);
    instance = MyUtilities::FindChildObject(holder, mTemplateName);
  }
  mRoot = instance;
  ShowRoot(false);
}

}  // namespace Utility
