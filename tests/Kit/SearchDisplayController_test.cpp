/*
 * Checks how a SearchDisplayController joins a SearchBar to a results table placed over a view
 * controller's contents. One Screen object serves as bar delegate, search delegate, data source
 * and table delegate: a keystroke goes from the search field through the controller to Screen,
 * which filters its words and answers whether the table should reload. Tests compare Screen's log
 * with the rows on display. The fixture connects bar, contents and delegates first, and a search
 * then starts when the bar becomes first responder. The last test renders the window and samples
 * its colours.
 */
#include "Platform/Kit/SearchDisplayController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/ViewController.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace search_display_controller_test {
namespace {

// Filters a fixed word list by prefix; records every call of the bar and the search.
class Screen : public SearchBarDelegate,
               public SearchDisplayDelegate,
               public TableViewDataSource,
               public TableViewDelegate {
 public:
  bool searchBarShouldBeginEditing(SearchBar&) override {
    log.push_back("shouldBegin");
    // A false answer makes becomeFirstResponder fail, and no search starts.
    return allowBegin;
  }
  void searchBarTextDidChange(SearchBar&, const std::string& text) override { log.push_back("change " + text); }
  void searchBarCancelButtonClicked(SearchBar&) override { log.push_back("cancel"); }
  void searchBarSearchButtonClicked(SearchBar&) override { log.push_back("search"); }
  bool shouldReloadTableForSearchString(SearchDisplayController&, const std::string& text) override {
    // Recorded before the answer is chosen, so a refused reload still shows that the question was
    // asked.
    asked.push_back(text);
    // Leaves results as they are, which lets a test put other rows there and prove that the table
    // did not fetch them.
    if (!reload) return false;
    results.clear();
    for (const auto& w : words) {
      // rfind with position 0 can match only at the start of the word: "ap" keeps "apple" and
      // "apricot", and an empty text would keep every word.
      if (w.rfind(text, 0) == 0) results.push_back(w);
    }
    return true;
  }
  void didLoadSearchResultsTableView(SearchDisplayController&, TableView&) override { ++tablesLoaded; }
  void searchDisplayControllerWillEndSearch(SearchDisplayController& c) override {
    // Logs the state as seen from inside the callback: the search is still active at willEnd and
    // no longer active at didEnd.
    log.push_back(std::string("willEnd active=") + (c.isActive() ? "1" : "0"));
  }
  void searchDisplayControllerDidEndSearch(SearchDisplayController& c) override {
    log.push_back(std::string("didEnd active=") + (c.isActive() ? "1" : "0"));
  }
  // Rows come from results rather than words, so the table is empty until a search string has been
  // accepted.
  std::size_t numberOfRowsInSection(TableView&, std::size_t) override { return results.size(); }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
    auto cell = table.dequeueReusableCellWithIdentifier("word");
    // The pool has nothing to give at first. Creating the cell under the same identifier lets it
    // be dequeued later, and the text is set on both paths because a reused cell carries its old
    // one.
    if (!cell) cell = base::make<TableViewCell>(TableViewCellStyle::Default, "word");
    cell->textLabel()->setText(results[p.row]);
    return cell;
  }

  std::vector<std::string> words{"apple", "apricot", "banana", "blueberry", "cherry"};
  std::vector<std::string> results;
  std::vector<std::string> log;
  std::vector<std::string> asked;
  int tablesLoaded = 0;
  bool allowBegin = true;
  bool reload = true;
};

class SearchDisplayControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = Window::create();
    contents_ = base::make<ViewController>();
    contents_->view()->setFrame(gfx::Rect(0, 0, 320, 400));
    // A cream colour, so that the rendering test can tell the contents from the white results
    // table.
    contents_->view()->setBackgroundColor(gfx::Color::fromRGB255(255, 240, 200));
    window_->addSubview(contents_->view());
    bar_ = SearchBar::create(gfx::Rect(0, 0, 320, 44));
    bar_->setPlaceholder("Search");
    bar_->setDelegate(screen_);
    contents_->view()->addSubview(bar_);
    // Created once the bar already has its delegate. The tests expect that delegate to keep
    // hearing from the bar, so the controller has to listen without cutting it off.
    search_ = SearchDisplayController::create(bar_, contents_);
    search_->setDelegate(screen_);
    search_->setSearchResultsDataSource(screen_);
    search_->setSearchResultsDelegate(screen_);
    driver_ = std::make_unique<TouchDriver>(window_);
  }
  // Ends editing while the window, controller and environment still exist; the fixture's members
  // are destroyed after this.
  void TearDown() override { bar_->resignFirstResponder(); }

  void type(const std::string& text) {
    // One insert per character, as typing does: "ap" makes the delegate hear "a" and then "ap". It
    // splits by byte, so it suits plain ASCII text.
    for (char c : text) bar_->searchField()->insertText(std::string(1, c));
  }
  std::vector<std::string> shownRows() {
    std::vector<std::string> out;
    auto table = search_->searchResultsTableView();
    // There is no table before the first search, which counts as no rows.
    if (!table) return out;
    // Reads the labels of the cells on display, not Screen's results, so a table that was not
    // reloaded can be told from one that was.
    for (const auto& cell : table->visibleCells()) out.push_back(cell->textLabel()->text());
    return out;
  }

  base::test::TaskEnvironment env_;
  // Comes before the views, so the fake measurer is in place while they are built and until they
  // are gone.
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Window> window_;
  std::shared_ptr<ViewController> contents_;
  std::shared_ptr<SearchBar> bar_;
  std::shared_ptr<SearchDisplayController> search_;
  std::shared_ptr<Screen> screen_ = std::make_shared<Screen>();
  std::unique_ptr<TouchDriver> driver_;
};

TEST_F(SearchDisplayControllerTest, BeginningToEditShowsTheResultsTableUnderTheBar) {
  EXPECT_FALSE(search_->isActive());
  // The table is made when a search first begins, not together with the controller.
  EXPECT_EQ(nullptr, search_->searchResultsTableView());
  // The bar's own parts are there to be found by class (screens remove the background).
  EXPECT_EQ(bar_->backgroundView()->getClass(), base::Class::named("SearchBarBackground"));

  ASSERT_TRUE(bar_->becomeFirstResponder());
  EXPECT_TRUE(search_->isActive());
  // The bar's delegate is asked once, even though the controller takes part in the same event.
  EXPECT_EQ(std::vector<std::string>{"shouldBegin"}, screen_->log);
  EXPECT_TRUE(bar_->showsCancelButton());
  EXPECT_FALSE(bar_->cancelButton()->isHidden());
  auto table = search_->searchResultsTableView();
  ASSERT_NE(nullptr, table);
  EXPECT_EQ(contents_->view().get(), table->superview());
  // The table fills what the bar leaves free: it starts at 44 and is 400 - 44 = 356 points high.
  EXPECT_EQ(gfx::Rect(0, 44, 320, 356), table->frame());
  EXPECT_EQ(1, screen_->tablesLoaded);
  // The bar stays on top of the results it filters.
  EXPECT_EQ(bar_.get(), contents_->view()->subviews().back().get());
}

TEST_F(SearchDisplayControllerTest, ARefusingBarDelegateKeepsTheSearchOff) {
  screen_->allowBegin = false;
  EXPECT_FALSE(bar_->becomeFirstResponder());
  EXPECT_FALSE(search_->isActive());
  // A refusal comes before the table would be made, so there is still none.
  EXPECT_EQ(nullptr, search_->searchResultsTableView());
}

TEST_F(SearchDisplayControllerTest, EveryKeystrokeAsksTheDelegateAndReloadsOnlyOnYes) {
  ASSERT_TRUE(bar_->becomeFirstResponder());
  type("ap");
  // Questions about reloading go to asked and the bar's callbacks go to log, so the two sequences
  // can be checked apart.
  EXPECT_EQ((std::vector<std::string>{"a", "ap"}), screen_->asked);
  EXPECT_EQ((std::vector<std::string>{"apple", "apricot"}), shownRows());
  EXPECT_EQ((std::vector<std::string>{"shouldBegin", "change a", "change ap"}), screen_->log);

  // NO: the table keeps what it showed, even though the source now has other rows.
  screen_->reload = false;
  // Changed behind the table's back: "cherry" would appear if the table reloaded despite the
  // refusal.
  screen_->results = {"cherry"};
  type("r");
  EXPECT_EQ("apr", screen_->asked.back());
  EXPECT_EQ((std::vector<std::string>{"apple", "apricot"}), shownRows());

  // Deleting is a change like typing; the search key of the keyboard is only reported.
  screen_->reload = true;
  // Two deletions take "apr" to "ap" and then "a". Each asks again, and the filter replaces the
  // planted "cherry" with the two matching words.
  bar_->searchField()->deleteBackward();
  bar_->searchField()->deleteBackward();
  EXPECT_EQ("a", screen_->asked.back());
  EXPECT_EQ((std::vector<std::string>{"apple", "apricot"}), shownRows());
  bar_->searchField()->returnKey();
  EXPECT_EQ("search", screen_->log.back());
  EXPECT_TRUE(search_->isActive());
  // Text set from code is not the user's: nobody is asked.
  const std::size_t asked = screen_->asked.size();
  bar_->setText("b");
  EXPECT_EQ(asked, screen_->asked.size());
}

TEST_F(SearchDisplayControllerTest, CancelEndsTheSearchAndHidesTheResults) {
  ASSERT_TRUE(bar_->becomeFirstResponder());
  type("b");
  // Drops the entries from typing so that the log below holds the cancellation alone.
  screen_->log.clear();
  ASSERT_TRUE(driver_->tap(*bar_->cancelButton()));
  // The bar's delegate hears the cancel first, then the search delegate hears the search end.
  EXPECT_EQ((std::vector<std::string>{"cancel", "willEnd active=1", "didEnd active=0"}), screen_->log);
  EXPECT_FALSE(search_->isActive());
  EXPECT_EQ("", bar_->text());
  EXPECT_FALSE(bar_->isFirstResponder());
  EXPECT_FALSE(bar_->showsCancelButton());
  // The table leaves the view tree but the controller keeps it, which is why the second search
  // below loads no new one.
  EXPECT_EQ(nullptr, search_->searchResultsTableView()->superview());

  // A second search reuses the table.
  ASSERT_TRUE(bar_->becomeFirstResponder());
  EXPECT_EQ(contents_->view().get(), search_->searchResultsTableView()->superview());
  EXPECT_EQ(1, screen_->tablesLoaded);
}

TEST_F(SearchDisplayControllerTest, LeavingTheBarEndsOnlyAnEmptySearch) {
  struct Case {
    std::string typed;
    bool stillActive;
  };
  // Both cases share one fixture, so the end of each pass has to bring the search back to inactive
  // before the next begins.
  for (const Case& c : {Case{"", false}, Case{"ch", true}}) {
    SCOPED_TRACE("typed '" + c.typed + "'");
    ASSERT_TRUE(bar_->becomeFirstResponder());
    type(c.typed);
    // Giving up the keyboard closes a search with nothing typed; with "ch" typed the results stay,
    // so the user can still work with them.
    ASSERT_TRUE(bar_->resignFirstResponder());
    EXPECT_EQ(c.stillActive, search_->isActive());
    EXPECT_EQ(c.stillActive, search_->searchResultsTableView()->superview() != nullptr);
    if (c.stillActive) {
      EXPECT_EQ(std::vector<std::string>{"cherry"}, shownRows());
    }
    // For the empty case the search is already over; for "ch" this call ends it. In both, didEnd
    // is the last entry.
    search_->setActive(false);
    EXPECT_FALSE(search_->isActive());
    EXPECT_EQ("didEnd active=0", screen_->log.back());
  }
}

struct Argb {
  int a, r, g, b;
};

Argb pixel(const gfx::Image& image, double x, double y) {
  // Takes points and reads at two pixels per point, so (300, 22) becomes pixel (600, 44). The
  // value holds alpha in its top byte, then red, green and blue.
  std::uint32_t p = image.pixelAt(int(x * 2), int(y * 2));
  return Argb{int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

bool near(const Argb& p, int r, int g, int b) {
  // Allows each channel to be off by 4 for blending and rounding; alpha is not compared.
  return std::abs(p.r - r) <= 4 && std::abs(p.g - g) <= 4 && std::abs(p.b - b) <= 4;
}

TEST_F(SearchDisplayControllerTest, RendersTheBarAndTheResults) {
  // Lets pending tasks run first, so the picture shows the finished layout.
  env_.runUntilIdle();
  auto before = Renderer::renderToImage(*window_);
  ASSERT_NE(nullptr, before);
  EXPECT_TRUE(near(pixel(*before, 3, 20), 201, 201, 206));    // the bar's background
  EXPECT_TRUE(near(pixel(*before, 300, 22), 255, 255, 255));  // the field, full width
  EXPECT_TRUE(near(pixel(*before, 160, 200), 255, 240, 200)); // the contents

  ASSERT_TRUE(bar_->becomeFirstResponder());
  type("b");
  env_.runUntilIdle();
  const std::string dir = std::string(::testing::TempDir()) + "tabrin-kit";
  base::FileUtil::createDirectory(dir);
  // The picture is for people to look at; the test checks only that it could be written.
  EXPECT_TRUE(Renderer::renderToPng(*window_, dir + "/search-display-active.png"));
  auto during = Renderer::renderToImage(*window_);
  // The cancel button narrows the field; the results table covers the contents.
  EXPECT_FALSE(near(pixel(*during, 300, 22), 255, 255, 255));
  // The contents would be cream here, so white means that the table covers them.
  EXPECT_TRUE(near(pixel(*during, 160, 300), 255, 255, 255));
  EXPECT_EQ((std::vector<std::string>{"banana", "blueberry"}), shownRows());
}

}  // namespace
}  // namespace search_display_controller_test
}  // namespace ui
