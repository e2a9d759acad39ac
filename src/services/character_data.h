#pragma once
// The character server's player record and its small value pair.

#include <cstdint>
#include <string>

namespace services {

/// A player record of the character server. Everything is zero or empty when made; nothing in
/// the game fills it.
struct CharacterData {
  std::string facebookId;
  std::string townName;
  std::int32_t seq = 0;
  std::int32_t userGender = 0;
  std::int32_t townIndex = 0;
  std::int32_t nowTown = 0;
  std::int32_t skin = 0;
  std::int32_t gold = 0;
  std::int32_t pumpkin = 0;
  std::int32_t waterMelon = 0;
  std::int32_t corn = 0;
  std::int32_t homeNumber = 0;
  float x = 0;
  float z = 0;
  float y = 0;
  std::int32_t moveHome = 0;
  std::string homeUserName;
  std::string moveHomeNumber;
};

/// A pair of numbers, both given when it is made.
struct option {
  option(std::int32_t optionOne, std::int32_t optionTwo)
      : optionOne(optionOne), optionTwo(optionTwo) {}
  std::int32_t optionOne;
  std::int32_t optionTwo;
};

}  // namespace services
