// Makes TCP sockets that share one worker thread for their completions. The device owns one;
// every socket it made must be destroyed before it. Any thread may call NewSocket.
#pragma once

#include <memory>

#include "platform/TcpSocket.h"

namespace tw::platform {

class TcpClient {
 public:
  virtual ~TcpClient() = default;
  [[nodiscard]] virtual std::unique_ptr<TcpSocket> NewSocket() = 0;
};

}  // namespace tw::platform
