// A TCP server on a loopback address for the connection tests: accepts every client (the latest
// one is the current), records what it receives, optionally echoes it, and sends or closes on
// request. Runs its own io_context on a thread it joins; any test thread may call it.
#pragma once

#include <asio.hpp>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tw::test {

// Polls `done` until it holds or five seconds have passed.
template <class F>
bool WaitUntil(F done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class LoopbackPeer {
 public:
  explicit LoopbackPeer(bool ipv6, bool echo = false)
      : echo_(echo),
        acceptor_(
            io_, asio::ip::tcp::endpoint(ipv6 ? asio::ip::address_v6::loopback()
                                              : asio::ip::address(asio::ip::address_v4::loopback()),
                                         0)),
        port_(acceptor_.local_endpoint().port()) {
    Accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~LoopbackPeer() {
    asio::post(io_, [this] {
      asio::error_code ignored;
      acceptor_.close(ignored);
      if (socket_) socket_->close(ignored);
    });
    work_.reset();
    thread_.join();
  }

  [[nodiscard]] uint16_t port() const { return port_; }
  [[nodiscard]] int accepted() {
    std::lock_guard guard(lock_);
    return accepted_;
  }
  [[nodiscard]] std::vector<uint8_t> received() {
    std::lock_guard guard(lock_);
    return received_;
  }

  void Send(std::vector<uint8_t> bytes) {
    asio::post(io_, [this, bytes = std::move(bytes)] {
      asio::error_code ignored;
      if (socket_) asio::write(*socket_, asio::buffer(bytes), ignored);
    });
  }
  void Close() {
    asio::post(io_, [this] {
      asio::error_code ignored;
      if (socket_) socket_->close(ignored);
    });
  }

 private:
  void Accept() {
    acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
      if (error) return;
      socket_ = std::make_shared<asio::ip::tcp::socket>(std::move(socket));
      socket_->set_option(asio::ip::tcp::no_delay(true));
      {
        std::lock_guard guard(lock_);
        ++accepted_;
        received_.clear();
      }
      Read(socket_);
      Accept();
    });
  }
  void Read(const std::shared_ptr<asio::ip::tcp::socket>& socket) {
    socket->async_read_some(asio::buffer(chunk_),
                            [this, socket](const asio::error_code& error, size_t count) {
                              if (error || socket != socket_) return;
                              {
                                std::lock_guard guard(lock_);
                                received_.insert(received_.end(), chunk_.begin(),
                                                 chunk_.begin() + static_cast<ptrdiff_t>(count));
                              }
                              asio::error_code ignored;
                              if (echo_) asio::write(*socket, asio::buffer(chunk_, count), ignored);
                              Read(socket);
                            });
  }

  const bool echo_;
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(io_);
  asio::ip::tcp::acceptor acceptor_;
  const uint16_t port_;
  std::shared_ptr<asio::ip::tcp::socket> socket_;  // io thread only
  std::array<uint8_t, 65536> chunk_{};             // io thread only
  std::mutex lock_;
  int accepted_ = 0;
  std::vector<uint8_t> received_;
  std::thread thread_;
};

// A loopback port where nothing listens. The port stays bound (never listening) for the whole
// test process, so no test running beside this one can be given it and answer by mistake.
inline uint16_t UnusedPort() {
  static asio::io_context io;
  static asio::ip::tcp::socket held(io);
  static const uint16_t port = [] {
    held.open(asio::ip::tcp::v4());
    held.bind({asio::ip::address_v4::loopback(), 0});
    return held.local_endpoint().port();
  }();
  return port;
}

}  // namespace tw::test
