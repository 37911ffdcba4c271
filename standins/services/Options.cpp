/*
 * Turns the command line into Options with CLI11, or prints help or the error and hands back an
 * exit code.
 */
#include "services/Options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace Services {

std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode) {
  Options options;
  CLI::App app{
      "Serves the backend, storage, game services and web pages of Tusk Warden Classic over "
      "HTTPS on 127.0.0.1, keeping its data in DIR.",
      "local-services"};
  std::string dataDir;
  app.add_option("--data-dir", dataDir, "folder of the data, certificate and services.json")
      ->required()
      ->type_name("DIR");
  // Left out, the port stays 0; the range check refuses an explicit 0.
  app.add_option("--port", options.port, "port to listen on (default: any free port)")
      ->check(CLI::Range(1, 65535))
      ->type_name("N");
  try {
    // CallForHelp derives from ParseError, so it must be caught first, or --help would end with
    // code 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    exitCode = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::cerr << "local-services: " << e.what() << "\n\n" << app.help();
    exitCode = 2;
    return std::nullopt;
  }
  // An empty argument still satisfies required(), so it is refused here.
  if (dataDir.empty()) {
    std::cerr << "local-services: --data-dir must name a folder\n\n" << app.help();
    exitCode = 2;
    return std::nullopt;
  }
  options.dataDir = dataDir;
  return options;
}

}  // namespace Services
