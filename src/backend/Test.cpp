/*
 * Drives the test panel's buttons against CindralSDK and shows the results as rows, log lines or a
 * status text. Start sets the SDK up before the first sign-in check, and Update repeats that check
 * every frame. A download takes two steps: the cell's info is fetched first, then the file address
 * from that reply is passed to the Download coroutine. Each entry point looks the SDK up again and
 * copes with its absence.
 */
#include "backend/Test.h"

#include "backend/CindralSDK.h"
#include "engine/core/Bind.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/BuildSettings.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace tw {

namespace {
void Print(const std::string& line) { platform::Log(platform::LogLevel::Info, "CDL", line); }
// Turns an empty input box into "no value", so that the SDK is not handed an empty string as an
// id.
std::optional<std::string> NoneIfEmpty(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}
}  // namespace

void Test::Start() {
  if (CindralSDK* sdk = CindralSDK::instance()) sdk->Setup(BuildSettings::Get("gameInfoId"));
  ShowSignedIn();
}

// A sign-in made while the panel is open opens its controls too.
void Test::Update() { ShowSignedIn(); }

void Test::ShowSignedIn() {
  engine::Object* panel = functionPanel.get();
  if (!panel) return;
  CindralSDK* sdk = CindralSDK::instance();
  // A missing SDK counts as signed out, which leaves the controls dimmed and not interactable.
  const bool signedIn = sdk && sdk->IsAuthenticated();
  auto* group = panel->Get<engine::CanvasGroup>();
  // The group is added on the first call only; the calls from later frames find it and reuse it.
  if (!group) group = &panel->Add<engine::CanvasGroup>();
  group->interactable = signedIn;
  group->SetAlpha(signedIn ? 1.f : 0.5f);
}

void Test::GetSaveList() {
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk) return;
  sdk->GetGameCellList(engine::BindFn<void(std::vector<CloudCellDataResult>)>(
                           this,
                           [this](const std::vector<CloudCellDataResult>& cells) {
                             engine::Object* list = cellContent.get();
                             // Checked when the reply arrives, not when the button is pressed,
                             // since the list may have gone in between.
                             if (!list || !testCell) return;
                             for (const CloudCellDataResult& cell : cells) {
                               TestCell& row = testCell(*list);
                               row.object().rect().localScale = {1, 1};
                               row.Setup(cell._id, cell.hoursNumber, cell.flagSaveAmazonS3,
                                         cell.datePlayUpdate, cell.fileUrl, cell.checkSum);
                             }
                           }),
                       nullptr);
}

void Test::UploadSave() {
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk || !cellPathUpload) return;
  // Both reply handlers capture nothing and only print, so they do not depend on this panel still
  // existing. They leave lastStatus_ alone, which speaks of downloads only.
  sdk->UploadSave(
      cellPathUpload->text(), NoneIfEmpty(cellIdUpload ? cellIdUpload->text() : ""), 1,
      CindralSDK::PlatformOS::Android,
      [](const CloudCellUploadResult& reply) { Print("Upload done: " + reply.id); },
      [](int32_t code, const std::string& message) {
        Print("ErrorCode: " + std::to_string(code) + " msg: " + message);
      });
}

void Test::DownloadSave() {
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk || !cellIdDownload || !cellPathDownload) return;
  // Copied at the press, so editing the box while the cell info is loading does not change where
  // the file goes.
  const std::string path = cellPathDownload->text();
  sdk->GetGameCellInfo(
      cellIdDownload->text(),
      engine::BindFn<void(CloudCellDataResult)>(this,
                                                [this, path](const CloudCellDataResult& cell) {
                                                  StartTask(Download(cell.fileUrl, path));
                                                }),
      engine::BindFn<void(int32_t, std::string)>(
          this, [this](int32_t code, const std::string& message) {
            lastStatus_ = "ErrorCode: " + std::to_string(code) + " msg: " + message;
            Print(lastStatus_);
          }));
}

// Both strings are taken by value: the coroutine outlives the call that started it and needs its
// own copies in its frame.
engine::Task Test::Download(std::string address, std::string path) {
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk) co_return;
  // An optional keeps an empty file apart from a failure: zero bytes received still set body and
  // are written, while no reply leaves it unset.
  std::optional<std::string> body;
  std::string error;
  // The handlers write to locals by reference. That works because the coroutine frame, and the
  // locals in it, stay alive while co_await is suspended.
  auto onError = [&error](std::string e) { error = std::move(e); };
  auto onDone = [&body](std::string bytes) { body = std::move(bytes); };
  engine::Task get = sdk->WebRequestGet(address, onError, onDone);
  co_await get;
  // A failed download writes nothing, so what was at the path stays.
  if (!body) {
    lastStatus_ = "Download failed: " + error;
  } else if (auto written = platform::WriteFileAtomic(path, *body); !written) {
    lastStatus_ = "Download failed: " + written.error();
  } else {
    lastStatus_ = "Download done";
  }
  Print(lastStatus_);
}

}  // namespace tw
