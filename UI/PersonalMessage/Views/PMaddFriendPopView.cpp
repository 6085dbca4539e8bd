/*
 * Shows a two-choice menu over the key window and reports the choice to a delegate.
 * showWithAnimation reads the friend record, sets the second button to block or unblock, and opens
 * the panel by growing it from zero height. Both buttons and a touch on the view end in
 * hideWithAnmition, where shown_ makes sure that one showing is closed once. The shield button's
 * tag carries the current state from showing to tap.
 */
#include "UI/PersonalMessage/Views/PMaddFriendPopView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PMaddFriendPopView, ui::View)

namespace {

// The panel is placed in this view's coordinates, spanning x 200 to 315 and y 70 to 164. The two
// button rectangles below are relative to the panel.
const gfx::Rect kPanel(200, 70, 115, 94);
const gfx::Rect kAdd(25, 17, 73, 20);
const gfx::Rect kShield(25, 57, 73, 20);

gfx::Rect flat(const gfx::Rect& r) { return gfx::Rect(r.minX(), r.minY(), r.width(), 0); }

}  // namespace

PMaddFriendPopView::PMaddFriendPopView() = default;
PMaddFriendPopView::PMaddFriendPopView(const gfx::Rect& frame, std::shared_ptr<UserInfo> user)
    : ui::View(frame), userInfo_(std::move(user)) {}
PMaddFriendPopView::~PMaddFriendPopView() = default;

void PMaddFriendPopView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  bgView_ = ui::ImageView::create(kPanel);
  bgView_->setImage(gfx::Image::named("PM_PopBg"));
  // The buttons are subviews of this image view and get no touches unless it accepts them itself.
  bgView_->setUserInteractionEnabled(true);
  // squeeze() does not flatten the dividing line, so clipping is what hides it while the panel has
  // no height.
  bgView_->setClipsToBounds(true);
  addSubview(bgView_);

  // The handlers hold a weak pointer because this view owns the buttons and the buttons own the
  // handlers; a strong one would form a cycle and the view would never be freed.
  std::weak_ptr<PMaddFriendPopView> weak =
      std::static_pointer_cast<PMaddFriendPopView>(shared_from_this());
  addBtn_ = ui::Button::create(ui::ButtonType::Custom, kAdd);
  addBtn_->setImage(gfx::Image::named("PM_PopAdd"), ui::kControlStateNormal);
  addBtn_->addTarget(
      weak_from_this(),
      [weak](ui::Control& sender) {
        if (auto self = weak.lock()) self->addFriend(sender);
      },
      ui::kControlEventTouchUpInside);
  bgView_->addSubview(addBtn_);

  auto line = ui::View::create(gfx::Rect(13, 46, 90, 1));
  line->setBackgroundColor(gfx::Color::white());
  bgView_->addSubview(line);

  shieldBtn_ = ui::Button::create(ui::ButtonType::Custom, kShield);
  shieldBtn_->setImage(gfx::Image::named("PM_Popshield"), ui::kControlStateNormal);
  shieldBtn_->setTag(kTagShield);
  shieldBtn_->addTarget(
      weak_from_this(),
      [weak](ui::Control& sender) {
        if (auto self = weak.lock()) self->shieldFriend(sender);
      },
      ui::kControlEventTouchUpInside);
  bgView_->addSubview(shieldBtn_);
}

void PMaddFriendPopView::squeeze() {
  bgView_->setFrame(flat(bgView_->frame()));
  addBtn_->setFrame(flat(addBtn_->frame()));
  shieldBtn_->setFrame(flat(shieldBtn_->frame()));
}

// Resets only the panel's height, so a panel moved by setPosition opens where it was put. The
// buttons return to their fixed places inside it.
void PMaddFriendPopView::restore() {
  gfx::Rect panel = bgView_->frame();
  panel.size.height = kPanel.height();
  bgView_->setFrame(panel);
  addBtn_->setFrame(kAdd);
  shieldBtn_->setFrame(kShield);
}

void PMaddFriendPopView::showWithAnimation(bool animated) {
  std::shared_ptr<DMFriend> record;
  if (userInfo_) {
    record = Global::sendMessageSync(kTaskMsgReadFriendOfUser, base::Value(userInfo_->user_id))
                 .objectAs<DMFriend>();
  }
  // Set afresh at every showing: a block done elsewhere shows up here the next time.
  const bool blocked = record && base::Value(record->pmFlag).intValue() == 10;
  shieldBtn_->setTag(blocked ? kTagReleaseShield : kTagShield);
  shieldBtn_->setImage(gfx::Image::named(blocked ? "PM_PopReleaseShield" : "PM_Popshield"),
                       ui::kControlStateNormal);

  auto window = ui::Application::sharedApplication().keyWindow();
  // Without a key window nothing is shown and shown_ stays false, so a later hide does nothing and
  // the delegate hears no closing.
  if (!window) return;
  setFrame(window->bounds());
  // An animated hide leaves the panel flat and at alpha 0.1, so a view shown again must get its
  // height back, and both branches below set the alpha.
  restore();
  if (animated) {
    bgView_->setAlpha(0);
    squeeze();
    std::weak_ptr<PMaddFriendPopView> weak =
        std::static_pointer_cast<PMaddFriendPopView>(shared_from_this());
    ui::View::animate(0.4, [weak] {
      auto self = weak.lock();
      if (!self) return;
      self->bgView_->setAlpha(1);
      self->restore();
    });
  } else {
    bgView_->setAlpha(1);
  }
  window->addSubview(std::static_pointer_cast<ui::View>(shared_from_this()));
  shown_ = true;
}

void PMaddFriendPopView::hideWithAnmition(bool animated) {
  if (!shown_) return;
  // Cleared before the animation starts, so a second touch during the 0.2 seconds is ignored and
  // popViewclosed is not sent twice.
  shown_ = false;
  // Kept alive until it has left the window, whoever else lets go of it.
  auto self = std::static_pointer_cast<PMaddFriendPopView>(shared_from_this());
  if (animated) {
    ui::View::animate(
        0.2,
        [self] {
          self->squeeze();
          self->bgView_->setAlpha(0.1);
        },
        [self](bool) { self->removeFromSuperview(); });
  } else {
    removeFromSuperview();
  }
  if (auto delegate = delegate_.lock()) delegate->popViewclosed();
}

// The point is in this view's coordinates; the panel's starting centre is (257.5, 117).
void PMaddFriendPopView::setPosition(gfx::Point center) { bgView_->setCenter(center); }

void PMaddFriendPopView::addFriend(ui::Control&) {
  // The choice is reported before hiding, so the delegate hears it ahead of popViewclosed.
  if (auto delegate = delegate_.lock()) delegate->addFriend();
  hideWithAnmition(true);
}

void PMaddFriendPopView::shieldFriend(ui::Control& sender) {
  // The tag set at the last showing decides: 1 sends true to block, 0 sends false to unblock.
  if (auto delegate = delegate_.lock()) delegate->shieldUser(sender.tag() == kTagShield);
  hideWithAnmition(true);
}

// Closes the menu without a choice: the delegate hears popViewclosed alone.
void PMaddFriendPopView::touchesBegan(const ui::TouchSet&) { hideWithAnmition(true); }
