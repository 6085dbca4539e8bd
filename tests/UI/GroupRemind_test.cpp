// The group notice list and its row: the row's texts, marks and pictures by notice kind; and,
// against the demo server with a real push server, a join request pushed to the user showing
// in the list and the groups tile's badge, repeats folding into the newest, answering with the
// busy state (success removes the row, a failure without an answer restores it), the 49/50
// point swipe whose deletion lasts, "清除", what a tap opens by kind, and a new announcement's
// notice opening the group's list with that announcement, and a page asked for before a read
// mark was accepted leaving the mark standing. PNG of the list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "UI/Group/Controllers/AnnounceViewController.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Net/XmppStream.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TinySheet.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyGroup/GroupNoticeAlertView.h"
#include "UI/MyGroup/GroupRemindCell.h"
#include "UI/MyGroup/GroupRemindController.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/GroupNoticeService.h"
#include "tools/demo-server/GroupService.h"
#include "tools/demo-server/ProsodyServer.h"
#include "tools/demo-server/PushSender.h"

namespace group_remind_test {
namespace {

using base::Value;

constexpr double kCap = 60.0;  // real seconds for the push server's logins

std::shared_ptr<DMGroupNotice> notice(int kind, const std::string& logo = "", const std::string& avatar = "") {
  auto n = base::make<DMGroupNotice>();
  n->type = kind;
  n->noticeId = "n" + std::to_string(kind);
  n->userId = "40001";
  n->name = "小明";
  n->groupName = "篮球社";
  n->groupOldName = "球社";
  n->logo = logo;
  n->avatar = avatar;
  n->time = "0";
  return n;
}

// ---- the row ------------------------------------------------------------------------------

class GroupRemindCellTest : public controls_test::ControlsTest {
 protected:
  std::shared_ptr<GroupRemindCell> cell() {
    auto c = base::make<GroupRemindCell>(ui::TableViewCellStyle::Default, GroupRemindCell::kReuseIdentifier);
    c->setFrame(gfx::Rect(0, 0, 320, 90));
    window_->addSubview(c);
    return c;
  }
};

TEST_F(GroupRemindCellTest, EachKindGivesItsTitleContentDescriptionArrowAndHeight) {
  struct Case {
    int kind;
    const char* title;
    const char* content;
    bool descShown;
    const char* desc;
    bool arrow;
    double height;
    bool avatar;  // the picture is the acting user's
  } cases[] = {
      {10, "篮球社", "小明已退出篮球社", false, "", false, 65, false},
      {11, "篮球社", "小明请求加入", true, "让我进吧", true, 90, true},
      {12, "通知", "亲,篮球社已解散", false, "", false, 65, false},
      {13, "篮球社", "亲,小明(组长)邀请您加入", true, "来呀", false, 90, false},
      {14, "篮球社", "亲,小明(成员)推荐您加入", true, "来呀", true, 90, false},
      {15, "篮球社", "亲,您被小明(组长)请出小组", false, "", false, 90, false},
      {16, "通知:小组改名", "球社已全新改名为:篮球社", false, "", false, 90, false},
      {17, "篮球社", "组长小明已经同意您加入小组", false, "", false, 65, false},
      {18, "篮球社", "组长拒绝您加入小组", false, "", false, 65, false},
      {19, "篮球社", "接受组长小明的邀请", false, "", false, 90, true},
      {20, "篮球社", "小明 加入了您的小组", true, "", false, 65, false},
      {21, "篮球社", "亲,你的小组篮球社已达到人数上限.", false, "", false, 90, false},
      {22, "篮球社", "小明 发布了公告", true, "周六集合", true, 90, false},
      {31, "篮球社", "小明 发布新帖，马上围观下", true, "", false, 65, false},
      {50, "before", "MAX", true, "", false, 90, false},
  };
  auto c = cell();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    // What the row showed before it was reused stays only where the kind sets nothing.
    c->nameLabel().setText("before");
    c->descLabel().setText("stale");
    auto n = notice(k.kind, "http://pics.example/logo.png", "avatars/40001.png");
    n->message = k.kind == 11 ? "" : "来呀";
    n->object_dataStr = R"({"message":"让我进吧","announcement":"周六集合"})";
    c->loadMyGroupNoticeData(Value(n));
    c->layoutIfNeeded();
    EXPECT_EQ(c->nameLabel().text(), k.title);
    EXPECT_EQ(c->contentLabel().text(), k.content);
    EXPECT_EQ(c->descLabel().text(), k.desc);
    EXPECT_EQ(c->descLabel().isHidden(), !k.descShown);
    EXPECT_EQ(c->descLabel().frame().height(), k.descShown ? 20 : 0);
    EXPECT_EQ(c->arrowImage().isHidden(), !k.arrow);
    EXPECT_EQ(GroupRemindCell::rowHeight(k.kind), k.height);
    EXPECT_EQ(c->bgImageView().frame().height(), k.height);
    if (k.kind != 50) {
      // Through the path converter: an absolute logo URL stays as it is, a relative avatar path
      // goes to the download host.
      EXPECT_EQ(c->pictureSource(), k.avatar ? CampusSingleton::convertNeedPath("avatars/40001.png")
                                             : std::string("http://pics.example/logo.png"));
    }
  }
  EXPECT_EQ(GroupRemindCell::rowHeight(3), 90) << "any other kind";
}

TEST_F(GroupRemindCellTest, MarksIndicatorPicturesAndObjectDataThatIsNotJson) {
  auto c = cell();
  const double w = c->contentView().bounds().width() - 16;
  struct Case {
    bool read;
    int status;
    double contentWidth;
    bool spinning;
  } cases[] = {{false, 0, w - 63 - 25, false}, {true, 0, w - 63, false}, {true, 1, w - 63, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.read << "," << k.status);
    auto n = notice(10);
    n->read = k.read;
    n->status = k.status;
    c->loadMyGroupNoticeData(Value(n));
    c->layoutIfNeeded();
    EXPECT_EQ(c->newImageView().isHidden(), k.read);
    EXPECT_DOUBLE_EQ(c->contentLabel().frame().width(), k.contentWidth);
    EXPECT_EQ(c->indicator()->isHidden(), !k.spinning);
    if (k.spinning) {
      EXPECT_EQ(c->indicator()->frame().origin, gfx::Point(250, 38));
    }
  }
  // No logo: the built-in one; a join request without an avatar: no picture.
  c->loadMyGroupNoticeData(Value(notice(12, "")));
  EXPECT_EQ(c->pictureSource(), "");
  EXPECT_EQ(c->avatarView().image(), gfx::Image::named(GroupRemindCell::kDefaultLogo));
  auto request = notice(11, "logo.png", "");
  request->object_dataStr = "not json {";
  c->loadMyGroupNoticeData(Value(request));
  EXPECT_FALSE(c->avatarView().image());
  EXPECT_EQ(c->descLabel().text(), "") << "object data that does not parse gives no message";
  EXPECT_FALSE(c->descLabel().isHidden());
  EXPECT_EQ(request->objectVerify(), 0);
  // Anything but a notice leaves the row as it was.
  c->loadMyGroupNoticeData(Value("junk"));
  EXPECT_EQ(c->contentLabel().text(), "小明请求加入");
}

// ---- against the demo server, with pushes ----------------------------------------------------

// Records what a tap would open instead of opening it.
class RecordingRemind : public GroupRemindController {
 public:
  std::vector<std::string> opened;
  std::vector<std::shared_ptr<DMGroup>> groups;

 protected:
  void openScreen(const char* className, const base::Value& argument) override {
    opened.push_back(className);
    auto group = argument["group"].objectAs<DMGroup>();
    if (group) groups.push_back(group);
  }
  void launchGroup(const std::shared_ptr<DMGroup>& group) override {
    opened.push_back("launchGroup");
    groups.push_back(group);
  }
};

class GroupRemindDemoTest : public apptest::DemoAppTest {
 protected:
  static constexpr const char* kMe = "20001";
  static constexpr const char* kAsker = "20004";
  static constexpr const char* kGroup = "50001";  // the user's own group

  void SetUp() override {
    DemoAppTest::SetUp();
    std::string error;
    prosody_ = std::make_unique<demo::ProsodyServer>(core.task().appRoot() + "/prosody");
    prosody_->addAccount("push", "pw-push");
    for (const auto& a : core.server().accounts()) prosody_->addAccount(a.userId, a.password);
    ASSERT_TRUE(prosody_->start(&error)) << error;
    base::Settings::set("xmpp_host", "127.0.0.1");
    base::Settings::set("xmpp_port", prosody_->port());
    base::Settings::set("xmpp_allow_plain", true);
    base::Settings::set("xmpp_push_sender", "push@tabrin");
    auto stream = XMPPConnetHandle::sharedInstance()->xmppStream();
    ASSERT_TRUE(stream);
    stream->setHostName("127.0.0.1");
    stream->setHostPort(prosody_->port());
    stream->setRequireTls(false);
    sender_ = std::make_unique<demo::PushSender>(demo::PushSender::Options{"127.0.0.1", prosody_->port(), "push", "pw-push"});
    ASSERT_TRUE(sender_->connect(kCap, &error)) << error;
    net::Reachability::setOverride(net::Reachability::Status::Reachable);
  }
  void TearDown() override {
    DemoAppTest::TearDown();
    sender_.reset();
    prosody_.reset();
  }

  void logInWithPushes() {
    logIn(kMe);
    ASSERT_TRUE(waitFor([] { return XMPPConnetHandle::sharedInstance()->isXmppAuthenticated(); }));
  }
  std::shared_ptr<ui::NavigationController> nav() {
    auto home = Global::getController(HomePageViewController::staticClass());
    return home ? home->navigationController() : nullptr;
  }
  template <class Screen = GroupRemindController>
  std::shared_ptr<Screen> openList() {
    auto screen = base::make<Screen>();
    nav()->pushViewController(screen, false);
    settle(1.0);
    return screen;
  }
  // A join request to the user's group, known to the server and pushed to the user.
  Value joinRequest(const std::string& id, long long millis, const std::string& reason = "想加入") {
    return Value::dictionary({{"id", id},
                              {"type", 11},
                              {"user_id", kAsker},
                              {"user_name", "演示同学丁"},
                              {"avatar", ""},
                              {"time", std::to_string(millis)},
                              {"read", false},
                              {"message", reason},
                              {"object_data", base::Json::write(Value::dictionary({{"id", kGroup}, {"name", "演示摄影社"}}))}});
  }
  void pushNotice(const Value& n) {
    core.server().addGroupNotice(kMe, n);
    ASSERT_TRUE(sender_->push(kMe, "nt", n));
  }
  static int rowOf(const GroupRemindController& list, const std::string& id) {
    for (std::size_t i = 0; i < list.remindArray().size(); ++i)
      if (list.remindArray()[i]->noticeId == id) return static_cast<int>(i);
    return -1;
  }
  static int badge() { return CampusSingleton::appComponentDataForType(7).intValue(); }
  static Value rows(const std::string& sql) { return BaseDAO("_group_notice").searchWithSQL(sql, 0, true); }
  Value storedIds() {
    return rows("SELECT _group_notice_id FROM _group_notice ORDER BY _group_notice_id");
  }

  std::unique_ptr<demo::ProsodyServer> prosody_;
  std::unique_ptr<demo::PushSender> sender_;
};

TEST_F(GroupRemindDemoTest, APushedJoinRequestShowsInTheListAndTheBadgeAndRepeatsFoldIntoTheNewest) {
  logInWithPushes();
  auto list = openList();
  // The first page: the sample notices of the user (a join of the user's group, an announcement of
  // a group the user belongs to).
  ASSERT_TRUE(waitFor([&] { return rowOf(*list, "g1") >= 0 && rowOf(*list, "g2") >= 0; }));
  ASSERT_TRUE(waitFor([&] { return badge() == 2; })) << badge();

  const long long now = 1500000000000;
  ASSERT_NO_FATAL_FAILURE(pushNotice(joinRequest("jr1", now, "第一次")));
  ASSERT_TRUE(waitFor([&] { return rowOf(*list, "jr1") == 0; })) << "newest first";
  ASSERT_TRUE(waitFor([&] { return badge() == 3; })) << badge();

  // The same request again, newer: one row, the newest, and still one unread.
  ASSERT_NO_FATAL_FAILURE(pushNotice(joinRequest("jr2", now + 1000, "第二次")));
  ASSERT_TRUE(waitFor([&] { return rowOf(*list, "jr2") == 0; }));
  EXPECT_EQ(rowOf(*list, "jr1"), -1);
  EXPECT_EQ(list->remindArray().size(), 3u);
  EXPECT_EQ(list->remindArray()[0]->message, "第二次");
  EXPECT_EQ(list->remindArray()[0]->name, "演示同学丁");
  settle();
  EXPECT_EQ(badge(), 3);

  // Marking the row read marks the whole fold.
  list->didSelectRowAtIndexPath(*list->loadMoreTableView(), ui::IndexPath(0, 0));
  ASSERT_TRUE(list->noticeAlert());
  ASSERT_TRUE(waitFor([&] { return badge() == 2; })) << badge();
  EXPECT_EQ(rows("SELECT _group_notice_id FROM _group_notice WHERE _group_notice_read = 'true' ORDER BY 1"),
            Value::array({Value::dictionary({{"_group_notice_id", "jr1"}}), Value::dictionary({{"_group_notice_id", "jr2"}})}));
  list->noticeAlert()->superview()->removeFromSuperview();  // the shade with the card
  settle();

  auto table = list->loadMoreTableView();
  table->layoutIfNeeded();
  auto image = controls_test::renderScreen("group-notice-list");
  ASSERT_TRUE(image);
  auto first = std::dynamic_pointer_cast<GroupRemindCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  const gfx::Rect name = first->nameLabel().convertRectToView(first->nameLabel().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, name, 135, 112, 74, 60)) << "the group name's colour";
  const gfx::Rect bg = first->bgImageView().convertRectToView(first->bgImageView().bounds(), nullptr);
  EXPECT_TRUE(controls_test::probe(*image, bg.minX() + 150, bg.minY() + 80).near(0xfb, 0xf8, 0xf1, 30))
      << "the row's card";
}

TEST_F(GroupRemindDemoTest, AcceptingShowsTheBusyRowThenSuccessRemovesItAndAFailureRestoresIt) {
  logInWithPushes();
  auto list = openList();
  ASSERT_NO_FATAL_FAILURE(pushNotice(joinRequest("jr1", 1500000000000)));
  ASSERT_TRUE(waitFor([&] { return rowOf(*list, "jr1") == 0; }));

  // Success, the server's reply held until the busy row has been seen.
  core.server().holdReplies(demo::DemoServer::Host::Api, "PUT", "/{uid}/enterprise/1/group/{group}/response/{notice}");
  list->AcceptClick(Value(list->remindArray()[0]));
  ASSERT_TRUE(waitFor([&] { return rowOf(*list, "jr1") == 0 && list->remindArray()[0]->status == 1; }));
  auto table = list->loadMoreTableView();
  table->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<GroupRemindCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->indicator()->isHidden()) << "the busy indicator";
  EXPECT_FALSE(list->rowSwipeShouldBegin(*table, ui::IndexPath(0, 0)));
  list->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 0));
  EXPECT_FALSE(list->noticeAlert()) << "a busy request opens no alert";
  core.server().releaseHeldReplies();
  ASSERT_TRUE(waitFor([&] { return rowOf(*list, "jr1") == -1; }));
  EXPECT_TRUE(core.server().groups()->isMember(kGroup, kAsker)) << "accepted: a member now";

  // A failure without a definitive answer: the row comes back, answerable again.
  ASSERT_NO_FATAL_FAILURE(pushNotice(joinRequest("jr3", 1500000005000)));
  ASSERT_TRUE(waitFor([&] { return rowOf(*list, "jr3") == 0; }));
  core.server().addRoute(demo::DemoServer::Host::Api, "PUT", "/{uid}/enterprise/1/group/{group}/response/{notice}",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           return demo::DemoReply::text(503, "down");
                         });
  list->AcceptClick(Value(list->remindArray()[0]));
  bool sawBusy = false;
  ASSERT_TRUE(waitFor([&] {
    const int row = rowOf(*list, "jr3");
    if (row >= 0 && list->remindArray()[row]->status == 1) sawBusy = true;
    return sawBusy && row >= 0 && list->remindArray()[row]->status == 0;
  }));
  EXPECT_TRUE(list->rowSwipeShouldBegin(*table, ui::IndexPath(0, 0)));
}

TEST_F(GroupRemindDemoTest, ASwipeOfFortyNinePointsSpringsBackFiftyDeletesForGoodEvenAfterARestartAndClearAsksFirst) {
  logInWithPushes();
  auto list = openList();
  ASSERT_TRUE(waitFor([&] { return list->remindArray().size() == 2u; }));
  EXPECT_FALSE(list->clearSheet());
  auto table = list->loadMoreTableView();
  table->layoutIfNeeded();
  auto rowCentre = [&](std::size_t row) {
    const gfx::Rect r = table->rectForRowAtIndexPath(ui::IndexPath(0, row));
    return table->convertPointToView(gfx::Point(r.midX(), r.midY()), nullptr);
  };
  const std::string top = list->remindArray()[0]->noticeId;
  struct Case {
    double dx;
    bool deletes;
  } cases[] = {{-49, false}, {-50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    const std::size_t before = list->remindArray().size();
    const gfx::Point p = rowCentre(0);
    driver->drag({250, p.y}, {250 + c.dx, p.y}, 0.3, 0.1);
    settle(1.0);
    EXPECT_EQ(list->remindArray().size(), c.deletes ? before - 1 : before);
    EXPECT_EQ(table->numberOfRowsInSection(0), c.deletes ? before - 1 : before);
  }
  EXPECT_EQ(rowOf(*list, top), -1);
  ASSERT_TRUE(waitFor([&] {
    const Value ids = storedIds();
    for (std::size_t i = 0; i < ids.count(); ++i)
      if (ids[i]["_group_notice_id"].stringValue() == top) return false;
    return true;
  })) << "gone from the store at once";

  // A re-read, and the list opened afresh (which asks the server again): still gone.
  list->getFriendFresghDataFromDB();
  EXPECT_EQ(rowOf(*list, top), -1);
  nav()->popViewControllerAnimated(false);
  settle();
  auto listRequests = [&] {
    int n = 0;
    for (const auto& r : core.server().requests()) n += r.path.ends_with("/notice") && r.queryValue("type") == "2";
    return n;
  };
  const int asked = listRequests();
  list = openList();
  ASSERT_TRUE(waitFor([&] { return listRequests() > asked; }));
  settle(1.0);
  EXPECT_EQ(rowOf(*list, top), -1);
  EXPECT_EQ(list->remindArray().size(), 1u);

  // And after a restart of the app on the same store.
  list.reset();
  driver.reset();
  watch.reset();
  app.stop();
  app.launch();
  ASSERT_TRUE(waitFor([&] { return app.topClass() == "RevealController"; }));
  watch = base::make<coretest::WatchScreen>();
  driver = std::make_unique<ui::TouchDriver>(ui::Application::sharedApplication().keyWindow());
  logIn(kMe);
  const int askedAgain = listRequests();
  list = openList();
  ASSERT_TRUE(waitFor([&] { return listRequests() > askedAgain; }));
  settle(1.0);
  EXPECT_EQ(rowOf(*list, top), -1);
  ASSERT_EQ(list->remindArray().size(), 1u);
  table = list->loadMoreTableView();

  // "清除": asks, and "确定" clears the server's and the stored notices; then nothing to ask.
  list->clear();
  ASSERT_TRUE(list->clearSheet());
  list->clearSheet()->clickedButtonAtIndex(*list->clearSheet(), 0);
  ASSERT_TRUE(waitFor([&] { return list->remindArray().empty(); }));
  EXPECT_TRUE(core.server().groupNotices()->listed(kMe).empty());
  list->clear();
  EXPECT_FALSE(list->clearSheet()) << "no sheet on an empty list";
  // Nothing to page from either.
  const std::size_t requests = core.server().requests().size();
  list->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  settle();
  for (std::size_t i = requests; i < core.server().requests().size(); ++i)
    EXPECT_EQ(core.server().requests()[i].path.find("/notice"), std::string::npos);
}

// A list reply the server made before it had a read mark arrives after it (held until then):
// it must not take the mark back, on the row or in the badge, whether the mark was accepted
// before the reply came or was still on its way.
TEST_F(GroupRemindDemoTest, AReplyAskedForBeforeAReadMarkWasAcceptedLeavesItStanding) {
  logIn(kMe);
  auto list = openList();
  ASSERT_TRUE(waitFor([&] { return rowOf(*list, "g1") >= 0 && rowOf(*list, "g2") >= 0; }));
  ASSERT_TRUE(waitFor([&] { return badge() == 2; })) << badge();
  auto requestsOf = [&](const std::string& method) {
    int n = 0;
    for (const auto& r : core.server().requests()) n += r.method == method && r.path == std::string("/") + kMe + "/notice";
    return n;
  };
  struct Case {
    const char* id;
    bool markOnItsWay;  // its PUT's answer is held with the list's
    int badgeAfter;
  } cases[] = {{"g2", false, 1}, {"g1", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    core.server().holdReplies(demo::DemoServer::Host::Api, "GET", "/{uid}/notice");
    if (c.markOnItsWay) core.server().holdReplies(demo::DemoServer::Host::Api, "PUT", "/{uid}/notice");
    const int gets = requestsOf("GET");
    const int puts = requestsOf("PUT");
    const int marked = watch->count(kTaskMsgMarkGroupNoticesRead);
    // Another list asks the server for the newest page (no settling while a reply is held: the
    // wait for pending work would outlast the request).
    auto again = base::make<GroupRemindController>();
    nav()->pushViewController(again, false);
    ASSERT_TRUE(waitFor([&] { return requestsOf("GET") > gets && rowOf(*again, c.id) >= 0; }));
    const int at = rowOf(*again, c.id);
    again->readNotice(*again->remindArray()[static_cast<std::size_t>(at)], false);
    ASSERT_TRUE(waitFor([&] { return requestsOf("PUT") > puts; }));
    if (!c.markOnItsWay) {
      ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgMarkGroupNoticesRead) > marked; }));
    }
    ASSERT_TRUE(waitFor([&] { return badge() == c.badgeAfter; })) << badge();

    const int pages = watch->count(kTaskMsgGroupNotices);
    const int saves = watch->count(kTaskMsgGroupNoticePushSaved);
    core.server().releaseHeldReplies();
    ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGroupNotices) > pages; }));
    ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGroupNoticePushSaved) > saves; }));
    if (c.markOnItsWay) {
      ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgMarkGroupNoticesRead) > marked; }));
    }
    settle();
    const int row = rowOf(*again, c.id);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(again->remindArray()[static_cast<std::size_t>(row)]->read);
    EXPECT_EQ(badge(), c.badgeAfter);
    nav()->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(GroupRemindDemoTest, WhatATapOpensGoesByKind) {
  logInWithPushes();
  auto list = openList<RecordingRemind>();
  ASSERT_TRUE(waitFor([&] { return list->remindArray().size() == 2u; }));
  // One stored notice of each kind, each about its own object.
  Value notices = Value::array();
  const int kinds[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 31, 50};
  for (int kind : kinds) {
    notices.append(Value::dictionary(
        {{"id", base::format("k%d", kind)}, {"type", kind}, {"user_id", kAsker}, {"user_name", "演示同学丁"},
         {"time", std::to_string(1500000000000LL + kind)}, {"read", false},
         {"object_data", base::Json::write(Value::dictionary({{"id", kGroup}, {"name", "演示摄影社"}, {"objType", kind == 14 ? 3 : 1}, {"verify", 1}, {"k", kind}}))}}));
  }
  Global::sendMessage(kTaskMsgSaveGroupNotices, Value::dictionary({{"notices", Value::dictionary({{"notices", notices}})}}));
  ASSERT_TRUE(waitFor([&] { return list->remindArray().size() == 2u + std::size(kinds); }));

  struct Case {
    int kind;
    const char* opens;  // "" nothing
    bool alert;
    bool openGroup;  // 1900020
  } cases[] = {
      {10, "", false, false},
      {11, "", true, false},
      {13, "GroupDetailController", false, false},
      {14, "", true, false},  // a group of kind 3 or more: the alert
      {19, "launchGroup", false, false},
      {20, "", false, true},
      {22, "AnnounceViewController", false, false},
      {31, "launchGroup", false, false},
      {50, "", false, false},
  };
  auto table = list->loadMoreTableView();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    list->opened.clear();
    const int openGroups = watch->count(kTaskMsgOpenGroup);
    const int row = rowOf(*list, base::format("k%d", c.kind));
    ASSERT_GE(row, 0);
    const auto alertBefore = list->noticeAlert();
    list->didSelectRowAtIndexPath(*table, ui::IndexPath(0, row));
    settle();
    EXPECT_EQ(list->opened.empty() ? std::string() : list->opened[0], c.opens);
    EXPECT_EQ(list->noticeAlert() != alertBefore, c.alert);
    if (list->noticeAlert() != alertBefore) list->noticeAlert()->superview()->removeFromSuperview();
    EXPECT_EQ(watch->count(kTaskMsgOpenGroup) - openGroups, c.openGroup ? 1 : 0);
    if (c.kind == 13) {
      ASSERT_EQ(list->groups.size(), 1u);
      EXPECT_EQ(list->groups.back()->groupId, kGroup);
      EXPECT_EQ(list->groups.back()->verify, 1);
      EXPECT_EQ(list->groups.back()->manager->user_id, kAsker);
      ASSERT_TRUE(list->groups.back()->dmNotice);
    }
    list->groups.clear();
    list->getFriendFresghDataFromDB();
  }
  // Every tap marked its notice read (none of these was answered).
  EXPECT_TRUE(waitFor([&] {
    return rows("SELECT 1 FROM _group_notice WHERE _group_notice_id IN ('k10', 'k20', 'k50') AND _group_notice_read = 'true'").count() == 3;
  }));
  // The picture of a join request opens the requester's space; of another notice the group.
  // Kind 20's broadcast made the home push the group's main page (the group is stored).
  ASSERT_TRUE(waitFor([&] { return nav()->topViewController() != list; }));
  EXPECT_EQ(std::string(nav()->topViewController()->className()), "GroupMainPageController");
  nav()->popToViewController(list, false);
  settle();
  list->opened.clear();
  list->turnToController(ui::IndexPath(0, rowOf(*list, "k11")));
  ASSERT_TRUE(waitFor([&] { return nav()->topViewController() != list; }));
  auto space = nav()->topViewController();
  EXPECT_EQ(std::string(space->className()), "SpaceContainerController");
  nav()->popViewControllerAnimated(false);
  settle();
  list->turnToController(ui::IndexPath(0, rowOf(*list, "k17")));
  ASSERT_EQ(list->opened, std::vector<std::string>{"launchGroup"});
  EXPECT_EQ(list->groups.back()->type, "1");
}

TEST_F(GroupRemindDemoTest, ANewAnnouncementsNoticeOpensTheGroupsListWithIt) {
  logInWithPushes();
  auto list = openList();
  ASSERT_TRUE(waitFor([&] { return rowOf(*list, "g1") >= 0; }));
  ASSERT_EQ(list->remindArray()[static_cast<std::size_t>(rowOf(*list, "g1"))]->type, 22);
  list->didSelectRowAtIndexPath(*list->loadMoreTableView(), ui::IndexPath(0, rowOf(*list, "g1")));
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<AnnounceViewController>(nav()->topViewController()) != nullptr; }));
  auto announcements = std::dynamic_pointer_cast<AnnounceViewController>(nav()->topViewController());
  ASSERT_TRUE(waitFor([&] { return announcements->itemArray().count() == 1u; })) << announcements->itemArray().count();
  EXPECT_EQ(announcements->itemArray()[0]["_groups_announcement_text"].stringValue(), "晨跑时间改为早上六点半，操场东门集合。");
  EXPECT_EQ(announcements->itemArray()[0]["_groups_announcement_owner"].stringValue(), "50002");
  nav()->popToRootViewControllerAnimated(false);
  settle();
}

}  // namespace
}  // namespace group_remind_test
