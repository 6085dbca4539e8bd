/*
 * Runs a full-page text editor with an optional length limit and a counter. viewDidLoad() builds
 * the views from text_, placeHolder_ and maxLength_, so these should be set before the view loads.
 * Each edit then goes through textViewDidChange() to fixCount(), which refreshes the counter or
 * schedules cutText(). While the user types, the current text lives in the text view alone; text_
 * catches up in actionDone(), after the delegate has agreed. The keyboard observer shrinks
 * parentView_ so that the text and the counter stay above the keyboard.
 */
#include "UI/Common/Controllers/TextEditController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

BASE_REGISTER_CLASS(TextEditController, TabrinContainerController)

namespace {
// Names the delayed cut: fixCount() schedules under this key and cutText() cancels by it, so both
// must use the same one.
constexpr const char* kCutKey = "TextEditController.cutText";
}

TextEditController::TextEditController() = default;
TextEditController::~TextEditController() = default;

void TextEditController::didInit() {
  TabrinContainerController::didInit();
  // The callback holds the screen weakly, so being registered for the keyboard does not keep a
  // closed editor alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  keyboardObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weakSelf, ui::kKeyboardWillShowNotification, nullptr, [weakSelf](const base::Notification& n) {
        if (auto self = std::static_pointer_cast<TextEditController>(weakSelf.lock())) {
          self->keyboardWillShow(n);
        }
      });
}

void TextEditController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto done = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<TextEditController>(weakSelf.lock())) self->actionDone();
  });
  done->setItemTitle(kDoneTitle);
  item->setRightBarItems({done});
}

void TextEditController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  parentView_ = ui::View::create(contentView()->contentArea());
  parentView_->setAutoresizesSubviews(true);
  contentView()->addSubview(parentView_);
  gfx::Rect r = parentView_->bounds();
  if (maxLength_ != 0) {
    // The counter takes the bottom strip and the text view gets the rest. In a page 400 high, the
    // label starts at 385 and the text view is 385 high.
    countLabel_ = ui::Label::create(gfx::Rect(5, r.height() - kCounterHeight, r.width() - 10, kCounterHeight));
    countLabel_->setTextAlignment(gfx::TextAlignment::Right);
    countLabel_->setFont(gfx::Font::systemFont(12));
    countLabel_->setTextColor(gfx::Color::gray());
    countLabel_->setBackgroundColor(gfx::Color::clear());
    countLabel_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin);
    parentView_->addSubview(countLabel_);
    r.size.height -= kCounterHeight;
    // An initial text over the limit is cut before the text view receives it, so the first count
    // is already within the limit.
    if (base::utf16Length(text_) > maxLength_) text_ = base::cutToUtf16Limit(text_, maxLength_);
  }
  textView_ = ui::PlaceholderTextView::create(r);
  textView_->setBackgroundColor(gfx::Color::clear());
  textView_->setPlaceholder(placeHolder_);
  textView_->setDelegate(std::static_pointer_cast<TextEditController>(shared_from_this()));
  parentView_->addSubview(textView_);
  textView_->setText(text_);
  textView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  // Reads the text back from textView_, so it has to come after the view is made and filled.
  updateCount();
  textView_->becomeFirstResponder();
}

void TextEditController::textViewDidChange(ui::TextView&) { fixCount(); }

// A limit of 0 means no limit. With a limit of 10, a text of 12 units schedules a cut and leaves
// the counter alone, since cutText() updates it afterwards; a text of 10 units just refreshes the
// counter.
void TextEditController::fixCount() {
  if (maxLength_ == 0) return;
  if (base::utf16Length(textView_->text()) > maxLength_) {
    // Not inside the change notification: the view is still applying the edit.
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    base::MainLoop::current().performAfterDelay(weakSelf, 0, [weakSelf] {
      if (auto self = std::static_pointer_cast<TextEditController>(weakSelf.lock())) self->cutText();
    }, kCutKey);
    return;
  }
  updateCount();
}

void TextEditController::cutText() {
  // Several edits may each have queued a cut before the first one runs. That one shortens the text
  // as it is now, so the others are dropped.
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), kCutKey);
  textView_->setText(base::cutToUtf16Limit(textView_->text(), maxLength_));
  updateCount();
}

void TextEditController::updateCount() {
  // The label exists only if the limit was non-zero when the view loaded. A limit set later still
  // cuts the text but shows no counter.
  if (!countLabel_) return;
  countLabel_->setText(base::format("%d/%d", static_cast<int>(base::utf16Length(textView_->text())),
                                    static_cast<int>(maxLength_)));
}

void TextEditController::keyboardWillShow(const base::Notification& notification) {
  // The observer is registered in didInit(), so a keyboard can appear before this screen has
  // loaded its view or put it in a hierarchy.
  if (!parentView_ || !parentView_->superview()) return;
  const gfx::Rect k = ui::Keyboard::frameFromValue(notification.userInfo[ui::kKeyboardFrameEndUserInfoKey]);
  const gfx::Rect f = parentView_->frame();
  // The keyboard's top is brought into the superview's coordinates, because parentView_'s frame is
  // expressed in them.
  const gfx::Point p = parentView_->superview()->convertPointFromView(k.origin, nullptr);
  auto view = parentView_;
  ui::View::animate(kFitDuration, [view, f, p] {
    // Only the height changes: with the view's top at 60 and the keyboard's top at 400, it becomes
    // 340. The autoresizing masks then shrink the text view and move the counter up.
    view->setFrame(gfx::Rect(f.minX(), f.minY(), f.width(), p.y - f.minY()));
  });
}

void TextEditController::actionDone() {
  // Without a delegate nobody agrees: the editor stays open.
  auto delegate = delegate_.lock();
  if (!delegate || !delegate->textEditShouldEndEditing(*this)) return;
  // Must precede the delegate call below, which reads the result through text(). If the view never
  // loaded, text_ keeps the value it was given.
  if (textView_) text_ = textView_->text();
  delegate->textEditDidEndEditing(*this);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
