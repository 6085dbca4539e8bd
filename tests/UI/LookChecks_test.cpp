// The screen checks' own cases: each kind of defect planted on a plain window is found, and
// the same screen without it passes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PickerView.h"
#include "Platform/Kit/ScrollView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/LookChecks.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinLabel.h"

namespace look_checks_test {
namespace {

using controls_test::ControlsTest;

class LookChecksTest : public ControlsTest {
 protected:
  std::shared_ptr<ui::Label> label(ui::View& parent, const gfx::Rect& frame, const std::string& text,
                                   const gfx::Color& colour) {
    auto l = ui::Label::create(frame);
    l->setText(text);
    l->setFont(gfx::Font::systemFont(15));
    l->setTextColor(colour);
    parent.addSubview(l);
    return l;
  }
  std::shared_ptr<ui::View> card(const gfx::Rect& frame, const gfx::Color& ground) {
    auto v = ui::View::create(frame);
    v->setBackgroundColor(ground);
    window_->addSubview(v);
    return v;
  }
  static std::vector<std::string> contrast() {
    std::vector<std::string> out;
    for (const auto& f : lookcheck::contrastFaults()) out.push_back(f.what);
    return out;
  }
  static std::vector<std::string> cuts() {
    std::vector<std::string> out;
    for (const auto& f : lookcheck::cutFaults()) out.push_back(f.what);
    return out;
  }
};

TEST_F(LookChecksTest, TextUnderFourAndAHalfToOneOnItsGroundIsFound) {
  struct Case {
    const char* what;
    gfx::Color ground, text;
    bool readable;
  } cases[] = {
      {"black on white", gfx::Color::white(), gfx::Color::black(), true},
      {"white on white", gfx::Color::white(), gfx::Color::white(), false},
      {"white on yellow", gfx::Color::fromRGB255(250, 210, 40), gfx::Color::white(), false},
      {"black on blue", gfx::Color::fromRGB255(40, 90, 200), gfx::Color::black(), false},
      {"white on blue", gfx::Color::fromRGB255(40, 90, 200), gfx::Color::white(), true},
      {"pale grey on white", gfx::Color::white(), gfx::Color::fromRGB255(170, 170, 170), false},
      {"dark grey on white", gfx::Color::white(), gfx::Color::fromRGB255(110, 110, 110), true},
      {"black at 30% on white", gfx::Color::white(), gfx::Color::black().withAlpha(0.3), false},
  };
  for (const auto& c : cases) {
    auto ground = card(gfx::Rect(20, 100, 200, 40), c.ground);
    label(*ground, gfx::Rect(10, 5, 180, 30), "消费查询 200", c.text);
    EXPECT_EQ(c.readable, contrast().empty()) << c.what;
    ground->removeFromSuperview();
  }
}

// A row that draws its own date in its draw method, as list cells do, with no label.
class DatedRow : public ui::View {
 public:
  explicit DatedRow(const gfx::Rect& frame) : ui::View(frame) {}
  gfx::Color dateColour;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect&) override {
    context.drawText("2026-12-30 18:05", gfx::Point(10, 8), gfx::Font::systemFont(12), dateColour);
  }
};

// Words drawn by other than a label are judged too: a dialog's message (a styled text), a
// cell's date drawn by the cell itself, and a chat bubble's words, each run by its own ink.
TEST_F(LookChecksTest, ADialogsMessageACellsDateAndABubblesWordAreJudged) {
  const gfx::Color pale = gfx::Color::fromRGB255(190, 190, 190), dark = gfx::Color::fromRGB255(80, 80, 80);
  {
    SCOPED_TRACE("a dialog's message");
    auto dialog = MaskView::create(window_->bounds(), true, "提示", "<span>需要8级</span>");
    dialog->show();
    dialog->layoutIfNeeded();
    const auto found = [&](const gfx::Color& colour) {
      dialog->contentLabel().setTextColor(colour);
      dialog->contentLabel().setNeedsDisplay();
      std::vector<std::string> message;
      for (const auto& f : contrast())
        if (f.find("需要") != std::string::npos) message.push_back(f);
      return message.size();
    };
    EXPECT_EQ(1u, found(pale));
    EXPECT_EQ(0u, found(dark));
    dialog->removeFromSuperview();
  }
  {
    SCOPED_TRACE("a cell's date");
    auto row = std::make_shared<DatedRow>(gfx::Rect(0, 100, 320, 40));
    row->setBackgroundColor(gfx::Color::white());
    window_->addSubview(row);
    row->dateColour = pale;
    const auto found = contrast();
    ASSERT_EQ(1u, found.size());
    EXPECT_NE(std::string::npos, found[0].find("\"2026-12-30 18:05\"")) << found[0];
    row->dateColour = dark;
    row->setNeedsDisplay();
    EXPECT_TRUE(contrast().empty());
    row->removeFromSuperview();
  }
  {
    SCOPED_TRACE("a bubble's word");
    // White words on a pale green bubble are found; a mention's blue run on a dark green one is
    // found by its own ink while the white words around it read.
    struct Case {
      gfx::Color bubble;
      std::size_t faults;
      const char* word;
    } cases[] = {
        {gfx::Color::fromRGB255(140, 215, 100), 1, "hi"},
        {gfx::Color::fromRGB255(20, 90, 40), 1, "Tom"},
    };
    for (const auto& c : cases) {
      auto bubble = card(gfx::Rect(20, 200, 220, 40), c.bubble);
      auto words = TTTabrinStyledTextLabel::create(gfx::Rect(10, 10, 200, 20));
      words->setFont(gfx::Font::systemFont(15));
      words->setTextColor(gfx::Color::white());
      words->setBackgroundColor(gfx::Color::clear());
      words->setText(TTTabrinStyledText::textFromTabrinText("hi @Tom(1234) yo", true, false));
      bubble->addSubview(words);
      const auto found = contrast();
      EXPECT_EQ(c.faults, found.size()) << c.word;
      for (const auto& f : found) EXPECT_NE(std::string::npos, f.find(c.word)) << f;
      bubble->removeFromSuperview();
    }
  }
}

// A view rendered alone (a cell, as the view tests render them) is looked at as a screen is:
// its pale date fails the render, judged over its window's ground where it draws none; a name
// cut by its own edge or a badge running past its card fails too; the same view mended passes.
TEST_F(LookChecksTest, AViewRenderedAloneIsJudgedAsAScreenIs) {
  const gfx::Color grey = gfx::Color::fromRGB255(128, 128, 128), dark = gfx::Color::fromRGB255(110, 110, 110);
  auto row = std::make_shared<DatedRow>(gfx::Rect(0, 100, 320, 40));
  window_->addSubview(row);
  row->dateColour = grey;
  EXPECT_NONFATAL_FAILURE(controls_test::render(*row, "look-alone-pale-date"), "\"2026-12-30 18:05\"");
  EXPECT_EQ(1u, lookcheck::contrastFaults(lookcheck::Scene{row.get()}).size());
  row->dateColour = dark;
  row->setNeedsDisplay();
  EXPECT_TRUE(lookcheck::contrastFaults(lookcheck::Scene{row.get()}).empty());
  // On a dark window the same clear row's dark date is unreadable: its ground is the window's.
  window_->setBackgroundColor(gfx::Color::fromRGB255(30, 30, 30));
  EXPECT_EQ(1u, lookcheck::contrastFaults(lookcheck::Scene{row.get()}).size());
  window_->setBackgroundColor(gfx::Color::white());

  // A cell that is in no window, its name cut by its bottom edge.
  auto cell = ui::View::create(gfx::Rect(0, 0, 200, 30));
  cell->setBackgroundColor(gfx::Color::white());
  auto name = label(*cell, gfx::Rect(10, 12, 120, 30), "排行名字", gfx::Color::black());
  EXPECT_NONFATAL_FAILURE(controls_test::render(*cell, "look-alone-cut-name"), "cut by");
  name->setFrame(gfx::Rect(10, 5, 120, 20));
  EXPECT_TRUE(lookcheck::cutFaults(lookcheck::Scene{cell.get()}).empty());
  // A badge that starts on its card inside the cell and runs past the card's side.
  auto badge = ui::View::create(gfx::Rect(150, 5, 40, 20));
  badge->setBackgroundColor(gfx::Color::white());
  cell->addSubview(badge);
  label(*badge, gfx::Rect(20, 0, 40, 20), "99+", gfx::Color::black());
  EXPECT_NONFATAL_FAILURE(controls_test::render(*cell, "look-alone-past-badge"), "runs past");
  badge->removeFromSuperview();
  controls_test::render(*cell, "look-alone-mended");
  // A panel's linkers reaching above a footer rendered alone join it to the panel above it on
  // its page, which the render leaves out: not cut.
  auto footer = ui::View::create(gfx::Rect(0, 0, 300, 120));
  auto panel = TabrinContentView::create(gfx::Rect(5, 0, 290, 110));
  panel->setBackgroundColor(gfx::Color::white());
  panel->setShowUpLink(true);
  footer->addSubview(panel);
  footer->layoutIfNeeded();
  ASSERT_TRUE(panel->upLinkerLeft());
  ASSERT_LT(panel->upLinkerLeft()->frame().minY(), 0) << "the linker reaches above the footer";
  EXPECT_TRUE(lookcheck::cutFaults(lookcheck::Scene{footer.get()}).empty());
  // A count written in the lower half of its label, the upper half above the photo it labels:
  // judged where the label's margins put the text, inside the photo.
  auto photo = ui::ImageView::create(gfx::Rect(10, 30, 100, 60));
  photo->setImage(controls_test::swatch(100, 60, gfx::Color::fromRGB255(40, 40, 40)));
  photo->setClipsToBounds(true);
  footer->addSubview(photo);
  auto count = TabrinLabel::create(gfx::Rect(20, -15, 60, 30));
  count->setTextEdgeInsets(gfx::EdgeInsets(15, 0, 0, 0));
  count->setFont(gfx::Font::boldSystemFont(10));
  count->setTextColor(gfx::Color::white());
  count->setText("组图(3张)");
  photo->addSubview(count);
  EXPECT_TRUE(lookcheck::cutFaults(lookcheck::Scene{footer.get()}).empty());
  row->removeFromSuperview();
}

TEST_F(LookChecksTest, TextOverAPhotoIsJudgedByTheGroundUnderItsInk) {
  // A pale picture under white text: the window's white elsewhere does not excuse it.
  auto photo = ui::ImageView::create(gfx::Rect(20, 100, 200, 60));
  photo->setImage(controls_test::swatch(200, 60, gfx::Color::fromRGB255(230, 225, 210)));
  window_->setBackgroundColor(gfx::Color::black());
  window_->addSubview(photo);
  auto countdown = label(*photo, gfx::Rect(10, 10, 180, 40), "还剩 02:13:45", gfx::Color::white());
  EXPECT_EQ(1u, contrast().size());
  photo->setImage(controls_test::swatch(200, 60, gfx::Color::fromRGB255(60, 50, 40)));
  EXPECT_TRUE(contrast().empty());
  // The check leaves the texts as they were.
  EXPECT_EQ(gfx::Color::white(), countdown->textColor());
}

// A menu over the page it dims: its labels are judged on the dimmed page, the page's own words
// under them are not judged at all (the ink over them is the menu's), and a dimming too light
// for the menu's white labels is found.
// A picture of a word drawn on no ground of its own (a number's digit) is read on what it lies
// on, as a text is: its ink on a ground near its own colour is found, on a ground far from it
// it reads, and under a pop-up's dimming it is not judged.
TEST_F(LookChecksTest, APictureOfAWordIsJudgedOnTheGroundItLiesOn) {
  const auto digit = gfx::Image::named("TabrinNumber2");
  ASSERT_TRUE(digit);
  const lookcheck::Un ink = lookcheck::inkOf(*digit);
  const double inkLuminance = lookcheck::luminance(ink.r, ink.g, ink.b);
  const gfx::Color near = gfx::Color(ink.r * 0.8 + 0.2, ink.g * 0.8 + 0.2, ink.b * 0.8 + 0.2, 1);
  const gfx::Color far = inkLuminance > 0.18 ? gfx::Color::black() : gfx::Color::white();
  struct Case {
    const char* what;
    gfx::Color ground;
    bool dimmed;
    std::size_t faults;
  } cases[] = {
      {"on a ground near its ink", near, false, 1},
      {"on a ground far from its ink", far, false, 0},
      {"under a pop-up's dimming", near, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto ground = card(gfx::Rect(20, 100, 200, 60), c.ground);
    auto picture = ui::ImageView::create(digit);
    picture->setFrame(gfx::Rect(10, 10, 30, 40));
    ground->addSubview(picture);
    auto overlay = c.dimmed ? card(gfx::Rect(0, 0, 320, 568), gfx::Color::black().withAlpha(0.5)) : nullptr;
    const auto found = lookcheck::wordPictureFaults();
    EXPECT_EQ(c.faults, found.size());
    for (const auto& f : found) EXPECT_NE(std::string::npos, f.what.find("\"2\"")) << f.what;
    if (overlay) overlay->removeFromSuperview();
    ground->removeFromSuperview();
  }
}

TEST_F(LookChecksTest, AMenusLabelsAreJudgedOnTheDimmedPageAndThePageUnderThemIsNot) {
  struct Case {
    double dim;
    std::size_t faults;
  } cases[] = {{0.94, 0}, {0.5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dim);
    auto page = card(gfx::Rect(0, 100, 320, 80), gfx::Color::white());
    label(*page, gfx::Rect(10, 10, 300, 30), "一起来运动吧 演示活动", gfx::Color::fromRGB255(90, 90, 90));
    auto overlay = card(gfx::Rect(0, 0, 320, 568), gfx::Color::black().withAlpha(c.dim));
    label(*overlay, gfx::Rect(40, 112, 200, 30), "分享图片", gfx::Color::white());
    const auto found = contrast();
    EXPECT_EQ(c.faults, found.size());
    for (const auto& f : found) EXPECT_NE(std::string::npos, f.find("分享图片")) << f;
    overlay->removeFromSuperview();
    page->removeFromSuperview();
  }
}

TEST_F(LookChecksTest, TextClippedAwayIsNotJudgedByTheInkOfATextItLiesUnder) {
  // A bar with its white title, and under it a list whose pull-to-refresh words sit above its
  // top, over the title: clipped by the list, they are not drawn, and the title's loud ink is
  // not theirs. Drawn (the list not clipping), the grey words on the blue bar are found.
  auto bar = card(gfx::Rect(0, 20, 320, 60), gfx::Color::fromRGB255(47, 111, 176));
  label(*bar, gfx::Rect(60, 15, 200, 30), "演示同学甲的帖子", gfx::Color::white());
  auto list = card(gfx::Rect(0, 80, 320, 400), gfx::Color::white());
  list->setClipsToBounds(true);
  label(*list, gfx::Rect(60, -60, 200, 30), "亲,下拉刷新", gfx::Color::fromRGB255(88, 88, 88));
  EXPECT_TRUE(contrast().empty());
  list->setClipsToBounds(false);
  const auto found = contrast();
  ASSERT_EQ(1u, found.size());
  EXPECT_NE(std::string::npos, found[0].find("下拉刷新")) << found[0];
}

// A bar drawn before the list under it: a row's text scrolled up out of the list draws
// nothing, and the bar's white title where that text would lie is not taken for its ink; a row's
// pale text still in sight, even in part, is found.
TEST_F(LookChecksTest, TextScrolledOutOfItsListIsNotJudgedByTheInkOfATitleOverIt) {
  struct Case {
    double rowTop;
    std::size_t faults;
  } cases[] = {{-40, 0}, {-12, 1}, {20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rowTop);
    auto bar = card(gfx::Rect(0, 20, 320, 60), gfx::Color::fromRGB255(47, 111, 176));
    label(*bar, gfx::Rect(100, 15, 120, 30), "报名", gfx::Color::white());
    auto list = card(gfx::Rect(0, 80, 320, 200), gfx::Color::white());
    list->setClipsToBounds(true);
    // The row's words lie where the title is, were the list not clipping them.
    label(*list, gfx::Rect(60, c.rowTop, 200, 30), "上传一张你唱歌的照片", gfx::Color::fromRGB255(190, 190, 190));
    const auto found = contrast();
    EXPECT_EQ(c.faults, found.size());
    for (const auto& f : found) EXPECT_NE(std::string::npos, f.find("上传一张")) << f;
    list->removeFromSuperview();
    bar->removeFromSuperview();
  }
}

// A list scrolled under an opaque bar: the row's word hidden there is not judged, though the
// bar's title, drawn later, reaches into the word's box with ink past its own box (marks stacked
// over its letters). The same word drawn over the bar, where it is seen, is judged and found.
TEST_F(LookChecksTest, AWordHiddenUnderTheBarIsNotJudgedByTheInkOfTheBarsTitle) {
  const gfx::Color blue = gfx::Color::fromRGB255(47, 111, 176);
  const gfx::Color brown = gfx::Color::fromRGB255(119, 109, 92);
  struct Case {
    bool wordOverBar;
    std::size_t faults;
  } cases[] = {{false, 0}, {true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wordOverBar);
    std::shared_ptr<ui::View> list, bar;
    if (c.wordOverBar) bar = card(gfx::Rect(0, 100, 320, 60), blue);
    list = card(gfx::Rect(0, 100, 320, 200), c.wordOverBar ? gfx::Color::clear() : gfx::Color::white());
    label(*list, gfx::Rect(20, 8, 100, 20), "小组公告", brown);
    if (!c.wordOverBar) bar = card(gfx::Rect(0, 100, 320, 60), blue);
    // Its box lies under the word's; its stacked marks reach up into the word's box.
    auto title = label(*bar, gfx::Rect(20, 30, 100, 24), "a\u0308\u0308\u0308\u0308\u0308\u0308 o\u0308\u0308\u0308\u0308\u0308\u0308", gfx::Color::white());
    title->setFont(gfx::Font::systemFont(20));
    if (!c.wordOverBar) {
      // The premise: the title's marks are drawn inside the word's box, over the bar's blue.
      const auto shown = lookcheck::composeScreen();
      ASSERT_TRUE(shown);
      bool marks = false;
      for (double y = 108; y < 128 && !marks; y += 0.5)
        for (double x = 20; x < 120 && !marks; x += 0.5)
          marks = controls_test::probe(*shown, x, y).near(255, 255, 255, 60);
      EXPECT_TRUE(marks) << "the title's ink reaches into the word's box";
    }
    const auto found = contrast();
    EXPECT_EQ(c.faults, found.size());
    for (const auto& f : found) EXPECT_NE(std::string::npos, f.find("小组公告")) << f;
    bar->removeFromSuperview();
    list->removeFromSuperview();
  }
}

TEST_F(LookChecksTest, TextCutByAClipOrTheScreenEdgeIsFound) {
  auto strip = card(gfx::Rect(0, 100, 200, 20), gfx::Color::white());
  strip->setClipsToBounds(true);
  auto name = label(*strip, gfx::Rect(10, 6, 120, 30), "排行名字", gfx::Color::black());
  EXPECT_EQ(1u, cuts().size()) << "clipped at the bottom of its strip";
  name->setFrame(gfx::Rect(10, 0, 120, 20));
  EXPECT_TRUE(cuts().empty());

  auto edge = label(*window_, gfx::Rect(gfx::Screen::bounds().width() - 30, 200, 80, 20), "PK大师",
                    gfx::Color::black());
  EXPECT_EQ(1u, cuts().size()) << "cut by the screen edge";
  edge->setFrame(gfx::Rect(gfx::Screen::bounds().width() - 80, 200, 80, 20));
  EXPECT_TRUE(cuts().empty());

  // Rows of a scrolling list may be scrolled half out of sight.
  auto list = ui::ScrollView::create(gfx::Rect(0, 300, 200, 50));
  list->setClipsToBounds(true);
  window_->addSubview(list);
  label(*list, gfx::Rect(10, 40, 120, 20), "滚出一半", gfx::Color::black());
  EXPECT_TRUE(cuts().empty());
}

// A panel's linkers across its bottom edge join it to the panel below: not past it. A picture
// of the same size at the same place that is no linker still runs past the panel.
TEST_F(LookChecksTest, APanelsLinkersAcrossItsBottomEdgeDoNotRunPastIt) {
  auto panel = TabrinContentView::create(gfx::Rect(10, 100, 300, 120));
  panel->setBackgroundColor(gfx::Color::white());
  panel->setShowDownLink(true);
  window_->addSubview(panel);
  panel->layoutIfNeeded();
  ASSERT_TRUE(panel->downLinkerLeft() && panel->downLinkerLeft()->superview() == panel.get());
  ASSERT_GT(panel->downLinkerLeft()->frame().maxY(), panel->bounds().height()) << "it lies across the edge";
  EXPECT_TRUE(cuts().empty());
  auto stray = ui::ImageView::create(panel->downLinkerLeft()->frame().offsetBy(40, 0));
  stray->setImage(controls_test::swatch(stray->frame().width(), stray->frame().height(), gfx::Color::black()));
  panel->addSubview(stray);
  EXPECT_EQ(1u, cuts().size());
}

TEST_F(LookChecksTest, ANameCutShortWhileItsRowHasRoomIsFound) {
  auto row = card(gfx::Rect(0, 100, 300, 40), gfx::Color::white());
  auto name = label(*row, gfx::Rect(10, 10, 40, 20), "演示同学小明", gfx::Color::black());
  EXPECT_EQ(1u, cuts().size());
  // A neighbour that takes the room makes the cut the only way.
  label(*row, gfx::Rect(52, 10, 240, 20), "右边的说明文字", gfx::Color::black());
  EXPECT_TRUE(cuts().empty());
  name->setFrame(gfx::Rect(10, 10, 40, 20));
}

TEST_F(LookChecksTest, APictureOrTextRunningPastItsCardIsFound) {
  auto credits = card(gfx::Rect(20, 100, 200, 60), gfx::Color::white());
  auto bar = ui::ImageView::create(gfx::Rect(10, 20, 230, 8));
  bar->setImage(controls_test::swatch(230, 8, gfx::Color::fromRGB255(40, 90, 200)));
  credits->addSubview(bar);
  EXPECT_EQ(1u, cuts().size()) << "the progress bar past its card";
  bar->setFrame(gfx::Rect(10, 20, 180, 8));
  EXPECT_TRUE(cuts().empty());
  // A track without a ground of its own is what the bar is drawn on too.
  auto track = ui::View::create(gfx::Rect(10, 20, 120, 8));
  credits->addSubview(track);
  auto fill = ui::ImageView::create(gfx::Rect(0, 0, 150, 8));
  fill->setImage(controls_test::swatch(150, 8, gfx::Color::fromRGB255(240, 170, 80)));
  track->addSubview(fill);
  EXPECT_EQ(1u, cuts().size()) << "the fill past its track";
  fill->setFrame(gfx::Rect(0, 0, 120, 8));
  EXPECT_TRUE(cuts().empty());

  // A heart that would fit in its clipping card but sits over its edge is cut; a photo larger
  // than its frame is cropped on purpose.
  credits->setClipsToBounds(true);
  auto heart = ui::ImageView::create(gfx::Rect(185, 40, 30, 30));
  heart->setImage(controls_test::swatch(30, 30, gfx::Color::fromRGB255(230, 60, 90)));
  credits->addSubview(heart);
  EXPECT_FALSE(cuts().empty());
  heart->setFrame(gfx::Rect(160, 20, 30, 30));
  // A heart that reaches above its card on purpose still must not hang over its side.
  credits->setClipsToBounds(false);
  heart->setFrame(gfx::Rect(185, -10, 30, 30));
  EXPECT_EQ(1u, cuts().size()) << "over the card's right side";
  heart->setFrame(gfx::Rect(160, -10, 30, 30));
  EXPECT_TRUE(cuts().empty()) << "above the card, inside its sides";
  credits->setClipsToBounds(true);
  heart->setFrame(gfx::Rect(160, 20, 30, 30));
  auto photo = ui::ImageView::create(gfx::Rect(-50, -20, 300, 100));
  photo->setImage(controls_test::swatch(300, 100, gfx::Color::fromRGB255(90, 120, 60)));
  credits->insertSubview(photo, 0);
  EXPECT_TRUE(cuts().empty());
}

TEST_F(LookChecksTest, APickersRowsTurnOutOfSightAtItsTopAndBottomButNotAtItsSides) {
  // A picker's column clips the rows it turns: the row half out of sight at the bottom is how a
  // wheel looks; a row cut at the column's side is cut.
  auto picker = ui::PickerView::create(gfx::Rect(20, 100, 200, 120));
  window_->addSubview(picker);
  auto column = ui::View::create(gfx::Rect(30, 10, 120, 100));
  column->setClipsToBounds(true);
  picker->addSubview(column);
  auto row = label(*column, gfx::Rect(0, 88, 120, 24), "08:10", gfx::Color::black());
  row->setTextAlignment(gfx::TextAlignment::Center);
  EXPECT_TRUE(cuts().empty());
  row->setFrame(gfx::Rect(90, 40, 120, 24));
  row->setTextAlignment(gfx::TextAlignment::Left);
  EXPECT_EQ(1u, cuts().size()) << "the row cut at its column's side";
  // A clipping view that is not a picker's column still cuts a row at its bottom.
  auto box = card(gfx::Rect(20, 260, 120, 100), gfx::Color::white());
  box->setClipsToBounds(true);
  label(*box, gfx::Rect(0, 88, 120, 24), "08:10", gfx::Color::black());
  EXPECT_EQ(2u, cuts().size()) << "the row cut by a plain clipping box";
}

TEST_F(LookChecksTest, ATurnedTilesNameIsJudgedInTheTilesOwnCoordinates) {
  // A cover flow's tile, sheared as it turns away, with its name laid under it: the boxes
  // around the two on the screen overlap, yet the name starts below the tile and is not past it.
  auto holder = card(gfx::Rect(40, 100, 200, 200), gfx::Color::white());
  auto tile = ui::View::create(gfx::Rect(60, 40, 60, 80));
  tile->setBackgroundColor(gfx::Color::fromRGB255(120, 140, 160));
  tile->setTransform(gfx::AffineTransform(0.8, -0.3, 0, 1, 0, 0));
  holder->addSubview(tile);
  auto name = label(*tile, gfx::Rect(0, 80, 60, 20), "sea.jpg", gfx::Color::black());
  name->setTextAlignment(gfx::TextAlignment::Center);
  EXPECT_TRUE(cuts().empty());
  // Inside the same turned tile, a name that starts in it and runs past its bottom still is.
  name->setFrame(gfx::Rect(0, 70, 60, 20));
  EXPECT_EQ(1u, cuts().size()) << "the name past its turned tile's bottom";
  name->setFrame(gfx::Rect(10, 30, 70, 20));
  name->setTextAlignment(gfx::TextAlignment::Left);
  name->setText("a long file name.jpg");
  EXPECT_FALSE(cuts().empty()) << "the name past its turned tile's side";
}

TEST_F(LookChecksTest, APictureMeantWholeCutByTheScreenOrAcrossAListIsFound) {
  auto picture = [&](ui::View& parent, const gfx::Rect& frame) {
    auto p = ui::ImageView::create(frame);
    p->setImage(controls_test::swatch(frame.width(), frame.height(), gfx::Color::fromRGB255(36, 82, 124)));
    parent.addSubview(p);
    return p;
  };
  const double w = gfx::Screen::bounds().width();
  // A title pill over the screen's right edge; moved in, it is whole.
  auto pill = picture(*window_, gfx::Rect(w - 30, 200, 40, 15));
  EXPECT_EQ(1u, cuts().size()) << "a pill cut by the screen edge";
  pill->setFrame(gfx::Rect(w - 45, 200, 40, 15));
  EXPECT_TRUE(cuts().empty());
  // A banner bleeding off both sides is drawn so on purpose, a separator ends where it is
  // cut, and a page slid half off the screen (by a side menu) takes its icons along.
  picture(*window_, gfx::Rect(-20, 240, w + 40, 90));
  picture(*window_, gfx::Rect(w - 100, 235, 140, 2));
  auto slid = ui::View::create(gfx::Rect(w - 60, 100, w, 60));
  window_->addSubview(slid);
  picture(*slid, gfx::Rect(40, 10, 40, 40));
  EXPECT_TRUE(cuts().empty());
  slid->removeFromSuperview();

  // A list scrolls down: a row's heart may be scrolled out at the bottom, not cut at the side.
  auto list = ui::ScrollView::create(gfx::Rect(10, 340, w - 20, 120));
  list->setClipsToBounds(true);
  list->setContentSize(gfx::Size(w - 20, 600));
  window_->addSubview(list);
  auto heart = picture(*list, gfx::Rect(w - 60, 10, 60, 60));
  EXPECT_EQ(1u, cuts().size()) << "a heart cut by the list's side";
  heart->setFrame(gfx::Rect(w - 90, 90, 60, 60));
  EXPECT_TRUE(cuts().empty()) << "scrolled half out at the bottom";
  // A strip that scrolls sideways may hide a tile at its side.
  list->setContentSize(gfx::Size(3 * w, 120));
  list->setAlwaysBounceVertical(false);
  heart->setFrame(gfx::Rect(w - 60, 10, 60, 60));
  EXPECT_TRUE(cuts().empty());
  heart->setFrame(gfx::Rect(20, 90, 60, 60));
  EXPECT_EQ(1u, cuts().size()) << "cut at the bottom of a strip that scrolls sideways";
}

}  // namespace
}  // namespace look_checks_test
