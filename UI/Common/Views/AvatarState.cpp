/*
 * Keeps an avatar control's picture, online mark and delete-mode wiggle in step with its user and
 * its enclosing cell, leaving the rules themselves to AvatarSupport. setUp comes first: until it
 * has stored the control, the cell lookup finds nothing and changeCellStatus does nothing. From
 * then on, notifications drive the mark and the wiggle, while showUser fills the button whenever
 * it is called.
 */
#include "UI/Common/Views/AvatarState.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/AvatarSupport.h"
#include "UI/Space/Models/UserInfo.h"

std::shared_ptr<ui::ImageView> AvatarState::makeOnlineMark() {
  auto mark = ui::ImageView::create(gfx::Rect());
  mark->setImage(gfx::Image::named("online"));
  mark->setContentMode(ui::ContentMode::ScaleAspectFit);
  mark->setAlpha(0);
  return mark;
}

void AvatarState::setUp(ui::View& control) {
  control_ = &control;
  // The lookup climbs from control_, so that is set first. The control must already sit inside its
  // cell: the cell is remembered here, and without one changeCellStatus never starts a wiggle.
  ui::View* cell = getAvatarCell();
  parentCell_ = cell ? cell->weak_from_this() : std::weak_ptr<base::Object>();
  if (cell) shakeFlag = AvatarSupport::storedShakeFlag(cell);

  std::weak_ptr<base::Object> owner = control.weak_from_this();
  auto& center = base::NotificationCenter::defaultCenter();
  presenceToken_ = center.addObserver(owner, XMPPConnetHandle::kFriendStatusChangeKey, nullptr,
                                      [this, owner](const base::Notification& n) {
                                        // The callback uses a bare `this`, which is valid only
                                        // because the control owns this state; locking the control
                                        // first keeps both alive during the call.
                                        if (auto alive = owner.lock()) changeOnlineStatus(&n);
                                      });
  // Sets the mark from stored presence, since no notification may come for a while. `user` and
  // `onlineView` need to be in place by now for this to show.
  changeOnlineStatus(nullptr);
  shakeToken_ = center.addObserver(owner, kShakeAvatarNotification, nullptr,
                                   [this, owner](const base::Notification& n) {
                                     if (auto alive = owner.lock()) shakeAvatar(n);
                                   });
  changeCellStatus();
}

void AvatarState::showUser(ui::Button& button, bool background) {
  if (user && user->img) {
    // A load still pending for an earlier record must not replace this picture.
    ButtonImageLoader::cancelLoad(button);
    for (unsigned state : {ui::kControlStateNormal, ui::kControlStateHighlighted}) {
      if (background) {
        button.setBackgroundImage(user->img, state);
      } else {
        button.setImage(user->img, state);
      }
    }
    return;
  }
  const std::string url =
      user && !user->avatar.empty() ? CampusSingleton::convertNeedPath(user->avatar) : std::string();
  // Held weakly, so a slow load does not keep the record alive. The picture goes to the record the
  // load began for, even if `user` has been replaced since.
  std::weak_ptr<UserInfo> record = user;
  // The record keeps the real picture only: a placeholder stored there would stick for good.
  auto keep = [record](const std::shared_ptr<gfx::Image>& image) {
    if (auto shown = record.lock()) shown->img = image;
  };
  auto placeholder = gfx::Image::named("defaultAvatar");
  if (background) {
    ButtonImageLoader::setBackgroundImageWithURL(button, url, placeholder, keep);
  } else {
    ButtonImageLoader::setImageWithURL(button, url, placeholder, keep);
  }
}

void AvatarState::setIsOnline(bool online) { AvatarSupport::setIsOnline(onlineView.get(), online); }

void AvatarState::changeOnlineStatus(const base::Notification* notification) {
  AvatarSupport::changeOnlineStatus(onlineView.get(), user ? user->user_id : std::string(),
                                    notification);
}

void AvatarState::shakeAvatar(const base::Notification& notification) {
  // Tests whether a mode came back, not its value: an optional holding false still enters, which
  // is how leaving delete mode stops the wiggle.
  if (auto shaking = AvatarSupport::shakeChange(notification, getAvatarCell())) {
    shakeFlag = *shaking;
    changeCellStatus();
  }
}

void AvatarState::changeCellStatus() {
  if (!control_) return;
  auto cell = std::dynamic_pointer_cast<ui::View>(parentCell_.lock());
  // Both conditions are needed: with shakeFlag true but a cell status of 0 the control stays
  // still. A cell that has gone away locks to null and counts as not set.
  AvatarSupport::setShaking(*control_, shakeFlag && AvatarSupport::cellStatusIsSet(cell.get()));
}

ui::View* AvatarState::getAvatarCell() const {
  return control_ ? AvatarSupport::getAvatarCell(*control_) : nullptr;
}

void AvatarState::actionPressed() { AvatarSupport::openSpace(user); }
