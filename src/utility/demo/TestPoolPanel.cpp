/*
 * Takes copies from MyPoolManager and remembers them in one list per kind, so each return button
 * gives back the newest copy of its own kind. Clicks are bound on enter and unbound on exit, while
 * both lists stay as they are between visits.
 */
#include "utility/demo/TestPoolPanel.h"

#include "utility/MyPoolManager.h"

namespace Utility {

using tw::engine::Object;

void TestPoolPanel::OnUIInit() {
  MyUIPanel::OnUIInit();
  mPool = Find("Pools");
  mBtnUseUI = FindComponent<tw::engine::Button>("UseUI");
  mBtnReturnUI = FindComponent<tw::engine::Button>("ReturnUI");
  mBtnUseParticle = FindComponent<tw::engine::Button>("UseParticle");
  mBtnReturnParticle = FindComponent<tw::engine::Button>("ReturnParticle");
}

void TestPoolPanel::OnUIEnter() {
  MyUIPanel::OnUIEnter();
  auto self = Self_<TestPoolPanel>();
  mListeners.OnClick(mBtnUseUI.get(), self, &TestPoolPanel::OnClickCreateUI);
  mListeners.OnClick(mBtnReturnUI.get(), self, &TestPoolPanel::OnClickReturnUI);
  mListeners.OnClick(mBtnUseParticle.get(), self, &TestPoolPanel::OnClickCreateParticle);
  mListeners.OnClick(mBtnReturnParticle.get(), self, &TestPoolPanel::OnClickReturnParticle);
}

void TestPoolPanel::OnUIExit() {
  MyUIPanel::OnUIExit();
  mListeners.RemoveAll();
}

// The pool type travels as an int, since the header does not include MyPoolManager, and is cast
// back here. With no manager or no copy, nothing is recorded.
void TestPoolPanel::Take(const char* name, int type, std::vector<tw::engine::Ref<Object>>& list) {
  MyPoolManager* pools = MyPoolManager::Instance();
  Object* copy =
      pools ? pools->Use(name, static_cast<MyPoolManager::EPoolType>(type), false) : nullptr;
  if (!copy) return;
  copy->SetActive(true);
  if (Object* holder = mPool.get()) copy->SetParent(holder);
  // A generator of the panel's own: the library's shared sequence is left to whoever seeded it.
  std::uniform_int_distribution<int> x(-200, 199);
  // Both ends are included: x has 400 possible values and y has 100.
  std::uniform_int_distribution<int> y(-50, 49);
  // Set after the parent, since an anchored position is relative to it.
  copy->rect().anchoredPosition = {static_cast<float>(x(mPlaces)), static_cast<float>(y(mPlaces))};
  list.emplace_back(copy);
}

void TestPoolPanel::GiveBack(std::vector<tw::engine::Ref<Object>>& list) {
  if (list.empty()) return;
  Object* last = list.back().get();
  // The entry goes even if its object no longer exists or there is no manager. From A, B, C the
  // first call returns C and leaves A, B.
  list.pop_back();
  if (MyPoolManager* pools = MyPoolManager::Instance(); pools && last) pools->Return(last);
}

void TestPoolPanel::OnClickCreateUI() {
  Take("ui_1", static_cast<int>(MyPoolManager::EPoolType::UI), mListUI);
}
void TestPoolPanel::OnClickReturnUI() { GiveBack(mListUI); }
void TestPoolPanel::OnClickCreateParticle() {
  Take("fx_1", static_cast<int>(MyPoolManager::EPoolType::Particle), mListParticle);
}
void TestPoolPanel::OnClickReturnParticle() { GiveBack(mListParticle); }

}  // namespace Utility
