// The photo wall's tile, row and title menu on their own: the distance line of every fill (a
// reused tile never keeps another user's distance), the newest wall's school line and order,
// the voice button's threshold, what a tap on the tile and on its voice button do, the row's
// tile frames, the menu's choices and closing taps; then two tiles playing the demo server's
// voice introductions through the app-wide music player; renders of a row and the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "TabrinData/Proxy/TabrinProxyServer.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Views/CircularProgressView.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/PhotoWall/Models/UsersNearBy.h"
#include "UI/PhotoWall/Views/PhotoTypeView.h"
#include "UI/PhotoWall/Views/PhotoWallCell.h"
#include "UI/PhotoWall/Views/PhotoWallView.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"

namespace photo_wall_tile_test {
namespace {

using base::Value;

// Builds the record through convertFromServer, from the same kind of dictionary a server reply
// holds. An absent distance or an empty audio path leaves its key out altogether, so the tests can
// cover records in which the field is missing rather than blank.
std::shared_ptr<UsersNearBy> person(const std::string& id, const Value& distance, const std::string& audio = "") {
  auto user = base::make<UsersNearBy>();
  Value dic = Value::dictionary({{"id", Value(id)},
                                 {"name", Value("同学" + id)},
                                 {"avatar", Value("/files/avatar_20011.jpg")},
                                 {"school_name", Value("示范大学")},
                                 {"sex", Value(2)}});
  if (distance.isPresent()) dic.set("distance", distance);
  if (!audio.empty()) dic.set("audio", Value(audio));
  user->convertFromServer(dic);
  return user;
}

// Choices and the closing share one list, so a test can tell that the choice comes first and
// "gone" after it.
class Menu : public PhotoTypeViewDelegate {
 public:
  void selectDisplayType(int displayType, int sexType) override {
    calls.push_back("choose " + std::to_string(displayType) + " " + std::to_string(sexType));
  }
  void updatePhotoView() override { calls.push_back("gone"); }
  std::vector<std::string> calls;
};

class Screen : public controls_test::RecordingScreen {};

class PhotoWallTileTest : public controls_test::ControlsTest {
 protected:
  // Places the tile at (10, 10) in the window, so a tap at window point (50, 50) is (40, 40)
  // within the tile. The tile is also kept in views_ for TearDown to remove.
  std::shared_ptr<PhotoWallView> tile(double width = 100) {
    auto view = base::make<PhotoWallView>();
    view->setFrame(gfx::Rect(10, 10, width, 138));
    window_->addSubview(view);
    views_.push_back(view);
    return view;
  }
  void TearDown() override {
    for (auto& v : views_) v->removeFromSuperview();
    views_.clear();
    // Runs what the removed views may still have queued before the base class takes its
    // environment down.
    env_.runUntilIdle();
    ControlsTest::TearDown();
  }
  std::vector<std::shared_ptr<ui::View>> views_;
};

TEST_F(PhotoWallTileTest, EveryFillSetsTheDistanceLine) {
  struct Case {
    Value distance;
    const char* text;
  };
  // Each limit belongs to the next band: 99 is within 100 metres, but 100 is already within 200.
  // From 1000 on the line shows whole kilometres rounded down, so 1999 gives 1Km and 12345 gives
  // 12Km. Distances work as strings or as a number, and a negative or missing one falls in the
  // first band.
  const Case cases[] = {
      {Value("99"), "100米内"},  {Value("100"), "200米内"}, {Value("199"), "200米内"}, {Value("200"), "500米内"},
      {Value("499"), "500米内"}, {Value("500"), "800米内"}, {Value("799"), "800米内"}, {Value("800"), "1Km内"},
      {Value("999"), "1Km内"},   {Value("1000"), "1Km"},    {Value("1999"), "1Km"},    {Value(12345), "12Km"},
      {Value("25400"), "25Km"},  {Value("-3"), "100米内"},  {Value(), "100米内"},
  };
  // One tile for the whole table, as a reused row would: each fill replaces the last line.
  auto view = tile();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance.description());
    view->setNewPersonView(PhotoWallView::kNearby);
    // Every fill needs a new record, because the tile skips a fill with the record it already
    // shows; the counter also gives each one its own id.
    view->setUserNear(person(std::to_string(n++), c.distance));
    EXPECT_EQ(c.text, view->descLabel()->text());
  }
}

TEST_F(PhotoWallTileTest, TheNewestWallShowsTheSchoolUnderTheNameAndTheSameRecordChangesNothing) {
  auto view = tile();
  auto user = person("20011", Value("850"));
  view->setNewPersonView(PhotoWallView::kNearby);
  view->setUserNear(user);
  view->layoutIfNeeded();
  // The picture is 80 wide in a tile of 100, so 10 remain on each side, and the frame behind it
  // reaches 2 further all round. The voice button runs from 60 to 95 and so covers the picture's
  // lower right corner.
  EXPECT_EQ(gfx::Rect(10, 10, 80, 80), view->avatarView()->frame());
  EXPECT_EQ(gfx::Rect(8, 8, 84, 84), view->bgFrameView()->frame());
  EXPECT_EQ(gfx::Rect(0, 93, 100, 24), view->descLabel()->frame());
  EXPECT_EQ(113, view->nameLabel()->frame().minY()) << "the name under the distance";
  EXPECT_EQ(gfx::Rect(60, 60, 35, 35), view->audioImage()->frame());

  // The same record after a mode change: nothing is redrawn.
  view->setNewPersonView(PhotoWallView::kNewest);
  view->setUserNear(user);
  EXPECT_EQ("1Km内", view->descLabel()->text());

  // A different record is what makes the new mode show: the distance line gives way to the school
  // and the name moves above it.
  view->setUserNear(person("20012", Value("10")));
  view->layoutIfNeeded();
  EXPECT_EQ("示范大学", view->descLabel()->text());
  EXPECT_EQ(14, view->descLabel()->font().pointSize());
  EXPECT_EQ("同学20012", view->nameLabel()->title());
  EXPECT_LT(view->nameLabel()->frame().minY(), view->descLabel()->frame().minY()) << "the name above the school";
  // The two labels overlap by 4, so the school line starts a little before the name's frame ends.
  EXPECT_EQ(view->nameLabel()->frame().maxY() - 4, view->descLabel()->frame().minY());
}

TEST_F(PhotoWallTileTest, AVoicePathOfSevenCharactersShowsTheButtonAndItsTapOpensNothing) {
  auto screen = base::make<Screen>();
  auto view = tile();
  // "a.amr12" has seven characters and shows the button and its ring; "a.amr1" has six and hides
  // both. The same tile is filled twice, so the second fill must actively hide what the first one
  // showed.
  view->setUserNear(person("1", Value("5"), "a.amr12"));
  EXPECT_FALSE(view->audioImage()->isHidden());
  EXPECT_FALSE(view->progressView()->isHidden());
  view->setUserNear(person("2", Value("5"), "a.amr1"));
  EXPECT_TRUE(view->audioImage()->isHidden());
  EXPECT_TRUE(view->progressView()->isHidden());

  auto shown = person("3", Value("5"), "files/media/none.amr");
  view->setUserNear(shown);
  view->layoutIfNeeded();
  driver_->tap(*view->audioImage());
  env_.runUntilIdle();
  EXPECT_TRUE(screen->results.empty()) << "the voice button only plays";
  // In the tile's own coordinates this is (40, 40), on the picture but clear of the voice button,
  // which starts at 60. This tap opens the user, and the result carries the very record the tile
  // was filled with.
  driver_->tap(gfx::Point(50, 50));
  env_.runUntilIdle();
  ASSERT_EQ(1u, screen->results.size());
  EXPECT_EQ(PhotoWallView::kOpenUserMessage, screen->results[0].type);
  EXPECT_EQ(0, screen->results[0].result);
  EXPECT_EQ(shown, screen->results[0].arg.objectAs<UsersNearBy>());
  // The tap on the voice button reached the app-wide player, which would otherwise carry its state
  // into later tests.
  AudioPlayerManager::resetAudioPlayerManagers();
}

TEST_F(PhotoWallTileTest, ARowLaysOutItsRecordsAndHidesTheRest) {
  auto cell = base::make<PhotoWallCell>(ui::TableViewCellStyle::Default, PhotoWallCell::kReuseIdentifier);
  cell->setFrame(gfx::Rect(0, 0, 320, 140));
  window_->addSubview(cell);
  views_.push_back(cell);
  cell->setPhotoWallWithData({person("1", Value("150")), person("2", Value("1200"))}, 3, PhotoWallView::kNearby);
  cell->layoutIfNeeded();
  const auto& tiles = cell->photoWallViews();
  const gfx::Size room = cell->dashContentView()->bounds().size;
  // Three tiles with gaps of 2 fill the width exactly: 3 * w + 4 equals the room. A room of 304
  // gives 306 / 3 - 2 = 100 for each tile, and the next tile starts w + 2 further on. The sums are
  // fractional in general, so x and width are compared with a small tolerance.
  const double w = (room.width + 2) / 3 - 2;
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const gfx::Rect f = tiles[i]->frame();
    EXPECT_NEAR(static_cast<double>(i) * (w + 2), f.minX(), 1e-9);
    EXPECT_NEAR(w, f.width(), 1e-9);
    EXPECT_EQ(0, f.minY());
    EXPECT_EQ(room.height - 2, f.height());
  }
  EXPECT_FALSE(tiles[1]->isHidden());
  EXPECT_TRUE(tiles[2]->isHidden());
  // Two records for three slots: the spare tile is hidden and its record is dropped as well, so a
  // reused row holds no earlier user in an empty place.
  EXPECT_FALSE(tiles[2]->userNear());
  EXPECT_FALSE(cell->showSeperator());

  auto image = controls_test::render(*cell, "photo-wall-row");
  ASSERT_TRUE(image);
  // The first tile's picture (the placeholder) and its distance line.
  EXPECT_GT(controls_test::probe(*image, 10 + 10 + 40, 50).a, 200) << "the first picture";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(10, 96, w, 20), 170, 170, 170, 30));
  EXPECT_TRUE(controls_test::probe(*image, 17 + 2 * (w + 2) + w / 2, 50).near(244, 244, 244, 4))
      << "an empty slot shows the band";
}

TEST_F(PhotoWallTileTest, TheMenuHandsOnAChoiceAndClosesOnAnyOtherTap) {
  struct Case {
    const char* name;
    std::function<gfx::Point(PhotoTypeView&)> where;
    std::vector<std::string> calls;
  };
  // Returns a function instead of a point, because the choice row can be found only once the menu
  // of that case has been built and laid out.
  auto centreOf = [](int tag) {
    return [tag](PhotoTypeView& menu) {
      auto row = menu.choiceWithTag(tag);
      return row->convertPointToView(row->bounds().center(), nullptr);
    };
  };
  // A choice carries two numbers: 0 for nearby or 1 for newest, then 1 for male or 2 for female.
  // The dimmed area and the separator close the menu without choosing, while a header does
  // nothing, so its list of calls is empty and the menu stays.
  const Case cases[] = {
      {"nearby girls", centreOf(PhotoTypeView::kNearbyFemale), {"choose 0 2", "gone"}},
      {"newest guys", centreOf(PhotoTypeView::kNewestMale), {"choose 1 1", "gone"}},
      {"nearby guys", centreOf(PhotoTypeView::kNearbyMale), {"choose 0 1", "gone"}},
      {"newest girls", centreOf(PhotoTypeView::kNewestFemale), {"choose 1 2", "gone"}},
      {"the dimmed area", [](PhotoTypeView&) { return gfx::Point(20, 400); }, {"gone"}},
      {"a separator", [](PhotoTypeView&) { return gfx::Point(160, 56 + 53.5); }, {"gone"}},
      {"a header", [](PhotoTypeView&) { return gfx::Point(160, 56 + 36); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto delegate = std::make_shared<Menu>();
    auto menu = PhotoTypeView::create(gfx::Screen::bounds());
    menu->setDelegate(delegate);
    window_->addSubview(menu);
    // The bubble is 150 wide, from 85 to 235, and centred on x = 160.
    EXPECT_EQ(85, menu->menuBgImage()->frame().minX());
    EXPECT_EQ(235, menu->menuBgImage()->frame().maxX());
    driver_->tap(c.where(*menu));
    // Stops 0.05 before the fade ends: a choice has been reported by then, at the tap, but the
    // closing call has not. The next 0.1 passes the end, and then "gone" arrives and the menu has
    // left its superview.
    env_.fastForwardBy(PhotoTypeView::kFadeDuration - 0.05);
    const bool chose = !c.calls.empty() && c.calls.front() != "gone";
    EXPECT_EQ(chose ? 1u : 0u, delegate->calls.size()) << "the fade has not ended";
    env_.fastForwardBy(0.1);
    EXPECT_EQ(c.calls, delegate->calls);
    EXPECT_EQ(c.calls.empty(), menu->superview() != nullptr);
    // Needed for the header case, where the menu is still in the window and would lie under the
    // next case's menu.
    menu->removeFromSuperview();
  }
}

TEST_F(PhotoWallTileTest, TheMenuRendersAsABubbleOverTheDimmedScreen) {
  auto menu = PhotoTypeView::create(gfx::Screen::bounds());
  window_->addSubview(menu);
  views_.push_back(menu);
  auto image = controls_test::renderScreen("photo-wall-menu");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::probe(*image, 20, 400).near(128, 128, 128, 8)) << "white dimmed by half";
  EXPECT_TRUE(controls_test::probe(*image, 100, 260).near(251, 250, 247, 12)) << "the bubble";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(89, 56 + 20, 142, 32), 112, 112, 112, 30)) << "附近的人";
  // The strip is right of the row's left edge and holds black ink where the choice's text is
  // drawn.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(137, 56 + 55, 85, 28), 0, 0, 0, 40)) << "帅哥";
}

// ---- the voices, through the proxy, from the demo server's download host ----

class PhotoWallVoiceTest : public ::testing::Test {
 protected:
  // The demo server has to run before the proxy and both before a voice is loaded. The file
  // backend is made current before the tiles exist, so their playing goes through it from the
  // start.
  void SetUp() override {
    ASSERT_TRUE(core_.startServer());
    core_.useServer();
    ASSERT_TRUE(TabrinProxyServer::sharedInstance()->startServer());
    backend_ = std::make_shared<media::FileAudioBackend>();
    media::AudioBackend::setCurrent(backend_);
    for (auto& t : tiles_) {
      t = base::make<PhotoWallView>();
      t->setFrame(gfx::Rect(0, 0, 100, 138));
    }
    tiles_[0]->setUserNear(person("20011", Value("50"), "files/media/voice1.amr"));
    tiles_[1]->setUserNear(person("20012", Value("50"), "files/media/voice2.amr"));
  }
  void TearDown() override {
    // The players are reset first and their queued work is run out while the backend is still
    // current; the tiles go next and the backend last.
    AudioPlayerManager::resetAudioPlayerManagers();
    core_.task().runUntilIdle();
    for (auto& t : tiles_) t.reset();
    media::AudioBackend::setCurrent(nullptr);
  }
  bool waitFor(const std::function<bool()>& done) { return core_.task().runUntil(done, 60); }
  static double ring(const PhotoWallView& t) { return t.progressView()->progress(); }
  // Both tiles play through this one manager, which is why starting the second voice has to end
  // the first.
  static std::shared_ptr<MusicPlayerManager> player() { return AudioPlayerManager::defaultMusicPlayerManager(); }

  coretest::CoreTestEnvironment core_;
  std::shared_ptr<media::FileAudioBackend> backend_;
  std::shared_ptr<PhotoWallView> tiles_[2];
};

TEST_F(PhotoWallVoiceTest, ASecondTilesVoiceResetsTheFirstAndThePausedOneResumes) {
  auto& a = *tiles_[0];
  auto& b = *tiles_[1];
  a.tapSelf();
  EXPECT_TRUE(a.audioImage()->isAnimating());
  ASSERT_TRUE(waitFor([&] { return ring(a) > 0.05; }));
  // The ring shows a third of the voice's share, so a voice half played stands at 1/6. The 1e-6
  // allows for rounding at the very end.
  EXPECT_LT(ring(a), 1.0 / 3 + 1e-6) << "the whole voice covers a third of the ring";

  // Nothing is run between this tap and the checks on the first tile, so its button and ring must
  // be reset within the call itself.
  b.tapSelf();
  EXPECT_FALSE(a.audioImage()->isAnimating());
  EXPECT_EQ(0, ring(a));
  EXPECT_TRUE(b.audioImage()->isAnimating());
  ASSERT_TRUE(waitFor([&] { return ring(b) > 0.05; }));
  EXPECT_EQ(0, ring(a)) << "the first tile hears nothing of the second voice";

  // A tap on the playing tile pauses it; the next one resumes where it stopped.
  const double before = player()->current();
  // A pause puts the ring at 0 although the player keeps its position. After the second tap the
  // ring rises above 0 again, and the position must be no more than 0.2 behind the one read before
  // the pause.
  b.tapSelf();
  EXPECT_FALSE(b.audioImage()->isAnimating());
  EXPECT_EQ(0, ring(b));
  b.tapSelf();
  EXPECT_TRUE(b.audioImage()->isAnimating());
  ASSERT_TRUE(waitFor([&] { return ring(b) > 0; }));
  EXPECT_GE(player()->current(), before - 0.2);

  // At the end the ring goes back to 0 and the button stops.
  ASSERT_TRUE(waitFor([&] { return !player()->isLoadingOrPlaying(); }));
  EXPECT_EQ(0, ring(b));
  EXPECT_FALSE(b.audioImage()->isAnimating());
}

}  // namespace
}  // namespace photo_wall_tile_test
