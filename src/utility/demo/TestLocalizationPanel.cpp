/*
 * Binds two buttons to language loads on enter and unbinds them on exit. Both handlers load a CSV
 * table and then refresh, in that order, because labels refreshed first would still show the
 * previous language.
 */
#include "utility/demo/TestLocalizationPanel.h"

#include "utility/MyLocalizationManager.h"

namespace Utility {

void TestLocalizationPanel::OnUIInit() {
  MyUIPanel::OnUIInit();
  mBtnVI = FindComponent<tw::engine::Button>("VI");
  mBtnEN = FindComponent<tw::engine::Button>("EN");
}

void TestLocalizationPanel::OnUIEnter() {
  MyUIPanel::OnUIEnter();
  auto self = Self_<TestLocalizationPanel>();
  mListeners.OnClick(mBtnVI.get(), self, &TestLocalizationPanel::OnClickVI);
  mListeners.OnClick(mBtnEN.get(), self, &TestLocalizationPanel::OnClickEN);
  // Each visit starts in English, whatever language was chosen on an earlier one.
  OnClickEN();
}

void TestLocalizationPanel::OnUIExit() {
  MyUIPanel::OnUIExit();
  mListeners.RemoveAll();
}

void TestLocalizationPanel::OnClickEN() {
  MyLocalizationManager::LoadLanguage(ELanguage::en_US, MyLocalizationManager::EFormat::CSV);
  MyLocalizationManager::Refresh();
}

void TestLocalizationPanel::OnClickVI() {
  MyLocalizationManager::LoadLanguage(ELanguage::vi_VN, MyLocalizationManager::EFormat::CSV);
  MyLocalizationManager::Refresh();
}

}  // namespace Utility
