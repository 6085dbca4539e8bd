// BuyRiceView: the pop-up of a festival item (a good of attribute 7) in the user's item manager:
// the item's picture, "购买" and "送人".
//
// "购买" carries the item to the open pop-up (the session's modeSynData), asks the server how
// many the user may open (the "sum" GET, 700624) and blocks touches app-wide while it waits; the
// root closes the pop-up on any 700624 result, which lets touches through again. A reply that
// never comes does not block the app for ever: the request engine's own time-out ends the
// request with a failure (the root then closes the pop-up as for any result and tells the user);
// should no result come even then, the pop-up ends its block itself, closes, forgets the item
// and says so. Either way the pop-up's block ends once, and a block of someone else's stays.
//
// "送人" closes the pop-up and hands the item to the delegate (the item manager's tile), which
// opens its send-gift pop-up.
#pragma once

#include <memory>

#include "UI/RiceDumpling/Views/RiceActivityView.h"

class CreditsItem;

class BuyRiceViewDelegate {
 public:
  virtual ~BuyRiceViewDelegate() = default;
  virtual void sendToOtherWithView() = 0;
};

class BuyRiceView : public RiceActivityView {
  BASE_DECLARE_CLASS(BuyRiceView)

 public:
  static constexpr double kButtonWidth = 105.5;
  static constexpr double kButtonOffset = 44;
  // How long "购买" waits for a result of the "sum" request: the request engine's time-out of a
  // plain request (30 s without data, after which it reports the failure itself, and the root
  // says so) and a second's grace.
  static constexpr double kSumTimeout = 30 + 1;
  static constexpr const char* kTimeoutToast = "网络请求超时，请稍后重试~";

  BuyRiceView();
  BuyRiceView(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item);
  ~BuyRiceView() override;
  static std::shared_ptr<BuyRiceView> create(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item);

  void didInit() override;

  void buy();
  void giveOther();

  const std::shared_ptr<CreditsItem>& item() const { return item_; }
  std::shared_ptr<BuyRiceViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<BuyRiceViewDelegate> delegate) { delegate_ = std::move(delegate); }
  ui::Button* buyButton() const { return buyButton_.get(); }
  ui::Button* giveButton() const { return giveButton_.get(); }
  // True from "购买" until the "sum" request ends or times out.
  bool isWaiting() const { return waiting_; }

 private:
  void sumEnded();
  void sumTimedOut();

  std::shared_ptr<CreditsItem> item_;
  std::weak_ptr<BuyRiceViewDelegate> delegate_;
  std::shared_ptr<ui::Button> buyButton_;
  std::shared_ptr<ui::Button> giveButton_;
  bool waiting_ = false;
  std::shared_ptr<int> timeoutOwner_;
  base::NotificationCenter::ObserverToken endObserver_;
};
