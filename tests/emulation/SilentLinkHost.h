// Where a local-link guest looks for a host that is not there yet: a loopback port held bound
// but not listening, so that every attempt is refused at once, until Listen() opens it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace tw::test {

class SilentLinkHost {
 public:
  SilentLinkHost() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size) == 0)
      port_ = ntohs(at.sin_port);
  }
  ~SilentLinkHost() {
    if (fd_ >= 0) close(fd_);
  }
  SilentLinkHost(const SilentLinkHost&) = delete;
  SilentLinkHost& operator=(const SilentLinkHost&) = delete;

  // 0 when no port could be held.
  [[nodiscard]] uint32_t port() const { return port_; }
  [[nodiscard]] static uint32_t address() { return INADDR_LOOPBACK; }
  // From now on connections wait to be accepted.
  [[nodiscard]] bool Listen() { return listen(fd_, 1) == 0; }
  // Whether a guest dialled within `millis`.
  [[nodiscard]] bool Dialled(int millis) {
    pollfd wait{fd_, POLLIN, 0};
    return poll(&wait, 1, millis) == 1;
  }

 private:
  int fd_ = -1;
  uint32_t port_ = 0;
};

}  // namespace tw::test
