// One TCP connection to a server named by host and port, driven by completions. The caller asks
// for a connect or a read and hands over a handler; writes are queued and go out whole, in the
// order they were issued, without reporting back.
// Threads: every operation may be called from any thread. Handlers run on the owning TcpClient's
// worker thread, one at a time across all of its sockets. Once Close() or the destructor has
// returned, no handler of this socket runs any more; both may be called from inside a handler.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace tw::platform {

enum class IpFamily { V4, V6 };

struct TcpConnectOutcome {
  enum class Kind {
    Connected,
    NoAddressOfFamily,  // the host resolved, but not to an address of the asked family
    Failed,             // refused, unreachable, unknown host; `error` says which
  };
  Kind kind = Kind::Failed;
  std::string error;
};

class TcpSocket {
 public:
  using ConnectHandler = std::function<void(TcpConnectOutcome)>;
  // The number of bytes read, 0 once the peer has closed its side, or the socket's error.
  using ReadHandler = std::function<void(Result<size_t>)>;

  virtual ~TcpSocket() = default;

  // Resolves `host` (a name or an address literal) and connects to its first reachable address
  // of `family`. A connected socket sends without delay (no Nagle). One connect per socket.
  virtual void AsyncConnect(std::string host, uint16_t port, IpFamily family,
                            ConnectHandler done) = 0;
  // Reads what has arrived, at most `into.size()` bytes. `into` must stay valid until the
  // handler ran or the socket was closed. One read at a time.
  virtual void AsyncRead(std::span<uint8_t> into, ReadHandler done) = 0;
  // Queues `bytes`; dropped when the socket is not connected. A failed write is not reported:
  // the next read fails instead.
  virtual void Write(std::vector<uint8_t> bytes) = 0;
  // Ends the connection; pending operations end without calling their handlers.
  virtual void Close() = 0;
};

}  // namespace tw::platform
