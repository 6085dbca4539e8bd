/*
 * Puts two buttons on the card built by the base class and runs one purchase query at a time
 * behind them. buy() stores the item in the session, sends the request, blocks touches and starts
 * a timer. The wait then ends through sumEnded, run by a notification, or through sumTimedOut, and
 * waiting_ tells the later of the two that nothing is left to do.
 */
#include "UI/RiceDumpling/Views/BuyRiceView.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ControlAdditions.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

BASE_REGISTER_CLASS(BuyRiceView, RiceActivityView)

BuyRiceView::BuyRiceView() = default;
BuyRiceView::BuyRiceView(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item)
    : RiceActivityView(frame), item_(std::move(item)) {}
BuyRiceView::~BuyRiceView() = default;

std::shared_ptr<BuyRiceView> BuyRiceView::create(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item) {
  return base::make<BuyRiceView>(frame, std::move(item));
}

// The base call comes first because it creates bottomBgVew_ and bgImageView_, which are used
// below.
void BuyRiceView::didInit() {
  RiceActivityView::didInit();
  // Two buttons and three equal gaps across the card.
  const double gap = (kCardWidth - 2 * kButtonWidth) / 3;
  const double y = bottomBgVew_->frame().height() - kButtonOffset;
  std::weak_ptr<base::Object> weak = weak_from_this();
  // Wraps a member function in a handler that holds the pop-up weakly, since the pop-up owns the
  // buttons that own the handlers.
  auto on = [weak](void (BuyRiceView::*action)()) {
    return [weak, action](ui::Control&) {
      if (auto self = std::static_pointer_cast<BuyRiceView>(weak.lock())) ((*self).*action)();
    };
  };
  buyButton_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(gap, y, kButtonWidth, kButtonHeight), "购买",
                                                          "common_btn_orange");
  buyButton_->addTarget(weak, on(&BuyRiceView::buy), ui::kControlEventTouchUpInside);
  bottomBgVew_->addSubview(buyButton_);
  giveButton_ = ControlAdditions::tabrinStdButtonWithFrame(
      gfx::Rect(gap + kButtonWidth + gap, y, kButtonWidth, kButtonHeight), "送人", "common_btn_cyan");
  giveButton_->addTarget(weak, on(&BuyRiceView::giveOther), ui::kControlEventTouchUpInside);
  bottomBgVew_->addSubview(giveButton_);

  if (item_) {
    ButtonImageLoader::setImageWithURL(*bgImageView_, convertUrladdActivity(base::format("/activity/%@", item_->selfBg)),
                                       nullptr);
  }
  // The base's layoutSubviews hangs the panel from the picture's height, so a change here moves
  // the panel and its buttons too.
  bgImageView_->setFrame(gfx::Rect(0, 0, kCardWidth, kCardHeight - bottomBgVew_->frame().height()));

  endObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, kRemoveAlertViewNotification, nullptr, [weak](const base::Notification&) {
        if (auto self = std::static_pointer_cast<BuyRiceView>(weak.lock())) self->sumEnded();
      });
}

void BuyRiceView::buy() {
  // A second tap during a wait is dropped; otherwise it would send another request and begin a
  // second touch block.
  if (!item_ || waiting_) return;
  auto session = CampusSingleton::sharedInstance();
  session->setModeSynData(base::Value(std::static_pointer_cast<base::Object>(item_)));
  waiting_ = true;
  Global::sendMessage(kTaskMsgRiceAndScissors,
                      base::Value(ApiURL::user("/commodity/%@/sum?message_id=%@", {item_->Id, item_->Id})));
  ignorInteractionEvents();
  timeoutOwner_ = std::make_shared<int>(0);
  std::weak_ptr<base::Object> weak = weak_from_this();
  base::MainLoop::current().performAfterDelay(timeoutOwner_, kSumTimeout, [weak] {
    if (auto self = std::static_pointer_cast<BuyRiceView>(weak.lock())) self->sumTimedOut();
  });
}

// The root's notification after a 700624 result: the base has closed the pop-up and ended the
// block that buy() began.
void BuyRiceView::sumEnded() {
  waiting_ = false;
  timeoutOwner_.reset();
}

void BuyRiceView::sumTimedOut() {
  // A timer that fires after the result has come must not end a block that is already over.
  if (!waiting_) return;
  waiting_ = false;
  timeoutOwner_.reset();
  endInteractionBlock();
  auto session = CampusSingleton::sharedInstance();
  // Clears the session's item only while it is still this pop-up's own, so one stored since by
  // other code is kept.
  if (session->modeSynData().objectAs<CreditsItem>() == item_) session->setModeSynData(base::Value());
  dismissView();
  ResourceHandler::showToast(kTimeoutToast);
}

void BuyRiceView::giveOther() {
  TLOG_DEBUG("<TRACE>(%d): give other!", __LINE__);
  dismissView();
  // With no delegate left, the pop-up just closes.
  if (auto answer = delegate()) answer->sendToOtherWithView();
}
