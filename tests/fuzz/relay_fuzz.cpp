// The relay's byte stream: frames cut by the receive buffer, inflated, and each payload read as
// every message of the protocol. A message that reads and carries its required fields must
// write back to bytes that read as the same message.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "netplay/ProtoSerializer.h"
#include "netplay/ReceiveBuffer.h"
#include "netplay/SocketMessage.h"

namespace {

using namespace tw;

void Check(bool condition) {
  if (!condition) std::abort();
}

template <class T>
void ReadAs(std::span<const uint8_t> payload) {
  const ProtoSerializer serializer;
  auto message = serializer.Deserialize<T>(payload);
  if (!message || !CheckRequired(*message)) return;
  auto bytes = serializer.Serialize(*message);
  Check(bytes.ok());
  auto again = serializer.Deserialize<T>(*bytes);
  Check(again.ok() && *again == *message);
}

template <class... T>
void ReadAsEach(std::span<const uint8_t> payload) {
  (ReadAs<T>(payload), ...);
}

void Read(const SocketMessage& message) {
  Check(message.groupId >= 0 && message.groupId <= 3);
  Check(message.command >= 0 && message.command <= 31);
  if (!message.buffer) return;
  Check(message.buffer->size() <= SocketMessage::MAX_INFLATED_BYTES);
  using namespace msg_system;
  using namespace msg_ingame;
  ReadAsEach<LoginRequest, LoginResponse, PingRequest, PingResponse, IdleCheckRequest, PlayerInfo,
             MachineStatus, MessageMachineStatusChanged, MessagePauseRequest, MessagePauseResponse,
             MessageResumeRequest, MessageResumeResponse, PlayerLeaveResponse, PlayerJoinResponse,
             UploadGameState, MessageFrameStart, FrameInfo, MessageInput>(*message.buffer);

  // Framed again as this client sends it, the message reads back as it was.
  const std::vector<uint8_t> frame =
      SocketMessage::ToArray(message.groupId, message.command, *message.buffer);
  static ReceiveBuffer* buffer = new ReceiveBuffer;
  buffer->Reset();
  if (frame.size() > buffer->FreeSpace().size()) return;  // inflated beyond any one frame
  std::vector<SocketMessage> back;
  std::copy(frame.begin(), frame.end(), buffer->FreeSpace().begin());
  Check(buffer->Commit(frame.size(), [&](SocketMessage m) { back.push_back(std::move(m)); }).ok());
  Check(back.size() == 1 && back[0].groupId == message.groupId &&
        back[0].command == message.command &&
        back[0].buffer.value_or(std::vector<uint8_t>{}) == *message.buffer);
}

}  // namespace

// The first byte sets how many bytes each read brings (0: all at once); the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t step = data[0] == 0 ? size : data[0];
  std::span<const uint8_t> stream(data + 1, size - 1);
  static ReceiveBuffer* buffer = new ReceiveBuffer;  // 1 MiB: made once
  buffer->Reset();
  while (!stream.empty()) {
    const size_t count = std::min({step, stream.size(), buffer->FreeSpace().size()});
    std::copy_n(stream.begin(), count, buffer->FreeSpace().begin());
    stream = stream.subspan(count);
    if (!buffer->Commit(count, Read).ok()) break;
  }
  return 0;
}
