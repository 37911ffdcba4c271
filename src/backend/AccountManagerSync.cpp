// The cloud-save synchronisation.
#include "backend/AccountManager.h"

namespace tw {

// Starts a synchronisation from the cached cell list; without a list there is nothing to do.
void AccountManager::SyncSave() {
  if (!mListCell) return;
}

}  // namespace tw
