// The relay message codec against protoc on the schema, and the proto2 rules it must keep.
#include <gtest/gtest.h>

#include <functional>

#include "netplay/ProtoSerializer.h"
#include "netplay/Protoc.h"

namespace tw {
namespace {

using namespace msg_system;
using namespace msg_ingame;
using Bytes = std::vector<uint8_t>;

const ProtoSerializer codec;

// A failed decode is recorded as a test failure and yields a default message, so the remaining
// checks still run.
template <class T>
T Decoded(const Bytes& bytes) {
  auto message = codec.Deserialize<T>(bytes);
  EXPECT_TRUE(message.ok()) << message.error();
  return message.ok() ? *message : T{};
}

// Empty bytes are also the valid encoding of an empty message; the expectation above the return is
// what marks a failure.
template <class T>
Bytes Encoded(const T& message) {
  auto bytes = codec.Serialize(message);
  EXPECT_TRUE(bytes.ok()) << bytes.error();
  return bytes.ok() ? *bytes : Bytes{};
}

// Hides the message type behind two functions, so rows of different types fit in one array and one
// loop.
struct OracleRow {
  std::string type;
  std::string text;
  std::function<Bytes()> encode;
  std::function<bool(const Bytes&)> decodesToTheValue;
};

// The value is copied into both closures, so a row does not depend on the temporary it was built
// from. T needs an operator== that covers what the row sets.
template <class T>
OracleRow Row(std::string type, std::string text, T value) {
  return {std::move(type), std::move(text), [value] { return Encoded(value); },
          [value](const Bytes& bytes) { return Decoded<T>(bytes) == value; }};
}

// The text form names just the fields that must be on the wire. An accessCode of "" is present and
// therefore written, while a gameId of "" counts as unset and is left out.
TEST(WireCodec, WritesWhatProtocWritesAndReadsItBack) {
  const Bytes state{0, 1, 2, 255};
  const OracleRow rows[] = {
      Row("msg_system.LoginRequest", R"(accessCode: "" version: 3)",
          LoginRequest{std::string(), "", 3, {}}),
      Row("msg_system.LoginRequest", R"(accessCode: "tok" gameId: "TW")",
          LoginRequest{"tok", "TW", 0, {}}),
      Row("msg_system.LoginResponse",
          R"(result: true cause: "c" playerId: "p1" accessCode: "AB12" wattingSeconds: -5
             serverTime: 1700000000123 machineStatus { status: STATE_PAUSEED owner: "p2" }
             reconnectToken: "r" framePerUpdate: 3)",
          LoginResponse{true,
                        "c",
                        "p1",
                        "AB12",
                        -5,
                        1700000000123,
                        MachineStatus{MachineStatusCode::STATE_PAUSEED, "p2", {}},
                        "r",
                        3,
                        {}}),
      Row("msg_system.LoginResponse", "result: false", LoginResponse{false}),
      Row("msg_system.MessagePauseResponse",
          R"(status: STATUS_INTERRUPT player { playerId: "" playerName: "Ann" }
             machineStatus { status: STATE_RUNNING })",
          MessagePauseResponse{PauseStatusCode::STATUS_INTERRUPT,
                               PlayerInfo{std::string(), "Ann", "", {}},
                               MachineStatus{MachineStatusCode::STATE_RUNNING, "", {}},
                               {}}),
      Row("msg_system.UploadGameState", R"(frame: 0 state: "\000\001\002\377")",
          UploadGameState{0, state, {}}),
      Row("msg_system.PingRequest", "index: 638400000000000000",
          PingRequest{"", 638400000000000000}),
      Row("msg_ingame.FrameInfo", R"(status: 2 input1: "" input2: "\001\000\001")",
          FrameInfo{2, Bytes{}, Bytes{1, 0, 1}, {}}),
  };
  // Decoding starts from protoc's bytes rather than the codec's own, so a mistake made the same
  // way in both directions cannot cancel itself out.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type + " { " + row.text + " }");
    const Bytes reference = test::ProtocEncode(row.type, row.text);
    EXPECT_EQ(row.encode(), reference);
    EXPECT_TRUE(row.decodesToTheValue(reference));
  }
}

TEST(WireCodec, DefaultsAreLeftOutAndRequiredFieldsAlwaysGoOut) {
  // A tag is the field number times 8 plus the wire type: 0x08 is field 1 as a varint, 0x0A is
  // field 1 with a length. With no field 9 in the input, framePerUpdate must come back as 1, not
  // 0.
  EXPECT_EQ(Decoded<LoginResponse>({0x08, 0x01}).framePerUpdate, 1);
  EXPECT_EQ(Encoded(LoginResponse{true}), (Bytes{0x08, 0x01}));  // framePerUpdate 1: no field 9
  // A required field is written even when it holds zero or false; leaving it out would make the
  // message incomplete for the reader.
  EXPECT_EQ(Encoded(LoginResponse{false}), (Bytes{0x08, 0x00}));
  EXPECT_EQ(Encoded(LoginRequest{std::string(), "", 0, {}}), (Bytes{0x0A, 0x00}));
  EXPECT_EQ(Encoded(LoginRequest{}), Bytes{});  // accessCode absent
  EXPECT_EQ(Encoded(UploadGameState{0, std::nullopt, {}}), (Bytes{0x08, 0x00}));
  EXPECT_EQ(Encoded(MessageFrameStart{}), Bytes{});
  EXPECT_EQ(Encoded(MessageInput{Bytes{}, {}}), (Bytes{0x0A, 0x00}));  // present though empty

  // An int32 below zero is a ten-byte varint, read back as the same number.
  const Bytes negative{0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  // The value is sign-extended to 64 bits first. Nine bytes carry 63 of them, seven each, and the
  // tenth holds the last one, hence the final 0x01.
  EXPECT_EQ(Encoded(FrameInfo{-1}), negative);
  EXPECT_EQ(Decoded<FrameInfo>(negative).status, -1);
}

TEST(WireCodec, LaterFieldsReplaceStringsAppendBytesAndMergeSubMessages) {
  // 0x12 is field 2 with a length. It comes twice, with {1, 2} and {3}, and the pieces are joined.
  // Field 1 follows last, so fields need not arrive in number order.
  const auto frame = Decoded<FrameInfo>({0x12, 0x02, 1, 2, 0x12, 0x01, 3, 0x08, 5});
  EXPECT_EQ(frame.input1, (Bytes{1, 2, 3}));
  EXPECT_EQ(frame.status, 5);

  // accessCode "a" then "b"; machineStatus {status 3} then {owner "x"}.
  const auto login = Decoded<LoginResponse>({0x22, 0x01, 'a', 0x3A, 0x02, 0x08, 0x03, 0x22, 0x01,
                                             'b', 0x3A, 0x03, 0x12, 0x01, 'x', 0x08, 0x01});
  EXPECT_EQ(login.accessCode, "b");
  EXPECT_EQ(login.result, true);
  // The second sub-message carries no status, so the 3 from the first must survive beside the new
  // owner. Replacing the whole sub-message would lose it.
  EXPECT_EQ(login.machineStatus, (MachineStatus{MachineStatusCode::STATE_READY, "x", {}}));
}

TEST(WireCodec, UnknownFieldsAreKeptAndWrittenBackAfterTheKnownOnes) {
  // Field 15 (varint 300) and field 20 (bytes "hi") before and between known fields, also
  // inside the sub-message.
  const Bytes wire{0x78, 0xAC, 0x02,                    // field 15 = 300
                   0x0A, 0x04, 0x08, 0x02, 0x78, 0x07,  // status {2, field 15 = 7}
                   0xA2, 0x01, 0x02, 'h',  'i'};        // field 20 = "hi"
  // Unknown fields are kept as raw bytes, tags included, in order of arrival. 0x78 is 15 * 8 + 0,
  // and 0xAC 0x02 is 44 + 2 * 128 = 300. The tag 0xA2 0x01 is 34 + 128 = 162 = 20 * 8 + 2.
  const Bytes unknownTop{0x78, 0xAC, 0x02, 0xA2, 0x01, 0x02, 'h', 'i'};
  const auto message = Decoded<MessageMachineStatusChanged>(wire);
  EXPECT_EQ(message.unknownFields, unknownTop);
  ASSERT_TRUE(message.status);
  EXPECT_EQ(message.status->unknownFields, (Bytes{0x78, 0x07}));

  // The status now comes first, although field 15 preceded it in the input. Its own unknown field
  // stays inside it, so its length is still 4.
  const Bytes expected{0x0A, 0x04, 0x08, 0x02, 0x78, 0x07, 0x78,
                       0xAC, 0x02, 0xA2, 0x01, 0x02, 'h',  'i'};
  EXPECT_EQ(Encoded(message), expected);
}

TEST(WireCodec, PayloadsThatAreNotTheMessageFailWholeAndNeverAssert) {
  struct Case {
    const char* what;
    std::function<bool()> decodes;
  };
  // The first argument only supplies the type to decode as; its value is never read.
  auto as = [](auto type, Bytes bytes) {
    return [bytes] { return codec.Deserialize<decltype(type)>(bytes).ok(); };
  };
  // The tags pick the field and wire type being broken: 0x3D is field 7 as fixed32, 0x10 is field
  // 2 as a varint, 0x0B opens a group. In the last row the outer length of 2 fits, but the inner
  // string claims five bytes with none left.
  const Case cases[] = {
      {"status 7 inside a sub-message",
       as(MessageMachineStatusChanged{}, {0x0A, 0x02, 0x08, 0x07})},
      {"status 0", as(MachineStatus{}, {0x08, 0x00})},
      {"pause code 3", as(MessagePauseRequest{}, {0x08, 0x03})},
      {"bool sent as bytes", as(LoginResponse{}, {0x0A, 0x01, 0x01})},
      {"bytes sent as varint", as(FrameInfo{}, {0x10, 0x01})},
      {"sub-message sent as fixed32", as(LoginResponse{}, {0x3D, 1, 2, 3, 4})},
      {"length beyond the end", as(MessageInput{}, {0x0A, 0x05, 1, 2})},
      {"varint cut off", as(FrameInfo{}, {0x08, 0x80})},
      {"varint of eleven bytes", as(FrameInfo{}, Bytes{0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
      {"group wire type", as(PingResponse{}, {0x0B, 0x0C})},
      {"field number 0", as(PingResponse{}, {0x00, 0x01})},
      {"sub-message truncated inside", as(PlayerJoinResponse{}, {0x0A, 0x02, 0x0A, 0x05})},
  };
  for (const auto& c : cases) EXPECT_FALSE(c.decodes()) << c.what;

  // A bool is any varint, also a two-byte one.
  EXPECT_EQ(Decoded<LoginResponse>({0x08, 0x81, 0x00}).result, true);
}

TEST(WireCodec, AnEnumOutsideItsSetIsNotSent) {
  EXPECT_FALSE(codec.Serialize(MessagePauseRequest{static_cast<PauseStatusCode>(3)}).ok());
  EXPECT_FALSE(codec.Serialize(MessagePauseRequest{}).ok());  // required, and 0 is no code
  // The bad code sits one level down, so the failure has to travel out of the sub-message and stop
  // the whole response.
  const MachineStatus seven{static_cast<MachineStatusCode>(7), "", {}};
  EXPECT_FALSE(codec.Serialize(PlayerLeaveResponse{std::nullopt, seven, {}}).ok());
  EXPECT_EQ(Encoded(MessagePauseRequest{PauseStatusCode::STATUS_MAINMENU}), (Bytes{0x08, 0x01}));
}

TEST(WireCodec, CheckRequiredNamesTheFirstMissingField) {
  // A default-built message has its required field unset, which lets the rows below place the gap
  // inside a sub-message.
  const MachineStatus noStatus{};
  const PlayerInfo noId{};
  struct Case {
    platform::Status status;
    const char* missing;  // nullptr: complete
  };
  // The check descends into sub-messages that are present: a login response with its result set
  // still fails on the status inside machineStatus. An absent optional sub-message is no gap, so
  // an empty MessageMachineStatusChanged is complete.
  const Case cases[] = {
      {CheckRequired(LoginResponse{}), "result"},
      {CheckRequired(LoginResponse{true, "", "", "", 0, 0, noStatus}), "status"},
      {CheckRequired(MessagePauseResponse{PauseStatusCode::STATUS_MAINMENU, noId}), "playerId"},
      {CheckRequired(PlayerLeaveResponse{PlayerInfo{"p"}, noStatus}), "status"},
      {CheckRequired(UploadGameState{}), "frame"},
      {CheckRequired(LoginRequest{}), "accessCode"},
      {CheckRequired(
           PlayerJoinResponse{PlayerInfo{"p"}, MachineStatus{MachineStatusCode::STATE_READY}}),
       nullptr},
      {CheckRequired(MessageMachineStatusChanged{}), nullptr},
      {CheckRequired(FrameInfo{}), nullptr},
  };
  for (const auto& c : cases) {
    // Looks for the field name within the error text, so the rest of the wording is free to
    // change.
    if (c.missing)
      EXPECT_NE(c.status.error().find(c.missing), std::string::npos) << c.status.error();
    else
      EXPECT_TRUE(c.status.ok()) << c.status.error();
  }
}

}  // namespace
}  // namespace tw
