// The received-gift pop-up: one gift the user was given (picture, name, the giver and the
// giver's words). "确定" only closes it; the confirm button (titled "回赠" by its callers) gives
// a gift back: it opens the gift store for the giver, unless that very store is already the
// screen the user looks at.
//
// Raised by the pushed gift notice (type 9) and by a tap on a row of one's own received gifts.
// Like every pop-up it shows only when no other pop-up is up.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/MaskView.h"

namespace ui {
class ImageView;
class Label;
class NavigationController;
class ViewController;
}  // namespace ui
class BaseViewController;
class DMGift;
class TabrinNameLabel;
class UserInfo;

class ReceiveGiftView : public MaskView {
  BASE_DECLARE_CLASS(ReceiveGiftView)

 public:
  static constexpr const char* kTitle = "收到礼物";
  static constexpr const char* kGiveBackTitle = "回赠";
  static constexpr const char* kCloseTitle = "确定";
  // The gift store's class and the title it opens with.
  static constexpr const char* kGiftStore = "ItemStoreContainer";
  static constexpr const char* kGiftStoreTitle = "请选择礼物";
  // The associated value a pushed gift store carries: the user id it chooses a gift for.
  static constexpr const char* kStoreRecipientKey = "giftRecipientId";

  ReceiveGiftView();
  explicit ReceiveGiftView(const gfx::Rect& frame, bool withActionButton);
  ~ReceiveGiftView() override;

  static std::shared_ptr<ReceiveGiftView> create(const gfx::Rect& frame, bool withActionButton,
                                                 const std::string& title, const std::string& content,
                                                 const std::shared_ptr<DMGift>& gift);
  // How every caller raises it: the main screen less 20 points, buttons on, "收到礼物",
  // confirm "回赠", shown. Nil for no gift; the pop-up does not show while another one does.
  static std::shared_ptr<ReceiveGiftView> showGift(const std::shared_ptr<DMGift>& gift);

  // ---- MaskView hooks --------------------------------------------------------------------
  void setContentBackGround() override;
  void initContentView() override;
  double LayOutContentView(ui::ImageView& contentView) override;
  void LayOutHeadView(ui::ImageView& headBackGround) override;
  // The give-back.
  void buttonSend() override;

  // The screen the user looks at: the visible screen of the home page's navigation (the app's
  // navigation when there is no home page yet).
  static std::shared_ptr<ui::ViewController> visibleScreen();
  // Pushes, animated, a gift store choosing a gift for `recipient` (any recipient when nil) on
  // `navigation`; nil when there is no store class or no navigation.
  static std::shared_ptr<BaseViewController> pushGiftStore(ui::NavigationController* navigation,
                                                           const std::shared_ptr<UserInfo>& recipient);
  // True when `screen` is a gift store choosing a gift for that user.
  static bool isGiftStoreFor(const ui::ViewController* screen, const std::string& userId);

  const std::shared_ptr<DMGift>& gift() const { return gift_; }
  ui::ImageView* giftView() const { return giftView_.get(); }
  ui::Label* giftName() const { return giftName_.get(); }
  TabrinNameLabel* nameLable() const { return nameLable_.get(); }
  ui::Label* messageLable() const { return messageLable_.get(); }

 private:
  void fill(const std::shared_ptr<DMGift>& gift);

  std::shared_ptr<DMGift> gift_;
  std::shared_ptr<ui::ImageView> giftView_;
  std::shared_ptr<ui::Label> giftName_;
  std::shared_ptr<TabrinNameLabel> nameLable_;
  std::shared_ptr<ui::Label> messageLable_;
  std::shared_ptr<ui::ImageView> textTitle_;
  std::shared_ptr<ui::ImageView> textBackGround_;
  std::shared_ptr<ui::ImageView> leftContentBackImage_;
  std::shared_ptr<ui::ImageView> middleContentBackImage_;
  std::shared_ptr<ui::ImageView> rightContentBackImage_;
};
