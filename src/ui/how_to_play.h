#pragma once
// The "how to play" card: a few pages of pictures and short texts that teach the commands,
// breeding and the enemy waves. It opens by itself on the player's first new game and from the
// settings at any time.

#include <functional>
#include <vector>

#include "engine/components.h"
#include "engine/object.h"

namespace ui {

/// Stored as 1 once the player has closed the card; the first new game shows it until then.
inline constexpr const char* kHowToPlayKey = "HowToPlay";

class HowToPlay : public engine::Component {
 public:
  /// The card with the shade behind it; hidden while the card is closed.
  engine::Ref<engine::GameObject> panel;
  /// One object per page, in order; only the current one is shown.
  std::vector<engine::Ref<engine::GameObject>> pages;
  /// The page buttons: back (hidden on the first page), next (hidden on the last) and the
  /// last page's button that closes the card.
  engine::Ref<engine::GameObject> backButton, nextButton, doneButton;
  /// "2 / 4".
  engine::Ref<engine::Label> pageText;
  /// Pictures of the spider, drawn as the "plain spiders" setting asks when the card opens.
  std::vector<engine::Ref<engine::SpriteRenderer>> spiders;

  /// The page shown, from 0.
  int page() const { return page_; }
  /// Whether the card is open.
  bool shown() const;

  /// Opens the card on a new colony's first nest while the player has never closed it.
  void Start() override;
  /// Opens the card on its first page; while it is open the back key closes it.
  void Show();
  /// The next or the previous page; nothing past either end.
  void Next();
  void Back();
  /// Closes the card, gives the back key back to the screen, and remembers that the player
  /// has seen the card.
  void Close();
  /// Shows one page (from 0) and the page buttons that fit it, whether the card is open or not.
  void ShowPage(int page);

 private:
  int page_ = 0;
  std::function<void()> screenEscape_;  // the screen's back key while the card holds it
  bool holdsEscape_ = false;
};

/// The card on `canvas`, over every popup but the warnings, hidden until asked for; the
/// returned component (on a shown object of its own) serves its buttons.
HowToPlay& BuildHowToPlay(engine::GameObject& canvas);

}  // namespace ui
