/*
 * Switches list cells between normal and delete mode, class by class. A long press reaches
 * holdCell, which posts the class's notification; each observing cell sets its status_ in
 * changeDeleteStatus and asks for layout, where layoutwithStatus builds or removes the overlay. A
 * tap on the overlay travels the same path back from cencelStatus. deleteCell works on its own
 * cell alone and posts nothing.
 */
#include "UI/Common/Cells/TabrinBaseCell.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(TabrinBaseCell, ui::TableViewCell)

TabrinBaseCell::TabrinBaseCell() = default;
TabrinBaseCell::TabrinBaseCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
TabrinBaseCell::~TabrinBaseCell() = default;

void TabrinBaseCell::didInit() {
  ui::TableViewCell::didInit();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The notification's name is the cell's runtime class, so a press on one subclass leaves the
  // cells of other subclasses as they are. The weak reference keeps the observer from holding the
  // cell alive.
  classObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weakSelf, getClass()->name(), nullptr, [weakSelf](const base::Notification& n) {
        if (auto self = std::static_pointer_cast<TabrinBaseCell>(weakSelf.lock())) {
          self->changeDeleteStatus(n);
        }
      });
  addHoldGesture();
  initStatus();
}

void TabrinBaseCell::initStatus() {
  // cencelStatus removes the key instead of storing false, so a class without an entry has to read
  // as off. Only status_ is set here; the didSwitch hooks do not run.
  const bool on =
      CampusSingleton::sharedInstance()->cellStatusDictionary()[getClass()->name()].boolValue();
  status_ = on && !canNotBeDeleted_ ? 1 : 0;
}

void TabrinBaseCell::addHoldGesture() {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto press = base::make<ui::LongPressGestureRecognizer>();
  press->setMinimumPressDuration(kPressDuration);
  press->addTarget(weakSelf, [weakSelf](ui::GestureRecognizer& recognizer) {
    if (auto self = std::static_pointer_cast<TabrinBaseCell>(weakSelf.lock())) self->holdCell(recognizer);
  });
  press->setDelegate(std::static_pointer_cast<TabrinBaseCell>(shared_from_this()));
  addGestureRecognizer(press);
  gestureFlag_ = true;
}

void TabrinBaseCell::setFlagWithStatus(std::int32_t status) {
  gestureFlag_ = !(status == 1 || status == 2);
}

void TabrinBaseCell::announce(bool on) {
  auto& center = base::NotificationCenter::defaultCenter();
  const std::string cls = getClass()->name();
  center.post(cls, nullptr, base::Value::dictionary({{kShakeStatusKey, base::Value(on)}}));
  center.post(kShakeAvatarNotification, nullptr,
              base::Value::dictionary({{kShakeClassKey, base::Value(cls)},
                                       {kShakeStatusKey, base::Value(on)}}));
}

void TabrinBaseCell::holdCell(ui::GestureRecognizer& recognizer) {
  switch (recognizer.state()) {
    case ui::GestureRecognizerState::Began: {
      TLOG_DEBUG("<DEBUG>(%d): start press cell", __LINE__);
      // An observer may drop the last outside reference to this cell during announce; the local
      // one keeps it alive until the case ends.
      auto keep = shared_from_this();
      announce(true);
      CampusSingleton::sharedInstance()->cellStatusDictionary().set(getClass()->name(),
                                                                    base::Value(true));
      break;
    }
    // Movement disables the recognizer, which cancels the press in progress; the Cancelled case
    // enables it again for the next press. The mode announced at Began stays on.
    case ui::GestureRecognizerState::Changed:
      recognizer.setEnabled(false);
      break;
    case ui::GestureRecognizerState::Cancelled:
      TLOG_DEBUG("<DEBUG>(%d): end press cell", __LINE__);
      recognizer.setEnabled(true);
      break;
    default:
      break;
  }
}

void TabrinBaseCell::changeDeleteStatus(const base::Notification& notification) {
  // All three conditions are needed to enter delete mode. A cell that fails one takes the normal
  // branch even when the class is switched on, so didSwitchToNormalMode can run on a cell that was
  // never in edit mode.
  if (notification.userInfo[kShakeStatusKey].boolValue() && gestureFlag_ && !canNotBeDeleted_) {
    status_ = 1;
    didSwitchToEditMode();
  } else {
    status_ = 0;
    didSwitchToNormalMode();
  }
  setNeedsLayout();
}

void TabrinBaseCell::cencelStatus() {
  TLOG_DEBUG("<DEBUG>(%d): tap cell", __LINE__);
  auto keep = shared_from_this();
  announce(false);
  CampusSingleton::sharedInstance()->cellStatusDictionary().removeKey(getClass()->name());
}

void TabrinBaseCell::deleteCell() {
  TLOG_DEBUG("<DEBUG>(%d): delete ", __LINE__);
  // The session's entry stays, so the class as a whole remains in delete mode. status_ must be
  // cleared along with the overlay, or the layout requested below would build it again.
  status_ = 0;
  if (markView_) markView_->removeFromSuperview();
  markView_.reset();
  markButton_.reset();
  setNeedsLayout();
}

void TabrinBaseCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  layoutwithStatus(status_ == 1);
}

void TabrinBaseCell::layoutwithStatus(bool on) {
  if (!on) {
    if (markView_) markView_->removeFromSuperview();
    markView_.reset();
    markButton_.reset();
    return;
  }
  // Layout can run many times during the mode; without this return each pass would stack another
  // overlay.
  if (markView_) return;
  // The cell owns the overlay, which owns the button and the tap; strong captures in their actions
  // would close a reference cycle.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto mark = ui::View::create(gfx::Rect(0, 0, bounds().width(), bounds().height()));
  mark->setBackgroundColor(gfx::Color::clear());
  auto image = gfx::Image::named("delete_button");
  const gfx::Size size = image ? image->size() : gfx::Size();
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, size.width, size.height));
  button->setImage(image, ui::kControlStateNormal);
  button->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<TabrinBaseCell>(weakSelf.lock())) self->deleteCell();
  }, ui::kControlEventTouchUpInside);
  mark->addSubview(button);
  auto tap = base::make<ui::TapGestureRecognizer>();
  tap->addTarget(weakSelf, [weakSelf](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<TabrinBaseCell>(weakSelf.lock())) self->cencelStatus();
  });
  tap->setDelegate(std::static_pointer_cast<TabrinBaseCell>(shared_from_this()));
  mark->addGestureRecognizer(tap);
  addSubview(mark);
  markView_ = mark;
  markButton_ = button;
}

bool TabrinBaseCell::gestureRecognizerShouldBegin(ui::GestureRecognizer&) { return true; }

bool TabrinBaseCell::shouldRecognizeSimultaneouslyWithGestureRecognizer(ui::GestureRecognizer&,
                                                                        ui::GestureRecognizer&) {
  return true;
}

bool TabrinBaseCell::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  // The system is 7.0 or later here.
  if (ui::View* touched = touch.view(); touched && touched->ignoreGlobalPanGesture()) return false;
  if (dynamic_cast<ui::LongPressGestureRecognizer*>(&recognizer)) {
    return gestureFlag_ && !canNotBeDeleted_;
  }
  if (dynamic_cast<ui::TapGestureRecognizer*>(&recognizer)) return isInDeleteButton(touch);
  return false;
}

// True lets the tap recognizer take the touch and end the mode; false leaves it to the button.
// With a 30 by 30 button, (10, 10) gives false, while (0, 10) on the edge gives true. Without a
// button the answer is true.
bool TabrinBaseCell::isInDeleteButton(ui::Touch& touch) const {
  if (!markButton_) return true;
  const gfx::Point p = touch.locationInView(markButton_.get());
  const gfx::Size size = markButton_->bounds().size;
  return !(p.x > 0 && p.x < size.width && p.y > 0 && p.y < size.height);
}
