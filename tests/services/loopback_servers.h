#pragma once
// Servers on 127.0.0.1 (ephemeral ports) that the service tests start for themselves.

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

/// Accepts connections one at a time on its own thread until destroyed.
class LoopbackServer {
 public:
  using Serve = std::function<void(asio::ip::tcp::socket&)>;
  /// `receiveBuffer` > 0 shrinks the kernel's receive buffer of accepted connections, so that
  /// a sender soon has to wait for the reader.
  explicit LoopbackServer(Serve serve, int receiveBuffer = 0)
      : acceptor_(io_), serve_(std::move(serve)) {
    acceptor_.open(asio::ip::tcp::v4());
    if (receiveBuffer > 0)
      acceptor_.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
    acceptor_.bind({asio::ip::make_address("127.0.0.1"), 0});
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    thread_ = std::thread([this] { Run(); });
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer() {
    stopping_ = true;
    // Wakes the blocked accept; the loop sees the flag and ends.
    asio::io_context io;
    asio::ip::tcp::socket poke(io);
    asio::error_code ignored;
    poke.connect({asio::ip::make_address("127.0.0.1"), port_}, ignored);
    thread_.join();
  }
  std::uint16_t port() const { return port_; }
  int connections() const { return connections_; }

 private:
  void Run() {
    while (!stopping_) {
      asio::ip::tcp::socket socket(io_);
      asio::error_code error;
      acceptor_.accept(socket, error);
      if (error || stopping_) break;
      ++connections_;
      serve_(socket);
      socket.shutdown(asio::ip::tcp::socket::shutdown_both, error);
      socket.close(error);
    }
  }
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  Serve serve_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

/// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
inline std::uint16_t ClosedLoopbackPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
  return probe.local_endpoint().port();
}

/// An HTTP server that reads one request per connection and sends back a fixed answer.
class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(std::string response)
      : response_(std::move(response)), server_([this](asio::ip::tcp::socket& s) { Serve(s); }) {}
  /// A 200 answer carrying `body` with its length.
  static std::string Page(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }
  std::string Url(const std::string& path = "/store") const {
    return "http://127.0.0.1:" + std::to_string(server_.port()) + path;
  }
  int requests() const { return server_.connections(); }
  /// Called before the answer is sent (lets a test hold the answer back).
  std::function<void()> beforeAnswer;

 private:
  void Serve(asio::ip::tcp::socket& socket) {
    asio::streambuf request;
    asio::error_code error;
    asio::read_until(socket, request, "\r\n\r\n", error);
    if (error) return;
    if (beforeAnswer) beforeAnswer();
    asio::write(socket, asio::buffer(response_), error);
  }
  std::string response_;
  LoopbackServer server_;
};

/// A TCP server that keeps every byte each connection sends, in small reads.
class LoopbackSink {
 public:
  LoopbackSink() : server_([this](asio::ip::tcp::socket& s) { Serve(s); }) {}
  std::uint16_t port() const { return server_.port(); }
  /// How many connections were accepted.
  int connections() const { return server_.connections(); }
  /// Waits until `count` connections have ended; their bytes, in order of ending.
  std::vector<std::vector<std::uint8_t>> WaitForConnections(std::size_t count) {
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, std::chrono::seconds(20), [&] { return received_.size() >= count; });
    return received_;
  }

 private:
  void Serve(asio::ip::tcp::socket& socket) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[1024];
    asio::error_code error;
    for (;;) {
      const std::size_t n = socket.read_some(asio::buffer(chunk), error);
      bytes.insert(bytes.end(), chunk, chunk + n);
      if (error) break;
    }
    std::lock_guard lock(mutex_);
    received_.push_back(std::move(bytes));
    ended_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable ended_;
  std::vector<std::vector<std::uint8_t>> received_;
  LoopbackServer server_;
};

}  // namespace services_test
