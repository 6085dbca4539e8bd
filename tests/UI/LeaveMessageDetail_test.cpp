// The guest-book message detail: the header's blocks by the message's parts, the reply item by
// role and message kind, the road from a notice (the server copy rebuilds the header, replies
// page by the pages' own "all", the engine's empty answer ends the thread, status 19 pops a
// second later), each music player's own facts, and a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/Space/Controllers/LeaveMessageDetailController.h"
#include "UI/Space/Models/DMLeaveMessage.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Views/SpaceCommentCell.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace leave_message_detail_test {
namespace {

using base::Value;
using Strings = std::vector<std::string>;

// The logged-in user. Tests vary a message's owner and publisher against this id to play the
// owner, the writer or a stranger.
constexpr const char* kMe = "20001";
constexpr const char* kOther = "20003";
// Shared by message() and replyRow(), so stored replies belong to the message on screen. The
// notice test plays it against "m77", which has this id as its prefix.
constexpr const char* kMessage = "m7";

// Records what is sent and answers the reply read with `stored`.
class Bus : public MessageHandle {
 public:
  // Apart from the reply read, each message is recorded and answered with an empty value. No
  // server answer arrives by itself: a test plays the server by calling the screen's
  // handleMessage.
  Value handMessage(int type, Value arg, TaskHook) override {
    // A copy goes out, so whatever the screen does with the rows, the next read starts from the
    // same ones. Reads are not recorded in `sent`.
    if (type == kSpaceMsgReadComments) return stored.copy();
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
  // Empty unless a test fills it, which stands for no stored replies. Rows wanted in the first
  // reading must be set before the screen opens.
  Value stored = Value::array();
};

// Builds one attachment. The kind is kept as a decimal string, and the metadata defaults to an
// empty dictionary, so a photo made without sizes really lacks the keys.
std::shared_ptr<ContentInfo> part(int kind, const std::string& name, Value meta = Value::dictionary()) {
  auto info = base::make<ContentInfo>();
  info->itemType = std::to_string(kind);
  info->itemURL = "/files/" + name;
  info->itemSubURL = "/files/" + name + "_s";
  info->name = name;
  info->metaData = meta;
  return info;
}

// The source size is written even when left out by the caller, as 0, so "a wide thumbnail is kept"
// covers zero source sizes rather than missing ones.
Value sizes(double tw, double th, double sw = 0, double sh = 0) {
  return Value::dictionary({{"thumbnailWidth", Value(tw)}, {"thumbnailHeight", Value(th)},
                            {"srcWidth", Value(sw)}, {"srcHeight", Value(sh)}});
}

// By default the current user owns the space and someone else wrote the message, which is the role
// that gets the reply item for a guest-book message.
std::shared_ptr<DMPersonalSpace> message(std::vector<std::shared_ptr<ContentInfo>> parts, const std::string& text,
                                         const std::string& owner = kMe, const std::string& publisher = kOther,
                                         int messageType = DMLeaveMessage::kGuestBookMessageType) {
  auto m = base::make<DMLeaveMessage>();
  m->messageId = kMessage;
  m->owner = owner;
  m->publisher = publisher;
  m->name = "演示同学丙";
  m->messageType = messageType;
  m->setTime("1400000400000");
  m->setContent(text);
  Value items = Value::array();
  for (auto& item : parts) items.append(Value(std::static_pointer_cast<base::Object>(item)));
  m->contentArray = items;
  return m;
}

// Builds a reply in the form of a stored row, keyed by column name, as the screen gets it from the
// bus. The values are strings, the status included.
Value replyRow(const std::string& id, const std::string& publisher, const std::string& text, const std::string& time) {
  return Value::dictionary({{"_space_comments_id", Value(id)},
                            {"_space_comments_message", Value(kMessage)},
                            {"_space_comments_publisher", Value(publisher)},
                            {"_space_comments_name", Value("同学" + publisher)},
                            {"_space_comments_content_message", Value(text)},
                            {"_space_comments_time", Value(time)},
                            {"_space_comments_status", Value("0")}});
}

// Gathers views of type T depth first, in subview order, and tests the root itself too. A null
// root adds nothing, so a missing view shows up as a wrong count and not as a crash.
template <class T>
void collect(const std::shared_ptr<ui::View>& root, std::vector<std::shared_ptr<T>>& out) {
  if (!root) return;
  if (auto hit = std::dynamic_pointer_cast<T>(root)) out.push_back(hit);
  for (const auto& child : root->subviews()) collect(child, out);
}

class LeaveMessageDetailTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session singleton outlives a test, so it is dropped before the account is set, and again
    // in TearDown so that this login does not leak into other tests.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("演示同学甲")}}));
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    // The toast is shared as well and keeps its last text; clearing it stops an earlier test's
    // message from satisfying a check here.
    TabrinToast::instance()->msgLabel().setText("");
    // A plain screen at the bottom of the stack, so that the detail screens pushed on it can be
    // popped.
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  std::shared_ptr<LeaveMessageDetailController> open(std::shared_ptr<DMPersonalSpace> m, bool showReply = false) {
    auto screen = base::make<LeaveMessageDetailController>(std::move(m), Value());
    // Set before the push, so the value is already there when the screen builds its bar item and
    // rows.
    screen->setShowReply(showReply);
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  void closeTop() {
    nav_->popViewControllerAnimated(false);
    settle();
  }
  // Returns the string arguments of one message type in the order sent. Tests compare the whole
  // list, so a request sent twice fails just as a missing one does.
  Strings sentURLs(int type) const {
    Strings out;
    for (const auto& [t, arg] : bus_->sent)
      if (t == type) out.push_back(arg.stringValue());
    return out;
  }
  static ui::View& header(LeaveMessageDetailController& screen) { return *screen.loadMoreTableView()->tableHeaderView(); }
  static LoadMoreTableFooterView& footer(LeaveMessageDetailController& screen) {
    return *screen.loadMoreTableView()->loadMoreFooter();
  }
  static std::string toast() { return TabrinToast::instance()->msgLabel().text(); }

  std::shared_ptr<Bus> bus_;
};

TEST_F(LeaveMessageDetailTest, HeaderBlocksFollowTheMessageParts) {
  auto voice = part(ContentInfo::kVoice, "a.amr", Value::dictionary({{"duration", Value(4.2)}}));
  // One message and the header it must produce. Zero and empty strings mean that the block must be
  // absent, not merely empty.
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<ContentInfo>> parts;
    std::string text;
    Strings tabs;
    double pictureHeight;  // the last picture block's; 0 for none
    std::string voiceTitle;  // "" for no voice control
  };
  // Both cases with sizes have a 4:3 thumbnail, hence the same height: 214.5 / 0.75 = 286 is the
  // width it implies. Without sizes the height is 160. A clip of 4.2 seconds reads 5'', so
  // durations are rounded up. A count tab appears only for several parts of a kind, never for the
  // single photos here.
  const Case cases[] = {
      {"three photos and two videos",
       {part(3, "p1"), part(5, "v1"), part(3, "p2"), part(5, "v2"), part(3, "p3")}, "一起去看樱花",
       {"组图(3张)", "视频(2个)"}, 160, ""},
      {"a small thumbnail loads the full picture", {part(3, "p", sizes(200, 150, 800, 600))}, "好看", {}, 214.5, ""},
      {"a wide thumbnail is kept", {part(3, "p", sizes(400, 300))}, "好看", {}, 214.5, ""},
      {"no sizes at all", {part(3, "p")}, "好看", {}, 160, ""},
      {"only the first of two voice clips", {voice, part(ContentInfo::kVoice, "b.amr")}, "听我说", {}, 0, "5''"},
      {"no text", {}, "", {}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = open(message(c.parts, c.text));
    auto& head = header(*screen);
    std::vector<std::shared_ptr<TabrinLabel>> tabs;
    // collect takes a shared pointer while header() hands out a reference, so the owning pointer
    // is recovered from the view.
    auto headView = std::static_pointer_cast<ui::View>(head.shared_from_this());
    collect<TabrinLabel>(headView, tabs);
    Strings tabTexts;
    for (const auto& tab : tabs) tabTexts.push_back(tab->text());
    // Compares the complete list in view order: photos come before videos although the parts are
    // mixed, and any other TabrinLabel in the header would fail the case.
    EXPECT_EQ(c.tabs, tabTexts);
    if (c.pictureHeight > 0) {
      ASSERT_TRUE(screen->detailImageView());
      EXPECT_DOUBLE_EQ(c.pictureHeight, screen->detailImageView()->frame().height());
    } else {
      EXPECT_FALSE(screen->detailImageView());
    }
    std::vector<std::shared_ptr<VoiceControl>> voices;
    collect<VoiceControl>(headView, voices);
    EXPECT_EQ(c.voiceTitle.empty() ? 0u : 1u, voices.size());
    if (!c.voiceTitle.empty() && !voices.empty()) {
      EXPECT_EQ(c.voiceTitle, voices[0]->titleLabel()->text());
    }
    // Without text there must be no label at all, rather than an empty one that still takes up
    // height.
    EXPECT_EQ(!c.text.empty(), screen->textLabel() != nullptr);
    // The author row's line and the closing separator stand with or without text.
    const double textHeight = screen->textLabel() ? screen->textLabel()->frame().height() + 8 : 0;
    // Sums what stands above the author row. Only direct image subviews count, each with a gap of
    // 10, so images nested within a block are not added twice.
    double media = 0;
    if (screen->detailImageView()) {
      for (const auto& view : head.subviews())
        if (std::dynamic_pointer_cast<ui::ImageView>(view)) media += view->frame().height() + 10;
    }
    if (!voices.empty()) media += VoiceControl::viewHeight() + 10;
    // The fixed parts come to 60 + 13 + 23 = 96, which is the whole header in the "no text" case.
    // A text adds its label's height plus 8.
    EXPECT_DOUBLE_EQ(media + 60 + 13 + textHeight + 23, head.frame().height());
    EXPECT_EQ("演示同学丙", screen->nameLabel()->textLabel()->text());
    closeTop();
  }
}

// For kind 12 the role decides: owner and writer get the item, a stranger does not even with
// showReply on, and rows carry no marker. For the fan kinds 202 and 204 showReply decides: it
// brings markers on the rows, and the item too unless the message is one's own. Without it even
// the owner gets neither.
TEST_F(LeaveMessageDetailTest, ReplyItemAndMarkersByRoleAndKind) {
  struct Case {
    const char* name;
    int messageType;
    bool showReply;
    std::string owner, publisher;
    bool item, markers;
  };
  const Case cases[] = {
      {"the owner of the space", 12, false, kMe, kOther, true, false},
      {"the writer", 12, false, "20002", kMe, true, false},
      {"anyone else", 12, true, "20002", kOther, false, false},
      {"a fan message with replies allowed", 202, true, "20002", kOther, true, true},
      {"a fan message of one's own", 204, true, "20002", kMe, false, true},
      {"a fan message without replies", 202, false, kMe, kOther, false, false},
  };
  // One reply is enough to give a row to inspect; it has to be stored before the screens open and
  // read it.
  bus_->stored = Value::array({replyRow("r1", "20002", "谢谢", "1400000500000")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = open(message({}, "留言", c.owner, c.publisher, c.messageType), c.showReply);
    EXPECT_EQ("留言详情", screen->tabrinNavigationItem()->title());
    EXPECT_EQ(c.item ? 1u : 0u, screen->tabrinNavigationItem()->rightBarItems().size());
    EXPECT_EQ(c.markers, screen->shouldShowReplyOnCell());
    // Asks the screen as the table's data source, so the check does not depend on the row being
    // visible.
    auto cell = std::dynamic_pointer_cast<SpaceCommentCell>(
        screen->cellForRowAtIndexPath(*screen->loadMoreTableView(), ui::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(!c.markers, cell->replyView()->isHidden());
    // A tap on a row without its marker opens nothing.
    screen->didSelectRowAtIndexPath(*screen->loadMoreTableView(), ui::IndexPath(0, 0));
    settle();
    // A tap counts as having opened something when the detail screen is no longer on top.
    EXPECT_EQ(c.markers, nav_->topViewController() != screen);
    // Closes what the tap opened before the detail screen itself, so each case starts from the
    // same stack.
    if (nav_->topViewController() != screen) closeTop();
    closeTop();
  }
}

TEST_F(LeaveMessageDetailTest, FromANoticeTheServerCopyRebuildsAndRepliesPage) {
  auto notice = base::make<DMNotice>();
  // The owner id is a number here, while the model and the request addresses use it as text.
  notice->object_json = R"({"space_type":0,"space_owner_id":20002,"message_id":"m7"})";
  auto screen = base::make<LeaveMessageDetailController>();
  screen->initWithJS(Value::dictionary({{"notice", Value(std::static_pointer_cast<base::Object>(notice))}}));
  nav_->pushViewController(screen, false);
  settle();
  // The notice alone is enough for a provisional message, which stands in until the server copy
  // arrives.
  ASSERT_TRUE(screen->leaveMessage());
  EXPECT_TRUE(screen->showReply());
  EXPECT_EQ(Strings{ApiURL::user("/myspace/20002/m7")}, sentURLs(kSpaceMsgGuestBookMessage));
  EXPECT_EQ(Strings{ApiURL::user("/myspace/20002/myspace/m7/comment?limit=20&after=1")},
            sentURLs(kSpaceMsgGuestBookComments));
  EXPECT_TRUE(screen->tabrinNavigationItem()->rightBarItems().empty()) << "no writer known yet";
  EXPECT_TRUE(footer(*screen).noMoreData()) << "nothing stored";
  // Taken as a baseline, so the checks below can require exactly one rebuild, and none for an
  // answer that belongs elsewhere.
  const int builds = screen->headerBuilds();

  // The server copy: written by the current user, so the reply item comes.
  const Value server = base::Json::parse(R"({"message":"m7","owner":"20002","message_type":12,"space_type":0,
      "content":{"publisher":"20001","name":"演示同学甲","time":"1400000200000",
                 "content":[{"type":0,"message":"学长好！"}]}})");
  // The screen uses the answer and still returns false.
  EXPECT_FALSE(screen->handleMessage(kSpaceMsgGuestBookMessage, 0,
                                     Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user("/myspace/20002/m7"))},
                                                        {"spacemessage", server}})));
  EXPECT_EQ(builds + 1, screen->headerBuilds());
  EXPECT_EQ("演示同学甲", screen->nameLabel()->textLabel()->text());
  EXPECT_FALSE(screen->timeLabel()->text().empty());
  ASSERT_TRUE(screen->textLabel());
  EXPECT_EQ(1u, screen->tabrinNavigationItem()->rightBarItems().size());
  // Another message's copy changes nothing.
  Value other = server.copy();
  // Without an address in the answer, only the id in the body can tell the messages apart, and
  // "m77" would slip through a comparison by prefix. The change is made on a copy, so the first
  // answer stays as it was.
  other.set("message", Value("m77"));
  screen->handleMessage(kSpaceMsgGuestBookMessage, 0, Value::dictionary({{"spacemessage", other}}));
  EXPECT_EQ(builds + 1, screen->headerBuilds());

  // The first page says more are left: older replies may load though none were stored.
  const std::string first = ApiURL::user("/myspace/20002/myspace/m7/comment?limit=20&after=1");
  // The footer had closed because nothing was stored. An "all" of false opens it again, even
  // though this answer brings no rows.
  screen->handleMessage(kSpaceMsgGuestBookComments, 0,
                        Value::dictionary({{"VxUploadModule_url", Value(first)},
                                           {"spacemessage", Value::dictionary({{"all", Value(false)}})}}));
  EXPECT_FALSE(footer(*screen).noMoreData());
  // The rows go into the store first, because the message below carries none and only makes the
  // screen read the store again.
  bus_->stored = Value::array({replyRow("r2", "20002", "新的", "1400000600000"),
                               replyRow("r1", kMe, "旧的", "1400000500000")});
  screen->handleMessage(kSpaceMsgGuestBookCommentsStored, 0, Value());
  ASSERT_EQ(2u, screen->respondArr().size());
  EXPECT_EQ("r2", screen->respondArr()[0]->commentId);

  screen->loadMoreTableFooterDidTriggerLoadMore(footer(*screen));
  // The flag stays up until an answer for older replies arrives; the check after that answer makes
  // sure it drops again.
  EXPECT_TRUE(screen->pullTableIsLoadingMore());
  EXPECT_EQ(Strings{ApiURL::user("/myspace/20002/myspace/m7/comment?limit=20&before=0")},
            sentURLs(kSpaceMsgGuestBookCommentsOlder));
  // The engine knows the thread is read to its end.
  screen->handleMessage(kSpaceMsgGuestBookCommentsOlder, 0,
                        UpLoadResource::completeListAnswer(sentURLs(kSpaceMsgGuestBookCommentsOlder).back()));
  settle();
  EXPECT_EQ("没有更多数据啦!", toast());
  EXPECT_TRUE(footer(*screen).noMoreData());
  EXPECT_FALSE(screen->pullTableIsLoadingMore());

  // Deleting a reply reports the server's answer; another message's delete (even of a reply
  // numbered like this message) is told by its own page.
  auto deleted = [](const std::string& message, const std::string& reply) {
    return Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user("/myspace/%@/%@", {message, reply}))}});
  };
  // The toast still shows the text from the end of the thread, which would hide whether the next
  // three answers stay silent.
  TabrinToast::instance()->msgLabel().setText("");
  screen->handleMessage(kSpaceMsgDeleteComment, 0, deleted("m77", "r1"));
  // Here this message's id stands in the reply's place, so looking for it anywhere in the address
  // would wrongly match.
  screen->handleMessage(kSpaceMsgDeleteComment, 0, deleted("m77", kMessage));
  // A bare reply id names no message, so it must stay silent too.
  screen->handleMessage(kSpaceMsgDeleteComment, 0, Value("r1"));
  settle();
  EXPECT_EQ("", toast());
  screen->handleMessage(kSpaceMsgDeleteComment, 0, deleted(kMessage, "r1"));
  settle();
  EXPECT_EQ("删除成功!", toast());
  // The same address with a non-zero result: the result alone turns the success text into the
  // failure text.
  screen->handleMessage(kSpaceMsgDeleteComment, 403, deleted(kMessage, "r1"));
  settle();
  EXPECT_EQ("删除失败!", toast());

  // Gone: the toast at once, the screen a second later.
  screen->handleMessage(kSpaceMsgGuestBookMessage, LeaveMessageDetailController::kGoneResult,
                        Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user("/myspace/20002/m7"))}}));
  // 0.5 + 0.4 = 0.9 s is still short of the one-second delay, so the toast is up while the screen
  // stays. The settle that follows carries the clock past it.
  env_.fastForwardBy(0.5);
  EXPECT_EQ("该留言不存在或者已被删除~~", toast());
  env_.fastForwardBy(0.4);
  EXPECT_EQ(nav_->topViewController(), screen);
  settle();
  EXPECT_NE(nav_->topViewController(), screen);
}

TEST_F(LeaveMessageDetailTest, ANoticeOfAnotherSpaceKindIsNotLookedUp) {
  auto notice = base::make<DMNotice>();
  notice->object_json = R"({"space_type":5,"space_owner_id":20002,"message_id":"m9"})";
  auto screen = base::make<LeaveMessageDetailController>();
  // The screen is never pushed in this test, so the request checked at the end is sent by
  // initWithNotice itself. The provisional message is a DMLeaveMessage here as well and keeps the
  // notice's space type of 5.
  screen->initWithNotice(*notice);
  ASSERT_TRUE(std::dynamic_pointer_cast<DMLeaveMessage>(screen->leaveMessage()));
  EXPECT_EQ(5, screen->leaveMessage()->spaceType);
  EXPECT_EQ("20002", screen->leaveMessage()->owner);
  EXPECT_EQ("m9", screen->leaveMessage()->messageId);
  EXPECT_EQ(Strings{ApiURL::user("/myspace/20002/m9")}, sentURLs(kSpaceMsgGuestBookMessage));
}

// The two parts differ in name and length, so a player answered from the first part, or from the
// last one built, would give itself away.
TEST_F(LeaveMessageDetailTest, EachMusicPlayerShowsItsOwnPart) {
  auto screen = open(message({part(ContentInfo::kMusic, "校歌.mp3", Value::dictionary({{"duration", Value(180)}})),
                              part(ContentInfo::kMusic, "晚风.mp3", Value::dictionary({{"duration", Value(95)}}))},
                             "两首歌"));
  const auto& controls = screen->musicControls();
  ASSERT_EQ(2u, controls.size());
  // The identifier starts with the message id and ends in the part's place counted from 0, which
  // keeps two players on one message apart.
  EXPECT_EQ("m7_4_1", controls[1]->identifier());
  EXPECT_EQ("晚风.mp3", screen->musicName(*controls[1]));
  EXPECT_EQ(95, screen->musicMetaData(*controls[1])["duration"].intValue());
  EXPECT_EQ(180, screen->musicMetaData(*controls[0])["duration"].intValue());
}

TEST_F(LeaveMessageDetailTest, RendersTheMessageAboveItsReplies) {
  bus_->stored = Value::array({replyRow("r2", "20002", "下周见～", "1400000600000"),
                               replyRow("r1", kOther, "好的，谢谢学长", "1400000500000")});
  auto voice = part(ContentInfo::kVoice, "a.amr", Value::dictionary({{"duration", Value(7)}}));
  // Two photos are needed for the red count tab, since a single one has none. The clip adds a
  // voice control below, so one picture shows each kind of block.
  auto screen = open(message({part(3, "p1", sizes(400, 150)), part(3, "p2"), voice},
                             "学长好！上次借的笔记下周还你，谢谢～"));
  // Frames must be final before the render, because the probes below are worked out from them.
  screen->view()->layoutIfNeeded();
  settle();
  auto image = controls_test::render(*screen->view(), "guest-book-detail");
  ASSERT_TRUE(image);
  // The image covers the screen's view, so a point inside a nested view has to be converted to
  // that view's coordinates before it is probed.
  auto at = [&](const ui::View& v, double dx, double dy) {
    const gfx::Point p = v.convertPointToView(gfx::Point(dx, dy), screen->view().get());
    return controls_test::probe(*image, p.x, p.y);
  };
  std::vector<std::shared_ptr<TabrinLabel>> tabs;
  // Searches only inside the picture block, so the single hit is the count tab.
  collect<TabrinLabel>(screen->detailImageView(), tabs);
  ASSERT_EQ(1u, tabs.size());
  const gfx::Point corner = tabs[0]->convertPointToView(gfx::Point(0, 15), screen->view().get());
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(corner.x, corner.y, 60, 15), 186, 66, 68, 30))
      << "the red count tab";
  ASSERT_TRUE(screen->voiceControl());
  // Only 0.4 below the top edge, so the probe lands on the thin border, and 50 in from the left to
  // stay clear of the corner.
  const auto border = at(*screen->voiceControl(), 50, 0.4);
  EXPECT_TRUE(border.near(231, 227, 231, 16)) << "the clip's border " << border;
  const gfx::Point name = screen->nameLabel()->convertPointToView(gfx::Point(0, 0), screen->view().get());
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(name.x, name.y, 80, 20), 85, 85, 85, 60)) << "the writer's name";
  EXPECT_EQ(2u, screen->loadMoreTableView()->numberOfRowsInSection(0));
  // Unlike the role test, this asks the table itself, so the row must have been laid out on screen
  // and its place can be used for the probe.
  auto row = screen->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(row) << "the first reply is on screen";
  const gfx::Point r = row->convertPointToView(gfx::Point(0, 0), screen->view().get());
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(r.x, r.y, 60, 40), 128, 128, 128, 100)) << "the reply row";
}

}  // namespace
}  // namespace leave_message_detail_test
