#pragma once
// The process-wide connection to the character server (the legacy login). The game itself
// never calls it; the legacy login tool does.

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "services/character_data.h"
#include "services/character_protocol.h"
#include "services/socket_deadline.h"

namespace services {

class communication {
 public:
  /// The character server's port.
  static constexpr std::uint16_t kPort = 5566;

  /// The single instance, made on first use (from any thread).
  static communication& Instance();

  communication(const communication&) = delete;
  communication& operator=(const communication&) = delete;

  /// Connects to the character server (the host setting) on port 5566. Failures, an unset
  /// host among them, are thrown to the caller.
  void connect();
  /// Connects to `host` on `port`; an open connection is closed first. Throws on failure, with
  /// `timed_out` when the name lookup or the server does not answer within the time-out and
  /// `operation_aborted` when close() ends it.
  void connect(const std::string& host, std::uint16_t port);
  /// Sends one login message; logins from several threads go one after another. A write that
  /// does not end within the time-out, or that close() ends, is logged and closes the
  /// connection. Throws std::logic_error when not connected.
  void login(std::string_view id, std::string_view password);
  /// Closes the stream, then the connection; from any thread, also while a connect or a login
  /// is under way: that one is ended first, and close() returns once it has let go.
  void close();
  /// Whether a connection is open.
  bool connected();
  /// Whether a connect or a login is waiting on the network (a login's message is built first).
  bool busy() const { return deadline_.running(); }

  /// How long a connect or a login's write may take (the build's setting, 10 s unless set).
  void SetTimeout(std::chrono::milliseconds timeout);
  std::chrono::milliseconds timeout();

  /// Looks up a host's addresses, blocking until the name server answers (or never).
  using Resolver = std::function<asio::ip::tcp::resolver::results_type(
      const std::string& host, const std::string& service, asio::error_code& error)>;
  /// The name lookup of connect (null: the system's). A lookup runs on a thread of its own;
  /// the time-out and close() end the connect without waiting for it, and the lookup ends
  /// when it ends, its answer dropped.
  void SetResolver(Resolver resolver);

 private:
  communication();
  void DropConnection();
  // Looks up `host` within the step's time-out; close() ends it too.
  asio::error_code Lookup(const std::string& host, const std::string& service,
                          asio::ip::tcp::resolver::results_type& endpoints);

  static std::atomic<communication*> instance;
  static std::mutex syncRoot;

  std::mutex mu;
  Resolver resolver_;
  asio::io_context io_;
  SocketDeadline deadline_;
  std::unique_ptr<asio::ip::tcp::socket> client;
  asio::ip::tcp::socket* socketStream = nullptr;
  std::unique_ptr<CharacterProtocol> myCharacter;
  CharacterData myCharacterData;
};

}  // namespace services
