#pragma once
// The character server's messages, written to an open connection.

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio/ip/tcp.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "services/character_data.h"
#include "services/socket_deadline.h"

namespace services {

/// The kind byte of a login message.
inline constexpr std::uint8_t kLoginMessageKind = 1;

/// A login message: kind 1, the byte lengths of the id and the password as little-endian
/// 32-bit numbers, then both as UTF-8, with no terminator. Throws std::length_error when a
/// length does not fit the 32-bit field.
std::vector<std::uint8_t> BuildLoginMessage(std::string_view id, std::string_view password);

/// Builds and sends the server's messages on an open connection.
class CharacterProtocol {
 public:
  /// With a `deadline`, each write ends within its time-out or at its cancel (closing the
  /// socket); without one it blocks until the stream takes the message or fails.
  CharacterProtocol(CharacterData& myData, asio::ip::tcp::socket& socketStream,
                    SocketDeadline* deadline = nullptr)
      : myData(myData), socketStream(socketStream), deadline_(deadline) {}

  /// Sends one login message in one write. A failed write is logged, not reported; no answer
  /// is read, so there is no player record to return.
  void login(std::string_view id, std::string_view password);

  CharacterData& myData;
  asio::ip::tcp::socket& socketStream;

 private:
  SocketDeadline* deadline_;
};

}  // namespace services
