// Test: a developer panel for trying the first-version cloud-save calls of the backend client by
// hand: list the game's cells, upload a local file to a cell, download a cell's file to a path.
// No scene flow of the app opens it; it works wherever it is placed. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "backend/TestCell.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"
#include "engine/ui/InputField.h"

namespace tw {

class Test : public engine::Component {
 public:
  // Builds one more row under the list and returns its TestCell.
  std::function<TestCell&(engine::Object& list)> testCell;
  engine::Ref<engine::Object> functionPanel;
  std::string facebookAccessToken, facebookAppId, facebookResult;
  engine::Ref<engine::Object> cellContent;
  engine::Ref<engine::InputField> cellIdUpload, cellPathUpload, cellIdDownload, cellPathDownload;

  void GetSaveList();
  void UploadSave();
  void DownloadSave();
  void LoginFacebook() {}

  // What the last download did, for the one reading the panel.
  [[nodiscard]] const std::string& lastStatus() const { return lastStatus_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowSignedIn();
  engine::Task Download(std::string address, std::string path);
  std::string lastStatus_;
};

}  // namespace tw
