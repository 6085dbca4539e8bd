/*
 * Checks three kinds of list row — a post row, a member row and a class group post row — for text,
 * frames, heights, delete rights and rendered pixels. A shared fixture signs in one account and
 * runs a local HTTP server that answers with flat 60x40 pictures, so a finished download can be
 * told from a placeholder by its size. Posts are built by small helpers, handed to real cells, and
 * the results are compared with heights worked out again in the tests. Where a download matters,
 * the test pumps the event loop until the picture arrives before it reads pixels or request paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/LoopbackServer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Group/Views/GroupMemberCell.h"
#include "UI/Group/Views/GroupSpaceListCell.h"
#include "UI/MyClass/MyGroupCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/AttentionRateView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace organisation_rows_test {
namespace {

using controls_test::probe;
using controls_test::render;
using Item = std::shared_ptr<ContentInfo>;
using Post = std::shared_ptr<DMGroupSpace>;

// The account that SetUp signs in, so a post published under this id counts as the viewer's own.
constexpr const char* kMe = "20001";
// The default publisher in makePost, which makes a post somebody else's unless a test asks
// otherwise.
constexpr const char* kOther = "30002";

// Builds an attachment whose kind sits in itemType: by the rows below, 3 is a picture, 4 music, 5
// a video and 6 a voice clip. Both URL fields get the same path, so the path the server records is
// the same whichever of them a view loads.
Item file(int type, const std::string& sub) {
  auto item = base::make<ContentInfo>();
  item->contentType = "7";
  item->itemType = std::to_string(type);
  item->itemURL = sub;
  item->itemSubURL = sub;
  return item;
}

// An item with a different contentType and itemType from the attachments above. The layout test
// uses it to show that such an item yields neither a thumbnail nor a tip.
Item textItem() {
  auto item = base::make<ContentInfo>();
  item->contentType = "1";
  item->itemType = "1";
  item->contentMessage = "正文";
  return item;
}

// Fills a post the way the rows read it. The id is made from the publisher and the number of
// items, for example "m-30002-3", so two posts with the same publisher and item count share an id;
// a test that tells posts apart by id must vary one of them.
Post makePost(const std::string& text, const std::vector<Item>& items, const std::string& publisher = kOther) {
  auto post = base::make<DMGroupSpace>();
  post->publisher = publisher;
  post->owner = "g88";
  post->name = "小周";
  post->messageId = "m-" + publisher + "-" + std::to_string(items.size());
  post->setContent(text);
  // Two hours ago, in milliseconds and as a string. The row has to divide by 1000 before it
  // formats the time, which the header test checks.
  post->setTime(std::to_string(static_cast<long long>((base::Clock::now() - 7200) * 1000)));
  base::Value list = base::Value::array();
  for (const auto& item : items) list.append(item);
  post->contentArray = list;
  return post;
}

// Encodes a flat picture of 60x40 at scale 1.0. That size is the marker the waits below look for,
// so changing it here means changing those conditions too; otherwise they never come true.
std::string png(const gfx::Color& color) {
  gfx::ImageContext context(gfx::Size(60, 40), true, 1.0);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, 60, 40));
  const base::Bytes bytes = context.image()->pngData();
  return std::string(bytes.begin(), bytes.end());
}

// Measures the summary text apart from the cell. The layout test builds its expected row height,
// thumbnail position and area height on this result, so these arguments must stay in step with
// what the post row uses.
double summaryHeight(const std::string& text) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(text, gfx::Screen::width() - 94, 13.5, 2);
}

// Keeps each message in arrival order and answers with an empty value. It ignores the task hook,
// so nothing is called back.
class RecordingHandle : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return base::Value();
  }
  std::vector<std::pair<int, base::Value>> sent;
};

// Gives each test its own server, settings and signed-in account, and undoes them afterwards so
// that no state leaks into the next test.
class OrganisationRowsTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    const std::string orange = png(gfx::Color::fromRGB255(240, 140, 20));
    const std::string teal = png(gfx::Color::fromRGB255(20, 150, 150));
    // The two pictures are captured by value, so the handler owns its copies after SetUp returns.
    // Paths containing "/video" get teal and all others orange, which lets a pixel check tell a
    // video's thumbnail from a picture's.
    server_ = std::make_unique<net::LoopbackServer>([this, orange, teal](const net::LoopbackRequest& r) {
      {
        // The lock covers only the append, not the building of the response; paths() takes the
        // same mutex to read.
        std::lock_guard<std::mutex> lock(mutex_);
        paths_.push_back(r.path);
      }
      if (r.path.find("/video") != std::string::npos) return net::LoopbackResponse::text(200, teal, "image/png");
      return net::LoopbackResponse::text(200, orange, "image/png");
    });
    // A fatal failure here leaves SetUp early and skips the test body, but TearDown still runs.
    // server_ is already set by then, so the stop() call there has an object to work on.
    ASSERT_TRUE(server_->start(47500, 47599));
    // Points downloads at the local server, which is why the items can carry bare paths such as
    // "/pics/a".
    base::Settings::set("download_host", base::Value(server_->baseUrl()));
    CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kMe}}));
  }
  void TearDown() override {
    // Drains pending work while the server still answers and the account still exists. Some tests,
    // such as the header one, never wait for their picture, so a download can still be under way
    // at this point.
    env_.runUntilIdle();
    server_->stop();
    base::Settings::reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }

  // Returns a copy taken under the lock, so callers can search it while further requests arrive.
  std::vector<std::string> paths() {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
  }

  // Sizes the cell from the record, fills it, then forces layout so that frames can be read at
  // once. Passing an earlier cell as reuse runs the same steps on it, as a scrolling list would,
  // and returns that same cell.
  std::shared_ptr<GroupSpaceListCell> postRow(const Post& post, std::shared_ptr<GroupSpaceListCell> reuse = nullptr) {
    auto cell = reuse ? reuse : base::make<GroupSpaceListCell>();
    cell->setCanNotBeDeleted(true);
    cell->setFrame(gfx::Rect(0, 0, 320, GroupSpaceListCell::cellHeightForFriendNews(*post, 320)));
    cell->updateWithFriendNews(post);
    cell->layoutIfNeeded();
    return cell;
  }

  std::unique_ptr<net::LoopbackServer> server_;
  std::mutex mutex_;
  std::vector<std::string> paths_;
};

// Looks at direct children only and compares addresses, so a view nested deeper, or an equal but
// different view, does not count.
bool holds(const ui::View& parent, const ui::View& child) {
  const auto& subs = parent.subviews();
  return std::any_of(subs.begin(), subs.end(), [&](const auto& s) { return s.get() == &child; });
}

// ---- the post row ----------------------------------------------------------------------------

TEST_F(OrganisationRowsTest, PostRowLayoutAndHeightFollowTheRecord) {
  // Two Chinese characters plus 78 letters make 80 characters, and the row is expected to keep the
  // first 50: the same two plus 48 letters. The limit counts characters, not bytes; in UTF-8 the
  // two take six bytes, so a cut at 50 bytes would leave only 44 letters.
  const std::string eighty = "社团" + std::string(78, 'a');
  const std::string fifty = "社团" + std::string(48, 'a');
  const double areaWidth = gfx::Screen::width() - 94;
  // kDownload expects the placeholder first and then the server's picture, while kPlaceholderOnly
  // expects the placeholder with no request behind it. kMusicPicture is a bundled image and needs
  // no download either.
  enum Thumb { kNone, kDownload, kMusicPicture, kPlaceholderOnly };
  struct Row {
    const char* what;
    Post post;
    std::string text;     // what the styled text shows ("" : the empty label)
    std::string tip;      // "" : hidden
    Thumb thumb;
    std::string fetched;  // the one path the thumbnail loads ("" : none)
  };
  // The thumbnail comes from the first picture or video in the list: a voice clip ahead of a video
  // is passed over, yet still counts in the tip's total. Mixed kinds give the general attachment
  // wording, a single kind its own. A URL of nothing but white space is counted but not fetched.
  const std::vector<Row> rows = {
      {"three pictures and text",
       makePost("招新啦", {file(3, "/pics/a"), file(3, "/pics/b"), file(3, "/pics/c")}), "招新啦", "共3张图片",
       kDownload, "/pics/a"},
      {"a picture then a video", makePost("", {file(3, "/pics/p"), file(5, "/video/v")}), "", "共2个附件",
       kDownload, "/pics/p"},
      {"voice then video", makePost("", {file(6, "/voices/x.amr"), file(5, "/video/w")}), "", "共2个附件",
       kDownload, "/video/w"},
      {"music only", makePost("听歌", {file(4, "/music/m.mp3")}), "听歌", "共1个音乐", kMusicPicture, ""},
      {"a blank thumbnail", makePost("", {file(3, " \n\t ")}), "", "共1张图片", kPlaceholderOnly, ""},
      {"an 80-character text", makePost(eighty, {}), fifty, "", kNone, ""},
      {"a leading mention is split off", makePost("@小林(10086) 晚上排练", {}), " 晚上排练", "", kNone, ""},
      {"other item kinds count for nothing", makePost("位置", {textItem()}), "位置", "", kNone, ""},
      {"neither text nor attachments", makePost("", {}), "", "", kNone, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const bool hasText = !r.text.empty();
    const bool hasThumb = r.thumb != kNone;
    const double H = hasText ? summaryHeight(r.text) : 0;
    // With text and a thumbnail this is 76 + 40 + H + 60 + 18 = 194 + H. A thumbnail alone gives
    // 76 + 16 + 80 + 18 = 190, and text alone gives 116 + H.
    const double expected = 76 + (hasText ? 40 + H : 16) + (hasThumb ? (hasText ? 60 : 80) + 18 : 0);
    EXPECT_NEAR(GroupSpaceListCell::cellHeightForFriendNews(*r.post, 320), expected, 1e-6);

    auto cell = postRow(r.post);
    auto& area = *cell->messageView();
    EXPECT_EQ(cell->contentMsgView()->contentStr(), r.text);
    // The styled text and the empty label exclude each other: exactly one of them is in the
    // message area, depending on whether any text is left to show.
    EXPECT_EQ(holds(area, *cell->contentMsgView()), hasText);
    EXPECT_EQ(holds(area, cell->contentLabel()), !hasText);
    if (!hasText) {
      EXPECT_EQ(cell->contentLabel().frame(), gfx::Rect(0, 0, areaWidth, 30));
    }
    EXPECT_EQ(holds(area, cell->contentImage()), hasThumb);
    EXPECT_EQ(cell->tipLabel().isHidden(), r.tip.empty());
    // The area reserves 80 for a thumbnail and 20 without one, plus 6 below. With text the
    // thumbnail starts at H + 5 and so ends at H + 85, just inside the area's height of H + 86.
    const double h = H + (hasThumb ? 80 : 20);
    EXPECT_EQ(area.frame(), gfx::Rect(60, 70, gfx::Screen::width() - 110, h + 6));
    if (hasThumb) {
      EXPECT_EQ(cell->tipLabel().text(), r.tip);
      const gfx::Rect thumb = cell->contentImage().frame();
      EXPECT_EQ(thumb, hasText ? gfx::Rect(0, H + 5, 80, 80) : gfx::Rect(0, 0, 80, 80));
      // The tip lies in the cell, not in the message area, so the area's top of 70 is added to the
      // thumbnail's bottom. Without text that gives 70 + 80 = 150.
      EXPECT_EQ(cell->tipLabel().frame(), gfx::Rect(60, 70 + thumb.maxY(), 80, 20));
    }
    // The counter strip follows the tip when there is one, otherwise the message area, with a gap
    // of 2 either way. For a thumbnail without text the tip ends at 170 and the strip starts at
    // 172.
    const double stripTop = r.tip.empty() ? area.frame().maxY() + 2 : cell->tipLabel().frame().maxY() + 2;
    EXPECT_EQ(cell->attentionRateView().frame().origin, gfx::Point(188, stripTop));
    EXPECT_FALSE(cell->attentionRateView().isHidden());

    // Read before the event loop is pumped below, so a downloaded picture cannot have replaced the
    // placeholder yet. Moving this after the wait would break the placeholder check.
    const auto shown = cell->contentImage().image();
    if (r.thumb == kMusicPicture) {
      EXPECT_EQ(shown, gfx::Image::named("default_music"));
    }
    if (r.thumb == kDownload || r.thumb == kPlaceholderOnly) {
      EXPECT_EQ(shown, gfx::Image::named("friend_news_default_image"));
    }
    if (!r.fetched.empty()) {
      ASSERT_TRUE(env_.runUntil([&] {
        auto image = cell->contentImage().image();
        return image && image->size() == gfx::Size(60, 40);
      }));
      const auto seen = paths();
      EXPECT_NE(std::find(seen.begin(), seen.end(), r.fetched), seen.end()) << r.fetched;
    }
  }
  // Only the thumbnails that stand were fetched: never the video after a picture, nor a blank.
  const auto seen = paths();
  // The three requests are "/pics/a", "/pics/p" and "/video/w", one for each row that downloads.
  // The exact total also rules out a second request for the same thumbnail.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "/video/v"), 0);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(OrganisationRowsTest, PostRowHeaderCountersAndReuse) {
  auto post = makePost("第一篇", {file(3, "/pics/a")});
  // A negative count must be shown as "0", not as it stands.
  post->commendationCount = -1;
  post->commentCount = 4;
  post->shareCount = 2;
  auto cell = postRow(post);
  EXPECT_EQ(cell->descLabel().text(), "发表了一篇日志");
  // The record keeps milliseconds; the label shows the time they name.
  EXPECT_EQ(cell->timeLabel().text(),
            DateExtends::prettyDateWithReference(base::Value(post->time()).doubleValue() / 1000, base::Clock::now()));
  // Guards the check above: if the time failed to parse and became 0 on both sides, the two labels
  // would still agree. Comparing with the label for time 0 exposes that.
  EXPECT_NE(cell->timeLabel().text(), DateExtends::prettyDateWithReference(0, base::Clock::now()));
  EXPECT_EQ(cell->avatarBtn().user()->user_id, kOther);
  // The name and the avatar must hold the same user, so that the two cannot show different people.
  EXPECT_EQ(cell->nameLabel().user(), cell->avatarBtn().user());
  EXPECT_EQ(cell->attentionRateView().commendationCountLabel()->text(), "0");
  EXPECT_EQ(cell->attentionRateView().getCommentCount(), 4);
  EXPECT_EQ(cell->attentionRateView().getShareCount(), 2);
  // A 320-point row: avatar, caption, time and rule where the header puts them.
  EXPECT_EQ(cell->avatarBtn().frame(), gfx::Rect(8, 8, 40, 40));
  EXPECT_EQ(cell->descLabel().frame(), gfx::Rect(61, 31, 181, 20));
  EXPECT_EQ(cell->timeLabel().frame(), gfx::Rect(234, 31, 80, 20));
  EXPECT_EQ(cell->seperatorLine().frame(), gfx::Rect(6, 58, 311, 1));
  EXPECT_EQ(cell->nameLabel().frame().origin, gfx::Point(61, 5));

  // Reused for a bare post: the text, thumbnail and tip of the first post are gone.
  auto bare = makePost("", {});
  // Same cell, new record: the row must remove what the first post added, and also set the comment
  // count back from 4 to 0.
  postRow(bare, cell);
  EXPECT_TRUE(cell->messageView()->subviews().size() == 1 && holds(*cell->messageView(), cell->contentLabel()));
  EXPECT_TRUE(cell->tipLabel().isHidden());
  EXPECT_EQ(cell->contentMsgView()->contentStr(), "");
  EXPECT_EQ(cell->attentionRateView().getCommentCount(), 0);
}

// ---- the member row --------------------------------------------------------------------------

TEST_F(OrganisationRowsTest, MemberRowShowsNameMarkSchoolAndKeepsItsContentOnBadInput) {
  struct Row {
    const char* what;
    base::Value member;
    bool admin;
    std::string name, school;
  };
  const std::vector<Row> rows = {
      {"member", base::Value::dictionary({{"_group_members_name", "小周"}, {"_group_members_user_id", "3"},
                                          {"_group_members_school_name", "东海大学"}}),
       false, "小周", "东海大学"},
      {"creator", base::Value::dictionary({{"_group_members_name", "老王"}, {"_group_members_user_id", "1"}}), true,
       "老王 (组长)", ""},
      {"creator without a name", base::Value::dictionary({{"_group_members_user_id", "1"}}), true, "", ""},
  };
  // One cell serves all the rows in turn, so the creator's empty school also proves that the
  // school of the member before it was cleared.
  auto cell = base::make<GroupMemberCell>();
  cell->setFrame(gfx::Rect(0, 0, 320, GroupMemberCell::cellHeight()));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The creator mark is added only to a name that exists: with no name the label stays empty
    // instead of showing the mark alone.
    cell->updateMemberInfo(r.member, r.admin);
    EXPECT_EQ(cell->nameLabel().text(), r.name);
    EXPECT_EQ(cell->schoolInfo().text(), r.school);
    EXPECT_EQ(cell->avatarBtn().user()->user_id, r.member["_group_members_user_id"].stringValue());
  }
  // Sets a known name first, because the last table row left the label empty. The next call passes
  // a string where a dictionary is expected, and must neither clear the name nor add the creator
  // mark, although its second argument is true.
  cell->updateMemberInfo(base::Value::dictionary({{"_group_members_name", "小周"}}));
  cell->updateMemberInfo(base::Value("not a row"), true);
  EXPECT_EQ(cell->nameLabel().text(), "小周");
  EXPECT_EQ(cell->functionBtn()->frame(), gfx::Rect(260, 20, 12, 15));
  EXPECT_EQ(cell->nameLabel().frame(), gfx::Rect(60, 5, 180, 25));
  EXPECT_EQ(cell->schoolInfo().frame(), gfx::Rect(60, 30, 180, 25));
}

// The arguments are creator, viewer and member, in that order. The button shows only if the viewer
// is the creator and the member is someone else.
TEST_F(OrganisationRowsTest, MemberRowRemoveButtonOnlyForTheCreatorOnOthersRows) {
  struct Row {
    const char* viewer;
    const char* member;
    bool visible;
  };
  // Creator "1"; members "1" (the creator) and "3".
  const std::vector<Row> rows = {
      {"1", "3", true},  {"1", "1", false},  // the creator: others' rows only
      {"3", "3", false}, {"3", "1", false},  // a member
      {"9", "3", false},                     // not a member
      {"0", "3", false},                     // a guest
  };
  for (const Row& r : rows)
    EXPECT_EQ(GroupMemberCell::removeButtonVisible("1", r.viewer, r.member), r.visible)
        << r.viewer << " on " << r.member;
  // An empty viewer equals an empty creator, so a plain comparison would show the button on member
  // "3". Empty ids must not count as a match.
  EXPECT_FALSE(GroupMemberCell::removeButtonVisible("", "", "3"));
}

// Stacks one post row and two member rows in a container, waits for the thumbnail, then checks
// colours at points worked out from the frames.
TEST_F(OrganisationRowsTest, RowsRender) {
  auto container = ui::View::create(gfx::Rect(0, 0, 320, 0));
  container->setBackgroundColor(gfx::Color::white());
  auto post = makePost("社团招新，欢迎大家来玩", {file(3, "/pics/a"), file(3, "/pics/b"), file(5, "/video/v")});
  post->commendationCount = 12;
  post->commentCount = 3;
  auto row = postRow(post);
  container->addSubview(row);
  double y = row->frame().maxY();
  std::vector<std::shared_ptr<GroupMemberCell>> members;
  for (int i = 0; i < 2; ++i) {
    auto m = base::make<GroupMemberCell>();
    m->setFrame(gfx::Rect(0, y, 320, GroupMemberCell::cellHeight()));
    m->updateMemberInfo(base::Value::dictionary({{"_group_members_name", i == 0 ? "老王" : "小周"},
                                                 {"_group_members_user_id", i == 0 ? "1" : "3"},
                                                 {"_group_members_school_name", "东海大学"}}),
                        i == 0);
    // The test applies the visibility rule itself, with creator "1" as the viewer: row 0 is the
    // creator's own and hides the button, row 1 belongs to "3" and shows it.
    m->functionBtn()->setHidden(!GroupMemberCell::removeButtonVisible("1", "1", i == 0 ? "1" : "3"));
    m->layoutIfNeeded();
    container->addSubview(m);
    members.push_back(m);
    y += GroupMemberCell::cellHeight();
  }
  // The container starts with no height and gets its real one only now that y holds the bottom of
  // the last row.
  container->setFrame(gfx::Rect(0, 0, 320, y));
  window_->addSubview(container);
  // Rendering before the download ends would capture the placeholder, and the orange check would
  // fail.
  ASSERT_TRUE(env_.runUntil([&] {
    auto image = row->contentImage().image();
    return image && image->size() == gfx::Size(60, 40);
  }));
  auto image = render(*container, "organisation-rows");
  ASSERT_TRUE(image);
  // The first picture in the thumbnail, the row's light ground, the rule.
  const gfx::Rect thumb = row->contentImage().frame();
  const gfx::Rect area = row->messageView()->frame();
  // The thumbnail's frame is relative to the message area, so both origins are added; the extra 40
  // reaches the centre of the 80x80 square. The row itself sits at the container's origin and
  // needs no offset. Orange also shows that a picture was chosen, since the video would be teal.
  EXPECT_TRUE(probe(*image, area.minX() + thumb.minX() + 40, area.minY() + thumb.minY() + 40).near(240, 140, 20))
      << probe(*image, area.minX() + thumb.minX() + 40, area.minY() + thumb.minY() + 40);
  // y = 64 falls between the rule at 58 and the message area at 70, where only the row's
  // background shows.
  EXPECT_TRUE(probe(*image, 200, 64).near(249, 249, 249, 4)) << probe(*image, 200, 64);
  // The rule is one point high, from 58 to 59, so the probe aims at its middle.
  EXPECT_TRUE(probe(*image, 160, 58.5).near(235, 235, 235, 4)) << probe(*image, 160, 58.5);
  EXPECT_TRUE(controls_test::hasInk(*image, row->tipLabel().frame(), 128, 128, 128, 60));
  // The creator's row has no delete button; the other member's has the red one.
  const double top0 = members[0]->frame().minY(), top1 = members[1]->frame().minY();
  EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(260, top0 + 20, 12, 15), 217, 83, 79, 40));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(260, top1 + 20, 12, 15), 217, 83, 79, 40));
  // The gold name.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(60, top1 + 5, 60, 25), 213, 188, 144, 40));
}

// ---- the class hall's group post row ---------------------------------------------------------

TEST_F(OrganisationRowsTest, GroupPostRowHeightMatchesTheBuiltRow) {
  // Covers the four combinations of text and attachments, since each part adds its own height and
  // gap only when present.
  struct Row {
    const char* what;
    Post post;
  };
  const std::vector<Row> rows = {
      {"bare", makePost("", {})},
      {"text", makePost("今天班会改到周五下午三点，地点不变，请大家相互转告。", {})},
      {"text and pictures", makePost("照片", {file(3, "/pics/a"), file(3, "/pics/b")})},
      {"pictures only", makePost("", {file(3, "/pics/a")})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const double height = MyGroupCell::cellHeightForData(*r.post, 286);
    // The base is 50, text and attachments each add their height plus 5, and the closing part adds
    // 22. A bare post therefore gives 50 + 22 = 72, which the last check of this test states
    // outright.
    double expected = 50;
    if (!r.post->content().empty())
      expected += TTTabrinStyledTextLabel::getContentViewHeightWithContent(r.post->content(), 196, 16, 0) + 5;
    const double a = AttachmentView::viewHeightForAttachments(r.post->contentArray);
    // Attachments of no height must not bring their gap of 5 either; comparing with 0.1 instead of
    // 0 avoids an exact floating-point test.
    if (a > 0.1) expected += a + 5;
    EXPECT_NEAR(height, expected + 22, 1e-6);
    auto cell = base::make<MyGroupCell>();
    cell->setFrame(gfx::Rect(0, 0, 286, height));
    cell->updateWithData(r.post);
    cell->layoutIfNeeded();
    // Ties the static height to the real layout: the counter strip must end 10 above the row's
    // bottom. If only one of the two calculations changes, this fails.
    EXPECT_NEAR(cell->ccsView().frame().maxY() + 10, height, 1e-6);
    EXPECT_EQ(cell->ccsView().frame().x(), 80);
    EXPECT_EQ(cell->dateLabel()->frame().maxX(), 276);
    EXPECT_EQ(cell->dateLabel()->frame().y(), 10);
  }
  EXPECT_NEAR(MyGroupCell::cellHeightForData(*makePost("", {}), 286), 72, 1e-6);
}

TEST_F(OrganisationRowsTest, GroupPostRowDeletesOnlyThePublishersPost) {
  auto handle = std::make_shared<RecordingHandle>();
  Global::registerMessageHandle(handle);
  struct Row {
    const char* publisher;
    bool deletable;
  };
  // The signed-in account is kMe, so only its own post may be deleted. An empty publisher is
  // treated like a stranger's.
  for (const Row& r : std::vector<Row>{{kMe, true}, {kOther, false}, {"", false}}) {
    auto post = makePost("作业", {}, r.publisher);
    auto cell = base::make<MyGroupCell>();
    cell->setFrame(gfx::Rect(0, 0, 286, 100));
    cell->updateWithData(post);
    EXPECT_EQ(cell->canNotBeDeleted(), !r.deletable) << r.publisher;
    EXPECT_EQ(cell->contentId(), post->messageId);
  }
  auto post = makePost("作业", {}, kMe);
  auto cell = base::make<MyGroupCell>();
  cell->setFrame(gfx::Rect(0, 0, 286, 100));
  cell->updateWithData(post);
  // Nothing above has deleted a cell, so exactly one message may arrive. It is read straight after
  // the call without pumping the event loop, so it has to be sent before deleteCell returns, and
  // it carries the post's id.
  cell->deleteCell();
  ASSERT_EQ(handle->sent.size(), 1u);
  EXPECT_EQ(handle->sent[0].first, 700369);
  EXPECT_EQ(handle->sent[0].second.string(), post->messageId);
}

TEST_F(OrganisationRowsTest, GroupPostRowRenders) {
  auto post = makePost("周五下午班会，记得带上学生证。", {file(3, "/pics/a"), file(3, "/pics/b")}, kMe);
  post->commentCount = 5;
  const double height = MyGroupCell::cellHeightForData(*post, 286);
  auto cell = base::make<MyGroupCell>();
  cell->setFrame(gfx::Rect(0, 0, 286, height));
  cell->setBackgroundColor(gfx::Color::white());
  cell->updateWithData(post);
  window_->addSubview(cell);
  // Waits for both pictures, not just the first. Subviews that are not buttons are skipped, and a
  // button counts only once its image has the server's 60x40 size.
  ASSERT_TRUE(env_.runUntil([&] {
    int thumbs = 0;
    for (const auto& sub : cell->attachmentView()->subviews())
      if (auto* b = dynamic_cast<ui::Button*>(sub.get()))
        thumbs += b->currentImage() && b->currentImage()->size() == gfx::Size(60, 40);
    return thumbs == 2;
  }));
  cell->layoutIfNeeded();
  auto image = render(*cell, "group-post-row");
  ASSERT_TRUE(image);
  const gfx::Rect block = cell->attachmentView()->frame();
  // Both pictures are the same orange, so this proves that a downloaded one is drawn near the
  // block's corner, not which of the two it is.
  EXPECT_TRUE(probe(*image, block.minX() + 20, block.minY() + 20).near(240, 140, 20))
      << probe(*image, block.minX() + 20, block.minY() + 20);
  // The brown name on the name line, the text in the column under it.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(80, 10, 60, 30), 153, 102, 51, 50));
  EXPECT_TRUE(controls_test::hasInk(*image, cell->contentMsgView()->frame(), 0, 0, 0, 90));
}

}  // namespace
}  // namespace organisation_rows_test
