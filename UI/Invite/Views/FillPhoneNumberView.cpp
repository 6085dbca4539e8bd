/*
 * Builds a popup around one phone field and shifts the whole popup when the keyboard comes or
 * goes. Layout places the field and records the content height, which the keyboard handler later
 * uses to work out the new top. Both handlers end in moveTo, which animates to an absolute
 * position, so repeated notifications don't add up.
 */
#include "UI/Invite/Views/FillPhoneNumberView.h"

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/TextField.h"

BASE_REGISTER_CLASS(FillPhoneNumberView, MaskView)

namespace {

constexpr double kFieldWidth = 200;
constexpr double kFieldHeight = 40;
constexpr double kFieldTop = 13;
// How far the field's centre sits left of the popup's centre (the content area's inset).
constexpr double kFieldCentreShift = 20;
// The action row under the content plus the field's top gap: what stays above the keyboard.
constexpr double kKeyboardClearance = MaskView::kActionRowHeight + kFieldTop;

}  // namespace

FillPhoneNumberView::FillPhoneNumberView() = default;
FillPhoneNumberView::FillPhoneNumberView(const gfx::Rect& frame, bool withActionButton)
    : MaskView(frame, withActionButton) {}
FillPhoneNumberView::~FillPhoneNumberView() = default;

std::shared_ptr<FillPhoneNumberView> FillPhoneNumberView::create(const gfx::Rect& frame, bool withActionButton) {
  return base::make<FillPhoneNumberView>(frame, withActionButton);
}

void FillPhoneNumberView::didInit() {
  // The field has to exist before the base class sets itself up, because LayOutContentView
  // dereferences it without a check.
  phoneFiled_ = ui::TextField::create();
  MaskView::didInit();
  auto& center = base::NotificationCenter::defaultCenter();
  // The callbacks hold the view weakly and lock it on each call: a strong pointer kept in them
  // could hold the popup alive, and a raw one could outlive it.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto self = [weakSelf] { return std::static_pointer_cast<FillPhoneNumberView>(weakSelf.lock()); };
  observers_.push_back(center.addObserver(weakSelf, ui::kKeyboardWillShowNotification, nullptr,
                                          [self](const base::Notification& n) {
    if (auto view = self()) view->keyboardWillShow(n);
  }));
  observers_.push_back(center.addObserver(weakSelf, ui::kKeyboardWillHideNotification, nullptr,
                                          [self](const base::Notification&) {
    if (auto view = self()) view->keyboardWillHide();
  }));
}

double FillPhoneNumberView::LayOutContentView(ui::ImageView& contentView) {
  phoneFiled_->setFrame(gfx::Rect(0, 0, kFieldWidth, kFieldHeight));
  // Set by centre, not origin: in a popup 300 wide the centre is (130, 33), so the field spans 30
  // to 230 across and 13 to 53 down, inside the content height of 60.
  phoneFiled_->setCenter(gfx::Point(bounds().width() / 2 - kFieldCentreShift, kFieldTop + kFieldHeight / 2));
  phoneFiled_->setBackgroundColor(gfx::Color::white());
  phoneFiled_->setBorderStyle(ui::TextBorderStyle::Line);
  phoneFiled_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  phoneFiled_->setKeyboardType(ui::KeyboardType::PhonePad);
  // A repeated layout only refreshes the field's frame and style; it isn't added a second time.
  if (phoneFiled_->superview() != &contentView) contentView.addSubview(phoneFiled_);
  contentH_ = kContentHeight;
  return kContentHeight;
}

void FillPhoneNumberView::keyboardWillShow(const base::Notification& notification) {
  const gfx::Rect keyboard = ui::Keyboard::frameFromValue(notification.userInfo[ui::kKeyboardFrameEndUserInfoKey]);
  const double duration = notification.userInfo[ui::kKeyboardAnimationDurationUserInfoKey].doubleValue();
  // Computed from the resting top, not from the current frame, so a keyboard that changes its
  // height while up still gives the right place. With a keyboard of 216 the top is 12 - 216 + 60 +
  // 13 plus the action row's height.
  moveTo(kRestingTop - keyboard.height() + contentH_ + kKeyboardClearance, duration);
}

void FillPhoneNumberView::keyboardWillHide() { moveTo(kRestingTop, kHideDuration); }

void FillPhoneNumberView::moveTo(double top, double duration) {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The animation block also holds the view weakly and changes the top alone; left edge and size
  // are read from the frame when the block runs.
  ui::View::animate(duration, [weakSelf, top] {
    auto view = std::static_pointer_cast<FillPhoneNumberView>(weakSelf.lock());
    if (!view) return;
    const gfx::Rect f = view->frame();
    view->setFrame(gfx::Rect(f.minX(), top, f.width(), f.height()));
  });
}
