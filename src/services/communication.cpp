#include "services/communication.h"

#include <asio/connect.hpp>
#include <asio/post.hpp>

#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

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
  asio::ip::tcp::resolver::results_type endpoints;
  asio::error_code error = Lookup(host, std::to_string(port), endpoints);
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

namespace {

asio::ip::tcp::resolver::results_type SystemLookup(const std::string& host,
                                                   const std::string& service,
                                                   asio::error_code& error) {
  asio::io_context io;
  asio::ip::tcp::resolver resolver(io);
  return resolver.resolve(host, service, error);
}

// One name lookup, shared by the thread that does it and the step that waits for it: whichever
// ends first (the answer, or the step's time-out or close) ends the step, and the other finds
// it over.
struct PendingLookup {
  std::mutex mutex;
  bool over = false;
  std::function<void(const asio::error_code&)> done;
  asio::ip::tcp::resolver::results_type endpoints;

  // Ends the step once; false when it had ended already.
  bool End(const asio::error_code& error, asio::ip::tcp::resolver::results_type found = {}) {
    std::function<void(const asio::error_code&)> finish;
    {
      std::lock_guard lock(mutex);
      if (over) return false;
      over = true;
      endpoints = std::move(found);
      finish = std::move(done);
    }
    finish(error);
    return true;
  }
};

}  // namespace

asio::error_code communication::Lookup(const std::string& host, const std::string& service,
                                       asio::ip::tcp::resolver::results_type& endpoints) {
  // getaddrinfo cannot be interrupted: the lookup runs on a detached thread, and the step waits
  // for its answer on the connection's context, so that the time-out and close() end it as
  // they end any other step. An abandoned lookup finishes on its own and its answer is dropped;
  // it holds nothing of this object but the shared state and the context, which lives as long
  // as the process.
  auto pending = std::make_shared<PendingLookup>();
  const Resolver resolve = resolver_ ? resolver_ : Resolver(SystemLookup);
  const asio::error_code error =
      deadline_.Run([pending] { pending->End(asio::error::operation_aborted); },
                    [&](auto done) {
                      pending->done = std::move(done);
                      std::thread([pending, resolve, host, service, &io = io_] {
                        asio::error_code failure;
                        auto found = resolve(host, service, failure);
                        // The answer is handed to the waiting step on its own thread (the
                        // context's); once the step is over it changes nothing.
                        asio::post(io, [pending, failure, found = std::move(found)]() mutable {
                          pending->End(failure, std::move(found));
                        });
                      }).detach();
                    });
  if (!error) {
    std::lock_guard lock(pending->mutex);
    endpoints = std::move(pending->endpoints);
  }
  return error;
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

void communication::SetResolver(Resolver resolver) {
  std::lock_guard lock(mu);
  resolver_ = std::move(resolver);
}

std::chrono::milliseconds communication::timeout() {
  std::lock_guard lock(mu);
  return deadline_.timeout();
}

}  // namespace services
