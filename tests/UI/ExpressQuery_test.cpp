// The parcel query against the demo server's stand-in service: the checks before a query,
// the address (the number encoded as one query value, no credentials, no version mark), the
// answers taken (only the latest query's, matched by its parameters; the overlay hides with
// each), the status line, and the records' two-column grid with wrapped rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Kit/TextField.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/MyCampus/ExpressQuery/Controllers/ExpressQueryViewController.h"
#include "UI/MyCampus/ExpressQuery/Controllers/ExpressSectionController.h"
#include "UI/MyCampus/ExpressQuery/ExpressQueryExtension.h"
#include "UI/MyCampus/ExpressQuery/Models/ExpressQueryResult.h"
#include "UI/MyCampus/ExpressQuery/Models/ExpressTrack.h"
#include "UI/MyCampus/ExpressQuery/Models/ExpressType.h"
#include "UI/MyCampus/ExpressQuery/Views/ExpressQueryView.h"
#include "UI/MyCampus/ExpressQuery/Views/TabrinGridView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/NavigationWindowSupport.h"

namespace express_query_test {
namespace {

using base::Value;

// These are zero-based places among the carriers, not table rows. chooseCarrier adds one for the
// title row, so 3 here taps table row 4. A change in the order of the carrier list means changing
// these too.
constexpr std::size_t kShunfengRow = 3;
constexpr std::size_t kYuantongRow = 4;

// GoogleTest builds a new fixture for each test, so the server's request record starts empty every
// time. The toast is a shared instance and lives on between tests, which is why SetUp blanks its
// text.
class ExpressQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
    // The order matters: the app signs in with the server's first account, and the screen is
    // pushed on the nav_ that openNavigationWindow fills in. A failed ASSERT here makes GoogleTest
    // skip the test body.
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.extensions.push_back(std::make_shared<ExpressQueryExtension>());
    app.startOutbox = false;
    core_.startApp(app);
    navtest::openNavigationWindow(window_, driver_, nav_);
    // Opened by its class name, as the life-helper board opens it.
    const base::Class* cls = base::Class::named("ExpressQueryViewController");
    ASSERT_TRUE(cls);
    screen_ = std::dynamic_pointer_cast<ExpressQueryViewController>(cls->createInstance());
    ASSERT_TRUE(screen_);
    nav_->pushViewController(screen_, false);
    core_.task().runUntilIdle();
    TabrinToast::instance()->msgLabel().setText("");
  }
  // GoogleTest calls this even when an ASSERT cut SetUp short, so the three pointers may still be
  // empty here.
  void TearDown() override { navtest::closeNavigationWindow(window_, driver_, nav_); }

  ExpressQueryView& view() { return *screen_->queryView(); }
  ui::TableView& table() { return *screen_->expressTable(); }
  // Gives false when the row has no cell or the tap fails. Layout runs first so that cells exist
  // for the current rows, and the task queue is drained afterwards so that callers can count the
  // rows at once.
  bool tapRow(std::size_t row) {
    table().layoutIfNeeded();
    auto cell = table().cellForRowAtIndexPath(ui::IndexPath(0, row));
    if (!cell) return false;
    const bool tapped = driver_->tap(*cell);
    core_.task().runUntilIdle();
    return tapped;
  }
  // Opens the carrier list and picks row `row`.
  void chooseCarrier(std::size_t row) {
    // Tapping the title row unfolds the list. A failed ASSERT returns from this helper only; the
    // calling test goes on.
    ASSERT_TRUE(tapRow(0));
    ASSERT_EQ(table().numberOfRowsInSection(0), 8u) << "the title and the seven carriers";
    ASSERT_TRUE(tapRow(row + 1));
    EXPECT_EQ(table().numberOfRowsInSection(0), 1u) << "a choice folds the list in";
  }
  // The old text is cleared first because typing would add to it. The field keeps the focus
  // afterwards, which the Return key test relies on.
  void typeNumber(const std::string& number) {
    view().postidField()->setText("");
    ASSERT_TRUE(view().postidField()->becomeFirstResponder());
    ASSERT_TRUE(driver_->typeText(number));
  }
  // Gives the queries recorded since the server started, oldest first. A test that sends several
  // rounds has to compare against an earlier count.
  std::vector<demo::RecordedRequest> queries() {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core_.server().requests())
      if (r.path == "/outside/express/query") out.push_back(r);
    return out;
  }
  // The hidden overlay is the sign of an answer, so this returns at once if no query has put it
  // up. Call it only after a query has begun.
  bool waitForAnswer() {
    return core_.task().runUntil([&] { return !screen_->progressView()->isShowing(); }, 20.0);
  }
  // The toast's text once it shows `text` (toasts queue behind each other).
  std::string toast(const std::string& text) {
    // The outcome of the wait is ignored on purpose: after a timeout the text actually showing is
    // returned, and the caller's EXPECT_EQ prints it. Blank the label before expecting the same
    // text twice, or the old toast satisfies the wait.
    core_.task().runUntil([&] { return TabrinToast::instance()->msgLabel().text() == text; }, 20.0);
    return TabrinToast::instance()->msgLabel().text();
  }

  // Members are destroyed in reverse order, so core_, declared first, outlives the window, the
  // navigation controller and the screen.
  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::unique_ptr<ui::TouchDriver> driver_;
  std::shared_ptr<TabrinNavigationController> nav_;
  std::shared_ptr<ExpressQueryViewController> screen_;
};

TEST_F(ExpressQueryTest, ACarrierAndANumberAreAskedForBeforeAnyQuery) {
  EXPECT_EQ(screen_->tabrinNavigationItem()->title(), "快递查询");
  // Neither a carrier nor a number: only the carrier is asked for.
  ASSERT_TRUE(driver_->tap(*view().queryBtn()));
  core_.task().runUntilIdle();
  EXPECT_EQ(toast("请选择快递公司~"), "请选择快递公司~");
  typeNumber("927368415023");
  // The label still holds this very sentence from the first tap. Without the reset the next check
  // would pass even if the second tap showed nothing.
  TabrinToast::instance()->msgLabel().setText("");
  ASSERT_TRUE(driver_->tap(*view().queryBtn()));
  core_.task().runUntilIdle();
  EXPECT_EQ(toast("请选择快递公司~"), "请选择快递公司~");

  chooseCarrier(kShunfengRow);
  EXPECT_EQ(screen_->expressSectionController()->selectedExpressType()->code(), "shunfeng");
  auto title = table().cellForRowAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->textLabel()->text(), "顺丰快递");
  // The number typed earlier is still in the field. Emptying it leaves the number as the only
  // thing missing.
  view().postidField()->setText("");
  TabrinToast::instance()->msgLabel().setText("");
  ASSERT_TRUE(driver_->tap(*view().queryBtn()));
  core_.task().runUntilIdle();
  EXPECT_EQ(toast("请输入快递单号~"), "请输入快递单号~");
  // Covers all three taps above: none of them reached the server.
  EXPECT_TRUE(queries().empty());
  EXPECT_FALSE(screen_->progressView()->isShowing());
}

TEST_F(ExpressQueryTest, TheNumberIsOneEncodedValueAndAnUnknownWaybillShowsTheServicesReason) {
  chooseCarrier(kShunfengRow);
  typeNumber("12 3&x");
  // The Return key queries as the button does.
  ASSERT_TRUE(driver_->pressReturn());
  // No task has run since the key press, so the overlay must go up within the key press itself,
  // not later.
  EXPECT_TRUE(screen_->progressView()->isShowing());
  EXPECT_EQ(screen_->progressView()->detailsLabelText(), "正在查询...");
  ASSERT_TRUE(waitForAnswer());
  const auto asked = queries();
  ASSERT_EQ(asked.size(), 1u);
  // The target is the raw request line: the space becomes %20 and the ampersand %26. An unencoded
  // ampersand would end postid at "12 3" and start another parameter.
  EXPECT_EQ(asked[0].target, "/outside/express/query?type=shunfeng&postid=12%203%26x");
  EXPECT_EQ(asked[0].queryValue("postid"), "12 3&x");
  EXPECT_TRUE(asked[0].header("Authorization").empty()) << "no credentials off the API base";
  EXPECT_EQ(view().latestStatusLabel()->text(), "单号不存在");
  EXPECT_FALSE(view().latestStatusLabel()->isHidden());
  EXPECT_TRUE(view().scrollView()->isHidden());
  // A status line without records gives 100, against 51 before any answer and 70 plus the grid's
  // height with records.
  EXPECT_EQ(view().frame().height(), 100);
}

TEST_F(ExpressQueryTest, OnlyTheLatestQuerysAnswerIsTakenAndEveryTakenAnswerEndsTheWait) {
  // Builds an answer carrying the address of the query it belongs to. It uses the screen's own
  // queryURL, so a change in the address format does not break the match.
  const auto answer = [](const std::string& type, const std::string& postid, const std::string& message) {
    return Value::dictionary({{"VxUploadModule_url", ExpressQueryViewController::queryURL(type, postid)},
                              {"message", message}});
  };
  struct Case {
    const char* name;
    int result;
    Value arg;
    bool taken;
    const char* status;  // the status line after it
  };
  // The latest query is always shunfeng with 222. The numbers 2222 and 22 would slip through a
  // comparison by prefix, and yunda through one that looks at the number alone.
  const Case cases[] = {
      {"an earlier number", 0, answer("shunfeng", "111", "查询失败：旧的"), false, ""},
      {"a longer number", 0, answer("shunfeng", "2222", "x"), false, ""},
      {"a shorter number", 0, answer("shunfeng", "22", "x"), false, ""},
      {"another carrier", 0, answer("yunda", "222", "x"), false, ""},
      {"the engine's at-once failure", -2, Value(), true, ""},
      {"the latest query", 0, answer("shunfeng", "222", "查询失败：单号不存在"), true, "单号不存在"},
      {"a failure of the latest", -1, Value::dictionary({{"VxUploadModule_url", ExpressQueryViewController::queryURL("shunfeng", "222")}}), true, "参数错误"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both go out and are answered; the test then hands the screen an answer of its own.
    const std::size_t sent = queries().size();
    screen_->query("shunfeng", "111");
    screen_->query("shunfeng", "222");
    // Requests pile up over the cases, so the wait is for two more than before this case, not for
    // two in all.
    ASSERT_TRUE(core_.task().runUntil([&] { return queries().size() >= sent + 2; }, 20.0));
    core_.task().runUntilIdle();
    // The real answers have already written the status and hidden the overlay. Both are put back
    // so that an ignored answer shows as an empty line under a visible overlay.
    view().latestStatusLabel()->setText("");
    screen_->progressView()->show(false);
    // The return value is false for taken and ignored answers alike, so only the overlay and the
    // status line tell them apart.
    EXPECT_FALSE(screen_->handleMessage(kTaskMsgExpressQuery, c.result, c.arg));
    EXPECT_EQ(screen_->progressView()->isShowing(), !c.taken);
    EXPECT_EQ(view().latestStatusLabel()->text(), c.status);
  }
}

TEST_F(ExpressQueryTest, TheStatusLineTakesTheTextAfterTheFirstFullWidthColon) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"查询失败：单号不存在", "单号不存在"},
      {"单号不存在", "单号不存在"},
      {"a：b：c", "b：c"},
      {"half-width: colon", "half-width: colon"},
      {"", "参数错误"},
  };
  for (const auto& c : cases) {
    auto result = VXMappedObject::make<ExpressQueryResult>(Value::dictionary({{"message", c.message}}));
    EXPECT_EQ(result->statusText(), c.shown) << c.message;
  }
  // A missing message gives the same fallback text as an empty one.
  EXPECT_EQ(VXMappedObject::make<ExpressQueryResult>(Value::dictionary())->statusText(), "参数错误");
  // Records with a message: the grid shows, not the message.
  auto both = VXMappedObject::make<ExpressQueryResult>(Value::dictionary(
      {{"message", "ok"}, {"data", Value::array({Value::dictionary({{"time", "2014-03-05 12:30:00"}, {"context", "已收件"}})})}}));
  screen_->reloadQueryResult(both);
  EXPECT_FALSE(view().scrollView()->isHidden());
  EXPECT_TRUE(view().latestStatusLabel()->isHidden());
  // The day comes out the same whether a space, a tab or nothing follows it, and an empty time
  // gives an empty day.
  for (const auto& [time, day] : std::vector<std::pair<std::string, std::string>>{
           {"2014-03-05 12:30:00", "2014-03-05"}, {"2014-03-05", "2014-03-05"}, {"", ""}, {"2014-03-05\t12:30", "2014-03-05"}}) {
    ExpressTrack track;
    track.time = time;
    EXPECT_EQ(track.dayString(), day) << time;
  }
}

TEST_F(ExpressQueryTest, RecordsFillTheTwoColumnGridWithWrappedRows) {
  // Before any answer only the field row shows.
  EXPECT_EQ(view().frame().height(), 51);
  chooseCarrier(kYuantongRow);
  typeNumber("880171526349");
  ASSERT_TRUE(driver_->tap(*view().queryBtn()));
  ASSERT_TRUE(waitForAnswer());
  core_.task().runUntilIdle();

  auto& grid = *view().trackTable();
  ASSERT_EQ(view().queryResult()->data.size(), 4u);
  EXPECT_TRUE(view().latestStatusLabel()->isHidden());
  // The date column is fixed at 75 and the text column takes the rest of the grid. A column index
  // past the last one gives 0.
  EXPECT_EQ(view().headerWidthForColume(grid, 0), 75);
  EXPECT_EQ(view().headerWidthForColume(grid, 1), grid.bounds().width() - 75);
  EXPECT_EQ(view().headerWidthForColume(grid, 2), 0);
  // The long record (row 2) wraps; every row is its text's height plus 10, at most 210.
  std::vector<double> heights;
  // The sum starts at 30 for the header, and the rows are added to it. Rows of 40, 40, 80 and 40
  // would make the grid 230 high and the whole view 300.
  double sum = 30;
  for (std::size_t r = 0; r < 4; ++r) {
    heights.push_back(view().heightForContentViewAtRow(grid, r));
    sum += heights.back();
    EXPECT_LE(heights.back(), 210) << r;
  }
  EXPECT_GT(heights[2], heights[0] + 20) << "a three-line record";
  // The grid and its scroll view are both as tall as the content, so the records are not cut off
  // inside the view.
  EXPECT_EQ(grid.frame().height(), sum);
  EXPECT_EQ(view().scrollView()->frame().height(), sum);
  EXPECT_EQ(view().frame().height(), 60 + sum + 10);
  EXPECT_EQ(table().tableFooterView(), screen_->queryView().get());
  // Header cells, then two cells a row; the date column shows the day only.
  ASSERT_EQ(grid.subviews().size(), 2u + 2 * 4);
  // Record r has its date at index 2 + 2r and its text at 3 + 2r, so index 7 is the text of row 2.
  // The cast to a reference throws if a subview is not a label.
  auto cellText = [&](std::size_t i) { return dynamic_cast<ui::Label&>(*grid.subviews()[i]).text(); };
  EXPECT_EQ(cellText(0), "扫描时间");
  EXPECT_EQ(cellText(1), "扫描纪录");
  EXPECT_EQ(cellText(2), "2014-05-13");
  EXPECT_EQ(cellText(3), "江苏省南京市栖霞区仙林公司 已收入");
  EXPECT_EQ(grid.subviews()[7]->frame().height(), heights[2] - 10);

  // The record texts lie inside the screen; they are drawn in grey on white.
  table().layoutIfNeeded();
  auto image = controls_test::renderScreen("parcel-query");
  ASSERT_TRUE(image);
  // The rectangle starts at x 80, past the 75 wide date column, so it samples the second header's
  // text.
  const gfx::Rect header = grid.convertRectToView(gfx::Rect(80, 5, 60, 20), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, header, 142, 142, 142, 30)) << "the header's grey text";
  // A small patch in the corner, clear of the header's text, so the probe at (3, 3) reads the
  // plain band colour.
  const gfx::Rect band = grid.convertRectToView(gfx::Rect(2, 2, 2, 2), window_.get());
  EXPECT_TRUE(controls_test::probe(*image, band.midX(), band.midY()).near(230, 230, 230, 6)) << "the header band";
  const gfx::Rect record = grid.subviews()[7]->convertRectToView(grid.subviews()[7]->bounds(), window_.get());
  // The record must end within the 568 high screen, or the ink check below would look for text
  // outside the picture.
  EXPECT_LE(record.maxY(), 568);
  EXPECT_TRUE(controls_test::hasInk(*image, record, 128, 128, 128, 30)) << "the long record's text";
}

}  // namespace
}  // namespace express_query_test
