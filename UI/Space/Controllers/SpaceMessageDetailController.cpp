/*
 * Works out which post to show and hosts one child page for it. The post is handed over directly,
 * or a notice names it and postOfNotice looks it up in the table for its space kind. Every way in
 * fills the same four fields (post, publisher, group id and usedForType), and setUpTabrinContainer
 * reads them once to build the child, so they must be set before the container is set up. Without
 * a post the screen still gets its title and back item, but no child.
 */
#include "UI/Space/Controllers/SpaceMessageDetailController.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/CampusSpaceDAO.h"
#include "TabrinCampusDatabase/DAO/GroupSpaceDAO.h"
#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/SpaceDetailChildController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"

// Registration lets base::Class::named find the class by its text name, which is how
// SpaceRemindController::openScreen creates it before calling initWithJS. A rename has to be made
// there too.
BASE_REGISTER_CLASS(SpaceMessageDetailController, TabrinContainerController)

namespace {

// The last stored row whose two columns are the post's id and owner; nil when none.
base::Value lastNoticedRow(BaseDAO& dao, const char* idColumn, const char* ownerColumn, const std::string& id,
                           const std::string& owner) {
  const base::Value rows = dao.search(
      base::Value::dictionary({{idColumn, base::Value(id)}, {ownerColumn, base::Value(owner)}}), 0, true);
  // The nil returned here fails the caller's isDictionary() check, which is what leads
  // postOfNotice to its bare record.
  if (!rows.isArray() || rows.count() == 0) return base::Value();
  return rows[rows.count() - 1];
}

}  // namespace

SpaceMessageDetailController::SpaceMessageDetailController() = default;

SpaceMessageDetailController::SpaceMessageDetailController(std::shared_ptr<DMPersonalSpace> msg,
                                                           std::shared_ptr<UserInfo> student, std::string groupId)
    : msg_(std::move(msg)), groupId_(std::move(groupId)), userInfo_(std::move(student)) {}

SpaceMessageDetailController::~SpaceMessageDetailController() = default;

// Space kind selects the table: 0 personal, 1 and 5 group, 4 campus. Any other kind, such as 2, or
// an empty message id skips the lookup and goes straight to the bare record. A table is searched
// by id and owner together, so a post with the right id under another owner does not match.
SpaceMessageDetailController::NoticedPost SpaceMessageDetailController::postOfNotice(const DMNotice& notice) {
  const base::Value object = base::Json::parse(notice.object_json);
  const int spaceType = object["space_type"].intValue();
  const std::string owner = object["space_owner_id"].isPresent() ? object["space_owner_id"].description() : "";
  const std::string id = object["message_id"].isPresent() ? object["message_id"].description() : "";
  NoticedPost found;
  if (!id.empty()) {
    if (spaceType == 0) {
      PersonalSpaceDAO dao;
      const base::Value row = lastNoticedRow(dao, "_space_personal_message", "_space_personal_owner", id, owner);
      if (row.isDictionary()) {
        auto post = base::make<DMPersonalSpace>();
        post->convertFromSpaceDBDic(row, 0);
        // A personal post has its owner as publisher. Group and campus posts are matched by owner
        // as well, but name their publisher in a separate field, so the branches below read that
        // instead.
        found.publisher = UserInfo::userInfoWithUserID(post->owner, post->name, post->avatar);
        found.post = post;
      }
    } else if (spaceType == 1 || spaceType == 5) {
      GroupSpaceDAO dao;
      const base::Value row = lastNoticedRow(dao, "_group_space_message", "_group_space_owner", id, owner);
      if (row.isDictionary()) {
        auto post = base::make<DMGroupSpace>();
        post->convertFromGroupDBDic(row);
        found.publisher = UserInfo::userInfoWithUserID(post->publisher, post->name, post->avatar);
        found.post = post;
      }
    } else if (spaceType == 4) {
      CampusSpaceDAO dao;
      const base::Value row = lastNoticedRow(dao, "_space_campus_message", "_space_campus_owner", id, owner);
      if (row.isDictionary()) {
        auto post = base::make<DMCampusSpace>();
        post->convertFromSpaceDBDic(row);
        found.publisher = UserInfo::userInfoWithUserID(post->publisher, post->name, post->avatar);
        found.post = post;
      }
    }
  }
  if (found.post) {
    found.stored = true;
    TLOG_TRACE("<TRACE>(%d): space message (type = %d, id = %@) exist in database", __LINE__, spaceType, id);
    return found;
  }
  // The bare record is a plain DMPersonalSpace even for kinds 1, 4 and 5, whose stored posts are
  // of derived types. Code that receives it must go by spaceType and not expect the derived type.
  auto bare = base::make<DMPersonalSpace>();
  bare->spaceType = spaceType;
  bare->owner = owner;
  bare->messageId = id;
  found.post = bare;
  found.publisher.reset();
  TLOG_TRACE("<TRACE>(%d): space message (type = %d, id = %@) not exist in database", __LINE__, spaceType, id);
  return found;
}

// Overwrites all four fields, so nothing from an earlier initialisation stays behind. The
// publisher is null when the post was not stored.
void SpaceMessageDetailController::initWithNotice(const DMNotice& notice) {
  NoticedPost found = postOfNotice(notice);
  msg_ = std::move(found.post);
  userInfo_ = std::move(found.publisher);
  groupId_.clear();
  usedForType_ = kFromNotice;
}

// A notice wins over "messageData" when both are given. With neither, the fields stay as they
// were, so a newly created screen has no post. Given only {"messageData": post}, the publisher
// comes from the post itself, the group id is empty and usedForType is 0.
void SpaceMessageDetailController::initWithJS(const base::Value& argument) {
  if (auto notice = argument["notice"].objectAs<DMNotice>()) {
    initWithNotice(*notice);
    return;
  }
  auto post = argument["messageData"].objectAs<DMPersonalSpace>();
  if (!post) return;
  msg_ = post;
  auto student = argument["student"].objectAs<UserInfo>();
  userInfo_ = student ? student : post->publisherInfo();
  groupId_ = argument["groupId"].isString() ? argument["groupId"].stringValue() : std::string();
  usedForType_ = argument["usedForType"].isPresent() ? argument["usedForType"].intValue() : 0;
}

void SpaceMessageDetailController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // A title set beforehand, on the item or on the controller, is kept; the default fills in only
  // when both are empty.
  if (item->title().empty() && title().empty()) {
    item->setTitle(msg_ && msg_->messageType == DMPersonalSpace::kNoTitleMessageType ? kTopicTitle : kPostTitle);
  }
  if (!msg_) {
    TLOG_WARN("<WARN>(%d): a post detail screen without a post", __LINE__);
    return;
  }
  auto child = base::make<SpaceDetailChildController>(msg_, userInfo_, groupId_);
  child->setUsedForType(usedForType_);
  // child_ only observes the page. The owning pointer goes to the bar item below, so childPage()
  // returns null once the page has been released.
  child_ = child;
  item->setRightBarItems({TabrinBarNavChildItem::tabrinBarItemWithChildController(child)});
}
