/*
 * Fetches files over HTTP into a holding folder and renames each into its destination once it has
 * passed every test. StartDownload vets the request, records the name as busy and starts a task;
 * the task gives the HTTP client a buffered file writer as body sink, waits frame by frame, then
 * judges the result. Finish frees the name and reports the outcome. Initialise has to come first,
 * because the tasks run on the component it is given.
 */
#include "engagement/ZylPDownloadManager.h"

#include <algorithm>

#include "engagement/ZylPromo.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

// A name that stays in the folder it is joined to.
bool IsPlainFileName(const std::string& name) {
  // Backslash is refused as well as slash because some platforms read it as a separator, and a NUL
  // would cut the name short in C file calls.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// `path` lies in `root` or below, by their normal forms.
bool IsInside(const fs::path& path, const fs::path& root) {
  const fs::path p = path.lexically_normal(), r = root.lexically_normal();
  // Compares whole path elements, not characters: for root "/data/app", "/data/app/grid" is
  // inside, but "/data/app2" is not, and "/data/app/../x" becomes "/data/x" and is outside too.
  auto [rootEnd, pathAt] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
  // A trailing separator of the root reads as an empty last element.
  return rootEnd == r.end() || (std::next(rootEnd) == r.end() && rootEnd->empty());
}

}  // namespace

// --- the streaming writer

void ZylPCrossPromoDownloader::Restart() {
  // Closed first, since some systems cannot delete an open file. The counters go back to zero so
  // that written() covers only the body that follows; the remove error is ignored because there
  // may be no file yet.
  if (file_.is_open()) file_.close();
  buffered_ = 0;
  written_ = 0;
  failed_ = false;
  std::error_code error;
  fs::remove(target_, error);
}

bool ZylPCrossPromoDownloader::Write(std::string_view bytes) {
  if (failed_) return false;
  if (!file_.is_open()) {
    file_.open(target_, std::ios::binary | std::ios::trunc);
    // The assignment records the failure and the negation returns false. Later writes then fail at
    // once until Restart.
    if (!file_) return !(failed_ = true);
  }
  while (!bytes.empty()) {
    // With an empty buffer, 5000 bytes go in as 4096, which triggers a flush, and then 904, which
    // wait for more data or for Complete.
    size_t take = std::min(bytes.size(), buffer_.size() - buffered_);
    std::copy_n(bytes.data(), take, buffer_.data() + buffered_);
    buffered_ += take;
    bytes.remove_prefix(take);
    if (buffered_ == buffer_.size() && !Flush()) return false;
  }
  return true;
}

bool ZylPCrossPromoDownloader::Flush() {
  if (buffered_ == 0) return !failed_;
  file_.write(buffer_.data(), static_cast<std::streamsize>(buffered_));
  // Counted before the stream is checked, so written() can be relied on only when Complete
  // returned true.
  written_ += buffered_;
  buffered_ = 0;
  if (!file_) failed_ = true;
  return !failed_;
}

bool ZylPCrossPromoDownloader::Complete() {
  if (!file_.is_open()) return !failed_;
  bool ok = Flush();
  // Closing pushes out the stream's own buffer, so a full disk may show only now; hence fail() is
  // asked after it.
  file_.close();
  return ok && !file_.fail();
}

// --- the manager

void ZylPDownloadManager::Initialise(SomethingHere& auxBehaviour) {
  aux_ = &auxBehaviour;
  std::error_code error;
  // Clears partial files left by an earlier run. create_directories then sets `error` anew, so
  // only its own failure is reported.
  fs::remove_all(IncomingFolder(), error);
  fs::create_directories(IncomingFolder(), error);
  if (error) ZylPromo::Say("ZylPromoDownloadManager : cannot make " + IncomingFolder().string());
}

bool ZylPDownloadManager::IsDownloading(const std::string& localFileName) const {
  return std::find(downloading_.begin(), downloading_.end(), localFileName) != downloading_.end();
}

void ZylPDownloadManager::StartDownload(const std::string& localFileName,
                                        const fs::path& destination, const std::string& uri,
                                        bool deleteDuplicateBeforeMoving, Callback callback,
                                        Check check) {
  if (IsDownloading(localFileName)) {
    ZylPromo::Say("ZylPromoDownloadManager : File " + localFileName + " already being downloaded");
    return;
  }
  const fs::path folder =
      destination.is_absolute() ? destination : persistentDataPath_ / destination;
  // Names and folders come from the metadata: they must not reach outside the client's files.
  if (!IsPlainFileName(localFileName) || !IsInside(folder, persistentDataPath_)) {
    ZylPromo::Say("ZylPromoDownloadManager : refused to write " + localFileName +
                  " outside the data path");
    if (callback) callback(false);
    return;
  }
  SomethingHere* aux = aux_.get();
  if (!aux || !http_) {
    ZylPromo::Say("ZylPromoDownloadManager : not initialised");
    if (callback) callback(false);
    return;
  }
  // Recorded before the task starts: if the task could finish inside StartTask, Finish would find
  // no name to erase, and the name would stay busy.
  downloading_.push_back(localFileName);
  aux->StartTask(DownloadFile(localFileName, folder, uri, deleteDuplicateBeforeMoving,
                              std::move(callback), std::move(check)));
}

// The parameters are taken by value because the coroutine lives on after StartDownload returns,
// when references to the caller's arguments could dangle.
engine::Task ZylPDownloadManager::DownloadFile(std::string localFileName, fs::path destination,
                                               std::string uri, bool deleteDuplicateBeforeMoving,
                                               Callback callback, Check check) {
  std::error_code error;
  fs::create_directories(destination, error);
  fs::create_directories(IncomingFolder(), error);
  const fs::path finalPath = destination / localFileName;
  const fs::path incoming = IncomingFolder() / localFileName;

  auto writer = std::make_shared<ZylPCrossPromoDownloader>(incoming);
  platform::HttpRequest request;
  request.url = uri;
  request.maxResponseBytes = kMaxDownloadBytes;
  request.bodySink = writer;
  auto transfer = http_->Start(std::move(request));
  while (!transfer->IsDone()) co_await engine::NextFrame();
  const bool stored = writer->Complete();

  bool result = false;
  // The order of the tests matters: the size and content of the file mean something only after a
  // complete transfer. A reply of 1024 bytes is still a message, 1025 is content; an empty body
  // made no file and is logged as an empty message.
  if (!transfer->response().ok() || !stored) {
    ZylPromo::Say("ZylPromoDownloadManager : " + localFileName + " failed: " +
                  (stored ? transfer->response().error : std::string("cannot be written")));
    fs::remove(incoming, error);
  } else if (writer->written() <= kServerMessageBytes) {
    auto text = platform::ReadWholeFile(incoming, kServerMessageBytes);
    ZylPromo::Say("ZylPromoDownloadManager : Message from server: " +
                  (text ? std::string(text->begin(), text->end()) : std::string()));
    fs::remove(incoming, error);
  } else if (check && !check(incoming)) {
    // What is stored stays until a reply that can be used replaces it.
    ZylPromo::Say("ZylPromoDownloadManager : " + localFileName + " refused; the stored copy stays");
    fs::remove(incoming, error);
  } else {
    if (deleteDuplicateBeforeMoving && fs::exists(finalPath, error)) fs::remove(finalPath, error);
    fs::rename(incoming, finalPath, error);
    if (error) {
      ZylPromo::Say("ZylPromoDownloadManager : cannot move " + localFileName + ": " +
                    error.message());
      fs::remove(incoming, error);
    } else {
      result = true;
    }
  }
  Finish(localFileName, callback, result);
}

void ZylPDownloadManager::Finish(const std::string& localFileName, const Callback& callback,
                                 bool result) {
  // The name is freed before the callback runs, so the callback may start the same file again.
  if (auto it = std::find(downloading_.begin(), downloading_.end(), localFileName);
      it != downloading_.end())
    downloading_.erase(it);
  if (callback) callback(result);
}

}  // namespace tw
