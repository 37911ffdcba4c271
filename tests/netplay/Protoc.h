// protoc on the wire schema, as the reference encoder: text format in, message bytes out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tw::test {

// `type` is "msg_system.LoginRequest" or "msg_ingame.FrameInfo".
inline std::vector<uint8_t> ProtocEncode(const std::string& type, const std::string& text) {
  const std::string file = type.substr(0, type.find('.')) + ".proto";
  const std::string in = testing::TempDir() + "/protoc_in.txt";
  const std::string out = testing::TempDir() + "/protoc_out.bin";
  std::ofstream(in) << text;
  const std::string command = std::string(TW_PROTOC) + " --proto_path=" TW_PROTO_DIR +
                              " --encode=" + type + " " + file + " < " + in + " > " + out;
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "protoc refused: " << text;
    return {};
  }
  std::ifstream result(out, std::ios::binary);
  return {std::istreambuf_iterator<char>(result), std::istreambuf_iterator<char>()};
}

}  // namespace tw::test
