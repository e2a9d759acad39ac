#pragma once
// The platform's game services (sign-in, identity token) and the authentication service that
// takes the token. The desktop has neither; backends for a phone build plug in here.

#include <functional>
#include <memory>
#include <string>

namespace services {

/// How the game-services client is set up before it is used.
struct GameServicesConfig {
  bool requestEmail = true;
  bool requestServerAuthCode = true;
  bool forceRefresh = false;
  bool requestIdToken = true;
};

/// The platform's game services. Callbacks may come on any thread.
class GameServices {
 public:
  virtual ~GameServices() = default;
  /// Configures the client (what to request at sign-in).
  virtual void Configure(const GameServicesConfig& config) = 0;
  /// Initialises the configured client.
  virtual void Initialize() = 0;
  /// Turns the client's own debug log on or off.
  virtual void SetDebugLog(bool on) = 0;
  /// Makes it the game's social platform.
  virtual void Activate() = 0;
  /// Whether the player is signed in already.
  virtual bool IsAuthenticated() = 0;
  /// Signs the local player in; `done` gets the success flag.
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  /// The local player's identity token ("" while there is none).
  virtual std::string IdToken() = 0;
};

/// How a sign-in to the authentication service ended.
enum class AuthOutcome : int { Cancelled, Failed, Completed };

/// The authentication service that accepts a game-services identity token.
class AuthService {
 public:
  virtual ~AuthService() = default;
  /// Builds a credential from the identity token (no access token) and signs in with it;
  /// `done` gets the outcome, on any thread.
  virtual void SignInWithGameServicesToken(const std::string& idToken,
                                           std::function<void(AuthOutcome)> done) = 0;
};

/// The desktop's game services: there are none, so every sign-in fails at once.
class UnavailableGameServices : public GameServices {
 public:
  void Configure(const GameServicesConfig&) override {}
  void Initialize() override {}
  void SetDebugLog(bool) override {}
  void Activate() override {}
  bool IsAuthenticated() override { return false; }
  void Authenticate(std::function<void(bool)> done) override;
  std::string IdToken() override { return {}; }
};

/// The desktop's authentication service: every sign-in fails at once.
class UnavailableAuthService : public AuthService {
 public:
  void SignInWithGameServicesToken(const std::string& idToken,
                                   std::function<void(AuthOutcome)> done) override;
};

}  // namespace services
