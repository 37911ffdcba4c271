/*
 * Converts the netplay messages between structs and the protobuf wire format, and checks required
 * fields as a separate step. Serialize picks the Write overload for the message type, which fills
 * a string through protozero. Deserialize picks the matching Read, whose loop sends known field
 * numbers to a typed getter and keeps the rest raw in unknownFields for the next Write. A field's
 * number stands once in Write and once in Read, and the two must agree. Failures travel as Status
 * values, and Deserialize turns protozero's exceptions into the same form.
 */
#include "netplay/ProtoSerializer.h"

#include <optional>
#include <protozero/exception.hpp>
#include <protozero/pbf_reader.hpp>
#include <protozero/pbf_writer.hpp>
#include <string>

namespace tw {

using platform::Fail;
using platform::Result;
using platform::Status;
using protozero::pbf_wire_type;

namespace {

using namespace msg_system;
using namespace msg_ingame;

// ---- enums -------------------------------------------------------------------------------

[[nodiscard]] bool Known(MachineStatusCode code) {
  // 0 is outside the set, and Write relies on that: an absent status becomes 0 through value_or
  // and is then refused instead of sent.
  const auto value = static_cast<int32_t>(code);
  return value >= 1 && value <= 6;
}
// Each enum given to AddEnum or FieldReader::Enum needs its own Known overload, declared above
// those templates so that they find it.
[[nodiscard]] bool Known(PauseStatusCode code) {
  const auto value = static_cast<int32_t>(code);
  return value == 1 || value == 2;
}

// Prefix of the error texts, such as "MachineStatus field 1".
[[nodiscard]] std::string Field(const char* message, uint32_t number) {
  return std::string(message) + " field " + std::to_string(number);
}

// ---- writing ----------------------------------------------------------------------------

// Each Write appends the message's fields to `out`, known ones first in ascending number, then
// the unknown ones as they were read.

void Append(std::string& out, const std::vector<uint8_t>& raw) {
  // The raw bytes already hold their tags and lengths, so they go in verbatim, past the writer.
  // This works because the writer appends straight to the same string and has no sub-message open
  // at that point.
  out.append(reinterpret_cast<const char*>(raw.data()), raw.size());
}

// An absent value writes nothing, while a present but empty one writes a tag and length 0. The
// reader can thus tell the two apart.
void AddBytes(protozero::pbf_writer& writer, uint32_t number,
              const std::optional<std::vector<uint8_t>>& bytes) {
  if (bytes) writer.add_bytes(number, reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

// Tests the value before anything is written, so a refused enum leaves no half field in the
// output.
template <class E>
[[nodiscard]] Status AddEnum(protozero::pbf_writer& writer, uint32_t number, E value,
                             const char* message) {
  if (!Known(value))
    return Fail(Field(message, number) + ": enum value " +
                std::to_string(static_cast<int32_t>(value)) + " is outside its set");
  writer.add_enum(number, static_cast<int32_t>(value));
  return {};
}

[[nodiscard]] Status Write(std::string& out, const MachineStatus& m) {
  protozero::pbf_writer writer(out);
  // Without a status this fails, as 0 is not a known code. A nested MachineStatus therefore makes
  // its whole outer message fail too.
  if (auto ok = AddEnum(writer, 1, m.status.value_or(MachineStatusCode{}), "MachineStatus"); !ok)
    return ok;
  // An empty owner is left out, so the wire does not distinguish it from a missing one.
  if (!m.owner.empty()) writer.add_string(2, m.owner);
  Append(out, m.unknownFields);
  return {};
}

[[nodiscard]] Status Write(std::string& out, const PlayerInfo& m) {
  protozero::pbf_writer writer(out);
  // A missing playerId is skipped without an error here; CheckRequired is what reports it.
  if (m.playerId) writer.add_string(1, *m.playerId);
  if (!m.playerName.empty()) writer.add_string(2, m.playerName);
  if (!m.avatar.empty()) writer.add_string(3, m.avatar);
  Append(out, m.unknownFields);
  return {};
}

// Finds the sub-message's Write among the overloads declared above this template, so the Write of
// a new sub-message type has to be placed before it.
template <class T>
[[nodiscard]] Status AddMessage(protozero::pbf_writer& writer, uint32_t number,
                                const std::optional<T>& sub) {
  if (!sub) return {};
  // The length precedes the contents on the wire, so the sub-message is built in a buffer of its
  // own first. If it fails, the outer message has not yet received a tag for it.
  std::string bytes;
  if (auto ok = Write(bytes, *sub); !ok) return ok;
  // Also written when the buffer is empty: a present sub-message without fields stays present for
  // the reader.
  writer.add_message(number, bytes);
  return {};
}

[[nodiscard]] Status Write(std::string& out, const LoginRequest& m) {
  protozero::pbf_writer writer(out);
  // Tests presence, not content: an empty access code is still sent.
  if (m.accessCode) writer.add_string(1, *m.accessCode);
  if (!m.gameId.empty()) writer.add_string(2, m.gameId);
  if (m.version != 0) writer.add_int32(3, m.version);
  Append(out, m.unknownFields);
  return {};
}

[[nodiscard]] Status Write(std::string& out, const LoginResponse& m) {
  protozero::pbf_writer writer(out);
  // Written even when false or absent, so an unset result reaches the other side as a present
  // false. To notice that it was unset, run CheckRequired before serializing.
  writer.add_bool(1, m.result.value_or(false));
  if (!m.cause.empty()) writer.add_string(2, m.cause);
  if (!m.playerId.empty()) writer.add_string(3, m.playerId);
  if (!m.accessCode.empty()) writer.add_string(4, m.accessCode);
  if (m.wattingSeconds != 0) writer.add_int32(5, m.wattingSeconds);
  if (m.serverTime != 0) writer.add_int64(6, m.serverTime);
  if (auto ok = AddMessage(writer, 7, m.machineStatus); !ok) return ok;
  if (!m.reconnectToken.empty()) writer.add_string(8, m.reconnectToken);
  // The value left off the wire is 1 here, not 0: a 0 is written out, a 1 is not. For the round
  // trip to hold, a fresh struct has to start at 1, since Read leaves the member alone when the
  // field is absent.
  if (m.framePerUpdate != 1) writer.add_int32(9, m.framePerUpdate);
  Append(out, m.unknownFields);
  return {};
}

// Request and response have the same fields and numbers, so one body serves both; a change here
// alters both directions.
template <class Ping>
[[nodiscard]] Status WritePing(std::string& out, const Ping& m) {
  protozero::pbf_writer writer(out);
  if (!m.payload.empty()) writer.add_string(1, m.payload);
  if (m.index != 0) writer.add_int64(2, m.index);
  Append(out, m.unknownFields);
  return {};
}
[[nodiscard]] Status Write(std::string& out, const PingRequest& m) { return WritePing(out, m); }
[[nodiscard]] Status Write(std::string& out, const PingResponse& m) { return WritePing(out, m); }

// These messages have no fields of their own. A newly made one serializes to zero bytes, which is
// a valid protobuf message.
template <class Empty>
[[nodiscard]] Status WriteEmpty(std::string& out, const Empty& m) {
  Append(out, m.unknownFields);
  return {};
}
[[nodiscard]] Status Write(std::string& out, const IdleCheckRequest& m) {
  return WriteEmpty(out, m);
}
[[nodiscard]] Status Write(std::string& out, const MessageResumeRequest& m) {
  return WriteEmpty(out, m);
}

[[nodiscard]] Status Write(std::string& out, const MessageMachineStatusChanged& m) {
  protozero::pbf_writer writer(out);
  // Here status is a sub-message, not an enum, and may be absent without an error.
  if (auto ok = AddMessage(writer, 1, m.status); !ok) return ok;
  Append(out, m.unknownFields);
  return {};
}

[[nodiscard]] Status Write(std::string& out, const MessagePauseRequest& m) {
  protozero::pbf_writer writer(out);
  // The request cannot be written without a status: the 0 that stands in for an absent one is
  // neither 1 nor 2.
  if (auto ok = AddEnum(writer, 1, m.status.value_or(PauseStatusCode{}), "MessagePauseRequest");
      !ok)
    return ok;
  Append(out, m.unknownFields);
  return {};
}

[[nodiscard]] Status Write(std::string& out, const MessagePauseResponse& m) {
  protozero::pbf_writer writer(out);
  if (auto ok = AddEnum(writer, 1, m.status.value_or(PauseStatusCode{}), "MessagePauseResponse");
      !ok)
    return ok;
  if (auto ok = AddMessage(writer, 2, m.player); !ok) return ok;
  // A bad code in here is reported as "MachineStatus field 1", the inner position, not as field 3
  // of the response.
  if (auto ok = AddMessage(writer, 3, m.machineStatus); !ok) return ok;
  Append(out, m.unknownFields);
  return {};
}

// MessageResumeResponse, PlayerLeaveResponse and PlayerJoinResponse share one shape.
template <class PlayerChange>
[[nodiscard]] Status WritePlayerChange(std::string& out, const PlayerChange& m) {
  protozero::pbf_writer writer(out);
  // Either sub-message may be absent; with both absent and nothing unknown the output is empty.
  if (auto ok = AddMessage(writer, 1, m.player); !ok) return ok;
  if (auto ok = AddMessage(writer, 2, m.machineStatus); !ok) return ok;
  Append(out, m.unknownFields);
  return {};
}
[[nodiscard]] Status Write(std::string& out, const MessageResumeResponse& m) {
  return WritePlayerChange(out, m);
}
[[nodiscard]] Status Write(std::string& out, const PlayerLeaveResponse& m) {
  return WritePlayerChange(out, m);
}
[[nodiscard]] Status Write(std::string& out, const PlayerJoinResponse& m) {
  return WritePlayerChange(out, m);
}

// UploadGameState (frame required) and MessageFrameStart (frame optional) share one shape.
[[nodiscard]] Status Write(std::string& out, const UploadGameState& m) {
  protozero::pbf_writer writer(out);
  // Frame 0 is written explicitly, because the reader records presence for this message. An absent
  // frame is sent as 0 as well.
  writer.add_int32(1, m.frame.value_or(0));
  AddBytes(writer, 2, m.state);
  Append(out, m.unknownFields);
  return {};
}

[[nodiscard]] Status Write(std::string& out, const MessageFrameStart& m) {
  protozero::pbf_writer writer(out);
  // Unlike in UploadGameState, frame is a plain integer here, so 0 is left out and looks the same
  // as an absent field to the reader.
  if (m.frame != 0) writer.add_int32(1, m.frame);
  AddBytes(writer, 2, m.state);
  Append(out, m.unknownFields);
  return {};
}

[[nodiscard]] Status Write(std::string& out, const FrameInfo& m) {
  protozero::pbf_writer writer(out);
  // A plain number, not an enum: no set of known values is applied when writing or reading it.
  if (m.status != 0) writer.add_int32(1, m.status);
  AddBytes(writer, 2, m.input1);
  AddBytes(writer, 3, m.input2);
  Append(out, m.unknownFields);
  return {};
}

[[nodiscard]] Status Write(std::string& out, const MessageInput& m) {
  protozero::pbf_writer writer(out);
  // A present but empty input is still sent, as a field of length 0.
  AddBytes(writer, 1, m.input);
  Append(out, m.unknownFields);
  return {};
}

// ---- reading ----------------------------------------------------------------------------

// One field at a time: the wire type is tested before any getter, because protozero's getters
// assert on the wrong one. Every Read merges into what `into` already holds.
class FieldReader {
 public:
  // Keeps a view of the bytes and the bare name pointer, not copies, so both must outlive the
  // reader. The name serves the error texts alone.
  FieldReader(protozero::data_view data, const char* message) : reader_(data), message_(message) {}

  // Advances to the next field; false at the end.
  [[nodiscard]] bool Next() {
    // Taken before next() consumes the tag, so that Keep can copy the field from its very first
    // byte.
    start_ = reader_.data().data();
    return reader_.next();
  }
  [[nodiscard]] uint32_t number() const { return reader_.tag(); }

  [[nodiscard]] Status Int32(int32_t& into) {
    if (auto ok = Expect(pbf_wire_type::varint); !ok) return ok;
    // Read as 64 bits and cut to the low 32, since a negative int32 travels as a sign-extended
    // ten-byte varint. A value too large for 32 bits wraps instead of failing: 4294967297 becomes
    // 1.
    into = static_cast<int32_t>(reader_.get_int64());
    return {};
  }
  // Chosen by overload when the member is optional, which records that the field was there even if
  // its value is 0. On failure `into` keeps what it had.
  [[nodiscard]] Status Int32(std::optional<int32_t>& into) {
    int32_t value = 0;
    if (auto ok = Int32(value); !ok) return ok;
    into = value;
    return {};
  }
  [[nodiscard]] Status Int64(int64_t& into) {
    if (auto ok = Expect(pbf_wire_type::varint); !ok) return ok;
    into = reader_.get_int64();
    return {};
  }
  // Any varint counts, also one longer than a byte.
  [[nodiscard]] Status Bool(std::optional<bool>& into) {
    if (auto ok = Expect(pbf_wire_type::varint); !ok) return ok;
    // The whole varint is compared, so 256 is true although its low byte is 0.
    into = reader_.get_uint64() != 0;
    return {};
  }
  // An unknown enum value rejects the entire message, whereas an unknown field number is merely
  // kept. A peer that sends a new code, say 7 for MachineStatus, cannot be read until Known admits
  // it.
  template <class E>
  [[nodiscard]] Status Enum(std::optional<E>& into) {
    if (auto ok = Expect(pbf_wire_type::varint); !ok) return ok;
    // Cut to 32 bits before the test, so Known judges the value that would be stored.
    const auto value = static_cast<E>(static_cast<int32_t>(reader_.get_int64()));
    if (!Known(value))
      return Fail(Field(message_, number()) + ": enum value " +
                  std::to_string(static_cast<int32_t>(value)) + " is outside its set");
    into = value;
    return {};
  }
  // A later occurrence replaces the earlier one.
  [[nodiscard]] Status String(std::string& into) {
    if (auto ok = Expect(pbf_wire_type::length_delimited); !ok) return ok;
    into = reader_.get_string();
    return {};
  }
  // The optional form tells an empty string on the wire from no field at all; the plain form above
  // cannot.
  [[nodiscard]] Status String(std::optional<std::string>& into) {
    if (auto ok = Expect(pbf_wire_type::length_delimited); !ok) return ok;
    into = reader_.get_string();
    return {};
  }
  // A later occurrence is appended.
  [[nodiscard]] Status Bytes(std::optional<std::vector<uint8_t>>& into) {
    if (auto ok = Expect(pbf_wire_type::length_delimited); !ok) return ok;
    const protozero::data_view view = reader_.get_view();
    // Creates the vector even for a field of length 0, which then counts as present. Bytes AA
    // followed by a second occurrence BB give AA BB.
    if (!into) into.emplace();
    into->insert(into->end(), view.data(), view.data() + view.size());
    return {};
  }
  // A later occurrence is merged into the sub-message read so far.
  template <class T>
  [[nodiscard]] Status Message(std::optional<T>& into);

  // A field this message does not know: kept raw, tag included.
  void Keep(std::vector<uint8_t>& unknown) {
    // Has to follow Next directly, with no getter in between, because skip() acts on the field
    // whose value is still unread. Field 12 holding varint 5 is kept as the two bytes 60 05.
    reader_.skip();
    const char* end = reader_.data().data();
    unknown.insert(unknown.end(), start_, end);
  }

 private:
  // Turns a wrong wire type into an error text instead of an assertion, for example "LoginRequest
  // field 3: wire type 2 instead of 0". Every typed getter calls it before touching the value.
  [[nodiscard]] Status Expect(pbf_wire_type type) const {
    if (reader_.wire_type() == type) return {};
    return Fail(Field(message_, number()) + ": wire type " +
                std::to_string(static_cast<int>(reader_.wire_type())) + " instead of " +
                std::to_string(static_cast<int>(type)));
  }

  protozero::pbf_reader reader_;
  const char* message_;
  // Start of the current field's tag inside the input; null until the first Next.
  const char* start_ = nullptr;
};

// Each Read walks the fields of one message.
// Reads every field of one message. `field` reads the numbers it knows and answers none for
// the others, which are kept as they came so that they are written back.
template <class Field>
[[nodiscard]] Status ReadFields(protozero::data_view data, const char* message,
                                std::vector<uint8_t>& unknown, Field&& field) {
  FieldReader f(data, message);
  while (f.Next()) {
    // Three outcomes: none means the number is unknown and the value is still unread, a failed
    // Status ends the message, and a good one moves on. A callback must not read anything before
    // it answers none.
    std::optional<Status> ok = field(f);
    if (!ok) {
      f.Keep(unknown);
      continue;
    }
    // Stops at the first bad field and leaves `into` partly filled; Deserialize discards it in
    // that case.
    if (!*ok) return *ok;
  }
  return {};
}

[[nodiscard]] Status Read(protozero::data_view data, MachineStatus& into) {
  return ReadFields(data, "MachineStatus", into.unknownFields,
                    [&](FieldReader& f) -> std::optional<Status> {
                      switch (f.number()) {
                        case 1:
                          // On a repeated status the last one stays, but each occurrence has to be
                          // a known code.
                          return f.Enum(into.status);
                        case 2:
                          return f.String(into.owner);
                        default:
                          return std::nullopt;
                      }
                    });
}

[[nodiscard]] Status Read(protozero::data_view data, PlayerInfo& into) {
  return ReadFields(data, "PlayerInfo", into.unknownFields,
                    [&](FieldReader& f) -> std::optional<Status> {
                      switch (f.number()) {
                        case 1:
                          // Lands in the optional overload, so CheckRequired can later tell
                          // whether the id was sent.
                          return f.String(into.playerId);
                        case 2:
                          return f.String(into.playerName);
                        case 3:
                          return f.String(into.avatar);
                        default:
                          return std::nullopt;
                      }
                    });
}

// Defined after the Read functions of MachineStatus and PlayerInfo because it finds just the
// overloads declared above it. A new sub-message type needs its Read placed before this point.
template <class T>
Status FieldReader::Message(std::optional<T>& into) {
  if (auto ok = Expect(pbf_wire_type::length_delimited); !ok) return ok;
  const protozero::data_view view = reader_.get_view();
  // Created once, then merged into: a first player with a playerId and a second with a playerName
  // end as one player holding both.
  if (!into) into.emplace();
  return Read(view, *into);
}

[[nodiscard]] Status Read(protozero::data_view data, LoginRequest& into) {
  return ReadFields(data, "LoginRequest", into.unknownFields,
                    [&](FieldReader& f) -> std::optional<Status> {
                      switch (f.number()) {
                        case 1:
                          return f.String(into.accessCode);
                        case 2:
                          return f.String(into.gameId);
                        case 3:
                          return f.Int32(into.version);
                        default:
                          return std::nullopt;
                      }
                    });
}

[[nodiscard]] Status Read(protozero::data_view data, LoginResponse& into) {
  return ReadFields(data, "LoginResponse", into.unknownFields,
                    [&](FieldReader& f) -> std::optional<Status> {
                      switch (f.number()) {
                        case 1:
                          return f.Bool(into.result);
                        case 2:
                          return f.String(into.cause);
                        case 3:
                          return f.String(into.playerId);
                        case 4:
                          return f.String(into.accessCode);
                        case 5:
                          return f.Int32(into.wattingSeconds);
                        case 6:
                          return f.Int64(into.serverTime);
                        case 7:
                          // Any failure inside the nested message fails the login response as a
                          // whole.
                          return f.Message(into.machineStatus);
                        case 8:
                          return f.String(into.reconnectToken);
                        case 9:
                          return f.Int32(into.framePerUpdate);
                        default:
                          return std::nullopt;
                      }
                    });
}

// The type name is passed in because the template has no other way to name the message in its
// errors.
template <class Ping>
[[nodiscard]] Status ReadPing(protozero::data_view data, Ping& into, const char* name) {
  return ReadFields(data, name, into.unknownFields, [&](FieldReader& f) -> std::optional<Status> {
    switch (f.number()) {
      case 1:
        return f.String(into.payload);
      case 2:
        // Must stay 64 bits wide: Pinger uses its send time as the index, in milliseconds since
        // year 1, and compares the answer with it exactly.
        return f.Int64(into.index);
      default:
        return std::nullopt;
    }
  });
}
[[nodiscard]] Status Read(protozero::data_view data, PingRequest& into) {
  return ReadPing(data, into, "PingRequest");
}
[[nodiscard]] Status Read(protozero::data_view data, PingResponse& into) {
  return ReadPing(data, into, "PingResponse");
}

// No number is known here, so each field goes to unknownFields and no Status failure can arise;
// malformed input still throws.
template <class Empty>
[[nodiscard]] Status ReadEmpty(protozero::data_view data, Empty& into, const char* name) {
  FieldReader f(data, name);
  while (f.Next()) f.Keep(into.unknownFields);
  return {};
}
[[nodiscard]] Status Read(protozero::data_view data, IdleCheckRequest& into) {
  return ReadEmpty(data, into, "IdleCheckRequest");
}
[[nodiscard]] Status Read(protozero::data_view data, MessageResumeRequest& into) {
  return ReadEmpty(data, into, "MessageResumeRequest");
}

[[nodiscard]] Status Read(protozero::data_view data, MessageMachineStatusChanged& into) {
  return ReadFields(data, "MessageMachineStatusChanged", into.unknownFields,
                    [&](FieldReader& f) -> std::optional<Status> {
                      switch (f.number()) {
                        case 1:
                          return f.Message(into.status);
                        default:
                          return std::nullopt;
                      }
                    });
}

[[nodiscard]] Status Read(protozero::data_view data, MessagePauseRequest& into) {
  return ReadFields(data, "MessagePauseRequest", into.unknownFields,
                    [&](FieldReader& f) -> std::optional<Status> {
                      switch (f.number()) {
                        case 1:
                          // A request without this field reads without error and leaves status
                          // absent, for CheckRequired to find.
                          return f.Enum(into.status);
                        default:
                          return std::nullopt;
                      }
                    });
}

[[nodiscard]] Status Read(protozero::data_view data, MessagePauseResponse& into) {
  return ReadFields(data, "MessagePauseResponse", into.unknownFields,
                    [&](FieldReader& f) -> std::optional<Status> {
                      switch (f.number()) {
                        case 1:
                          return f.Enum(into.status);
                        case 2:
                          return f.Message(into.player);
                        case 3:
                          return f.Message(into.machineStatus);
                        default:
                          return std::nullopt;
                      }
                    });
}

// Mirrors WritePlayerChange: the numbers 1 and 2 must stay the same in both.
template <class PlayerChange>
[[nodiscard]] Status ReadPlayerChange(protozero::data_view data, PlayerChange& into,
                                      const char* name) {
  return ReadFields(data, name, into.unknownFields, [&](FieldReader& f) -> std::optional<Status> {
    switch (f.number()) {
      case 1:
        return f.Message(into.player);
      case 2:
        return f.Message(into.machineStatus);
      default:
        return std::nullopt;
    }
  });
}
[[nodiscard]] Status Read(protozero::data_view data, MessageResumeResponse& into) {
  return ReadPlayerChange(data, into, "MessageResumeResponse");
}
[[nodiscard]] Status Read(protozero::data_view data, PlayerLeaveResponse& into) {
  return ReadPlayerChange(data, into, "PlayerLeaveResponse");
}
[[nodiscard]] Status Read(protozero::data_view data, PlayerJoinResponse& into) {
  return ReadPlayerChange(data, into, "PlayerJoinResponse");
}

template <class FrameAndState>
[[nodiscard]] Status ReadFrameAndState(protozero::data_view data, FrameAndState& into,
                                       const char* name) {
  return ReadFields(data, name, into.unknownFields, [&](FieldReader& f) -> std::optional<Status> {
    switch (f.number()) {
      case 1:
        // The member's type selects the overload: the optional frame of UploadGameState records
        // presence, the plain one of MessageFrameStart does not.
        return f.Int32(into.frame);
      case 2:
        return f.Bytes(into.state);
      default:
        return std::nullopt;
    }
  });
}
[[nodiscard]] Status Read(protozero::data_view data, UploadGameState& into) {
  return ReadFrameAndState(data, into, "UploadGameState");
}
[[nodiscard]] Status Read(protozero::data_view data, MessageFrameStart& into) {
  return ReadFrameAndState(data, into, "MessageFrameStart");
}

[[nodiscard]] Status Read(protozero::data_view data, FrameInfo& into) {
  return ReadFields(data, "FrameInfo", into.unknownFields,
                    [&](FieldReader& f) -> std::optional<Status> {
                      switch (f.number()) {
                        case 1:
                          return f.Int32(into.status);
                        case 2:
                          // The two inputs collect separately; a repeated field 2 extends input1
                          // and leaves input2 alone.
                          return f.Bytes(into.input1);
                        case 3:
                          return f.Bytes(into.input2);
                        default:
                          return std::nullopt;
                      }
                    });
}

[[nodiscard]] Status Read(protozero::data_view data, MessageInput& into) {
  return ReadFields(data, "MessageInput", into.unknownFields,
                    [&](FieldReader& f) -> std::optional<Status> {
                      switch (f.number()) {
                        case 1:
                          return f.Bytes(into.input);
                        default:
                          return std::nullopt;
                      }
                    });
}

// ---- required fields --------------------------------------------------------------------

[[nodiscard]] Status Missing(const char* message, const char* field) {
  return Fail(std::string(message) + " lacks its required " + field);
}

// An absent sub-message passes, while a present one must have its own required fields. A login
// response without machineStatus is complete; one whose machineStatus lacks a status is not.
template <class T>
[[nodiscard]] Status Sub(const std::optional<T>& sub) {
  return sub ? CheckRequired(*sub) : Status{};
}

// Messages without required fields of their own or below.
template <class T>
constexpr bool kNothingRequired =
    std::is_same_v<T, PingRequest> || std::is_same_v<T, PingResponse> ||
    std::is_same_v<T, IdleCheckRequest> || std::is_same_v<T, MessageResumeRequest> ||
    std::is_same_v<T, FrameInfo> || std::is_same_v<T, MessageFrameStart> ||
    std::is_same_v<T, MessageInput>;

}  // namespace

// Reports the first required field that is missing. Neither Serialize nor Deserialize calls it, so
// a message that was read without error may still be incomplete until this has run.
template <class T>
Status CheckRequired(const T& m) {
  if constexpr (kNothingRequired<T>) {
    return {};
  } else if constexpr (std::is_same_v<T, MachineStatus>) {
    return m.status ? Status{} : Missing("MachineStatus", "status");
  } else if constexpr (std::is_same_v<T, PlayerInfo>) {
    return m.playerId ? Status{} : Missing("PlayerInfo", "playerId");
  } else if constexpr (std::is_same_v<T, LoginRequest>) {
    return m.accessCode ? Status{} : Missing("LoginRequest", "accessCode");
  } else if constexpr (std::is_same_v<T, LoginResponse>) {
    // Presence counts, not the value: a result of false passes.
    if (!m.result) return Missing("LoginResponse", "result");
    return Sub(m.machineStatus);
  } else if constexpr (std::is_same_v<T, MessageMachineStatusChanged>) {
    return Sub(m.status);
  } else if constexpr (std::is_same_v<T, MessagePauseRequest>) {
    return m.status ? Status{} : Missing("MessagePauseRequest", "status");
  } else if constexpr (std::is_same_v<T, MessagePauseResponse>) {
    // The message's own field is tested before its sub-messages, so with several gaps the outer
    // one is named.
    if (!m.status) return Missing("MessagePauseResponse", "status");
    if (auto ok = Sub(m.player); !ok) return ok;
    return Sub(m.machineStatus);
  } else if constexpr (std::is_same_v<T, UploadGameState>) {
    return m.frame ? Status{} : Missing("UploadGameState", "frame");
  } else {  // MessageResumeResponse, PlayerLeaveResponse, PlayerJoinResponse
    // New message types fall through to here unless they get a branch or an entry in
    // kNothingRequired. Without the members player and machineStatus they do not compile.
    if (auto ok = Sub(m.player); !ok) return ok;
    return Sub(m.machineStatus);
  }
}

template <class T>
Result<std::vector<uint8_t>> ProtoSerializer::Serialize(const T& message) const {
  std::string out;
  // The sole failure a Write reports is an enum outside its set. What was written up to then is
  // dropped with `out`.
  if (auto ok = Write(out, message); !ok) return Fail(ok.error());
  // The writer fills a std::string, so the bytes are copied once more into the vector that callers
  // get.
  return std::vector<uint8_t>(out.begin(), out.end());
}

// T occurs in the return type alone, so callers have to name it. The bytes do not say which
// message they hold, so the caller must know that beforehand.
template <class T>
Result<T> ProtoSerializer::Deserialize(std::span<const uint8_t> bytes) const {
  // Empty input is no error: it yields this fresh message unchanged.
  T message;
  // Protozero throws on truncated or malformed data, such as a length that runs past the end.
  // Catching it here covers nested messages too, since their Read runs inside this call.
  try {
    const protozero::data_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (auto ok = Read(data, message); !ok) return Fail(ok.error());
  } catch (const protozero::exception& error) {
    return Fail(std::string("malformed message: ") + error.what());
  }
  return message;
}

// The template bodies live in this source file, so other sources can link just the types
// instantiated here. A new message needs a Write, a Read, its place in CheckRequired and a line
// below.
#define TW_NETPLAY_MESSAGE(T)                                                       \
  template Result<std::vector<uint8_t>> ProtoSerializer::Serialize(const T&) const; \
  template Result<T> ProtoSerializer::Deserialize(std::span<const uint8_t>) const;  \
  template Status CheckRequired(const T&);

TW_NETPLAY_MESSAGE(msg_system::LoginRequest)
TW_NETPLAY_MESSAGE(msg_system::LoginResponse)
TW_NETPLAY_MESSAGE(msg_system::PingRequest)
TW_NETPLAY_MESSAGE(msg_system::PingResponse)
TW_NETPLAY_MESSAGE(msg_system::IdleCheckRequest)
TW_NETPLAY_MESSAGE(msg_system::PlayerInfo)
TW_NETPLAY_MESSAGE(msg_system::MachineStatus)
TW_NETPLAY_MESSAGE(msg_system::MessageMachineStatusChanged)
TW_NETPLAY_MESSAGE(msg_system::MessagePauseRequest)
TW_NETPLAY_MESSAGE(msg_system::MessagePauseResponse)
TW_NETPLAY_MESSAGE(msg_system::MessageResumeRequest)
TW_NETPLAY_MESSAGE(msg_system::MessageResumeResponse)
TW_NETPLAY_MESSAGE(msg_system::PlayerLeaveResponse)
TW_NETPLAY_MESSAGE(msg_system::PlayerJoinResponse)
TW_NETPLAY_MESSAGE(msg_system::UploadGameState)
TW_NETPLAY_MESSAGE(msg_ingame::MessageFrameStart)
TW_NETPLAY_MESSAGE(msg_ingame::FrameInfo)
TW_NETPLAY_MESSAGE(msg_ingame::MessageInput)

#undef TW_NETPLAY_MESSAGE

}  // namespace tw
