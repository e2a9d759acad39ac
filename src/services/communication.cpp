#include "services/communication.h"

#include <asio/connect.hpp>

#include <stdexcept>
#include <system_error>

#include "services/service_settings.h"

namespace services {

std::atomic<communication*> communication::instance{nullptr};
std::mutex communication::syncRoot;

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
  const auto endpoints = resolver.resolve(host, std::to_string(port));
  auto socket = std::make_unique<asio::ip::tcp::socket>(io_);
  asio::connect(*socket, endpoints);
  if (client) {
    asio::error_code ignored;
    client->close(ignored);
  }
  myCharacter.reset();
  client = std::move(socket);
  socketStream = client.get();
  myCharacter = std::make_unique<CharacterProtocol>(myCharacterData, *socketStream);
}

void communication::login(std::string_view id, std::string_view password) {
  std::lock_guard lock(mu);
  if (!myCharacter) throw std::logic_error("not connected to the character server");
  myCharacter->login(id, password);
}

void communication::close() {
  std::lock_guard lock(mu);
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

}  // namespace services
