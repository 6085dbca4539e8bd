// Scenario tests of a small app built from the UI layer (see SampleApp.h), driven by touches on
// the mock clock. After each step the window is rendered to a PNG in the test's folder and a
// few pixels are checked. Set TABRIN_KEEP_SNAPSHOTS=<folder> to keep copies of the PNGs.
#include "tests/Kit/SampleApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/ViewAnimation.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace sampleapp {
namespace sample_app_test {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0, a = 0;
};

// The rendered pixel at a point (snapshots are drawn at one pixel per point).
Rgb pixel(const gfx::Image& image, double x, double y) {
  std::uint32_t p = image.pixelAt(static_cast<int>(x), static_cast<int>(y));
  return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
          static_cast<int>(p & 255), static_cast<int>(p >> 24)};
}

::testing::AssertionResult near(const gfx::Image& image, double x, double y, const gfx::Color& c) {
  Rgb p = pixel(image, x, y);
  int r = static_cast<int>(c.r() * 255 + 0.5), g = static_cast<int>(c.g() * 255 + 0.5),
      b = static_cast<int>(c.b() * 255 + 0.5);
  if (std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3 && p.a == 255) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is argb(" << p.a << ","
                                       << p.r << "," << p.g << "," << p.b << "), expected rgb("
                                       << r << "," << g << "," << b << ")";
}

// Dark (text-like) pixels inside a rect.
int darkPixels(const gfx::Image& image, const gfx::Rect& rect) {
  int count = 0;
  for (int y = static_cast<int>(rect.minY()); y < static_cast<int>(rect.maxY()); ++y) {
    for (int x = static_cast<int>(rect.minX()); x < static_cast<int>(rect.maxX()); ++x) {
      Rgb p = pixel(image, x, y);
      if (p.a == 255 && p.r + p.g + p.b < 3 * 128) ++count;
    }
  }
  return count;
}

// Every screen's appearance calls must run will -> did -> will -> did, alternating appear and
// disappear. `fromStart`: the log begins with every screen off screen; otherwise a screen's
// first entry may continue a cycle begun earlier.
void expectPaired(const Log& log, bool fromStart) {
  static const std::map<std::string, std::string> expectedBefore = {{"willAppear", "didDisappear"},
                                                                    {"didAppear", "willAppear"},
                                                                    {"willDisappear", "didAppear"},
                                                                    {"didDisappear", "willDisappear"}};
  std::map<std::string, std::string> last;
  for (const auto& entry : log) {
    auto dot = entry.rfind('.');
    std::string who = entry.substr(0, dot), call = entry.substr(dot + 1);
    auto rule = expectedBefore.find(call);
    if (rule == expectedBefore.end()) continue;
    if (!last.count(who) && !fromStart) {
      last[who] = call;
      continue;
    }
    std::string before = last.count(who) ? last[who] : "didDisappear";
    EXPECT_EQ(rule->second, before) << who << " got " << call << " after " << before;
    last[who] = call;
  }
}

// Takes and clears a log.
Log take(Log& log) {
  Log out;
  out.swap(log);
  return out;
}

bool contains(const Log& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

class SampleAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    ui::Keyboard::shared().resetForTesting();
    app = std::make_shared<SampleApp>();
    auto& application = ui::Application::sharedApplication();
    application.setDelegate(app);
    ASSERT_TRUE(application.launch());
    application.becomeActive();
    env.runUntilIdle();
    ASSERT_TRUE(app->window);
    home = app->home;
    driver = std::make_unique<ui::TouchDriver>(app->window);
  }
  void TearDown() override {
    driver.reset();
    ui::Keyboard::shared().dismiss();
    ui::Keyboard::shared().resetForTesting();
    ui::AlertPresenter::resetForTesting();
    ui::Application::resetForTesting();
    ui::ViewAnimation::resetForTesting();
  }

  // Takes the screens' log since the last step, keeping the whole history.
  Log step() {
    Log out = take(*app->log);
    history.insert(history.end(), out.begin(), out.end());
    return out;
  }

  // Renders `view` (the app's window by default) to <appRoot>/NN-step.png and reads the file
  // back, so the checks look at what was written.
  std::shared_ptr<gfx::Image> snapshot(const std::string& step, const ui::View* view = nullptr) {
    const ui::View& target = view ? *view : *app->window;
    char number[16];  // room for any int
    std::snprintf(number, sizeof number, "%02d", ++shots);
    std::string path = env.appRoot() + "/" + number + "-" + step + ".png";
    EXPECT_TRUE(ui::renderToPng(target, path, 1)) << path;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    auto image = gfx::Image::fromFile(path);
    EXPECT_TRUE(image) << path;
    if (image) {
      EXPECT_EQ(static_cast<int>(target.bounds().width()), image->pixelWidth());
      EXPECT_EQ(static_cast<int>(target.bounds().height()), image->pixelHeight());
    }
    if (const char* keep = std::getenv("TABRIN_KEEP_SNAPSHOTS")) {
      std::error_code ec;
      std::filesystem::create_directories(keep, ec);
      std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                         "-" + std::filesystem::path(path).filename().string();
      std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
    return image;
  }
  // The navigation bar is drawn over the screen, in its own grey.
  void expectNavigationBar(const gfx::Image& image) {
    EXPECT_TRUE(near(image, 5, 42, gfx::Color::fromRGB255(247, 247, 247)));
    EXPECT_FALSE(near(image, 5, 42, homeBackground()));
    EXPECT_FALSE(near(image, 5, 42, detailBackground()));
  }

  gfx::Point rowCenter(std::size_t row) const {
    double offset = home->table().contentOffset().y;
    return gfx::Point(160, kTableTop + row * 44.0 + 22 - offset);
  }
  std::string rowText(std::size_t row) const {
    auto cell = home->table().cellForRowAtIndexPath(ui::IndexPath(0, row));
    return cell ? cell->textLabel()->text() : std::string("<no cell>");
  }
  int tableCellSubviews() const {
    int n = 0;
    for (const auto& v : home->table().subviews()) n += dynamic_cast<ui::TableViewCell*>(v.get()) ? 1 : 0;
    return n;
  }

  base::test::TaskEnvironment env;
  std::shared_ptr<SampleApp> app;
  std::shared_ptr<HomeScreen> home;
  std::unique_ptr<ui::TouchDriver> driver;
  int shots = 0;
  Log history;
};

TEST_F(SampleAppTest, LaunchPushModalAndPopKeepLifecycleOrderAndPairs) {
  // Launch: the root joins the stack and loads (its child with it), then both appear.
  EXPECT_EQ((Log{"Home.willMove", "Home.didMove", "Home.viewDidLoad", "Banner.A.willMove", "Banner.A.viewDidLoad", "Banner.A.didMove",
                 "Home.willAppear", "Banner.A.willAppear", "Home.didAppear", "Banner.A.didAppear"}),
            step());
  EXPECT_EQ(app->window, ui::Application::sharedApplication().keyWindow());
  {
    auto shot = snapshot("launched");
    expectNavigationBar(*shot);
    EXPECT_TRUE(near(*shot, 4, 108, homeBackground()));
    EXPECT_TRUE(near(*shot, 300, kTableTop + 30, gfx::Color::white()));
    EXPECT_TRUE(near(*shot, 300, kBannerTop + 30, bannerAColor()));
    EXPECT_GT(darkPixels(*shot, gfx::Rect(100, 20, 120, 44)), 20) << "the bar shows the title";
  }

  // Tapping a row selects it, and the selection pushes the contact's screen.
  driver->tap(rowCenter(3));
  EXPECT_EQ((Log{"select 3"}), Log(app->events->begin(), app->events->begin() + 1));
  ASSERT_EQ(2u, app->nav->viewControllers().size());
  auto detail = home->detail();
  ASSERT_TRUE(detail);
  EXPECT_EQ("联系人 03", detail->title());
  EXPECT_EQ((Log{"Detail.willMove", "Detail.viewDidLoad", "Web.willMove", "Web.viewDidLoad",
                 "Web.didMove", "Home.willDisappear", "Banner.A.willDisappear",
                 "Detail.willAppear", "Web.willAppear"}),
            step());
  env.fastForwardBy(ui::NavigationController::kTransitionDuration);
  EXPECT_EQ((Log{"Home.didDisappear", "Banner.A.didDisappear", "Detail.didAppear", "Web.didAppear",
                 "Detail.didMove"}),
            step());
  EXPECT_EQ(ui::IndexPath(0, 3), home->table().indexPathForSelectedRow());
  {
    auto shot = snapshot("pushed");
    expectNavigationBar(*shot);
    EXPECT_TRUE(near(*shot, 160, 300, detailBackground()));
  }

  // A modal screen covers the whole stack; the covered screens (and their children) disappear.
  detail->compose(true);
  EXPECT_EQ((Log{"Compose.viewDidLoad", "Detail.willDisappear", "Web.willDisappear",
                 "Compose.willAppear"}),
            step());
  env.fastForwardBy(ui::ViewController::kPresentationDuration);
  EXPECT_EQ((Log{"Detail.didDisappear", "Web.didDisappear", "Compose.didAppear"}), step());
  EXPECT_EQ(detail->composeScreen(), app->nav->presentedViewController());
  EXPECT_EQ(detail->composeScreen(), app->nav->visibleViewController());
  {
    auto shot = snapshot("presented");
    EXPECT_TRUE(near(*shot, 160, 300, composeBackground()));
    EXPECT_TRUE(near(*shot, 5, 42, composeBackground())) << "full screen, over the bar";
  }

  // Dismissed from the presented screen itself.
  detail->composeScreen()->dismissViewControllerAnimated(true);
  EXPECT_THAT(step(), ::testing::UnorderedElementsAre("Compose.willDisappear", "Detail.willAppear",
                                                      "Web.willAppear"));
  env.fastForwardBy(ui::ViewController::kPresentationDuration);
  EXPECT_THAT(step(), ::testing::UnorderedElementsAre("Compose.didDisappear", "Detail.didAppear",
                                                      "Web.didAppear"));
  EXPECT_EQ(nullptr, app->nav->presentedViewController());
  {
    auto shot = snapshot("dismissed");
    expectNavigationBar(*shot);
    EXPECT_TRUE(near(*shot, 160, 300, detailBackground()));
  }

  // Back: the contact's screen leaves the stack and is released; the row lets go of its
  // selection as the list reappears.
  EXPECT_EQ(detail, app->nav->popViewControllerAnimated(true));
  EXPECT_EQ((Log{"Detail.willMove(nil)", "Detail.willDisappear", "Web.willDisappear",
                 "Home.willAppear", "Banner.A.willAppear"}),
            step());
  EXPECT_FALSE(home->table().indexPathForSelectedRow());
  env.fastForwardBy(ui::NavigationController::kTransitionDuration);
  EXPECT_EQ((Log{"Detail.didDisappear", "Web.didDisappear", "Home.didAppear", "Banner.A.didAppear",
                 "Detail.didMove(nil)"}),
            step());
  std::weak_ptr<DetailScreen> weakDetail = detail;
  detail.reset();
  env.runUntilIdle();
  EXPECT_TRUE(weakDetail.expired()) << "a popped screen must not be kept alive";
  {
    auto shot = snapshot("popped");
    expectNavigationBar(*shot);
    EXPECT_TRUE(near(*shot, 300, kBannerTop + 30, bannerAColor()));
  }
  expectPaired(history, true);
}

// The bar's title label is one line, centred in the 200 points between the bar's buttons.
TEST_F(SampleAppTest, NavigationBarTitleIsCentredInTheBar) {
  for (const char* step : {"title-home", "title-detail"}) {
    auto shot = snapshot(step);
    int left = darkPixels(*shot, gfx::Rect(60, 20, 100, 44));
    int right = darkPixels(*shot, gfx::Rect(160, 20, 100, 44));
    EXPECT_GT(left, 10) << step;
    EXPECT_GT(right, 10) << step << ": the title does not reach past the bar's middle";
    EXPECT_LT(std::abs(left - right), (left + right) / 3) << step << ": left " << left << ", right " << right;
    driver->tap(rowCenter(3));
    env.fastForwardBy(1);
  }
}

TEST_F(SampleAppTest, ChildTransitionSwapsTheBannerWithPairsOnlyWhileOnScreen) {
  Log& log = *app->log;
  step();
  home->swapBanner(0.3);
  EXPECT_EQ((Log{"Banner.A.willMove(nil)", "Banner.B.willMove", "Banner.B.viewDidLoad",
                 "Banner.A.willDisappear", "Banner.B.willAppear"}),
            step());
  env.fastForwardBy(0.29);
  EXPECT_TRUE(log.empty());
  env.fastForwardBy(0.02);
  EXPECT_EQ((Log{"Banner.A.didDisappear", "Banner.B.didAppear", "Banner.A.didMove(nil)",
                 "Banner.B.didMove"}),
            step());
  EXPECT_EQ("banner swapped", app->events->back());
  ASSERT_EQ(1u, home->childViewControllers().size());
  EXPECT_EQ(home->bannerB(), home->childViewControllers()[0]);
  EXPECT_EQ(nullptr, home->bannerA()->view()->superview());
  EXPECT_EQ(&home->bannerSlot(), home->bannerB()->view()->superview());
  {
    auto shot = snapshot("banner-swapped");
    expectNavigationBar(*shot);
    EXPECT_TRUE(near(*shot, 300, kBannerTop + 30, bannerBColor()));
  }

  // Off screen (covered by a pushed screen) a swap moves the children but no appearance calls
  // are made; the banner shown when the list comes back appears with it.
  driver->tap(rowCenter(0));
  env.fastForwardBy(1);
  step();
  home->swapBanner(0.3);
  env.fastForwardBy(0.5);
  EXPECT_EQ((Log{"Banner.B.willMove(nil)", "Banner.A.willMove", "Banner.B.didMove(nil)",
                 "Banner.A.didMove"}),
            step());
  app->nav->popViewControllerAnimated(false);
  Log back = step();
  EXPECT_TRUE(contains(back, "Detail.didMove(nil)"));
  EXPECT_NE(back.end(), std::find(back.begin(), back.end(), "Banner.A.didAppear"));
  EXPECT_EQ(back.end(), std::find(back.begin(), back.end(), "Banner.B.willAppear"));
  expectPaired(back, false);
  expectPaired(history, false);
  EXPECT_TRUE(near(*snapshot("banner-back"), 300, kBannerTop + 30, bannerAColor()));
}

TEST_F(SampleAppTest, TableAsksOnlyForVisibleRowsReusesCellsAndSelectsUnderTheFinger) {
  ContactList& contacts = home->contacts();
  ui::TableView& table = home->table();
  // Nine rows fit exactly: only those are asked for, each once.
  EXPECT_EQ((std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}), contacts.requestedRows);
  EXPECT_EQ(9, contacts.created);
  EXPECT_EQ(30.0 * 44, table.contentSize().height);

  // A drag that scrolls never selects: the highlight is cancelled.
  app->events->clear();
  driver->drag(gfx::Point(160, 450), gfx::Point(160, 250), 0.5, 0.2);
  env.fastForwardBy(1);
  EXPECT_NEAR(200, table.contentOffset().y, 0.5);
  for (const auto& e : *app->events) EXPECT_EQ(std::string::npos, e.find("select")) << e;
  for (const auto& c : table.visibleCells()) EXPECT_FALSE(c->isHighlighted() || c->isSelected());

  // Rows 4..13 show now; the rows that scrolled in took the cells that scrolled out.
  auto visible = table.indexPathsForVisibleRows();
  ASSERT_FALSE(visible.empty());
  EXPECT_EQ(ui::IndexPath(0, 4), visible.front());
  EXPECT_EQ(ui::IndexPath(0, 13), visible.back());
  EXPECT_EQ(static_cast<int>(contacts.requestedRows.size()), contacts.created + contacts.reused);
  EXPECT_GE(contacts.reused, 4);
  EXPECT_LE(contacts.created, 10);
  EXPECT_EQ(0, contacts.dirtyReuses);
  EXPECT_EQ(static_cast<int>(table.visibleCells().size()), tableCellSubviews())
      << "cells that left must not stay in the table";
  for (const auto& p : visible) {
    auto cell = table.cellForRowAtIndexPath(p);
    ASSERT_TRUE(cell);
    EXPECT_EQ(contacts.names[p.row], cell->textLabel()->text());
    EXPECT_EQ(table.rectForRowAtIndexPath(p), cell->frame());
  }
  {
    auto shot = snapshot("scrolled");
    expectNavigationBar(*shot);
    // Offset 200: row 5 spans window y 132..176, its text near 154.
    EXPECT_GT(darkPixels(*shot, gfx::Rect(15, 144, 120, 20)), 10) << "row text drawn";
  }

  // A tap selects the row under the finger at the new offset (row 12) and opens it.
  driver->tap(gfx::Point(160, 450));
  EXPECT_TRUE(contains(*app->events, "select 12"));
  EXPECT_EQ(ui::IndexPath(0, 12), table.indexPathForSelectedRow());
  EXPECT_TRUE(table.cellForRowAtIndexPath(ui::IndexPath(0, 12))->isSelected());
  ASSERT_TRUE(home->detail());
  EXPECT_EQ("联系人 12", home->detail()->title());
  env.fastForwardBy(1);
  EXPECT_EQ(home->detail(), app->nav->topViewController());
}

TEST_F(SampleAppTest, InsertAndDeleteFadeOnTheClockAndSwipeToDeleteCommits) {
  ContactList& contacts = home->contacts();
  ui::TableView& table = home->table();

  // Insert at the top: the old first cell slides to row 1 (same cell), the new one fades in.
  auto oldFirst = table.cellForRowAtIndexPath(ui::IndexPath(0, 0));
  contacts.names.insert(contacts.names.begin(), "新朋友");
  table.insertRowsAtIndexPaths({ui::IndexPath(0, 0)}, ui::TableViewRowAnimation::Fade);
  EXPECT_EQ(31u, table.numberOfRowsInSection(0));
  EXPECT_EQ(oldFirst, table.cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  EXPECT_EQ(gfx::Rect(0, 44, 320, 44), oldFirst->frame());  // model value at once
  auto fresh = table.cellForRowAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(fresh);
  EXPECT_EQ("新朋友", fresh->textLabel()->text());
  EXPECT_DOUBLE_EQ(1, fresh->alpha());
  env.fastForwardBy(ui::TableView::kUpdateAnimationDuration / 2);
  EXPECT_TRUE(ui::ViewAnimation::isAnimating(*fresh, "alpha")) << "the new row fades in";
  double shownAlpha = ui::presentationValue(*fresh, "alpha");
  EXPECT_GT(shownAlpha, 0.05);
  EXPECT_LT(shownAlpha, 0.95);
  double shownY = ui::presentationFrame(*oldFirst).origin.y;
  EXPECT_GT(shownY, 1);
  EXPECT_LT(shownY, 43) << "the old first row slides down";
  env.fastForwardBy(ui::TableView::kUpdateAnimationDuration / 2);
  EXPECT_FALSE(ui::ViewAnimation::isAnimating(*fresh, "alpha"));
  EXPECT_DOUBLE_EQ(44, ui::presentationFrame(*oldFirst).origin.y);
  EXPECT_EQ(static_cast<int>(table.visibleCells().size()), tableCellSubviews());
  snapshot("inserted");

  // Swipe left on row 2: the delete button shows, nothing is selected.
  app->events->clear();
  auto swiped = table.cellForRowAtIndexPath(ui::IndexPath(0, 2));
  std::string below = rowText(3);
  driver->swipe(gfx::Point(300, rowCenter(2).y), gfx::Point(100, rowCenter(2).y));
  ASSERT_EQ(ui::IndexPath(0, 2), table.indexPathShowingDeleteConfirmation());
  EXPECT_TRUE(app->events->empty()) << app->events->front();
  EXPECT_DOUBLE_EQ(0, table.contentOffset().y) << "a sideways swipe does not scroll the list";
  ui::Button* button = swiped->deleteConfirmationButton();
  ASSERT_TRUE(button);
  EXPECT_EQ("删除", button->titleForState(ui::kControlStateNormal));
  {
    auto shot = snapshot("swiped");
    EXPECT_TRUE(near(*shot, 320 - 20, rowCenter(2).y, gfx::Color::fromRGB255(255, 59, 48)))
        << "the red delete button at the row's right end";
  }

  // Tapping it commits the delete; the row fades out on the clock and its cell is recycled.
  ASSERT_TRUE(driver->tap(*button));
  EXPECT_EQ((Log{"commitDelete 2"}), *app->events);
  EXPECT_EQ(30u, table.numberOfRowsInSection(0));
  EXPECT_FALSE(table.indexPathShowingDeleteConfirmation());
  EXPECT_EQ(below, rowText(2)) << "the row below moved up";
  EXPECT_EQ(&table, swiped->superview()) << "still fading";
  EXPECT_DOUBLE_EQ(0, swiped->alpha());
  env.fastForwardBy(ui::TableView::kUpdateAnimationDuration / 2);
  EXPECT_EQ(&table, swiped->superview());
  EXPECT_GT(ui::presentationValue(*swiped, "alpha"), 0.05) << "half way through the fade";
  env.fastForwardBy(ui::TableView::kUpdateAnimationDuration / 2);
  EXPECT_EQ(nullptr, swiped->superview());
  EXPECT_EQ(static_cast<int>(table.visibleCells().size()), tableCellSubviews());
  snapshot("deleted");

  // With a delete button showing, a touch elsewhere only hides it.
  app->events->clear();
  driver->swipe(gfx::Point(300, rowCenter(4).y), gfx::Point(100, rowCenter(4).y));
  ASSERT_EQ(ui::IndexPath(0, 4), table.indexPathShowingDeleteConfirmation());
  driver->tap(rowCenter(6));
  EXPECT_FALSE(table.indexPathShowingDeleteConfirmation());
  EXPECT_TRUE(app->events->empty()) << app->events->front();
  EXPECT_EQ(1u, app->nav->viewControllers().size());
}

TEST_F(SampleAppTest, ScrollDelegateHearsDragsAndProgrammaticMovesDifferently) {
  ContactList& contacts = home->contacts();
  ui::TableView& table = home->table();
  Log& events = *app->events;
  events.clear();

  // A drag that rests before lifting: no deceleration.
  driver->drag(gfx::Point(160, 450), gfx::Point(160, 350), 0.4, 0.2);
  EXPECT_EQ((Log{"willBeginDragging", "didScroll", "willEndDragging", "didEndDragging"}), take(events));
  EXPECT_FALSE(table.isDragging());
  env.fastForwardBy(1);
  EXPECT_TRUE(events.empty());
  EXPECT_NEAR(100, table.contentOffset().y, 0.5);

  // A flick decelerates; the delegate moves the resting place to a row boundary.
  contacts.snapToRows = true;
  driver->drag(gfx::Point(160, 450), gfx::Point(160, 330), 0.1);
  EXPECT_NE(0, contacts.lastVelocity.y);
  EXPECT_TRUE(table.isDecelerating());
  env.fastForwardBy(3);
  EXPECT_EQ((Log{"willBeginDragging", "didScroll", "willEndDragging", "didEndDragging(decelerate)",
                 "willBeginDecelerating", "didScroll", "didEndDecelerating"}),
            take(events));
  EXPECT_FALSE(table.isDecelerating());
  double y = table.contentOffset().y;
  EXPECT_GT(y, 220);
  EXPECT_NEAR(0, std::fmod(y, 44), 1e-6) << y;
  snapshot("flicked");

  // From code, animated: scrolls over 0.3 s and says so at the end; no drag calls.
  table.setContentOffset(gfx::Point(0, 88), true);
  env.fastForwardBy(ui::ScrollView::kAnimationDuration + 0.05);
  EXPECT_EQ((Log{"didScroll", "didEndScrollingAnimation"}), take(events));
  EXPECT_DOUBLE_EQ(88, table.contentOffset().y);
  EXPECT_EQ(ui::IndexPath(0, 2), table.indexPathsForVisibleRows().front());

  // Not animated: exactly one didScroll; the same offset again: none.
  int before = contacts.didScrollCount;
  table.setContentOffset(gfx::Point(0, 0));
  table.setContentOffset(gfx::Point(0, 0));
  env.fastForwardBy(1);
  EXPECT_EQ(before + 1, contacts.didScrollCount);
  EXPECT_EQ((Log{"didScroll"}), take(events));
  EXPECT_EQ("联系人 00", rowText(0));
  expectNavigationBar(*snapshot("scrolled-back"));
}

// A finger that stops a flung list only stops it: the row under it is not selected (otherwise
// stopping a fling would open whatever row happens to pass under the finger).
TEST_F(SampleAppTest, TouchThatStopsAFlingSelectsNothing) {
  ui::TableView& table = home->table();
  driver->drag(gfx::Point(160, 450), gfx::Point(160, 330), 0.1);
  ASSERT_TRUE(table.isDecelerating());
  env.fastForwardBy(0.1);
  app->events->clear();
  driver->tap(gfx::Point(160, 300));
  EXPECT_FALSE(table.isDecelerating());
  double stopped = table.contentOffset().y;
  env.fastForwardBy(3);
  EXPECT_DOUBLE_EQ(stopped, table.contentOffset().y) << "stopped where it was";
  for (const auto& e : *app->events) EXPECT_EQ(std::string::npos, e.find("select")) << e;
  EXPECT_FALSE(table.indexPathForSelectedRow());
  EXPECT_EQ(1u, app->nav->viewControllers().size());
  expectNavigationBar(*snapshot("fling-stopped"));
}

TEST_F(SampleAppTest, BannerPanReportsItsStatesAndItsDelegateCanVetoIt) {
  Log& events = *app->events;
  events.clear();
  double y = kBannerTop + 30;
  driver->drag(gfx::Point(40, y), gfx::Point(240, y), 0.3);
  EXPECT_EQ((Log{"pan began", "pan changed", "pan ended"}), take(events));
  EXPECT_EQ(ui::GestureRecognizerState::Possible, home->pan().state()) << "reset after the sequence";
  EXPECT_DOUBLE_EQ(0, home->table().contentOffset().y) << "the banner's drag is not the table's";

  // A tap is not a pan: it fails silently.
  driver->tap(gfx::Point(160, y));
  EXPECT_TRUE(events.empty());

  // Locked: asked, refused, no states at all.
  home->gate().locked = true;
  int asked = home->gate().asked;
  driver->drag(gfx::Point(40, y), gfx::Point(240, y), 0.3);
  EXPECT_GT(home->gate().asked, asked);
  EXPECT_TRUE(events.empty()) << events.front();
  home->gate().locked = false;
  driver->drag(gfx::Point(240, y), gfx::Point(40, y), 0.3);
  EXPECT_EQ((Log{"pan began", "pan changed", "pan ended"}), take(events));
  expectNavigationBar(*snapshot("after-pans"));
}

TEST_F(SampleAppTest, TappingTheFieldShowsTheKeyboardAndTheDelegateRefusesDigits) {
  Log notes;
  std::vector<base::Value> infos;
  std::vector<base::NotificationCenter::ObserverToken> tokens;
  for (const char* n : {ui::kKeyboardWillShowNotification, ui::kKeyboardDidShowNotification,
                        ui::kKeyboardWillHideNotification, ui::kKeyboardDidHideNotification}) {
    tokens.push_back(base::NotificationCenter::defaultCenter().addObserver(
        {}, n, nullptr, [&](const base::Notification& note) {
          notes.push_back(note.name);
          infos.push_back(note.userInfo);
        }));
  }
  ui::TextField& field = home->field();
  ASSERT_TRUE(driver->tap(field));
  EXPECT_TRUE(field.isFirstResponder());
  EXPECT_TRUE(field.isEditing());
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ((Log{ui::kKeyboardWillShowNotification}), notes);
  env.fastForwardBy(ui::Keyboard::kAnimationDuration);
  EXPECT_EQ((Log{ui::kKeyboardWillShowNotification, ui::kKeyboardDidShowNotification}), take(notes));
  ASSERT_FALSE(infos.empty());
  gfx::Rect end = ui::Keyboard::frameFromValue(infos[0][ui::kKeyboardFrameEndUserInfoKey]);
  EXPECT_EQ(gfx::Rect(0, 568 - 216, 320, 216), end);
  EXPECT_EQ(gfx::Rect(0, 568, 320, 216),
            ui::Keyboard::frameFromValue(infos[0][ui::kKeyboardFrameBeginUserInfoKey]));

  // Typing: names are let through, digits refused; ranges are UTF-16.
  app->events->clear();
  EXPECT_TRUE(driver->typeText("Li"));
  EXPECT_FALSE(driver->typeText("3"));
  EXPECT_TRUE(driver->typeText("磊"));
  EXPECT_EQ("Li磊", field.text());
  {
    auto shot = snapshot("typed");
    expectNavigationBar(*shot);
    EXPECT_GT(darkPixels(*shot, gfx::Rect(12, 76, 100, 24)), 10) << "the typed text is drawn";
  }
  EXPECT_TRUE(driver->backspace());
  EXPECT_EQ("Li", field.text());
  EXPECT_EQ((Log{"change {0,0} \"Li\" ok", "change {2,0} \"3\" refused", "change {2,0} \"磊\" ok",
                 "change {2,1} \"\" ok"}),
            take(*app->events));

  // Return: the delegate resigns the field and the keyboard goes.
  EXPECT_TRUE(driver->pressReturn());
  EXPECT_EQ((Log{"return"}), *app->events);
  EXPECT_FALSE(field.isFirstResponder());
  EXPECT_EQ((Log{ui::kKeyboardWillHideNotification}), notes);
  env.fastForwardBy(ui::Keyboard::kAnimationDuration);
  EXPECT_EQ((Log{ui::kKeyboardWillHideNotification, ui::kKeyboardDidHideNotification}), notes);
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_FALSE(driver->typeText("x")) << "no field in focus";
}

TEST_F(SampleAppTest, SheetAndAlertButtonsArriveWithThePhonesIndices) {
  Log& events = *app->events;
  events.clear();
  ContactList& contacts = home->contacts();

  // "更多" opens the sheet: destructive 0, others 1 and 2, cancel last.
  ASSERT_TRUE(driver->tap(home->moreButton()));
  auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(sheet);
  EXPECT_EQ(0, sheet->destructiveButtonIndex());
  EXPECT_EQ(1, sheet->firstOtherButtonIndex());
  EXPECT_EQ(3, sheet->cancelButtonIndex());
  env.fastForwardBy(ui::ModalPanel::kAnimationDuration);
  {
    auto window = ui::AlertPresenter::alertWindow();
    ASSERT_TRUE(window);
    auto shot = snapshot("sheet", window.get());
    EXPECT_GT(pixel(*shot, 160, 560).a, 0) << "the sheet's face at the bottom";
    EXPECT_GT(darkPixels(*snapshot("sheet-app"), gfx::Rect(15, kTableTop, 200, 44)), 0)
        << "the app window underneath is unchanged";
  }
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("按姓名倒序"));
  env.fastForwardBy(ui::ModalPanel::kAnimationDuration);
  EXPECT_EQ((Log{"sheet clicked 1", "sheet dismissed 1"}), take(events));
  EXPECT_EQ("联系人 29", rowText(0));
  EXPECT_EQ(nullptr, ui::AlertPresenter::currentAlert());

  // Dismissed without a button: the cancel index, and nothing changes.
  ASSERT_TRUE(driver->tap(home->moreButton()));
  env.fastForwardBy(ui::ModalPanel::kAnimationDuration);
  EXPECT_TRUE(ui::AlertPresenter::dismissCurrentWithoutButton());
  env.fastForwardBy(ui::ModalPanel::kAnimationDuration);
  EXPECT_EQ((Log{"sheet clicked 3", "sheet dismissed 3"}), take(events));
  EXPECT_EQ(30u, contacts.names.size());

  // The destructive choice asks first: the alert waits behind the sheet, then shows.
  ASSERT_TRUE(driver->tap(home->moreButton()));
  env.fastForwardBy(ui::ModalPanel::kAnimationDuration);
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("清空列表"));
  EXPECT_EQ(1u, ui::AlertPresenter::queuedCount());
  env.fastForwardBy(ui::ModalPanel::kAnimationDuration);
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(alert);
  EXPECT_EQ("清空联系人", alert->title());
  EXPECT_EQ(0, alert->cancelButtonIndex());
  EXPECT_EQ(1, alert->firstOtherButtonIndex());
  {
    auto window = ui::AlertPresenter::alertWindow();
    ASSERT_TRUE(window);
    auto shot = snapshot("alert", window.get());
    EXPECT_EQ(255, pixel(*shot, 160, 284).a) << "the alert's face in the middle";
  }
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("清空"));
  env.fastForwardBy(ui::ModalPanel::kAnimationDuration);
  EXPECT_EQ((Log{"sheet clicked 0", "sheet dismissed 0", "alert clicked 1"}), take(events));
  EXPECT_TRUE(contacts.names.empty());
  EXPECT_EQ(0u, home->table().numberOfRowsInSection(0));
  EXPECT_TRUE(home->table().visibleCells().empty());
  EXPECT_EQ(nullptr, ui::AlertPresenter::alertWindow());
  {
    auto shot = snapshot("cleared");
    expectNavigationBar(*shot);
    EXPECT_EQ(0, darkPixels(*shot, gfx::Rect(15, kTableTop, 200, 88))) << "no rows left";
  }
}

TEST_F(SampleAppTest, WebPaneAsksItsDelegateAndTheAppsOwnLinksAreIntercepted) {
  driver->tap(rowCenter(5));
  env.fastForwardBy(1);
  env.runUntilIdle();
  auto detail = home->detail();
  ASSERT_TRUE(detail);
  WebScreen& pane = detail->web();
  Log& events = *app->events;
  EXPECT_EQ((Log{"select 5", "should https://help.example/contacts/5 type=5 -> yes", "web start",
                 "web finish"}),
            take(events));
  ui::HeadlessWebEngine* page = pane.webView().headlessEngine();
  ASSERT_TRUE(page);
  std::size_t loads = page->loads().size();

  // The page links to the app's own scheme: vetoed, never loaded.
  EXPECT_FALSE(page->clickLink("tabrin://profile?id=5"));
  env.runUntilIdle();
  EXPECT_EQ((Log{"should tabrin://profile?id=5 type=0 -> no"}), take(events));
  EXPECT_EQ((std::vector<std::string>{"tabrin://profile?id=5"}), pane.policy().intercepted);
  EXPECT_EQ(loads, page->loads().size());
  EXPECT_EQ("https://help.example/contacts/5", pane.webView().request().url);

  // An ordinary link loads, and back returns to the first page as a back-forward navigation.
  EXPECT_TRUE(page->clickLink("https://help.example/contacts/6"));
  env.runUntilIdle();
  EXPECT_EQ((Log{"should https://help.example/contacts/6 type=0 -> yes", "web start", "web finish"}),
            take(events));
  ASSERT_TRUE(pane.webView().canGoBack());
  pane.webView().goBack();
  env.runUntilIdle();
  EXPECT_EQ((Log{"should https://help.example/contacts/5 type=2 -> yes", "web start", "web finish"}),
            take(events));
  auto shot = snapshot("web");
  expectNavigationBar(*shot);
  EXPECT_TRUE(near(*shot, 160, 300, detailBackground()));
}

}  // namespace
}  // namespace sample_app_test
}  // namespace sampleapp
