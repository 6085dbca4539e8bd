/*
 * Decides which mark an avatar shows, whether it wiggles, and what a tap broadcasts. The functions
 * keep no state of their own: presence comes from the push channel, delete mode lives in the
 * session's dictionary under the cell's class name, and a running wiggle is known only by its
 * animation on the layer. A caller finds the cell first, then passes it to the delete-mode
 * functions.
 */
#include "UI/Common/Views/AvatarSupport.h"

#include <cmath>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Cells/MsgContentCell.h"

namespace {

// Adding, finding and removing the wiggle must all use this one key, or a started wiggle could not
// be stopped.
constexpr const char* kShakeAnimationKey = "shake";

std::string cellClassName(const ui::View* cell) { return cell ? cell->className() : std::string(); }

}  // namespace

bool AvatarSupport::isOnline(const std::string& userID) {
  auto channel = XMPPConnetHandle::sharedInstance();
  // The user's own mark shows the user's own presence, never a stored friend's entry.
  if (!userID.empty() && userID == CampusSingleton::sharedInstance()->currentUserID()) return channel->isOwnOnline();
  return channel->friends()[userID].boolValue();
}

void AvatarSupport::setIsOnline(ui::ImageView* mark, bool online) {
  if (!mark) return;
  // The picture is set again each time because the same mark may still carry the official tag from
  // an earlier changeOnlineStatus.
  mark->setImage(gfx::Image::named("online"));
  mark->setAlpha(online ? 1 : 0);
}

void AvatarSupport::changeOnlineStatus(ui::ImageView* mark, const std::string& userID,
                                       const base::Notification* notification) {
  if (notification) {
    const base::Value& info = notification->userInfo;
    const base::Value who = info["userID"];
    const base::Value online = info["online"];
    if (who.isPresent() && online.isPresent()) {
      // A complete notification ends here even when it concerns someone else: a mark for user "7"
      // is left untouched by news of user "9". One lacking either field falls through to the
      // stored state.
      if (who.stringValue() == userID) setIsOnline(mark, online.boolValue());
      return;
    }
  }
  if (!mark) return;
  // Asked before presence, so an official account shows its tag whether or not it is online.
  if (CampusSingleton::isAssist(userID)) {
    mark->setImage(gfx::Image::named("common_tag_official"));
    mark->setAlpha(1);
    return;
  }
  setIsOnline(mark, isOnline(userID));
}

ui::View* AvatarSupport::getAvatarCell(const ui::View& view) {
  // Starts at the superview, so the view itself is never the answer. The pointer returned is not
  // owned; a caller that keeps it needs a weak reference.
  for (ui::View* v = view.superview(); v; v = v->superview()) {
    if (v->isKindOfClass(MsgContentCell::staticClass())) return v;
  }
  return nullptr;
}

bool AvatarSupport::storedShakeFlag(const ui::View* cell) {
  if (!cell) return false;
  return CampusSingleton::sharedInstance()->cellStatusDictionary()[cellClassName(cell)].boolValue();
}

std::optional<bool> AvatarSupport::shakeChange(const base::Notification& notification,
                                               const ui::View* cell) {
  if (!cell) return std::nullopt;
  const base::Value& info = notification.userInfo;
  const base::Class* cls = base::Class::named(info["stakeControlerClass"].stringValue());
  // An unknown class name matches no cell. A notification naming a base class also reaches cells
  // of its subclasses.
  if (!cls || !cell->isKindOfClass(cls)) return std::nullopt;
  const bool shaking = info["shakeStatus"].boolValue();
  // Stored under the cell's own class name rather than the one in the notification, because
  // storedShakeFlag looks it up that way when another cell of this class is set up.
  CampusSingleton::sharedInstance()->cellStatusDictionary().set(cellClassName(cell),
                                                                base::Value(shaking));
  return shaking;
}

bool AvatarSupport::cellStatusIsSet(const ui::View* cell) {
  // A null cell, or one that is not a TabrinBaseCell, gives a null cast and so counts as not set.
  const auto* base = dynamic_cast<const TabrinBaseCell*>(cell);
  return base && base->status() != 0;
}

void AvatarSupport::setShaking(ui::View& view, bool shaking) {
  if (!shaking) {
    view.layer().removeAnimationForKey(kShakeAnimationKey);
    return;
  }
  // Repeated calls leave a running wiggle alone; adding it again would restart the swing.
  if (view.layer().animationForKey(kShakeAnimationKey)) return;
  auto wiggle = base::make<ui::KeyframeAnimation>("transform.rotation.z");
  const double angle = 2.0 * M_PI / 180.0;
  // Two degrees each way, about 0.035 radians. The last value equals the first, so the endless
  // repeat has no jump; one swing there and back takes 0.2 s.
  wiggle->setValues({-angle, angle, -angle});
  wiggle->setDuration(0.2);
  wiggle->setRepeatCount(ui::Animation::kRepeatForever);
  view.layer().addAnimation(wiggle, kShakeAnimationKey);
}

bool AvatarSupport::isShaking(const ui::View& view) {
  return view.layer().animationForKey(kShakeAnimationKey) != nullptr;
}

void AvatarSupport::openSpace(const std::shared_ptr<UserInfo>& user) {
  if (!user) return;
  // Receivers get a DMStudent either way: a student record is passed on as the same object, while
  // any other record is copied into a new one that carries only these three fields.
  auto student = std::dynamic_pointer_cast<DMStudent>(user);
  if (!student) {
    student = base::make<DMStudent>();
    student->user_id = user->user_id;
    student->name = user->name;
    student->avatar = user->avatar;
  }
  Global::sendMessageToControllers(kTaskMsgOpenPersonalSpace, 0, base::Value(student));
}
