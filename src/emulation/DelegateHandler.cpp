#include "emulation/DelegateHandler.h"

namespace tw {

void DelegateHandler::Awake() {
  instance = this;
  std::lock_guard guard(lock_);
  m_acctionNeedRun.clear();
  open_ = true;
  m_DelegateHandlePreventGCList.clear();
}

void DelegateHandler::InputStringDelegateInManagedCode(InputStringDelegate fnc, const char* str) {
  if (!fnc) return;
  std::lock_guard guard(lock_);
  if (!open_) return;
  m_acctionNeedRun.push_back({fnc, str ? str : ""});
}

bool DelegateHandler::AddCallBack(Registration registration, InputStringDelegate funcCS) {
  if (!registration || !funcCS) return false;
  m_DelegateHandlePreventGCList.emplace_back(registration, funcCS);
  registration(funcCS, &DelegateHandler::InputStringDelegateInManagedCode);
  return true;
}

size_t DelegateHandler::PendingCount() {
  std::lock_guard guard(lock_);
  return m_acctionNeedRun.size();
}

void DelegateHandler::Update() {
  if (Instance() != this) return;
  {
    std::lock_guard guard(lock_);
    if (m_acctionNeedRun.empty()) return;
    running_.swap(m_acctionNeedRun);
  }
  // The handlers run outside the lock: one that calls into the core must not wait on a core
  // thread that is itself waiting to queue. Notices that come meanwhile run next frame.
  for (auto& call : running_) call.fnc(call.str.c_str());
  running_.clear();
}

void DelegateHandler::OnDestroy() {
  if (Instance() != this) return;
  std::lock_guard guard(lock_);
  m_acctionNeedRun.clear();
  open_ = false;
  m_DelegateHandlePreventGCList.clear();
}

}  // namespace tw
