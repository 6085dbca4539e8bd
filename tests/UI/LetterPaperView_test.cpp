// The letter-paper panel over the paper folders the bundle copy fills: its geometry, the marks
// of the record's size (also one stored as "14.000000"), colour and paper, what a choice does
// with and without a delegate, strip positions kept across choices and tabs, odd paper
// folders, and renders of both tabs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "Toolkit/BundledLetterPapers.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Main/View/LetterPaperView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace letter_paper_view_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using Strings = std::vector<std::string>;

// Notes the record as text at the moment of each call. The panel edits one shared record in place,
// so keeping a reference would show the final values for each entry.
class Writer : public LetterPaperViewDelegate {
 public:
  void selectPaper(DMLetterPager& paper) override {
    calls.push_back(paper.name + "|" + paper.fontsize + "|" + paper.colorvalue);
  }
  Strings calls;
};

class LetterPaperViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Starts filling the paper store that the panel lists; the twelve folders counted in the
    // geometry test come from this copy.
    BundledLetterPapers::copyInBackground();
    // The starting choice of the tests: paper default3, size 14 at index 0 of the sizes and 66ccff
    // at index 5 of the colours.
    record_ = base::make<DMLetterPager>();
    record_->name = "default3";
    record_->fontsize = "14.000000";  // as a record read from a post keeps it
    record_->colorvalue = "66ccff";
  }
  void TearDown() override {
    if (panel_) panel_->removeFromSuperview();
    panel_.reset();
    // The copy must have ended before the base fixture is taken down, or it would still be writing
    // folders while the test's surroundings go away.
    BundledLetterPapers::waitForCopy();
    ControlsTest::TearDown();
  }
  // Puts up a new panel over the same record and takes the old one off the window first, so that
  // taps cannot land on a leftover panel. Changes made through an earlier panel stay in the
  // record.
  void open(bool withDelegate = true) {
    if (panel_) panel_->removeFromSuperview();
    panel_ = LetterPaperView::create(gfx::Rect(0, 280, 320, 200));
    panel_->setMpaper(record_);
    if (withDelegate) panel_->setDelegate(writer_);
    window_->addSubview(panel_);
    // Lays out at once, because the tests read frames and marks straight after opening.
    panel_->layoutIfNeeded();
  }
  // A strip holds its buttons and the mark side by side; the cast leaves the mark out, so the
  // index in the result is the index of the choice.
  static std::vector<ui::Button*> buttons(ui::View& strip) {
    std::vector<ui::Button*> out;
    for (const auto& v : strip.subviews()) {
      if (auto b = dynamic_cast<ui::Button*>(v.get())) out.push_back(b);
    }
    return out;
  }
  // The indexes of the strip's buttons under a mark (an image view 3 points larger).
  static std::vector<int> marked(ui::View& strip) {
    std::vector<int> out;
    for (const auto& v : strip.subviews()) {
      auto mark = dynamic_cast<ui::ImageView*>(v.get());
      if (!mark) continue;
      for (auto* b : buttons(strip)) {
        // A mark belongs to the button whose frame, grown by 3 on each side, equals its own: the
        // button (10, 10, 50, 50) has the mark (7, 7, 56, 56). Each match adds the button's tag,
        // so comparing with {5} also proves there is no second mark.
        if (b->frame().insetBy(-3, -3) == mark->frame()) out.push_back(b->tag());
      }
    }
    return out;
  }
  // The indexes of the paper items holding a mark at (-3, -3, 89, 89).
  std::vector<int> markedPapers() const {
    std::vector<int> out;
    int i = 0;
    for (const auto& item : panel_->PaperView()->subviews()) {
      for (const auto& v : item->subviews()) {
        // The preview is 83 by 83, and 3 points more on each side give 89. Here the mark is a
        // child of the paper's item, not of the strip as with sizes and colours.
        if (dynamic_cast<ui::ImageView*>(v.get()) && v->frame() == gfx::Rect(-3, -3, 89, 89)) out.push_back(i);
      }
      // Counts each child of the strip, marked or not, so the strip may hold nothing but paper
      // items for the index to be right.
      ++i;
    }
    return out;
  }
  // Looks a paper up by folder name, as the tests do not rely on the order in which folders are
  // listed. Gives -1 for a paper without a folder.
  int indexOf(const std::string& paper) const {
    const auto& papers = panel_->mPaperArrary();
    for (std::size_t i = 0; i < papers.size(); ++i) {
      if (papers[i] == paper) return static_cast<int>(i);
    }
    return -1;
  }

  std::shared_ptr<DMLetterPager> record_;
  std::shared_ptr<Writer> writer_ = std::make_shared<Writer>();
  std::shared_ptr<LetterPaperView> panel_;
};

TEST_F(LetterPaperViewTest, Geometry) {
  open();
  ASSERT_EQ(12u, panel_->mPaperArrary().size()) << "one strip item per paper folder";
  EXPECT_EQ(gfx::Rect(0, 1, 160, 50), panel_->mLeftBtn()->frame());
  EXPECT_EQ(gfx::Rect(160, 1, 160, 50), panel_->mRightBtn()->frame());
  EXPECT_EQ(gfx::Rect(0, 50, 320, 150), panel_->mContentView()->frame());
  EXPECT_EQ(panel_->mLeftBtn().get(), panel_->mSelectedImage()->superview());
  // The bar is placed in the coordinates of the tab button that holds it: 45 + 5 reaches the
  // bottom of its 50 points. Changing tabs moves it to the other button.
  EXPECT_EQ(gfx::Rect(0, 45, 160, 5), panel_->mSelectedImage()->frame());
  struct Case {
    const char* name;
    ui::ScrollView* strip;
    gfx::Rect frame;
    gfx::Size content;
    std::size_t count;
  };
  // Visits the paper tab and returns, so that all three strips can be measured while the text tab
  // is the one showing.
  panel_->ShowPaperSetting();
  EXPECT_EQ(panel_->mRightBtn().get(), panel_->mSelectedImage()->superview());
  panel_->ShowFontSetting();
  // The widths are a margin of 10 plus one step per choice: 10 + 6 * 60 = 370 for the sizes, 10 +
  // 15 * 60 = 910 for the colours and 10 + 12 * 93 = 1126 for the papers.
  const Case cases[] = {
      {"sizes", panel_->SizeView().get(), {0, 0, 320, 70}, {370, 70}, 6},
      {"colours", panel_->ColorView().get(), {0, 70, 320, 130}, {910, 130}, 15},
      {"papers", panel_->PaperView().get(), {0, 0, 320, 150}, {1126, 150}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.strip);
    EXPECT_EQ(c.frame, c.strip->frame());
    EXPECT_EQ(c.content, c.strip->contentSize());
    EXPECT_EQ(c.strip == panel_->PaperView().get(), c.strip->isHidden()) << "the text tab shows";
  }
  const auto sizes = buttons(*panel_->SizeView());
  ASSERT_EQ(6u, sizes.size());
  EXPECT_EQ(gfx::Rect(310, 10, 50, 50), sizes[5]->frame());
  EXPECT_EQ("24", sizes[5]->titleForState(ui::kControlStateNormal));
  EXPECT_EQ(gfx::Rect(850, 10, 50, 50), buttons(*panel_->ColorView())[14]->frame());
  auto item = panel_->PaperView()->subviews()[2];
  // The third item starts at 10 + 2 * 93 = 196: a width of 83 and a gap of 10 make the step.
  EXPECT_EQ(gfx::Rect(196, 10, 83, 120), item->frame());
  EXPECT_EQ(gfx::Rect(0, 0, 83, 83), item->subviews()[0]->frame());
  // The order of an item's children matters to these tests: the preview comes first, the name
  // badge second.
  auto* badge = dynamic_cast<ui::Button*>(item->subviews()[1].get());
  ASSERT_TRUE(badge);
  EXPECT_EQ(LetterPaperView::paperDisplayName(panel_->mPaperArrary()[2]), badge->titleForState(ui::kControlStateNormal));
  EXPECT_EQ(103, badge->frame().minY());
  // The badge's width depends on the name in it, so its centre is checked instead of its frame.
  EXPECT_NEAR(83.0 / 2, badge->frame().midX(), 0.01) << "centred under the preview";
  EXPECT_GT(badge->frame().height(), 0);
}

TEST_F(LetterPaperViewTest, MarksFollowTheRecord) {
  struct Case {
    const char* size;
    const char* color;
    const char* paper;
    std::vector<int> sizeMark;
    std::vector<int> colorMark;
    bool paperMark;
  };
  // Sizes match as numbers, so "14.000000" marks index 0 and "24.0" index 5, while "15" and "big"
  // mark nothing. Colours match as text: "66CCFF" finds no button although "66ccff" is index 5. An
  // unknown value leaves its own strip unmarked and the other strips as they are.
  const Case cases[] = {
      {"14.000000", "66ccff", "default3", {0}, {5}, true},
      {"16", "ffffff", "default11", {1}, {13}, true},
      {"24.0", "e8de3d", "default0", {5}, {14}, true},
      {"15", "123456", "nopaper", {}, {}, false},
      {"big", "", "", {}, {}, false},
      {"", "66CCFF", "default3", {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " " + c.color + " " + c.paper);
    record_->fontsize = c.size;
    record_->colorvalue = c.color;
    record_->name = c.paper;
    open();
    EXPECT_EQ(c.sizeMark, marked(*panel_->SizeView()));
    EXPECT_EQ(c.colorMark, marked(*panel_->ColorView()));
    panel_->ShowPaperSetting();
    // For "nopaper" and the empty name this is -1, which goes unused because those cases expect no
    // mark at all.
    const int at = indexOf(c.paper);
    EXPECT_EQ(c.paperMark ? std::vector<int>{at} : std::vector<int>{}, markedPapers());
  }
}

TEST_F(LetterPaperViewTest, ChoicesEditTheRecordOnlyWithADelegate) {
  for (bool withDelegate : {true, false}) {
    SCOPED_TRACE(withDelegate);
    // The round with a delegate edits the record in place, so the round without one must start
    // from the same values again.
    record_->name = "default3";
    record_->fontsize = "14.000000";
    record_->colorvalue = "66ccff";
    writer_->calls.clear();
    open(withDelegate);
    EXPECT_TRUE(driver_->tap(*buttons(*panel_->SizeView())[2]));
    EXPECT_TRUE(driver_->tap(*buttons(*panel_->ColorView())[0]));
    EXPECT_TRUE(driver_->tap(*panel_->mRightBtn()));
    EXPECT_FALSE(panel_->PaperView()->isHidden());
    // Holds the preview by shared pointer: the choice rebuilds the strip, and the tapped button
    // could otherwise be gone while its tap is still being handled.
    auto first = panel_->PaperView()->subviews()[0]->subviews()[0];
    EXPECT_TRUE(driver_->tap(*first));
    const std::string paper0 = panel_->mPaperArrary()[0];
    if (withDelegate) {
      // One call per choice, each with the whole record as it then stood: size index 2 gives 18,
      // colour index 0 gives 000000, and the paper comes last. Choices made earlier are kept.
      EXPECT_EQ((Strings{"default3|18|66ccff", "default3|18|000000", paper0 + "|18|000000"}), writer_->calls);
      EXPECT_EQ(std::vector<int>{0}, markedPapers()) << "the mark moved with the rebuild";
    } else {
      EXPECT_EQ("default3|14.000000|66ccff", record_->name + "|" + record_->fontsize + "|" + record_->colorvalue);
      EXPECT_EQ(std::vector<int>{indexOf("default3")}, markedPapers()) << "rebuilt all the same";
    }
    EXPECT_TRUE(driver_->tap(*panel_->mLeftBtn()));
    // Back on the text tab the marks match the record: indexes 2 and 0 after the edits, or still 0
    // and 5 where nothing could be edited.
    EXPECT_EQ(withDelegate ? std::vector<int>{2} : std::vector<int>{0}, marked(*panel_->SizeView()));
    EXPECT_EQ(withDelegate ? std::vector<int>{0} : std::vector<int>{5}, marked(*panel_->ColorView()));
  }
}

TEST_F(LetterPaperViewTest, StripPositionsSurviveChoicesAndTabs) {
  open();
  // The offsets lie within what each strip can scroll at a width of 320: up to 590 for the
  // colours, 50 for the sizes, which is their very end, and 806 for the papers.
  panel_->ColorView()->setContentOffset(gfx::Point(300, 0));
  panel_->SizeView()->setContentOffset(gfx::Point(50, 0));
  panel_->selectFontColor(*buttons(*panel_->ColorView())[9]);
  EXPECT_EQ(gfx::Point(300, 0), panel_->ColorView()->contentOffset());
  // The strip is asked for again after the choice and not kept in a variable, since a choice
  // builds its buttons anew.
  EXPECT_EQ(std::vector<int>{9}, marked(*panel_->ColorView()));
  panel_->ShowPaperSetting();
  panel_->PaperView()->setContentOffset(gfx::Point(400, 0));
  panel_->selectPaper(*dynamic_cast<ui::Button*>(panel_->PaperView()->subviews()[6]->subviews()[0].get()));
  EXPECT_EQ(gfx::Point(400, 0), panel_->PaperView()->contentOffset());
  // Forces another layout pass; one that set the tab up from the start again would throw the user
  // back to the text tab.
  panel_->setNeedsLayout();
  panel_->layoutIfNeeded();
  EXPECT_TRUE(panel_->showsPaperTab()) << "a later layout pass keeps the tab";
  panel_->ShowFontSetting();
  EXPECT_EQ(gfx::Point(300, 0), panel_->ColorView()->contentOffset());
  EXPECT_EQ(gfx::Point(50, 0), panel_->SizeView()->contentOffset());
  panel_->ShowPaperSetting();
  EXPECT_EQ(gfx::Point(400, 0), panel_->PaperView()->contentOffset());
  EXPECT_EQ(std::vector<int>{6}, markedPapers());
}

TEST_F(LetterPaperViewTest, OddPaperStores) {
  // A copy still running could put folders back after the store is removed below.
  BundledLetterPapers::waitForCopy();
  const std::string store = PersistentDirectory::persistentDirectory("LetterPager");
  ASSERT_TRUE(base::FileUtil::removeItem(store));
  open();
  panel_->ShowPaperSetting();
  EXPECT_TRUE(panel_->mPaperArrary().empty());
  // With no papers just the margin is left: 10 + 0 * 93 = 10.
  EXPECT_EQ(gfx::Size(10, 150), panel_->PaperView()->contentSize()) << "no store: an empty strip";
  ASSERT_TRUE(base::FileUtil::createDirectory(store + "/mine"));
  open();
  panel_->ShowPaperSetting();
  ASSERT_EQ(Strings{"mine"}, panel_->mPaperArrary());
  auto item = panel_->PaperView()->subviews()[0];
  // Without a name the badge keeps a width of 16 and no height, and is still centred: (83 - 16) /
  // 2 = 33.5.
  EXPECT_EQ(gfx::Rect(33.5, 103, 16, 0), item->subviews()[1]->frame()) << "an unknown paper: an empty badge";
  EXPECT_TRUE(driver_->tap(*item->subviews()[0])) << "an empty folder has no preview, yet it can be chosen";
  EXPECT_EQ("mine", record_->name);
}

TEST_F(LetterPaperViewTest, RendersBothTabs) {
  record_->colorvalue = "ff0000";
  open();
  env_.runUntilIdle();
  auto text = controls_test::render(*panel_, "letter_paper_text_tab");
  ASSERT_TRUE(text);
  // The centre of the first swatch in panel coordinates: 50 for the tabs, 70 for the size strip,
  // then 10 + 25 inside the colour strip. The swatch two steps on is at x = 155.
  EXPECT_TRUE(probe(*text, 10 + 60 * 0 + 25, 50 + 70 + 35).near(0, 0, 0)) << "the black swatch";
  EXPECT_TRUE(probe(*text, 10 + 60 * 2 + 25, 50 + 70 + 35).near(0xe2, 0x97, 0x97));
  EXPECT_TRUE(controls_test::hasInk(*text, gfx::Rect(10, 60, 50, 50), 108, 108, 108, 30)) << "the size 14";
  // On the panel this mark starts at x = 7 and y = 57, so a slice from x = 5 to 8 catches its left
  // edge without touching the button, which begins at 10.
  EXPECT_TRUE(controls_test::hasInk(*text, gfx::Rect(5, 55, 3, 60), 0xf0, 0x8a, 0x24, 40)) << "the mark on 14";
  // The button starts at y = 1 and the bar 45 below that, so it begins at 46; the content view
  // begins at 50, which leaves 4 points to look at.
  EXPECT_TRUE(controls_test::hasInk(*text, gfx::Rect(0, 46, 160, 4), 0xf0, 0x8a, 0x24, 40)) << "the left tab's bar";
  panel_->ShowPaperSetting();
  env_.runUntilIdle();
  auto papers = controls_test::render(*panel_, "letter_paper_paper_tab");
  ASSERT_TRUE(papers);
  EXPECT_FALSE(probe(*papers, 10 + 40, 50 + 10 + 40).near(0xf2, 0xf0, 0xea)) << "a preview picture";
  EXPECT_TRUE(controls_test::hasInk(*papers, gfx::Rect(160, 46, 160, 4), 0xf0, 0x8a, 0x24, 40)) << "the right tab's bar";
  // The badge of the first paper: 50 for the tabs, 10 for the item's top and 103 for the badge
  // within the item.
  EXPECT_TRUE(controls_test::hasInk(*papers, gfx::Rect(10, 50 + 10 + 103, 83, 15), 255, 255, 255, 30)) << "a name";
}

}  // namespace
}  // namespace letter_paper_view_test
