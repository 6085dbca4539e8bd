// What the two avatar controls share: the marks (online, away, official account), the
// delete-mode wiggle inside message cells, and the tap that opens the user's space.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace base {
struct Notification;
}
namespace ui {
class ImageView;
class View;
}  // namespace ui
class UserInfo;

inline constexpr const char* kShakeAvatarNotification = "ShakeAvatarNotification";

class AvatarSupport {
 public:
  AvatarSupport() = delete;

  // Whether a user is online, as the push channel's presence table says (absent: NO); for the
  // current user, the user's own presence.
  static bool isOnline(const std::string& userID);

  // The "online" mark shown (alpha 1) or hidden (alpha 0).
  static void setIsOnline(ui::ImageView* mark, bool online);
  // The mark rule: a presence notification with "userID" and "online" decides for that user
  // only; otherwise an official account shows its tag, anyone else the stored presence.
  static void changeOnlineStatus(ui::ImageView* mark, const std::string& userID,
                                 const base::Notification* notification);

  // The nearest enclosing message cell of `view`, or null.
  static ui::View* getAvatarCell(const ui::View& view);
  // The delete mode stored for the cell's class (absent: NO).
  static bool storedShakeFlag(const ui::View* cell);
  // A shake notification for the class of `cell` (or a superclass of it): stores and returns
  // the new mode; nothing for other cells.
  static std::optional<bool> shakeChange(const base::Notification& notification,
                                         const ui::View* cell);
  // The cell's delete-mode status is non-zero.
  static bool cellStatusIsSet(const ui::View* cell);
  // Starts or stops the edit-mode jiggle on the view's own layer.
  static void setShaking(ui::View& view, bool shaking);
  static bool isShaking(const ui::View& view);

  // Broadcasts the open-space result for the user (a student record, or one made from the
  // user's id, name and avatar). Nothing without a user.
  static void openSpace(const std::shared_ptr<UserInfo>& user);
};
