/*
 * Turns an id and a password into one length-prefixed login message and writes it to the connected
 * socket, under a deadline when one was given and by a plain blocking write otherwise.
 */
#include "services/character_protocol.h"

#include <asio/write.hpp>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "services/utf8_text.h"

namespace services {
namespace {

void AppendLength(std::vector<std::uint8_t>& out, std::size_t length) {
  if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::length_error("a login field is too long for its 32-bit length");
  const auto value = static_cast<std::uint32_t>(length);
  // Lowest byte first: a length of 300 is appended as 44, 1, 0, 0.
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> BuildLoginMessage(std::string_view id, std::string_view password) {
  // Both texts are converted before they are measured, since the lengths must count the bytes
  // sent.
  const std::string idBytes = ToWellFormedUtf8(id);
  const std::string passwordBytes = ToWellFormedUtf8(password);
  std::vector<std::uint8_t> message;
  // The 9 is one kind byte plus two four-byte lengths.
  message.reserve(9 + idBytes.size() + passwordBytes.size());
  message.push_back(kLoginMessageKind);
  AppendLength(message, idBytes.size());
  AppendLength(message, passwordBytes.size());
  message.insert(message.end(), idBytes.begin(), idBytes.end());
  message.insert(message.end(), passwordBytes.begin(), passwordBytes.end());
  return message;
}

void CharacterProtocol::login(std::string_view id, std::string_view password) {
  // The write's buffer only points into this vector, so it must stay alive and unchanged until the
  // write has ended.
  const std::vector<std::uint8_t> message = BuildLoginMessage(id, password);
  asio::error_code error;
  if (deadline_) {
    error = deadline_->Run(
        [this] {
          asio::error_code ignored;
          socketStream.close(ignored);
        },
        [&](auto done) {
          asio::async_write(socketStream, asio::buffer(message),
                            [done](const asio::error_code& e, std::size_t) { done(e); });
        });
  } else {
    asio::write(socketStream, asio::buffer(message), error);
  }
  // The error names the socket's failure only; the message, and so the password, stays out.
  if (error) engine::Log::Error("character server login not sent: " + error.message());
  engine::Log::Info("send socket");
}

}  // namespace services
