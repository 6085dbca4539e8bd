// The duel page's two-side picture band: count badges, play marks, the challenge button and the
// ended mark, the vote switches, the voted mark and the ended result, and its render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/PK/Views/PKPhotosView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace duel_photos_band_test {
namespace {

using controls_test::probe;

// Nothing listens on the discard port: a picture that is not cached fails at once.
constexpr const char* kMissing = "http://127.0.0.1:9/pk/missing.png";
// The three addresses below serve as keys into the image cache. A test stores bytes under one of
// them before a view asks for it, so the picture comes from the cache and its colour is known.
constexpr const char* kLeftPicture = "http://pics.example/pk/left.png";
constexpr const char* kRightPicture = "http://pics.example/pk/right.png";
constexpr const char* kThumb = "http://pics.example/pk/thumb.png";

// Puts every delegate call into one list in the order it came. Comparing the whole list catches a
// stray or repeated call as well as a missing one.
class Taps : public PKPhotosViewDelegate {
 public:
  void actionVotedLeft(bool left) override { calls.push_back(left ? "vote left" : "vote right"); }
  void actionTappedLeft(bool left) override { calls.push_back(left ? "tap left" : "tap right"); }
  void actionChallenge() override { calls.push_back("challenge"); }
  std::vector<std::string> calls;
};

// Encodes a 40 x 30 swatch of one colour as PNG and hands it over as a string, the form in which
// the tests give bytes to the cache's store.
std::string pngBytes(const gfx::Color& color) {
  const base::Bytes png = controls_test::swatch(40, 30, color)->pngData();
  return std::string(png.begin(), png.end());
}

// Looks only at the band's direct subviews and compares pictures by identity, not by pixels. The
// null check comes before the comparison, so an image view without a picture is not counted even
// if the named picture could not be found.
int videoMarks(const ui::View& band) {
  int marks = 0;
  for (const auto& sub : band.subviews()) {
    auto* image = dynamic_cast<ui::ImageView*>(sub.get());
    marks += image && image->image() && image->image() == gfx::Image::named("video_mark");
  }
  return marks;
}

class DuelPhotosBandTest : public controls_test::ControlsTest {
 protected:
  // The base set-up has to run first because window_ is used right after it. The band sits at the
  // window's origin and is 320 x 200, so each half is 160 wide and the centres used for taps and
  // frames are (80, 100) and (240, 100).
  void SetUp() override {
    ControlsTest::SetUp();
    band_ = PKPhotosView::create(gfx::Rect(0, 0, 320, 200));
    window_->addSubview(band_);
    taps_ = std::make_shared<Taps>();
    band_->setDelegate(taps_);
  }
  // The band is taken out of the window and this reference to it dropped before the cache is
  // emptied and pending work is run. Emptying the cache keeps one test's pictures from turning up
  // in the next, since the tests share addresses. The base tear-down comes last because env_ is
  // still needed here.
  void TearDown() override {
    band_->removeFromSuperview();
    band_.reset();
    net::ImageCache::shared()->clearMemory();
    env_.runUntilIdle();
    ControlsTest::TearDown();
  }

  // As a member it is built before SetUp and destroyed after TearDown and after the members below
  // it, so the fake measurer is in place for the band's whole life.
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<PKPhotosView> band_;
  std::shared_ptr<Taps> taps_;
};

TEST_F(DuelPhotosBandTest, CountBadgeShowsFromTwoPicturesAndHidesAgain) {
  struct Step {
    int count;
    bool shown;
    const char* text;
  };
  // The steps run in order on one band. Going from 2 to 7 refills a badge that is already there,
  // and going from 7 back to 1 has to hide it again.
  const Step steps[] = {{0, false, nullptr}, {1, false, nullptr}, {2, true, "图组(2张)"},
                        {7, true, "图组(7张)"}, {1, false, nullptr}, {0, false, nullptr}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.count);
    band_->updateLeftWithURL(kMissing, s.count, true);
    TabrinLabel* badge = band_->leftCountLabel();
    // Either form of absence will do: no badge made yet, as may be at the first steps, or one left
    // hidden by a later step. The continue also keeps the null text of these rows out of the
    // comparison below.
    if (!s.shown) {
      EXPECT_TRUE(!badge || badge->isHidden());
      continue;
    }
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(s.text, badge->text());
    EXPECT_EQ(&band_->leftImageView(), badge->superview());
    // The badge is 60 wide and ends 10 points short of the half's right edge: it runs from 90 to
    // 150 of 160. It starts 15 points above the picture, so only its lower half lies within the
    // picture, and the top inset of 15 moves the text down into that half.
    EXPECT_EQ(gfx::Rect(160 - 70, -15, 60, 30), badge->frame());
    EXPECT_EQ(15, badge->textEdgeInsets().top);
  }
  EXPECT_EQ(nullptr, band_->rightCountLabel()) << "the other side has none";
}

TEST_F(DuelPhotosBandTest, VideoDuelHasExactlyOnePlayMarkPerSide) {
  band_->setUsedForVideo(true);
  // Three rounds of updates on both sides show that a refill keeps the mark it has. A mark added
  // per update would give six here, not two.
  for (int i = 0; i < 3; ++i) {
    band_->updateLeftWithURL(kMissing, 1, true);
    band_->updateRightWithURL(kMissing, 2, false);
  }
  EXPECT_EQ(2, videoMarks(*band_));
  ASSERT_TRUE(band_->leftVideoMark() && band_->rightVideoMark());
  // Each mark is 30 x 30 and centred on its half, so the left one starts at 80 - 15 = 65 and 100 -
  // 15 = 85.
  EXPECT_EQ(gfx::Rect(80 - 15, 100 - 15, 30, 30), band_->leftVideoMark()->frame());
  EXPECT_EQ(gfx::Rect(240 - 15, 100 - 15, 30, 30), band_->rightVideoMark()->frame());

  // A second band that never had setUsedForVideo called, so the missing marks cannot be a leftover
  // of the first band's state.
  auto photos = PKPhotosView::create(gfx::Rect(0, 0, 320, 200));
  photos->updateLeftWithURL(kMissing, 1, true);
  EXPECT_EQ(0, videoMarks(*photos)) << "a photo duel has none";
}

TEST_F(DuelPhotosBandTest, EndedResultGivesTiesToTheOwnerAndReplacesItsMarks) {
  struct Case {
    int left, right;
    bool leftWins;
  };
  // The left side wins when its count is equal or higher, also at 0:0. All cases use the same
  // band, so 3:7 has to turn the winner's button of 7:3 into the loser's and the last case has to
  // turn it back.
  const Case cases[] = {{5, 5, true}, {7, 3, true}, {3, 7, false}, {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << ":" << c.right);
    band_->updateWithLeftVote(c.left, c.right);
    struct Side {
      ui::Button* button;
      bool wins;
      int votes;
    };
    // The buttons are fetched after the update, which is what makes them in the first case. The
    // right side wins exactly when the left does not, so there is no draw.
    for (const Side& side : {Side{band_->existingLeftVoteBtn(), c.leftWins, c.left},
                             Side{band_->existingRightVoteBtn(), !c.leftWins, c.right}}) {
      ASSERT_TRUE(side.button);
      EXPECT_FALSE(side.button->isHidden());
      EXPECT_FALSE(side.button->isEnabled());
      // The button is disabled at this point, so the count and the ground are read from the
      // disabled state, the one on show.
      EXPECT_EQ(std::to_string(side.votes), side.button->titleForState(ui::kControlStateDisabled));
      // The picture goes by the result, not by the side: at 3:7 the left button gets
      // pk_end_right_bg and the right button gets pk_end_left_bg.
      EXPECT_EQ(gfx::Image::named(side.wins ? "pk_end_left_bg" : "pk_end_right_bg"),
                side.button->backgroundImageForState(ui::kControlStateDisabled));
      int marks = 0;
      for (const auto& sub : side.button->subviews()) marks += sub->tag() == PKPhotosView::kEndMarkTag;
      EXPECT_EQ(1, marks) << "a repeated result does not stack marks";
      // The single tagged view is fetched again to check its picture. The loop above only counts,
      // and could not tell a fresh mark from a stale one of the previous case.
      auto* mark = dynamic_cast<ui::ImageView*>(side.button->viewWithTag(PKPhotosView::kEndMarkTag));
      ASSERT_TRUE(mark);
      EXPECT_EQ(gfx::Image::named(side.wins ? "pk_win" : "pk_lose"), mark->image());
      EXPECT_EQ(gfx::Rect(0, 26, 48, 18), mark->frame());
    }
  }
}

TEST_F(DuelPhotosBandTest, ChallengeButtonWorksOnlyWhileOpenAndGoesWhenAChallengerComes) {
  band_->updateLeftWithURL(kMissing, 1, true);
  band_->updateRightWithURL(kMissing, 1, true);
  // Keeps the address of the current right half so that the end of the test can tell a new view
  // from this one.
  ui::ImageView* first = &band_->rightImageView();

  // True stands for an ended duel. The call removes the right picture and puts a tinted seat and a
  // disabled button in its half.
  band_->updateRightWithNoChallenger(true);
  EXPECT_EQ(nullptr, band_->existingRightImageView());
  // The empty half is an open seat in a pale tint, not the band's grey showing through.
  ASSERT_TRUE(band_->openSeat());
  EXPECT_EQ(gfx::Rect(160, 0, 160, 200), band_->openSeat()->frame());
  EXPECT_EQ(PKPhotosView::openSeatColor(), band_->openSeat()->backgroundColor());
  ASSERT_TRUE(band_->pkBtn());
  // The button is 60 x 60 around the centre of the right half, so the taps at (240, 100) land on
  // it.
  EXPECT_EQ(gfx::Rect(240 - 30, 100 - 30, 60, 60), band_->pkBtn()->frame());
  EXPECT_FALSE(band_->pkBtn()->isEnabled());
  EXPECT_EQ(gfx::Image::named("pk_end_no_challenger"), band_->pkBtn()->imageForState(ui::kControlStateDisabled));
  driver_->tap(gfx::Point(240, 100));
  EXPECT_TRUE(taps_->calls.empty()) << "an ended duel's mark does nothing";

  // The same call with false opens the seat again. The next tap goes to the same point as the one
  // before, so the button's state alone decides whether the delegate hears of it.
  band_->updateRightWithNoChallenger(false);
  EXPECT_TRUE(band_->pkBtn()->isEnabled());
  EXPECT_EQ(gfx::Image::named("pk_challenge"), band_->pkBtn()->imageForState(ui::kControlStateNormal));
  driver_->tap(gfx::Point(240, 100));
  EXPECT_EQ(std::vector<std::string>{"challenge"}, taps_->calls);

  band_->updateRightWithURL(kMissing, 1, true);
  EXPECT_EQ(nullptr, band_->pkBtn());
  EXPECT_EQ(nullptr, band_->openSeat()) << "the challenger took the seat";
  ASSERT_TRUE(band_->existingRightImageView());
  EXPECT_NE(first, band_->existingRightImageView()) << "a new right half";
  EXPECT_EQ(gfx::Rect(160, 0, 160, 200), band_->existingRightImageView()->frame());
  // With the button gone the same point now reaches the picture. The list still starts with the
  // one earlier challenge, so a button left behind would show up as a second entry of that kind.
  driver_->tap(gfx::Point(240, 100));
  driver_->tap(gfx::Point(80, 100));
  // The extra parentheses keep the commas inside the braces from being read as further macro
  // arguments.
  EXPECT_EQ((std::vector<std::string>{"challenge", "tap right", "tap left"}), taps_->calls);
}

TEST_F(DuelPhotosBandTest, VoteSwitchMakesTheButtonOnceThenOnlyHidesIt) {
  struct Step {
    bool enable;
    bool exists;
    bool shown;
  };
  // Off with no button does nothing; the first on makes it; every later change hides it.
  const Step steps[] = {{false, false, false}, {true, true, true}, {true, true, true},
                        {false, true, false}, {true, true, false}};
  for (const Step& s : steps) {
    band_->setEnableVoteLeft(s.enable);
    // The switch reads back the last value set, which is not the same as the button being on show:
    // after the last step it is true while the button stays hidden.
    EXPECT_EQ(s.enable, band_->enableVoteLeft());
    ui::Button* button = band_->existingLeftVoteBtn();
    ASSERT_EQ(s.exists, button != nullptr);
    if (button) {
      EXPECT_EQ(s.shown, !button->isHidden());
    }
  }
  EXPECT_EQ(PKPhotosView::kVoteTitle, band_->existingLeftVoteBtn()->titleForState(ui::kControlStateNormal));
  // The two sides are independent: five changes on the left have made nothing on the right.
  EXPECT_EQ(nullptr, band_->existingRightVoteBtn());

  band_->setEnableVoteRight(true);
  ui::Button* right = band_->existingRightVoteBtn();
  ASSERT_TRUE(right);
  // The button is 48 wide and starts at 267, so it ends at 315, 5 points from the right edge, the
  // same distance as from the top.
  EXPECT_EQ(gfx::Rect(320 - 53, 5, 48, 48), right->frame());
  EXPECT_EQ(gfx::Image::named("pk_vote_btn_right"), right->backgroundImageForState(ui::kControlStateNormal));
  driver_->tap(*right);
  EXPECT_EQ(std::vector<std::string>{"vote right"}, taps_->calls);

  // The steps above ended with the left button hidden. Marking the vote brings it back, disabled
  // and with the voted title, so the tap that follows leaves the list as it was.
  band_->markVoted(true, true);
  ui::Button* left = band_->existingLeftVoteBtn();
  EXPECT_FALSE(left->isHidden());
  EXPECT_FALSE(left->isEnabled());
  EXPECT_EQ(PKPhotosView::kVotedTitle, left->currentTitle());
  driver_->tap(*left);
  EXPECT_EQ(std::vector<std::string>{"vote right"}, taps_->calls) << "a voted side takes no vote";
}

// The vote buttons write their white titles ("看好Ta", "已支持") across the middle of their
// pictures: nothing white may be drawn there, or it hides the words.
TEST_F(DuelPhotosBandTest, VotePicturesLeaveTheTitleBandClearForTheWhiteTitle) {
  for (const char* name : {"pk_vote_btn_left", "pk_vote_btn_touch_left", "pk_vote_btn_right", "pk_vote_btn_touch_right"}) {
    auto picture = gfx::Image::named(name);
    ASSERT_TRUE(picture) << name;
    // The size is checked first because the rectangle below is laid out for a button of 48 points:
    // it covers x from 6 to 42 and y from 16 to 32, the middle third of the height.
    ASSERT_EQ(gfx::Size(PKPhotosView::kVoteButtonSize, PKPhotosView::kVoteButtonSize), picture->size()) << name;
    EXPECT_FALSE(controls_test::hasInk(*picture, gfx::Rect(6, 16, 36, 16), 255, 255, 255, 80)) << name;
  }
}

TEST_F(DuelPhotosBandTest, ItemShowsItsCachedThumbnailUntilTheFullPictureComes) {
  auto cache = net::ImageCache::shared();
  // The thumbnail is red and the full picture green, so one probed pixel tells which of the two a
  // view shows.
  ASSERT_TRUE(cache->store(kThumb, pngBytes(gfx::Color::fromRGB255(200, 40, 40)), false));
  ASSERT_TRUE(cache->store(kRightPicture, pngBytes(gfx::Color::fromRGB255(40, 170, 80)), false));

  ContentInfo missing;
  missing.itemURL = kMissing;
  missing.itemSubURL = kThumb;
  band_->updateLeftWithContentInfo(missing, 1);
  // No pending work has been run since the update, so the thumbnail must have been put in by the
  // call itself.
  auto thumb = band_->leftImageView().image();
  ASSERT_TRUE(thumb) << "at once";
  EXPECT_TRUE(probe(*controls_test::render(band_->leftImageView(), "duel-photos-thumb"), 20, 20).near(200, 40, 40));
  env_.runUntilIdle();
  EXPECT_EQ(thumb, band_->leftImageView().image()) << "a failed load keeps the thumbnail";

  // A cached full picture is loaded straight; the thumbnail is not put in first.
  ContentInfo cached;
  cached.itemURL = kRightPicture;
  cached.itemSubURL = kThumb;
  band_->updateRightWithContentInfo(cached, 1);
  // The wait ends at the first picture of any kind. Had the thumbnail gone in first, the wait
  // would stop there and the probe below would find red instead of green.
  ASSERT_TRUE(env_.runUntil([&] { return band_->rightImageView().image() != nullptr; }));
  EXPECT_TRUE(probe(*controls_test::render(band_->rightImageView(), "duel-photos-full"), 20, 20).near(40, 170, 80));

  // Without the background lookup a cached picture is there when the call returns.
  auto other = PKPhotosView::create(gfx::Rect(0, 0, 320, 200));
  other->updateLeftWithURL(kRightPicture, 1, false);
  EXPECT_TRUE(other->leftImageView().image());
}

TEST_F(DuelPhotosBandTest, RendersAnEndedDuelWithBothResults) {
  auto cache = net::ImageCache::shared();
  ASSERT_TRUE(cache->store(kLeftPicture, pngBytes(gfx::Color::fromRGB255(40, 90, 200)), false));
  ASSERT_TRUE(cache->store(kRightPicture, pngBytes(gfx::Color::fromRGB255(40, 170, 80)), false));
  // The video setting comes before the updates. The counts are chosen to give a badge on the left
  // (3) and none on the right (1), and the tie of 5:5 makes the left side the winner.
  band_->setUsedForVideo(true);
  band_->updateLeftWithURL(kLeftPicture, 3, false);
  band_->updateRightWithURL(kRightPicture, 1, false);
  band_->updateWithLeftVote(5, 5);
  env_.runUntilIdle();
  auto image = controls_test::render(*band_, "duel-photos-band");
  ASSERT_TRUE(image);
  // At y = 150 the points lie below the play marks, which end at 115, and far from the badge and
  // the vote buttons, so the plain picture colour shows.
  EXPECT_TRUE(probe(*image, 40, 150).near(40, 90, 200)) << probe(*image, 40, 150);
  EXPECT_TRUE(probe(*image, 280, 150).near(40, 170, 80)) << probe(*image, 280, 150);
  // The badge's lower half at the left picture's top edge: dark over the blue.
  EXPECT_TRUE(probe(*image, 95, 2).near(16, 36, 80, 16)) << probe(*image, 95, 2);
  // The same x as the probe before, but below the badge, which ends at y = 15. There the blue (40,
  // 90, 200) is back at full strength, while under the badge each channel is at two fifths: 16,
  // 36, 80.
  EXPECT_TRUE(probe(*image, 95, 20).near(40, 90, 200)) << "15 points show";
  // The owner's button on the winner's ground, the challenger's on the loser's.
  EXPECT_TRUE(probe(*image, 12, 29).near(0xa7, 0x66, 0x0c)) << probe(*image, 12, 29);
  EXPECT_TRUE(probe(*image, 320 - 12, 29).near(0x75, 0x75, 0x75)) << probe(*image, 308, 29);
  // The marks under the counts: the winner's red, the loser's slate.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(8, 32, 10, 12), 0xd9, 0x34, 0x2b));
  // The right button starts at (267, 5) and its mark 26 below that, so the mark covers y from 31
  // to 49 and this rectangle lies inside it, near its left end.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(320 - 48, 32, 10, 12), 0x5f, 0x6b, 0x78));
  // A play mark on each picture.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(70, 90, 20, 20), 255, 255, 255, 10));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(230, 90, 20, 20), 255, 255, 255, 10));
}

}  // namespace
}  // namespace duel_photos_band_test
