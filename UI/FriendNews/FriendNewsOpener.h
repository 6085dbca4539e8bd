// What a tap on a friend's news opens. The friends' news screen and the home's friends tab
// share most of the table (posts open in the post browser, duels, hand-holding posts and
// activities their screens, a new avatar its publisher's space) and differ in a few kinds: the
// screen leaves hall shares (5000) and gifts (8) alone and builds the group screen itself,
// the tab opens a hall share as a hall post, a gift as its owner's space and a group through
// the group pages. Each kind needs its record to be of the class named; a record of another
// class opens nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Value.h"

class DMFriendNews;
class DMGroup;
class TabrinContainerController;
namespace ui {
class NavigationController;
}

class FriendNewsOpener {
 public:
  enum class Place { FeedScreen, HomeTab };

  static constexpr const char* kPostBrowser = "PostBrowserController";  // messageData, usedForType, isInSpecialArea, title
  static constexpr const char* kDuel = "PhotoPKViewController";          // data
  static constexpr const char* kHandHolding = "BreakPageDetailController";  // data
  static constexpr const char* kSpace = "SpaceContainerController";     // student
  static constexpr const char* kActivity = "ActiveDetailNewController";  // activity
  // The home tab's group pages: a member's, and anybody else's (groupData).
  static constexpr const char* kGroupPage = "GroupMainPageController";
  static constexpr const char* kGroupDetailPage = "GroupDetailContainerController";
  // The tabs of the screen's group screen (groupId, or group).
  static constexpr const char* kGroupChat = "GroupChatViewController";
  static constexpr const char* kGroupSpace = "MyGroupSpaceController";
  static constexpr const char* kGroupProfile = "GroupDetailExitChildController";
  static constexpr const char* kGroupJoin = "GroupDtailAddChildController";

  // A screen made by class name with its argument. The group of the feed screen has the class
  // name "" and carries the group under "group".
  struct Target {
    std::string className;
    base::Value argument;
  };

  // The screen a tap on `news` opens from `place`; nothing when the tap opens nothing.
  static std::optional<Target> targetFor(const DMFriendNews& news, Place place);

  // The feed screen's group screen for a user of that role in the group (0 manager, 1 member,
  // 2 not a member): a plain container whose tabs are the group's chat, posts and profile for
  // a member, or the profile to join for anybody else.
  static std::shared_ptr<TabrinContainerController> groupScreen(const std::shared_ptr<DMGroup>& group, int role);

  // Makes the screen of targetFor and pushes it (animated); false when nothing was pushed.
  static bool open(const DMFriendNews& news, Place place, const std::shared_ptr<ui::NavigationController>& nav);
};
