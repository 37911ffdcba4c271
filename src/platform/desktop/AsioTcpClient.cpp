/*
 * Carries out TCP connects, reads and writes on one io_context thread. An AsioTcpSocket is a thin
 * handle over a shared SocketState; each operation posts itself to the worker holding a shared_ptr
 * to that state, so the state outlives the handle until its last completion has run. Results reach
 * the caller through Deliver, which handlerLock_ orders against Close. Writes go through a queue
 * under writeLock_, with one in progress at a time.
 */
#include "platform/desktop/AsioTcpClient.h"

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace tw::platform::desktop {

using asio::ip::tcp;

// Member order matters: `work` is built from `io`. The guard keeps io.run() from returning while
// no operation is pending.
struct AsioTcpClient::Worker {
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
  std::thread thread;
};

namespace {

// What a socket's pending operations share with it. The asio objects are touched only on the
// worker thread; the caller's side reaches them by posting there.
class SocketState : public std::enable_shared_from_this<SocketState> {
 public:
  explicit SocketState(asio::io_context& io) : io_(io), socket_(io), resolver_(io) {}

  void Connect(std::string host, uint16_t port, IpFamily family, TcpSocket::ConnectHandler done) {
    asio::post(io_, [self = shared_from_this(), host = std::move(host), port, family,
                     done = std::move(done)]() mutable {
      self->resolver_.async_resolve(
          host, std::to_string(port), tcp::resolver::numeric_service,
          [self, family, done = std::move(done)](const asio::error_code& error,
                                                 const tcp::resolver::results_type& results) {
            self->Resolved(error, results, family, done);
          });
    });
  }

  void Read(std::span<uint8_t> into, TcpSocket::ReadHandler done) {
    // The handler takes 0 as the peer's close, so `into` must not be empty: a read into an empty
    // span also completes with 0.
    asio::post(io_, [self = shared_from_this(), into, done = std::move(done)]() mutable {
      self->socket_.async_read_some(
          asio::buffer(into.data(), into.size()),
          [self, done = std::move(done)](const asio::error_code& error, size_t count) {
            if (error == asio::error::eof)
              self->Deliver([&] { done(size_t{0}); });
            else if (error)
              self->Deliver([&] { done(Fail(error.message())); });
            else
              self->Deliver([&] { done(count); });
          });
    });
  }

  void Write(std::vector<uint8_t> bytes) {
    // Only an early way out; WriteFront checks again on the worker and drops the queue if the
    // connection has ended since.
    if (!connected_) return;
    std::lock_guard guard(writeLock_);
    writes_.push_back(std::move(bytes));
    // While writing_ is set, a chain of WriteFront calls is under way and will reach the new
    // entry. Starting a second chain could mix the bytes of two writes.
    if (writing_) return;
    writing_ = true;
    asio::post(io_, [self = shared_from_this()] { self->WriteFront(); });
  }

  void Close() {
    {
      // Taking this lock waits for a handler running on the worker. Once closed_ is set, Deliver
      // drops whatever completes later.
      std::lock_guard guard(handlerLock_);
      if (closed_) return;
      closed_ = true;
    }
    // The lock is already released here. Holding it during the wait below would deadlock with a
    // worker that is itself waiting for it in Deliver.
    connected_ = false;
    auto shut = [self = shared_from_this()] {
      asio::error_code ignored;
      self->resolver_.cancel();
      self->socket_.shutdown(tcp::socket::shutdown_both, ignored);
      self->socket_.close(ignored);
    };
    // A read under way writes into the caller's buffer until the worker has closed the socket,
    // so a caller on another thread waits for that: its buffer may go once Close returns.
    if (io_.get_executor().running_in_this_thread() || io_.stopped()) {
      // On the worker thread, waiting for a posted call would block the thread that has to run it,
      // so the socket is closed directly.
      shut();
      return;
    }
    std::promise<void> done;
    std::future<void> closed = done.get_future();
    asio::post(io_, [shut, &done] {
      shut();
      done.set_value();
    });
    // The wait is cut into steps of 20 ms because a stopped io_context never runs the posted call,
    // and a plain wait would then not end.
    while (closed.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
      if (io_.stopped()) return;  // the worker has ended: nothing reads any more
  }

 private:
  // Runs `call` unless the socket was closed; Close waits for a call under way.
  template <class F>
  void Deliver(F&& call) {
    std::lock_guard guard(handlerLock_);
    if (!closed_) call();
  }

  [[nodiscard]] bool IsClosed() {
    std::lock_guard guard(handlerLock_);
    return closed_;
  }

  void Resolved(const asio::error_code& error, const tcp::resolver::results_type& results,
                IpFamily family, const TcpSocket::ConnectHandler& done) {
    if (error) {
      Deliver([&] { done({TcpConnectOutcome::Kind::Failed, error.message()}); });
      return;
    }
    std::vector<tcp::endpoint> endpoints;
    for (const auto& entry : results) {
      const tcp::endpoint endpoint = entry.endpoint();
      // Keeps an address when both sides agree: for V4, an IPv4 address compares false with false.
      // A host with two IPv4 addresses and one IPv6 address leaves one endpoint when V6 is asked
      // for.
      if (endpoint.address().is_v6() == (family == IpFamily::V6)) endpoints.push_back(endpoint);
    }
    if (endpoints.empty()) {
      Deliver([&] { done({TcpConnectOutcome::Kind::NoAddressOfFamily, {}}); });
      return;
    }
    // async_connect opens the socket anew, so without this check it would revive one that Close
    // has already shut. A Close after the check is harmless, because its shut runs on this same
    // thread later and closes the new attempt.
    if (IsClosed()) return;
    asio::async_connect(
        socket_, endpoints,
        [self = shared_from_this(), done](const asio::error_code& failure, const tcp::endpoint&) {
          self->Connected(failure, done);
        });
  }

  void Connected(const asio::error_code& error, const TcpSocket::ConnectHandler& done) {
    if (error) {
      Deliver([&] { done({TcpConnectOutcome::Kind::Failed, error.message()}); });
      return;
    }
    asio::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    Deliver([&] {
      // Set inside Deliver so that a closed socket never becomes connected again, and before
      // `done` so that the handler can already write.
      connected_ = true;
      done({TcpConnectOutcome::Kind::Connected, {}});
    });
  }

  // Runs on the worker with writing_ set. It either starts the front write or, when nothing is
  // left or the connection is gone, empties the queue and clears writing_ so that a later Write
  // can start a new chain.
  void WriteFront() {
    std::unique_lock lock(writeLock_);
    if (writes_.empty() || !connected_ || !socket_.is_open()) {
      writes_.clear();
      writing_ = false;
      return;
    }
    // The lock can go during the write because push_back on a deque leaves references to its
    // elements valid, and only the completion below removes the front.
    const std::vector<uint8_t>& front = writes_.front();  // stays put until its write ends
    lock.unlock();
    asio::async_write(socket_, asio::buffer(front),
                      [self = shared_from_this()](const asio::error_code& error, size_t) {
                        {
                          std::lock_guard guard(self->writeLock_);
                          self->writes_.pop_front();
                          // The WriteFront call that follows sees this and drops the remaining
                          // writes.
                          if (error) self->connected_ = false;
                        }
                        self->WriteFront();
                      });
  }

  asio::io_context& io_;
  tcp::socket socket_;
  tcp::resolver resolver_;

  std::recursive_mutex handlerLock_;  // held while a handler runs; a handler may close
  bool closed_ = false;               // under handlerLock_
  std::atomic<bool> connected_{false};

  std::mutex writeLock_;
  std::deque<std::vector<uint8_t>> writes_;  // the front one is being written
  bool writing_ = false;
};

class AsioTcpSocket final : public TcpSocket {
 public:
  explicit AsioTcpSocket(asio::io_context& io) : state_(std::make_shared<SocketState>(io)) {}
  ~AsioTcpSocket() override { state_->Close(); }
  AsioTcpSocket(const AsioTcpSocket&) = delete;
  AsioTcpSocket& operator=(const AsioTcpSocket&) = delete;

  void AsyncConnect(std::string host, uint16_t port, IpFamily family,
                    ConnectHandler done) override {
    state_->Connect(std::move(host), port, family, std::move(done));
  }
  void AsyncRead(std::span<uint8_t> into, ReadHandler done) override {
    state_->Read(into, std::move(done));
  }
  void Write(std::vector<uint8_t> bytes) override { state_->Write(std::move(bytes)); }
  void Close() override { state_->Close(); }

 private:
  std::shared_ptr<SocketState> state_;
};

}  // namespace

AsioTcpClient::AsioTcpClient() : worker_(std::make_unique<Worker>()) {
  // The raw pointer stays valid because the destructor joins the thread before worker_ is freed.
  worker_->thread = std::thread([worker = worker_.get()] { worker->io.run(); });
}

AsioTcpClient::~AsioTcpClient() {
  // Must come before the join: with the guard held, run() would not return.
  worker_->work.reset();
  worker_->thread.join();
}

std::unique_ptr<TcpSocket> AsioTcpClient::NewSocket() {
  return std::make_unique<AsioTcpSocket>(worker_->io);
}

}  // namespace tw::platform::desktop
