// Save, upload and sync with the Nth file step or request failing, or the process killed there,
// for N = 1, 2, 3 ... until the run goes through untouched. After each run the app starts again
// on the same folder and syncs; every save that was reported done must still be found whole (in
// its slot, in "Replaced/" or in the cloud, and in the cloud when it was reported uploaded).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "saves/SavesFixture.h"

extern char** environ;

namespace {

using tw::platform::FaultInjection;
using tw::test::AppRun;

std::string Md5(const std::string& bytes) {
  return Utility::MyUtilities::HashMD5HexOf(bytes).value_or("");
}

// One line a claim: "<slot> <md5> <local|cloud>", or "bad <why>"; the last line says whether the
// armed step was reached.
class Journal {
 public:
  explicit Journal(const std::filesystem::path& path) : out_(path, std::ios::app) {}
  void Claim(int32_t slot, const std::string& md5, bool cloud) {
    Line(std::to_string(slot) + " " + md5 + (cloud ? " cloud" : " local"));
  }
  void Line(const std::string& text) {
    out_ << text << "\n";
    out_.flush();
  }

 private:
  std::ofstream out_;
};

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The run under test, in a process of its own; the fault is armed once the app is set up.
void Scenario(const std::filesystem::path& dir, const std::string& player,
              const tw::BackendConfig& backend) {
  AppRun app(dir, backend);
  Journal journal(dir / "journal.txt");
  app.SignInOnly(player);
  // The cloud holds a save this device lacks, so the first sync downloads it.
  const std::string seed = "a save from another device";
  std::ofstream(dir / "seed.bin", std::ios::binary) << seed;
  bool seeded = false;
  app.sdk().UploadSave_New((dir / "seed.bin").string(), std::nullopt, Md5(seed), 0, 1, "EN", false,
                           1, [&](const tw::GameCellDTO&) { seeded = true; },
                           [&](int32_t, const std::string&) { seeded = true; });
  app.RunUntil([&] { return seeded; });
  app.account().mListCell = app.Cells();
  app.Play(false);

  // Steps are counted from here in every run, armed or not.
  FaultInjection::Disarm();
  FaultInjection::ArmFromEnvironment();
  auto& account = app.account();
  bool synced = false;
  auto checkSync = [&] {
    // A sync reported done has every slot match its cell (read past the seam); a cell whose
    // upload broke off before its record was updated has no checksum to compare.
    const auto cells = account.filterCell(0);
    for (size_t k = 0; k < cells.size() && k < 3; ++k)
      if (!cells[k].checksum.empty() &&
          Md5(app.SlotBytes(static_cast<int32_t>(k))) != cells[k].checksum)
        journal.Line("bad sync reported done with slot " + std::to_string(k) + " (" +
                     Md5(app.SlotBytes(static_cast<int32_t>(k))) + ") unlike its cell (" +
                     cells[k].checksum + ")");
    synced = true;
  };
  auto sync = [&] {
    synced = false;
    account.RegisterSaveSyncingCallback(
        checkSync, [&](auto) { synced = true; }, 15);
    account.SyncSave();
    app.RunUntil([&] { return synced; });
    app.WaitForSync();
  };
  auto save = [&](int32_t slot) {
    std::optional<bool> outcome;
    account.SaveGame(slot, [&](bool ok) { outcome = ok; });
    app.RunUntil([&] { return outcome.has_value(); });
    if (outcome == true)
      journal.Claim(account.mSaveSlotIndex, Md5(app.SlotBytes(account.mSaveSlotIndex)),
                    account.LastSaveCloudCopy() == tw::AccountManager::ECloudCopy::SAVED);
    app.Frames(0.3);
  };
  sync();
  save(1);
  save(2);
  app.SetOnline(false);
  save(0);
  app.SetOnline(true);
  std::optional<bool> uploaded;
  account.UploadLocalSave(0, [&](bool ok) { uploaded = ok; });
  app.RunUntil([&] { return uploaded.has_value(); });
  if (uploaded == true) journal.Claim(0, Md5(app.SlotBytes(-1)), true);
  if (auto cells = app.Cells(); !cells.empty()) account.mListCell = cells;
  sync();
  journal.Line(FaultInjection::Fired() ? "end fired" : "end untouched");
  journal.Line("steps " + std::to_string(FaultInjection::Count()));
}

// Run by the sweep in a child process only.
TEST(FaultSweepRun, DISABLED_Scenario) {
  if (std::string(Env("TW_SWEEP_DIR")).empty()) GTEST_SKIP() << "run by the sweep only";
  auto loaded = tw::GameConfigs::LoadConfig();
  ASSERT_TRUE(loaded) << loaded.error();
  auto config = tw::BackendConfig::FromServicesFile(Env("TW_SWEEP_SERVICES"));
  ASSERT_TRUE(config) << config.error();
  Scenario(Env("TW_SWEEP_DIR"), Env("TW_SWEEP_PLAYER"), *config);
}

class FaultSweep : public tw::test::Saves {
 protected:
  struct Child {
    std::string name, player;
    std::filesystem::path dir;
    pid_t pid = 0;
  };

  // Starts the scenario in a process of its own, with the Nth step armed (none for 0).
  Child Spawn(const std::string& kind, int n) {
    Child child;
    child.name = kind + "-" + std::to_string(n);
    child.player = "sweep-" + child.name;
    child.dir = Folder("sweep-" + child.name);
    std::vector<std::string> env{
        "TW_SWEEP_DIR=" + child.dir.string(), "TW_SWEEP_PLAYER=" + child.player,
        "TW_SWEEP_SERVICES=" + (Folder("services") / "services.json").string()};
    if (n > 0) {
      env.push_back("TW_FAULT_AT=" + std::to_string(n));
      env.push_back("TW_FAULT_KIND=" + kind);
    }
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("TW_FAULT", 0) != 0 &&
          std::string_view(*e).rfind("TW_SWEEP", 0) != 0)
        env.emplace_back(*e);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=FaultSweepRun.DISABLED_Scenario";
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::vector<char*> argv{self.data(), filter.data(), disabled.data(), nullptr};
    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init(&output);
    posix_spawn_file_actions_addopen(&output, 1, (child.dir / "child.log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&output, 1, 2);
    EXPECT_EQ(posix_spawn(&child.pid, self.c_str(), &output, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&output);
    return child;
  }

  // Waits for the child, restarts the app on its folder, syncs and checks its claims. Returns
  // the journal's count of steps, and whether the armed step was never reached.
  std::pair<uint64_t, bool> Verify(const Child& child) {
    SCOPED_TRACE(child.name);
    int status = 0;
    EXPECT_EQ(waitpid(child.pid, &status, 0), child.pid);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_TRUE(code == 0 || code == FaultInjection::kKilledExit)
        << "exit " << code << "\n"
        << AppRun::FileBytes(child.dir / "child.log");

    // What the run claimed, the newest claim of a slot replacing the older.
    std::map<int32_t, std::pair<std::string, bool>> claims;
    bool untouched = false;
    uint64_t steps = 0;
    std::istringstream lines(AppRun::FileBytes(child.dir / "journal.txt"));
    for (std::string line; std::getline(lines, line);) {
      EXPECT_NE(line.rfind("bad", 0), 0u) << line;
      if (line == "end untouched") untouched = true;
      if (line.rfind("steps ", 0) == 0) steps = std::stoull(line.substr(6));
      std::istringstream fields(line);
      int32_t slot = 0;
      std::string md5, where;
      if (fields >> slot >> md5 >> where) claims[slot] = {md5, where == "cloud"};
    }

    // Restarted on the same folder, signed in and synced, with no fault.
    AppRun& app = Start("sweep-" + child.name);
    app.SignIn(child.player);
    std::set<std::string> found, cloud;
    for (int32_t slot = -1; slot < 3; ++slot)
      if (app.store().IsExist(slot)) found.insert(Md5(app.SlotBytes(slot)));
    for (const auto& bytes : app.Replaced()) found.insert(Md5(bytes));
    for (const auto& cell : app.Cells()) {
      auto reply = app.Fetch({tw::platform::HttpRequest::Method::Get, cell.url, {}, {}});
      if (reply.ok()) cloud.insert(Md5(reply.body));
    }
    for (const auto& [slot, claim] : claims) {
      const auto& [md5, uploaded] = claim;
      EXPECT_TRUE(found.count(md5) || cloud.count(md5))
          << "the save of slot " << slot << " is lost";
      if (uploaded) {
        EXPECT_TRUE(cloud.count(md5)) << "the save of slot " << slot << " is not in the cloud";
      }
    }
    run.reset();
    return {steps, untouched};
  }
};

// One sweep a kind, so that the two run side by side.
class FaultSweepKind : public FaultSweep, public ::testing::WithParamInterface<const char*> {};

TEST_P(FaultSweepKind, EverySaveReportedDoneSurvivesAFailureOrAKillAtAnyStep) {
  // A run with nothing armed counts the steps there are to break.
  const auto [steps, clean] = Verify(Spawn("count", 0));
  ASSERT_TRUE(clean);
  ASSERT_GT(steps, 20u);
  std::cout << "a run untouched: " << steps << " steps\n";
  constexpr size_t kAtOnce = 6;
  {
    const std::string kind = GetParam();
    // Until N is past the most steps any run took: a failure changes what follows it, so runs
    // differ in length, and the last ones go through untouched. The journal's count ends before
    // the app has shut down, whose writes are steps too; so the sweep goes on, a little way, until
    // a run has come through untouched.
    uint64_t most = steps;
    int n = 1;
    bool untouched = false;
    auto more = [&] {
      const auto next = static_cast<uint64_t>(n);
      return next <= most + 1 || (!untouched && next <= most + 4 * kAtOnce);
    };
    while (more()) {
      std::vector<Child> batch;
      for (size_t i = 0; i < kAtOnce; ++i) batch.push_back(Spawn(kind, n++));
      for (const Child& child : batch) {
        const auto [taken, clean] = Verify(child);
        most = std::max(most, taken);
        untouched = untouched || clean;
      }
      if (HasFailure()) return;
    }
    EXPECT_TRUE(untouched) << kind << ": no run went through untouched";
    RecordProperty(kind + "_runs", n - 1);
    std::cout << kind << ": " << n - 1 << " runs, at most " << most << " steps\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FaultSweepKind, ::testing::Values("fail", "kill"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
