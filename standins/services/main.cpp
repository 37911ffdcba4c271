// local-services: runs the server until SIGTERM or SIGINT. The signals are taken by this thread
// with sigwait, so the request threads never see them.
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <thread>

#include "services/Options.h"
#include "services/Server.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto options = Services::ParseOptions(argc, argv, exitCode);
  if (!options) return exitCode;

  // Blocked before any thread starts, so that every thread inherits the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client that hangs up mid-reply must not end the server.
  signal(SIGPIPE, SIG_IGN);

  Services::Server server({options->dataDir, options->port});
  if (const std::string error = server.Open(); !error.empty()) {
    std::cerr << "local-services: " << error << "\n";
    return 1;
  }
  std::cout << "local-services: listening on https://127.0.0.1:" << server.Port() << "\n"
            << std::flush;
  std::thread serving([&server] { server.Serve(); });
  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  serving.join();
  std::cout << "local-services: stopped\n";
  return 0;
}
