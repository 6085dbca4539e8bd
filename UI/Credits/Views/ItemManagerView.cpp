/*
 * Shows a good in the item manager and decides what a tap on it does. buyItem() branches on the
 * good's attribute, on whether it is a gift, and on whether a friend is already set: it opens a
 * purchase pop-up, a gift pop-up or the friend picker, or sends at once. The picker answers
 * through confirmInviteFriend(), which stores the friend and sends. Sending here means
 * broadcasting a message with the good and the friend to the controllers.
 */
#include "UI/Credits/Views/ItemManagerView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ViewController.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Credits/Views/SendGiftView.h"
#include "UI/Group/InviteFriendViewController.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ItemManagerView, CreditsItemView)

namespace {
constexpr int kFestivalGood = 7;
}  // namespace

std::shared_ptr<ItemManagerView> ItemManagerView::create(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item) {
  auto view = base::make<ItemManagerView>();
  view->initWithFrame(frame, std::move(item));
  return view;
}

// The first match wins, so type 14 keeps its own word whatever the later tests would say. A gift
// with count 3 reads "赠送  X3"; with count 0 the number is left out.
std::string ItemManagerView::buttonTitle(const CreditsItem& item) {
  if (item.type == 14) return "活动道具";
  if (isEmo(item)) return "聊天表情";
  if (isGift(item)) return item.count != 0 ? base::format("赠送  X%d", item.count) : "赠送";
  return "购买";
}

void ItemManagerView::initWithFrame(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item) {
  CreditsItemView::initWithFrame(frame, std::move(item));
  // The item is dereferenced unchecked, so the tile must be built with one.
  buy_->setTitle(buttonTitle(*item_), ui::kControlStateNormal);
}

void ItemManagerView::layoutSubviews() {
  CreditsItemView::layoutSubviews();
  // Once a friend is set, the price and button stay as the base tile lays them out.
  if (!item_ || item_->attribute != kFestivalGood || toFriend_) return;
  // The opening price replaces the tile's own price: the label and its coin are fitted to it
  // about the same centre, so a longer figure is not cut.
  const gfx::Rect shown = price_->frame();
  price_->setText(base::format("%d", item_->selfPrice));
  price_->sizeToFit();
  const double width = price_->bounds().width();
  price_->setFrame(gfx::Rect(shown.midX() - width / 2, shown.minY(), width, shown.height()));
  if (coin_) {
    const gfx::Rect coin = coin_->frame();
    coin_->setFrame(gfx::Rect(price_->frame().minX() - 5 - coin.width(), coin.minY(), coin.width(), coin.height()));
  }
  buy_->setTitle("购买 赠送", ui::kControlStateNormal);
}

void ItemManagerView::buyItem() {
  if (!item_) return;
  // This attribute is tested before the gift check, so such a good gets the purchase pop-up even
  // if it is also a gift.
  if (item_->attribute == kFestivalGood) {
    if (toFriend_) {
      sendGift();
      return;
    }
    const gfx::Rect screen = gfx::Screen::bounds();
    auto popup = BuyRiceView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), item_);
    popup->setDelegate(std::static_pointer_cast<BuyRiceViewDelegate>(
        std::static_pointer_cast<ItemManagerView>(shared_from_this())));
    popup->show();
    return;
  }
  // Other goods that are not gifts have no action here, whatever their button reads.
  if (!isGift(*item_)) return;
  // A known friend comes first, then select mode; only without either does the pop-up ask for a
  // receiver.
  if (toFriend_) {
    sendGift();
  } else if (isSelectType_) {
    openFriendPicker();
  } else {
    sendGiftToSomeBody();
  }
}

void ItemManagerView::sendGiftToSomeBody() {
  const gfx::Rect screen = gfx::Screen::bounds();
  auto popup = SendGiftView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), true, kSendTitle, "", item_);
  if (!popup) return;
  std::shared_ptr<ui::ViewController> over = controller();
  // A tile that was given no controller falls back on the screen now visible in the app's
  // navigation; this may still leave it null.
  if (!over) {
    auto app = std::dynamic_pointer_cast<TabrinAppDelegate>(ui::Application::sharedApplication().delegate());
    if (app && app->navigationController()) over = app->navigationController()->visibleViewController();
  }
  popup->setController(over);
  // The screen that listed the good answers the pop-up's confirmation by sending the gift.
  if (auto answer = std::dynamic_pointer_cast<MaskViewDelegate>(item_->delegate())) popup->setDelegate(answer);
  popup->setConfirmButton(kGiveTitle);
  popup->show();
}

void ItemManagerView::openFriendPicker() {
  // The picker's class is looked up by name, so an unregistered name yields no picker and the tap
  // ends quietly below.
  const base::Class* cls = base::Class::named(kFriendPicker);
  auto picker = cls ? std::dynamic_pointer_cast<InviteFriendViewController>(cls->createInstance()) : nullptr;
  // The push goes to the navigation controller of the screen now visible, reached by way of the
  // home page; a missing link anywhere along that chain leaves nav null.
  auto home = Global::getController(base::Class::named("HomePageViewController"));
  auto homeNav = home ? home->navigationController() : nullptr;
  auto visible = homeNav ? homeNav->visibleViewController() : nullptr;
  auto nav = visible ? visible->navigationController() : nullptr;
  if (!picker || !nav) return;
  picker->setDelegate(std::dynamic_pointer_cast<InviteFriendDelegate>(
      std::static_pointer_cast<ItemManagerView>(shared_from_this())));
  nav->pushViewController(picker, true);
}

void ItemManagerView::sendGift() {
  // Receivers get the two by position: the good first, then the friend.
  base::Value arg = base::Value::array();
  arg.append(base::Value(std::static_pointer_cast<base::Object>(item_)));
  arg.append(base::Value(std::static_pointer_cast<base::Object>(toFriend_)));
  Global::sendMessageToControllers(kTaskMsgSendGiftPopup, 0, arg);
}

void ItemManagerView::confirmInviteFriend(const base::Value& friends) {
  // An answer that is no dictionary, or an empty one, leaves the tile unchanged.
  auto entries = friends.dictionaryRef();
  if (!entries || entries->empty()) return;
  // The answer is keyed by user id, and just the last key is used even when several friends were
  // picked.
  const std::string userId = entries->keys().back();
  const base::Value row = friends[userId];
  // The friend stays set on the tile, so a later tap on a gift goes straight to sendGift() without
  // the picker.
  setToFriend(UserInfo::userInfoWithUserID(userId, row["_friends_name"].stringValue(), row["_friends_avatar"].stringValue()));
  sendGift();
}
