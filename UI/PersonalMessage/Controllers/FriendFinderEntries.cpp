/*
 * Gives each entry its title, icon and menu row, and turns a tap into one of three actions:
 * launching an app component by number, pushing a screen made from its class name, or, for a
 * student with no school yet, sending a message in place of opening the schoolmates list. Nothing
 * is stored between calls; the session's student is read afresh at each tap on the schoolmates
 * entry.
 */
#include "UI/PersonalMessage/Controllers/FriendFinderEntries.h"

#include <string>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/PersonalMessage/Views/FriendRecommendActionCell.h"

namespace {

constexpr const char* kRecommendedListScreen = "RecommendedFriendListController";
constexpr const char* kWeiBoFriendScreen = "WeiBoFriendController";

// Pushes a screen made by name; the argument is what the screen's initialiser takes.
void pushNamed(BaseViewController& from, const char* className, const base::Value& argument) {
  const base::Class* cls = base::Class::named(className);
  // A registered class that is not a view controller is turned away like an unknown name, before
  // an instance is made.
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(className));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  // The argument goes in before the push, so the screen already has it when the navigation shows
  // it.
  screen->initWithJS(argument);
  from.pushViewController(screen, true);
}

// Only a school group given as "0" means no school yet: a student whose record lacks the field
// is not sent to the registration flow. (A fresh record object starts with "0", so the record
// is asked only when the session holds one.)
bool hasNoSchoolYet() {
  // The session's student is tried in three shapes: the record itself, a dictionary with the
  // record under "record", and a dictionary with the field directly. The first record found
  // settles the answer: one with group "12" gives false and the later shapes are not looked at.
  const base::Value student = CampusSingleton::sharedInstance()->student();
  if (auto record = student.objectAs<DMStudent>()) return record->school_group_id == "0";
  if (auto record = student["record"].objectAs<DMStudent>()) return record->school_group_id == "0";
  const base::Value group = student["school_group_id"];
  return group.isPresent() && group.description() == "0";
}

}  // namespace

const char* FriendFinderEntries::title(Entry entry) {
  switch (entry) {
    case Entry::Schoolmates: return "同校的人";
    case Entry::Nearby: return "附近的人";
    case Entry::Search: return "校海找TA";
    case Entry::CommonFriends: return "有共同好友的人";
    case Entry::OutsideAccounts: return "邀请新浪微博、腾讯微博、人人好友";
    case Entry::Invitations: return "邀请加入";
  }
  // Reached only by a value outside the enum, since the switch returns for every entry.
  return "";
}

const char* FriendFinderEntries::imageName(Entry entry) {
  switch (entry) {
    case Entry::Schoolmates: return "friendrecom_schoolmates";
    case Entry::Nearby: return "friendrecom_nearby";
    case Entry::Search: return "friendrecom_search";
    case Entry::CommonFriends: return "friendrecom_common_friends";
    case Entry::OutsideAccounts: return "friendrecom_thirdparty";
    case Entry::Invitations: return "friendrecom_recommend_add";
  }
  return "";
}

std::shared_ptr<FriendRecommendActionCell> FriendFinderEntries::cell(ui::TableView& tableView,
                                                                     const ui::IndexPath& indexPath, Entry entry) {
  // The cast is null both for an empty queue and for a queued cell of another class; either way a
  // new cell is made under the same identifier, so that it can be reused in turn.
  auto cell = std::dynamic_pointer_cast<FriendRecommendActionCell>(
      tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = base::make<FriendRecommendActionCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  // Set on reused cells too, which still carry the title and icon of the row they showed before.
  cell->textLabel()->setText(title(entry));
  cell->imageView()->setImage(gfx::Image::named(imageName(entry)));
  cell->configureWithTableView(tableView, indexPath);
  return cell;
}

void FriendFinderEntries::open(Entry entry, BaseViewController& from) {
  switch (entry) {
    case Entry::Schoolmates:
      if (hasNoSchoolYet()) {
        Global::sendMessageToControllers(kTaskMsgShowRegistration, 0,
                                         base::Value(std::static_pointer_cast<base::Object>(from.shared_from_this())));
        // Without this return the list would open on top of the registration request.
        return;
      }
      launchRecommandController(from, kRecommendSchoolmates);
      return;
    case Entry::Nearby:
      AppComponentManager::launch(kComponentNearby);
      return;
    case Entry::Search:
      AppComponentManager::launch(kComponentSearch);
      return;
    case Entry::CommonFriends:
      launchRecommandController(from, kRecommendCommonFriends);
      return;
    case Entry::OutsideAccounts:
      pushNamed(from, kWeiBoFriendScreen, base::Value::dictionary({{"weiBoType", base::Value(kWeiBoTypeAll)}}));
      return;
    case Entry::Invitations:
      AppComponentManager::launch(kComponentInvitations);
      return;
  }
}

// The kind travels under "recommendType": 3 for schoolmates, 2 for common friends.
void FriendFinderEntries::launchRecommandController(BaseViewController& from, int kind) {
  pushNamed(from, kRecommendedListScreen, base::Value::dictionary({{"recommendType", base::Value(kind)}}));
}
