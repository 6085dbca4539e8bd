// The hand-holding rankings: the couple row's panel by rank (colours, heart, marks drawn on its
// top layer, the mirrored partners), its pictures, and the screen's two tabs: the stored list of
// a kind at once and then its first page, the sections of each kind, and which taps open what.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/FullRank/Views/FullRankCell.h"
#include "UI/FullRank/Views/TopRankView.h"
#include "UI/Rank/Views/TiledContentCell.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Xiuqiu/Controllers/BreakPageDetailController.h"
#include "UI/Xiuqiu/Controllers/CouplePostRankController.h"
#include "UI/Xiuqiu/Views/CouplePostRankCell.h"
#include "UI/Xiuqiu/Views/CouplePostUserRankCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace couple_post_rank_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// A picture file of a post's content, uploaded by `user`.
Value coupleFile(int kind, const std::string& id, const std::string& user) {
  // object_data is JSON held as text inside the item, not a nested dictionary, so a reader has to
  // parse it a second time. The id is used three times: "own" gives file_id "own", sub_uri
  // "/files/own_s.jpg" and uri "/files/own.jpg". The "_s" path is the one the picture tests put
  // into the cache.
  const std::string data = base::format(R"({"file_id": "%@", "type": %d, "user_id": "%@", "sub_uri": "/files/%@_s.jpg", "uri": "/files/%@.jpg"})",
                                        id, kind, user, id, id);
  // The outer type is 7 whatever the file is; the kind passed by the caller sits only in the inner
  // JSON.
  return Value::dictionary({{"type", Value(7)}, {"object_data", Value(data)}});
}

// A ranked hand-holding post of `owner` and `partner` (message type 13) with the given files,
// or a plain post (message type 0) when `handHolding` is false.
Value couplePost(int i, bool handHolding, int score, std::vector<Value> files = {}) {
  // Ids are derived from i, so expectations can be worked out by hand: couplePost(1, ...) has
  // owner 31001, partner 32001 and message 93001. Files given to a post must carry one of these
  // two user ids to count for a side.
  const std::string owner = std::to_string(31000 + i);
  const std::string partner = std::to_string(32000 + i);
  // Two items come before the files: one that carries the owner's id and one with the text, so a
  // row that looks for a picture has to pass over both. The text of post 1 is "第2对", as it counts
  // from one.
  Value items = Value::array({Value::dictionary({{"type", Value(25)}, {"item", Value(owner)}}),
                              Value::dictionary({{"type", Value(0)}, {"item", Value(owner)},
                                                 {"message", Value("第" + std::to_string(i + 1) + "对")}})});
  for (auto& file : files) items.append(std::move(file));
  // Each higher i is one minute older. The LL suffixes keep the arithmetic in 64 bits, since the
  // base value does not fit in 32, and the result is sent as text.
  const std::string time = std::to_string(1700000000000LL - i * 60000LL);
  // The two flavours of post differ only in message_type: a plain post still names both users and
  // carries its score and files, so an empty row for it must come from the type and not from
  // absent data. The score sits under the key "12" of messageInfo. In otherUsers the owner comes
  // first and has no avatar there, while the partner has one.
  return Value::dictionary(
      {{"message", Value(std::to_string(93000 + i))},
       {"owner", Value(owner)},
       {"space_type", Value(0)},
       {"message_type", Value(handHolding ? 13 : 0)},
       {"messageInfo", Value::dictionary({{"12", Value(score)}})},
       {"content", Value::dictionary({{"publisher", Value(owner)},
                                      {"name", Value("甲" + std::to_string(i))},
                                      {"avatar", Value("/files/avatars/a.jpg")},
                                      {"time", Value(time)},
                                      {"update", Value(time)},
                                      {"content", items}})},
       {"otherUsers", Value::array({Value::dictionary({{"id", Value(owner)}, {"name", Value("甲" + std::to_string(i))}}),
                                    Value::dictionary({{"id", Value(partner)},
                                                       {"name", Value("乙" + std::to_string(i))},
                                                       {"avatar", Value("/files/avatars/b.jpg")}})})}});
}

// Builds a ranking entry straight from a post dictionary, without a request or the stored lists.
// The score is read back through the same "12" key that couplePost fills, and it is set for plain
// posts too.
std::shared_ptr<DMMessageRank> rankedCouple(const Value& post) {
  auto rank = base::make<DMMessageRank>();
  rank->spaceMessage = DMMessageRank::makeSpaceMessageFromServerDictionary(post);
  rank->score = post.valueForKeyPath("messageInfo.12").intValue();
  return rank;
}

// ---- the couple row -----------------------------------------------------------------------------

class CoupleRowTest : public controls_test::ControlsTest {
 protected:
  // Fills, sizes and lays out a row in the order a table would: data first, then a frame whose
  // height depends on the index, then a forced layout so that frames can be compared at once.
  // Passing the previous cell as `reused` makes the test cover what is left over from another
  // rank.
  std::shared_ptr<CouplePostRankCell> row(const DMMessageRank& rank, unsigned index,
                                          std::shared_ptr<CouplePostRankCell> reused = nullptr) {
    auto cell = reused ? reused : base::make<CouplePostRankCell>(ui::TableViewCellStyle::Default, CouplePostRankCell::kIdentifier);
    cell->updateWithData(rank, index);
    cell->setFrame(gfx::Rect(0, 0, 320, CouplePostRankCell::cellHeightWithIndex(index)));
    window_->addSubview(cell);
    cell->layoutIfNeeded();
    return cell;
  }
};

// A single table drives this test: each case is checked for its properties, then its frames, then
// its rendered pixels. The pixel checks are needed because the number, "No.", tab and line are
// drawn and have no views of their own to ask.
TEST_F(CoupleRowTest, ThePanelFollowsTheRank) {
  struct Rgb {
    int r, g, b;
  };
  // index counts from zero as table rows do, while the name and the drawn number count from one:
  // index 9 is rank 10.
  struct Case {
    const char* name;
    unsigned index;
    bool handHolding;
    double height;
    Rgb panel;
    const char* heart;
    gfx::TextAlignment countAlignment;
    const char* count;
    // What the drawing layer should show: the large white number, the "No." beside it (rank 1
    // only), the blue corner tab with its number, and the thin line across the panel.
    bool bigNumber, no, tab, line;
  };
  const Rgb blue{39, 126, 155}, yellow{146, 112, 0}, red{206, 69, 69}, grey{235, 235, 235};
  const auto left = gfx::TextAlignment::Left, right = gfx::TextAlignment::Right;
  // The order matters because one cell goes through all the cases: coloured panels turn grey, and
  // the last case goes back to rank 1 with a plain post, so both layouts must be undone properly.
  // Ranks 4 and 110 bracket the tab cases: 10 and 100 have the tab, 4 and 110 do not.
  const Case cases[] = {
      {"rank 1", 0, true, 126, blue, "activity_xiuqiu_love", right, "88", true, true, false, false},
      {"rank 2", 1, true, 126, yellow, "activity_xiuqiu_love", right, "88", true, false, false, false},
      {"rank 3", 2, true, 126, red, "activity_xiuqiu_love", right, "88", true, false, false, false},
      {"rank 4", 3, true, 90, grey, "loveImage", left, "88", false, false, false, true},
      {"rank 10", 9, true, 90, grey, "loveImage", left, "88", false, false, true, true},
      {"rank 100", 99, true, 90, grey, "loveImage", left, "88", false, false, true, true},
      {"rank 110", 109, true, 90, grey, "loveImage", left, "88", false, false, false, true},
      {"a plain post at rank 1", 0, false, 126, blue, "activity_xiuqiu_love", right, "0", true, true, false, false},
  };
  std::shared_ptr<CouplePostRankCell> cell;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The score is 88 even for the plain post, so the "0" expected there shows that the row
    // ignores the score of a post that is not a hand-holding one.
    auto rank = rankedCouple(couplePost(1, c.handHolding, 88));
    cell = row(*rank, c.index, cell);  // one row, reused through the ranks
    EXPECT_EQ(c.height, CouplePostRankCell::cellHeightWithIndex(c.index));
    EXPECT_EQ(c.index + 1, cell->rankNumber());
    EXPECT_EQ(gfx::Color::fromRGB255(c.panel.r, c.panel.g, c.panel.b), cell->rightView().backgroundColor());
    EXPECT_EQ(gfx::Image::named(c.heart), cell->heartView().image());
    EXPECT_EQ(c.countAlignment, cell->countLabel().textAlignment());
    EXPECT_EQ(c.count, cell->countLabel().text());
    EXPECT_EQ(c.handHolding ? "甲1" : "", cell->nameLabel1().text());
    EXPECT_EQ(c.handHolding ? "乙1" : "", cell->nameLabel2().text());
    // The plain case comes last on a reused cell, so the users set by the seven cases before it
    // must have been cleared and not merely left unset.
    EXPECT_EQ(c.handHolding, cell->avatarView1().user() != nullptr);
    EXPECT_EQ(c.handHolding, cell->avatarView2().user() != nullptr);
    if (c.handHolding) {
      EXPECT_EQ("32001", cell->avatarView2().user()->user_id);
    }

    // The panel: 90 points on the right of the content area, as high as the row less 6.
    const double h = c.height - 6;
    // The content area is 286 wide, so each picture gets (286 - 90) / 2 = 98 points and the panel
    // begins at x 196. With the 6 points taken off, h is 120 for the top three and 84 for the
    // other ranks.
    const double half = (286 - 90) / 2.0;
    EXPECT_EQ(gfx::Rect(2 * half, 0, 90, h), cell->rightView().frame());
    EXPECT_EQ(gfx::Rect(0, 0, half, h), cell->imageView1().frame());
    EXPECT_EQ(gfx::Rect(half, 0, half, h), cell->imageView2().frame());
    // The drawing layer covers the whole panel, which lets the probes below use panel coordinates
    // for everything it draws.
    EXPECT_EQ(cell->rightView().bounds(), cell->numberDrawView().frame());
    // In the coloured layout the first partner hangs from the top edge and the second is measured
    // up from the bottom one. With h at 120 the second name is at y 95, the second avatar at 65,
    // the count at 70, and the heart fills y 30 to 90.
    if (c.index < 3) {
      EXPECT_EQ(gfx::Rect(5, 5, 60, 20), cell->nameLabel1().frame());
      EXPECT_EQ(gfx::Rect(5, h - 25, 60, 20), cell->nameLabel2().frame());
      EXPECT_EQ(gfx::Rect(5, 25, 30, 30), cell->avatarView1().frame());
      EXPECT_EQ(gfx::Rect(5, h - 55, 30, 30), cell->avatarView2().frame());
      EXPECT_EQ(gfx::Rect(45, h - 50, 40, 20), cell->countLabel().frame());
      EXPECT_EQ(gfx::Rect(0, 30, 90, h - 60), cell->heartView().frame());
    } else {
      // The grey layout uses fixed offsets and puts the partners side by side. The avatars end at
      // x 35 and start again at x 55, and the 16 point heart stands between them from 37 to 53.
      EXPECT_EQ(gfx::Rect(5, 5, 40, 15), cell->countLabel().frame());
      EXPECT_EQ(gfx::Rect(5, 30, 30, 30), cell->avatarView1().frame());
      EXPECT_EQ(gfx::Rect(55, 30, 30, 30), cell->avatarView2().frame());
      EXPECT_EQ(gfx::Rect(0, 60, 40, 20), cell->nameLabel1().frame());
      EXPECT_EQ(gfx::Rect(50, 60, 40, 20), cell->nameLabel2().frame());
      EXPECT_EQ(gfx::Rect(37, 30, 16, 30), cell->heartView().frame());
    }

    // What the top layer draws, in the panel's coordinates.
    auto image = controls_test::render(*cell, "couple-row-" + std::to_string(c.index + 1) + (c.handHolding ? "" : "-plain"));
    ASSERT_TRUE(image);
    // The image is in the cell's coordinates, so each panel position has to be shifted by the
    // panel's origin before it is looked up.
    const gfx::Point at = cell->rightView().convertPointToView(gfx::Point(), cell.get());
    auto inPanel = [&](double x, double y, double w, double hh) { return gfx::Rect(at.x + x, at.y + y, w, hh); };
    EXPECT_EQ(c.bigNumber, hasInk(*image, inPanel(66, 28, 24, 24), 255, 255, 255, 10)) << "the big number";
    EXPECT_EQ(c.no, hasInk(*image, inPanel(42, 24, 22, 28), 255, 255, 255, 10)) << "\"No.\"";
    const auto tabCorner = probe(*image, at.x + 88, at.y + 2);
    // Rank 1's panel has the same blue as the tab, so a blue corner would prove nothing there. The
    // tab is therefore checked on grey panels only.
    if (c.index >= 3) {
      EXPECT_EQ(c.tab, tabCorner.near(39, 126, 155, 4)) << "the tab " << tabCorner;
    }
    if (c.tab) {
      // The panel's middle is at x 45. A point at 43 must not be blue while one at 88 is, and a
      // point at y 27 lies just under the tab's lower edge.
      EXPECT_FALSE(probe(*image, at.x + 43, at.y + 2).near(39, 126, 155, 4)) << "the right half only";
      EXPECT_TRUE(hasInk(*image, inPanel(50, 2, 38, 22), 255, 255, 255, 10)) << "the number on the tab";
      EXPECT_FALSE(probe(*image, at.x + 88, at.y + 27).near(39, 126, 155, 4)) << "25 points high";
    }
    // The line is sampled near both ends and in the middle. It is inset by 5 points, so in a 90
    // point panel it runs from 5 to 85, and 6 and 84 are just inside. The top three are checked as
    // well, for its absence.
    for (double x : {6.0, 45.0, 84.0}) {
      EXPECT_EQ(c.line, probe(*image, at.x + x, at.y + 25).near(228, 227, 224, 4)) << "the line at x " << x;
    }
    if (c.line) {
      EXPECT_FALSE(probe(*image, at.x + 3, at.y + 25).near(228, 227, 224, 4)) << "5 points in";
      EXPECT_FALSE(probe(*image, at.x + 45, at.y + 27).near(228, 227, 224, 4)) << "one point wide";
    }
  }
}

// Highlighting recolours the panel of a grey row only; at rank 1 the colour stands for the rank
// and has to stay.
TEST_F(CoupleRowTest, GreyPanelsLightUpWhileHeldAndTopPanelsKeepTheirColour) {
  const gfx::Color grey = gfx::Color::fromRGB255(235, 235, 235);
  auto rank = rankedCouple(couplePost(2, true, 5));
  auto top = row(*rank, 0);
  // Without animation the new colour is in place when the call returns, so it can be compared
  // straight away.
  top->setHighlighted(true, false);
  EXPECT_EQ(gfx::Color::fromRGB255(39, 126, 155), top->rightView().backgroundColor());

  auto plain = row(*rank, 4);
  plain->setHighlighted(true, false);
  EXPECT_EQ(gfx::Color::fromRGB255(234, 243, 246), plain->rightView().backgroundColor());
  plain->setHighlighted(false, true);
  // The release above is animated, so time is moved on past its end before the resting grey is
  // compared.
  env_.fastForwardBy(0.2);
  EXPECT_EQ(grey, plain->rightView().backgroundColor());
}

// Checks which file each side takes and that nothing stays behind on reuse. One cell passes
// through all the cases, so every missing picture in a later case is also a check that the earlier
// one was removed.
TEST_F(CoupleRowTest, EachSideShowsItsFirstPictureAndAReusedRowDropsThem) {
  // Pictures in the memory cache show at once.
  auto& cache = *net::ImageCache::shared();
  // Only the small pictures of "own" and "other" are stored. The key must be the converted path,
  // because a picture kept under the bare "/files/..." path would not match it.
  for (const char* id : {"own", "other"}) {
    const base::Bytes png = controls_test::swatch(60, 60, gfx::Color::fromRGB255(200, 40, 40))->pngData();
    cache.store(CampusSingleton::convertNeedPath(std::string("/files/") + id + "_s.jpg"), std::string(png.begin(), png.end()),
                false);
  }
  struct Case {
    const char* name;
    std::vector<Value> files;
    bool own, other;
  };
  // The uploader decides the side, and only a file of kind 3 counts as a picture here. In the
  // second case the clip of kind 6 is skipped in favour of the picture behind it; in the third the
  // film of kind 5 gives the owner nothing, and the partner's picture must not take its place.
  const Case cases[] = {
      {"both pictures", {coupleFile(3, "own", "31003"), coupleFile(3, "other", "32003")}, true, true},
      {"a clip before the owner's picture", {coupleFile(6, "clip", "31003"), coupleFile(3, "own", "31003")}, true, false},
      {"the owner has no picture", {coupleFile(5, "film", "31003"), coupleFile(3, "other", "32003")}, false, true},
  };
  std::shared_ptr<CouplePostRankCell> cell;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Post 3 belongs to 31003 and 32003, the ids that the files above were uploaded by. Another
    // number here would leave both sides without a picture.
    auto rank = rankedCouple(couplePost(3, true, 9, c.files));
    auto post = std::dynamic_pointer_cast<DMBreakSpace>(rank->spaceMessage);
    ASSERT_TRUE(post);
    auto own = CouplePostRankCell::photoContent(post->contentArray);
    // In the third case this has to be null even though the post does hold a file of kind 3, since
    // that one is from the partner.
    EXPECT_EQ(c.own, own != nullptr);
    if (own) {
      // The model keeps the server's path as it came; the conversion used for the cache key is not
      // part of it.
      EXPECT_EQ("/files/own_s.jpg", own->itemSubURL);
    }
    cell = row(*rank, 5, cell);
    // Going from the second case to the third swaps the sides: the owner's picture has to
    // disappear while the partner's appears.
    EXPECT_EQ(c.own, cell->imageView1().image() != nullptr);
    EXPECT_EQ(c.other, cell->imageView2().image() != nullptr);
  }
  auto image = controls_test::render(*cell, "couple-row-pictures");
  ASSERT_TRUE(image);
  // The cell still shows the third case. The content starts at x 17, which is (320 - 286) / 2, so
  // with half at 98 the owner's picture has its middle at x 66 and the partner's at x 164.
  const double half = (286 - 90) / 2.0;
  EXPECT_TRUE(probe(*image, 17 + half + half / 2, 40).near(200, 40, 40, 6)) << "the partner's picture";
  EXPECT_FALSE(probe(*image, 17 + half / 2, 40).near(200, 40, 40, 6)) << "no picture on the owner's side";

  // A row that had pictures, filled with a post that is not a hand-holding post.
  cell = row(*rankedCouple(couplePost(3, true, 9, cases[0].files)), 5, cell);
  // This must hold first: if the row had no picture to begin with, finding none after the refill
  // would prove nothing.
  ASSERT_TRUE(cell->imageView1().image());
  // The returned cell can be dropped because it is the same object as `cell`. The files are passed
  // on purpose, so the empty sides come from the message type or the uploader ids and not from a
  // post without files.
  row(*rankedCouple(couplePost(4, false, 9, cases[0].files)), 5, cell);
  EXPECT_FALSE(cell->imageView1().image());
  EXPECT_FALSE(cell->imageView2().image());
  EXPECT_EQ("0", cell->countLabel().text());
}

// ---- the screen ---------------------------------------------------------------------------------

Value postsPage(int sum, const std::vector<Value>& posts) {
  // `sum` is the length of the whole ranking and is given apart from the posts, so a page can
  // claim more rows than it holds. The screen compares the two to decide whether more can be
  // loaded.
  return Value::dictionary({{"messageRanks", Value::dictionary({{"type", Value(8)},
                                                                {"sum", Value(sum)},
                                                                {"self_rank", Value(0)},
                                                                {"messages", Value::array(posts)}})}});
}

// `count` hand-holding posts from place `from`, best first.
Value couplesPage(int sum, int from, int count) {
  // Scores fall by 10 for each place: place 0 has 900 and place 20 has 700. Ids follow the place
  // too, which lets a test tell two pages apart by their first id.
  std::vector<Value> posts;
  for (int i = from; i < from + count; ++i) posts.push_back(couplePost(i, true, 900 - i * 10));
  return postsPage(sum, posts);
}

// The senders' counterpart of couplesPage. praiseNum is text and falls by one for each place, from
// 30 at place 0, so the third sender has 28.
Value sendersPage(int sum, int from, int count) {
  Value users = Value::array();
  for (int i = from; i < from + count; ++i) {
    users.append(Value::dictionary({{"id", Value(std::to_string(34000 + i))},
                                    {"name", Value("情圣" + std::to_string(i))},
                                    {"avatar", Value("/files/avatars/a.jpg")},
                                    {"school_name", Value("演示大学")},
                                    {"depart_name", Value("中文系")},
                                    {"praiseNum", Value(std::to_string(30 - i))}}));
  }
  // Senders come under "userranks" with a "users" list, where couples come under "messageRanks"
  // with "messages"; the two replies cannot stand in for each other.
  return Value::dictionary({{"userranks", Value::dictionary({{"type", Value(7)},
                                                             {"sum", Value(sum)},
                                                             {"self_rank", Value(4)},
                                                             {"users", users}})}});
}

// Runs the screen inside the demo app. A test chooses the server's replies with serve(), may put
// rows into the stored lists with keep(), and then calls open(); the first two have to come before
// open(), which starts the request.
class CoupleRankingsTest : public apptest::DemoAppTest {
 protected:
  // Answers each kind's first page with the given reply; later pages answer empty.
  void serve(const Value& couples, const Value& senders) {
    // The pages are captured by value because the server keeps this function and calls it long
    // after serve() has returned.
    auto answer = [couples, senders](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
      // Query values are text, so the first page is the string "0". Later pages are empty with a
      // sum of 0, which keeps a stray request for more from adding rows.
      const bool first = r.queryValue("index") == "0";
      if (r.queryValue("type") == "8") return demo::DemoReply::ok(first ? couples : postsPage(0, {}));
      return demo::DemoReply::ok(first ? senders : sendersPage(0, 0, 0));
    };
    // The senders' list and the couples' list have separate paths but share one answer, which
    // tells them apart by the "type" query and not by the path.
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/rank", answer);
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/rank/message", answer);
  }
  // Rows of a kind as an earlier visit left them.
  void keep(const Value& page, int kind, std::size_t rows) {
    // Saving is a message that may still be in progress when this call returns, so the list is
    // read back until it has the expected number of rows. Without that wait the screen could open
    // on an old list. The kind is sent as text.
    Global::sendMessage(kTaskMsgSaveRankRefresh, page);
    ASSERT_TRUE(waitFor(
        [&] { return Global::sendMessageSync(kTaskMsgReadRankList, Value(std::to_string(kind))).count() == rows; }));
  }
  std::shared_ptr<CouplePostRankController> open() {
    // Pushed without animation, so a caller can look at the screen's first state as soon as this
    // returns.
    auto screen = base::make<CouplePostRankController>();
    app.navigation()->pushViewController(screen, false);
    return screen;
  }
  // Asks the screen's own table methods instead of counting visible cells, so rows outside the
  // window are counted as well.
  static std::vector<std::size_t> rowsBySection(CouplePostRankController& screen) {
    auto& table = *screen.loadMoreTableView();
    std::vector<std::size_t> out;
    for (std::size_t s = 0; s < screen.numberOfSectionsInTableView(table); ++s)
      out.push_back(screen.numberOfRowsInSection(table, s));
    return out;
  }
  std::string topName() { return app.navigation()->topViewController()->className(); }
};

// Follows the couples' tab from the request through the model, the rows and the pixels to the
// taps. The order matters towards the end: the table is scrolled and put back before rows are
// selected, and the row that opens a screen is selected last.
TEST_F(CoupleRankingsTest, ThePostTabListsCouplesAndOnlyHandHoldingPostsOpen) {
  logIn("20001");
  // Three couples and, fourth, a plain post the ranking holds as well.
  const Value page = postsPage(4, {couplePost(0, true, 900, {coupleFile(3, "p0", "31000"), coupleFile(3, "q0", "32000")}),
                                   couplePost(1, true, 800), couplePost(2, true, 700), couplePost(3, false, 600)});
  serve(page, sendersPage(0, 0, 0));
  // The first couple's two pictures, kept from an earlier visit.
  const struct {
    const char* id;
    gfx::Color colour;
  } pictures[] = {{"p0", gfx::Color::fromRGB255(230, 120, 40)}, {"q0", gfx::Color::fromRGB255(60, 160, 90)}};
  // The two pictures have different colours, so the render can show which side each one landed on.
  for (const auto& p : pictures) {
    const base::Bytes png = controls_test::swatch(80, 120, p.colour)->pngData();
    net::ImageCache::shared()->store(CampusSingleton::convertNeedPath(std::string("/files/") + p.id + "_s.jpg"),
                                     std::string(png.begin(), png.end()), false);
  }
  auto screen = open();
  ASSERT_TRUE(waitFor([&] { return screen->messageRankList().size() == 4; }));
  EXPECT_EQ(screen->currentRankType(), 8);
  const auto asked = requestsTo("/20001/campus/rank/message");
  // Exactly one request: opening the screen must not ask for the same first page twice.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("index"), "0");
  EXPECT_EQ(asked[0].queryValue("limit"), "10");
  EXPECT_EQ(asked[0].queryValue("type"), "8");
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "牵手之最");
  EXPECT_EQ(screen->selectedSwitchBtn()->tag(), 8);
  EXPECT_EQ(rowsBySection(*screen), (std::vector<std::size_t>{4}));
  auto& table = *screen->loadMoreTableView();
  // Height goes by place and not by the type of post: the fourth row is low because it is fourth,
  // and it is a couple row like the others although its post is plain.
  const double heights[] = {126, 126, 126, 90};
  for (std::size_t r = 0; r < 4; ++r) {
    EXPECT_EQ(heights[r], screen->heightForRowAtIndexPath(table, {0, r})) << r;
    EXPECT_TRUE(std::dynamic_pointer_cast<CouplePostRankCell>(screen->cellForRowAtIndexPath(table, {0, r}))) << r;
  }
  // The page held four posts and its sum was 4, so the footer must not offer more.
  EXPECT_TRUE(table.loadMoreFooter()->noMoreData()) << "four of four";

  settle(1.0);
  ASSERT_TRUE(waitUntilBarInReach(*screen->tabrinNavigationBar()));
  auto image = controls_test::renderScreen("couple-rankings");
  ASSERT_TRUE(image);
  controls_test::expectLinkersWholeAcrossBar(*image, *screen);
  // Converting to a null view gives window coordinates, the ones the screen render uses.
  const gfx::Rect top = screen->topBgView()->convertRectToView(screen->topBgView()->bounds(), nullptr);
  // Beside the panel under the bar; above the bar the status band reaches down to it.
  const double below = screen->tabrinNavigationBar()->frame().maxY() + 20;
  EXPECT_TRUE(controls_test::showsPictureAt(*image, "couplerank_top_bg", top, 1, below, 30))
      << "the page's picture " << probe(*image, 1, below);
  EXPECT_TRUE(probe(*image, 160, 22).near(38, 38, 38, 4)) << "the status band down to the bar " << probe(*image, 160, 22);
  auto& holder = *screen->switchHolder();
  const gfx::Rect tabs = holder.convertRectToView(holder.bounds(), nullptr);
  EXPECT_TRUE(probe(*image, tabs.midX(), tabs.minY() + 10).near(244, 244, 244, 4)) << "the tabs' strip";
  EXPECT_TRUE(hasInk(*image, tabs, 128, 128, 128, 40)) << "the tab titles";
  auto first = std::dynamic_pointer_cast<CouplePostRankCell>(table.cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(first);
  const gfx::Rect panel = first->rightView().convertRectToView(first->rightView().bounds(), nullptr);
  EXPECT_TRUE(probe(*image, panel.minX() + 2, panel.minY() + 2).near(39, 126, 155, 4)) << "the first couple's panel";
  EXPECT_TRUE(hasInk(*image, panel, 0xf7, 0xc6, 0xd3, 20)) << "the big heart";
  const gfx::Rect own = first->imageView1().convertRectToView(first->imageView1().bounds(), nullptr);
  const gfx::Rect other = first->imageView2().convertRectToView(first->imageView2().bounds(), nullptr);
  // Sampled in the middle of each picture, away from the edges where cropping or a neighbour could
  // change the colour.
  EXPECT_TRUE(probe(*image, own.midX(), own.midY()).near(230, 120, 40, 6)) << "the owner's picture on the left";
  EXPECT_TRUE(probe(*image, other.midX(), other.midY()).near(60, 160, 90, 6)) << "the partner's beside it";
  // The bar at the top of the screen, the tabs under it; the rows scroll under the bar.
  const auto& bar = *screen->tabrinNavigationBar();
  const gfx::Rect barRect = bar.convertRectToView(bar.bounds(), nullptr);
  EXPECT_EQ(barRect.minY(), 25);
  EXPECT_GE(tabs.minY(), barRect.maxY());
  // 150 points is more than the first row's 126, so other content now lies behind the bar. If the
  // bar moved with the table or were drawn under it, the pixels compared below would change.
  table.setContentOffset(gfx::Point(0, 150));
  auto scrolled = controls_test::renderScreen("couple-rankings-scrolled");
  ASSERT_TRUE(scrolled);
  EXPECT_EQ(bar.convertRectToView(bar.bounds(), nullptr), barRect);
  controls_test::expectUnmovedPixels(*image, *scrolled,
                                     {{barRect.midX(), barRect.midY()}, {barRect.minX() + 25, barRect.midY()}, {1, 60}, {160, 22}});
  // Being visible is not enough: a view lying over the bar could still take the touches, so the
  // point is tested for touch as well.
  EXPECT_TRUE(controls_test::fingerReaches(*ui::Application::sharedApplication().keyWindow(),
                                           gfx::Point(barRect.minX() + 25, barRect.midY()), bar));
  table.setContentOffset(gfx::Point(0, 0));

  // Only a hand-holding post opens, in its detail.
  screen->didSelectRowAtIndexPath(table, {0, 3});
  // The plain post is tried first, while the ranking is still on top; after the couple below has
  // opened its detail, "nothing opened" could no longer be seen by the top screen's name.
  settle();
  EXPECT_EQ(topName(), "CouplePostRankController") << "a plain post opens nothing";
  screen->didSelectRowAtIndexPath(table, {0, 1});
  settle();
  EXPECT_EQ(topName(), CouplePostRankController::kDetailScreen);
}

// The server's pages are empty here, so each section count comes from the stored rows alone.
TEST_F(CoupleRankingsTest, SectionsOfEachKind) {
  logIn("20001");
  serve(postsPage(0, {}), sendersPage(0, 0, 0));
  // The first section holds the top three in two rows: place 1 alone, then places 2 and 3
  // together. The second section starts at place 4, so three senders give {2, 0}, five give {2,
  // 2}, and an empty list gives no section at all.
  const struct {
    const char* name;
    Value page;
    int kind;
    std::size_t stored;
    std::vector<std::size_t> sections;
  } cases[] = {
      {"no stored posts", Value(), 8, 0, {}},
      {"one sender", sendersPage(1, 0, 1), 7, 1, {1}},
      {"two senders", sendersPage(2, 0, 2), 7, 2, {2}},
      {"three senders", sendersPage(3, 0, 3), 7, 3, {2, 0}},
      {"five senders", sendersPage(5, 0, 5), 7, 5, {2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists outlive a screen, so the sender cases follow one another in the same store. keep()
    // waits for exactly this case's number of rows, which requires the new page to replace the old
    // one.
    if (c.stored > 0) keep(c.page, c.kind, c.stored);
    auto screen = open();
    settle();
    // The screen opens on the couples, so kind 8 needs no tap; the second button leads to the
    // senders.
    if (c.kind == 7) tap(*screen->switchButtons()[1]);
    EXPECT_EQ(screen->currentRankType(), c.kind);
    EXPECT_EQ(screen->rankCount(), c.stored);
    EXPECT_EQ(rowsBySection(*screen), c.sections);
    // Each case needs a newly opened screen, since the stored list is read when a tab is first
    // shown.
    app.navigation()->popViewControllerAnimated(false);
    settle();
  }
}

// The top three are drawn as tiles inside two rows, so a tap on them belongs to the tile and not
// to the row. From place 4 on, the row itself opens the user's space.
TEST_F(CoupleRankingsTest, TheSenderTabShowsTheTopThreeAndTheirTapsOnly) {
  logIn("20001");
  serve(postsPage(0, {}), sendersPage(5, 0, 5));
  auto screen = open();
  settle();
  tap(*screen->switchButtons()[1]);
  ASSERT_TRUE(waitFor([&] { return screen->rankList().size() == 5; }));
  const auto asked = requestsTo("/20001/campus/rank");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("type"), "7");
  auto& table = *screen->loadMoreTableView();
  // Both tiled rows share a basic height; the first place gets 190 points on top of it, the shared
  // row of places 2 and 3 gets 100.
  EXPECT_EQ(TiledContentCell::cellBasicHeight() + 190, screen->heightForRowAtIndexPath(table, {0, 0}));
  EXPECT_EQ(TiledContentCell::cellBasicHeight() + 100, screen->heightForRowAtIndexPath(table, {0, 1}));
  EXPECT_EQ(FullRankCell::cellHeight(), screen->heightForRowAtIndexPath(table, {1, 1}));
  auto rest = std::dynamic_pointer_cast<FullRankCell>(screen->cellForRowAtIndexPath(table, {1, 1}));
  ASSERT_TRUE(rest);
  // Section 1 begins at place 4, so its row 1 is place 5.
  EXPECT_EQ(5u, rest->rankNumber());
  // Taken from the table and not from the screen's cell method, as the tile inside it is tapped
  // later and has to be the one on display.
  auto top = std::dynamic_pointer_cast<TiledContentCell>(table.cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(top);
  ASSERT_EQ(top->tiledContentViews().size(), 1u);
  auto first = std::dynamic_pointer_cast<TopRankView>(top->tiledContentViews()[0]);
  ASSERT_TRUE(first);
  // The first place has a full sentence, the two below it a short form. Index 1 of the second row
  // is place 3, with 30 - 2 = 28 posts.
  EXPECT_EQ(first->descLabel()->text(), "已发30张牵手帖");
  auto second = std::dynamic_pointer_cast<TiledContentCell>(screen->cellForRowAtIndexPath(table, {0, 1}));
  ASSERT_TRUE(second);
  EXPECT_EQ(std::dynamic_pointer_cast<TopRankView>(second->tiledContentViews()[1])->descLabel()->text(), "牵手帖28");

  settle(1.0);
  auto image = controls_test::renderScreen("couple-rankings-senders");
  ASSERT_TRUE(image);
  const gfx::Rect tile = first->convertRectToView(first->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, tile, 39, 126, 155, 4)) << "the first place's colour";

  // The top-three rows themselves open nothing; their views open the user's space.
  screen->didSelectRowAtIndexPath(table, {0, 0});
  // Time is given for a push to happen, so that the unchanged top screen really means nothing was
  // opened.
  settle();
  EXPECT_EQ(topName(), "CouplePostRankController");
  tap(*first);
  ASSERT_TRUE(waitFor([&] { return topName() == "SpaceContainerController"; }));
  // Back to the ranking, otherwise the space opened by the tile would satisfy the next check
  // before the row was even selected.
  app.navigation()->popViewControllerAnimated(false);
  settle();
  screen->didSelectRowAtIndexPath(table, {1, 0});
  ASSERT_TRUE(waitFor([&] { return topName() == "SpaceContainerController"; })) << "rank 4's row";
}

// The stored pages start at place 20 and the served ones at place 0, so the first id tells at each
// step which list is on display.
TEST_F(CoupleRankingsTest, EachTabShowsItsStoredListAtOnceThenItsFreshFirstPage) {
  logIn("20001");
  keep(couplesPage(2, 20, 2), 8, 2);
  keep(sendersPage(2, 20, 2), 7, 2);
  serve(couplesPage(3, 0, 3), sendersPage(5, 0, 5));
  auto screen = open();
  // There is deliberately no wait between open() and this line; any wait could let the reply in
  // and replace the two stored rows.
  ASSERT_EQ(screen->messageRankList().size(), 2u) << "the stored couples before any reply";
  EXPECT_EQ(screen->messageRankList()[0]->messageId, "93020");
  ASSERT_TRUE(waitFor([&] { return screen->messageRankList().size() == 3; }));
  EXPECT_EQ(screen->messageRankList()[0]->messageId, "93000");

  // The action is called directly, and the stored senders are checked before anything waits for
  // the reply.
  screen->actionSwitch(*screen->switchButtons()[1]);
  EXPECT_EQ(screen->currentRankType(), 7);
  ASSERT_EQ(screen->rankList().size(), 2u) << "the stored senders at once";
  EXPECT_EQ(screen->rankList()[0]->userId, "34020");
  // Still true while only the stored rows are on display; the demo test below uses it to tell a
  // stored list from a fresh one.
  EXPECT_TRUE(screen->isFirstRequest());
  ASSERT_TRUE(waitFor([&] { return screen->rankList().size() == 5; }));
  EXPECT_EQ(screen->rankList()[0]->userId, "34000");
  EXPECT_EQ(screen->sum(), 5);

  // The selected tab again changes nothing; back on the couples their kept list comes first.
  screen->actionSwitch(*screen->switchButtons()[1]);
  // Still a single request for senders after the second press on the selected tab.
  EXPECT_EQ(requestsTo("/20001/campus/rank").size(), 1u);
  screen->actionSwitch(*screen->switchButtons()[0]);
  EXPECT_EQ(screen->currentRankType(), 8);
  // Three rows and not the two stored at the start: the reply received earlier is what the tab
  // comes back to. A new first page is still asked for, which the last wait of this test checks.
  EXPECT_EQ(screen->messageRankList().size(), 3u);
  EXPECT_TRUE(screen->switchButtons()[0]->isSwitchSelected());
  EXPECT_FALSE(screen->switchButtons()[1]->isSwitchSelected());
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/campus/rank/message").size() == 2; }));
}

// Against the demo server's own rankings (no fake routes): its couples, each opening its detail
// with the post, and its senders, most posts first.
TEST_F(CoupleRankingsTest, TheDemoCouplesOpenTheirDetailAndTheSendersRankByPosts) {
  logIn("20001");
  auto screen = open();
  // The demo data decides the length of the list, so nothing here relies on a fixed count, only on
  // there being some couples.
  ASSERT_TRUE(waitFor([&] { return screen->sum() > 0 && !screen->messageRankList().empty(); }));
  // The first page holds at most 10 rows: a ranking of 14 would show 10 and one of 6 would show 6.
  // The size is cast because sum() is a signed int.
  ASSERT_TRUE(waitFor([&] { return static_cast<int>(screen->messageRankList().size()) == std::min(screen->sum(), 10); }));
  for (std::size_t i = 0; i < screen->messageRankList().size(); ++i) {
    const auto& rank = *screen->messageRankList()[i];
    EXPECT_TRUE(std::dynamic_pointer_cast<DMBreakSpace>(rank.spaceMessage)) << i;
    if (i > 0) {
      // Equal scores are allowed next to each other; only a rise from one row to the next is
      // wrong.
      EXPECT_GE(screen->messageRankList()[i - 1]->score, rank.score) << i;
    }
  }
  auto& table = *screen->loadMoreTableView();
  auto row = std::dynamic_pointer_cast<CouplePostRankCell>(screen->cellForRowAtIndexPath(table, {0, 0}));
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->nameLabel1().text().empty());
  EXPECT_FALSE(row->nameLabel2().text().empty());
  settle(1.0);
  auto image = controls_test::renderScreen("couple-rankings-demo");
  ASSERT_TRUE(image);

  // Copied before the detail opens, so the comparison does not depend on what the ranking's list
  // does in the meantime.
  const std::string first = screen->messageRankList()[0]->spaceMessage->messageId;
  screen->didSelectRowAtIndexPath(table, {0, 0});
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<BreakPageDetailController>(app.navigation()->topViewController()) != nullptr; }));
  auto detail = std::dynamic_pointer_cast<BreakPageDetailController>(app.navigation()->topViewController());
  ASSERT_TRUE(detail->breakSpace());
  EXPECT_EQ(detail->breakSpace()->messageId, first);
  app.navigation()->popViewControllerAnimated(false);
  settle();

  tap(*screen->switchButtons()[1]);
  // A list that is not empty could still be the stored one, so the first request must also have
  // been answered.
  ASSERT_TRUE(waitFor([&] { return !screen->rankList().empty() && !screen->isFirstRequest(); }));
  ASSERT_TRUE(waitFor([&] { return static_cast<int>(screen->rankList().size()) == std::min(screen->sum(), 10); }));
  // praiseNum is text and has to be compared as a number: as text "9" would sort above "10". The
  // loop starts at 1 because each row is compared with the one before it.
  for (std::size_t i = 1; i < screen->rankList().size(); ++i)
    EXPECT_GE(std::stoi(screen->rankList()[i - 1]->praiseNum), std::stoi(screen->rankList()[i]->praiseNum)) << i;
  // The latest request is looked at, so earlier ones to the same path do not matter.
  EXPECT_EQ(requestsTo("/20001/campus/rank").back().queryValue("type"), "7");
}

}  // namespace
}  // namespace couple_post_rank_test
