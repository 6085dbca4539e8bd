/*
 * A text composer that leaves the sending to its delegate: itemAction hands the text to
 * sendNewAnnounce, and handleMessage later receives the outcome. waiting_ joins the two halves: it
 * goes up before the delegate is called, blocks a second tap and comes down in endWaiting, on a
 * refusal or on the answer. Success closes the screen; failure leaves it open with the text still
 * there.
 */
#include "UI/Group/Controllers/CreateAnnounceController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

BASE_REGISTER_CLASS(CreateAnnounceController, TabrinContainerController)

CreateAnnounceController::CreateAnnounceController() = default;

CreateAnnounceController::~CreateAnnounceController() = default;

// Only stores the values; the bar and the views read them later, so changing them after
// viewDidLoad would not reach the text view.
std::shared_ptr<CreateAnnounceController> CreateAnnounceController::initWithTitle(const std::string& title,
                                                                                  const std::string& labelText,
                                                                                  const std::string& sign,
                                                                                  int maxCount) {
  auto screen = base::make<CreateAnnounceController>();
  screen->navTitle_ = title;
  screen->labelText_ = labelText;
  screen->sign_ = sign;
  screen->maxCount_ = maxCount;
  return screen;
}

void CreateAnnounceController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(navTitle_);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The weak reference keeps the bar item from holding the screen alive.
  auto confirm = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<CreateAnnounceController>(weakSelf.lock())) self->itemAction();
  });
  confirm->setItemTitle(kConfirmTitle);
  confirm->setHighlightedImage(gfx::Image::named("navibar_item_bg_touch"));
  item->setRightBarItems({confirm});
}

void CreateAnnounceController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<CreateAnnounceController>(shared_from_this());
  auto content = contentView();
  const double w = content->bounds().width();

  backgroundView_ = ui::ImageView::create(gfx::Image::named("setting_textview_back"));
  backgroundView_->setFrame(gfx::Rect(10, 15, w - 20, 122));
  content->addSubview(backgroundView_);

  // Runs from y 17 to 117, inside the background image's 15 to 137; the counter follows 4 pt below
  // that, at 141.
  textView_ = WordCountLimitTextView::create(gfx::Rect(10, 17, w - 20, 100));
  textView_->setBackgroundColor(gfx::Color::clear());
  // A text longer than the box stays inside it.
  textView_->setClipsToBounds(true);
  textView_->setFont(gfx::Font::systemFont(16));
  textView_->setLimitCount(maxCount_);
  textView_->setLimitTextViewDelegate(std::weak_ptr<wordCountLimitTextViewDelegate>(self));
  // Goes in after the limit and the delegate are set, so both already apply to the initial text.
  textView_->setText(sign_);
  content->addSubview(textView_);

  wordCountLabel_ = ui::Label::create(gfx::Rect(10, 15 + 122 + 4, w - 20, 20));
  wordCountLabel_->setBackgroundColor(gfx::Color::clear());
  wordCountLabel_->setFont(gfx::Font::systemFont(16));
  wordCountLabel_->setTextColor(gfx::Color::gray());
  content->addSubview(wordCountLabel_);
  // Shows the count for the initial text, before any edit is reported.
  updateCounter();

  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);

  // The keyboard is up as the screen opens.
  textView_->becomeFirstResponder();
}

void CreateAnnounceController::updateCounter() {
  // The delegate is connected before the label exists, so a change reported that early has to be
  // ignored.
  if (!wordCountLabel_ || !textView_) return;
  // Counts UTF-16 units, so "你好" shows "2/150" with a limit of 150, while an emoji outside the
  // basic plane adds 2.
  wordCountLabel_->setText(base::format("%d/%d", static_cast<int>(base::utf16Length(textView_->text())), maxCount_));
}

void CreateAnnounceController::limitTextViewDidChange(WordCountLimitTextView&) { updateCounter(); }

void CreateAnnounceController::itemAction() {
  // A second tap during the wait is dropped, so one text is not published twice.
  if (!textView_ || waiting_) return;
  textView_->resignFirstResponder();
  const std::string text = textView_->text();
  // Stops only a text of length zero. One made of blanks goes on to the delegate, which can refuse
  // it and so lead to the same toast.
  if (text.empty()) {
    ResourceHandler::showToast(kEmptyText);
    return;
  }
  auto publisher = delegate();
  // Checked before the wait begins: with the delegate gone, no answer would come to end it.
  if (!publisher) return;
  // Raised before the call because handleMessage ignores an answer that arrives while this is
  // false.
  waiting_ = true;
  if (progressHUB_) progressHUB_->show(true);
  message_ = publisher->sendNewAnnounce(text);
  if (message_ == kRefused) {
    // Nothing was sent, so no answer will come to end the wait.
    endWaiting();
    ResourceHandler::showToast(kEmptyText);
  }
}

void CreateAnnounceController::endWaiting() {
  waiting_ = false;
  if (progressHUB_) progressHUB_->hide(true);
}

// Returns false on each path, so the result stays available to other handlers.
bool CreateAnnounceController::handleMessage(int type, int result, base::Value) {
  // Only the publication's own answer ends the wait, and only while waiting for one.
  if (type != kTaskMsgPublishAnnouncement || !waiting_) return false;
  endWaiting();
  if (result == 0) {
    // Closing the screen is the only sign of success; the list picks up the new row through its
    // own store change.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
  } else {
    ResourceHandler::showToast(kFailedText);
  }
  return false;
}
