// The letter-paper chooser over a folder tree: the grid's positions and content heights by the
// number of papers, the mark of the named paper, the name handed back on a tap and the screen
// closing, and a render with pixel probes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Kit/NavigationController.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Controllers/SelectLetterPaperController.h"
#include "UI/Common/Controllers/SelectLetterPaperDelegate.h"
#include "UI/Space/Views/WallPageCell.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace select_letter_paper_test {
namespace {

// Keeps the names in call order, so a hand-back made twice would show.
class Chooser : public SelectLetterPaperDelegate {
 public:
  void selectLetterPager(const std::string& name) override { names.push_back(name); }
  std::vector<std::string> names;
};

class SelectLetterPaperTest : public framework_test::FrameworkTest {
 protected:
  // Papers as folders below LetterPager, each with a preview of a stock thumbnail.
  void makePapers(const std::vector<std::string>& names) {
    // The folder is emptied and built anew, so a case sees only its own papers and none left by
    // the one before.
    const std::string root = PersistentDirectory::persistentDirectory("LetterPager");
    base::FileUtil::removeItem(root);
    ASSERT_TRUE(base::FileUtil::createDirectory(root));
    int n = 0;
    for (const auto& name : names) {
      ASSERT_TRUE(base::FileUtil::createDirectory(root + "/" + name));
      // TABRIN_SOURCE_DIR has to be set, as a string can't be made from a null pointer. The
      // thumbnails go round in sevens: papers 0 to 6 take 0 to 6, paper 7 takes 0 again.
      const std::string thumb = std::string(std::getenv("TABRIN_SOURCE_DIR")) +
                                "/Resources/image_cover_small_" + std::to_string(n++ % 7) + "@2x.png";
      ASSERT_TRUE(base::FileUtil::copyItem(thumb, root + "/" + name + "/" +
                                                      SelectLetterPaperController::kPreviewFile));
    }
  }
};

TEST_F(SelectLetterPaperTest, GridPositionsAndHeights) {
  struct Case {
    std::vector<std::string> papers;
    double height;
  };
  // Tiles are 97 high and rows 102 apart, two to a row. The height is 97 + 102 * (n / 2) in whole
  // numbers: 1 paper gives 97, 2 give 199, 3 give 199, 4 give 301. A full last row is thus
  // followed by room for one more.
  const Case cases[] = {{{}, 97}, {{"p1"}, 97}, {{"p1", "p2"}, 199}, {{"p1", "p2", "p3"}, 199},
                        {{"p1", "p2", "p3", "p4"}, 301}};
  // Columns lie 157 apart, a width of 152 and a gap of 5. Four positions do for the largest case.
  const gfx::Point at[] = {{0, 0}, {157, 0}, {0, 102}, {157, 102}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.papers.size());
    makePapers(c.papers);
    auto screen = base::make<SelectLetterPaperController>("");
    screen->loadViewIfNeeded();
    ASSERT_EQ(screen->cellArray().size(), c.papers.size());
    EXPECT_EQ(screen->gridView()->frame().height(), c.height);
    for (std::size_t i = 0; i < c.papers.size(); ++i) {
      EXPECT_EQ(screen->cellArray()[i]->frame(), gfx::Rect(at[i].x, at[i].y, 152, 97));
      EXPECT_EQ(screen->cellArray()[i]->tag(), 2000 + static_cast<int>(i));
      // No name was given, so the first paper carries the mark.
      EXPECT_EQ(screen->cellArray()[i]->status(), i == 0 ? WallPageCell::kInUse : WallPageCell::kPlain);
    }
  }
}

TEST_F(SelectLetterPaperTest, MarksTheNamedPaperAndHandsTheChoiceBack) {
  // A paper folder holding a folder makes that one a paper too.
  makePapers({"autumn", "autumn/leaf", "sea", "snow"});
  struct Case { std::string name; int marked; };
  // The papers come out as autumn 0, leaf 1, sea 2, snow 3. An empty or unknown name falls back to
  // the first.
  for (const Case& c : {Case{"sea", 2}, Case{"leaf", 1}, Case{"", 0}, Case{"nowhere", 0}}) {
    auto screen = base::make<SelectLetterPaperController>(c.name);
    screen->loadViewIfNeeded();
    EXPECT_EQ(screen->selectedIndex(), c.marked) << c.name;
    EXPECT_EQ(screen->wallPageCellForIndex(c.marked)->status(), WallPageCell::kInUse);
  }

  auto chooser = std::make_shared<Chooser>();
  show(root_);
  auto screen = base::make<SelectLetterPaperController>("sea");
  screen->setDelegate(chooser);
  nav_->pushViewController(screen, false);
  settle();
  // The marked paper again: its name, no change of marks, the screen closes.
  screen->actionCellSelected(*screen->wallPageCellForIndex(2));
  settle();
  EXPECT_EQ(chooser->names, std::vector<std::string>{"sea"});
  EXPECT_EQ(screen->wallPageCellForIndex(2)->status(), WallPageCell::kInUse);
  EXPECT_EQ(nav_->viewControllers().size(), 1u);

  // The same screen is shown again with its mark still on 2, so the tap on 3 has a mark to move.
  nav_->pushViewController(screen, false);
  settle();
  screen->actionCellSelected(*screen->wallPageCellForIndex(3));
  settle();
  EXPECT_EQ(chooser->names.back(), "snow");
  EXPECT_EQ(screen->selectedIndex(), 3);
  EXPECT_EQ(screen->wallPageCellForIndex(2)->status(), WallPageCell::kPlain);
  EXPECT_EQ(screen->wallPageCellForIndex(3)->status(), WallPageCell::kInUse);
  EXPECT_EQ(nav_->viewControllers().size(), 1u);
}

TEST_F(SelectLetterPaperTest, Renders) {
  makePapers({"a-blue", "b-pink", "c-green"});  // listed in name order
  show(root_);
  auto screen = base::make<SelectLetterPaperController>("b-pink");
  nav_->pushViewController(screen, false);
  settle();
  auto image = controls_test::render(*screen->view(), "letter-paper-chooser");
  ASSERT_TRUE(image);
  // Takes a point from the cell's top left corner and converts it to the screen's view, since that
  // view, not the window, was rendered.
  auto at = [&](int i, double x, double y) {
    auto* cell = screen->wallPageCellForIndex(i);
    const gfx::Rect r = cell->convertRectToView(cell->bounds(), screen->view().get());
    return controls_test::probe(*image, r.x() + x, r.y() + y);
  };
  EXPECT_TRUE(at(0, 20, 20).near(0x5b, 0x8d, 0xb8, 40)) << at(0, 20, 20);
  EXPECT_TRUE(at(1, 20, 20).near(0xe8, 0x60, 0x8a, 40)) << at(1, 20, 20);
  // Four points in and 90 down of 97 lies in the bottom left corner, where the mark covers the
  // preview; the next check finds an unmarked paper's own colour at that spot.
  EXPECT_TRUE(at(1, 4, 90).near(140, 207, 222, 12)) << at(1, 4, 90);  // the mark
  EXPECT_TRUE(at(2, 4, 90).near(0x50, 0xb0, 0x6a, 40)) << at(2, 4, 90);  // no mark
}

}  // namespace
}  // namespace select_letter_paper_test
