// The attachment block of a post's detail header: the heights it reports for each kind of
// attachment, checked against the bottom of what it laid out; fills that only add; the
// couple-post comparison; taps reaching the delegate and the media browser; and renders with
// pixel probes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TabrinMusicDataSource.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/DigPost/Views/AttachmentDetailView.h"
#include "UI/DigPost/Views/AttachmentDetailViewDelegate.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/PK/Views/PKCompareView.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Xiuqiu/Views/BreakPhotosView.h"
#include "UI/Xiuqiu/Views/BreakPhotosViewDelegate.h"

namespace attachment_detail_view_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;
using Item = std::shared_ptr<ContentInfo>;

// The same JSON is the letter's object_data and the input for the expected height, so the measured
// and the drawn paper share one font size. Its 333333 is the ink colour that the rendered page is
// searched for.
constexpr const char* kPaper = R"({"name":"default3","fontSize":14,"textColor":"333333"})";
// An ordering comparison with NaN is false, so a guard written as "size <= 0" would let it through
// to the division. The cases that use it expect the same result as for missing sizes.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds one attachment from the part that matters to a case. The tests pass type 3 for a picture,
// 4 for a song, 5 for a video and 6 for a voice clip. With no meta the item carries a null value,
// which is how "without sizes" is made, and an empty duration is never handed to setDuration.
Item file(int type, const std::string& url, const std::string& sub = "", base::Value meta = base::Value(),
          const std::string& duration = "") {
  auto item = base::make<ContentInfo>();
  item->contentType = "7";
  item->itemType = std::to_string(type);
  item->itemURL = url;
  item->itemSubURL = sub;
  item->metaData = meta;
  if (!duration.empty()) item->setDuration(duration);
  return item;
}

// A zero leaves its key out of the dictionary, so sizes(0, 0, 150, 100) holds the thumbnail pair
// alone. NaN is unequal to zero and is stored, which lets a case hand the view a size that is
// present but unusable.
base::Value sizes(double srcW, double srcH, double thumbW = 0, double thumbH = 0) {
  auto meta = base::Value::dictionary();
  if (srcW != 0 || std::isnan(srcW)) meta.set("srcWidth", base::Value(srcW));
  if (srcH != 0 || std::isnan(srcH)) meta.set("srcHeight", base::Value(srcH));
  if (thumbW != 0) meta.set("thumbnailWidth", base::Value(thumbW));
  if (thumbH != 0) meta.set("thumbnailHeight", base::Value(thumbH));
  return meta;
}

// The id has to equal the author string given to textEntry or fileEntry, since the comparison
// assigns parts to the left or right user by it.
std::shared_ptr<UserInfo> user(const std::string& id, const std::string& name) {
  auto u = base::make<UserInfo>();
  u->user_id = id;
  u->name = name;
  return u;
}

// A server part of a shared couple post: a text, or a file described in "object_data".
base::Value textEntry(const std::string& author, const std::string& message) {
  auto entry = base::Value::dictionary();
  // Type 0 marks a text and type 7 a file in these entries. A test below blanks this field to make
  // a part that must be ignored.
  entry.set("type", base::Value(0));
  entry.set("item", base::Value(author));
  entry.set("message", base::Value(message));
  return entry;
}

// The file is nested as JSON text twice: its sizes and duration become a string in "meta_data",
// and the whole file dictionary becomes a string in "object_data". The entry's own type is 7 for
// every file, while kind, inside the file dictionary, says whether it is a picture or a clip. A
// zero width or height is left out.
base::Value fileEntry(const std::string& author, int kind, const std::string& uri, int w = 0, int h = 0) {
  auto meta = base::Value::dictionary();
  if (w) meta.set("srcWidth", base::Value(w));
  if (h) meta.set("srcHeight", base::Value(h));
  // Written for pictures too, but checked on the clips, whose title must read 7''.
  meta.set("duration", base::Value(7));
  auto fileDic = base::Value::dictionary();
  fileDic.set("file_id", base::Value("f_" + uri));
  fileDic.set("uri", base::Value(uri));
  fileDic.set("sub_uri", base::Value(uri + "_s"));
  fileDic.set("type", base::Value(kind));
  fileDic.set("meta_data", base::Value(base::Json::write(meta)));
  auto entry = base::Value::dictionary();
  entry.set("type", base::Value(7));
  entry.set("item", base::Value(author));
  entry.set("object_data", base::Value(base::Json::write(fileDic)));
  return entry;
}

// Wraps the parts in the dictionary updateWithBreakInfo takes. The order of the entries is kept
// and matters, because a later part of one author replaces an earlier one of the same kind.
base::Value couple(std::vector<base::Value> entries) {
  auto dic = base::Value::dictionary();
  dic.set("sharedContents", base::Value::array(std::move(entries)));
  return dic;
}

// Keeps the taps in order with their sender, so a test can tell a tap on the picture from one on
// the video cover by isVideo.
class TapRecorder : public AttachmentDetailViewDelegate {
 public:
  void didTapImageOnAttachmentDetailView(AttachmentDetailView& view, bool isVideo) override {
    taps.push_back({&view, isVideo});
  }
  struct Tap {
    // Not owned: it is compared with a view the test still holds.
    AttachmentDetailView* view;
    bool isVideo;
  };
  std::vector<Tap> taps;
};

// Derives the song's name from the tag of the control that asks, so a control with the wrong tag
// gets the wrong name. Tag 3001 gives "song1.mp3". The controls refer to their data source weakly,
// so a test keeps this object alive itself.
class Songs : public TabrinMusicDataSource {
 public:
  std::string musicName(TabrinMusicControl& control) override {
    return "song" + std::to_string(control.tag() - AttachmentDetailView::kMusicTagBase) + ".mp3";
  }
  std::string musicURL(TabrinMusicControl&) override { return std::string(); }
};

// Adds a recording screen to the controls fixture. Messages sent through Global, such as the
// request to open the media browser, end up in its results, where browsed() picks them out.
class AttachmentDetailViewTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    screen_ = base::make<controls_test::RecordingScreen>();
    // The base fixture is set up first, and the screen is registered before a test makes a view,
    // so no message sent by a tap can go unrecorded.
    Global::addController(screen_);
  }
  void TearDown() override {
    // Work still queued is run while the screen is registered and the base fixture stands; after
    // the next lines it would find neither.
    env_.runUntilIdle();
    screen_.reset();
    Global::resetForTesting();
    ControlsTest::TearDown();
  }

  // Made as a host makes it: insets first, then the width.
  std::shared_ptr<AttachmentDetailView> makeView(double width, gfx::EdgeInsets imageInsets,
                                                 gfx::EdgeInsets contentInsets = {0, 0, 5, 0}) {
    auto view = AttachmentDetailView::create();
    view->setImageEdgeInsets(imageInsets);
    view->setContentEdgeInsets(contentInsets);
    // The height starts at zero, so whatever height a test reads later was worked out by the view.
    // The origin is not zero either, which lets the height test notice a relayout that moves the
    // view.
    view->setFrame(gfx::Rect(10, 20, width, 0));
    view->setBackgroundColor(gfx::Color::white());
    // Taps are converted to window coordinates and sent through the window, so a view has to be in
    // it to receive them. The window also keeps the view until removeFromSuperview, which the
    // loops call between cases.
    window_->addSubview(view);
    return view;
  }

  // The lowest edge of what the view laid out, each block's bottom inset added.
  static double laidOutBottom(AttachmentDetailView& view) {
    // Finds the height a second way, from the frames alone, to compare with the height the view
    // reports. Picture, cover and letter paper count with the image insets; players, text and
    // comparison with the content insets. A picture 160 high from y 0 with a bottom inset of 5
    // gives 165. A view without blocks gives 0.
    double bottom = 0;
    auto take = [&](const ui::View* sub, const gfx::EdgeInsets& insets) {
      if (sub) bottom = std::max(bottom, sub->frame().maxY() + insets.bottom);
    };
    // Picture, cover and text label are asked for with their has... method first, so the getter is
    // called just for a block that exists.
    take(view.hasImageView() ? view.imageView().get() : nullptr, view.imageEdgeInsets());
    take(view.hasVideoView() ? view.videoView().get() : nullptr, view.imageEdgeInsets());
    take(view.textView().get(), view.imageEdgeInsets());
    for (const auto& c : view.musicControlArray()) take(c.get(), view.contentEdgeInsets());
    for (const auto& c : view.voiceControlArray()) take(c.get(), view.contentEdgeInsets());
    take(view.hasTextLabel() ? view.textLabel().get() : nullptr, view.contentEdgeInsets());
    take(view.breakView().get(), view.contentEdgeInsets());
    return bottom;
  }

  // Returns the browse requests that arrived since the last call. The queue is run first because a
  // tap's message may still be waiting in it.
  std::vector<controls_test::RecordingScreen::Result> browsed() {
    env_.runUntilIdle();
    std::vector<controls_test::RecordingScreen::Result> out;
    for (const auto& r : screen_->results)
      if (r.type == kTaskMsgBrowseResource) out.push_back(r);
    // Clears results of other types too, so a test that needs those has to read them before
    // calling this.
    screen_->results.clear();
    return out;
  }

  // Taps through the window rather than calling a handler, so hit testing and gesture wiring are
  // tested as well. The frames must be laid out first, or the centre is that of an empty or stale
  // rectangle.
  void tapCentre(const ui::View& view) {
    const gfx::Rect r = view.convertRectToView(view.bounds(), window_.get());
    driver_->tap(gfx::Point(r.midX(), r.midY()));
  }

  std::shared_ptr<controls_test::RecordingScreen> screen_;
};

// Negative sides widen the picture beyond the view: 296 + 12 + 12 = 320 wide, starting at x -12.
const gfx::EdgeInsets kSpill{0, -12, 5, -12};

// The count tab shown inside a picture, if any.
std::shared_ptr<TabrinLabel> shownTab(const ui::View& picture) {
  // Looks at direct subviews and skips hidden labels, because the view keeps its tab and hides it
  // when the count falls back to one.
  for (const auto& sub : picture.subviews()) {
    auto tab = std::dynamic_pointer_cast<TabrinLabel>(sub);
    if (tab && !tab->isHidden()) return tab;
  }
  return nullptr;
}
const gfx::EdgeInsets kPlain{0, 0, 5, 0};

// Runs every case on a fresh view 296 wide with content insets of 12 at the sides. Pictures and
// letter paper are therefore 320 wide, players and text have 296 - 24 = 272 to fill, and each
// block adds 5 below itself.
TEST_F(AttachmentDetailViewTest, HeightIsTheLaidOutBottomForEveryKindOfAttachment) {
  const std::string note = "今天天气真好，我们去操场跑步吧。晚上还有电影。";
  const std::string text = "送你一朵花[:rose]，生日快乐！\n明天见";
  auto rose = DMEmo::initwithName("rose", "gift/rose.png");
  // Text and letter heights depend on font metrics, so the expected values come from the classes'
  // own measuring, at the widths the view should choose: 272 for the text and 320 for the paper. A
  // wrong inset in the view shows up as a different line count or scale.
  const double textHeight = TTTabrinStyledTextLabel::getContentViewHeightWithContent(text, 272, 16, 0, false, {rose});
  const double noteHeight = TextView::getViewHeight(note, 320, DMLetterPager::convertJson(kPaper));
  const double music = TabrinMusicControl::viewHeight();
  const double voice = VoiceControl::viewHeight();
  struct Case {
    const char* name;
    std::function<void(AttachmentDetailView&)> fill;
    // The height of the whole view, with the bottom inset of each block included.
    double expected;
  };
  // Picture heights scale with the width: 600 x 400 at 320 gives 213.33, and a thumbnail of 150 x
  // 100 gives the same. If either source size is missing, the thumbnail pair is used as a whole,
  // so 160 x 120 gives 240 and the lone source height of 400 plays no part. Without a usable pair
  // the height is 70.
  const std::vector<Case> cases = {
      {"picture with its source size", [](auto& v) { v.updateWithPhotoInfo(*file(3, "", "", sizes(600, 400)), 1, false); },
       400.0 * 320 / 600 + 5},
      {"picture with only a thumbnail size",
       [](auto& v) { v.updateWithPhotoInfo(*file(3, "", "", sizes(0, 0, 150, 100)), 1, false); }, 100.0 * 320 / 150 + 5},
      {"picture whose source width is zero falls back to the thumbnail",
       [](auto& v) { v.updateWithPhotoInfo(*file(3, "", "", sizes(0, 400, 160, 120)), 1, false); }, 120.0 * 320 / 160 + 5},
      {"picture without sizes", [](auto& v) { v.updateWithPhotoInfo(*file(3, ""), 2, false); }, 70 + 5},
      {"picture with sizes that are not numbers",
       [](auto& v) { v.updateWithPhotoInfo(*file(3, "", "", sizes(kNaN, kNaN)), 1, true); }, 70 + 5},
      {"video cover", [](auto& v) { v.updateWithVideoInfo(*file(5, "", "", sizes(640, 320)), 1); }, 160 + 5},
      {"letter paper", [&](auto& v) {
         auto paper = base::make<ContentInfo>();
         paper->object_data = kPaper;
         v.updateWithNoteInfo(*paper, note);
       }, noteHeight + 5},
      {"two songs", [](auto& v) { v.updateWithMusicInfos({file(4, "m1"), file(4, "m2")}); }, 2 * (music + 5)},
      {"two voice clips", [](auto& v) { v.updateWithVoiceInfos({file(6, "v1", "", {}, "3"), file(6, "v2", "", {}, "12")}); },
       2 * (voice + 5)},
      {"text with a gift", [&](auto& v) { v.updateWithText(text, {rose}); }, textHeight + 5},
      {"picture, song, clip and text in that order", [&](auto& v) {
         // Filled from the bottom block to the top one, so a view that stacked blocks in the order
         // of the calls would fail the second half of the test.
         v.updateWithText(text, {rose});
         v.updateWithVoiceInfos({file(6, "v1", "", {}, "3")});
         v.updateWithMusicInfos({file(4, "m1")});
         v.updateWithPhotoInfo(*file(3, "", "", sizes(320, 160)), 1, false);
       }, 160 + 5 + music + 5 + voice + 5 + textHeight + 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = makeView(296, kSpill, gfx::EdgeInsets(0, 12, 5, 12));
    c.fill(*view);
    // The fills add blocks; the height is read after relayout has placed them and set the frame.
    view->relayout();
    EXPECT_NEAR(view->frame().height(), c.expected, 0.01);
    // The line above compares with the table, this one with the real frames. Together they catch a
    // height that is right while a block lies elsewhere, and the reverse.
    EXPECT_NEAR(view->frame().height(), laidOutBottom(*view), 0.01);
    EXPECT_NEAR(view->frame().minX(), 10, 1e-9) << "the view keeps its place";
    EXPECT_NEAR(view->frame().minY(), 20, 1e-9);
    EXPECT_EQ(view->frame().width(), 296);
    if (view->hasImageView()) {
      EXPECT_EQ(view->imageView()->frame().origin.x, -12) << "the picture spills past both sides";
      EXPECT_EQ(view->imageView()->frame().width(), 320);
    }
    // Takes the view out of the shared window before the next case puts another at the same place.
    view->removeFromSuperview();
  }
  // Blocks follow each other in the fixed order, whatever order they were filled in.
  auto view = makeView(296, kSpill, gfx::EdgeInsets(0, 12, 5, 12));
  view->updateWithText(text, {rose});
  view->updateWithVoiceInfos({file(6, "v1", "", {}, "3")});
  view->updateWithMusicInfos({file(4, "m1")});
  view->updateWithPhotoInfo(*file(3, "", "", sizes(320, 160)), 1, false);
  view->relayout();
  EXPECT_EQ(view->imageView()->frame().minY(), 0);
  // y 165 is the picture's 160 plus 5, and 272 is the width between the content insets.
  EXPECT_EQ(view->musicControlArray()[0]->frame(), gfx::Rect(12, 165, 272, music));
  // A clip is 100 wide however much room there is, unlike the song above it, which fills the row.
  EXPECT_EQ(view->voiceControlArray()[0]->frame(), gfx::Rect(12, 165 + music + 5, 100, voice));
  EXPECT_NEAR(view->textLabel()->frame().minY(), 165 + music + 5 + voice + 5, 0.01);
  EXPECT_EQ(view->textLabel()->frame().width(), 272);
}

// A picture carries the mark and the tab when there is one; otherwise the video cover does. Both
// are created once and then shown or hidden on later fills.
TEST_F(AttachmentDetailViewTest, CountTabAndPlayMarkSitOnThePictureOrTheLoneCover) {
  auto view = makeView(296, kSpill);
  view->updateWithPhotoInfo(*file(3, "", "", sizes(600, 400)), 1, false);
  EXPECT_FALSE(shownTab(*view->imageView())) << "one picture has no tab";
  view->updateWithPhotoInfo(*file(3, "", "", sizes(600, 400)), 3, true);
  auto tab = view->countLabel();
  ASSERT_TRUE(tab);
  EXPECT_FALSE(tab->isHidden());
  EXPECT_EQ(tab->text(), "组图(3张)");
  EXPECT_EQ(tab->superview(), view->imageView().get());
  // From y -15 with a height of 30, half of the tab lies above the picture's edge, so 15 points
  // remain to be seen when the picture clips.
  EXPECT_EQ(tab->frame(), gfx::Rect(40, -15, 60, 30));
  auto mark = view->videoMark();
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->superview(), view->imageView().get());
  // Centred in the picture's own coordinates: 320 / 2 = 160 across and 213.33 / 2 down, whatever
  // the spill does to the picture's place in the view.
  EXPECT_EQ(mark->center(), gfx::Point(160, 400.0 * 320 / 600 / 2));
  EXPECT_EQ(mark->image(), gfx::Image::named("show_main_video_btn"));
  // Refilled with one picture the tab goes away; nothing is added twice.
  const auto subviews = view->subviews().size();
  view->updateWithPhotoInfo(*file(3, "", "", sizes(600, 400)), 1, false);
  // tab still points at the label from the fill with three pictures, so this shows that the same
  // label was hidden and not replaced.
  EXPECT_TRUE(tab->isHidden());
  EXPECT_FALSE(shownTab(*view->imageView()));
  EXPECT_EQ(view->subviews().size(), subviews);

  // A video without a picture: its cover carries the mark and the count.
  auto lone = makeView(296, kPlain);
  lone->updateWithVideoInfo(*file(5, "", "", sizes(200, 100)), 2);
  ASSERT_TRUE(lone->videoMark());
  EXPECT_EQ(lone->videoMark()->superview(), lone->videoView().get());
  // A 200 x 100 cover at 296 is 148 high, so its middle is (148, 74).
  EXPECT_EQ(lone->videoMark()->center(), gfx::Point(148, 74));
  ASSERT_TRUE(lone->countLabel());
  EXPECT_EQ(lone->countLabel()->text(), "视频(2个)");
  EXPECT_EQ(lone->videoView()->tag(), AttachmentDetailView::kVideoTag);
  lone->updateWithVideoInfo(*file(5, "", "", sizes(200, 100)), 1);
  EXPECT_TRUE(lone->countLabel()->isHidden());
  EXPECT_EQ(lone->videoView()->subviews().size(), 2u) << "the mark and the tab, once each";

  // Cover and letter text, rendered: the placeholder with the mark, then the paper below.
  auto page = makeView(300, kPlain);
  // At 300 wide a 300 x 150 cover is drawn at its own size, so the probes below can use plain
  // numbers: the mark's centre is (150, 75) and the cover ends at y 150.
  page->setFrame(gfx::Rect(10, 0, 300, 0));
  auto paper = base::make<ContentInfo>();
  paper->object_data = kPaper;
  page->updateWithVideoInfo(*file(5, "", "", sizes(300, 150)), 2);
  page->updateWithNoteInfo(*paper, "今天天气真好，我们去操场跑步吧。");
  page->relayout();
  env_.runUntilIdle();
  auto image = render(*page, "attachment-detail-video-letter");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 20, 20).near(223, 227, 232, 16)) << probe(*image, 20, 20);
  // 16 points left of the centre is inside the disc but beside the triangle; x 152 below is inside
  // the triangle.
  const auto disc = probe(*image, 134, 75);
  EXPECT_TRUE(disc.a > 200 && disc.r < 130 && disc.g < 130) << "the play mark's disc " << disc;
  EXPECT_TRUE(probe(*image, 152, 75).near(255, 255, 255, 30)) << "its triangle " << probe(*image, 152, 75);
  // The rectangle lies within the visible part of the tab, x 40 to 100 and y 0 to 15, with a small
  // margin.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(42, 1, 56, 13), 255, 77, 77, 60)) << "the count tab";
  // The cover's 150 plus its bottom inset of 5.
  const double paperTop = 155;
  EXPECT_NEAR(page->textView()->frame().minY(), paperTop, 0.01);
  // Searches a band for the text colour instead of probing a point, since the place of a glyph
  // depends on the font.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(0, paperTop + 60, 300, 40), 0x33, 0x33, 0x33, 30)) << "the paper's text";
}

// Fills everything twice and ends each round with empty lists. The second round must not add a
// control, and an empty list must not remove one.
TEST_F(AttachmentDetailViewTest, RepeatedFillsBuildPlayersLetterTextAndComparisonOnce) {
  auto songs = std::make_shared<Songs>();
  auto view = makeView(300, kPlain);
  view->setDataSource(songs);
  const auto left = user("20001", "甲"), right = user("20002", "乙");
  const auto info = couple({textEntry("20001", "hi"), fileEntry("20001", 3, "http://pics.example/l", 600, 300)});
  auto paper = base::make<ContentInfo>();
  paper->object_data = kPaper;
  for (int round = 0; round < 2; ++round) {
    view->updateWithMusicInfos({file(4, "http://m.example/a.mp3"), file(4, "http://m.example/b.mp3")});
    view->updateWithVoiceInfos({file(6, "http://v.example/a.amr", "", {}, "4")});
    view->updateWithNoteInfo(*paper, "信纸上的字");
    view->updateWithBreakInfo(info, left, right);
    view->updateWithMusicInfos({});
    view->updateWithVoiceInfos({});
  }
  ASSERT_EQ(view->musicControlArray().size(), 2u);
  ASSERT_EQ(view->voiceControlArray().size(), 1u);
  // Two songs, one clip, the letter text and the comparison. A second copy of any of them would
  // raise the count.
  EXPECT_EQ(view->subviews().size(), 2u + 1u + 1u + 1u);
  // Each song control names its own part to the data source.
  for (int i = 0; i < 2; ++i) {
    const auto& control = view->musicControlArray()[i];
    EXPECT_EQ(control->tag(), 3000 + i);
    EXPECT_EQ(control->dataSource().lock(), songs);
    EXPECT_EQ(songs->musicName(*control), "song" + std::to_string(i) + ".mp3");
    EXPECT_EQ(control->borderColor(), gfx::Color::fromRGB255(231, 227, 231));
  }
  EXPECT_EQ(view->musicControlArray()[1]->identifier(), "http://m.example/b.mp3_4");
  const auto& clip = view->voiceControlArray()[0];
  EXPECT_EQ(clip->titleLabel()->text(), "4''");
  EXPECT_FLOAT_EQ(clip->voiceDuration(), 4);
  EXPECT_EQ(clip->identifier(), "http://v.example/a.amr_4");
  EXPECT_FALSE(view->textView()->isUserInteractionEnabled());
}

// The height follows the photo's ratio, is raised to two thirds of the width, and is then lowered
// to the screen's height less 124. The order of these two limits matters and the last case fixes
// it.
TEST_F(AttachmentDetailViewTest, ComparisonPhotoHeightIsClampedAndNeverDividesByZero) {
  const double maximum = gfx::Screen::bounds().height() - 124;
  struct Case {
    const char* name;
    Item photo;
    double width;
    double expected;
  };
  // Traced at width 150: 600 x 300 gives 75 and is raised to 100; 300 x 400 gives 200 and stays;
  // 100 x 1000 gives 1500 and is cut to the maximum. The last case gives 90 at width 900, is
  // raised to 600 and still has to end at the maximum, so it needs a test screen less than 724
  // high.
  const Case cases[] = {
      {"wide photo raised to two thirds", file(3, "", "", sizes(600, 300)), 150, 100},
      {"in between", file(3, "", "", sizes(300, 400)), 150, 200},
      {"tall photo lowered to the screen's room", file(3, "", "", sizes(100, 1000)), 150, maximum},
      {"thumbnail sizes when the source has a zero", file(3, "", "", sizes(0, 300, 100, 120)), 150, 180},
      {"no sizes: square", file(3, ""), 150, 150},
      {"sizes that are not numbers: square", file(3, "", "", sizes(kNaN, 10)), 150, 150},
      {"no photo: square", nullptr, 150, 150},
      {"maximum wins over minimum", file(3, "", "", sizes(10, 1)), 900, maximum},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Computed from width and photo alone, without a view; the "no photo" case passes a null
    // pointer here.
    EXPECT_DOUBLE_EQ(AttachmentDetailView::computeBreakPhotoHeightWithWidth(c.width, c.photo.get()), c.expected);
  }
}

// Parts arrive in one mixed list. Each goes to the left or right user by author and to photo, clip
// or text by type, and this test reads the result back from the block's subviews.
TEST_F(AttachmentDetailViewTest, ComparisonSortsThePartsByAuthorAndMirrorsTheLabels) {
  const auto left = user("20001", "甲"), right = user("20002", "乙");
  const std::string longText = "今天一起去了图书馆，又一起吃了午饭，下午还去看了一场很长很长的电影，晚上散步回来。";
  struct Case {
    const char* name;
    std::vector<base::Value> entries;
    bool voiceRow;
    const char* leftPhoto;
    const char* rightPhoto;
    std::string leftText;
    std::string rightText;
  };
  // A text of the left user with its type blanked. It must not become the left message, which is
  // why the second case expects nothing after "@甲 : ".
  auto noType = textEntry("20001", "不算");
  noType.set("type", base::Value());
  // In the second case the left user's second photo replaces the first, the right user's second
  // text replaces the first, and the parts of 20003 belong to neither side. The lone clip on the
  // right is dropped, because a voice row needs a clip on both sides.
  const std::vector<Case> cases = {
      {"both clips: a voice row",
       {fileEntry("20001", 3, "http://p/l", 600, 300), fileEntry("20002", 3, "http://p/r"), fileEntry("20001", 6, "http://v/l"),
        fileEntry("20002", 6, "http://v/r"), textEntry("20001", "短"), textEntry("20002", longText)},
       true, "http://p/l", "http://p/r", "@甲 : 短", "@乙 : " + longText},
      {"one clip: no voice row; strangers, untyped and later parts",
       {fileEntry("20001", 3, "http://p/old", 600, 300), fileEntry("20001", 3, "http://p/l", 600, 300),
        fileEntry("20003", 3, "http://p/x"), fileEntry("20002", 6, "http://v/r"), noType, textEntry("20003", "陌生人"),
        textEntry("20002", "第一句"), textEntry("20002", "第二句")},
       false, "http://p/l", "", "@甲 : ", "@乙 : 第二句"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = makeView(300, kPlain);
    view->updateWithBreakInfo(couple(c.entries), left, right);
    auto block = view->breakView();
    ASSERT_TRUE(block);
    EXPECT_EQ(view->leftPhotoContent() ? view->leftPhotoContent()->itemURL : "", c.leftPhoto);
    EXPECT_EQ(view->rightPhotoContent() ? view->rightPhotoContent()->itemURL : "", c.rightPhoto);
    std::shared_ptr<BreakPhotosView> photos;
    std::shared_ptr<PKCompareView> voices;
    std::vector<std::shared_ptr<TTTabrinStyledTextLabel>> labels;
    // The subviews are told apart by type, so their order matters for the labels alone: the left
    // one has to be added before the right one.
    for (const auto& sub : block->subviews()) {
      if (auto p = std::dynamic_pointer_cast<BreakPhotosView>(sub)) photos = p;
      if (auto v = std::dynamic_pointer_cast<PKCompareView>(sub)) voices = v;
      if (auto l = std::dynamic_pointer_cast<TTTabrinStyledTextLabel>(sub)) labels.push_back(l);
    }
    ASSERT_TRUE(photos);
    ASSERT_EQ(labels.size(), 2u);
    // The right photo of the first case has no sizes and would be square, 150 high, on its own.
    // The block is 100 high, as the left photo asks.
    EXPECT_EQ(photos->frame(), gfx::Rect(0, 0, 300, 100)) << "600 x 300 at 150 is raised to 100";
    // Follows the top of the labels: 105 under the photos, and further down by a clip's height
    // plus 5 when there is a voice row.
    double y = 100 + 5;
    EXPECT_EQ(voices != nullptr, c.voiceRow);
    if (voices) {
      EXPECT_EQ(voices->frame(), gfx::Rect(0, 105, 300, VoiceControl::viewHeight()));
      EXPECT_FALSE(voices->showSeperator());
      // The two halves get their frames in the compare view's own layout, so it is run before they
      // are read.
      voices->layoutIfNeeded();
      // Two halves with a gap of 10: (300 - 10) / 2 = 145, and the right one starts at 155. The
      // labels keep to the same 145 as their greatest width.
      EXPECT_EQ(voices->leftView()->frame(), gfx::Rect(0, 0, 145, VoiceControl::viewHeight()));
      EXPECT_EQ(voices->rightView()->frame(), gfx::Rect(155, 0, 145, VoiceControl::viewHeight()));
      auto clip = std::dynamic_pointer_cast<VoiceControl>(voices->leftView());
      ASSERT_TRUE(clip);
      EXPECT_EQ(clip->identifier(), "f_http://v/l_http://v/l");
      EXPECT_EQ(clip->titleLabel()->text(), "7''");
      y += VoiceControl::viewHeight() + 5;
    }
    const auto& l = labels[0];
    const auto& r = labels[1];
    EXPECT_EQ(l->plainText(), c.leftText);
    EXPECT_EQ(r->plainText(), c.rightText);
    EXPECT_EQ(l->frame().minY(), y);
    EXPECT_EQ(r->frame().minY(), y);
    EXPECT_EQ(l->frame().height(), r->frame().height()) << "both take the taller height";
    EXPECT_EQ(l->frame().minX(), 0);
    EXPECT_DOUBLE_EQ(r->frame().maxX(), 300) << "flush with the right edge";
    EXPECT_LE(l->frame().width(), 145);
    EXPECT_LE(r->frame().width(), 145);
    // The block ends with its labels and has no inset of its own; the 5 below it is added by the
    // view, as the height after relayout shows.
    EXPECT_EQ(block->frame(), gfx::Rect(0, 0, 300, y + l->frame().height()));
    view->relayout();
    EXPECT_DOUBLE_EQ(view->frame().height(), block->frame().height() + 5);
    view->removeFromSuperview();
  }
  // The long right message wraps: the short left one takes its height.
  auto view = makeView(300, kPlain);
  view->updateWithBreakInfo(couple({textEntry("20001", "短"), textEntry("20002", longText)}), left, right);
  // The height of a label with one short line: the text measured at 135, which is 145 less 10,
  // plus 10 for the label's own margin. The measured string names the user with the id in
  // brackets, a form that the label shows without the id.
  const double single = TTTabrinStyledTextLabel::getContentViewHeightWithContent("@甲(20001) : 短", 135, 14, 0) + 10;
  double labelHeight = 0;
  // Keeps the height of the last label found; either would do, since both take the taller one's
  // height.
  for (const auto& sub : view->breakView()->subviews())
    if (auto lb = std::dynamic_pointer_cast<TTTabrinStyledTextLabel>(sub)) labelHeight = lb->frame().height();
  EXPECT_GT(labelHeight, single * 2);
  // Nothing is built without a dictionary.
  auto empty = makeView(300, kPlain);
  // A null value stands for a post without couple data, and the block must then stay unbuilt.
  empty->updateWithBreakInfo(base::Value(), left, right);
  EXPECT_FALSE(empty->breakView());
}

// Picture and cover report to the delegate, while the comparison's photos send a browse message
// through Global. The two paths are checked one after the other.
TEST_F(AttachmentDetailViewTest, TapsReachTheDelegateAndComparisonPhotosOpenTheBrowser) {
  auto recorder = std::make_shared<TapRecorder>();
  auto view = makeView(296, kPlain);
  view->setDelegate(recorder);
  view->updateWithPhotoInfo(*file(3, "", "", sizes(300, 150)), 1, false);
  view->updateWithVideoInfo(*file(5, "", "", sizes(300, 150)), 1);
  // Places the cover under the picture; before this both could cover the same point and the taps
  // would not tell them apart.
  view->relayout();
  tapCentre(*view->imageView());
  tapCentre(*view->videoView());
  ASSERT_EQ(recorder->taps.size(), 2u);
  EXPECT_EQ(recorder->taps[0].view, view.get());
  EXPECT_FALSE(recorder->taps[0].isVideo);
  EXPECT_TRUE(recorder->taps[1].isVideo);

  // A couple post with only the left photo: the left opens it, the right does nothing.
  auto pair = makeView(300, kPlain);
  pair->updateWithBreakInfo(couple({fileEntry("20001", 3, "http://p/l", 600, 300)}), user("20001", "甲"),
                            user("20002", "乙"));
  pair->relayout();
  std::shared_ptr<BreakPhotosView> photos;
  for (const auto& sub : pair->breakView()->subviews())
    if (auto p = std::dynamic_pointer_cast<BreakPhotosView>(sub)) photos = p;
  ASSERT_TRUE(photos);
  // Called for its side effect: it empties the recorder, so the checks below see the messages of
  // their own taps.
  browsed();
  // The empty side is tapped first, so a message sent for it could not be mistaken for the left
  // one's.
  tapCentre(*photos->rightImageView());
  EXPECT_TRUE(browsed().empty());
  tapCentre(*photos->leftImageView());
  auto sent = browsed();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].result, 0);
  ASSERT_EQ(sent[0].arg.count(), 1u);
  // Compares the pointers: the browser gets the very item the view holds, not an equal copy.
  EXPECT_EQ(sent[0].arg[0].objectAs<ContentInfo>(), pair->leftPhotoContent());
}

class SideRecorder : public BreakPhotosViewDelegate {
 public:
  void actionTappedLeft(bool left) override { sides.push_back(left); }
  std::vector<bool> sides;
};

// The compare view leaves a gap of 10 for its separator, and the couple's photos meet in the
// middle without one.
TEST_F(AttachmentDetailViewTest, CompareViewAndCouplePhotosSplitTheirWidth) {
  auto compare = PKCompareView::create(gfx::Rect(0, 0, 210, 40));
  EXPECT_TRUE(compare->showSeperator());
  auto a = ui::View::create(), b = ui::View::create(), c = ui::View::create();
  compare->setupLeftView(a, b);
  // View a moves from left to right while b and the old left place are replaced. Taking out the
  // earlier views must not leave a detached, which its frame below shows.
  compare->setupLeftView(c, a);
  EXPECT_EQ(b->superview(), nullptr) << "an earlier view is taken out";
  // (210 - 10) / 2 = 100 for each side, so the right one starts at 110 and the separator sits at
  // 105, the middle of the gap.
  EXPECT_EQ(c->frame(), gfx::Rect(0, 0, 100, 40));
  EXPECT_EQ(a->frame(), gfx::Rect(110, 0, 100, 40));
  ASSERT_TRUE(compare->seperator());
  EXPECT_FALSE(compare->seperator()->isHidden());
  EXPECT_DOUBLE_EQ(compare->seperator()->frame().midX(), 105);
  compare->setShowSeperator(false);
  compare->layoutIfNeeded();
  EXPECT_TRUE(compare->seperator()->isHidden());

  auto photos = BreakPhotosView::create(gfx::Rect(0, 0, 200, 120));
  window_->addSubview(photos);
  auto recorder = std::make_shared<SideRecorder>();
  photos->setDelegate(recorder);
  photos->layoutIfNeeded();
  EXPECT_EQ(photos->leftImageView()->frame(), gfx::Rect(0, 0, 100, 120));
  EXPECT_EQ(photos->rightImageView()->frame(), gfx::Rect(100, 0, 100, 120));
  EXPECT_TRUE(photos->leftImageView()->clipsToBounds());
  EXPECT_EQ(photos->leftImageView()->contentMode(), ui::ContentMode::ScaleAspectFill);
  tapCentre(*photos->rightImageView());
  tapCentre(*photos->leftImageView());
  // The right side is tapped first, so the order of the values also shows that the sides are not
  // swapped.
  EXPECT_EQ(recorder->sides, (std::vector<bool>{false, true}));
}

// Renders two views and probes their pixels. Probe points are in the view's own coordinates, so x
// 0 is the view's left edge and the picture begins at -12.
TEST_F(AttachmentDetailViewTest, RendersPictureTabPlayersTextAndComparison) {
  auto cache = net::ImageCache::shared();
  // 60 x 40 has the same ratio as the 600 x 400 in the metadata, so it fills the picture evenly.
  // Plain colours make a probe independent of scaling.
  const auto blue = controls_test::swatch(60, 40, gfx::Color::fromRGB255(40, 90, 200));
  const auto green = controls_test::swatch(40, 40, gfx::Color::fromRGB255(40, 170, 80));
  auto bytes = [](const std::shared_ptr<gfx::Image>& image) {
    const base::Bytes png = image->pngData();
    return std::string(png.begin(), png.end());
  };
  // Puts the pictures in the shared cache under the addresses used below, so loading them needs no
  // server.
  ASSERT_TRUE(cache->store("http://pics.example/full.png", bytes(blue), false));
  ASSERT_TRUE(cache->store("http://pics.example/left.png", bytes(green), false));

  auto songs = std::make_shared<Songs>();
  auto view = makeView(296, kSpill, gfx::EdgeInsets(0, 12, 5, 12));
  view->setDataSource(songs);
  view->setFrame(gfx::Rect(12, 0, 296, 0));
  view->updateWithPhotoInfo(*file(3, "http://pics.example/full.png", "", sizes(600, 400)), 3, true);
  view->updateWithMusicInfos({file(4, "http://m.example/a.mp3")});
  view->updateWithVoiceInfos({file(6, "http://v.example/a.amr", "", {}, "9")});
  view->updateWithText("周末去爬山，风景很好！", {});
  view->relayout();
  // The placeholder is an image too, so waiting for any image would end at once and the probes
  // would see the default picture.
  ASSERT_TRUE(env_.runUntil([&] { return view->imageView()->image() && view->imageView()->image() != gfx::Image::named("common_pic_default"); }));
  env_.runUntilIdle();
  auto image = render(*view, "attachment-detail-picture-players-text");
  ASSERT_TRUE(image);
  const double pic = 400.0 * 320 / 600;
  EXPECT_TRUE(probe(*image, 20, 100).near(40, 90, 200)) << probe(*image, 20, 100);
  EXPECT_TRUE(probe(*image, 292, 100).near(40, 90, 200)) << "the picture reaches past the right inset";
  // The count tab's lower half shows at the picture's top edge (x 40 inside the picture, which
  // starts 12 points left of the view): deep red at 0.7 over the blue.
  EXPECT_TRUE(probe(*image, 30, 3).near(133, 27, 60, 20)) << probe(*image, 30, 3);
  EXPECT_TRUE(probe(*image, 86, 3).near(133, 27, 60, 20)) << probe(*image, 86, 3);
  EXPECT_TRUE(probe(*image, 92, 3).near(40, 90, 200)) << "60 wide";
  EXPECT_TRUE(probe(*image, 30, 17).near(40, 90, 200)) << "15 points show";
  // The play mark is a dark disc in the middle of the picture.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(135, pic / 2 - 18, 10, 36), 20, 40, 90, 40));
  // The song player's ground and the clip's ground.
  const double musicTop = pic + 5;
  EXPECT_TRUE(probe(*image, 290, musicTop + 3).near(255, 251, 255, 4)) << probe(*image, 290, musicTop + 3);
  const double voiceTop = musicTop + TabrinMusicControl::viewHeight() + 5;
  EXPECT_TRUE(probe(*image, 12 + 95, voiceTop + 25).near(255, 251, 255, 4)) << probe(*image, 12 + 95, voiceTop + 25);
  // x 162 is past the clip's right edge at 12 + 100 = 112. The tolerance of 2 is tight because the
  // clip's ground differs from white by just 4 in green.
  EXPECT_TRUE(probe(*image, 12 + 150, voiceTop + 25).near(255, 255, 255, 2)) << "the clip is 100 wide";
  // Grey text under the players.
  const double textTop = voiceTop + VoiceControl::viewHeight() + 5;
  EXPECT_TRUE(hasInk(*image, gfx::Rect(12, textTop, 200, 20), 128, 128, 128, 30));

  auto pair = makeView(300, kPlain);
  pair->setFrame(gfx::Rect(10, 0, 300, 0));
  pair->updateWithBreakInfo(
      couple({fileEntry("20001", 3, "http://pics.example/left.png", 600, 300), textEntry("20001", "我们的合照"),
              textEntry("20002", "好开心")}),
      user("20001", "甲"), user("20002", "乙"));
  pair->relayout();
  ASSERT_TRUE(env_.runUntil([&] {
    // Waits for the left photo alone; the right user sent none, so waiting for both would never
    // end.
    for (const auto& sub : pair->breakView()->subviews())
      if (auto p = std::dynamic_pointer_cast<BreakPhotosView>(sub)) return p->leftImageView()->image() != nullptr;
    return false;
  }));
  auto pairImage = render(*pair, "attachment-detail-couple-comparison");
  ASSERT_TRUE(pairImage);
  // The middle of the left half, which is 150 x 100; x 225 below is the middle of the right half.
  EXPECT_TRUE(probe(*pairImage, 75, 50).near(40, 170, 80)) << probe(*pairImage, 75, 50);
  EXPECT_TRUE(probe(*pairImage, 225, 50).near(130, 130, 130, 4)) << "the side without a photo stays grey";
  // Both labels: grey border, dark grey text.
  EXPECT_TRUE(hasInk(*pairImage, gfx::Rect(0, 105, 145, 30), 90, 90, 90, 30));
  EXPECT_TRUE(hasInk(*pairImage, gfx::Rect(155, 105, 145, 30), 90, 90, 90, 30));
  // The cache is shared by the whole process, so the pictures are taken out again and later tests
  // do not find them.
  cache->remove("http://pics.example/full.png", false);
  cache->remove("http://pics.example/left.png", false);
}

}  // namespace
}  // namespace attachment_detail_view_test
