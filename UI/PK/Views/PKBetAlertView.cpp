/*
 * Builds the dialog's controls once in didInit, places them in LayOutContentView and turns the
 * user's choice into the data dictionary in buttonSend. The enabled flag of the selected amount
 * button is the shared state that matters: disabled means the preset counts, enabled means the
 * text field does. The select actions, the start of editing and buttonSend all go by that flag, so
 * a change to one of them has to respect the others. Keyboard notifications shift the whole view
 * through its transform, apart from the layout of the rows.
 */
#include "UI/PK/Views/PKBetAlertView.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(PKBetAlertView, MaskView)

namespace {

const gfx::Color kBetSideTitleColor = gfx::Color::gray();
const gfx::Color kBetAmountTitleColor = gfx::Color::fromRGB255(87, 120, 35);
const gfx::Color kBetChosenTitleColor = gfx::Color::white();
const gfx::Color kBetLineColor = gfx::Color::fromRGB255(227, 227, 227);
const gfx::Color kBetFieldBorderColor = gfx::Color::fromRGB255(219, 219, 219);
const gfx::Color kBetFieldEditingColor = gfx::Color::fromRGB255(255, 200, 68);
const gfx::EdgeInsets kBetRowInsets{8, 20, 8, 20};
constexpr double kBetSideGap = 20;
constexpr double kBetAmountGap = 10;

// Highlighted and disabled get the same title colour and picture, so a button looks chosen while
// pressed and keeps that look once the select action disables it. A picture that cannot be found
// leaves its states without a background, and the button still works.
std::shared_ptr<ui::Button> betAlertButton(const std::string& title, int tag, double fontSize,
                                           const gfx::Color& titleColor) {
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect());
  button->setTag(tag);
  button->setTitle(title, ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(fontSize));
  button->setTitleColor(titleColor, ui::kControlStateNormal);
  button->setTitleColor(kBetChosenTitleColor, ui::kControlStateHighlighted);
  button->setTitleColor(kBetChosenTitleColor, ui::kControlStateDisabled);
  // The insets of 10 keep the picture's edges unstretched, so one picture serves both the wide
  // side buttons and the narrower amount buttons.
  if (auto normal = gfx::Image::named("pk_bet_on_normal"))
    button->setBackgroundImage(normal->resizable(gfx::EdgeInsets{10, 10, 10, 10}), ui::kControlStateNormal);
  if (auto chosen = gfx::Image::named("pk_bet_on_selected")) {
    auto stretched = chosen->resizable(gfx::EdgeInsets{10, 10, 10, 10});
    button->setBackgroundImage(stretched, ui::kControlStateHighlighted);
    button->setBackgroundImage(stretched, ui::kControlStateDisabled);
  }
  return button;
}

// The leading whole number of a text, as a typed amount reads: no digits read as 0, and a
// number too long for the credits stops at the largest one (the server judges what it pays).
int betAlertLeadingNumber(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so `value` cannot overflow either: it is at most 2147483647 before
    // the next step multiplies it by ten. "2147483648" returns 2147483647.
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

}  // namespace

PKBetAlertView::PKBetAlertView() = default;
PKBetAlertView::PKBetAlertView(const gfx::Rect& frame, bool withActionButton) : MaskView(frame, withActionButton) {}
PKBetAlertView::~PKBetAlertView() = default;

std::shared_ptr<PKBetAlertView> PKBetAlertView::create(const gfx::Rect& frame, bool withActionButton) {
  return base::make<PKBetAlertView>(frame, withActionButton);
}

// Needs an owning shared_ptr, because shared_from_this is used here; that is why the setup is not
// in the constructor. The button handlers hold the view weakly, since the view owns the buttons
// and a strong capture would form a cycle that keeps both alive.
void PKBetAlertView::didInit() {
  MaskView::didInit();
  auto self = std::static_pointer_cast<PKBetAlertView>(shared_from_this());
  std::weak_ptr<PKBetAlertView> weak = self;
  const char* sideTitles[] = {kOwnerTitle, kChallengerTitle};
  for (std::size_t i = 0; i < betOnButtons_.size(); ++i) {
    // The tags come out as 1000 for the owner's side and 1001 for the challenger's; buttonSend
    // tells the sides apart by this tag.
    betOnButtons_[i] = betAlertButton(sideTitles[i], kOwnerTag + static_cast<int>(i), 16, kBetSideTitleColor);
    betOnButtons_[i]->addTarget(weak, [weak](ui::Control& sender) {
      if (auto view = weak.lock()) view->actionBetOnSelect(static_cast<ui::Button&>(sender));
    }, ui::kControlEventTouchUpInside);
  }
  separator_ = ui::View::create();
  separator_->setBackgroundColor(kBetLineColor);
  for (std::size_t i = 0; i < betScoreButtons_.size(); ++i) {
    auto& button = betScoreButtons_[i];
    // The title is also the amount's source: buttonSend reads the number back from it. It has to
    // stay plain digits, as "5,000" would read as 5.
    button = betAlertButton(std::to_string(kAmounts[i]), kFirstAmountTag + static_cast<int>(i), 14, kBetAmountTitleColor);
    button->setImage(gfx::Image::named("space_credit"), ui::kControlStateNormal);
    ControlAdditions::centerImageAndTitleWithSpacing(*button, 5);
    button->addTarget(weak, [weak](ui::Control& sender) {
      if (auto view = weak.lock()) view->actionBetScoreSelect(static_cast<ui::Button&>(sender));
    }, ui::kControlEventTouchUpInside);
  }
  scoreField_ = TabrinTextField::create();
  scoreField_->setKeyboardType(ui::KeyboardType::NumberPad);
  scoreField_->setFont(gfx::Font::systemFont(14));
  scoreField_->setPlaceholder(kPlaceholder);
  scoreField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  scoreField_->setNormalBolderColor(kBetFieldBorderColor);
  scoreField_->setHighlightedBolderColor(kBetFieldEditingColor);
  // The aliasing pointer shares the dialog's ownership but points at its delegate base; held
  // weakly, it does not keep the dialog alive.
  scoreField_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(std::shared_ptr<ui::TextFieldDelegate>(self, this)));
  contentLabel().setHidden(true);

  // The first choices run through the same actions as a tap, so flag and pointer agree from the
  // start. They come last because actionBetScoreSelect uses scoreField_, which must exist by then.
  actionBetOnSelect(*betOnButtons_[0]);
  actionBetScoreSelect(*betScoreButtons_[0]);
}

// Asks for a new layout because the side row changes the heights and positions of the rows under
// it.
void PKBetAlertView::setShouldBetOnWhich(bool ask) {
  shouldBetOnWhich_ = ask;
  setNeedsLayout();
}

void PKBetAlertView::willMoveToWindow(ui::Window* newWindow) {
  MaskView::willMoveToWindow(newWindow);
  // A filled token list also serves as the mark that the view is already observing, so a move
  // straight from one window to another does not register the handlers twice.
  if (!newWindow) {
    keyboardObservers_.clear();
    return;
  }
  if (!keyboardObservers_.empty()) return;
  auto& center = base::NotificationCenter::defaultCenter();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto self = [weakSelf] { return std::static_pointer_cast<PKBetAlertView>(weakSelf.lock()); };
  keyboardObservers_.push_back(center.addObserver(weakSelf, ui::kKeyboardWillShowNotification, nullptr,
                                                  [self](const base::Notification& n) {
    if (auto view = self()) view->keyboardWillShow(n);
  }));
  keyboardObservers_.push_back(center.addObserver(weakSelf, ui::kKeyboardWillHideNotification, nullptr,
                                                  [self](const base::Notification& n) {
    if (auto view = self()) view->keyboardWillHide(n);
  }));
}

// The old button is enabled before the new one is disabled. In the reverse order, choosing the
// current button again would leave it enabled and looking unchosen.
void PKBetAlertView::actionBetOnSelect(ui::Button& button) {
  if (selectedBetOnBtn_) selectedBetOnBtn_->setEnabled(true);
  button.setEnabled(false);
  selectedBetOnBtn_ = &button;
}

void PKBetAlertView::actionBetScoreSelect(ui::Button& button) {
  if (selectedBetScoreBtn_) selectedBetScoreBtn_->setEnabled(true);
  button.setEnabled(false);
  selectedBetScoreBtn_ = &button;
  // While typing, picking a preset ends the editing and drops the typed text, so the field does
  // not show an amount that will not be used.
  if (scoreField_->isEditing()) {
    scoreField_->resignFirstResponder();
    scoreField_->setText("");
  }
}

// Returns the height used by the rows: 50 + 50 = 100 without the side row, 50 + 45 + 45 = 140 with
// it.
double PKBetAlertView::LayOutContentView(ui::ImageView& contentView) {
  const double width = contentView.bounds().width();
  double y = 0;
  double rowHeight = kRowHeight;
  // The buttons and the line exist whether or not the side is asked, so their visibility is set on
  // every pass; a row placed earlier disappears when the question is switched off.
  for (auto& button : betOnButtons_) button->setHidden(!shouldBetOnWhich_);
  separator_->setHidden(!shouldBetOnWhich_);
  if (shouldBetOnWhich_) {
    ViewAdditions::addSubviewsLinedLayout(contentView, gfx::Rect(0, y, width, kRowHeight), kBetRowInsets, kBetSideGap, 2,
                                          [this](int i, const gfx::Rect&, bool&) { return betOnButtons_[static_cast<std::size_t>(i)]; });
    y += kRowHeight;
    separator_->setFrame(gfx::Rect(10, y, width - 20, 1));
    contentView.addSubview(separator_);
    rowHeight = kRowHeightUnderSides;
  }
  // Whole-point widths: a stretched background drawn at a fractional width shows a seam.
  ViewAdditions::addSubviewsLinedLayout(contentView, gfx::Rect(0, y, width, rowHeight), kBetRowInsets, kBetAmountGap, 3,
                                        [this](int i, const gfx::Rect& frame, bool& placed) {
    auto& button = betScoreButtons_[static_cast<std::size_t>(i)];
    // For example, a slot at x 106.67 with width 76.67 becomes x 107 with width 76. `placed`
    // reports that the frame has been set here.
    button->setFrame(gfx::Rect(std::round(frame.minX()), frame.minY(), std::floor(frame.width()), frame.height()));
    placed = true;
    return button;
  });
  y += rowHeight;
  gfx::EdgeInsets fieldInsets = kBetRowInsets;
  // The amount row's bottom inset already separates the two rows. The field is therefore 8 lower
  // than its row: 42 of 50, or 37 of 45.
  fieldInsets.top = 0;
  ViewAdditions::addSubviewsLinedLayout(contentView, gfx::Rect(0, y, width, rowHeight), fieldInsets, 0, kFieldWidth,
                                        rowHeight - fieldInsets.bottom, 1,
                                        [this](int, const gfx::Rect&, bool&) { return scoreField_; });
  y += rowHeight;
  return y;
}

// The first tap while typing ends the editing and returns; closing is left to the base on a later
// tap.
void PKBetAlertView::cancelView(ui::GestureRecognizer& recognizer) {
  if (scoreField_->isEditing()) {
    scoreField_->resignFirstResponder();
    return;
  }
  MaskView::cancelView(recognizer);
}

void PKBetAlertView::buttonSend() {
  int amount = 0;
  // An enabled button here was freed by textFieldDidBeginEditing, so the field decides. That holds
  // even if nothing was typed, which ends in the empty toast.
  if (!selectedBetScoreBtn_ || selectedBetScoreBtn_->isEnabled()) {
    scoreField_->resignFirstResponder();
    const std::string& typed = scoreField_->text();
    if (typed.empty()) {
      TabrinToast::show(kEmptyToast, true);
      return;
    }
    amount = betAlertLeadingNumber(typed);
    // Only typed amounts need this check, as the smallest preset equals the minimum: 999 is
    // refused, 1000 passes.
    if (amount < kMinimumBet) {
      TabrinToast::show(kTooLowToast, true);
      return;
    }
  } else {
    amount = betAlertLeadingNumber(selectedBetScoreBtn_->titleForState(ui::kControlStateNormal));
  }
  base::Value data = base::Value::dictionary({{kScoreKey, base::Value(amount)}});
  if (shouldBetOnWhich_) data.set(kOnOwnerKey, base::Value(selectedBetOnBtn_ && selectedBetOnBtn_->tag() == kOwnerTag));
  // The data has to be in place before the base's buttonSend closes the dialog and tells the
  // delegate.
  setDataDic(std::move(data));
  MaskView::buttonSend();
}

void PKBetAlertView::keyboardWillShow(const base::Notification& notification) {
  if (!alert_ || !window()) return;
  const gfx::Rect keyboard = ui::Keyboard::frameFromValue(notification.userInfo[ui::kKeyboardFrameEndUserInfoKey]);
  const gfx::Rect panel = alert_->convertRectToView(alert_->bounds(), nullptr);
  // The distance is measured from where the panel is now, including any earlier shift. With the
  // keyboard's top at 460 and the panel's bottom at 500 it is -40; a second notice with the same
  // keyboard frame then gives 0.
  moveBy(keyboard.minY() - panel.maxY(), notification.userInfo[ui::kKeyboardAnimationDurationUserInfoKey].doubleValue(),
         false);
}

void PKBetAlertView::keyboardWillHide(const base::Notification& notification) {
  moveBy(0, notification.userInfo[ui::kKeyboardAnimationDurationUserInfoKey].doubleValue(), true);
}

// With `reset` the distance is ignored and the transform returns to identity; otherwise the
// distance is added to the current shift. A duration of zero or less takes the default.
void PKBetAlertView::moveBy(double distance, double duration, bool reset) {
  ui::View::beginAnimations(kAnimationName);
  ui::View::setAnimationDuration(duration > 0 ? duration : kDefaultKeyboardDuration);
  ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
  ui::View::setAnimationBeginsFromCurrentState(true);
  setTransform(reset ? gfx::AffineTransform::identity() : transform().translate(0, distance));
  ui::View::commitAnimations();
}

void PKBetAlertView::textFieldDidBeginEditing(ui::TextField& field) {
  (void)field;
  // The pointer is kept and only the button is enabled, which is how buttonSend sees that the
  // preset no longer counts.
  if (selectedBetScoreBtn_) selectedBetScoreBtn_->setEnabled(true);
}
