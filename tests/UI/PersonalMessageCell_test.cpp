// The chat row and its attachment strip: the strip's height rule against the built strip, the
// bubble geometry against the row height rule, the send states, the request buttons' writes,
// a tap on a picture, and renders of the bubbles with pixel probes.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/PersonalMessage/Views/PMAttachmentView.h"
#include "UI/PersonalMessage/Views/PersonalMessageCell.h"
#include "UI/Space/Models/UserInfo.h"

namespace personal_message_cell_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;

// One stored content item: kind 3 picture, 4 music, 5 video, 6 voice.
std::string item(int kind, double tw = -1, double th = 0, const std::string& sub = "",
                 const std::string& duration = "") {
  // A negative width leaves out meta_data altogether, which is how a picture of unknown size is
  // written; the height then has no effect. The metadata is JSON stored as a string inside JSON,
  // so its quotes must stay escaped in the result: 400 by 300 gives
  // {\"thumbnailWidth\":400,\"thumbnailHeight\":300} between the outer quotes.
  std::string meta;
  if (tw >= 0) meta = base::format("{\\\"thumbnailWidth\\\":%g,\\\"thumbnailHeight\\\":%g}", tw, th);
  std::string out = base::format("{\"contentType\":\"7\",\"item_fileType\":\"%d\"", kind);
  if (!meta.empty()) out += ",\"meta_data\":\"" + meta + "\"";
  if (!sub.empty()) out += ",\"sub_url\":\"" + sub + "\"";
  if (!duration.empty()) out += ",\"item_duration\":\"" + duration + "\"";
  // Only music and voice items get a name and an address here; pictures and videos have at most a
  // sub_url.
  if (kind == 4) out += ",\"name\":\"song.mp3\",\"item_url\":\"files/song.mp3\"";
  if (kind == 6) out += ",\"name\":\"clip.amr\",\"item_url\":\"files/clip.amr\"";
  return out + "}";
}

// Joins finished items into the array text a message stores. One item gets no comma, and an empty
// vector gives "[]".
std::string list(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out + "]";
}

// Runs the stored text through ContentInfo's own parser, so the strip is handed parsed items
// rather than hand-built ones.
base::Value parsed(const std::string& attachment) {
  base::Value out = base::Value::array();
  for (const auto& info : ContentInfo::parseAttachment(attachment)) out.append(base::Value(info));
  return out;
}

std::shared_ptr<DMPM> pm(const std::string& text, bool mine, const std::string& attachment = "",
                         int type = 0, const std::string& status = "0") {
  auto m = base::make<DMPM>();
  // The id is made of text, direction and type, for example "pm-你好-me4". Two messages that agree
  // in all three share an id, so a test that needs distinct messages must vary the text.
  m->messageId = "pm-" + text + (mine ? "-me" : "-other") + std::to_string(type);
  m->text = text;
  m->dir = mine ? "1" : "0";
  m->attachment = attachment;
  m->contentType = std::to_string(type);
  m->status = status;
  m->time = "1400000000000";
  return m;
}

// Measures with the same 200 that the geometry test expects as the width of an incoming message's
// label. If the two differ, lines may wrap differently and the expected row heights no longer
// hold.
double textHeight(const std::string& text) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(text, 200, 16, 0);
}

// Stands in for the handler that would carry out writes: it keeps each message number with its
// argument, in order, and answers with an empty value.
class Bus : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, base::Value>> sent;
};

class PersonalMessageCellTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The signed-in user is 1001 and the other side of the chat is 2002, so the two can't be mixed
    // up in what a cell shows or sends.
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(base::Value::dictionary(
        {{"userID", base::Value("1001")}, {"name", base::Value("我自己")}}));
    partner_ = UserInfo::userInfoWithUserID("2002", "林晓", "files/avatars/2002.jpg");
  }
  void TearDown() override {
    // Screens and message handles registered by a test live in Global, and the account lives in a
    // singleton. Both are cleared so that the next test starts without them.
    Global::resetForTesting();
    CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary());
    ControlsTest::TearDown();
  }
  // Builds a row as a 320 wide list would: the height rule sets the frame first, then the data
  // fills it. The cell is not in the window yet, so tests that tap or render it add it themselves.
  std::shared_ptr<PersonalMessageCell> cellFor(const std::shared_ptr<DMPM>& m) {
    auto cell = base::make<PersonalMessageCell>(ui::TableViewCellStyle::Default,
                                                PersonalMessageCell::kReuseIdentifier, 320.0);
    cell->setFrame(gfx::Rect(0, 0, 320, PersonalMessageCell::getCellHeight(m, 320)));
    cell->setData(m, partner_);
    return cell;
  }
  std::shared_ptr<UserInfo> partner_;
};

TEST_F(PersonalMessageCellTest, StripHeightRuleMatchesTheBuiltStrip) {
  struct Case {
    const char* name;
    std::string attachment;
    double height;       // the rule
    double builtHeight;  // the strip as laid out (music is 79 there)
    double width;
  };
  // A picture wider than 190 is scaled down to 190 with its proportions kept: 400x300 gives 300 *
  // 190 / 400 = 142.5. Narrower ones keep their size however tall they are, and one without a
  // width takes 120x120. Of several pictures only the first counts. Different kinds stack, so
  // their heights add up while the widest piece sets the width: all four give 120 + 30 + 75 + 49 =
  // 274 by the rule, 278 as built, and the 180 of the music control.
  const Case cases[] = {
      {"nothing", "", 0, 0, 0},
      {"empty list", "[]", 0, 0, 0},
      {"picture without width", list({item(3)}), 120, 120, 120},
      {"picture 400x300", list({item(3, 400, 300)}), 142.5, 142.5, 190},
      {"picture 100x300", list({item(3, 100, 300)}), 300, 300, 100},
      {"three pictures: the first", list({item(3, 100, 50), item(3, 400, 400), item(3)}), 50, 50,
       100},
      {"video 190 wide", list({item(5, 190, 95)}), 95, 95, 190},
      {"music", list({item(4)}), 75, 79, 180},
      {"voice", list({item(6, -1, 0, "", "3.2")}), 49, 49, 80},
      {"picture and voice", list({item(6), item(3, 150, 100)}), 149, 149, 150},
      {"all four", list({item(3), item(5, 40, 30), item(4), item(6)}), 120 + 30 + 75 + 49,
       120 + 30 + 79 + 49, 180},
      {"a plain file is not shown", list({item(2)}), 0, 0, 0},
  };
  // One strip goes through all cases, so pieces left over from an earlier message would show up in
  // the sizes of the next.
  auto strip = PMAttachmentView::create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const base::Value items = parsed(c.attachment);
    EXPECT_DOUBLE_EQ(PMAttachmentView::viewHeightForAttachments(items), c.height);
    strip->updateWithAttachments(items, "m1", 0);
    EXPECT_DOUBLE_EQ(strip->frame().height(), c.builtHeight);
    // When nothing is shown the width is compared with itself, so no particular width is required
    // of an empty strip.
    EXPECT_DOUBLE_EQ(strip->frame().width(), c.height == 0 ? strip->frame().width() : c.width);
    EXPECT_EQ(strip->empty(), c.height == 0);
    // The strip reused for a wider or narrower message keeps its pieces at their own sizes.
    if (strip->musicControl()) {
      EXPECT_DOUBLE_EQ(strip->musicControl()->frame().width(), 180);
    }
  }
  // The clip sits right under the picture; the clip's title rounds its seconds up.
  strip->updateWithAttachments(parsed(list({item(3, 150, 100), item(6, -1, 0, "", "3.2")})),
                               "m9", 0);
  ASSERT_TRUE(strip->voiceControl());
  EXPECT_DOUBLE_EQ(strip->voiceControl()->frame().minY(), 100);
  EXPECT_EQ(strip->voiceControl()->titleLabel()->text(), "4''");
  // A whole number of seconds stays as it is: 3.2 becomes 4'' but 3.0 remains 3'', so the title
  // rounds up and doesn't simply add one.
  strip->updateWithAttachments(parsed(list({item(6, -1, 0, "", "3.0")})), "m9", 0);
  EXPECT_EQ(strip->voiceControl()->titleLabel()->text(), "3''");
  EXPECT_EQ(strip->subviews().size(), 1u) << "nothing of the earlier message is left";
}

TEST_F(PersonalMessageCellTest, TapOnPictureOpensTheBrowserWithAllPictures) {
  // The strip reports the tap through Global, so a recording screen has to be registered there
  // before anything is tapped.
  auto screen = base::make<controls_test::RecordingScreen>();
  Global::addController(screen);
  auto strip = PMAttachmentView::create();
  window_->addSubview(strip);
  strip->updateWithAttachments(
      parsed(list({item(3, 100, 100, "files/a.jpg"), item(6), item(3), item(3, 50, 50)})), "m1",
      0);
  // The update has already given the strip its size; this only moves it. The first picture then
  // covers 20 to 120 across and 100 to 200 down, which puts the tap at (70, 150) in its centre.
  strip->setFrame(gfx::Rect(20, 100, strip->frame().width(), strip->frame().height()));
  driver_->tap(gfx::Point(70, 150));
  env_.runUntilIdle();
  ASSERT_EQ(screen->results.size(), 1u);
  EXPECT_EQ(screen->results[0].type, 700275);
  EXPECT_EQ(screen->results[0].result, 0);
  // The message holds four items, but the voice clip is not a picture and is left out of what the
  // browser receives.
  EXPECT_EQ(screen->results[0].arg.count(), 3u);
  // A shared link's pictures take no touches.
  strip->disableResourceBrowser(true);
  driver_->tap(gfx::Point(70, 150));
  env_.runUntilIdle();
  // The count must stay at one here and reach two after the next tap, which shows that the switch
  // works in both directions on a strip already built.
  EXPECT_EQ(screen->results.size(), 1u);
  strip->disableResourceBrowser(false);
  driver_->tap(gfx::Point(70, 150));
  env_.runUntilIdle();
  EXPECT_EQ(screen->results.size(), 2u);
}

TEST_F(PersonalMessageCellTest, BubbleGeometryAgreesWithTheRowHeight) {
  struct Case {
    const char* name;
    std::shared_ptr<DMPM> message;
    double bubbleWidth;  // exact, or the least when `atLeast`
    bool atLeast;
    double extra;        // over strip rule + text height + 60
  };
  // pm() has no parameter for sharing, so the flag is set on the finished messages.
  auto shared = pm("看看这个", true);
  shared->sharePM = true;
  auto sharedIn = pm("一个链接", false, list({item(3, 400, 300)}));
  sharedIn->sharePM = true;
  // A bubble is at least 100 wide and otherwise 20 wider than its strip, so a 190 wide picture
  // gives 210. The request buttons need 70 + 5 + 70, which with the same 20 makes 165. A type 4
  // message gets buttons only when it is incoming; one the user sent is laid out like plain text.
  const Case cases[] = {
      {"short incoming text", pm("好", false), 100, false, 0},
      {"short outgoing text", pm("嗯", true), 100, false, 0},
      {"outgoing voice only", pm("", true, list({item(6, -1, 0, "", "2")})), 100, false, 0},
      {"incoming friend request", pm("你好", false, "", 4), 165, true, 60},
      {"incoming close-friend request", pm("做密友吧", false, "", 36), 165, true, 60},
      {"request the user sent", pm("你好", true, "", 4), 100, false, 0},
      {"incoming picture 400x300", pm("", false, list({item(3, 400, 300)})), 210, false, 0},
      {"outgoing shared link", shared, 100, true, 14},
      {"incoming shared link with picture", sharedIn, 210, false, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& m = c.message;
    const bool mine = m->dir == "1";
    const double A = PMAttachmentView::viewHeightForAttachments(parsed(m->attachment));
    const double H = textHeight(m->text);
    const double height = PersonalMessageCell::getCellHeight(m, 0);
    // For the incoming 400x300 picture this is 142.5 + the text height + 60. A request adds 60 for
    // its tip and buttons, a shared link 14.
    EXPECT_DOUBLE_EQ(height, A + H + 60 + c.extra);
    auto cell = cellFor(m);
    const gfx::Rect bubble = cell->bubbleView().frame();
    const gfx::Rect avatar = cell->avatarButton().frame();
    if (c.atLeast) {
      EXPECT_GE(bubble.width(), c.bubbleWidth);
    } else {
      EXPECT_DOUBLE_EQ(bubble.width(), c.bubbleWidth);
    }
    EXPECT_DOUBLE_EQ(avatar.width(), 36.5);
    // The avatar keeps 10 points to the row's edge on either side: 10 when incoming, 320 - 36.5 -
    // 10 = 273.5 when outgoing. An incoming bubble therefore starts at 10 + 36.5 + 5 = 51.5, and a
    // 100 wide outgoing one at 168.5.
    EXPECT_DOUBLE_EQ(avatar.minX(), mine ? 320 - 46.5 : 10);
    EXPECT_DOUBLE_EQ(bubble.minX(), mine ? avatar.minX() - bubble.width() - 5 : avatar.maxX() + 5);
    if (!mine) {
      EXPECT_DOUBLE_EQ(cell->contentMsgView()->frame().width(), 200);
    }
    // The strip lies inside the bubble, hugging the avatar's side on the right.
    const gfx::Rect strip = cell->attachmentView()->frame();
    if (strip.height() > 0) {
      EXPECT_GE(strip.minX(), bubble.minX());
      EXPECT_LE(strip.maxX(), bubble.maxX());
      if (mine) {
        EXPECT_DOUBLE_EQ(strip.maxX(), avatar.minX() - 17.5);
      }
      // The bubble ends 10 points below the strip, measured from the strip's lower edge cut to a
      // whole point. This is where the half point of a 142.5 high picture is lost.
      EXPECT_DOUBLE_EQ(bubble.maxY() - 10, std::trunc(strip.maxY() + (c.extra == 60 ? 38 : 0)));
    }
    // The time label sits under the bubble, and the row leaves 10 points under it (plus
    // the half point the rule keeps and the request rows' spare 8: 60 for tip and buttons).
    const gfx::Rect date = cell->dateLabel()->frame();
    EXPECT_DOUBLE_EQ(date.minY(), bubble.maxY());
    // The row height keeps the fraction that the bubble dropped, so the 142.5 high picture leaves
    // 10.5 points under the time label instead of 10, and a request row leaves 18.
    EXPECT_DOUBLE_EQ(height - date.maxY(), 10 + (A - std::trunc(A)) + (c.extra == 60 ? 8 : 0));
    const bool request = c.extra == 60;
    const gfx::Rect accept = cell->acceptBtn().frame(), reject = cell->rejectBtn().frame();
    if (request) {
      const gfx::Rect text = cell->contentMsgView()->frame();
      const double w = bubble.width() - 20;
      EXPECT_DOUBLE_EQ(accept.width(), 70);
      EXPECT_DOUBLE_EQ(reject.minX() - accept.maxX(), 5);
      // The pair of buttons is centred as one block over the bubble's inner width; the tolerance
      // allows for rounding to half points.
      EXPECT_NEAR((accept.minX() + reject.maxX()) / 2, text.minX() + w / 2, 0.5);
      EXPECT_EQ(cell->tipLB().text(),
                std::string("林晓") + (m->contentType == "4" ? " 想加你为好友" : " 想加你为密友"));
    } else {
      // Other rows must give the buttons an empty frame, so that they take up no room there.
      EXPECT_TRUE(accept.isEmpty());
      EXPECT_TRUE(reject.isEmpty());
    }
    EXPECT_EQ(cell->contentBgView().isHidden(), !m->sharePM);
    if (m->sharePM) {
      EXPECT_EQ(cell->tipLB().text(), "链接分享：");
      for (const auto& sub : cell->attachmentView()->subviews()) {
        if (std::dynamic_pointer_cast<ui::Button>(sub)) {
          // Only the strip's buttons are checked, since they are what a tap would open. A shared
          // message without attachments has none, and the loop passes over it.
          EXPECT_FALSE(sub->isUserInteractionEnabled());
        }
      }
    } else if (!request) {
      EXPECT_TRUE(cell->tipLB().frame().isEmpty());
    }
  }
}

TEST_F(PersonalMessageCellTest, MeasuredTextAndSendStates) {
  // An empty answer to a request the user sent is measured as its reply text; the label
  // stays empty.
  auto answer = pm("", true, "", 5);
  // The measured text and the shown text differ on purpose in this test: the row is as high as the
  // reply sentence requires, although the label itself holds nothing.
  EXPECT_DOUBLE_EQ(PersonalMessageCell::getCellHeight(answer, 0),
                   textHeight("回复了对方的好友请求") + 60);
  EXPECT_EQ(cellFor(answer)->contentMsgView()->contentStr(), "");
  // A lone mention leaves the label empty but is measured as stored.
  auto mention = pm("@小明(1024) ", false);
  EXPECT_DOUBLE_EQ(PersonalMessageCell::getCellHeight(mention, 0),
                   textHeight("@小明(1024) ") + 60);
  EXPECT_EQ(cellFor(mention)->contentMsgView()->contentStr(), "");

  struct Case {
    // While a message is being sent or deleted, or after either has failed, this line takes the
    // place of the time under the bubble.
    const char* status;
    const char* line;
  } cases[] = {{"1", "发送中..."}, {"201", "发送失败"}, {"2", "删除中..."}, {"202", "删除失败"}};
  for (const auto& c : cases) {
    auto cell = cellFor(pm("状态", true, "", 0, c.status));
    EXPECT_EQ(cell->dateLabel()->text(), c.line) << c.status;
  }
  // With the default status "0" the line must hold some text other than the sending line; the
  // exact wording of the time is not pinned down.
  auto sent = cellFor(pm("状态", true));
  EXPECT_NE(sent->dateLabel()->text(), "发送中...");
  EXPECT_FALSE(sent->dateLabel()->text().empty());
}

TEST_F(PersonalMessageCellTest, RequestButtonsSendTheirWriteOnce) {
  struct Case {
    int type;
    bool accept;
    int message;
    std::vector<std::pair<const char*, const char*>> values;
  };
  // For type 4 both answers use the same message number and differ only in the fields they write.
  // For type 36 accepting and declining have a number each. Fields beyond those listed here are
  // not checked, apart from the friend and message ids below.
  const Case cases[] = {
      {4, true, 700571, {{"_friends_ustate", "2"}, {"_friends_status", "1"}}},
      {4, false, 700571, {{"_friends_fstate", "0"}, {"_friends_status", "2"}}},
      {36, true, 700471,
       {{"_friends_status", "2"}, {"_friends_fsmsstate", "2"}, {"_friends_usmsstate", "2"},
        {"_friends_ustate", "2"}}},
      {36, false, 700472,
       {{"_friends_status", "2"}, {"_friends_fsmsstate", "3"}, {"_friends_usmsstate", "3"}}},
  };
  auto relation = base::make<DMFriend>();
  relation->serverId = "2002";
  relation->name = "林晓";
  // The relationship must be attached to the partner before any cell is built, because cellFor()
  // hands that same partner to setData().
  partner_->friendRelationship = relation;
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(base::format("type %d accept %d", c.type, c.accept ? 1 : 0));
    auto bus = std::make_shared<Bus>();
    Global::registerMessageHandle(bus);
    // The counter gives each request its own text and so its own id; otherwise the two cases of
    // one type would be the same message.
    auto m = pm("请求" + std::to_string(n++), false, "", c.type);
    auto cell = cellFor(m);
    // The driver taps through the window, so the cell has to be in it.
    window_->addSubview(cell);
    ui::Button& first = c.accept ? cell->acceptBtn() : cell->rejectBtn();
    ui::Button& other = c.accept ? cell->rejectBtn() : cell->acceptBtn();
    // Only the first tap has to hit. The repeated tap and the tap on the other button may be
    // refused, so their results are ignored; what counts is that a single write reaches the bus.
    ASSERT_TRUE(driver_->tap(first));
    driver_->tap(first);
    driver_->tap(other);
    env_.runUntilIdle();
    ASSERT_EQ(bus->sent.size(), 1u);
    EXPECT_EQ(bus->sent[0].first, c.message);
    const base::Value& row = bus->sent[0].second;
    // The written states are compared as text, whatever type the row stores them in.
    for (const auto& [key, value] : c.values) EXPECT_EQ(row[key].stringValue(), value) << key;
    EXPECT_EQ(row["_friends_friend"].stringValue(), "2002");
    EXPECT_EQ(row["_personal_messages_message"].stringValue(), m->messageId);
    EXPECT_FALSE(cell->acceptBtn().isEnabled());
    EXPECT_FALSE(cell->rejectBtn().isEnabled());
    // The chat reloading the same request keeps it answered; another request is open.
    auto again = cellFor(m);
    EXPECT_FALSE(again->acceptBtn().isEnabled());
    // The same cell object is refilled with a request nobody has answered, so the disabled state
    // must not stick to the view.
    again->setData(pm("另一个", false, "", c.type), partner_);
    EXPECT_TRUE(again->acceptBtn().isEnabled());
    cell->removeFromSuperview();
    // Drops this case's bus before the next one registers its own, so every case counts its writes
    // from zero.
    Global::resetForTesting();
  }
}

TEST_F(PersonalMessageCellTest, RendersTheBubbles) {
  auto gift = pm("送你[:玫瑰]", false);
  // The name in this JSON is the one written in the message text as [:玫瑰]; the entry supplies the
  // picture that goes with it.
  gift->specialEmo = "[{\"name\":\"玫瑰\",\"src\":\"files/gifts/rose.png\"}]";
  struct Case {
    const char* name;
    std::shared_ptr<DMPM> message;
  };
  const Case cases[] = {
      {"pm-incoming-text", pm("今天下午去图书馆吗？", false)},
      {"pm-outgoing-text", pm("好的，三点见", true)},
      {"pm-emoji", pm("哈哈[微笑][大笑]", true)},
      {"pm-gift", gift},
      {"pm-picture", pm("", false, list({item(3, 400, 300)}))},
      {"pm-voice", pm("", true, list({item(6, -1, 0, "", "5")}))},
      {"pm-music", pm("听听这首", false, list({item(4)}))},
      {"pm-failed", pm("没发出去", true, "", 0, "201")},
      {"pm-request", pm("我是你同学", false, "", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto cell = cellFor(c.message);
    cell->setBackgroundColor(gfx::Color::white());
    window_->addSubview(cell);
    env_.runUntilIdle();  // the layout pass
    auto image = render(*cell, c.name);
    ASSERT_TRUE(image);
    const bool mine = c.message->dir == "1";
    const gfx::Rect bubble = cell->bubbleView().frame();
    // The bubble's own colour just inside its edge, away from the text.
    const auto inside = probe(*image, mine ? bubble.maxX() - 6 : bubble.minX() + 6, bubble.maxY() - 6);
    if (mine) {
      EXPECT_TRUE(inside.near(0x9f, 0xd8, 0x6b)) << inside;
    } else {
      EXPECT_TRUE(inside.near(0xe1, 0xe6, 0xeb)) << inside;
    }
    // White outside the bubble, on the far side.
    EXPECT_TRUE(probe(*image, mine ? 30 : 300, bubble.midY()).near(255, 255, 255, 4));
    // The picture and voice messages have no text, so there is no ink to look for in their labels.
    if (!c.message->text.empty()) {
      EXPECT_TRUE(hasInk(*image, cell->contentMsgView()->frame(), 0x61, 0x61, 0x61, 40));
    }
    // The time or state line under the bubble.
    EXPECT_TRUE(hasInk(*image, cell->dateLabel()->frame(), 170, 170, 170, 50));
  }
}

// A photo the user has just sent is still a file of the app's own (its upload is under way): the
// bubble shows that picture, not an empty bubble.
TEST_F(PersonalMessageCellTest, AJustSentPhotoShowsItsPictureFromTheLocalFile) {
  // The picture is written below the app's own caches folder, because the cases tell a file inside
  // the app's folders from one elsewhere.
  const std::string folder = base::AppFolders::ensureSubfolder(base::AppFolders::caches(), "image");
  const std::string thumbnail = folder + "/sent_thumbnail";
  gfx::ImageContext context(gfx::Size(40, 30), true, 1.0);
  context.setFillColor(gfx::Color::fromRGB255(200, 30, 30));
  context.fillRect(gfx::Rect(0, 0, 40, 30));
  const base::Bytes jpeg = context.image()->jpegData(0.9);
  ASSERT_TRUE(base::FileUtil::writeFile(thumbnail, std::string(jpeg.begin(), jpeg.end())));

  struct Case {
    const char* name;
    std::string sub;
    bool red;  // the picture shows
  };
  const Case cases[] = {
      {"pm-sent-photo-path", thumbnail, true},
      {"pm-sent-photo-file-url", "file://" + thumbnail, true},
      {"pm-photo-outside-the-app", "/etc/hostname", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stated size is that of the full photo, not of the 40x30 file: 1144x640 is fitted to 190
    // wide and about 106 high.
    auto cell = cellFor(pm("", true, list({item(3, 1144, 640, c.sub)})));
    cell->setBackgroundColor(gfx::Color::white());
    window_->addSubview(cell);
    env_.runUntilIdle();
    auto image = render(*cell, c.name);
    ASSERT_TRUE(image);
    const gfx::Rect strip = cell->attachmentView()->convertRectToView(cell->attachmentView()->bounds(), cell.get());
    // Guards the probe: with a collapsed strip the colour would be read from some other part of
    // the row, and the case that expects no red would pass without meaning anything.
    ASSERT_GT(strip.height(), 50);
    const auto middle = probe(*image, strip.midX(), strip.midY());
    // One check serves both outcomes, red for the app's own file and anything else for the outside
    // path. The tolerance allows for the loss in JPEG colours.
    EXPECT_EQ(middle.near(200, 30, 30, 40), c.red) << middle;
    cell->removeFromSuperview();
  }
}

// A peer's message names its items' addresses. One on another host (here a loopback host that
// would serve a red picture and a clip) is no chat item: the tile shows its placeholder, the
// voice clip has no address, and nothing is fetched from that host.
TEST_F(PersonalMessageCellTest, APeersItemOnAnotherHostShowsBrokenAndFetchesNothing) {
  gfx::ImageContext context(gfx::Size(40, 30), true, 1.0);
  context.setFillColor(gfx::Color::fromRGB255(200, 30, 30));
  context.fillRect(gfx::Rect(0, 0, 40, 30));
  const base::Bytes jpeg = context.image()->jpegData(0.9);
  const std::string red(jpeg.begin(), jpeg.end());
  // Raised in the server's handler and read by the test, which may be on different threads. It and
  // the picture bytes are declared before the server because the handler refers to both and they
  // must outlive it.
  std::atomic<int> fetches{0};
  net::LoopbackServer other([&](const net::LoopbackRequest&) {
    ++fetches;
    return net::LoopbackResponse::text(200, red, "image/jpeg");
  }, 2);
  ASSERT_TRUE(other.start(0, 0));
  // The address goes into the items below, so the server must have been started before they are
  // written.
  const std::string host = other.baseUrl();
  // These are written by hand because item() can't give a picture an item_url and always uses a
  // fixed path for a clip.
  const std::string items = list({"{\"contentType\":\"7\",\"item_fileType\":\"3\",\"item_url\":\"" + host +
                                      "/a.jpg\",\"sub_url\":\"" + host + "/a_s.jpg\"}",
                                  "{\"contentType\":\"7\",\"item_fileType\":\"6\",\"name\":\"clip.amr\",\"item_url\":\"" +
                                      host + "/clip.amr\",\"item_duration\":\"3\"}"});
  auto cell = cellFor(pm("", false, items));
  cell->setBackgroundColor(gfx::Color::white());
  window_->addSubview(cell);
  env_.runUntilIdle();
  auto image = render(*cell, "pm-peer-item-on-another-host");
  ASSERT_TRUE(image);
  const gfx::Rect strip = cell->attachmentView()->convertRectToView(cell->attachmentView()->bounds(), cell.get());
  ASSERT_GT(strip.height(), 50);
  // The picture states no size, so its tile is 120 high; 40 points from the top is well inside it
  // and above the voice control.
  const auto middle = probe(*image, strip.midX(), strip.minY() + 40);
  EXPECT_FALSE(middle.near(200, 30, 30, 40)) << middle;
  const base::Value shown = cell->attachmentView()->attachmentsOfType(ContentInfo::kVoice);
  // The clip is still listed in the strip and only its address is emptied, so the message keeps
  // its shape.
  ASSERT_EQ(shown.count(), 1u);
  EXPECT_EQ(shown[std::size_t{0}].objectAs<ContentInfo>()->itemURL, "");
  // This is the stronger check: the tile could also lack the red picture because a download
  // failed, whereas zero requests show that none was tried.
  EXPECT_EQ(fetches.load(), 0);
  cell->removeFromSuperview();
  other.stop();
}

}  // namespace
}  // namespace personal_message_cell_test
