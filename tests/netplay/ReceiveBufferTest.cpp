// Cutting the received byte stream into frames, however it is split into reads.
#include <gtest/gtest.h>

#include "netplay/Gzip.h"
#include "netplay/ReceiveBuffer.h"

namespace tw {
namespace {

using Bytes = std::vector<uint8_t>;

// Feeds byte streams to a ReceiveBuffer the way a socket would and checks the frames that come
// out. Feed copies as much as the free space holds, commits it and repeats, so one call may take
// several rounds; frames collect in order, and the first failed Commit ends the feeding with its
// status. The tests vary where the stream is cut and how large the buffer starts, then cover
// growth, prompt delivery, the largest frame and streams that must be refused.
struct Feeder {
  explicit Feeder(size_t size = ReceiveBuffer::BUFFER_SIZE) : receive(size) {}
  ReceiveBuffer receive;
  std::vector<SocketMessage> frames;

  platform::Status Feed(const Bytes& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
      const auto space = receive.FreeSpace();
      const size_t count = std::min(space.size(), bytes.size() - at);
      std::copy_n(bytes.begin() + static_cast<ptrdiff_t>(at), count, space.begin());
      at += count;
      if (auto ok =
              receive.Commit(count, [this](SocketMessage m) { frames.push_back(std::move(m)); });
          !ok)
        return ok;
    }
    return {};
  }
};

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(ReceiveBuffer, AnySplitOfTheStreamYieldsTheSameFrames) {
  const Bytes payload(299, 0x5A);
  const Bytes plain{0x08, 0x03};
  // The length prefix is a varint that counts the flag byte: 0xAC 0x02 is 44 + 2 * 128 = 300, one
  // flag and 299 payload bytes.
  const Bytes stream = Join({{0x00, 0x01, 0x01},  // a tick, then READY
                             {0xAC, 0x02, 0x22},
                             payload,  // L = 300: group 1, command 2
                             SocketMessage::ToArray(0, 0, test::Gzip(plain)),  // a compressed frame
                             {0x01, 0xA4},  // compression bit without payload
                             {0x03, 0x21, 0x08, 0x01}});
  // SocketMessage::ToArray never sets the compression bit: set it on the fourth frame's flag.
  Bytes wire = stream;
  // The first three frames take 3 + 2 + 1 + 299 = 305 bytes, so the compressed frame's one-byte
  // prefix is at index 305 and its flag at 306.
  wire[3 + 2 + 1 + 299 + 1] |= 0x80;
  const std::vector<SocketMessage> expected{{0, 0, std::nullopt}, {0, 1, std::nullopt},
                                            {1, 2, payload},      {0, 0, plain},
                                            {1, 4, std::nullopt}, {1, 1, Bytes{0x08, 0x01}}};

  // The empty list feeds the stream in one piece; then come a single cut at each position and a
  // cut after every byte.
  std::vector<std::vector<size_t>> splits{{}};
  for (size_t cut = 1; cut < wire.size(); ++cut) splits.push_back({cut});
  std::vector<size_t> everyByte;
  for (size_t cut = 1; cut < wire.size(); ++cut) everyByte.push_back(cut);
  splits.push_back(everyByte);

  // The full buffer, and a small one that has to grow for the long frame.
  for (size_t size : {ReceiveBuffer::BUFFER_SIZE, size_t{64}})
    for (const auto& cuts : splits) {
      Feeder feeder(size);
      size_t from = 0;
      for (size_t cut : cuts) {
        ASSERT_TRUE(feeder.Feed(Bytes(wire.begin() + from, wire.begin() + cut)).ok());
        from = cut;
      }
      ASSERT_TRUE(feeder.Feed(Bytes(wire.begin() + from, wire.end())).ok());
      ASSERT_EQ(feeder.frames, expected) << "cut " << cuts.size() << " times, first at "
                                         << (cuts.empty() ? 0 : cuts[0]) << ", buffer of " << size;
    }
}

TEST(ReceiveBuffer, ASmallBufferGrowsOnlyAsFarAsAFrameNeeds) {
  Feeder feeder(64);
  // These 400 bytes pass through a buffer of 64, so the room of delivered frames has to be used
  // again for the capacity to stay as it is.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(feeder.Feed({0x03, 0x21, 0x08, 0x01}).ok());
  EXPECT_EQ(feeder.receive.Capacity(), 64u);
  ASSERT_TRUE(feeder.Feed(SocketMessage::ToArray(1, 2, Bytes(5000, 0x5A))).ok());
  EXPECT_GE(feeder.receive.Capacity(), 5000u);
  EXPECT_LT(feeder.receive.Capacity(), 16384u);
  ASSERT_EQ(feeder.frames.size(), 101u);
  EXPECT_EQ(feeder.frames.back().buffer->size(), 5000u);
}

TEST(ReceiveBuffer, FramesAreHandedOnAsSoonAsTheyAreWhole) {
  Feeder feeder;
  // Length 4 means the flag and three payload bytes, so the third frame must wait for the next
  // Feed.
  ASSERT_TRUE(feeder.Feed({0x00, 0x01, 0x01, 0x04, 0x21}).ok());  // flag, payload still to come
  EXPECT_EQ(feeder.frames.size(), 2u);
  ASSERT_TRUE(feeder.Feed({0x08, 0x01, 0x10}).ok());
  ASSERT_EQ(feeder.frames.size(), 3u);
  EXPECT_EQ(feeder.frames[2], (SocketMessage{1, 1, Bytes{0x08, 0x01, 0x10}}));
}

TEST(ReceiveBuffer, AFrameThatFillsTheWholeBufferIsReceived) {
  const size_t length = ReceiveBuffer::BUFFER_SIZE - 3;  // its prefix takes three bytes
  Bytes frame;
  SocketMessage::writeRawVarint32(frame, static_cast<uint32_t>(length));
  ASSERT_EQ(frame.size(), 3u);
  frame.push_back(0x27);
  frame.resize(ReceiveBuffer::BUFFER_SIZE, 0x11);
  for (size_t size : {ReceiveBuffer::BUFFER_SIZE, size_t{64}}) {
    Feeder feeder(size);
    // Cuts inside the three-byte prefix, so the length cannot be known until the second Feed.
    ASSERT_TRUE(feeder.Feed(Bytes(frame.begin(), frame.begin() + 2)).ok());
    ASSERT_TRUE(feeder.Feed(Bytes(frame.begin() + 2, frame.end())).ok());
    ASSERT_EQ(feeder.frames.size(), 1u) << size;
    EXPECT_EQ(feeder.frames[0].buffer->size(), length - 1);
  }
}

TEST(ReceiveBuffer, StreamsThatCannotBeReadOnFail) {
  Bytes tooLong;
  // The length plus its prefix is BUFFER_SIZE + 1. No payload follows, so the refusal has to come
  // from the prefix alone.
  SocketMessage::writeRawVarint32(tooLong, ReceiveBuffer::BUFFER_SIZE - 2);  // + 3-byte prefix
  const Bytes bomb = test::Gzip(Bytes(4 * SocketMessage::MAX_INFLATED_BYTES, 0));
  Bytes bombFrame = SocketMessage::ToArray(1, 2, bomb);
  bombFrame[2] |= 0x80;  // two-byte prefix, then the flag
  // Confirms that the prefix really took two bytes and index 2 held the flag: 0x22 for group 1,
  // command 2, plus 0x80.
  ASSERT_EQ(bombFrame[2], 0xA2);

  const struct {
    const char* what;
    Bytes stream;
  } cases[] = {
      {"a length prefix of six bytes", {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"a length prefix of five bytes beyond 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"a frame one byte too long for the buffer", tooLong},
      {"a payload that inflates beyond the limit", bombFrame},
      {"a payload that is not gzip", {0x04, 0xA2, 0x01, 0x02, 0x03}},
  };
  for (const auto& c : cases)
    for (size_t size : {ReceiveBuffer::BUFFER_SIZE, size_t{64}}) {
      Feeder feeder(size);
      EXPECT_FALSE(feeder.Feed(c.stream).ok()) << c.what << ", buffer of " << size;
    }
}

}  // namespace
}  // namespace tw
