/*
 * Checks that replacing a file leaves either the old contents or the new ones, never a mix, when
 * the write succeeds, fails part way or is killed. The failing and killed writers run in forked
 * children, so their limits, signal settings and deaths do not touch the test process. The parent
 * then reads the target, and after writes that were not killed it also looks for leftover
 * temporaries.
 */
#include "platform/AtomicFile.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/TempFolder.h"

namespace tw::platform {
namespace {

// Runs `body` in a forked child and returns its exit code, or -signal when a signal ended it.
template <typename Body>
int InChild(Body body) {
  // The child works on a copy of the parent's memory, so its result comes back only through the
  // exit code. _exit skips the exit handlers and static destructors inherited from the test
  // runner.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The sign keeps the two endings apart: an exit with 2 gives 2, a death by signal 9 gives -9.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::vector<std::string> TempLeftovers(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos)
      names.push_back(entry.path().filename().string());
  return names;
}

TEST(AtomicFile, ReplacesTheTargetAndReadsBack) {
  testing::TempFolder folder;
  const auto target = folder / "save.sav";
  ASSERT_TRUE(WriteFileAtomic(target, std::string_view("first")).ok());
  ASSERT_TRUE(WriteFileAtomic(target, std::string_view("second, longer")).ok());
  auto bytes = ReadWholeFile(target);
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second, longer");
  EXPECT_TRUE(TempLeftovers(folder.path()).empty());

  // The file holds 14 bytes against a limit of 3; the read must fail rather than return the first
  // three.
  EXPECT_FALSE(ReadWholeFile(target, 3).ok());  // larger than allowed
  EXPECT_FALSE(ReadWholeFile(folder / "missing").ok());
  // Missing parent folders are not created, and the error has to name the path.
  const Status noFolder = WriteFileAtomic(folder / "no/such/folder/x", std::string_view("x"));
  EXPECT_FALSE(noFolder.ok());
  EXPECT_NE(noFolder.error().find("no/such/folder"), std::string::npos) << noFolder.error();
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
  testing::TempFolder folder;
  const auto target = folder / "settings.json";
  ASSERT_TRUE(WriteFileAtomic(target, std::string_view("old contents")).ok());

  // A file size limit makes write() fail part way, as a full disk would.
  const int code = InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit is 4096 bytes against a write of 1 MiB. SIGXFSZ is ignored because its default
    // action would end the child before write() could return an error.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const Status written = WriteFileAtomic(target, std::string(1 << 20, 'n'));
    // Exit code 0 is the expected write error, 1 a write that wrongly succeeded, 2 a failure with
    // another message.
    return written.ok() ? 1 : written.error().find("cannot write") != std::string::npos ? 0 : 2;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(testing::TempFolder::Read(target), "old contents");
  EXPECT_TRUE(TempLeftovers(folder.path()).empty());
}

TEST(AtomicFile, KilledWriterLeavesTheOldOrTheNewFile) {
  testing::TempFolder folder;
  const auto target = folder / "Bram.sav";
  // The two contents differ in both letter and length, 4 MiB and 3 MiB, so a truncated or mixed
  // file equals neither.
  const std::string a(4 << 20, 'a');
  const std::string b(3 << 20, 'b');
  ASSERT_TRUE(WriteFileAtomic(target, a).ok());

  // Kill the writer at a few moments, from before its first write to the middle of a later one.
  for (int delayUs : {0, 200, 2000, 20000}) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      // Round 0 writes b over the target, then a and b alternate. The loop ends only by the kill
      // or by exit code 3.
      for (int round = 0;; ++round) {
        if (!WriteFileAtomic(target, round % 2 ? a : b).ok()) ::_exit(3);
        if (round == 0) [[maybe_unused]]
          auto written = ::write(ready[1], "r", 1);
      }
    }
    ::close(ready[1]);
    char signal = 0;
    // The parent has closed its own write end, so a child that exits early makes this read return
    // 0 instead of blocking forever.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);  // one full round done
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Fails if the child left by itself with code 3, since then the kill interrupted nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    // Leftover temporaries are not checked here, because SIGKILL gives the writer no chance to
    // remove one.
    const std::string contents = testing::TempFolder::Read(target);
    EXPECT_TRUE(contents == a || contents == b) << "delay " << delayUs << ": " << contents.size();
  }
}

}  // namespace
}  // namespace tw::platform
