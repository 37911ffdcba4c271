#include "monkey/SaveWatch.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace tw::test {

namespace fs = std::filesystem;

namespace {

bool IsSave(const fs::path& path) { return path.extension() == ".sav"; }

// The file's bytes, or false when it cannot be read.
bool ReadAll(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

}  // namespace

std::vector<std::string> SaveWatch::Look(const std::function<bool(const std::string&)>& mayGo) {
  std::map<std::string, Seen> now;
  std::set<std::string> damaged;  // present but empty or unreadable
  std::error_code error;
  for (fs::recursive_directory_iterator it(dataDir_, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error) || !IsSave(it->path())) continue;
    const std::string name = fs::relative(it->path(), dataDir_, error).string();
    Seen s;
    s.size = it->file_size(error);
    s.written = it->last_write_time(error);
    auto before = seen_.find(name);
    if (before != seen_.end() && before->second.size == s.size &&
        before->second.written == s.written) {
      now[name] = before->second;
      continue;
    }
    std::string bytes;
    if (s.size == 0 || !ReadAll(it->path(), bytes) || bytes.empty()) {
      damaged.insert(name);
      continue;
    }
    s.digest = std::hash<std::string>{}(bytes);
    now[name] = s;
  }
  std::set<size_t> digests;
  for (const auto& [name, s] : now) digests.insert(s.digest);
  wrote_ = false;
  for (const auto& [name, s] : now) {
    auto before = seen_.find(name);
    if (before == seen_.end()) ++everSeen_;
    // Written again counts even with the same bytes: a paused game saves the same state.
    if (before == seen_.end() || before->second.written != s.written) wrote_ = true;
  }
  std::vector<std::string> lost;
  for (const auto& [name, s] : seen_) {
    if (now.contains(name)) continue;
    if (damaged.contains(name)) {
      lost.push_back(name + " became empty or unreadable");
      continue;
    }
    // Moved or kept aside under another name: the bytes are still there.
    if (digests.contains(s.digest) || mayGo(name)) continue;
    lost.push_back(name + " vanished");
  }
  seen_ = std::move(now);
  // A save that is damaged stays reported once; it is no longer watched.
  return lost;
}

}  // namespace tw::test
