// The groups plug-in: which of its messages are plain GETs, local work or root follow-ups; the
// local reads and writes (shields, the user's groups by kind, the newest announcement, bad
// arguments); the root follow-ups (chat read mark, cleared notices, chat records, activity
// pages, a direct join storing the group); the launchers by role; the category record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "App/RootViewController.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/DAO/GroupSettingDao.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Group/GroupExtension.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/Core/RootTestSupport.h"

namespace group_extension_test {
namespace {

using base::Value;

constexpr const char* kUser = "20001";

// Builds one _groups row with its columns as text. The owner is the account whose list holds the
// row, while creator and manager say what that account is in the group: G2 with owner 20001 and
// creator 20004 is a group 20001 joined, not one it created.
Value groupRow(const std::string& id, const std::string& owner, const std::string& creator,
               const std::string& manager, const std::string& status = "0") {
  return Value::dictionary({{"_groups_id", id},
                            {"_groups_userId", owner},
                            {"_groups_user_id", creator},
                            {"_groups_manager_id", manager},
                            {"_groups_name", "group " + id},
                            {"_groups_type", "0"},
                            {"_groups_status", status},
                            {"_groups_disabled", "false"}});
}

// A result as the request engine hands it on: the reply with its request URL.
Value reply(const std::string& url, Value body = Value::dictionary({}), const std::string& refresh = "0") {
  // The URL has to travel with the body because replies such as the chat read mark name their
  // group nowhere else. The refresh flag stays "0" unless a test plays the reload of a first page.
  body.set(UpLoadResource::kKeyURL, url);
  body.set(UpLoadResource::kKeyRefreshFlag, refresh);
  return body;
}

// The class a pushed screen stands for (a stand-in names the screen it stands in for).
std::string openedName(const std::shared_ptr<ui::ViewController>& screen) {
  if (!screen) return "";
  if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(screen)) return standIn->standsForName();
  return screen->className();
}

class GroupExtensionTest : public roottest::RootFixture {
 protected:
  void SetUp() override {
    // A fatal assertion in the base SetUp returns from that function alone. Wrapping the call
    // stops this SetUp too, so the lines below don't run on a half-built fixture.
    ASSERT_NO_FATAL_FAILURE(RootFixture::SetUp());
    watch = base::make<coretest::WatchScreen>();
    group = TabrinExtension::named("GroupExtension");
    ASSERT_TRUE(group);
  }
  void TearDown() override {
    watch.reset();
    RootFixture::TearDown();
  }
  Value rows(const std::string& sql) { return DataBaseManager::sharedInstance()->query(sql, Value(), 0, true); }
  void store(const char* table, const Value& row) {
    base::make<BaseDAO>(table)->save(row, 0, false);
    env.runUntilIdle();
  }
  // A local message through the plug-in, everything it set off done; its synchronous answer.
  Value local(int type, const Value& arg) {
    // The message stays on the stack until the queue is empty, and the answer is read from it
    // last. A message the plug-in doesn't claim is recorded as a failure with its type, but the
    // test goes on.
    TFMessage message(type, arg);
    EXPECT_TRUE(group->handleResourceMessage(message)) << type;
    env.runUntilIdle();
    return message.returnResult();
  }
  bool deliver(int type, int result, const Value& arg) {
    // Goes through the root controller and not straight into the plug-in, so the root's own
    // reaction, such as its toast, happens as well. The claim is taken before the queue runs and
    // handed back after it.
    const bool claimed = root->handleMessage(type, result, arg);
    env.runUntilIdle();
    return claimed;
  }
  bool sent(int type) const {
    // The list isn't emptied between calls, so true means the type was sent at some point of the
    // test so far. A check that something was not sent therefore has to come before the step that
    // sends it.
    for (const auto& [t, arg] : plugin->sent)
      if (t == type) return true;
    return false;
  }

  std::shared_ptr<coretest::WatchScreen> watch;
  std::shared_ptr<TabrinExtension> group;
};

TEST_F(GroupExtensionTest, IsTheRealPlugInAndMakesTheShieldTable) {
  EXPECT_TRUE(std::dynamic_pointer_cast<GroupExtension>(group));
  EXPECT_EQ(group->extensionID(), 19);
  // Nothing in this test stores a shield, so the table has to be there from the start and not from
  // a first write.
  EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE name = '_group_setting'").count(), 1u);
}

// Every type of the plug-in's range: what the plug-in does with it.
TEST_F(GroupExtensionTest, MessageTable) {
  // The values are bits, so one type can have two of them: Get | Root is 5, meaning the plug-in
  // both fetches it and handles its result. Screens is 0 and means that none of the three hooks
  // claims the type.
  enum Kind { Get = 1, Local = 2, Root = 4, Screens = 0 };
  struct Case {
    int type;
    int kinds;
  };
  const Case cases[] = {
      {kTaskMsgGroupLastAnnouncement, Local},
      {kTaskMsgGroupRealTimeInfo, Get},
      {kTaskMsgOrganisationActivities, Get | Root},
      {kTaskMsgOrganisationActivitiesMore, Get | Root},
      {kTaskMsgOrganisationActivitiesStored, Screens},
      {kTaskMsgReadOrganisationActivities, Local},
      {kTaskMsgClearAllNotices, Local | Root},
      {kTaskMsgClearAllGroupNotices, Local | Root},
      {kTaskMsgGroupChatSinceExit, Get},
      {kTaskMsgCreatedGroups, Get},
      {kTaskMsgCreatedGroupsMore, Get},
      {kTaskMsgGroupInfoOfNotice, Get},
      {kTaskMsgReadUserGroups, Local},
      {kTaskMsgGroupsNearby, Get},
      {kTaskMsgGroupTags, Get},
      {kTaskMsgSetGroupLocation, Local},
      {kTaskMsgGroupsOfTag, Get},
      {kTaskMsgShieldGroup, Local},
      {kTaskMsgUnshieldGroup, Local},
      {kTaskMsgOpenGroup, Screens},
      {kTaskMsgReadEachGroupChatLatest, Local},
      {kTaskMsgGroupChatLatestOfAll, Get | Root},
      {kTaskMsgSaveGroupChatLatest, Local},
      {kTaskMsgReadGroupChatNewest, Local},
      {1900025, Screens},
      {kTaskMsgDelete1900026, Local},
      {kTaskMsgDelete1900027, Local},
      {kTaskMsgGroupChatLineDeleted, Screens},
      // The chat's closing fetch is the core's GET; its result is the plug-in's.
      {kTaskMsgChat498, Root},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The three hooks are asked about each type in the table, so an entry also fixes what the
    // plug-in must leave alone: a plain Get has to be turned down by the local hook and by the
    // root hook.
    EXPECT_EQ(group->autoHttpGetTaskMsg(c.type), (c.kinds & Get) != 0);
    TFMessage message(c.type, Value());
    EXPECT_EQ(group->handleResourceMessage(message), (c.kinds & Local) != 0);
    env.runUntilIdle();
    // The empty argument and the result -1 show that a type is claimed by its number, even when
    // the argument is useless or the request failed.
    EXPECT_EQ(group->handleOnRootController(root, c.type, -1, Value()), (c.kinds & Root) != 0);
  }
}

TEST_F(GroupExtensionTest, ShieldsAreOneRowPerGroupAndUserAndAnnounceTheGroup) {
  GroupSettingDao dao;
  // The group is shielded twice because the second write has to land on the row of the first and
  // still be announced again. The two announcements and the row count further down show both.
  local(kTaskMsgShieldGroup, Value("G1"));
  local(kTaskMsgShieldGroup, Value("G1"));
  EXPECT_TRUE(dao.isShieldedOffWithGroupID("G1"));
  ASSERT_EQ(watch->of(kTaskMsgShieldGroup).size(), 2u);
  EXPECT_EQ(watch->of(kTaskMsgShieldGroup)[0].arg.stringValue(), "G1");
  // Another account on the device keeps its own setting.
  logIn("20002");
  // The same DAO object answers differently after the login changes, so the user is looked up at
  // the time of the call and not kept from construction.
  EXPECT_FALSE(dao.isShieldedOffWithGroupID("G1"));
  logIn(kUser);
  local(kTaskMsgUnshieldGroup, Value("G1"));
  EXPECT_FALSE(dao.isShieldedOffWithGroupID("G1"));
  EXPECT_EQ(watch->of(kTaskMsgUnshieldGroup).size(), 1u);
  // Two shields and one unshield leave a single row: lifting a shield changes the stored setting
  // and doesn't delete it.
  EXPECT_EQ(rows("SELECT * FROM _group_setting WHERE _group_setting_group_id = 'G1'").count(), 1u);
  // No group: nothing written, nothing announced.
  local(kTaskMsgShieldGroup, Value(""));
  EXPECT_EQ(watch->of(kTaskMsgShieldGroup).size(), 2u);
}

TEST_F(GroupExtensionTest, UserGroupsByKind) {
  store("_groups", groupRow("G1", kUser, kUser, kUser));       // created
  store("_groups", groupRow("G2", kUser, "20004", "20004"));   // joined
  store("_groups", groupRow("G3", "20002", "20002", "20002"));  // another user's
  local(kTaskMsgShieldGroup, Value("G2"));
  auto ids = [](const Value& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.count(); ++i) out.push_back(list[i]["_groups_id"].stringValue());
    std::sort(out.begin(), out.end());
    return out;
  };
  struct Case {
    int kind;
    std::vector<std::string> ids;
  };
  // G3 is stored but appears in no case, since its row belongs to 20002. Kind 7 is an unknown
  // kind, which gives an empty list and doesn't fall back to the full one.
  const Case cases[] = {{0, {"G1"}}, {1, {"G2"}}, {2, {"G1", "G2"}}, {7, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(ids(local(kTaskMsgReadUserGroups, Value::array({Value(c.kind), Value(kUser)}))), c.ids);
  }
  // Kind 2 carries this user's shield flag, 0 without a row.
  const Value all = local(kTaskMsgReadUserGroups, Value::array({Value(2), Value(kUser)}));
  // This loop would pass on an empty list; the kind 2 case above has already shown that two rows
  // come back.
  for (std::size_t i = 0; i < all.count(); ++i) {
    auto g = base::make<DMGroup>();
    g->convertFromDBDic(all[i]);
    EXPECT_EQ(g->shielded, g->groupId == "G2" ? 1 : 0) << g->groupId;
  }
}

TEST_F(GroupExtensionTest, NewestAnnouncementText) {
  // Without an announcement the answer is an absent value, which a caller can tell from an
  // announcement with empty text.
  EXPECT_FALSE(local(kTaskMsgGroupLastAnnouncement, Value("G1")).isPresent());
  store("_groups_announcement", Value::dictionary({{"_groups_announcement_message", "a1"},
                                                   {"_groups_announcement_owner", "G1"},
                                                   {"_groups_announcement_time", "1000"},
                                                   {"_groups_announcement_text", "older"}}));
  store("_groups_announcement", Value::dictionary({{"_groups_announcement_message", "a2"},
                                                   {"_groups_announcement_owner", "G1"},
                                                   {"_groups_announcement_time", "2000"},
                                                   {"_groups_announcement_text", "newest"}}));
  EXPECT_EQ(local(kTaskMsgGroupLastAnnouncement, Value("G1")).stringValue(), "newest");
}

TEST_F(GroupExtensionTest, ALocationWithoutAGroupIsRefused) {
  auto loc = std::make_shared<GroupLoc>();
  loc->x = 118.78f;
  loc->loc_tag = "图书馆";
  // The helper still expects the message to be claimed: the refusal is an announced result,
  // kResultBadURL, which a waiting screen can react to, and not an unclaimed message.
  local(kTaskMsgSetGroupLocation, Value(loc));
  EXPECT_EQ(watch->count(kTaskMsgSetGroupLocation, UpLoadResource::kResultBadURL), 1);
  // Deletes without both ids change nothing.
  store("_group_space", Value::dictionary({{"_group_space_message", "p1"}, {"_group_space_owner", "G1"}}));
  // The argument has to be a pair of group id and post id. The first call has the pair with an
  // empty group, the second a bare string in its place, and the row must survive both.
  local(kTaskMsgDelete1900027, Value::array({Value(""), Value("p1")}));
  local(kTaskMsgDelete1900027, Value("p1"));
  EXPECT_EQ(rows("SELECT * FROM _group_space").count(), 1u);
}

// A post or chat line is marked deleted at once and its DELETE queued with the refresh type
// the confirmed delete will announce.
TEST_F(GroupExtensionTest, DeletesMarkTheRowAndQueueTheServersDelete) {
  struct Case {
    int type;
    const char* table;
    int refreshType;
  };
  const Case cases[] = {
      {kTaskMsgDelete1900027, "_group_space", kTaskMsgGroupPostsStored},
      {kTaskMsgDelete1900026, "_groups_chat", kTaskMsgGroupChatLineDeleted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string table = c.table;
    store(c.table, Value::dictionary({{table + "_message", "m1"}, {table + "_owner", "G1"}, {table + "_status", "0"}}));
    local(c.type, Value::array({Value("G1"), Value("m1")}));
    const Value row = rows("SELECT * FROM " + table + " WHERE " + table + "_message = 'm1'");
    ASSERT_EQ(row.count(), 1u);
    // Marked deleting (2); no server answers here, so the outbox may have marked it failed (202).
    const std::string status = row[std::size_t{0}][table + "_status"].stringValue();
    EXPECT_TRUE(status == "2" || status == "202") << status;
    EXPECT_GE(watch->count(c.refreshType, 0), 1);
    // The pair is looked up by the URL of the DELETE, and both cases use the same one, with G1 and
    // m1. The second delete therefore has to replace the refresh type left by the first, or the
    // chat case would still find the type for posts.
    const auto pair = DeleteResourceHandler::pairForURL(ApiURL::user("/enterprise/1/group/G1/spacemessage/m1"));
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->resourceId, "m1");
    EXPECT_EQ(pair->refreshType, c.refreshType);
  }
}

TEST_F(GroupExtensionTest, ChatReadMarkIsStoredPerUserAndGroup) {
  // G7 appears nowhere in the reply bodies below, so the handler has to learn the group from the
  // request URL.
  const std::string url = ApiURL::user("/enterprise/1/group/%@/spacemessage/2005?limit=1&after=1", {"G7"});
  // The failed reply carries a mark too, 555, so the empty answer after it shows that the result
  // code keeps it from being stored. The result is claimed all the same.
  EXPECT_TRUE(deliver(kTaskMsgChat498, -1, reply(url, Value::dictionary({{"myspace", Value::dictionary({{"after", "555"}})}}))));
  EXPECT_EQ(GroupExtension::exitGroupChatMark("G7"), "");
  EXPECT_TRUE(deliver(kTaskMsgChat498, 0, reply(url, Value::dictionary({{"myspace", Value::dictionary({{"after", "777"}})}}))));
  // The key is the user id, the fixed word ExitGroupChat and the group id joined without
  // separators: 20001, ExitGroupChat, G7. Changing its shape would lose the marks already saved.
  EXPECT_EQ(base::UserDefaults::standard().stringForKey("20001ExitGroupChatG7"), "777");
  EXPECT_EQ(GroupExtension::exitGroupChatMark("G7"), "777");
  EXPECT_EQ(GroupExtension::exitGroupChatMark("G8"), "");
}

TEST_F(GroupExtensionTest, ClearingAllNoticesDeletesOnlyTheUsersRowsOnSuccess) {
  struct Case {
    int type;
    const char* table;
    const char* idColumn;
    const char* userColumn;
    int done;
  };
  const Case cases[] = {
      {kTaskMsgClearAllGroupNotices, "_group_notice", "_group_notice_id", "_group_notice_userID", kTaskMsgSaveGroupNotices},
      {kTaskMsgClearAllNotices, "_notice", "_notice_notice_id", "_notice_current_user_id", kTaskMsgSaveNotices},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // One row belongs to the logged-in user and one to 20002. After the clear n2 must be the row
    // left, so the delete has to filter by the user column.
    store(c.table, Value::dictionary({{c.idColumn, "n1"}, {c.userColumn, kUser}}));
    store(c.table, Value::dictionary({{c.idColumn, "n2"}, {c.userColumn, "20002"}}));
    const std::string count = std::string("SELECT * FROM ") + c.table;
    EXPECT_TRUE(deliver(c.type, -1, reply(ApiURL::user("/notice/all?type=2"))));
    EXPECT_EQ(rows(count).count(), 2u) << "a refused clear keeps the notices";
    // The count is taken just before the successful clear, so announcements from earlier steps
    // don't matter and the comparison is about this one delivery.
    const int before = watch->count(c.done, 0);
    EXPECT_TRUE(deliver(c.type, 0, reply(ApiURL::user("/notice/all?type=2"))));
    const Value left = rows(count);
    ASSERT_EQ(left.count(), 1u);
    EXPECT_EQ(left[std::size_t{0}][c.idColumn].stringValue(), "n2");
    EXPECT_EQ(watch->count(c.done, 0), before + 1);
  }
}

TEST_F(GroupExtensionTest, ChatRecordsOfAllGroupsAreSavedOnlyOnSuccess) {
  const std::string url = ApiURL::user("/enterprise/1/group/0/spacemessage/2005/latest?after=0&limit=500");
  EXPECT_TRUE(deliver(kTaskMsgGroupChatLatestOfAll, -1, reply(url)));
  EXPECT_FALSE(sent(kTaskMsgSaveGroupChatLatest));
  EXPECT_TRUE(deliver(kTaskMsgGroupChatLatestOfAll, 0, reply(url)));
  EXPECT_TRUE(sent(kTaskMsgSaveGroupChatLatest));
}

TEST_F(GroupExtensionTest, AFailedActivityPageKeepsTheStoredActivities) {
  store("_activity", Value::dictionary({{"_activity_id", "a1"}, {"_activity_community_group_id", "G1"}}));
  const std::string url = ApiURL::user("/campus/activity/%@/community?after=1&limit=15", {"G1"});
  // The refresh flag "1" marks a reload from the first page. Sending it with the failed result as
  // well shows that the old rows go when a good answer arrives, not when a reload ends in failure.
  const Value refreshing = reply(url, Value::dictionary({}), "1");
  EXPECT_TRUE(deliver(kTaskMsgOrganisationActivities, -1, refreshing));
  EXPECT_EQ(rows("SELECT * FROM _activity").count(), 1u);
  // The server's empty first page: the group has no activities any more.
  EXPECT_TRUE(deliver(kTaskMsgOrganisationActivities, 0,
                      reply(url, Value::dictionary({{"infoes", Value::dictionary({{"infoes", Value::array()}})}}), "1")));
  EXPECT_EQ(rows("SELECT * FROM _activity").count(), 0u);
  EXPECT_EQ(watch->count(kTaskMsgOrganisationActivitiesStored, 0), 1);
  EXPECT_EQ(local(kTaskMsgReadOrganisationActivities, Value("G1")).count(), 0u);
}

// Only a successful direct join fetches the user's groups again; the root's toast stays.
TEST_F(GroupExtensionTest, ADirectJoinFetchesTheUsersGroups) {
  struct Case {
    const char* what;
    int type;
    int result;
    const char* tail;
    bool refetched;
    const char* toast;
  };
  const Case cases[] = {
      {"joined", kTaskMsgPostRequest, 0, "/entergroup", true, "加入成功"},
      {"already a member", kTaskMsgPostRequest, 104, "/entergroup", false, "您已经是成员了！"},
      {"group full", kTaskMsgPostRequest, 107, "/entergroup", false, "该小组人员已满，请联系组长"},
      {"applied", kTaskMsgRequestEnterGroup, 0, "/request", false, "申请已经发送成功！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine->gets.clear();
    app.toasts.clear();
    // The result code alone separates the first three cases, which share the type and the URL. The
    // fourth succeeds too, but its type and its /request ending make it an application and not a
    // join.
    deliver(c.type, c.result, reply(ApiURL::user("/enterprise/1/group/G5") + c.tail));
    const auto asked = engine->urlsOf(kTaskMsgMyGroups);
    EXPECT_EQ(asked.size(), c.refetched ? 1u : 0u);
    if (c.refetched && !asked.empty()) {
      EXPECT_EQ(asked[0], ApiURL::user("/enterprise/1/group?verify=-1&limit=500&after=0"));
    }
    EXPECT_EQ(app.toasts, std::vector<std::string>{c.toast});
  }
}

TEST_F(GroupExtensionTest, LaunchGroupOpensByRole) {
  store("_groups", groupRow("G1", kUser, kUser, kUser));      // manager
  store("_groups", groupRow("G2", kUser, "20004", "20004"));  // member
  struct Case {
    const char* what;
    const char* groupId;
    const char* opened;
  };
  const Case cases[] = {
      {"manager", "G1", GroupExtension::kMainPageScreen},
      {"member", "G2", GroupExtension::kMainPageScreen},
      {"not among the stored groups", "G9", GroupExtension::kDetailScreen},
  };
  auto from = base::make<coretest::WatchScreen>();
  auto nav = base::make<ui::NavigationController>(from);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto g = base::make<DMGroup>();
    // The model gets nothing but its id. Whether the user belongs to the group must come from the
    // stored rows, which is why G9, with no row, leads to the detail screen.
    g->groupId = c.groupId;
    auto screen = GroupExtension::launchGroup(g, from);
    env.fastForwardBy(1.0);
    ASSERT_TRUE(screen);
    EXPECT_EQ(openedName(nav->topViewController()), c.opened);
    // Goes back to the root screen without animation, so the next case starts from one screen and
    // the count at the end can be 1.
    nav->popToRootViewControllerAnimated(false);
  }
  // A group without an id opens nothing.
  EXPECT_FALSE(GroupExtension::launchGroup(base::make<DMGroup>(), from));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(GroupExtensionTest, CreateFormOpensForUsersAndAsksGuestsToLogIn) {
  auto from = base::make<coretest::WatchScreen>();
  auto nav = base::make<ui::NavigationController>(from);
  auto tag = base::make<GroupTag>();
  tag->convertFromDictionary(Value::dictionary({{"id", Value(3)}, {"name", "运动健身"}, {"logo", "/files/group/logo3.png"}}));
  EXPECT_EQ(tag->id, "3");
  EXPECT_EQ(tag->name, "运动健身");
  ASSERT_TRUE(GroupExtension::launchCreateGroupFromController(from, tag));
  env.fastForwardBy(1.0);
  EXPECT_EQ(openedName(nav->topViewController()), GroupExtension::kCreateGroupScreen);
  nav->popToRootViewControllerAnimated(false);

  // The id "0" is the guest account. The launcher then returns null, pushes nothing and announces
  // the refusal, so a caller must be ready for a null screen.
  logIn("0");
  EXPECT_FALSE(GroupExtension::launchCreateGroupFromController(from, nullptr));
  env.runUntilIdle();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(watch->count(kTaskMsgGuestRefused, 0), 1);
}

TEST(GroupTagTest, ReadsItsThreeKeysAsText) {
  struct Case {
    const char* json;
    const char* id;
    const char* name;
    const char* logo;
  };
  // The last two records have no usable keys: an empty object, and an array where an object is
  // expected. Both must leave three empty strings and not fail.
  const Case cases[] = {
      {R"({"id": "7", "name": "学习交流", "logo": "http://x/l.png"})", "7", "学习交流", "http://x/l.png"},
      {R"({"id": 12, "name": "运动"})", "12", "运动", ""},
      {R"({})", "", "", ""},
      {R"([1, 2])", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto tag = base::make<GroupTag>();
    tag->convertFromDictionary(base::Json::parse(c.json));
    EXPECT_EQ(tag->id, c.id);
    EXPECT_EQ(tag->name, c.name);
    EXPECT_EQ(tag->logo, c.logo);
  }
}

}  // namespace
}  // namespace group_extension_test
