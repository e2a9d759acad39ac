#pragma once
// The rewarded-video advert service the game asks for its rewards, and the local backend: a
// short card about the game itself, shown on the canvas with a countdown and a skip button.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/components.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace services {

/// How one showing of an advert ended.
enum class ShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

/// A rewarded-video advert service: initialised with a game id, asked whether a placement is
/// ready, and asked to show one with a callback that hears how the showing ended.
class AdvertService {
 public:
  virtual ~AdvertService() = default;
  /// Initialises the service with the game's id; repeated calls are harmless.
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  /// Whether the placement can be shown now.
  virtual bool IsReady(const std::string& placementId) const = 0;
  /// Shows the placement; `onResult` runs once on the game thread when the showing ends.
  virtual void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) = 0;
};

/// The service adverts go to: the override when one is set (tests), else the local backend of
/// the loaded scene, else null.
AdvertService* CurrentAdvertService();
/// Sets the override (null clears it).
void SetAdvertServiceOverride(AdvertService* service);

/// The local backend. It lives on a shown object of the scene; its card is a hidden child that
/// appears for each showing. The card counts down in real time (an advert plays on while the
/// game is paused): at 0 the advert was watched (Finished); the skip button ends it Skipped.
/// It is ready once the card's picture is painted and while no advert is showing.
class LocalAdvertService : public engine::Component, public AdvertService {
 public:
  /// Seconds an advert runs before it counts as watched.
  static constexpr int kAdvertSeconds = 5;

  /// The card shown while an advert plays.
  engine::Ref<engine::GameObject> card;
  /// The seconds left, on the card.
  engine::Ref<engine::Label> countdownText;
  /// The sprite collection that holds the card's picture: the advert is ready once it is loaded.
  std::string assetCollection;

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) override;

  /// The card's skip button: ends the advert as Skipped.
  void Skip();
  /// Ends the advert now with `result` (automation); with none showing, the next one ends so as
  /// soon as it starts.
  void Resolve(ShowResult result);
  /// Makes the service report no advert ready (automation) until the next Resolve.
  void SetUnready() { unready_ = true; }

  /// Whether an advert is showing.
  bool showing() const { return showing_; }
  /// How often the service has been initialised, and with which id last.
  int initializeCount() const { return initializeCount_; }
  const std::string& gameId() const { return gameId_; }

 private:
  engine::Routine Countdown();
  engine::Routine EndNextFrame(ShowResult result);
  void End(ShowResult result);

  std::function<void(ShowResult)> onResult_;
  std::optional<ShowResult> nextOutcome_;
  engine::RoutineHandle routine_;
  bool showing_ = false;
  bool unready_ = false;
  int initializeCount_ = 0;
  std::string gameId_;
};

}  // namespace services
