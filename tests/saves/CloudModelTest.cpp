// Seeded random sequences of save, restart, sign-in, sign-out and sync on two devices of one
// account, with chosen requests failing, against the real local services. After every step each
// save ever written is still somewhere: in a slot, in "Replaced/" or in a cloud cell.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

#include "saves/SavesFixture.h"

namespace {

using tw::platform::FaultInjection;
using tw::test::AppRun;
namespace fs = std::filesystem;

std::string Md5(const std::string& bytes) {
  return Utility::MyUtilities::HashMD5HexOf(bytes).value_or("");
}

// 300 sequences in fifteen shards of 20, each a test of its own so that they run side by side.
// Sanitizer builds run 2 of each shard; TW_MODEL_SEQUENCES sets the number a shard runs.
constexpr int kShards = 15;
constexpr int kPerShard = 20;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kDefaultSequences = 2;
#else
constexpr int kDefaultSequences = kPerShard;
#endif
constexpr int kSteps = 30;

int Sequences() {
  const char* set = std::getenv("TW_MODEL_SEQUENCES");
  return set && std::atoi(set) > 0 ? std::atoi(set) : kDefaultSequences;
}

// Requests that a step may find failing: the storage upload, the cell list, a cell's download,
// the cell record's update or creation.
constexpr const char* kFailing[] = {"/storage/upload", "download/cells/data", "/storage/files/",
                                    "games/cloud/cells"};

class CloudModel : public tw::test::Saves, public ::testing::WithParamInterface<int> {
 protected:
  // The checksums of every file kept anywhere on the device folder `name`.
  static void DeviceHolds(const fs::path& dir, std::set<std::string>& held) {
    std::error_code error;
    for (const fs::path& folder : {dir / "Save", dir / "Save" / "Replaced"})
      for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".sav")
          held.insert(Md5(AppRun::FileBytes(entry.path())));
  }
  // The checksums of the bytes every cloud cell holds, read from the services' own store.
  void CloudHolds(std::set<std::string>& held) {
    sqlite3* db = nullptr;
    const std::string path = (Folder("services") / "services.db").string();
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT b.bytes FROM cells c JOIN blobs b ON b.id = c.blob_id",
                                 -1, &rows, nullptr),
              SQLITE_OK);
    while (sqlite3_step(rows) == SQLITE_ROW) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(rows, 0));
      held.insert(Md5(std::string(bytes ? bytes : "", sqlite3_column_bytes(rows, 0))));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
  }
};

TEST_P(CloudModel, NoSaveIsLostOverSeededSequencesOfTwoDevicesOnOneAccount) {
  const auto began = std::chrono::steady_clock::now();
  const int sequences = std::min(Sequences(), kPerShard);
  const int firstSeed = GetParam() * kPerShard + 1;
  int lost = 0, saves = 0, stepsRun = 0;
  for (int seed = firstSeed; seed < firstSeed + sequences; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(static_cast<uint32_t>(seed));
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    const std::string player = "model-" + std::to_string(seed);
    const std::string devices[] = {"m" + std::to_string(seed) + "-a",
                                   "m" + std::to_string(seed) + "-b"};
    std::set<std::string> written;
    std::vector<std::string> trail;
    AppRun* app = &Start(devices[0]);
    bool signedIn = false, playing = false;
    FaultInjection::Disarm();
    for (int step = 0; step < kSteps; ++step, ++stepsRun) {
      const int roll = pick(100);
      if (roll < 40) {
        const int slot = pick(3);
        trail.push_back("save " + std::to_string(slot));
        if (!playing) {
          app->Play(false);
          playing = true;
        }
        app->Frames(0.02 + 0.01 * pick(3));
        if (app->Save(slot) == true) {
          ++saves;
          written.insert(Md5(app->SlotBytes(app->account().mSaveSlotIndex)));
        }
      } else if (roll < 55) {
        const int device = pick(2);
        trail.push_back("restart " + devices[device]);
        app = &Start(devices[device]);
        signedIn = playing = false;
      } else if (roll < 70) {
        trail.push_back("sign-in");
        if (!signedIn) app->SignInAsPlayer(player, 1);
        signedIn = true;
      } else if (roll < 77) {
        trail.push_back("sign-out");
        app->account().SignOutKorvane();
        signedIn = false;
      } else if (roll < 90) {
        trail.push_back("sync");
        app->account().SyncSave();
        app->RunUntil([&] {
          return !app->account().IsSaveSyncing() && !app->account().mIsNeedUpdateCellList;
        });
      } else {
        const char* failing = kFailing[pick(4)];
        trail.push_back(std::string("fail ") + failing);
        FaultInjection::FailRequests(failing);
      }

      std::set<std::string> held;
      for (const auto& device : devices) DeviceHolds(Folder(device), held);
      CloudHolds(held);
      for (const auto& save : written)
        if (!held.count(save)) {
          ++lost;
          std::string steps;
          for (const auto& t : trail) steps += t + "; ";
          ADD_FAILURE() << "save " << save << " is nowhere after: " << steps;
          written.erase(save);
          break;
        }
    }
    FaultInjection::Disarm();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << "cloud model, seeds " << firstSeed << " to " << firstSeed + sequences - 1 << ": "
            << sequences << " sequences of " << kSteps << " steps (" << stepsRun << " steps, "
            << saves << " saves) in " << seconds << " s, " << lost << " saves lost\n";
  RecordProperty("sequences", sequences);
  RecordProperty("lost", lost);
  EXPECT_EQ(lost, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, CloudModel, ::testing::Range(0, kShards));

}  // namespace
