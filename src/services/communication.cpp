#include "services/communication.h"

#include <asio/connect.hpp>

#include <stdexcept>
#include <system_error>

#include "services/service_settings.h"

namespace services {
std::atomic<communication*> communication::instance{nullptr};
std::mutex communication::syncRoot;

communication::communication() : deadline_(io_) {
  deadline_.SetTimeout(CharacterServerTimeout());
}

communication& communication::Instance() {
  communication* live = instance.load(std::memory_order_acquire);
  if (!live) {
    std::lock_guard lock(syncRoot);
    live = instance.load(std::memory_order_relaxed);
    if (!live) {
      // Lives until the process ends, as the one connection of the process.
      live = new communication();
      instance.store(live, std::memory_order_release);
    }
  }
  return *live;
}

void communication::connect() {
  const std::string host = CharacterServerHost();
  if (host.empty()) throw std::runtime_error("no character server host is set");
  connect(host, kPort);
}

void communication::connect(const std::string& host, std::uint16_t port) {
  // Taking `mu` here too keeps a login from writing to a connection being replaced.
  std::lock_guard lock(mu);
  asio::ip::tcp::resolver resolver(io_);
  asio::ip::tcp::resolver::results_type endpoints;
  asio::error_code error = deadline_.Run(
      [&] { resolver.cancel(); },
      [&](auto done) {
        resolver.async_resolve(host, std::to_string(port),
                               [&endpoints, done](const asio::error_code& e, auto results) {
                                 endpoints = std::move(results);
                                 done(e);
                               });
      });
  if (error) throw std::system_error(error, "character server " + host);
  auto socket = std::make_unique<asio::ip::tcp::socket>(io_);
  error = deadline_.Run(
      [&] {
        asio::error_code ignored;
        socket->close(ignored);
      },
      [&](auto done) {
        asio::async_connect(*socket, endpoints,
                            [done](const asio::error_code& e, const auto&) { done(e); });
      });
  if (error) throw std::system_error(error, "character server " + host);
  DropConnection();
  client = std::move(socket);
  socketStream = client.get();
  myCharacter = std::make_unique<CharacterProtocol>(myCharacterData, *socketStream, &deadline_);
}

void communication::login(std::string_view id, std::string_view password) {
  std::lock_guard lock(mu);
  if (!myCharacter) throw std::logic_error("not connected to the character server");
  myCharacter->login(id, password);
  // A write that was cut short closed the socket: half a message leaves nothing to send on.
  if (!socketStream->is_open()) DropConnection();
}

void communication::close() {
  // Ends the step under way first (a connect or a login holds `mu` while it waits on the
  // network), then waits for it to let go.
  deadline_.Cancel();
  {
    std::lock_guard lock(mu);
    DropConnection();
  }
  deadline_.Resume();
}

void communication::DropConnection() {
  asio::error_code ignored;
  myCharacter.reset();
  if (socketStream) {
    socketStream->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socketStream = nullptr;
  }
  if (client) {
    client->close(ignored);
    client.reset();
  }
}

bool communication::connected() {
  std::lock_guard lock(mu);
  return client != nullptr;
}

void communication::SetTimeout(std::chrono::milliseconds timeout) {
  std::lock_guard lock(mu);
  deadline_.SetTimeout(timeout);
}

std::chrono::milliseconds communication::timeout() {
  std::lock_guard lock(mu);
  return deadline_.timeout();
}

}  // namespace services
