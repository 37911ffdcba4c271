/*
 * Turns the command-line arguments into an AppOptions, or into a message and exit code when there
 * is nothing to run. CLI11 writes into a local AppOptions, so options not given keep the struct's
 * defaults; the window size is parsed separately afterwards. The options are handed over only once
 * everything was accepted.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <regex>

namespace tw::app {

namespace {
// At most five digits match, so std::stoi cannot overflow. "1280x720" passes; "200x720" matches
// the pattern but fails the minimum width, with w and h already written.
bool ParseSize(const std::string& text, int& w, int& h) {
  static const std::regex pattern(R"(^([1-9][0-9]{1,4})x([1-9][0-9]{1,4})$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return false;
  w = std::stoi(m[1]);
  h = std::stoi(m[2]);
  return w >= 320 && h >= 240 && w <= 16384 && h <= 16384;
}
}  // namespace

ParsedOptions ParseAppOptions(const std::string& program, const std::vector<std::string>& args) {
  AppOptions o;
  std::string size;
  CLI::App cli{"Tusk Warden Classic", program};
  cli.add_option("--data-dir", o.dataDir, "Folder for settings and saves")->type_name("DIR");
  cli.add_option("--services", o.servicesFile, "services.json of local services")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  cli.add_option("--size", size, "Window size in pixels")->type_name("WxH");
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
  cli.add_option("--lang", o.language, "Language code, such as fr")
      ->type_name("CODE")
      ->check([](const std::string& v) {
        return std::regex_match(v, std::regex("^[A-Za-z]{2,3}([-_][A-Za-z]{2,4})?$"))
                   ? std::string()
                   : std::string("a language code such as fr or pt-BR");
      });
  cli.add_option("--country", o.country, "Country code, such as US")
      ->type_name("CODE")
      ->check([](const std::string& v) {
        return std::regex_match(v, std::regex("^[A-Za-z]{2}$")) ? std::string()
                                                                : std::string("a two-letter code");
      });
  cli.add_flag("--offline", o.offline, "Report no network");
  cli.add_option("--address", o.address, "The device's own IP address")
      ->type_name("IP")
      ->check(CLI::ValidIPV4);

  // CLI11 expects a vector of arguments in reverse order.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  ParsedOptions result;
  try {
    cli.parse(reversed);
    // Thrown inside the try, so a bad size ends like CLI11's own errors, with usage text and code
    // 2.
    if (!size.empty() && !ParseSize(size, o.width, o.height))
      throw CLI::ValidationError("--size", "expected WxH, such as 1280x720");
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so it is caught first; otherwise --help would exit with
    // 2.
    result.message = cli.help();
    result.exitCode = 0;
    return result;
  } catch (const CLI::ParseError& e) {
    result.message = std::string(e.what()) + "\n\n" + cli.help();
    result.exitCode = 2;
    return result;
  }
  result.options = o;
  return result;
}

}  // namespace tw::app
