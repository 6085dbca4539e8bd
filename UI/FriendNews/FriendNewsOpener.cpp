/*
 * Turns a piece of news into a pushed screen in two steps. targetFor maps the news type and the
 * place of the tap to a class name and an argument, without creating a screen; open then builds
 * that screen by name through screenNamed, or through groupScreen when the name is empty, and
 * pushes it. A missing record, an unknown class or an unhandled type ends as an empty result on
 * the way, and open reports it as false.
 */
#include "UI/FriendNews/FriendNewsOpener.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Models/DMPersonalSpace.h"

namespace {

using Target = FriendNewsOpener::Target;

// Null when the attached record is not a T. Callers in targetFor test for that and fall out of the
// switch to nullopt.
template <class T>
std::shared_ptr<T> recordOf(const DMFriendNews& news) {
  return news.objectData().objectAs<T>();
}

Target post(const std::shared_ptr<base::Object>& record, int usedForType, const char* title = nullptr) {
  base::Value argument = base::Value::dictionary({{"messageData", base::Value(record)},
                                                  {"usedForType", base::Value(usedForType)},
                                                  {"isInSpecialArea", base::Value(false)}});
  // The title key is left out altogether when no title is given, as for personal posts.
  if (title) argument.set("title", base::Value(title));
  return {FriendNewsOpener::kPostBrowser, argument};
}

// Builds a student with just these three fields filled in. A gift knows only its owner's id and
// passes empty strings for the other two.
Target space(const std::string& userId, const std::string& avatar, const std::string& name) {
  auto student = base::make<DMStudent>();
  student->user_id = userId;
  student->avatar = avatar;
  student->name = name;
  return {FriendNewsOpener::kSpace, base::Value::dictionary({{"student", base::Value(student)}})};
}

// Screens are found by class name at run time, so this code includes none of their headers. The
// subclass test comes before createInstance, so a name that belongs to some other kind of class
// creates nothing. The argument is handed over before the screen is returned, and so before it is
// pushed.
std::shared_ptr<BaseViewController> screenNamed(const std::string& className, const base::Value& argument) {
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, className);
    return nullptr;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (screen) screen->initWithJS(argument);
  return screen;
}

std::shared_ptr<TabrinBarItem> tab(const char* className, const base::Value& argument, const char* image) {
  auto child = screenNamed(className, argument);
  // A tab whose screen cannot be made yields null, which groupScreen leaves out while keeping the
  // other tabs.
  if (!child) return nullptr;
  auto item = TabrinBarNavChildItem::tabrinBarItemWithChildController(child);
  item->setImage(gfx::Image::named(image));
  // The highlighted picture follows a naming rule: "my_group_navi_chat" pairs with
  // "my_group_navi_chat_focus". A new tab needs both images.
  item->setHighlightedImage(gfx::Image::named(std::string(image) + "_focus"));
  return item;
}

}  // namespace

std::optional<Target> FriendNewsOpener::targetFor(const DMFriendNews& news, Place place) {
  // This local hides the helper function tab inside the method, so tabs cannot be built here.
  const bool tab = place == Place::HomeTab;
  switch (news.type) {
    case 0:
    case 14:
    case DMFriendNews::kSharedToPersonalSpace:
    case 1000:
      if (auto record = recordOf<DMPersonalSpace>(news)) return post(record, 1);
      break;
    case DMFriendNews::kSharedToCampusSpace:
      // From the feed screen a hall share stops here and opens nothing. From the home tab it falls
      // through and is treated as type 1, so the order of these two cases matters.
      if (!tab) break;
      [[fallthrough]];
    case 1:
      if (auto record = recordOf<DMCampusSpace>(news)) return post(record, 3, "帖子详情");
      break;
    case 1603:
      // Uses the same record class as a hall post, but with usedForType 1 instead of 3 and a title
      // of its own.
      if (auto record = recordOf<DMCampusSpace>(news)) return post(record, 1, "照片详情");
      break;
    case 13:
      if (auto record = recordOf<DMBreakSpace>(news)) return Target{kHandHolding, base::Value::dictionary({{"data", base::Value(record)}})};
      break;
    case 4000:
      if (auto record = recordOf<DMPKSpace>(news)) return Target{kDuel, base::Value::dictionary({{"data", base::Value(record)}})};
      break;
    case 8:
      if (tab) return space(news.owner, "", "");
      break;
    case 512:
      // Needs no record: the publisher's id, avatar and name come from the news itself.
      return space(news.publisher, news.avatar, news.name);
    case 513:
      if (auto group = recordOf<DMGroup>(news)) {
        // The empty class name is a marker for open, which looks up the user's role and calls
        // groupScreen. A caller that uses targetFor directly must handle it before looking up a
        // class.
        if (!tab) return Target{"", base::Value::dictionary({{"group", base::Value(group)}})};
        // Managers and members both differ from kNotInGroup, so both get kGroupPage; the rest get
        // kGroupDetailPage.
        const bool member = base::make<MyGroupHandler>()->getMyTypeInGroup(base::Value(group->groupId)) !=
                            MyGroupHandler::kNotInGroup;
        return Target{member ? kGroupPage : kGroupDetailPage, base::Value::dictionary({{"groupData", base::Value(group)}})};
      }
      break;
    case 514:
      if (auto record = recordOf<DMActivity>(news)) return Target{kActivity, base::Value::dictionary({{"activity", base::Value(record)}})};
      break;
    default:
      break;
  }
  return std::nullopt;
}

// The group must not be null, since its id is read without a check; open tests it first. Any role
// other than manager or member gets the single join tab.
std::shared_ptr<TabrinContainerController> FriendNewsOpener::groupScreen(const std::shared_ptr<DMGroup>& group,
                                                                          int role) {
  auto screen = base::make<TabrinContainerController>();
  auto item = screen->tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setShowSeperator(false);
  // Chat and posts receive just the group's id, while the profile and join tabs receive the whole
  // group object.
  const base::Value byId = base::Value::dictionary({{"groupId", base::Value(group->groupId)}});
  const base::Value byGroup = base::Value::dictionary({{"group", base::Value(group)}});
  TabrinNavigationItem::Items tabs;
  // Drops tabs that could not be made, so the bar gets no null item. The order of the calls is the
  // order of the list.
  auto add = [&tabs](std::shared_ptr<TabrinBarItem> t) {
    if (t) tabs.push_back(std::move(t));
  };
  // A manager is a member too: both get the member's tabs.
  if (role == MyGroupHandler::kManager || role == MyGroupHandler::kMember) {
    add(tab(kGroupChat, byId, "my_group_navi_chat"));
    add(tab(kGroupSpace, byId, "my_group_navi_space"));
    add(tab(kGroupProfile, byGroup, "my_group_navi_setting"));
  } else {
    add(tab(kGroupJoin, byGroup, "my_group_navi_setting"));
  }
  item->setRightBarItems(std::move(tabs));
  return screen;
}

bool FriendNewsOpener::open(const DMFriendNews& news, Place place, const std::shared_ptr<ui::NavigationController>& nav) {
  // Checked first, so that no role is looked up and no screen is built when there is nowhere to
  // push it.
  if (!nav) return false;
  const auto target = targetFor(news, place);
  if (!target) return false;
  std::shared_ptr<ui::ViewController> screen;
  // For example, type 513 tapped on the feed screen arrives here with "" and its group, and a
  // manager then gets three tabs.
  if (target->className.empty()) {
    auto group = target->argument["group"].objectAs<DMGroup>();
    if (!group) return false;
    screen = groupScreen(group, base::make<MyGroupHandler>()->getMyTypeInGroup(base::Value(group->groupId)));
  } else {
    screen = screenNamed(target->className, target->argument);
  }
  if (!screen) return false;
  nav->pushViewController(screen, true);
  return true;
}
