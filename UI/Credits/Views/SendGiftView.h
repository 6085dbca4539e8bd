// The send-gift pop-up: one gift of the store, a recipient and a message of up to 400 UTF-16
// units, sent as the five-element gift send [recipient id, gift id, price, gift post, activity
// id] — 700606 (paid) or 700607 (free) — or handed to a delegate that answers okClick.
//
// Three forms (funcType): 0 a fixed gift for a fixed friend (the root's pop-up of 700608),
// 1 a fixed gift for a friend chosen on SelectFrindForGiftViewController, 2 a gift chosen on
// SelectGiftController for a fixed contest player.
//
// A send is pending from confirm until its outcome (notified by the root as
// kGiftSendEndedNotification): meanwhile confirm and the return key send nothing, so one tap
// too many never gives a second gift. A failure lets the user try again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/TextView.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Group/InviteFriendDelegate.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ViewController;
}  // namespace ui
class CreditsItem;
class UserInfo;

class SendGiftView : public MaskView, public InviteFriendDelegate, public ui::TextViewDelegate {
  BASE_DECLARE_CLASS(SendGiftView)

 public:
  static constexpr std::size_t kMaxMessageLength = 400;
  // What a confirm without a chosen friend says.
  static constexpr const char* kChooseFriendToast = "请选择好友";
  // Posted by whoever sees a gift send's reply, with {"status": the reply's status}.
  static constexpr const char* kGiftSendEndedNotification = "GiftSendEnded";
  enum FuncType { kFixedFriend = 0, kChooseFriend = 1, kChooseGift = 2 };

  SendGiftView();
  explicit SendGiftView(const gfx::Rect& frame);
  ~SendGiftView() override;

  // Form 1 (no friend) or 0 (with one); activity "0".
  static std::shared_ptr<SendGiftView> create(const gfx::Rect& frame, bool withActionButton,
                                              const std::string& title, const std::string& content,
                                              const std::shared_ptr<CreditsItem>& item,
                                              const std::shared_ptr<UserInfo>& afriend = nullptr);
  static std::shared_ptr<SendGiftView> create(const gfx::Rect& frame, bool withActionButton,
                                              const std::string& title, const std::string& content,
                                              std::vector<std::shared_ptr<CreditsItem>> items,
                                              const std::shared_ptr<UserInfo>& afriend,
                                              const std::string& activityId, int funcType);

  // ---- MaskView hooks --------------------------------------------------------------------
  void initContentView() override;
  double LayOutContentView(ui::ImageView& contentView) override;
  void LayOutHeadView(ui::ImageView& headBackGround) override;
  void setUpRightTitle(ui::ImageView& headBackGround) override;
  // The send (confirm and the return key).
  void buttonSend() override;
  void cancelView(ui::GestureRecognizer& recognizer) override;

  // ---- pickers ---------------------------------------------------------------------------
  void selectFriendOrGift();
  void confirmInviteFriend(const base::Value& dic) override;
  void confirmSelectGifg(const std::shared_ptr<CreditsItem>& gift);
  void willPopController() override;

  // ---- text ------------------------------------------------------------------------------
  bool shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range,
                               const std::string& replacement) override;
  void textViewDidChange(ui::TextView& view) override;

  // The outcome of the pending send: a failure (non-zero) lets confirm send again.
  void sendEnded(int status);

  // The five-element gift send for the current state (nil without a recipient).
  base::Value sendArgument() const;
  void setPrice(const std::string& price);

  // ---- properties ------------------------------------------------------------------------
  const std::shared_ptr<CreditsItem>& item() const { return item_; }
  const std::vector<std::shared_ptr<CreditsItem>>& itemArr() const { return itemArr_; }
  const base::Value& friends() const { return friends_; }
  const std::string& activityId() const { return activityId_; }
  int funcType() const { return funcType_; }
  bool isFree() const { return isFree_; }
  void setIsFree(bool free) { isFree_ = free; }
  bool isSelectedGift() const { return isSelectedGift_; }
  bool isSending() const { return sending_; }
  std::shared_ptr<ui::ViewController> controller() const { return controller_.lock(); }
  void setController(std::weak_ptr<ui::ViewController> controller) { controller_ = std::move(controller); }

  ui::ImageView* giftImage() const { return giftImage_.get(); }
  ui::Label* giftName() const { return giftName_.get(); }
  ui::Button* selectFriend() const { return selectFriend_.get(); }
  ui::TextView* textField() const { return textField_.get(); }
  ui::Label* textLength() const { return textLength_.get(); }
  ui::Label* priceLabel() const { return priceLabel_.get(); }

 private:
  std::shared_ptr<SendGiftView> self();
  void fill(const std::shared_ptr<UserInfo>& afriend);
  void loadGiftPicture();
  void updateCounter();
  void setSending(bool sending);
  void slideBackdrop(double x);
  void keyboardMoved(bool shown, const base::Value& info);

  std::shared_ptr<CreditsItem> item_;
  std::vector<std::shared_ptr<CreditsItem>> itemArr_;
  base::Value friends_ = base::Value::dictionary();
  std::string activityId_ = "0";
  int funcType_ = kChooseFriend;
  bool isFree_ = false;
  bool isSelectedGift_ = false;
  bool sending_ = false;
  std::weak_ptr<ui::ViewController> controller_;

  std::shared_ptr<ui::ImageView> giftImage_;
  std::shared_ptr<ui::Label> giftName_;
  std::shared_ptr<ui::Button> selectFriend_;
  std::shared_ptr<ui::ImageView> selectIcon_;
  std::shared_ptr<ui::TextView> textField_;
  std::shared_ptr<ui::Label> textLength_;
  std::shared_ptr<ui::Label> priceLabel_;
  base::NotificationCenter::ObserverToken endedToken_;
  base::NotificationCenter::ObserverToken showToken_;
  base::NotificationCenter::ObserverToken hideToken_;
};
