// Frames of the relay protocol: the bytes the app writes, and the flags and compressed payloads
// it reads.
#include <gtest/gtest.h>

#include "netplay/Gzip.h"
#include "netplay/MessageGroup.h"
#include "netplay/SocketMessage.h"

namespace tw {
namespace {

using Bytes = std::vector<uint8_t>;

const ProtoSerializer codec;

// Lets the table below hold plain bytes: a frame that failed is reported with its error and
// becomes empty, and the other cases are still compared.
Bytes Written(platform::Result<Bytes> frame) {
  EXPECT_TRUE(frame.ok()) << frame.error();
  return frame.ok() ? *frame : Bytes{};
}

TEST(Frame, OutgoingFramesHaveTheirFixedBytes) {
  const Bytes input(13, 7);
  // 0x10 is 16: the flag 0x03, the protobuf tag 0x0A (field 1, length-delimited), the length 0x0D
  // and 13 input bytes.
  Bytes inputFrame{0x10, 0x03, 0x0A, 0x0D};
  inputFrame.insert(inputFrame.end(), input.begin(), input.end());
  // The flag counts too, 1 + 127 = 128, just past the 127 that fits in one byte. The low seven
  // bits go first: 0x80, then 0x01.
  const Bytes longPayload(127, 9);  // L = 128 needs a two-byte prefix
  Bytes longFrame{0x80, 0x01, 0x21};
  longFrame.insert(longFrame.end(), longPayload.begin(), longPayload.end());

  struct Case {
    const char* what;
    Bytes written;
    Bytes expected;
  };
  // The flag is group << 5 | command, so pause, group 1 and command 3, gives 0x23. A message
  // without fields serializes to nothing and leaves only the flag; group 0 with command 0 and no
  // payload shrinks further, to a single zero length.
  const Case cases[] = {
      {"ready",
       SocketMessage::ToArray(MessageGroup::INGAME, IngameCommand::COMMAND_READY),
       {0x01, 0x01}},
      {"tick", SocketMessage::ToArray(0, 0), {0x00}},
      {"network check reply",
       SocketMessage::ToArray(MessageGroup::SYSTEM, SystemCommand::COMMAND_NETWORK_CHECK),
       {0x01, 0x28}},
      {"resume, a message without fields",
       Written(SocketMessage::ToArray(1, 4, msg_system::MessageResumeRequest{}, codec)),
       {0x01, 0x24}},
      {"pause for the main menu",
       Written(SocketMessage::ToArray(
           1, 3, msg_system::MessagePauseRequest{msg_system::PauseStatusCode::STATUS_MAINMENU},
           codec)),
       {0x03, 0x23, 0x08, 0x01}},
      {"input", Written(SocketMessage::ToArray(0, 3, msg_ingame::MessageInput{input}, codec)),
       inputFrame},
      {"128 bytes after the prefix", SocketMessage::ToArray(1, 1, longPayload), longFrame},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected) << c.what;

  // A status that cannot be serialized comes back as an error, not as a frame.
  EXPECT_FALSE(SocketMessage::ToArray(
                   1, 3, msg_system::MessagePauseRequest{msg_system::PauseStatusCode{9}}, codec)
                   .ok());
}

TEST(Frame, FlagsNameGroupAndCommandWhateverTheCompressionBit) {
  // 0xA4 is 0x24 with the top bit set; both give 1 * 32 + 4.
  for (uint8_t flag : {0x24, 0xA4}) {
    const SocketMessage message = SocketMessage::decode(flag);
    EXPECT_EQ(message.groupId, 1);
    EXPECT_EQ(message.command, 4);
    EXPECT_FALSE(message.buffer);
  }
  EXPECT_EQ(SocketMessage::decode(0x7F), (SocketMessage{3, 31, std::nullopt}));
}

TEST(Frame, ACompressedPayloadReadsAsThePlainOne) {
  Bytes state(50000);
  // A slowly rising pattern that wraps at 256, so bytes lost or shifted in inflating would show.
  for (size_t i = 0; i < state.size(); ++i) state[i] = static_cast<uint8_t>(i * 7 / 13);
  const Bytes plain = *codec.Serialize(msg_ingame::MessageFrameStart{250, state, {}});

  auto compressed = SocketMessage::decode(0x80 | 0x02, test::Gzip(plain));
  ASSERT_TRUE(compressed.ok()) << compressed.error();
  // The decoded message keeps no trace of the compression bit, so callers handle both kinds alike.
  EXPECT_EQ(*compressed, *SocketMessage::decode(0x02, plain));
  EXPECT_EQ(codec.Deserialize<msg_ingame::MessageFrameStart>(*compressed->buffer)->state, state);

  // gzip allows members one after another.
  Bytes twoMembers = test::Gzip({1, 2});
  // A reader that stopped at the end of the first member would return only 1, 2.
  const Bytes second = test::Gzip({3});
  twoMembers.insert(twoMembers.end(), second.begin(), second.end());
  EXPECT_EQ(SocketMessage::Decompress(twoMembers).value_or({}), (Bytes{1, 2, 3}));
}

TEST(Frame, InflatingIsBoundedAndChecked) {
  // Exactly the limit must still pass; only output past it is refused.
  const Bytes limit(SocketMessage::MAX_INFLATED_BYTES, 0);
  EXPECT_EQ(SocketMessage::Decompress(test::Gzip(limit)).value_or({}).size(), limit.size());

  const Bytes bomb = test::Gzip(Bytes(8 * SocketMessage::MAX_INFLATED_BYTES, 0));
  // Shows that the input itself is small, so the refusal has to come from counting the output.
  ASSERT_LT(bomb.size(), 10000u);
  const auto inflated = SocketMessage::decode(0x80 | 0x22, bomb);
  ASSERT_FALSE(inflated.ok());
  // The text tells the size limit apart from a failure on damaged data.
  EXPECT_NE(inflated.error().find("beyond"), std::string::npos) << inflated.error();

  const Bytes good = test::Gzip(Bytes(100, 1));
  // A gzip trailer is eight bytes, checksum then length. Without the last six the compressed data
  // is whole but cannot be verified.
  const Bytes truncated(good.begin(), good.end() - 6);
  Bytes corrupt = good;
  // The header written here takes ten bytes, so index 12 lies in the compressed data.
  corrupt[12] ^= 0xFF;
  for (const Bytes& bad : {Bytes{1, 2, 3}, truncated, corrupt, Bytes{}})
    EXPECT_FALSE(SocketMessage::Decompress(bad).ok());
}

}  // namespace
}  // namespace tw
