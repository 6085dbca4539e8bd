/*
 * Builds the cells of the personal timeline and the campus list from made-up posts and checks
 * their heights, texts, badges, messages and pixels. Small builders make items and posts, and the
 * fixture signs in a user and serves two plain-coloured pictures from a local server. A cell is
 * first sized by its class's height function, then given its width, filled and laid out, so the
 * tests can compare the promised height with the views really built. The account, settings and
 * message handle are global state, which is why the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/LoopbackServer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/CampusSpace/View/CampusSpaceCell.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/UICreditsNumberView.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Views/AttentionRateView.h"
#include "UI/Space/Views/PKPreview.h"
#include "UI/Space/Views/ShareLinkView.h"
#include "UI/Space/Views/SpaceInfoCell.h"
#include "UI/Space/Views/XiuQiuView.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace space_cells_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::render;
using Item = std::shared_ptr<ContentInfo>;
using Post = std::shared_ptr<DMPersonalSpace>;

// The fixture signs in with this id, and the builders use it as the default owner, so a post
// counts as the user's own unless a test passes another id.
constexpr const char* kMe = "20001";
constexpr const char* kOther = "30002";
// A post that starts with this and carries a letter item is split: the label keeps the mention and
// the letter takes the sentence after it.
constexpr const char* kMention = "@小林(10086)";
constexpr const char* kPaper = R"({"name":"default3","fontSize":14,"textColor":"333333"})";

// With no separate sub-URL both fields get the same address. Tests that must tell the thumbnail
// from the full picture pass two different ones.
Item file(int type, const std::string& url, const std::string& sub = "") {
  auto item = base::make<ContentInfo>();
  item->contentType = "7";
  item->itemType = std::to_string(type);
  item->itemURL = url;
  item->itemSubURL = sub.empty() ? url : sub;
  return item;
}

// Left without a contentMessage, so a sentence found there later was put there by the cell's code.
Item letter() {
  auto item = base::make<ContentInfo>();
  item->contentType = "28";
  item->object_data = kPaper;
  return item;
}

base::Value listOf(const std::vector<Item>& items) {
  base::Value list = base::Value::array();
  for (const auto& item : items) list.append(item);
  return list;
}

template <class T = DMPersonalSpace>
std::shared_ptr<T> makePost(const std::string& text, const std::vector<Item>& items,
                            const std::string& owner = kMe) {
  // The type is a parameter because duel and campus posts carry extra fields, yet all of them are
  // filled the same way here.
  auto post = base::make<T>();
  post->owner = owner;
  post->publisher = owner;
  post->name = "小周";
  // The id is the remainder of the object's address, so an address ending in 34567 gives "m34567".
  // Tests that check an exact id set their own.
  post->messageId = "m" + std::to_string(reinterpret_cast<std::uintptr_t>(post.get()) % 100000);
  post->setContent(text);
  // The clock's value is multiplied by 1000 and cut to a whole number, so 1.5 is stored as "1500".
  post->setTime(std::to_string(static_cast<long long>(base::Clock::now() * 1000)));
  post->contentArray = listOf(items);
  return post;
}

std::shared_ptr<DMPKSpace> duel(int status, bool challenger, const std::string& owner = kMe) {
  auto post = makePost<DMPKSpace>("谁更帅", {file(3, "/pics/owner")}, owner);
  post->messageType = DMPersonalSpace::kDuelMessageType;
  // This stays the signed-in user even when another owner is passed. That difference is what makes
  // a post one seen in the challenger's space.
  post->pk_owner = kMe;
  post->pk_status = status;
  // Without a challenger the field is left untouched, which is how the cards tell an open duel
  // from an accepted one.
  if (challenger) post->challenger_contentArray = listOf({file(3, "/cover/challenger")});
  return post;
}

Post linked(const std::string& text, const std::string& link) {
  // The voice item comes before the picture on purpose, so the link box finds a thumbnail only if
  // it skips items that are not pictures.
  auto post = makePost(text, {file(6, "/voices/a.amr"), file(3, "/pics/link")});
  post->extendInfo = base::Value::dictionary({{"shareLink", link}, {"contentTitle", "校园歌手大赛报名开始"}});
  return post;
}

std::string png(const gfx::Color& color) {
  // The rendering tests wait for images of exactly 60 x 40 to know that a served picture has
  // arrived, so this size and their checks must change together.
  gfx::ImageContext context(gfx::Size(60, 40), true, 1.0);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, 60, 40));
  const base::Bytes bytes = context.image()->pngData();
  return std::string(bytes.begin(), bytes.end());
}

// Expected heights use the label's own measuring, so the tests check the sums built around the
// text and do not depend on font metrics. Campus rows pass false for the last flag.
double measured(const std::string& text, double width, bool mine = true) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(text, width, 13.5, 5, mine, {});
}

class SpaceCellsTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    const std::string orange = png(gfx::Color::fromRGB255(240, 140, 20));
    const std::string teal = png(gfx::Color::fromRGB255(20, 150, 150));
    // The pictures are captured by value because the handler keeps answering after SetUp has
    // returned and its local strings are gone. A path with "/cover" gets teal and every other path
    // orange, so a pixel's colour tells which address was loaded.
    server_ = std::make_unique<net::LoopbackServer>([orange, teal](const net::LoopbackRequest& r) {
      if (r.path.find("/cover") != std::string::npos)
        return net::LoopbackResponse::text(200, teal, "image/png");
      return net::LoopbackResponse::text(200, orange, "image/png");
    });
    ASSERT_TRUE(server_->start(47400, 47499));
    // Posts carry bare paths such as "/pics/1". The setting needs the server's address, which is
    // why the server is started first.
    base::Settings::set("download_host", base::Value(server_->baseUrl()));
    CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kMe}}));
  }
  // This runs even when SetUp stops at its assertion. Pending loads are finished before the server
  // stops, the global state is cleared next, and the base class goes last because it was set up
  // first.
  void TearDown() override {
    env_.runUntilIdle();
    server_->stop();
    base::Settings::reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }

  // A timeline card as the page builds it: 320 wide, sized by the class height.
  std::shared_ptr<SpaceInfoCell> timelineCell(const Post& post, int credits = 0,
                                              std::shared_ptr<SpaceInfoCell> reuse = nullptr) {
    // A passed cell is refilled as it is, which is how the reuse test finds leftovers from the
    // previous post. Otherwise a new one is made with the type that belongs to the post's message
    // type.
    auto cell = reuse;
    if (!cell) {
      const int type = SpaceInfoCell::cellTypeForMessageType(post->messageType);
      cell = base::make<SpaceInfoCell>(type, SpaceInfoCell::reuseIdentifierForCellType(type));
    }
    // The height is asked for before the cell is filled, as a table does, so it must come from the
    // post alone.
    const double height = SpaceInfoCell::cellHeightForData(post, 320);
    cell->setFrame(gfx::Rect(0, 0, 320, height));
    // The width has to be set before the fill, because the fill lays out the content against it.
    cell->setCellWidth(320);
    cell->updateWithData(post, credits);
    cell->layoutIfNeeded();
    return cell;
  }

  std::shared_ptr<CampusSpaceCell> campusCell(const Post& post) {
    auto cell = base::make<CampusSpaceCell>(ui::TableViewCellStyle::Default, "campus");
    // The height comes from this class's own static function; it differs from the timeline card's
    // for the same post.
    cell->setFrame(gfx::Rect(0, 0, 320, CampusSpaceCell::cellHeightForData(post, 320)));
    cell->setCellWidth(320);
    cell->updateWithData(post);
    cell->layoutIfNeeded();
    return cell;
  }

  std::unique_ptr<net::LoopbackServer> server_;
};

// ---- counter strip -----------------------------------------------------------------------

TEST_F(SpaceCellsTest, CounterStripFlowsAndSlotsItsCountersByKind) {
  auto strip = AttentionRateView::create(AttentionRateView::kFull);
  strip->setFrame(gfx::Rect(4, 7, 0, 12));
  // The arguments run share, comment, like. That is why the like label reads "3" below although it
  // comes first in the strip.
  strip->setShareCount(0, 10, 3);
  ASSERT_EQ(strip->subviews().size(), 6u);
  const std::vector<ui::View*> order = {strip->loveImageView(), strip->commendationCountLabel(),
                                        strip->commentImageView(), strip->commentCountLabel(),
                                        strip->shareImageView(), strip->shareCountLabel()};
  double sum = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(strip->subviews()[i].get(), order[i]) << i;
    sum += order[i]->frame().size.width;
  }
  // The icon keeps its 17:14 shape at the strip's height of 12, which makes it about 14.57 wide.
  EXPECT_NEAR(strip->loveImageView()->frame().size.width, 12.0 * 17 / 14, 1e-9);
  // Six subviews have five gaps of 6 between them, so the strip is 30 wider than its content. Only
  // the width adapts; the origin given above stays.
  EXPECT_NEAR(strip->frame().size.width, sum + 5 * 6, 1e-9);
  EXPECT_EQ(strip->frame().origin, gfx::Point(4, 7));
  EXPECT_EQ(strip->commendationCountLabel()->text(), "3");

  // Fixed slots at 300 x 28: x of every subview per kind, icons at y 9.
  struct Slots {
    int kind;
    std::vector<double> xs;
    double end;
  };
  // Each icon and label pair takes a slot of 56: the label starts 18 after its icon and is 38
  // wide. The full strip thus starts its icons at 9, 65 and 121 and ends at 139 + 38 = 177. The
  // kind with comments only starts at 5.
  for (const Slots& s : std::vector<Slots>{{AttentionRateView::kFull, {9, 27, 65, 83, 121, 139}, 177},
                                           {AttentionRateView::kDuel, {9, 27, 65, 83}, 121},
                                           {AttentionRateView::kCommentsOnly, {5, 23}, 61}}) {
    auto fixed = AttentionRateView::create(s.kind);
    fixed->sizeToFitWithSize(gfx::Size(300, 28));
    EXPECT_EQ(fixed->frame(), gfx::Rect(0, 0, 300, 28));
    ASSERT_EQ(fixed->subviews().size(), s.xs.size()) << s.kind;
    for (std::size_t i = 0; i < s.xs.size(); ++i) {
      EXPECT_EQ(fixed->subviews()[i]->frame().origin.x, s.xs[i]) << s.kind << " #" << i;
      EXPECT_EQ(fixed->subviews()[i]->frame().origin.y, 9) << s.kind << " #" << i;
    }
    EXPECT_EQ(fixed->subviews().back()->frame().maxX(), s.end) << s.kind;
  }
}

TEST_F(SpaceCellsTest, CounterStripSettersKeepTheDuelMarkReflowOnlyWhenAskedAndNeverGoBelowZero) {
  struct Case {
    const char* what;
    int kind;
    bool layoutFlag;
    std::function<void(AttentionRateView&)> set;
    std::string like, comment, share;  // "" = no such label
    bool reflowed;
  };
  // The flag governs only the setters for one count. The setter for three counts re-flows with the
  // flag off too, as the duel and the comments-only rows show. Kinds that lack a label ignore the
  // count meant for it.
  const std::vector<Case> cases = {
      {"full strip re-flows a count", AttentionRateView::kFull, true,
       [](AttentionRateView& v) { v.setCommentCount(1234567); }, "0", "1234567", "0", true},
      {"flag off only changes the text", AttentionRateView::kFull, false,
       [](AttentionRateView& v) { v.setCommentCount(1234567); }, "0", "1234567", "0", false},
      {"counts below zero show 0", AttentionRateView::kFull, true,
       [](AttentionRateView& v) { v.setShareCount(-3, -1, -7); }, "0", "0", "0", true},
      {"single setters below zero show 0", AttentionRateView::kFull, false,
       [](AttentionRateView& v) { v.setcommendationCount(-2); v.setShareCount(-9); }, "0", "0", "0", false},
      {"duel keeps its mark", AttentionRateView::kDuel, false,
       [](AttentionRateView& v) { v.setcommendationCount(8); v.setShareCount(4, 5, 6); }, "PKing", "5", "", true},
      {"duel mark follows setPKStatus", AttentionRateView::kDuel, false,
       [](AttentionRateView& v) { v.setPKStatus("PK中..."); v.setcommendationCount(8); }, "PK中...", "0", "", false},
      {"comments only takes the comment count", AttentionRateView::kCommentsOnly, false,
       [](AttentionRateView& v) { v.setShareCount(4, 5, 6); }, "", "5", "", true},
  };
  for (const Case& c : cases) {
    auto strip = AttentionRateView::create(c.kind);
    strip->setLayoutFlag(c.layoutFlag);
    // A width of 1 is a marker that no real content produces, so any other width afterwards means
    // the strip has re-flowed.
    strip->setFrame(gfx::Rect(0, 0, 1, 12));
    c.set(*strip);
    // Some kinds have no like or share label and return null for it, which is read here as an
    // empty text.
    auto text = [](ui::Label* label) { return label ? label->text() : std::string(); };
    EXPECT_EQ(text(strip->commendationCountLabel()), c.like) << c.what;
    EXPECT_EQ(text(strip->commentCountLabel()), c.comment) << c.what;
    EXPECT_EQ(text(strip->shareCountLabel()), c.share) << c.what;
    EXPECT_EQ(strip->frame().size.width != 1, c.reflowed) << c.what;
    if (c.kind == AttentionRateView::kDuel) {
      // The like label holds the duel's mark and not a number, so it reads back as 0 even after a
      // count of 8 was set.
      EXPECT_EQ(strip->getCommendationCount(), 0) << c.what;
    }
    // Every case expects a comment number, since all three kinds have that label; an empty string
    // would make stoi throw.
    EXPECT_EQ(strip->getCommentCount(), std::stoi(c.comment)) << c.what;
  }
}

// ---- duel preview and link box -------------------------------------------------------------

TEST_F(SpaceCellsTest, DuelPreviewSplitsItsHalvesAndReusesTheMark) {
  auto preview = PKPreview::create(gfx::Rect(0, 0, 165, 100));
  // The gap comes off the width before it is halved: (165 - 5) / 2 = 80, so the right half starts
  // at 80 + 5 = 85.
  preview->setGap(5);
  preview->updateLeftWithURL(server_->baseUrl() + "/pics/a");
  ASSERT_TRUE(preview->leftImageView());
  EXPECT_EQ(preview->leftImageView()->frame(), gfx::Rect(0, 0, 80, 100));
  EXPECT_EQ(preview->rightImageView().frame(), gfx::Rect(85, 0, 80, 100));
  preview->layoutIfNeeded();
  // The status ground lies over the bottom 20 points across both halves and the gap, at 100 - 20 =
  // 80.
  EXPECT_EQ(preview->statusBgView().frame(), gfx::Rect(0, 80, 165, 20));

  preview->updateRightWithNoChallenger(false);
  ui::ImageView* mark = preview->pkImageView();
  ASSERT_TRUE(mark);
  EXPECT_FALSE(mark->isHidden());
  EXPECT_EQ(mark->image(), gfx::Image::named("pk_challenge"));
  // This is the middle of one 80 x 100 half, not of the whole preview.
  EXPECT_EQ(mark->center(), gfx::Point(40, 50));
  preview->updateRightWithURL(server_->baseUrl() + "/cover/b");
  EXPECT_TRUE(mark->isHidden());
  // The challenger's picture must really have arrived first. Otherwise the check below that it was
  // removed would pass without testing anything.
  ASSERT_TRUE(env_.runUntil([&] { return preview->rightImageView().image() != nullptr; }));
  preview->updateRightWithNoChallenger(true);
  // The same view gets the new image, so switching states back and forth does not pile up marks.
  EXPECT_EQ(preview->pkImageView(), mark);
  EXPECT_FALSE(mark->isHidden());
  EXPECT_EQ(mark->image(), gfx::Image::named("pk_end_no_challenger"));
  EXPECT_FALSE(preview->rightImageView().image());
  env_.runUntilIdle();
  EXPECT_FALSE(preview->rightImageView().image()) << "a late load must not cover the mark";
}

TEST_F(SpaceCellsTest, LinkBoxTakesTheFirstPictureAsItsThumbnail) {
  struct Case {
    std::vector<Item> items;
    std::string thumb;
  };
  // The thumbnail is the sub-URL of the first item of type 3, so "/p1s" and not "/p1". Voice items
  // are passed over, and without a picture the address stays empty.
  for (const Case& c : std::vector<Case>{
           {{file(6, "/v.amr"), file(3, "/p1", "/p1s"), file(3, "/p2", "/p2s")}, "/p1s"},
           {{file(6, "/v.amr")}, ""},
           {{}, ""}}) {
    auto box = ShareLinkView::create(gfx::Rect(0, 0, 300, ShareLinkView::viewHeight()));
    box->updateWithAttachments(listOf(c.items), "标题");
    EXPECT_EQ(box->photoURL(), c.thumb);
    EXPECT_EQ(box->textView().text(), "标题");
    box->layoutIfNeeded();
    EXPECT_EQ(box->photoView().frame(), gfx::Rect(0, 0, 80, 90));
    // The title starts 5 after the 80-wide picture and stops 5 before the edge: 300 - 85 - 5 =
    // 210.
    EXPECT_EQ(box->textView().frame(), gfx::Rect(85, 0, 210, 90));
    box->clear();
    EXPECT_EQ(box->textView().text(), "");
  }
}

// ---- timeline card -------------------------------------------------------------------------

// Every kind of post: the class height by its rule, and the built card's counter strip ending
// exactly 10 points above that height, below everything the card shows.
TEST_F(SpaceCellsTest, TimelineHeightsMatchTheBuiltCard) {
  // The thumbnail size handed to the attachment height, about 109.33. The campus rows below pass
  // 80 in the same place.
  const double thumb = 328.0 / 3.0;
  const std::string text = "周末去爬山，风景太好了";
  auto pictures = makePost(text, {file(3, "/pics/1"), file(3, "/pics/2"), file(3, "/pics/3")});
  auto paper = makePost(std::string(kMention) + " 今天天气真好", {letter(), file(3, "/pics/4")});
  // Measured on a separate letter that already holds the sentence, because the letter inside the
  // post has none until the card's code moves it there.
  const double paperBlock = AttachmentView::viewHeightForAttachments(
      listOf({[] {
                auto l = letter();
                l->contentMessage = "今天天气真好";
                return l;
              }(),
              file(3, "/pics/4")}),
      20, thumb, 300);
  struct Row {
    const char* what;
    Post post;
    double height;
    bool text, block, preview, link;
  };
  // Each sum starts with 20 at the top and ends with 38, the strip's 28 and the 10 below it, so an
  // empty post is 20 + 38 = 58. Text adds its own height and 5, and so does the attachment block.
  // The duel adds 105 and the link box 90, with no further gap.
  const std::vector<Row> rows = {
      {"text with three pictures", pictures,
       20 + measured(text, 300) + 5 +
           AttachmentView::viewHeightForAttachments(pictures->contentArray, 20, thumb, 300) + 5 + 38,
       true, true, false, false},
      {"empty", makePost("", {}), 58, false, false, false, false},
      {"duel", duel(1, false), 20 + measured("谁更帅", 300) + 5 + 105 + 38, true, false, true, false},
      {"shared link with items", linked("看看这个", "http://example.org/a"),
       20 + measured("看看这个", 300) + 5 + 90 + 38, true, false, false, true},
      {"letter paper led by a mention", paper, 20 + measured(kMention, 300) + 5 + paperBlock + 5 + 38,
       true, true, false, false},
  };
  for (const Row& r : rows) {
    // Asked once here and again while the card is built. For the letter post the first call may
    // already have split the text, so the later answer must still match or the strip would miss
    // its place.
    const double height = SpaceInfoCell::cellHeightForData(r.post, 320);
    EXPECT_NEAR(height, r.height, 1e-6) << r.what;
    auto cell = timelineCell(r.post);
    const gfx::Rect strip = cell->ccsView().frame();
    EXPECT_NEAR(strip.maxY() + 10, height, 1e-6) << r.what;
    EXPECT_EQ(strip.size, gfx::Size(300, 28)) << r.what;
    EXPECT_NEAR(cell->upBackGround().frame().maxY(), strip.minY(), 1e-6) << r.what;
    auto& label = *cell->contentMsgView();
    EXPECT_EQ(!label.isHidden(), r.text) << r.what;
    EXPECT_EQ(!cell->attachmentView()->isHidden(), r.block) << r.what;
    // A post that is not a duel may have no preview at all, so a null pointer counts as not shown.
    EXPECT_EQ(cell->pkPreview() && !cell->pkPreview()->isHidden(), r.preview) << r.what;
    EXPECT_EQ(!cell->shareLinkView().isHidden(), r.link) << r.what;
    // The casts give the four views one common pointer type, which the list in this loop needs.
    // Hidden views are left out because their frames do not matter.
    for (ui::View* shown : {static_cast<ui::View*>(&label), static_cast<ui::View*>(cell->attachmentView().get()),
                            static_cast<ui::View*>(cell->pkPreview()),
                            static_cast<ui::View*>(&cell->shareLinkView())}) {
      if (shown && !shown->isHidden()) {
        EXPECT_LE(shown->frame().maxY(), strip.minY() + 1e-6) << r.what;
      }
    }
  }
  // The letter paper carries the sentence; the label keeps the mention only.
  auto cell = timelineCell(paper);
  // The sentence must move and not be copied; otherwise people would read it twice on the card.
  EXPECT_EQ(cell->contentMsgView()->contentStr(), kMention);
  EXPECT_EQ(paper->contentArray[0].objectAs<ContentInfo>()->contentMessage, "今天天气真好");
}

TEST_F(SpaceCellsTest, TimelineDuelShowsItsStatusAndNeverNull) {
  struct Row {
    int status;
    bool challenger;
    bool owner;
    const char* mark;  // nullptr: the challenger's picture
    std::string statusText, stripMark;
  };
  // Status 1 waits for a challenger, 2 is running and 3 is over. What stands on the right depends
  // on the challenger as well: an ended duel shows the mark only when nobody took part, and the
  // picture otherwise. The preview and the strip word the same status differently.
  const std::vector<Row> rows = {
      {1, false, true, "pk_challenge", "等待挑战者...", "等待PK"},
      {2, true, true, nullptr, "PK中...", "PK中..."},
      {3, false, true, "pk_end_no_challenger", "PK结束...", "PK结束"},
      {3, true, true, nullptr, "PK结束...", "PK结束"},
      // In the challenger's space without a bet text: nothing written, no "(null)".
      {2, true, false, nullptr, "PK中...", "PK中..."},
  };
  for (const Row& r : rows) {
    // The owner flag only changes whose space the post lies in. The bet's owner remains the
    // signed-in user.
    auto post = duel(r.status, r.challenger, r.owner ? kMe : kOther);
    auto cell = timelineCell(post);
    ASSERT_TRUE(cell->pkPreview());
    PKPreview& preview = *cell->pkPreview();
    EXPECT_EQ(preview.statusLabel().text(), r.statusText) << r.status;
    EXPECT_EQ(cell->ccsView().commendationCountLabel()->text(), r.stripMark) << r.status;
    if (r.mark) {
      ASSERT_TRUE(preview.pkImageView()) << r.status;
      EXPECT_FALSE(preview.pkImageView()->isHidden()) << r.status;
      EXPECT_EQ(preview.pkImageView()->image(), gfx::Image::named(r.mark)) << r.status;
    } else {
      // The mark may not exist yet or may be hidden; both leave the challenger's picture
      // uncovered.
      EXPECT_TRUE(!preview.pkImageView() || preview.pkImageView()->isHidden()) << r.status;
    }
    const std::string shown = cell->contentMsgView()->contentStr();
    // The builder gives each duel the same text, so an empty label in the challenger's space shows
    // that the post's own text is not used there as a substitute.
    EXPECT_EQ(shown, r.owner ? "谁更帅" : "") << r.status;
    EXPECT_EQ(cell->contentMsgView()->isHidden(), !r.owner) << r.status;
    for (const std::string& t : {shown, preview.statusLabel().text(),
                                 cell->ccsView().commendationCountLabel()->text()})
      EXPECT_EQ(t.find("(null)"), std::string::npos) << r.status;
    EXPECT_TRUE(cell->canNotBeDeleted()) << "a duel post is never deleted from the timeline";
    EXPECT_TRUE(cell->attachmentView()->empty()) << "the preview shows the duel's pictures";
  }
}

// One reused card walks through every home-button case; each fill resets what the last set.
TEST_F(SpaceCellsTest, ReusedTimelineCardResetsItsCaptionsButtonBadgeAndCredits) {
  struct Row {
    const char* what;
    Post post;
    int credits;
    std::string title, note;
    bool touchable, image, brown, deletable, ball;
  };
  // A forwarded post gets its own caption on the button, and the button then does not react to
  // touches.
  auto forward = makePost("转发", {});
  forward->isShared = true;
  auto ownHome = linked("链接", "http://example.org/x");
  ownHome->isHome = true;
  auto otherHome = makePost("别人的", {}, kOther);
  otherHome->isHome = true;
  auto ball = makePost("抛绣球", {file(3, "/pics/ball")});
  ball->messageType = 14;
  // The item text is what the ball view shows as its number, here "7".
  ball->extendInfo = base::Value::dictionary({{"item", "7"}});
  ball->messageInfo = base::Value::dictionary({{"19", "true"}});
  // The order matters, because each row must undo what the one before it set. The first row's link
  // note has to vanish for the forward, the 12 credits have to go before the ball post, and the
  // ball has to disappear for the last row. An empty share link counts as no link.
  const std::vector<Row> rows = {
      {"own post on the home page with a link", ownHome, 5, "刷到首页", "分享了一个链接", true, true, false, true, false},
      {"a forward", forward, 0, "转发日志", "", false, false, true, true, false},
      {"another's post on the home page", otherHome, 12, "首页日志", "", false, false, false, false, false},
      {"a ball post", ball, 0, "空间日志", "", false, false, false, true, true},
      {"an empty link text", linked("空链接", ""), 0, "空间日志", "", false, false, false, true, false},
  };
  std::shared_ptr<SpaceInfoCell> cell;
  for (const Row& r : rows) {
    // The pointer is null in the first round, so a card is created then and reused in all later
    // rounds.
    cell = timelineCell(r.post, r.credits, cell);
    ui::Button& button = cell->refreshButton();
    EXPECT_EQ(button.titleForState(ui::kControlStateNormal), r.title) << r.what;
    EXPECT_EQ(button.isUserInteractionEnabled(), r.touchable) << r.what;
    EXPECT_EQ(button.imageForState(ui::kControlStateNormal) != nullptr, r.image) << r.what;
    EXPECT_EQ(button.titleColorForState(ui::kControlStateNormal) == gfx::Color::brown(), r.brown) << r.what;
    EXPECT_EQ(cell->desLB().isHidden(), r.note.empty()) << r.what;
    if (!r.note.empty()) {
      EXPECT_EQ(cell->desLB().text(), r.note) << r.what;
    }
    EXPECT_EQ(cell->canNotBeDeleted(), !r.deletable) << r.what;
    // The ball view is switched by its alpha, so it can be asked for on every card, even one
    // without a ball.
    EXPECT_EQ(cell->bollView().alpha(), r.ball ? 1 : 0) << r.what;
    if (r.ball) {
      EXPECT_EQ(cell->bollView().superview(), cell->attachmentView().get());
      EXPECT_EQ(cell->bollView().numberLabel().text(), "7");
      EXPECT_EQ(cell->bollView().numberBackground().alpha(), 1) << "the number shows";
    }
    // The credits badge and the arrow take turns: whenever one is hidden the other shows.
    EXPECT_EQ(cell->creditsNumberView().isHidden(), r.credits == 0) << r.what;
    EXPECT_EQ(cell->arrowView().isHidden(), r.credits != 0) << r.what;
    EXPECT_NEAR(cell->ccsView().frame().maxY() + 10, cell->frame().size.height, 1e-6) << r.what;
  }
  // Credits by message id: 0 when the post is not listed.
  cell->updateCreditsWith(base::Value::dictionary({{rows.back().post->messageId, "9"}}));
  EXPECT_FALSE(cell->creditsNumberView().isHidden());
  EXPECT_TRUE(cell->arrowView().isHidden());
  cell->updateCreditsWith(base::Value::dictionary({{"other", "9"}}));
  EXPECT_TRUE(cell->creditsNumberView().isHidden());
  EXPECT_FALSE(cell->arrowView().isHidden());
}

// Stands in for the app's message handling: it keeps each message in order and sends nothing on.
// Only the question about the cost gets an answer, 20, which the test later finds in the alert's
// text.
class RecordingHandle : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return type == 700395 ? base::Value(20) : base::Value();
  }
  std::vector<std::pair<int, base::Value>> sent;
};

// Needs no behaviour of its own; the test only compares pointers to see that the alert reports to
// the page.
class Confirmer : public MaskViewDelegate {};

// The card's own actions: the paid push asks its cost and confirms with the page, the badge
// collects the post's credits, and deleting sends the post's id.
TEST_F(SpaceCellsTest, TimelineCardActionsSendTheirMessages) {
  auto handle = std::make_shared<RecordingHandle>();
  // Must be registered before the first tap, since the card reaches its handler through this
  // global entry.
  Global::registerMessageHandle(handle);
  auto page = std::make_shared<Confirmer>();
  auto post = makePost("上首页", {});
  post->isHome = true;
  post->messageId = "777";
  auto cell = timelineCell(post, 3);
  cell->setDelegate(page);
  // The alert is looked up in this window later, so the card has to be inside it before the button
  // is tapped.
  window_->addSubview(cell);

  // The tap must only ask for the cost and open the alert. The push itself has to wait until the
  // user confirms.
  cell->refreshButton().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_FALSE(handle->sent.empty());
  EXPECT_EQ(handle->sent[0].first, 700395);
  EXPECT_EQ(handle->sent[0].second.intValue(), 1000);
  auto* alert = window_->firstSubviewOfType<CreditsAlertView>();
  ASSERT_TRUE(alert);
  // The 20 comes from the recording handle's answer and not from the 1000 that was sent with the
  // question.
  EXPECT_NE(alert->contentString().find("确定消耗20积分刷到首页吗？"), std::string::npos);
  EXPECT_EQ(alert->dataDic().object(), post);
  EXPECT_EQ(alert->delegate(), page);
  // Closing the alert without confirming must send nothing. The count of exactly 2 after the next
  // tap proves it, and the moved clock gives the closing time to finish.
  alert->dismissView();
  env_.fastForwardBy(1);

  cell->getCredits().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_EQ(handle->sent.size(), 2u);
  EXPECT_EQ(handle->sent[1].first, 700603);
  auto action = handle->sent[1].second.objectAs<CreditsAction>();
  ASSERT_TRUE(action);
  EXPECT_EQ(action->method, "GET");
  // The address joins the signed-in user's id and the post's id, which is why the post was given
  // the fixed id "777".
  EXPECT_NE(action->url.find("/20001/credit/receive/777"), std::string::npos) << action->url;

  cell->deleteCell();
  ASSERT_EQ(handle->sent.size(), 3u);
  EXPECT_EQ(handle->sent[2].first, 200011);
  EXPECT_EQ(handle->sent[2].second.string(), "777");

  // A campus row deletes through a different message number than the timeline card, and takes the
  // id from its own contentId().
  auto row = campusCell(makePost<DMCampusSpace>("校园", {}, kMe));
  row->deleteCell();
  ASSERT_EQ(handle->sent.size(), 4u);
  EXPECT_EQ(handle->sent[3].first, 700123);
  EXPECT_EQ(handle->sent[3].second.string(), row->contentId());
}

// ---- campus post cell ------------------------------------------------------------------------

TEST_F(SpaceCellsTest, CampusHeightsMatchTheBuiltRow) {
  auto campus = [](const std::string& text, const std::vector<Item>& items, const std::string& depart) {
    auto post = makePost<DMCampusSpace>(text, items, kOther);
    post->schoolName = "东海大学";
    post->departName = depart;
    return post;
  };
  // A plain post without school or department, so its description line stays empty. The owner's id
  // reappears in the shown text.
  auto shared = makePost("原文", {}, "10086");
  shared->isShared = true;
  shared->shareMessage = "转发一下";
  shared->name = "小林";
  auto paper = campus(std::string(kMention) + " 晚上一起自习", {letter()}, "");
  auto pictures = campus("社团招新", {file(3, "/pics/1"), file(3, "/pics/2")}, "数学系");
  // A shared post reads as the sharer's words, then "//@", the name, the owner's id in brackets
  // and the original text. "转发一下", "小林", "10086" and "原文" give exactly this string.
  const std::string sharedText = "转发一下//@小林(10086)原文";
  struct Row {
    const char* what;
    Post post;
    double height;
    std::string text, desc;
  };
  // The fixed parts are 63 above and 22 below, so an empty row is 63 + 22 = 85. Text and
  // attachments each add their height and 5. A missing department leaves the space after the
  // school's name in place, as the last row expects.
  const std::vector<Row> rows = {
      {"empty", campus("", {}, "物理系"), 85, "", "东海大学 物理系"},
      {"text and pictures", pictures,
       63 + measured("社团招新", 300, false) + 5 +
           AttachmentView::viewHeightForAttachments(pictures->contentArray, 20, 80, 300) + 5 + 22,
       "社团招新", "东海大学 数学系"},
      {"shared post", shared, 63 + measured(sharedText, 300, false) + 5 + 22, sharedText, ""},
      {"letter paper led by a mention", paper,
       63 + measured(kMention, 300, false) + 5 +
           AttachmentView::viewHeightForAttachments(paper->contentArray, 20, 80, 300) + 5 + 22,
       kMention, "东海大学 "},
  };
  for (const Row& r : rows) {
    const double height = CampusSpaceCell::cellHeightForData(r.post, 320);
    EXPECT_NEAR(height, r.height, 1e-6) << r.what;
    auto cell = campusCell(r.post);
    EXPECT_NEAR(cell->ccsView().frame().maxY() + 10, height, 1e-6) << r.what;
    // The strip is aligned to the right, 10 in from the edge: 320 - 10 = 310. Its width may
    // therefore change with the counts while this end stays put.
    EXPECT_NEAR(cell->ccsView().frame().maxX(), 310, 1e-6) << r.what;
    EXPECT_EQ(cell->contentMsgView()->contentStr(), r.text) << r.what;
    EXPECT_EQ(cell->contentMsgView()->isHidden(), r.text.empty()) << r.what;
    EXPECT_EQ(cell->campusDescLabel().text(), r.desc) << r.what;
    // The separator lies in the 10 points below the strip, which ends at height - 10, so the two
    // do not touch.
    EXPECT_EQ(cell->line().frame(), gfx::Rect(10, height - 4, 300, 1)) << r.what;
    if (!cell->attachmentView()->isHidden()) {
      EXPECT_LE(cell->attachmentView()->frame().maxY(), cell->ccsView().frame().minY()) << r.what;
    }
  }
  EXPECT_EQ(paper->contentArray[0].objectAs<ContentInfo>()->contentMessage, "晚上一起自习");
}

TEST_F(SpaceCellsTest, CampusRowDeletesOnlyOwnPostsAndResetsOnReuse) {
  auto mine = makePost<DMCampusSpace>("我的", {}, kMe);
  mine->schoolName = "东海大学";
  // A negative count is stored in the post as it is; the row has to show it as 0.
  mine->commentCount = -4;
  auto cell = campusCell(mine);
  EXPECT_FALSE(cell->canNotBeDeleted());
  EXPECT_EQ(cell->ccsView().commentCountLabel()->text(), "0");
  EXPECT_EQ(cell->deleteType(), 700123);
  // A plain post goes into the row that just showed a campus post, so the fill must not depend on
  // the campus fields being there.
  auto theirs = makePost("别人的", {file(3, "/pics/1")}, kOther);
  theirs->commentCount = 3;
  cell->setCellWidth(320);
  cell->updateWithData(theirs);
  EXPECT_TRUE(cell->canNotBeDeleted());
  EXPECT_EQ(cell->ccsView().commentCountLabel()->text(), "3");
  EXPECT_EQ(cell->contentMsgView()->contentStr(), "别人的");
  // The margins of 10 on both sides come off the given width: 320 - 20 = 300. The width was set
  // twice by now, so they are taken from the new value and not from the stored one.
  EXPECT_EQ(cell->cellWidth(), 300);
}

TEST_F(SpaceCellsTest, CampusRowRenders) {
  auto post = makePost<DMCampusSpace>("社团招新，欢迎大家来玩", {file(3, "/pics/1"), file(3, "/pics/2")}, kOther);
  post->schoolName = "东海大学";
  post->departName = "数学系";
  post->commendationCount = 12;
  post->commentCount = 3;
  auto cell = campusCell(post);
  cell->setBackgroundColor(gfx::Color::white());
  window_->addSubview(cell);
  // The size is checked as well as the image, so a placeholder of another size does not end the
  // wait too early.
  ASSERT_TRUE(env_.runUntil([&] {
    int thumbs = 0;
    for (const auto& sub : cell->attachmentView()->subviews())
      if (auto* b = dynamic_cast<ui::Button*>(sub.get()))
        thumbs += b->currentImage() && b->currentImage()->size() == gfx::Size(60, 40);
    return thumbs == 2;
  }));
  cell->layoutIfNeeded();
  auto image = render(*cell, "campus-post-row");
  ASSERT_TRUE(image);
  const double h = cell->frame().size.height;
  // The separator is 1 high and starts at h - 4, so h - 3.5 hits its middle.
  EXPECT_TRUE(probe(*image, 160, h - 3.5).near(235, 195, 154)) << probe(*image, 160, h - 3.5);
  const gfx::Rect block = cell->attachmentView()->frame();
  EXPECT_TRUE(probe(*image, block.minX() + 20, block.minY() + 20).near(240, 140, 20))
      << probe(*image, block.minX() + 20, block.minY() + 20);
  // The school and department in grey on the avatar's second line.
  EXPECT_TRUE(controls_test::hasInk(*image, cell->campusDescLabel().frame(), 128, 128, 128, 60));
}

// ---- a timeline as people see it -------------------------------------------------------------

TEST_F(SpaceCellsTest, TimelineOfMixedPostsRenders) {
  // The height of 10 is only a start; the column gets its real height once the cards are stacked.
  auto column = ui::View::create(gfx::Rect(0, 0, 320, 10));
  column->setBackgroundColor(gfx::Color::fromRGB255(236, 232, 226));
  // The checks below pick cards by position: 1 has the pictures, 2 the duel and 3 the link. A post
  // added in between would shift them.
  const std::vector<Post> posts = {
      makePost("今天食堂的红烧肉特别好吃", {}),
      makePost("周末去爬山，风景太好了", {file(3, "/pics/1"), file(3, "/pics/2"), file(3, "/pics/3")}),
      duel(2, true),
      linked("推荐一个活动", "http://example.org/a"),
      makePost(std::string(kMention) + " 生日快乐，天天开心！", {letter()}),
  };
  std::vector<std::shared_ptr<SpaceInfoCell>> cells;
  double y = 0;
  for (const auto& post : posts) {
    // One card already stands in the list while the second is being built, so only the second gets
    // 5 credits and shows the badge.
    auto cell = timelineCell(post, cells.size() == 1 ? 5 : 0);
    // The helper places every card at the top, so it is moved down here with its height unchanged.
    cell->setFrame(gfx::Rect(0, y, 320, cell->frame().size.height));
    column->addSubview(cell);
    cells.push_back(cell);
    y += cell->frame().size.height;
  }
  column->setFrame(gfx::Rect(0, 0, 320, y));
  window_->addSubview(column);
  // Pictures arrive one by one, so the wait covers each of those probed below: both duel halves,
  // the link box's photo and the two thumbnails.
  ASSERT_TRUE(env_.runUntil([&] {
    auto* left = cells[2]->pkPreview()->leftImageView();
    int thumbs = 0;
    for (const auto& sub : cells[1]->attachmentView()->subviews())
      if (auto* b = dynamic_cast<ui::Button*>(sub.get()))
        thumbs += b->currentImage() && b->currentImage()->size() == gfx::Size(60, 40);
    return left && left->image() && cells[2]->pkPreview()->rightImageView().image() &&
           cells[3]->shareLinkView().photoView().image() && thumbs == 2;
  }));
  column->layoutIfNeeded();
  auto image = render(*column, "space-timeline-mixed");
  ASSERT_TRUE(image);
  auto at = [&](const SpaceInfoCell& cell, const ui::View& view, double dx, double dy) {
    // The image shows the whole column, so a point inside a nested view must be turned into column
    // coordinates before it is probed.
    const gfx::Rect r = view.convertRectToView(view.bounds(), column.get());
    (void)cell;
    return probe(*image, r.minX() + dx, r.minY() + dy);
  };
  // The cards are white on the page, with the page showing in the 10-point gap between them.
  EXPECT_TRUE(probe(*image, 160, cells[0]->frame().maxY() - 3).near(236, 232, 226))
      << probe(*image, 160, cells[0]->frame().maxY() - 3);
  EXPECT_TRUE(probe(*image, 200, cells[0]->frame().minY() + 10).near(255, 255, 255, 20))
      << probe(*image, 200, cells[0]->frame().minY() + 10);
  // The home-page caption in its orange at the head row's right end.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(250, 0, 70, 20), 153, 109, 63, 40));
  // The duel: the owner's orange picture on the left, the challenger's teal on the right.
  PKPreview& preview = *cells[2]->pkPreview();
  // The two points lie left and right of the gap, and the server's two colours show that neither
  // side took the other's picture.
  EXPECT_TRUE(at(*cells[2], preview, 40, 30).near(240, 140, 20)) << at(*cells[2], preview, 40, 30);
  EXPECT_TRUE(at(*cells[2], preview, 125, 30).near(20, 150, 150)) << at(*cells[2], preview, 125, 30);
  // The link box's grey ground right of its title.
  ShareLinkView& box = cells[3]->shareLinkView();
  // The title stops 5 before the box's right edge, so a point 4 from the edge meets bare ground
  // and no letters.
  EXPECT_TRUE(at(*cells[3], box, box.bounds().size.width - 4, 80).near(220, 220, 220))
      << at(*cells[3], box, box.bounds().size.width - 4, 80);
  // The first picture thumbnail of the second card.
  auto& block = *cells[1]->attachmentView();
  EXPECT_TRUE(at(*cells[1], block, 30, 30).near(240, 140, 20)) << at(*cells[1], block, 30, 30);
}

}  // namespace
}  // namespace space_cells_test
