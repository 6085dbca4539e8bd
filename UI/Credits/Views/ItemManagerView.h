// ItemManagerView: the tile of an owned item, or of a gift in a store. Its button names the
// kind ("活动道具", "聊天表情", "赠送" with the count); a festival good (attribute 7) without a
// friend shows its own price and "购买 赠送", and its tap raises the festival buy pop-up, whose
// "送人" comes back here for the send-gift pop-up. A completed tap on a gift for a known friend
// broadcasts 700608 with [good, friend], which the screen of the store, or else the root,
// answers with the send-gift pop-up. In a store that chooses a gift for a friend not yet
// known, the tap opens the friend picker (by its class name, over the home page's visible
// screen), and the picker's choice does the same.
#pragma once

#include <memory>

#include "UI/Credits/Views/CreditsItemView.h"
#include "UI/Group/InviteFriendDelegate.h"
#include "UI/RiceDumpling/Views/BuyRiceView.h"

class UserInfo;
namespace ui {
class ViewController;
}

class ItemManagerView : public CreditsItemView, public InviteFriendDelegate, public BuyRiceViewDelegate {
  BASE_DECLARE_CLASS(ItemManagerView)

 public:
  static std::shared_ptr<ItemManagerView> create(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item);
  void initWithFrame(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item) override;
  void layoutSubviews() override;
  void buyItem() override;

  // Broadcasts 700608 (result 0) with [good, friend].
  void sendGift();
  // The friend picker's answer: one selected friend, user id -> friend row
  // ("_friends_name", "_friends_avatar"); the last key is taken, and the gift goes to them.
  void confirmInviteFriend(const base::Value& friends) override;
  void willPopController() override {}
  // The buy pop-up's "送人": the send-gift pop-up for this good.
  void sendToOtherWithView() override { sendGiftToSomeBody(); }

  // The class name of the friend picker a select-mode gift tile opens.
  static constexpr const char* kFriendPicker = "SelectFrindForGiftViewController";
  static constexpr const char* kSendTitle = "发送给好友";
  static constexpr const char* kGiveTitle = "赠送给Ta";

  // The button's title of a good after the common layout.
  static std::string buttonTitle(const CreditsItem& item);

  bool isSelectType() const { return isSelectType_; }
  void setIsSelectType(bool select) { isSelectType_ = select; }
  std::shared_ptr<ui::ViewController> controller() const { return controller_.lock(); }
  void setController(std::weak_ptr<ui::ViewController> controller) { controller_ = std::move(controller); }
  const std::shared_ptr<UserInfo>& toFriend() const { return toFriend_; }
  void setToFriend(std::shared_ptr<UserInfo> user) {
    toFriend_ = std::move(user);
    setNeedsLayout();
  }

 private:
  void openFriendPicker();
  // The send-gift pop-up for this gift, the friend to be chosen on it.
  void sendGiftToSomeBody();
  bool isSelectType_ = false;
  std::weak_ptr<ui::ViewController> controller_;
  std::shared_ptr<UserInfo> toFriend_;
};
