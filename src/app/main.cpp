// tusk-warden: the game. See README.md for the options.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = tw::app::ParseAppOptions("tusk-warden", args);
  if (!parsed.options) {
    // Help that was asked for goes to stdout with code 0; usage errors go to stderr.
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  auto app = tw::app::App::Create(*parsed.options);
  if (!app) {
    std::fprintf(stderr, "tusk-warden: %s\n", app.error().c_str());
    return 1;
  }
  // The App is destroyed only after Run() has returned its exit code.
  return (*app)->Run();
}
