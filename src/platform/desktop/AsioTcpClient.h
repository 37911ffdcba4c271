// TCP sockets on Asio. One io_context runs on a worker thread that this client starts and joins;
// every socket operation is carried out there and every handler runs there. Any thread may call
// NewSocket; the sockets' own rules are those of TcpSocket.
#pragma once

#include <memory>

#include "platform/TcpClient.h"

namespace tw::platform::desktop {

class AsioTcpClient final : public TcpClient {
 public:
  AsioTcpClient();
  // Waits for the worker thread, which ends once every socket has been closed.
  ~AsioTcpClient() override;
  AsioTcpClient(const AsioTcpClient&) = delete;
  AsioTcpClient& operator=(const AsioTcpClient&) = delete;

  [[nodiscard]] std::unique_ptr<TcpSocket> NewSocket() override;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace tw::platform::desktop
