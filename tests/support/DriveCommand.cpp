/*
 * Turns one line of text into a verb with its arguments, or into an error text, without running
 * anything. The line is first split into words, then the verb is looked up in a table that holds
 * its number of words and its usage, and last come the verbs that need numbers or fixed words. The
 * first failed check ends the work, and the command is filled in only when all have passed, so a
 * caller tests it before reading the error.
 */
#include "support/DriveCommand.h"

#include <cstdlib>
#include <map>

namespace tw::test {

namespace {

// Splits on spaces; a double-quoted run (with \" and \\ escapes) is one word.
bool Split(const std::string& line, std::vector<std::string>& words, bool& quoted,
           std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    // A quote opens a quoted word only where a word begins: ab"c" stays one plain word, while "a"b
    // gives the two words a and b.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // A backslash inside quotes takes the next character as it is, so \n gives the letter n
        // and no line break.
        if (c == '\\' && i < line.size()) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
      quoted = true;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

// strtod has to use up the whole word: 12 passes, but 12px stops at the p and does not.
bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

}  // namespace

ParsedDriveCommand ParseDriveCommand(const std::string& line) {
  ParsedDriveCommand out;
  std::vector<std::string> words;
  bool quoted = false;
  if (!Split(line, words, quoted, out.error)) return out;
  if (words.empty()) {
    out.error = "empty command";
    return out;
  }
  DriveCommand cmd;
  cmd.verb = words[0];
  cmd.args.assign(words.begin() + 1, words.end());
  cmd.quoted = quoted;
  const size_t n = cmd.args.size();
  auto fail = [&](const std::string& usage) {
    out.error = "usage: " + usage;
    return out;
  };
  // The number of words each verb takes.
  static const std::map<std::string, std::pair<size_t, std::string>> arity = {
      {"state", {0, "state"}},
      {"wait", {1, "wait SECONDS"}},
      {"wait-scene", {1, "wait-scene NAME"}},
      {"wait-dialog", {1, "wait-dialog CLASS"}},
      {"tap", {1, "tap NAME | tap \"LABEL\""}},
      {"touch", {4, "touch ID down|move|up X Y"}},
      {"type", {1, "type TEXT"}},
      {"key", {1, "key NAME"}},
      {"pad", {2, "pad BUTTON down|up"}},
      {"network", {1, "network on|off"}},
      {"background", {0, "background"}},
      {"foreground", {0, "foreground"}},
      {"shot", {1, "shot FILE"}},
      {"quit", {0, "quit"}},
  };
  auto it = arity.find(cmd.verb);
  if (it == arity.end()) {
    out.error = "unknown command: " + cmd.verb;
    return out;
  }
  if (cmd.verb == "type" && n >= 1) {
    // type takes the rest of the line as its text
    std::string text;
    // The words are joined again with one space each, so a run of spaces survives only inside
    // quotes.
    for (size_t i = 0; i < n; ++i) text += (i ? " " : "") + cmd.args[i];
    cmd.args = {text};
  } else if (n != it->second.first) {
    return fail(it->second.second);
  }
  if (cmd.verb == "wait" && (!IsNumber(cmd.args[0]) || std::atof(cmd.args[0].c_str()) < 0))
    return fail(it->second.second);
  // The table has already made sure of four words, so args[3] exists.
  if (cmd.verb == "touch") {
    const std::string& phase = cmd.args[1];
    if (!IsNumber(cmd.args[0]) || (phase != "down" && phase != "move" && phase != "up") ||
        !IsNumber(cmd.args[2]) || !IsNumber(cmd.args[3]))
      return fail(it->second.second);
  }
  if (cmd.verb == "pad" && cmd.args[1] != "down" && cmd.args[1] != "up")
    return fail(it->second.second);
  if (cmd.verb == "network" && cmd.args[0] != "on" && cmd.args[0] != "off")
    return fail(it->second.second);
  out.command = std::move(cmd);
  return out;
}

}  // namespace tw::test
