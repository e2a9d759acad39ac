#include <gtest/gtest.h>

#include <asio/connect.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "loopback_servers.h"
#include "services/character_protocol.h"
#include "services/communication.h"
#include "services/service_settings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using services::BuildLoginMessage;
using services::communication;
using services_test::LoopbackSink;

Bytes Of(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

Bytes Concat(Bytes a, const std::string& text) {
  a.insert(a.end(), text.begin(), text.end());
  return a;
}

class LegacyLoginTest : public ::testing::Test {
 protected:
  LegacyLoginTest() {
    engine::Log::SetEcho(false);
    engine::Log::ClearRecent();
  }
  ~LegacyLoginTest() override {
    communication::Instance().close();
    engine::Log::SetEcho(true);
  }
  static bool Logged(const std::string& part) {
    engine::Log::Pump();
    for (const auto& line : engine::Log::Recent())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LegacyLoginTest, MessagesCountBytesNotLetters) {
  struct Case {
    std::string id;
    std::string password;
    Bytes expected;
  };
  const Case cases[] = {
      {"ab", "xyz", Concat(Of({1, 2, 0, 0, 0, 3, 0, 0, 0}), "abxyz")},
      {"개미", "pw", Concat(Of({1, 6, 0, 0, 0, 2, 0, 0, 0}), "개미pw")},
      {"queen", "", Concat(Of({1, 5, 0, 0, 0, 0, 0, 0, 0}), "queen")},
      {"", "", Of({1, 0, 0, 0, 0, 0, 0, 0, 0})},
      // Malformed UTF-8 is sent as U+FFFD, as an encoder to UTF-8 writes it.
      {"a\xFF", "p", Concat(Of({1, 4, 0, 0, 0, 1, 0, 0, 0}), "a\xEF\xBF\xBDp")},
      {std::string(300, 'i'), "p",
       Concat(Of({1, 44, 1, 0, 0, 1, 0, 0, 0}), std::string(300, 'i') + "p")},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildLoginMessage(c.id, c.password), c.expected) << c.id;
}

TEST_F(LegacyLoginTest, ALoginReachesTheServerWhole) {
  LoopbackSink server;
  auto& link = communication::Instance();
  link.connect("127.0.0.1", server.port());
  link.login("ab", "xyz");
  link.close();
  const auto received = server.WaitForConnections(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], Concat(Of({1, 2, 0, 0, 0, 3, 0, 0, 0}), "abxyz"));
  EXPECT_TRUE(Logged("send socket"));
  EXPECT_FALSE(Logged("xyz"));
}

TEST_F(LegacyLoginTest, TheInstanceIsMadeOnce) {
  std::vector<communication*> seen(16);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = &communication::Instance(); });
  for (auto& t : threads) t.join();
  for (communication* one : seen) EXPECT_EQ(one, &communication::Instance());
}

TEST_F(LegacyLoginTest, ALoginFromAnotherThreadWaitsForTheOneBeingSent) {
  // The first message is far larger than the socket buffers, so its write is still going on
  // when the server has read its header and stops reading; the second login comes then.
  const std::size_t bigId = 8 * 1024 * 1024;
  std::promise<void> headerRead, resume;
  std::shared_future<void> resumed = resume.get_future().share();
  Bytes stream;
  std::promise<void> ended;
  services_test::LoopbackServer server(
      [&](asio::ip::tcp::socket& socket) {
        stream.resize(9);
        asio::read(socket, asio::buffer(stream));
        headerRead.set_value();
        resumed.wait();
        asio::error_code error;
        std::uint8_t chunk[4096];
        for (;;) {
          const std::size_t n = socket.read_some(asio::buffer(chunk), error);
          stream.insert(stream.end(), chunk, chunk + n);
          if (error) break;
        }
        ended.set_value();
      },
      4096);
  auto& link = communication::Instance();
  link.connect("127.0.0.1", server.port());
  std::thread first([&] { link.login(std::string(bigId, 'a'), "pw-a"); });
  ASSERT_EQ(headerRead.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
  std::thread second([&] { link.login("b", "pw-b"); });
  resume.set_value();
  first.join();
  second.join();
  link.close();
  ASSERT_EQ(ended.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);

  const Bytes whole =
      Concat(Concat(Of({1, 0, 0, 0x80, 0, 4, 0, 0, 0}), std::string(bigId, 'a')), "pw-a");
  const Bytes small = Concat(Of({1, 1, 0, 0, 0, 4, 0, 0, 0}), "bpw-b");
  ASSERT_EQ(stream.size(), whole.size() + small.size());
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), stream.begin()));
  EXPECT_TRUE(std::equal(small.begin(), small.end(),
                         stream.begin() + static_cast<std::ptrdiff_t>(whole.size())));
}

TEST_F(LegacyLoginTest, FailuresReachTheCallerAsErrors) {
  auto& link = communication::Instance();
  EXPECT_THROW(link.login("ab", "xyz"), std::logic_error);
  EXPECT_THROW(link.connect("127.0.0.1", services_test::ClosedLoopbackPort()), std::system_error);
  EXPECT_FALSE(link.connected());
  EXPECT_THROW(link.login("ab", "xyz"), std::logic_error);
  if (services::CharacterServerHost().empty()) {
    EXPECT_THROW(link.connect(), std::runtime_error);  // no host set in this build
  }
}

// Servers that leave a client waiting, as the network can: one whose accept queue is full
// (the kernel drops the connection's opening and retries for minutes), and one that accepts
// but never reads (a big message fills the buffers and the write waits for good).
class StalledServer {
 public:
  enum Kind { FullAcceptQueue, NeverReads };
  explicit StalledServer(Kind kind) : acceptor_(io_) {
    acceptor_.open(asio::ip::tcp::v4());
    acceptor_.set_option(asio::socket_base::receive_buffer_size(4096));
    acceptor_.bind({asio::ip::make_address("127.0.0.1"), 0});
    // Nothing is ever accepted; a backlog of 0 leaves room for one queued connection.
    acceptor_.listen(kind == FullAcceptQueue ? 0 : 8);
    port_ = acceptor_.local_endpoint().port();
    if (kind == FullAcceptQueue) {
      for (auto& filler : fillers_) {
        filler = std::make_unique<asio::ip::tcp::socket>(io_);
        // Started and never waited for: the opening goes out at once, and the first to
        // arrive fills the queue.
        filler->async_connect({asio::ip::make_address("127.0.0.1"), port_},
                              [](const asio::error_code&) {});
      }
    }
  }
  std::uint16_t port() const { return port_; }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::unique_ptr<asio::ip::tcp::socket> fillers_[3];
  std::uint16_t port_ = 0;
};

// A password far larger than any socket buffer, so that its write cannot end by itself.
const std::string kHugePassword(20 * 1024 * 1024, 'p');

TEST_F(LegacyLoginTest, TheTimeOutIsASettingOfTenSecondsUnlessTheBuildSetsAnother) {
  EXPECT_EQ(services::CharacterServerTimeout(), std::chrono::seconds(10));
  EXPECT_EQ(communication::Instance().timeout(), services::CharacterServerTimeout());
}

// The bound on how long an ended step took is generous: it only has to tell "ended by the
// time-out or the close" from "ended by the kernel's own give-up or never", minutes away, and a
// loaded test machine must not fail it.
constexpr auto kEndedInTime = std::chrono::seconds(30);

TEST_F(LegacyLoginTest, AStalledServerEndsTheStepAtTheTimeOut) {
  auto& link = communication::Instance();
  const auto kept = link.timeout();
  link.SetTimeout(std::chrono::milliseconds(300));
  {
    StalledServer full(StalledServer::FullAcceptQueue);
    const auto began = std::chrono::steady_clock::now();
    try {
      link.connect("127.0.0.1", full.port());
      ADD_FAILURE() << "a connect to a full accept queue went through";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code(), asio::error::timed_out) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - began, kEndedInTime);
    EXPECT_FALSE(link.connected());
  }
  {
    StalledServer deaf(StalledServer::NeverReads);
    link.connect("127.0.0.1", deaf.port());
    const auto began = std::chrono::steady_clock::now();
    link.login("ab", kHugePassword);
    EXPECT_LT(std::chrono::steady_clock::now() - began, kEndedInTime);
    EXPECT_TRUE(Logged("character server login not sent"));
    EXPECT_TRUE(Logged("send socket"));
    EXPECT_FALSE(link.connected()) << "half a message leaves the stream unusable";
    EXPECT_THROW(link.login("ab", "xyz"), std::logic_error);
  }
  link.SetTimeout(kept);
}

TEST_F(LegacyLoginTest, CloseFromAnotherThreadEndsTheStepUnderWay) {
  // The time-out is long: only the close can end these steps in time.
  auto& link = communication::Instance();
  const auto kept = link.timeout();
  link.SetTimeout(std::chrono::minutes(2));
  for (auto kind : {StalledServer::FullAcceptQueue, StalledServer::NeverReads}) {
    SCOPED_TRACE(kind == StalledServer::FullAcceptQueue ? "connect" : "login");
    StalledServer server(kind);
    if (kind == StalledServer::NeverReads) link.connect("127.0.0.1", server.port());
    std::promise<std::string> outcome;
    std::thread step([&] {
      try {
        if (kind == StalledServer::FullAcceptQueue) {
          link.connect("127.0.0.1", server.port());
          outcome.set_value("connected");
        } else {
          link.login("ab", kHugePassword);
          outcome.set_value("sent");
        }
      } catch (const std::system_error& e) {
        outcome.set_value(e.code() == asio::error::operation_aborted ? "aborted" : e.what());
      }
    });
    // Waits for the step to be under way (no clock: it is a matter of the other thread
    // reaching the network call), then closes.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!link.busy() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    ASSERT_TRUE(link.busy());
    const auto began = std::chrono::steady_clock::now();
    link.close();
    EXPECT_LT(std::chrono::steady_clock::now() - began, kEndedInTime);
    auto result = outcome.get_future();
    ASSERT_EQ(result.wait_for(kEndedInTime), std::future_status::ready);
    EXPECT_EQ(result.get(), kind == StalledServer::FullAcceptQueue ? "aborted" : "sent");
    step.join();
    EXPECT_FALSE(link.connected());
    EXPECT_FALSE(link.busy());
  }
  // The link works again after a close.
  LoopbackSink server;
  link.connect("127.0.0.1", server.port());
  link.login("ab", "xyz");
  link.close();
  EXPECT_EQ(server.WaitForConnections(1).at(0), Concat(Of({1, 2, 0, 0, 0, 3, 0, 0, 0}), "abxyz"));
  link.SetTimeout(kept);
}

// A name server that answers only when the test lets it (or never): its lookups block the
// thread that asks, as getaddrinfo does, and cannot be interrupted.
class SilentNameServer {
 public:
  explicit SilentNameServer(std::uint16_t answerPort) : port_(answerPort) {}
  ~SilentNameServer() {
    // The lookup's thread uses this object until it has answered.
    Answer();
    if (asked()) Returned();
  }

  communication::Resolver resolver() {
    return [this](const std::string& host, const std::string& service, asio::error_code&) {
      asked_.store(true);
      answer_.wait();
      // The answer names a real server, so a connect that used it would be seen there.
      auto results = asio::ip::tcp::resolver::results_type::create(
          asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), host, service);
      answered_.set_value();
      return results;
    };
  }
  bool asked() const { return asked_.load(); }
  void Answer() {
    if (!released_.exchange(true)) release_.set_value();
  }
  // Bounds a hang: the lookup's thread, once answered, returns at once.
  bool Returned() { return done_.wait_for(std::chrono::seconds(20)) == std::future_status::ready; }

 private:
  std::uint16_t port_;
  std::atomic<bool> asked_{false};
  std::atomic<bool> released_{false};
  std::promise<void> release_;
  std::shared_future<void> answer_ = release_.get_future().share();
  std::promise<void> answered_;
  std::future<void> done_ = answered_.get_future();
};

TEST_F(LegacyLoginTest, TheTimeOutAndCloseEndALoginWaitingOnTheNameServer) {
  auto& link = communication::Instance();
  const auto kept = link.timeout();
  struct Case {
    const char* name;
    std::chrono::milliseconds timeout;
    bool close;
    asio::error_code ending;
  };
  const Case cases[] = {
      {"the time-out", std::chrono::milliseconds(300), false, asio::error::timed_out},
      // The time-out is long: only the close can end this one in time.
      {"a close from another thread", std::chrono::minutes(2), true,
       asio::error::operation_aborted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackSink answered;  // where the late answer points
    SilentNameServer names(answered.port());
    link.SetTimeout(c.timeout);
    link.SetResolver(names.resolver());
    std::promise<asio::error_code> outcome;
    std::thread step([&] {
      try {
        link.connect("character.example", communication::kPort);
        outcome.set_value({});
      } catch (const std::system_error& e) {
        outcome.set_value(e.code());
      }
    });
    auto result = outcome.get_future();
    if (c.close) {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!(names.asked() && link.busy()) && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
      ASSERT_TRUE(link.busy());
      link.close();
      EXPECT_FALSE(link.busy()) << "close returns once the step has let go";
    }
    ASSERT_EQ(result.wait_for(kEndedInTime), std::future_status::ready);
    EXPECT_EQ(result.get(), c.ending);
    step.join();
    EXPECT_TRUE(names.asked());
    EXPECT_FALSE(link.connected());

    // The lookup answers late: its answer is dropped, and the link works on.
    names.Answer();
    ASSERT_TRUE(names.Returned());
    link.SetResolver(nullptr);
    link.SetTimeout(kept);
    LoopbackSink server;
    link.connect("127.0.0.1", server.port());
    link.login("ab", "xyz");
    link.close();
    EXPECT_EQ(server.WaitForConnections(1).at(0), Concat(Of({1, 2, 0, 0, 0, 3, 0, 0, 0}), "abxyz"));
    EXPECT_EQ(answered.connections(), 0) << "nothing connected to the late answer";
  }
}

TEST_F(LegacyLoginTest, AFailedWriteIsLoggedWithoutThePassword) {
  LoopbackSink server;
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"), server.port()});
  socket.shutdown(asio::ip::tcp::socket::shutdown_send);  // writes now fail at once
  services::CharacterData data;
  services::CharacterProtocol protocol(data, socket);
  protocol.login("ab", "hunter2");
  EXPECT_TRUE(Logged("character server login not sent"));
  EXPECT_TRUE(Logged("send socket"));
  EXPECT_FALSE(Logged("hunter2"));
  socket.close();
  EXPECT_TRUE(server.WaitForConnections(1).at(0).empty());
}

}  // namespace
