// The backend's replies: the body read as the envelope of every record a call expects, the
// remote configuration read as a whole document, and every text in it read as a backend date.
// A date that reads must write back as the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backend/BackendDate.h"
#include "backend/CloudCellRecords.h"
#include "backend/ControllerConfigRecords.h"
#include "backend/GameCellRecords.h"
#include "backend/LoobyDataResult.h"
#include "backend/RemoteConfigRecords.h"
#include "backend/ResultMessage.h"
#include "backend/TokenResult.h"
#include "utility/ParseJson.h"

namespace {

using namespace tw;
using Json = nlohmann::ordered_json;

void Check(bool condition) {
  if (!condition) std::abort();
}

template <class... T>
void EnvelopeOfEach(std::string_view body) {
  ((void)ParseResultMessage<T>(body), ...);
}

void Dates(const Json& value) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (auto date = ParseBackendDate(text)) Check(FormatBackendDate(*date) == text);
  } else if (value.is_structured()) {
    for (const auto& element : value) Dates(element);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  EnvelopeOfEach<TokenResult, LoobyDataResult, CloudGameDataResult, CloudGameDataCollection,
                 CloudCellDataResult, CloudCellCollection, CloudCellUploadResult,
                 CloudControllerConfigResult, CloudControllerConfigUploadResult,
                 GameCellDownloadDTO, GameCellDownloadDTOCollection, GameCellDTO,
                 ForceUpdateResponse, MailChimpResultOK, MailChimpResult, std::string, int32_t,
                 Json>(body);
  // The mailing-list call's record comes as JSON text inside the envelope's data.
  if (auto envelope = ParseResultMessage<std::string>(body); envelope && envelope->hasData) {
    if (auto record = Utility::ParseJson(envelope->data); record && record->is_object()) {
      MailChimpResultOK member;
      Read(*record, member);
      MailChimpResult problem;
      Read(*record, problem);
    }
  }
  auto document = Utility::ParseJson(body);
  if (!document) return 0;
  if (document->is_object()) {
    RegionList regions;
    Read(*document, regions);
  }
  Dates(*document);
  return 0;
}
