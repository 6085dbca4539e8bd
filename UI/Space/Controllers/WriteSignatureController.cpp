/*
 * Narrows the post composer to one short text and sends it as a profile update. viewDidLoad lets
 * the base class build its screen, takes the toolbar and the strip off again and adds a label with
 * the units left; textViewDidChange then cuts the text and refreshes that label on each change.
 * With the send item replaced by the history item, the Return key is what leads to sendText, which
 * sends the text and closes the screen.
 */
#include "UI/Space/Controllers/WriteSignatureController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"
#include "UI/Common/Views/SpaceMessageToolBarView.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/SignatureHistoryController.h"

BASE_REGISTER_CLASS(WriteSignatureController, WriteSpaceController)

WriteSignatureController::WriteSignatureController() : WriteSpaceController(kPersonalSpace, {}) {}

WriteSignatureController::~WriteSignatureController() = default;

void WriteSignatureController::setUpTabrinContainer() {
  WriteSpaceController::setUpTabrinContainer();
  tabrinNavigationItem()->setRightBarItems(rightItems());
}

std::vector<std::shared_ptr<TabrinBarItem>> WriteSignatureController::rightItems() {
  auto history = TabrinBarActionNavItem::pushNavTabrinBarItemWithTargetClazz(SignatureHistoryController::staticClass());
  history->setImage(gfx::Image::named("navibar_signature_history"));
  history->setHighlightedImage(gfx::Image::named("navibar_signature_history_touch"));
  return {history};
}

void WriteSignatureController::viewDidLoad() {
  setTitle("个性签名");
  WriteSpaceController::viewDidLoad();
  tabrinNavigationItem()->setTitle("个性签名");
  // A signature has no attachments, emoji or voice.
  if (thumbToolBar_) {
    thumbToolBar_->removeFromSuperview();
    thumbToolBar_->setDelegate(std::weak_ptr<PreviewThumbToolBarDelegate>());
  }
  // The views leave the screen but the members keep them: the base calculateAllViewPosition
  // returns early without a toolBar_, and the text field would then no longer follow the keyboard.
  if (toolBar_) {
    toolBar_->removeFromSuperview();
    toolBar_->setDelegate(std::weak_ptr<SpaceMessageToolBarViewDelegate>());
  }
  spaceTextContentTextView_->setText("");

  maxLengthLable_ = ui::Label::create();
  maxLengthLable_->setBackgroundColor(gfx::Color::clear());
  maxLengthLable_->setTextAlignment(gfx::TextAlignment::Right);
  maxLengthLable_->setFont(gfx::Font::systemFont(16));
  maxLengthLable_->setTextColor(gfx::Color::gray());
  view()->addSubview(maxLengthLable_);
  showCount();
  // During the base viewDidLoad the label did not exist yet and the override skipped it, so the
  // layout runs once more with the last known keyboard height.
  calculateAllViewPosition(keyboardHeight_);
}

void WriteSignatureController::viewWillAppear(bool animated) {
  WriteSpaceController::viewWillAppear(animated);
  if (!spaceTextContentTextView_) return;
  spaceTextContentTextView_->setEditable(true);
  spaceTextContentTextView_->becomeFirstResponder();
}

void WriteSignatureController::viewWillDisappear(bool animated) {
  WriteSpaceController::viewWillDisappear(animated);
  if (spaceTextContentTextView_) spaceTextContentTextView_->setEditable(false);
}

void WriteSignatureController::calculateAllViewPosition(double keyboardHeight) {
  WriteSpaceController::calculateAllViewPosition(keyboardHeight);
  if (!maxLengthLable_) return;
  // On a screen 568 high a keyboard of 216 puts the label at 568 - 216 - 40 = 312; without a
  // keyboard a margin of 10 gives 518.
  const double keyboard = keyboardHeight == 0 ? 10 : keyboardHeight;
  const gfx::Rect area = contentView()->contentArea();
  maxLengthLable_->setFrame(gfx::Rect(area.x(), gfx::Screen::height() - keyboard - 40, area.width(), 20));
}

void WriteSignatureController::showCount() {
  if (!maxLengthLable_ || !spaceTextContentTextView_) return;
  // Counted in UTF-16 units, as the limit is: with 18 allowed, three letters and an emoji that
  // takes a surrogate pair use 5 and leave 13.
  const int used = static_cast<int>(base::utf16Length(spaceTextContentTextView_->text()));
  maxLengthLable_->setText(base::format("%d   ", maxLength_ - used));
}

void WriteSignatureController::textViewDidChange(ui::TextView& view) {
  const std::string& text = view.text();
  // Without the clamp a negative maxLength_ would become a huge unsigned number and lift the
  // limit.
  const std::size_t limit = static_cast<std::size_t>(std::max(0, maxLength_));
  // The cut keeps whole characters: an emoji across the limit goes as a whole.
  if (base::utf16Length(text) > limit) view.setText(base::cutToUtf16Limit(text, limit));
  showCount();
}

bool WriteSignatureController::shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range,
                                                       const std::string& replacement) {
  (void)range;
  if (replacement != "\n") return true;
  // view.text() is still the text without the line break, and returning false keeps the break out
  // for good.
  if (base::utf16Length(view.text()) <= static_cast<std::size_t>(std::max(0, maxLength_))) sendText(view.text());
  return false;
}

void WriteSignatureController::sendText(const std::string& text) {
  const std::string trimmed = base::trimWhitespaceAndNewlines(text);
  // A text of whitespace alone sends no update, but the screen still closes.
  if (!trimmed.empty()) sendMessage(kTaskMsgUpdateStudent, base::Value::dictionary({{"signature", base::Value(trimmed)}}));
  if (view()) view()->endEditing(true);
  base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { pop(); });
}

void WriteSignatureController::pop() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
