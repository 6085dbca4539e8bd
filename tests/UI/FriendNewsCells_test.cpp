// The friend-news rows: the cut of a post's words, the feed row, the home card row and its
// campus-hall mode. Heights are tables, each case also laid out in a built row whose lowest
// shown view must end inside the height the table gives; a render with pixel probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ControlsTestSupport.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/FriendNews/FriendNewsCell.h"
#include "UI/FriendNews/FriendNewsText.h"
#include "UI/FriendNews/HomeFriendNewsCell.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Views/AttentionRateView.h"
#include "UI/Space/Views/PKPreview.h"
#include "UI/Space/Views/ShareLinkView.h"

namespace friend_news_cells_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;

// The count is of copies, not bytes: 60 copies of "字" are 60 UTF-16 units but 180 bytes. A count
// of 0 gives an empty string.
std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One attachment. As the expected tips and previews show, the type "3" is a picture, "4" music and
// "5" a video. The path can be replaced where a test follows it into the preview.
base::Value item(const char* itemType, const std::string& sub = "files/feed/photo1_sm.jpg") {
  auto info = base::make<ContentInfo>();
  info->contentType = "7";
  info->itemType = itemType;
  info->itemSubURL = sub;
  return base::Value(info);
}

// The three counters have different values, so a row that mixes them up is caught. The publisher
// "2002" is also the one news() uses, and the test for the right to delete signs in as that id.
std::shared_ptr<DMPersonalSpace> post(const std::string& text, std::vector<base::Value> items = {},
                                      bool link = false) {
  auto p = base::make<DMPersonalSpace>();
  p->setContent(text);
  p->setTime("1400000000000");
  p->messageId = "m1";
  p->publisher = "2002";
  p->name = "林晓";
  p->contentArray = base::Value::array(std::move(items));
  p->commendationCount = 3;
  p->commentCount = 7;
  p->shareCount = 1;
  // Without a link the extra information is left unset, so a row has to cope with its absence as
  // well as with its entries.
  if (link)
    p->extendInfo = base::Value::dictionary({{"shareLink", base::Value("https://example.org/a")},
                                             {"contentTitle", base::Value("开学季攻略")}});
  return p;
}

// The type picks the caption and the kind of block; the object is what the block shows, a post, a
// duel or just a picture path. An empty value stands for news without an object, where the row
// falls back on the news's own fields such as the avatar.
std::shared_ptr<DMFriendNews> news(int type, base::Value object) {
  auto n = base::make<DMFriendNews>();
  n->type = type;
  n->publisher = "2002";
  n->name = "林晓";
  n->avatar = "files/avatars/2002.jpg";
  n->time = "1400000000000";
  n->setObjectData(std::move(object));
  return n;
}

// Cuts first and measures afterwards, at the 266 that a 320 wide feed row gives its words. Since
// the expected heights use the row's own measuring, the cases check the sums around the text and
// do not depend on font metrics.
double th50(const std::string& t) {
  return FriendNewsText::styledHeight(FriendNewsText::cut(t, 50), base::Value(), 266);
}

// The lowest bottom edge of the shown views of a row, in its content view.
double laidOutBottom(std::initializer_list<const ui::View*> views) {
  // Hidden views are left out, because a reused row may keep the frame of an earlier item on them.
  // If all are hidden the result is 0. The pointers must not be null; callers pass the addresses
  // of views the cell owns.
  double bottom = 0;
  for (const auto* v : views)
    if (!v->isHidden()) bottom = std::max(bottom, v->frame().maxY());
  return bottom;
}

// Notes each message with its argument as text, in order, and answers with an empty value.
class Bus : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg.stringValue()});
    return {};
  }
  std::vector<std::pair<int, std::string>> sent;
};

class FriendNewsCellsTest : public controls_test::ControlsTest {};

TEST_F(FriendNewsCellsTest, CutsEndOnWholeCharactersAndCodes) {
  struct Case {
    const char* name;
    std::string text;
    int limit;
    std::string expected;
  };
  const std::string a45 = rep("a", 45), a47 = rep("a", 47), a49 = rep("a", 49);
  // Lengths count UTF-16 units, and each text puts a unit that must stay whole across the limit.
  // The emoji takes 2 units from 49, ending at 51, so it goes completely. The flag takes 4 from 98
  // and the family 8 from 397, both past their limits. [微笑] takes 4: after 47 letters it would end
  // at 51 and is dropped, after 45 it ends at 49 and leaves room for the "z". A bracket that never
  // closes is no code, so it is cut like plain text.
  const Case cases[] = {
      {"plain 60 -> 50", rep("x", 60), 50, rep("x", 50)},
      {"emoji across 50", a49 + "😀b", 50, a49},
      {"flag across 100", rep("b", 98) + "🇨🇳c", 100, rep("b", 98)},
      {"family across 400", rep("c", 397) + "👨‍👩‍👧d", 400, rep("c", 397)},
      {"emoji code across 50", a47 + "[微笑]z", 50, a47},
      {"gift code across 50", rep("a", 48) + "[:玫瑰]z", 50, rep("a", 48)},
      {"code that fits", a45 + "[微笑]z", 50, a45 + "[微笑]z"},
      {"mention after the words", a45 + "@小明(1024)", 50, a45},
      {"leading mention dropped", "@小明(1024)" + rep("d", 60), 50, rep("d", 49)},
      {"bracket never closed", a47 + "[abc", 50, a47 + "[ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cut = FriendNewsText::cut(c.text, c.limit);
    EXPECT_EQ(cut, c.expected);
    // The bound holds in UTF-16 units, the measure the limit is given in; counting bytes would
    // fail for short Chinese texts.
    EXPECT_LE(base::utf16Length(cut), static_cast<std::size_t>(c.limit));
  }
}

TEST_F(FriendNewsCellsTest, FeedRowHeightsAndContent) {
  const std::string text = "今天去图书馆自习，顺便拍了几张照片";
  // Longer than the feed's cut of 50. The diary post with it is measured after the cut, while the
  // signature is measured with all 60 characters.
  const std::string sixty = rep("字", 60);
  auto duel = base::make<DMPKSpace>();
  duel->pk_status = 1;
  auto handHolding = base::make<DMBreakSpace>();
  handHolding->contentArray = base::Value::array({item("3")});
  struct Case {
    const char* name;
    std::shared_ptr<DMFriendNews> item;
    double height;
    // An empty tip stands for a label that is hidden or has no text.
    std::string caption, tip;
  };
  // The sums start with 76 above the block and end with 10 below it, so the unknown kind with no
  // block gives 86. The plain totals split the same way: 161 leaves 75 for the new avatar, 176
  // leaves 90 for the photos and 206 leaves 120 for a duel. In a post, text adds its height and
  // 40, and attachments add 60 more; without text it is 20 plus 80 for pictures, or 20 plus 20 for
  // nothing. Mixed attachments are counted together in the tip, pictures alone as pictures.
  const Case cases[] = {
      // First, while the row is fresh: a kind without a block lays out nothing of its own.
      {"unknown type", news(4002, base::Value()), 86, "", ""},
      {"text only", news(0, base::Value(post(text))), 76 + th50(text) + 40 + 10, "发表了一篇日志", ""},
      {"text, two pictures, music",
       news(0, base::Value(post(text, {item("3"), item("3"), item("4")}))),
       76 + th50(text) + 40 + 60 + 10, "发表了一篇日志", "共3个附件"},
      {"five pictures", news(5001, base::Value(post("", {item("3"), item("3"), item("3"), item("3"), item("3")}))),
       76 + 20 + 80 + 10, "分享到个人空间", "共5张图片"},
      {"nothing at all", news(0, base::Value(post(""))), 76 + 20 + 20 + 10, "发表了一篇日志", ""},
      {"60 characters", news(0, base::Value(post(sixty))), 76 + th50(sixty) + 40 + 10, "发表了一篇日志", ""},
      {"hall with items", news(1, base::Value(post(text, {item("5")}))),
       76 + FriendNewsText::styledHeight(text, base::Value(), 266) + 100 + 10, "在大厅发言", "共1个视频"},
      {"signature", news(1000, base::Value(post(sixty))),
       76 + FriendNewsText::styledHeight(sixty, base::Value(), 266) + 25 + 10, "更新了签名", ""},
      {"new avatar", news(512, base::Value("files/avatars/2002_new.jpg")), 161, "修改了头像", ""},
      {"photos", news(1603, base::Value(post("", {item("3"), item("3")}))), 176, "上传了照片", "共2张照片"},
      {"duel without bet", news(4000, base::Value(duel)), 206, "发起擂台PK", ""},
      {"duel answered", news(4001, base::Value(duel)), 206, "应战擂台PK", ""},
      {"hand-holding post", news(13, base::Value(handHolding)), 206, "发了个牵手帖", ""},
  };
  auto cell = base::make<FriendNewsCell>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The height is asked for before the row is filled, as a table does it, so it has to follow
    // from the item and the width alone.
    const double h = FriendNewsCell::cellHeightForFriendNews(c.item, 320);
    EXPECT_NEAR(h, c.height, 0.01);
    // The same cell all along: nothing of the earlier item may remain.
    cell->setFrame(gfx::Rect(0, 0, 320, h));
    cell->updateWithFriendNews(c.item);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->descLabel().text(), c.caption);
    // A hidden label counts as having no tip, since a reused row may hide it without clearing the
    // old text.
    EXPECT_EQ(cell->tipLabel().isHidden() ? std::string() : cell->tipLabel().text(), c.tip);
    EXPECT_LE(laidOutBottom({&cell->bottomSeperator(), &cell->attentionRateView(),
                             &cell->tipLabel()}),
              h + 0.01);
  }
  // An object that is not friend news gets the same 86 as an unknown type.
  EXPECT_EQ(FriendNewsCell::cellHeightForFriendNews(base::make<ContentInfo>(), 320), 86);
}

TEST_F(FriendNewsCellsTest, NewAvatarCountersAndPreview) {
  auto cell = base::make<FriendNewsCell>();
  cell->setFrame(gfx::Rect(0, 0, 320, 200));
  // The object data is the new picture; the news avatar is only the fallback.
  cell->updateWithFriendNews(news(512, base::Value("files/avatars/2002_new.jpg")));
  EXPECT_EQ(cell->previewURL(), "files/avatars/2002_new.jpg");
  // The object is taken away, so the path now has to come from the news itself.
  cell->updateWithFriendNews(news(512, base::Value()));
  EXPECT_EQ(cell->previewURL(), "files/avatars/2002.jpg");
  // Counters below 0 show 0; a post's own counters replace the news's.
  auto n = news(513, base::Value());
  // There is no post in this news, so its own counters are used: -4 and -1 become 0, while 2 stays
  // as it is.
  n->commentdationCount = -4;
  n->commentCount = -1;
  n->shareCount = 2;
  cell->updateWithFriendNews(n);
  EXPECT_EQ(cell->attentionRateView().getCommendationCount(), 0);
  EXPECT_EQ(cell->attentionRateView().getCommentCount(), 0);
  EXPECT_EQ(cell->attentionRateView().getShareCount(), 2);
  EXPECT_EQ(cell->descLabel().text(), "创建新小组");
  // Preview order: a video first, music after it, then a picture.
  struct Case { std::vector<const char*> kinds; std::string image, url; };
  // What counts is the kind, not the place in the list. Music takes over from the video and clears
  // the path, and a picture wins over both, whether it stands last or first.
  const Case cases[] = {{{"5", "4"}, "default_music", ""},
                        {{"5", "4", "3"}, "friend_news_default_image", "p"},
                        {{"3", "5"}, "friend_news_default_image", "p"}};
  for (const auto& c : cases) {
    std::vector<base::Value> items;
    // Every item gets the path "p", so the empty path of the first case shows that music passes
    // none on, and the image name tells the kinds apart.
    for (const char* k : c.kinds) items.push_back(item(k, "p"));
    cell->updateWithFriendNews(news(0, base::Value(post("x", items))));
    EXPECT_EQ(cell->previewImageName(), c.image);
    EXPECT_EQ(cell->previewURL(), c.url);
  }
}

TEST_F(FriendNewsCellsTest, HomeRowHeightsCountTheLinkBox) {
  const double S = 320;
  const std::string text = "分享一个很有用的网页给大家";
  // The home card's words are 226 wide at a row width of 320, against 266 in the feed row, so the
  // two rows cannot share expected text heights. The limit is a parameter because diary posts are
  // cut at 50, hall posts and signatures at 400.
  auto th = [&](const std::string& t, int limit) {
    return FriendNewsText::styledHeight(FriendNewsText::cut(t, limit), base::Value(), S - 94);
  };
  struct Case {
    const char* name;
    std::shared_ptr<DMFriendNews> item;
    double height;
    std::string caption;
    bool linkShown;
  };
  // The text has 13 characters, so neither limit shortens it and the heights differ only by their
  // blocks. For a shared link, the 95 of the link box takes the place of the 60 for pictures, and
  // the strip after it is 10 instead of 30. Without text, 16 replaces the text and its 40, which
  // gives 207. The ball keeps the picture layout although its post has a link, so the box must
  // stay hidden there.
  const Case cases[] = {
      {"text only", news(0, base::Value(post(text))), 76 + 40 + th(text, 50) + 10 + 10, "发表了一篇日志", false},
      {"text, two pictures, music", news(0, base::Value(post(text, {item("3"), item("3"), item("4")}))),
       76 + 40 + th(text, 50) + 60 + 30 + 10, "发表了一篇日志", false},
      {"link with pictures", news(0, base::Value(post(text, {item("3"), item("3")}, true))),
       76 + 40 + th(text, 50) + 95 + 10 + 10, "分享了一个链接", true},
      {"link without text", news(0, base::Value(post("", {}, true))), 76 + 16 + 95 + 10 + 10, "分享了一个链接", true},
      {"hall text and items", news(1, base::Value(post(text, {item("3")}))),
       76 + th(text, 400) + 120 + 20, "在大厅发言", false},
      {"hall nothing", news(5000, base::Value(post(""))), 76 + 40 + 20, "分享到校园大厅", false},
      {"ball after link", news(14, base::Value(post(text, {item("3")}, true))),
       76 + 40 + th(text, 50) + 60 + 30 + 10, "抛了个绣球", false},
      {"signature", news(1000, base::Value(post(text))), 76 + th(text, 400) + 25 + 20 + 10, "更新了签名", false},
      {"photos", news(1603, base::Value(post("", {item("3")}))), 206, "上传了照片", false},
      {"avatar", news(512, base::Value("files/avatars/2002_new.jpg")), 171, "修改了头像", false},
      {"group", news(513, base::Value()), 221, "创建新小组", false},
      {"other", news(13, base::Value()), 236, "发了个牵手帖", false},
  };
  auto cell = base::make<HomeFriendNewsCell>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double h = HomeFriendNewsCell::cellHeightForFriendNews(c.item, S);
    EXPECT_NEAR(h, c.height, 0.01);
    cell->setFrame(gfx::Rect(0, 0, S, h));
    cell->updateWithFriendNews(c.item);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->descLabel().text(), c.caption);
    // The box counts as shown only if it also has a parent; a view that was never added is not
    // hidden either.
    EXPECT_EQ(!cell->shareLinkView().isHidden() && cell->shareLinkView().superview(), c.linkShown);
    // One case has both a link and pictures: the link box wins and the picture must be hidden.
    if (c.linkShown) {
      EXPECT_TRUE(cell->contentImage().isHidden());
    }
    // The card's content view ends 5 above the row's bottom.
    const double bottom = laidOutBottom({&cell->bottomSeperatorL(), &cell->attentionRateView(),
                                         &cell->tipLabel(), &cell->messageView()});
    // Frames are in the card's content view, which also starts 5 below the row's top, so its
    // height is the row's less 10. A row of 206 leaves 196 for its views.
    EXPECT_LE(bottom, h - 10 + 0.01);
  }
}

TEST_F(FriendNewsCellsTest, CampusRowsHeightsAndDeleteRight) {
  const double S = 320;
  const std::string text = "周五晚上操场有露天电影";
  // Measured without a cut: campus posts show their words in full.
  const double th = FriendNewsText::styledHeight(text, base::Value(), S - 94);
  struct Case {
    const char* name;
    std::shared_ptr<DMPersonalSpace> item;
    double height;
    std::string caption;
    bool link;
  };
  // This post has a shareLink entry but no contentTitle. The row is still expected to show the
  // link box at its full 95, though without the caption of a shared link.
  auto emptyLink = post(text, {}, false);
  emptyLink->extendInfo = base::Value::dictionary({{"shareLink", base::Value("")}});
  // A row with neither text nor picture is 76 + 40 + 20 = 136. A picture alone adds 70 to that,
  // but 80 when there is text above it. A link box adds 95 in place of the picture, even if the
  // post has one.
  const Case cases[] = {
      {"link with picture", post(text, {item("3")}, true), 76 + th + 40 + 95 + 20, "分享了一个链接", true},
      {"text only", post(text), 76 + th + 40 + 20, "", false},
      {"text and picture", post(text, {item("3")}), 76 + th + 40 + 80 + 20, "", false},
      {"picture only", post("", {item("3")}), 206, "", false},
      {"neither", post(""), 136, "", false},
      {"empty link", emptyLink, 76 + th + 40 + 95 + 20, "", true},
  };
  auto cell = base::make<HomeFriendNewsCell>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double h = HomeFriendNewsCell::cellHeightForCampusSpace(c.item, S);
    EXPECT_NEAR(h, c.height, 0.01);
    cell->setFrame(gfx::Rect(0, 0, S, h));
    cell->updateWithCampusSpace(c.item);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->descLabel().text(), c.caption);  // a reused row's caption is reset
    EXPECT_EQ(!cell->shareLinkView().isHidden(), c.link);
    // The picture is expected exactly when the post has items and no link box. The array can be
    // dereferenced in every case because post() always sets one, if need be without items.
    EXPECT_EQ(!cell->contentImage().isHidden() && cell->contentImage().superview() != nullptr,
              !c.link && !c.item->contentArray.arrayRef()->empty());
    EXPECT_LE(laidOutBottom({&cell->bottomSeperatorL(), &cell->attentionRateView(),
                             &cell->tipLabel(), &cell->messageView()}),
              h - 10 + 0.01);
  }
  // Own posts may be deleted, others' not; the comment counter is the post's own.
  CampusSingleton::sharedInstance()->setAccount(
      base::Value::dictionary({{"userID", base::Value("2002")}}));
  // The account's id now equals the post's publisher. The second post differs only in its
  // publisher, "3003", so that alone decides the right to delete.
  cell->updateWithCampusSpace(post(text));
  EXPECT_FALSE(cell->canNotBeDeleted());
  EXPECT_EQ(cell->contentId(), "m1");
  EXPECT_EQ(cell->attentionRateView().getCommentCount(), 7);
  auto other = post(text);
  other->publisher = "3003";
  cell->updateWithCampusSpace(other);
  EXPECT_TRUE(cell->canNotBeDeleted());
  EXPECT_EQ(cell->deleteType(), 700123);
  // Deleting asks for the shown post's deletion by its id.
  auto bus = std::make_shared<Bus>();
  Global::registerMessageHandle(bus);
  cell->deleteCell();
  // The row's delete type becomes the message type and the post's id its argument, and exactly one
  // message goes out.
  EXPECT_EQ(bus->sent, (std::vector<std::pair<int, std::string>>{{700123, "m1"}}));
  // Both singletons outlive the test and the fixture has no teardown of its own, so the bus and
  // the account are put back here; otherwise a later test would run as this user.
  Global::resetForTesting();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary());
}

// A duel, a duel's answer and a hand-holding post each show their two sides in both rows: the
// answer the owner's photo and the challenger's under the running duel's status, the
// hand-holding post its writer's photo over the broken heart.
TEST_F(FriendNewsCellsTest, DuelsTheirAnswersAndHandHoldingPostsShowTheirSides) {
  // The status 2 is what gives the text of a running duel. The owner's picture and the
  // challenger's sit in separate arrays, which fill the left and the right side.
  auto answer = base::make<DMPKSpace>();
  answer->pk_status = 2;
  answer->contentArray = base::Value::array({item("3", "files/feed/owner_sm.jpg")});
  answer->challenger_contentArray = base::Value::array({item("3", "files/feed/answer_sm.jpg")});
  auto handHolding = base::make<DMBreakSpace>();
  handHolding->contentArray = base::Value::array({item("3")});
  struct Case {
    const char* name;
    std::shared_ptr<DMFriendNews> item;
    bool twoSides;
    std::string status;
  } cases[] = {
      {"answer", news(4001, base::Value(answer)), true, "PK中..."},
      {"hand-holding post", news(13, base::Value(handHolding)), false, ""},
  };
  // Looks at the direct subviews only and returns the first preview, or null if the block has
  // none. The pointer is borrowed from the block, so it is looked up again after each update.
  const auto previewIn = [](ui::View& block) -> PKPreview* {
    for (const auto& sub : block.subviews())
      if (auto* preview = dynamic_cast<PKPreview*>(sub.get())) return preview;
    return nullptr;
  };
  auto feed = base::make<FriendNewsCell>();
  auto home = base::make<HomeFriendNewsCell>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    feed->setFrame(gfx::Rect(0, 0, 320, FriendNewsCell::cellHeightForFriendNews(c.item, 320)));
    feed->updateWithFriendNews(c.item);
    home->setFrame(gfx::Rect(0, 0, 320, HomeFriendNewsCell::cellHeightForFriendNews(c.item, 320)));
    home->updateWithFriendNews(c.item);
    // Both rows are filled from the same item and checked alike, so the feed row and the home card
    // cannot drift apart in how they draw these kinds.
    for (ui::View* block : {&feed->messageView(), &home->messageView()}) {
      PKPreview* preview = previewIn(*block);
      ASSERT_TRUE(preview) << "the block draws the post";
      ASSERT_TRUE(preview->leftImageView());
      EXPECT_EQ(preview->statusLabel().text(), c.status);
      // The broken heart exists only in the hand-holding post; a duel must not have one even when
      // the row was used for something else before.
      EXPECT_EQ(preview->breakView() != nullptr, !c.twoSides);
      if (c.twoSides) {
        // The right picture has to start beyond the left one's edge, so both sides are visible and
        // do not overlap.
        EXPECT_GT(preview->rightImageView().frame().minX(), preview->leftImageView()->frame().maxX());
      }
    }
  }
}

TEST_F(FriendNewsCellsTest, RendersFeedAndHomeRows) {
  auto feed = news(0, base::Value(post("今天去图书馆自习，顺便拍了几张照片 [微笑]", {item("3"), item("3")})));
  auto cell = base::make<FriendNewsCell>();
  cell->setFrame(gfx::Rect(0, 0, 320, FriendNewsCell::cellHeightForFriendNews(feed, 320)));
  cell->updateWithFriendNews(feed);
  cell->layoutIfNeeded();
  auto image = render(*cell, "friend-news-row");
  ASSERT_TRUE(image);
  // The name in its gold, the grey caption, the bottom line's orange and the preview's ground.
  EXPECT_TRUE(hasInk(*image, cell->nameLabel().frame(), 135, 112, 74, 40));
  // The label's own frame is the search area, so the colour has to appear where the row placed the
  // caption. The last number is the tolerance, wide because smoothed glyph edges blend with the
  // ground.
  EXPECT_TRUE(hasInk(*image, cell->descLabel().frame(), 128, 128, 128, 60));
  const gfx::Rect line = cell->bottomSeperator().frame();
  // Probes a quarter of a point below the line's top, so that the sample falls inside even a very
  // thin line.
  EXPECT_TRUE(probe(*image, line.midX(), line.minY() + 0.25).near(235, 195, 154, 10))
      << probe(*image, line.midX(), line.minY() + 0.25);
  // The picture's frame is relative to the message block, so it is moved by the block's place in
  // the row before the image is probed.
  const gfx::Rect preview = cell->contentImage().frame().offsetBy(8, 70);
  // Asks only for something other than white, since which picture is drawn there does not matter
  // to this check.
  EXPECT_FALSE(probe(*image, preview.midX(), preview.midY()).near(255, 255, 255, 4));

  auto home = news(0, base::Value(post("分享一个很有用的网页给大家", {item("3")}, true)));
  auto card = base::make<HomeFriendNewsCell>();
  card->setFrame(gfx::Rect(0, 0, 320, HomeFriendNewsCell::cellHeightForFriendNews(home, 320)));
  card->updateWithFriendNews(home);
  card->layoutIfNeeded();
  auto cardImage = render(*card, "home-friend-news-link-row");
  ASSERT_TRUE(cardImage);
  // The link box lies in the body at (60, 70) of the card's content view, which is at (5, 5).
  const gfx::Rect box = card->shareLinkView().frame().offsetBy(65, 75);
  // Probes 20 inside the right edge at half height. The tolerance of 2 is narrow, so that even a
  // pale ground counts as different from the white card.
  EXPECT_FALSE(probe(*cardImage, box.maxX() - 20, box.midY()).near(255, 255, 255, 2))
      << probe(*cardImage, box.maxX() - 20, box.midY());
}

}  // namespace
}  // namespace friend_news_cells_test
