// The local-services program as the app's scripts run it: a child process that announces
// itself in services.json once it answers, and stops cleanly on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "ServicesHarness.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the child the
// test's own environment.
extern char** environ;

namespace ServicesTest {
namespace {

// Starts the program with its standard output discarded and its error output written to the given
// file. Returns the process id, or -1 if it could not be started. The arguments come by value
// because the program's path is put in front of them.
pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& errors) {
  args.insert(args.begin(), TW_LOCAL_SERVICES_PROGRAM);
  // These pointers lead into the strings of args, so args must not change from here until the
  // spawn. The list has to end with a null pointer.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // Truncating matters where one file serves several runs: a usage text left by an earlier run
  // would otherwise satisfy the next check.
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // posix_spawn returns its error number directly, so the process id counts only when the result
  // is 0.
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// The child's exit code, or -1 when it did not exit by itself within the time.
int WaitForExit(pid_t pid, std::chrono::seconds limit) {
  // The steady clock keeps the limit right even if the system time is changed during the wait.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs. A match also reaps it; -2 means
    // that a signal ended it, which keeps that apart from a timeout.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child that overstays is killed and then waited for, so neither a running process nor a
  // zombie outlives the test.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// A file that cannot be opened reads as empty text.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Program, AnnouncesItselfOnceReadyAndStopsOnSigtermOrSigint) {
  // Each signal gets a new folder and a new process, so nothing carries over from the first round.
  for (const int stopSignal : {SIGTERM, SIGINT}) {
    TempDir dir;
    const auto data = dir.Path() / "data";
    const pid_t pid = Spawn({"--data-dir", data.string()}, dir.Path() / "errors.txt");
    ASSERT_GT(pid, 0);
    const auto announce = data / "services.json";
    // Waits up to about five seconds, 500 times 10 ms, and goes on as soon as the file appears.
    for (int i = 0; i < 500 && !std::filesystem::exists(announce); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(announce)) << ReadText(dir.Path() / "errors.txt");

    const Json services = Json::parse(ReadText(announce));
    const std::string host = services["host"];
    ASSERT_EQ(host.rfind("127.0.0.1:", 0), 0u) << host;
    const int port = std::stoi(host.substr(10));
    // The certificate names both loopback spellings, and the file is all a client needs.
    for (const char* name : {"127.0.0.1", "localhost"}) {
      httplib::SSLClient client(name, port);
      // The announced certificate is the only authority this client is given, and verification
      // also checks the name it connects to.
      client.set_ca_cert_path(services["certificate"].get<std::string>().c_str());
      client.enable_server_certificate_verification(true);
      const auto reply =
          client.Post("/api/common/time", "T=PD", "application/x-www-form-urlencoded");
      ASSERT_TRUE(reply) << name << ": " << httplib::to_string(reply.error());
      EXPECT_EQ(reply->status, 200) << name;
    }
    struct stat key {};
    ASSERT_EQ(stat((data / "key.pem").c_str(), &key), 0);
    // The mask drops the file type bits; what remains must let only the owner read and write the
    // private key.
    EXPECT_EQ(key.st_mode & 0777, 0600u);

    kill(pid, stopSignal);
    // Zero proves that the program handled the signal and returned by itself; dying from it would
    // give -2.
    EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(10)), 0) << strsignal(stopSignal);
    EXPECT_FALSE(std::filesystem::exists(announce));
  }
}

TEST(Program, ABadCommandLinePrintsTheUsageAndExitsWithTwo) {
  TempDir dir;
  // In turn: no arguments, an option without its value, port 0, an unknown option and a stray
  // argument.
  const std::vector<std::vector<std::string>> lines = {
      {},
      {"--data-dir"},
      {"--data-dir", dir.Path().string(), "--port", "0"},
      {"--data-dir", dir.Path().string(), "--colour"},
      {"--data-dir", dir.Path().string(), "extra"}};
  for (const auto& line : lines) {
    const auto errors = dir.Path() / "errors.txt";
    const pid_t pid = Spawn(line, errors);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(10)), 2) << ::testing::PrintToString(line);
    EXPECT_NE(ReadText(errors).find("--data-dir"), std::string::npos)
        << ::testing::PrintToString(line);
  }
  // Three of the lines name this folder as the data folder, so a run that went on despite its bad
  // arguments could have announced itself here.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "services.json"));
}

}  // namespace
}  // namespace ServicesTest
