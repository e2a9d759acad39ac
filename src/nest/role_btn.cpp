/*
 * Trades stars for food levels and pays stars for watched adverts; the balances live in
 * UserManager, so both methods read them afresh and keep nothing between calls.
 */
#include "nest/role_btn.h"

#include "frame/saturated.h"
#include "frame/user_manager.h"
#include "services/advertisement_helper.h"
#include "ui/ctrl_show_wng_msg.h"

namespace nest {

namespace {
constexpr std::int32_t kStarsPerLevel = 10;
constexpr std::int32_t kStarsPerDay = 10;
}  // namespace

void RoleBtn::FoodUp() {
  frame::UserManager& user = frame::UserManager::Require();
  // The price follows the level before the raise: going from level 3 to level 4 costs 30 stars.
  const std::int32_t price = frame::SaturatedMul(user.foodLevel(), kStarsPerLevel);
  if (user.starCount() < price) {
    ui::ShowWarning(*this, "NO_HAVE_STAR");
    return;
  }
  // The price is widened to 64 bits before the minus, so the negation itself cannot overflow.
  user.SetStarCount(frame::SaturatedAdd(user.starCount(), -static_cast<std::int64_t>(price)));
  user.SetFoodLevel(frame::SaturatedAdd(user.foodLevel(), 1));
}

void RoleBtn::ShowAdvertisement() {
  // The advert can outlast this button, so the failure callback checks a Ref before it warns.
  engine::Ref<RoleBtn> self(this);
  services::AdvertisementHelper helper(
      [] {
        // The day is read when the advert ends, not when it was asked for.
        if (frame::UserManager* user = frame::UserManager::Instance())
          user->SetStarCount(frame::SaturatedAdd(
              user->starCount(), frame::SaturatedMul(user->dayCount(), kStarsPerDay)));
      },
      [self] {
        if (RoleBtn* role = self.Get()) ui::ShowWarning(*role, "ADS_EXHAUSTED");
      });
  helper.ShowRewardedAd();
}

}  // namespace nest
