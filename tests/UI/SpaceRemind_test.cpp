// The system reminder row and list: the row's description, badge and content form by notice
// type and object kind, its height matching its layout; what a tap opens by type and object;
// and, against the demo server with a real push server, folds shown newest first (times weeks
// apart), hidden kinds deleted, the older page, a pushed notice joining in order, the read
// mark and the swipe acting on the row's own fold, "标为已读" clearing every mark and the badge,
// and "清空提醒"; a first page asked for before a read mark was accepted, arriving after it,
// leaving the mark standing. PNG of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/XmppStream.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TinySheet.h"
#include "UI/ClassList/Views/DropDownMenu.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Space/Controllers/SpaceRemindController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/NoticeObject.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/NoticeCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/DemoPushAppTest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/ProsodyServer.h"
#include "tools/demo-server/PushSender.h"

namespace space_remind_test {
namespace {

using base::Value;
using Form = NoticeCell::ContentForm;

// Builds a notice from the fixed sender 40001 at a fixed time. The id comes from the type alone,
// so type 105 gives "n105" and two notices of one type share an id; a test that needs distinct
// notices has to set notice_id itself.
std::shared_ptr<DMNotice> notice(int type, int objType, const std::string& object, const std::string& message = "消息") {
  auto n = base::make<DMNotice>();
  n->notice_id = "n" + std::to_string(type);
  n->type = type;
  n->message_obj_type = objType;
  n->object_json = object;
  n->message = message;
  n->user_id = "40001";
  n->name = "小明";
  n->time = "1500000000000";
  return n;
}

// ---- the row ------------------------------------------------------------------------------

class NoticeCellTest : public controls_test::ControlsTest {};

// One cell is reused for the whole table, so a row also checks that the row before it left nothing
// behind: the lost duel follows a won one, and an activity item follows the lost duel that had no
// content view. A message_type given as the string "204" gets the same wording as the number 202,
// and an object that does not parse still gives a plain row.
TEST_F(NoticeCellTest, EachTypeAndKindGivesItsDescriptionBadgeAndFormAndTheHeightIsTheLaidOutOne) {
  // The current user's id decides the wording for type 113: a space owned by this user gives
  // "回复你空间的留言", another owner gives "回复你的留言".
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  struct Case {
    int type;
    int objType;
    std::string object;
    const char* desc;
    NoticeCell::Badge badge;
    Form form;
    const char* picBadge;  // the picture's corner badge, "" none
    bool content;          // a content view shows
  } cases[] = {
      {0, 0, "{}", "系统提示", NoticeCell::Badge::None, Form::Plain, "", true},
      {1, 1, R"({"message_type":202})", "回复了你的留言", NoticeCell::Badge::None, Form::Markup, "", true},
      {1, 1, R"({"message_type":"204"})", "回复了你的留言", NoticeCell::Badge::None, Form::Markup, "", true},
      {1, 1, R"({"message_type":1})", "评论了你的日志", NoticeCell::Badge::None, Form::Markup, "", true},
      {2, 7, R"({"paper":{"name":"paper_1"}})", "回复了你的评论", NoticeCell::Badge::None, Form::Paper, "", true},
      {7, 0, "{}", "升级提示", NoticeCell::Badge::None, Form::Plain, "", true},
      {100, 8, R"({"owner_pic":"files/f1.jpg"})", "小明 邀请您参与挑战", NoticeCell::Badge::None, Form::Duel, "", true},
      {102, 8, R"({"owner_pic":"files/f1.jpg","other_pic":"files/f2.jpg"})", "小明 向您发起挑战",
       NoticeCell::Badge::None, Form::Duel, "", true},
      {103, 8, R"({"owner_pic":"files/f1.jpg"})", "擂台PK胜利", NoticeCell::Badge::Gain, Form::Duel, "", true},
      {110, 8, "{}", "亲,擂台PK失败~T^T", NoticeCell::Badge::Loss, Form::Duel, "", false},
      {105, 1, "{}", "活动通知", NoticeCell::Badge::None, Form::ActivityItem, "", true},
      {113, 0, R"({"space_owner_id":")" + me + R"("})", "回复你空间的留言", NoticeCell::Badge::None, Form::Plain, "", true},
      {113, 0, R"({"space_owner_id":"x1"})", "回复你的留言", NoticeCell::Badge::None, Form::Plain, "", true},
      {115, 3, R"({"boll_credit":20})", "TA抢了你的绣球,奖励20积分", NoticeCell::Badge::None, Form::Picture,
       "activity_xiuqiu", true},
      {117, 5, "{}", "发了个牵手帖！", NoticeCell::Badge::None, Form::Picture, "activity_break_love_image", true},
      {119, 3, "{}", "分享了您的帖子！", NoticeCell::Badge::None, Form::Picture, "", true},
      {121, 1, R"({"img_url":"files/f2.jpg"})", "你获得了一个碎片", NoticeCell::Badge::None, Form::PiecePicture, "", true},
      {125, 0, "{}", "拉票啦~", NoticeCell::Badge::None, Form::Plain, "", true},
      {126, 0, "{}", "你的粉丝给你留言了！", NoticeCell::Badge::None, Form::Plain, "", true},
      {108, 0, "not json", "", NoticeCell::Badge::None, Form::Plain, "", true},
      {-1, 2, "{}", "", NoticeCell::Badge::None, Form::Plain, "", true},
  };
  auto c = base::make<NoticeCell>(ui::TableViewCellStyle::Default, NoticeCell::kReuseIdentifier);
  window_->addSubview(c);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.type << " " << k.object);
    auto n = notice(k.type, k.objType, k.object, "一条很长的消息，看看它是不是按字换行，一直写到第二行去");
    // Odd types are marked read and even ones unread, so both states of the mark turn up across
    // the table. Type -1 gives a read value of -1, which has to count as read too.
    n->read = k.type % 2;
    // The height is asked for before the cell is filled, so it must come from the notice and the
    // width alone. The frame below uses the same width of 320; with another width the text could
    // wrap differently and the two heights could not be compared.
    const double height = NoticeCell::cellHeightForNotice(*n, 320);
    c->updateWithNotice(n);
    c->setFrame(gfx::Rect(0, 0, 320, height));
    c->layoutIfNeeded();
    EXPECT_EQ(c->descLabel().text(), k.desc);
    EXPECT_EQ(c->contentForm(), k.form);
    EXPECT_EQ(c->newImageView().alpha(), k.type % 2 ? 0 : 1) << "the unread mark";
    // The badge: only for won and lost duels, also when the row was a won duel before.
    ASSERT_EQ(c->creditBtn().superview() == &c->descLabel(), k.badge != NoticeCell::Badge::None);
    // The button sits inside the description label and carries the notice's message as its title.
    // It is disabled, so its image is looked up for the disabled state.
    if (k.badge != NoticeCell::Badge::None) {
      EXPECT_FALSE(c->creditBtn().isEnabled());
      EXPECT_EQ(c->creditBtn().titleForState(ui::kControlStateNormal), n->message);
      EXPECT_EQ(c->creditBtn().imageForState(ui::kControlStateDisabled),
                gfx::Image::named(k.badge == NoticeCell::Badge::Gain ? "Credits_add" : "Credits_loose"));
      EXPECT_GT(c->creditBtn().frame().minX(), 5);
    }
    EXPECT_EQ(NoticeCell::pictureBadgeFor(k.type, NoticeObject::parse(k.object)), k.picBadge);
    // The lost duel, whose object names no picture, is the one row without a content view. It
    // still keeps the room of a picture, so its height is kContentTop plus kPictureSide plus 10.
    ASSERT_EQ(c->messageView() != nullptr, k.content);
    // The row is as tall as what it lays out: content from 81, then 10 (and 20 for level-up).
    const double bottom = k.content ? c->messageView()->frame().maxY() : NoticeCell::kContentTop + NoticeCell::kPictureSide;
    EXPECT_DOUBLE_EQ(height, bottom + 10 + (k.type == 7 ? 20 : 0));
    if (k.content && (k.form == Form::Picture || k.form == Form::Duel || k.form == Form::PiecePicture)) {
      EXPECT_DOUBLE_EQ(c->messageView()->frame().midX(), 160) << "centred";
    }
  }
}

// A level-up row ignores the message it was sent: "x" is measured as the fixed level-up sentence,
// so the row is as tall as an ordinary one holding that sentence, plus 20. The height is taken
// before updateWithNotice, which then writes the fixed text into the notice itself.
TEST_F(NoticeCellTest, LevelUpTextActivityItemTextAndTheDelegateOfTheDeleteMark) {
  auto c = base::make<NoticeCell>(ui::TableViewCellStyle::Default, NoticeCell::kReuseIdentifier);
  window_->addSubview(c);
  auto levelUp = notice(7, 0, "{}", "x");
  auto other = notice(2, 0, "{}", "您可以升级了！");
  EXPECT_DOUBLE_EQ(NoticeCell::cellHeightForNotice(*levelUp, 320) - 20, NoticeCell::cellHeightForNotice(*other, 320))
      << "measured on the same text, the level-up row is 20 taller";
  c->updateWithNotice(levelUp);
  EXPECT_EQ(levelUp->message, NoticeCell::kLevelUpText);
  EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(c->messageView())->text(), NoticeCell::kLevelUpText);

  c->updateWithNotice(notice(105, 1, "{}", "任何消息"));
  auto label = std::dynamic_pointer_cast<TTTabrinStyledTextLabel>(c->messageView());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->plainText(), NoticeCell::kActivityItemText);

  struct Recorder : NoticeCellDelegate {
    std::vector<std::string> deleted;
    void NoticeCellDelete(const std::shared_ptr<DMNotice>& n) override { deleted.push_back(n->notice_id); }
  };
  auto recorder = std::make_shared<Recorder>();
  c->setDelegate(recorder);
  // The deletion must name the notice the cell was last filled with, here the one of type 105, and
  // not the level-up notice shown before it.
  c->deleteCell();
  EXPECT_EQ(recorder->deleted, std::vector<std::string>{"n105"});
}

// The prefix is worked out instead of written down: convertNeedPath("x") less its last character
// is what goes before a relative path. Leading slashes are dropped before joining, so
// "/var/mobile/a.jpg" becomes a path on the server. An http address passes unchanged, while a file
// or asset-library address gives an empty URL.
TEST_F(NoticeCellTest, PicturePathsOfTheServerNeverNameLocalFiles) {
  const std::string host = CampusSingleton::convertNeedPath("x").substr(0, CampusSingleton::convertNeedPath("x").size() - 1);
  struct Case {
    const char* path;
    std::string url;
  } cases[] = {
      {"files/c1.jpg", host + "files/c1.jpg"},
      {"/var/mobile/a.jpg", host + "var/mobile/a.jpg"},
      {"//Users/me/a.jpg", host + "Users/me/a.jpg"},
      {"http://pics.example/a.jpg", "http://pics.example/a.jpg"},
      {"file:///etc/passwd", ""},
      {"assets-library://asset/1", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NoticeCell::pictureURL(c.path), c.url) << c.path;
}

// ---- where a tap leads -----------------------------------------------------------------------

TEST(SpaceRemindRoute, EachTypeAndObjectOpensItsScreenWithItsArgumentsOrNothing) {
  using Kind = SpaceRemindController::Route::Kind;
  // A row lists just the argument keys to check, and an empty dictionary checks none. The object's
  // message_type can matter more than the notice's type: type 1 opens PhotoPKViewController with
  // 4000, LeaveMessageDetailController with 202 and the post detail with 1. Types 100 and 102 open
  // the same screen with different owners: the sender for 100, the current user for 102.
  struct Case {
    int type;
    const char* object;
    Kind kind;
    const char* screen;
    Value args;  // the keys checked (a "notice" key: the notice itself)
  } cases[] = {
      {3, "{}", Kind::Screen, "NewsDetailController", Value::dictionary({{"notice", true}})},
      {1, R"({"message_type":4000,"message_id":"m1","space_owner_id":"u9"})", Kind::Screen, "PhotoPKViewController",
       Value::dictionary({{"messageID", "m1"}, {"owner", "u9"}})},
      {4, R"({"message_type":13,"message_id":"m2","space_owner_id":"u9"})", Kind::Screen, "BreakPageDetailController",
       Value::dictionary({{"messageID", "m2"}, {"owner", "u9"}})},
      {1, R"({"message_type":202})", Kind::Screen, "LeaveMessageDetailController", Value::dictionary({{"notice", true}})},
      {117, R"({"compete_id":"c5","owner_id":"u7"})", Kind::Screen, "BreakPageDetailController",
       Value::dictionary({{"messageID", "c5"}, {"owner", "u7"}})},
      {2, R"({"space_type":4,"message_type":1707,"space_owner_id":"g1"})", Kind::Screen, "ActiveDetailNewController",
       Value::dictionary()},
      {119, R"({"space_type":0,"message_type":1,"message_id":"m3","space_owner_id":"u9","web_link":"http://l"})",
       Kind::Screen, "PostBrowserController", Value::dictionary({{"usedForType", 0}})},
      {1, R"({"space_type":0,"message_type":1,"message_id":"p1","space_owner_id":"20002"})", Kind::Screen,
       "SpaceMessageDetailController", Value::dictionary({{"notice", true}})},
      {120, R"({"space_type":1,"message_type":0,"message_id":"g7","space_owner_id":"g1"})", Kind::Screen,
       "SpaceMessageDetailController", Value::dictionary({{"notice", true}})},
      {2, R"({"space_type":0,"message_type":15,"message_id":"t1","space_owner_id":"u9"})", Kind::Screen,
       "PostBrowserController", Value::dictionary({{"usedForType", 0}})},
      {7, "{}", Kind::Screen, "CreditsManagerContainer", Value::dictionary()},
      {100, R"({"compete_id":"c1","owner_pic":"a","other_pic":"b"})", Kind::Screen, "PhotoPKViewController",
       Value::dictionary({{"messageID", "c1"}, {"owner", "40001"}, {"owner_pic", "a"}, {"other_pic", "b"}})},
      {102, R"({"compete_id":"c2"})", Kind::Screen, "PhotoPKViewController",
       Value::dictionary({{"messageID", "c2"}, {"owner", "me"}})},
      {103, R"({"compete_id":"c3"})", Kind::Screen, "PhotoPKViewController", Value::dictionary({{"messageID", "c3"}})},
      {9, "{}", Kind::Gift, "", Value::dictionary()},
      {111, "{}", Kind::Screen, "PostBrowserController", Value::dictionary({{"usedForType", 1}, {"title", "校园新闻"}})},
      {113, "{}", Kind::Screen, "LeaveMessageDetailController", Value::dictionary({{"notice", true}})},
      {122, R"({"graph_id":"g7"})", Kind::Screen, "PieceGraphDetailController", Value::dictionary({{"graphId", "g7"}})},
      {123, R"({"activity_id":"a1"})", Kind::Canvass, "", Value::dictionary()},
      {126, R"({"activity_id":"a1"})", Kind::FanMessage, "", Value::dictionary()},
      {105, "{}", Kind::Nothing, "", Value::dictionary()},
      {110, "{}", Kind::Nothing, "", Value::dictionary()},
      {0, "{}", Kind::Nothing, "", Value::dictionary()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.object);
    auto n = notice(c.type, 0, c.object);
    n->messageid = "news9";
    const auto r = SpaceRemindController::routeFor(n, "me");
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.screen, c.screen);
    // Walks the expected keys, so extra arguments in the route go unnoticed; that is why the
    // missing owner of type 103 has its own check below. A "notice" entry is compared as a shared
    // object: the screen has to get the very notice that was tapped, not an equal copy.
    c.args.forEachEntry([&](std::string_view key, const Value& want) {
      if (key == "notice") EXPECT_EQ(r.args["notice"].objectAs<DMNotice>(), n);
      else EXPECT_EQ(r.args[std::string(key)], want) << key;
    });
    if (c.type == 103) {
      EXPECT_FALSE(r.args["owner"].isPresent()) << "a won duel names no owner";
    }
  }
  // The post record and the news item carry what the object says.
  auto post = SpaceRemindController::routeFor(
      notice(1, 0, R"({"space_type":"0","message_type":1,"message_id":"m3","space_owner_id":"u9","web_link":"http://l",)"
                   R"("realtimeInfo":{"comment_count":3,"share_count":"2","commendation_count":5,"message":"正文"}})"),
      "me");
  // In this object space_type and share_count are strings while comment_count is a number; the
  // counts have to end up as integers in the record either way.
  auto record = post.args["messageData"].objectAs<DMPersonalSpace>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->owner, "u9");
  EXPECT_EQ(record->messageId, "m3");
  EXPECT_EQ(record->commentCount, 3);
  EXPECT_EQ(record->shareCount, 2);
  EXPECT_EQ(record->commendationCount, 5);
  EXPECT_EQ(record->content(), "正文");
  EXPECT_EQ(record->extendInfo["shareLink"].stringValue(), "http://l");
  auto newsNotice = notice(111, 0, "{}", "图书馆延长开放");
  newsNotice->messageid = "news9";
  auto news = SpaceRemindController::routeFor(newsNotice, "me").args["messageData"].objectAs<DMNews>();
  ASSERT_TRUE(news);
  EXPECT_EQ(news->newsId, "news9");
  EXPECT_EQ(news->title, "图书馆延长开放");
  // A notice without a related id is a fold of its own.
  auto lone = notice(2, 0, "{}");
  // The key decides which notices share a row. Without a related id the notice's own id is the
  // key, so it stands alone. With one, the key joins related id, type and sender, so two notices
  // of type 2 from 40001 about m1 would fold together.
  EXPECT_EQ(SpaceRemindController::makeKey(*lone), "n2");
  lone->messageid = "m1";
  EXPECT_EQ(SpaceRemindController::makeKey(*lone), "_messageid:m1_type:2_user:40001");
}

// ---- the demo's notice lists ------------------------------------------------------------------

class SystemNoticeServiceTest : public testsupport::DemoServiceTest {
 protected:
  // Signs the request as `user` while the path names a user of its own, so the two can differ; the
  // 403 check below relies on that. The call blocks until the request is over and returns the
  // parsed body without looking at the HTTP status.
  Value call(const std::string& user, const std::string& method, const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, user == "20001" ? "demo-apple-11" : "demo-pear-22");
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  static std::vector<std::string> idsOf(const Value& reply) {
    std::vector<std::string> out;
    reply["notices"]["notices"].forEachItem([&](const Value& n) { out.push_back(n["id"].stringValue()); });
    return out;
  }
};

// The `before` mark is exclusive: 1502073600000 is the time of s20, and the page begins with s21.
// `all` says that nothing older is left. The first 20 reminders give false, the 8 after them true,
// and a page of just three of those 8 false again. A mark older than the whole list gives an empty
// page with true.
TEST_F(SystemNoticeServiceTest, OlderPagesGoBeforeTheMarkAndTheLastPageSaysAll) {
  struct Case {
    const char* query;
    std::vector<std::string> ids;  // empty: only the count is checked
    std::size_t count;
    bool all;
  } cases[] = {
      {"type=1&after=1&limit=20", {}, 20, false},
      {"type=1&before=1502073600000&limit=20", {"s21", "s22", "s23", "s24", "s25", "s26", "s27", "1"}, 8, true},
      {"type=1&before=1502073600000&limit=3", {"s21", "s22", "s23"}, 3, false},
      {"type=1&before=1400000000000&limit=20", {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const Value reply = call("20002", "GET", std::string("/20002/notice?") + c.query);
    EXPECT_EQ(reply["status"].stringValue(), "0");
    EXPECT_EQ(idsOf(reply).size(), c.count);
    if (!c.ids.empty()) {
      EXPECT_EQ(idsOf(reply), c.ids);
    }
    EXPECT_EQ(reply["notices"]["all"].boolValue(), c.all);
  }
  EXPECT_EQ(idsOf(call("20002", "GET", "/20002/notice?type=1&after=1&limit=20")).front(), "s1");
}

// The order of the steps carries the proof. User 20002's list is emptied, then 20001's is read to
// show it untouched; after 20001 clears type 1, the type 2 list still holds g2 and g1, and then
// goes too. The last two calls are refusals: type 7 gives 400, and clearing under another user's
// path gives 403.
TEST_F(SystemNoticeServiceTest, ClearingByTypeEmptiesThatListOfThatUserOnly) {
  EXPECT_EQ(call("20002", "PUT", "/20002/notice/all?type=1")["status"].stringValue(), "0");
  EXPECT_TRUE(idsOf(call("20002", "GET", "/20002/notice?type=1&after=1&limit=20")).empty());
  EXPECT_EQ(idsOf(call("20001", "GET", "/20001/notice?type=1&after=1&limit=20")),
            (std::vector<std::string>{"u6", "u1", "u2", "1", "u3", "u4", "u5"}));
  EXPECT_EQ(call("20001", "PUT", "/20001/notice/all?type=1")["status"].stringValue(), "0");
  EXPECT_EQ(idsOf(call("20001", "GET", "/20001/notice?type=2&after=1&limit=20")), (std::vector<std::string>{"g2", "g1"}));
  EXPECT_EQ(call("20001", "PUT", "/20001/notice/all?type=2")["status"].stringValue(), "0");
  EXPECT_TRUE(idsOf(call("20001", "GET", "/20001/notice?type=2&after=1&limit=20")).empty());
  EXPECT_EQ(call("20002", "PUT", "/20002/notice/all?type=7")["status"].stringValue(), "400");
  EXPECT_EQ(call("20001", "PUT", "/20002/notice/all?type=1")["status"].stringValue(), "403");
}

// ---- against the demo server, with pushes ----------------------------------------------------

class RecordingRemind : public SpaceRemindController {
 public:
  std::vector<std::string> opened;

 protected:
  // Notes the class name in place of opening the screen, so the list stays on top of the stack and
  // a test can go on working with it after a tap. The arguments are dropped; the route table above
  // checks them.
  void openScreen(const std::string& className, const base::Value&) override { opened.push_back(className); }
};

class SpaceRemindDemoTest : public apptest::DemoPushAppTest {
 protected:
  static constexpr const char* kMe = "20002";  // the sample account with its own reminders

  void SetUp() override {
    DemoPushAppTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so the failure has to be
    // looked for here; otherwise the code below would use a push server that may not have started.
    if (HasFatalFailure()) return;
    // A sender of its own, for a notice the demo server does not push by itself.
    std::string error;
    sender_ = std::make_unique<demo::PushSender>(demo::PushSender::Options{"127.0.0.1", prosody_->port(), "push", "pw-push"});
    ASSERT_TRUE(sender_->connect(kPushLoginCap, &error)) << error;
  }
  void releasePeers() override { sender_.reset(); }
  std::shared_ptr<ui::NavigationController> nav() {
    auto home = Global::getController(HomePageViewController::staticClass());
    return home ? home->navigationController() : nullptr;
  }
  static std::vector<std::string> ids(const SpaceRemindController& list) {
    std::vector<std::string> out;
    for (const auto& n : list.displayArr()) out.push_back(n->notice_id);
    return out;
  }
  // The ids of the notice PUTs the server received, one list per request.
  std::vector<std::vector<std::string>> putBodies() {
    // One inner list per request keeps the folds apart, so a test can see that the ids of a fold
    // travelled together. A path ending in /notice/all does not match and is left out.
    std::vector<std::vector<std::string>> out;
    for (const auto& r : core.server().requests()) {
      if (r.method != "PUT" || !r.path.ends_with("/notice")) continue;
      std::vector<std::string> one;
      base::Json::parse(r.body)["notices"].forEachItem([&](const Value& n) { one.push_back(n["id"].stringValue()); });
      out.push_back(one);
    }
    return out;
  }
  // `where` goes into the SQL as it stands, so "1 = 1" asks for the whole table. This reads the
  // app's local table, which lets a test tell what was saved from what the rows display.
  static Value stored(const std::string& where) {
    return BaseDAO("_notice").searchWithSQL("SELECT _notice_notice_id FROM _notice WHERE " + where +
                                                " ORDER BY _notice_notice_id",
                                            0, true);
  }

  std::unique_ptr<demo::PushSender> sender_;
};

// One run through the life of the list, in which each step starts from what the step before left:
// 19 rows, 24 after the older page, 25 with the push, 24 after the swipe, none after clearing.
// Moving a step means working these numbers out again.
TEST_F(SpaceRemindDemoTest, FoldsNewestFirstOlderPageHiddenKindsPushMarkSwipeAndClear) {
  logIn(kMe);
  ASSERT_TRUE(waitFor([] { return XMPPConnetHandle::sharedInstance()->isXmppAuthenticated(); }));
  // The sign-in's own fetch of the first page is over (an equal request would be dropped).
  ASSERT_TRUE(waitFor([&] { return watch->saw(kTaskMsgSaveNotices); }));
  settle(1.0);
  auto list = base::make<RecordingRemind>();
  nav()->pushViewController(list, false);
  // The first page: the 20 newest, s1 and s2 (same post, sender and type) one row showing s1;
  // weeks apart, newest first.
  const std::vector<std::string> firstPage{"s1", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11",
                                           "s12", "s13", "s14", "s15", "s16", "s17", "s18", "s19", "s20"};
  // Twenty notices give 19 rows because s2 folds into s1. The rows alone do not prove that the
  // screen's own request is over, since they can come from what the sign-in stored, so
  // isFirstRequest() is waited for as well.
  ASSERT_TRUE(waitFor([&] { return ids(*list) == firstPage; })) << testing::PrintToString(ids(*list));
  ASSERT_TRUE(waitFor([&] { return !list->isFirstRequest(); })) << "the screen's own first page";
  EXPECT_FALSE(list->loadMoreTableView()->loadMoreFooter()->noMoreData()) << "more than a page";
  EXPECT_EQ(list->earliestTime().value_or(""), "1502073600000") << "s20, 24 days after the first";

  // The older page, before the oldest seen: the hidden kinds (109, 111) are deleted, not shown.
  list->loadMoreTableFooterDidTriggerLoadMore(*list->loadMoreTableView()->loadMoreFooter());
  // The older page brings 8 notices, of which "1", "s25" and "s26" are of hidden kinds, so 19 + 8
  // - 3 makes 24 rows.
  ASSERT_TRUE(waitFor([&] { return ids(*list).size() == 24u; })) << testing::PrintToString(ids(*list));
  EXPECT_TRUE(list->loadMoreTableView()->loadMoreFooter()->noMoreData());
  EXPECT_EQ(ids(*list).back(), "s27");
  ASSERT_TRUE(waitFor([&] { return stored("_notice_type IN (109, 111)").count() == 0; }));
  const auto hidden = putBodies();
  ASSERT_FALSE(hidden.empty());
  EXPECT_EQ(std::set<std::string>(hidden.back().begin(), hidden.back().end()), (std::set<std::string>{"1", "s25", "s26"}));

  // A pushed comment of type 2 joins at its place, newest first.
  const Value pushed = Value::dictionary({{"id", "p1"}, {"type", 2}, {"user_id", "20004"}, {"user_name", "演示同学丁"},
                                          {"avatar", ""}, {"time", "1504000000000"}, {"read", 0},
                                          {"object_data", R"({"objType":0,"message":"新回复","message_id":"p950"})"}});
  // The notice's time of 1504000000000 is about 46.3 days after 1500000000000, from which the
  // sample days are counted. s8 lies at 48 days and s9 at 46, so p1 belongs between them.
  ASSERT_TRUE(sender_->push(kMe, "nt", pushed));
  ASSERT_TRUE(waitFor([&] { return ids(*list).size() == 25u; }));
  const auto withPush = ids(*list);
  const auto at = std::find(withPush.begin(), withPush.end(), "p1") - withPush.begin();
  ASSERT_GT(at, 0);
  ASSERT_LT(at + 1, static_cast<long>(withPush.size()));
  EXPECT_EQ(withPush[at - 1], "s8") << "after the row 48 days on";
  EXPECT_EQ(withPush[at + 1], "s9") << "before the row 46 days on";

  // A tap marks the row's own fold read (s1 and s2), once the server agrees, and opens the post.
  list->didSelectRowAtIndexPath(*list->loadMoreTableView(), ui::IndexPath(0, 0));
  EXPECT_EQ(list->opened, std::vector<std::string>{"SpaceMessageDetailController"});
  // One tap turns two stored notices read, because the fold holds s1 and s2. Their request is
  // searched for anywhere in the list, as the deletion of the hidden kinds was sent by PUT to the
  // same path before it.
  ASSERT_TRUE(waitFor([&] { return stored("_notice_read = 1").count() == 2; }));
  const auto marks = putBodies();
  EXPECT_NE(std::find(marks.begin(), marks.end(), std::vector<std::string>{"s1", "s2"}), marks.end());
  ASSERT_TRUE(waitFor([&] { return list->displayArr()[0]->read == 1; }));

  // The PNG: the list as it shows.
  auto table = list->loadMoreTableView();
  table->layoutIfNeeded();
  settle(1.0);
  auto image = controls_test::renderScreen("system-reminders");
  ASSERT_TRUE(image);
  auto second = std::dynamic_pointer_cast<NoticeCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  ASSERT_TRUE(second);
  const gfx::Rect name = second->nameLabel().convertRectToView(second->nameLabel().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, name, 129, 107, 71, 60)) << "the sender's name colour";
  const gfx::Rect line = second->seperatorView().convertRectToView(second->seperatorView().bounds(), nullptr);
  EXPECT_TRUE(controls_test::probe(*image, line.midX(), line.midY()).near(231, 231, 231, 12)) << "the separator";
  auto first = std::dynamic_pointer_cast<NoticeCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  // The same colour check runs on both rows: finding the mark in the unread row shows that the
  // check works, which gives its absence in the read row a meaning.
  auto markArea = [](NoticeCell& cell) { return cell.newImageView().convertRectToView(cell.newImageView().bounds(), nullptr); };
  EXPECT_TRUE(controls_test::hasInk(*image, markArea(*second), 232, 80, 58, 40)) << "the unread mark of an unread row";
  EXPECT_FALSE(controls_test::hasInk(*image, markArea(*first), 232, 80, 58, 40)) << "none on the row read";

  // A swipe to the left takes the row out at once and deletes its own fold only.
  const std::string swiped = ids(*list)[1];
  // Row 1 is s3, a fold of one, so a single id goes out. The displayed rows are read straight
  // after the call with no waiting, since the row has to vanish at once; the stored notice may go
  // later and is waited for.
  list->rowSwipeDidCommit(*table, ui::IndexPath(0, 1));
  const auto afterSwipe = ids(*list);
  EXPECT_EQ(std::find(afterSwipe.begin(), afterSwipe.end(), swiped), afterSwipe.end());
  ASSERT_TRUE(waitFor([&] { return stored("_notice_notice_id = '" + swiped + "'").count() == 0; }));
  EXPECT_EQ(putBodies().back(), std::vector<std::string>{swiped});

  // The menu: "标为已读" marks every row; "清空提醒" asks, and "确定" clears everything.
  list->showDropView();
  ASSERT_TRUE(list->dropMenu());
  ASSERT_EQ(list->dropMenu()->items().size(), 2u);
  EXPECT_EQ(list->dropMenu()->items()[0]->titleForState(ui::kControlStateNormal), "清空提醒");
  EXPECT_EQ(list->dropMenu()->items()[1]->titleForState(ui::kControlStateNormal), "标为已读");
  const std::size_t before = putBodies().size();
  const std::size_t rows = list->displayArr().size();
  list->dropMenu()->items()[1]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(waitFor([&] { return !list->dropMenu()->superview(); })) << "hidden after a choice";
  // One PUT goes out per row: 25 rows less the swiped one make 24 requests, and row 0, read
  // already, is sent along as well.
  ASSERT_TRUE(waitFor([&] { return putBodies().size() == before + rows; }));
  // Once the server agreed: no row wears its unread mark, and the reminders' badge is clear.
  ASSERT_TRUE(waitFor([&] {
    const auto& shown = list->displayArr();
    return std::all_of(shown.begin(), shown.end(), [](const auto& n) { return n->read == 1; });
  }));
  EXPECT_TRUE(waitFor([] { return CampusSingleton::appComponentDataForType(5).intValue() == 0; }))
      << CampusSingleton::appComponentDataForType(5).intValue();
  // The notices say read by now. The visible cells are checked too, because correct data does not
  // prove that a cell filled earlier has been drawn again.
  table->layoutIfNeeded();
  for (const auto& path : table->indexPathsForVisibleRows()) {
    auto cell = std::dynamic_pointer_cast<NoticeCell>(table->cellForRowAtIndexPath(path));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->newImageView().alpha(), 0) << "row " << path.row;
  }
  list->clear();
  ASSERT_TRUE(list->clearSheet());
  // Button 0 is the confirmation, and after it both the rows and the stored notices have to go.
  // The second clear() below runs on the empty list and must leave no sheet, not even the one from
  // this round.
  list->clearSheet()->clickedButtonAtIndex(*list->clearSheet(), 0);
  ASSERT_TRUE(waitFor([&] { return list->displayArr().empty(); }));
  EXPECT_EQ(stored("1 = 1").count(), 0u);
  list->clear();
  EXPECT_FALSE(list->clearSheet()) << "nothing to clear, nothing asked";
}

// A list reply the server made before it had a read mark arrives after it (held here until
// the mark is through): it must not take the mark back, on the rows or in the badge.
class SpaceRemindLateReplyTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ui::NavigationController> nav() {
    auto home = Global::getController(HomePageViewController::staticClass());
    return home ? home->navigationController() : nullptr;
  }
  std::size_t requestsOf(const std::string& method) {
    std::size_t n = 0;
    for (const auto& r : core.server().requests()) n += r.method == method && r.path == "/20002/notice";
    return n;
  }
  static int badge() { return CampusSingleton::appComponentDataForType(5).intValue(); }
};

TEST_F(SpaceRemindLateReplyTest, AReplyAskedForBeforeTheMarkWasAcceptedLeavesItStanding) {
  logIn("20002");
  // The sign-in fetches the same list, so that has to be over before replies are held. Otherwise
  // its reply could be the one caught, and the list would have nothing stored to show.
  ASSERT_TRUE(waitFor([&] { return watch->saw(kTaskMsgSaveNotices); }));
  settle(1.0);
  // The list's own first page reaches the server, which answers it from the unread notices,
  // but the answer is held back.
  core.server().holdReplies(demo::DemoServer::Host::Api, "GET", "/{uid}/notice");
  // Counted after the hold is set and before the screen is pushed, so a rise means that the list's
  // own request has reached the server.
  const std::size_t gets = requestsOf("GET");
  auto list = base::make<RecordingRemind>();
  nav()->pushViewController(list, false);
  ASSERT_TRUE(waitFor([&] { return requestsOf("GET") > gets; }));
  // These rows come from the local store, since the reply to the list's own request is still held
  // back.
  ASSERT_TRUE(waitFor([&] { return !list->displayArr().empty() && list->displayArr()[0]->notice_id == "s1"; }));
  ASSERT_TRUE(waitFor([] { return badge() > 0; }));
  const int unread = badge();

  // A tap marks the row's fold (s1, s2) read: the server accepts it, the rows are stored read.
  const std::size_t puts = requestsOf("PUT");
  list->didSelectRowAtIndexPath(*list->loadMoreTableView(), ui::IndexPath(0, 0));
  ASSERT_TRUE(waitFor([&] { return requestsOf("PUT") == puts + 1; }));
  ASSERT_TRUE(waitFor([&] { return list->displayArr()[0]->read == 1; }));
  // The badge counts notices, not rows: one tap on the fold of s1 and s2 takes 2 off.
  ASSERT_TRUE(waitFor([&] { return badge() == unread - 2; })) << badge();

  // The old answer arrives and is saved; the mark stands.
  const int saves = watch->count(kTaskMsgSaveNotices);
  // The saves were counted just before this release, so the wait can tell the late save from
  // earlier ones. It asks for the end of the first request as well, so that the checks run after
  // the old, unread answer has been dealt with.
  core.server().releaseHeldReplies();
  ASSERT_TRUE(waitFor([&] { return !list->isFirstRequest() && watch->count(kTaskMsgSaveNotices) > saves; }));
  settle();
  EXPECT_EQ(list->displayArr()[0]->notice_id, "s1");
  EXPECT_EQ(list->displayArr()[0]->read, 1);
  // Two read notices in the table mean that saving the late answer did not write its unread state
  // over s1 and s2.
  EXPECT_EQ(BaseDAO("_notice").searchWithSQL("SELECT 1 FROM _notice WHERE _notice_read = 1", 0, true).count(), 2u);
  EXPECT_EQ(badge(), unread - 2);
}

}  // namespace
}  // namespace space_remind_test
