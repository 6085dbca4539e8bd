// The campus-card screens against the demo server: the spending query opening on its quick
// list (the tabs, the rows of a pretty-printed reply, the footer while there are none), the
// date form (alerts for a missing day, the wheel keeping a chosen day, cancel keeping it) and
// the attendance query's date-range list with its range label; renders of both as a user
// sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/ZaZaQuery/Controllers/ZaZATimeCheckInResultController.h"
#include "UI/ZaZaQuery/Controllers/ZaZaCheckInParentController.h"
#include "UI/ZaZaQuery/Controllers/ZaZaPayController.h"
#include "UI/ZaZaQuery/Controllers/ZaZaPayParentController.h"
#include "UI/ZaZaQuery/Controllers/ZaZaTimeQureyController.h"
#include "UI/ZaZaQuery/Models/DMZaZaCheckIn.h"
#include "UI/ZaZaQuery/Models/DMZaZaPay.h"
#include "UI/ZaZaQuery/Views/ZaZaCheckInQueryCell.h"
#include "UI/ZaZaQuery/Views/ZaZaQueryPayCell.h"
#include "UI/ZaZaQuery/Views/ZaZaSwithBtn.h"
#include "UI/ZaZaQuery/ZaZaQueryExtension.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/NavigationWindowSupport.h"
#include "tools/demo-server/CampusCardService.h"

namespace campus_card_screens_test {
namespace {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

constexpr const char* kPrettyReply =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
    "  <soap:Body>\n"
    "    <ns1:getRecordResponse xmlns:ns1=\"urn:op\">\n"
    "      <return>\n"
    "        <ns2:MyBean xmlns:ns2=\"urn:bean\">\n"
    "          <ns2:key>result</ns2:key>\n"
    "          <ns2:value>0</ns2:value>\n"
    "        </ns2:MyBean>\n"
    "        <ns2:MyBean xmlns:ns2=\"urn:bean\">\n"
    "          <ns2:key>data</ns2:key>\n"
    "          <ns2:value>[{&quot;winNo&quot;:&quot;3号窗&quot;,&quot;amount&quot;:&quot;12.5&quot;,"
    "&quot;consumeType&quot;:&quot;1&quot;,&quot;consumeTime&quot;:&quot;2014-03-05 12:30:45&quot;},"
    "{&quot;winNo&quot;:&quot;自助终端&quot;,&quot;amount&quot;:&quot;100&quot;,&quot;consumeType&quot;:&quot;0&quot;,"
    "&quot;consumeTime&quot;:&quot;2014-03-05 11:52:08&quot;}]</ns2:value>\n"
    "        </ns2:MyBean>\n"
    "      </return>\n"
    "    </ns1:getRecordResponse>\n"
    "  </soap:Body>\n"
    "</soap:Envelope>\n";

class CampusCardScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.extensions.push_back(std::make_shared<ZaZaQueryExtension>());
    app.startOutbox = false;
    core_.startApp(app);
    // The login's account record, with the student number the home's prompt stored.
    auto account = base::make<DMAccount>();
    account->userID = app.account.userId;
    account->userMobile = app.account.mobile;
    account->studentNO = "20240001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    navtest::openNavigationWindow(window_, driver_, nav_);
    core_.task().runUntilIdle();
  }
  void TearDown() override {
    ui::AlertPresenter::resetForTesting();
    navtest::closeNavigationWindow(window_, driver_, nav_);
  }
  template <class Screen>
  std::shared_ptr<Screen> open() {
    auto screen = base::make<Screen>();
    nav_->pushViewController(screen, false);
    core_.task().runUntilIdle();
    return screen;
  }
  bool waitUntil(const std::function<bool()>& done) { return core_.task().runUntil(done, 20.0); }
  void tap(const ui::View& view) {
    ASSERT_TRUE(driver_->tap(view));
    settle();
  }
  // Past the sheets' and alerts' slides.
  void settle() {
    core_.task().fastForwardBy(1);
    core_.task().runUntilIdle();
  }
  // A button of the open date sheet, by its title.
  static ui::Button* sheetButton(const ui::View& in, const std::string& title) {
    for (const auto& sub : in.subviews()) {
      auto* button = dynamic_cast<ui::Button*>(sub.get());
      if (button && button->titleForState(ui::kControlStateNormal) == title) return button;
      if (auto* found = sheetButton(*sub, title)) return found;
    }
    return nullptr;
  }
  // Chooses a day for the start (or end) field through its sheet.
  void chooseDay(ZaZaTimeQureyController& form, bool start, const std::string& day) {
    tap(start ? *form.startBtn() : *form.endBtn());
    ASSERT_TRUE(form.sheet());
    ASSERT_TRUE(form.picker());
    form.picker()->setDate(*base::DateFormatter::cached("yyyy-MM-dd HH:mm")->dateFromString(day + " 12:00"));
    ui::TouchDriver finger(ui::AlertPresenter::alertWindow());
    auto* done = sheetButton(*form.sheet(), "确定");
    ASSERT_TRUE(done);
    ASSERT_TRUE(finger.tap(*done));
    settle();
  }
  gfx::Rect inWindow(const ui::View& v) { return v.convertRectToView(v.bounds(), window_.get()); }

  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::unique_ptr<ui::TouchDriver> driver_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

TEST_F(CampusCardScreensTest, TheQuickSpendingListShowsAPrettyPrintedReplyAsItsRows) {
  core_.server().addRoute(DemoServer::Host::Download, "POST", demo::CampusCardService::kPath,
                          [](const RecordedRequest&, const DemoServer::Params&) {
                            DemoReply reply = DemoReply::text(200, kPrettyReply);
                            reply.contentType = "text/xml";
                            return reply;
                          },
                          false);
  auto screen = open<ZaZaPayParentController>();
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "消费查询");
  auto list = screen->payController();
  ASSERT_TRUE(list);
  EXPECT_EQ(screen->currentChildViewController(), list);
  EXPECT_TRUE(screen->fastBtn()->isSwitchSelected());
  EXPECT_FALSE(screen->timeBtn()->isSwitchSelected());
  ASSERT_TRUE(waitUntil([&] { return list->dataArr().size() == 2; }));
  list->table()->layoutIfNeeded();

  struct Row {
    const char* kind;
    const char* amount;
    const char* time;
  };
  const Row rows[] = {{"消费 3号窗", "12.50", "2014-03-05 12:30"}, {"充值 自助终端", "100.00", "2014-03-05 11:52"}};
  for (std::size_t i = 0; i < 2; ++i) {
    auto cell = std::dynamic_pointer_cast<ZaZaQueryPayCell>(list->table()->cellForRowAtIndexPath(ui::IndexPath(0, i)));
    ASSERT_TRUE(cell) << i;
    EXPECT_EQ(cell->adressLB().text(), rows[i].kind);
    EXPECT_EQ(cell->moneyLB().text(), rows[i].amount);
    EXPECT_EQ(cell->timeLB().text(), rows[i].time);
  }
  EXPECT_DOUBLE_EQ(list->footView()->alpha(), 0) << "rows hide the footer";
  // The reply had no message: the footer keeps the default text.
  EXPECT_EQ(list->footLable()->text(), ZaZaRecordListController::kDefaultFootText);
}

TEST_F(CampusCardScreensTest, TheSpendingQueryAsTheUserSeesIt) {
  auto screen = open<ZaZaPayParentController>();
  auto list = screen->payController();
  // Two whole days of the demo's meals, and today's until the clock (none yet to come).
  ASSERT_TRUE(waitUntil([&] { return list->dataArr().size() >= 6; })) << "three days of the demo's records";
  list->table()->layoutIfNeeded();
  core_.task().runUntilIdle();
  auto image = controls_test::renderScreen("campus-card-pay");
  ASSERT_TRUE(image);
  // The teal mark under the selected tab only.
  const gfx::Rect fast = inWindow(*screen->fastBtn());
  const gfx::Rect time = inWindow(*screen->timeBtn());
  EXPECT_TRUE(controls_test::probe(*image, fast.midX(), fast.maxY() - 2).near(120, 204, 198));
  EXPECT_FALSE(controls_test::probe(*image, time.midX(), time.maxY() - 2).near(120, 204, 198));
  // The first record's grey texts.
  auto cell = std::dynamic_pointer_cast<ZaZaQueryPayCell>(list->table()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(controls_test::hasInk(*image, inWindow(cell->adressLB()), 142, 142, 142, 30));
  EXPECT_TRUE(controls_test::hasInk(*image, inWindow(cell->moneyLB()), 142, 142, 142, 30));
}

TEST_F(CampusCardScreensTest, TheDateFormAsksForMissingDaysAndKeepsTheChosenOnes) {
  auto screen = open<ZaZaCheckInParentController>();
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "考勤查询");
  tap(*screen->timeBtn());
  auto form = screen->timeController();
  ASSERT_TRUE(form);
  EXPECT_EQ(screen->currentChildViewController(), form);
  EXPECT_TRUE(screen->timeBtn()->isSwitchSelected());
  EXPECT_FALSE(screen->fastBtn()->isSwitchSelected());

  struct Step {
    const char* start;  // "" leaves it
    const char* end;
    const char* alert;  // "" searches
  };
  const Step steps[] = {{"", "", ZaZaTimeQureyController::kNoStartText},
                        {"", "2014-03-07", ZaZaTimeQureyController::kNoStartText},
                        {"2014-03-03", "", ""}};
  for (const Step& s : steps) {
    if (*s.start) chooseDay(*form, true, s.start);
    if (*s.end) chooseDay(*form, false, s.end);
    tap(*form->searchBtn());
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    if (*s.alert) {
      ASSERT_TRUE(alert) << s.alert;
      EXPECT_EQ(alert->message(), s.alert);
      EXPECT_EQ(alert->title(), "");
      ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("Ok"));
      settle();
      EXPECT_EQ(screen->currentChildViewController(), form);
    } else {
      EXPECT_FALSE(alert);
    }
  }
  EXPECT_EQ(form->startBtn()->titleForState(ui::kControlStateNormal), "2014-03-03");
  EXPECT_EQ(form->endBtn()->titleForState(ui::kControlStateNormal), "2014-03-07");

  // The wheel opens on the chosen day; cancelling keeps it.
  tap(*screen->timeBtn());
  tap(*form->startBtn());
  ASSERT_TRUE(form->picker());
  EXPECT_EQ(base::DateFormatter::cached("yyyy-MM-dd")->stringFromDate(form->picker()->date()), "2014-03-03");
  form->picker()->setDate(*base::DateFormatter::cached("yyyy-MM-dd")->dateFromString("2014-04-01"));
  ui::TouchDriver finger(ui::AlertPresenter::alertWindow());
  ASSERT_TRUE(finger.tap(*sheetButton(*form->sheet(), "取消")));
  settle();
  EXPECT_FALSE(form->sheet());
  EXPECT_EQ(form->startTime(), "2014-03-03");
}

TEST_F(CampusCardScreensTest, TheAttendanceRangeAsTheUserSeesIt) {
  auto screen = open<ZaZaCheckInParentController>();
  tap(*screen->timeBtn());
  auto form = screen->timeController();
  ASSERT_TRUE(form);
  chooseDay(*form, true, "2014-03-03");
  chooseDay(*form, false, "2014-03-07");
  tap(*form->searchBtn());
  auto results = screen->timeResultController();
  ASSERT_TRUE(results);
  EXPECT_EQ(screen->currentChildViewController(), results);
  EXPECT_TRUE(screen->timeBtn()->isSwitchSelected()) << "the marks stay on 定点查询";
  ASSERT_TRUE(waitUntil([&] { return results->dataArr().size() == 10; })) << "two punches a weekday";
  EXPECT_EQ(results->timeLB()->text(), "2014-03-03 ~ 2014-03-07");
  EXPECT_EQ(results->dataArr().front()->punchTime.substr(0, 10), "2014-03-07") << "newest first";
  // The quick list keeps its own rows: it re-read its kind, not the range's.
  EXPECT_TRUE(std::all_of(screen->checkInController()->dataArr().begin(), screen->checkInController()->dataArr().end(),
                          [](const auto& r) { return r->punchTime.substr(0, 7) != "2014-03"; }));
  results->table()->layoutIfNeeded();
  core_.task().runUntilIdle();
  auto image = controls_test::renderScreen("campus-card-range");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::hasInk(*image, inWindow(*results->timeLB()), 93, 112, 135, 30)) << "the range label";
  auto cell =
      std::dynamic_pointer_cast<ZaZaCheckInQueryCell>(results->table()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(controls_test::hasInk(*image, inWindow(cell->timeLB()), 142, 142, 142, 30));
  const gfx::Rect tab = inWindow(*screen->timeBtn());
  EXPECT_TRUE(controls_test::probe(*image, tab.midX(), tab.maxY() - 2).near(120, 204, 198));
}

}  // namespace
}  // namespace campus_card_screens_test
