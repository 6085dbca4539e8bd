// The common phone numbers against the demo server: a category shows its stored rows at once
// while its newest page is asked, a refreshed page replaces only its own category's rows, so a
// category switched back to still shows its list; older pages follow a pull until the reply
// says "phoneInfos.all"; a tapped row hands its number to the application's dialler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/MyCampus/PhoneNumber/Controllers/PublicPhoneNumberController.h"
#include "UI/MyCampus/PhoneNumber/Models/PhoneInfo.h"
#include "UI/MyCampus/PhoneNumber/PublicPhoneNumberExtension.h"
#include "UI/MyCampus/PhoneNumber/Views/PublicPhoneCell.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/NavigationWindowSupport.h"
#include "tools/demo-server/CampusPhoneService.h"

namespace public_phone_number_test {
namespace {

using base::Value;
using Strings = std::vector<std::string>;

// Uses the table's column names as keys, so the row can be saved through BaseDAO as it is. The
// number is built from the id: "9001" gives 025-80009001.
Value storedRow(const std::string& id, const std::string& name, int type) {
  return Value::dictionary({{"_phone_info_id", id},
                            {"_phone_info_name", name},
                            {"_phone_info_mobile", "025-8000" + id},
                            {"_phone_info_type", Value(type)}});
}

class PublicPhoneNumberTest : public ::testing::Test {
 protected:
  // The server has to run first, because the app logs in with one of its accounts, and the phone
  // extension must be in the list before the app starts. The window opens last, on the running
  // app.
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.extensions.push_back(std::make_shared<PublicPhoneNumberExtension>());
    app.startOutbox = false;
    core_.startApp(app);
    navtest::openNavigationWindow(window_, driver_, nav_);
    core_.task().runUntilIdle();
  }
  void TearDown() override { navtest::closeNavigationWindow(window_, driver_, nav_); }

  // Pushed without running the loop: what it shows before any answer.
  void open() {
    // Finds the controller by its registered class name, so the test also covers that
    // registration. The loop is deliberately not run here; a test that needs the answer waits for
    // it itself.
    const base::Class* cls = base::Class::named("PublicPhoneNumberController");
    ASSERT_TRUE(cls);
    screen_ = std::dynamic_pointer_cast<PublicPhoneNumberController>(cls->createInstance());
    ASSERT_TRUE(screen_);
    nav_->pushViewController(screen_, false);
  }
  // Keeps the list's own order, so comparisons against it check the sorting too.
  Strings names() const {
    Strings out;
    for (const auto& info : screen_->phoneInfoList()) out.push_back(info->name);
    return out;
  }
  bool waitUntil(const std::function<bool()>& done) {
    return core_.task().runUntil(done, 20.0);
  }
  bool shows(const std::string& name) const {
    for (const auto& n : names())
      if (n == name) return true;
    return false;
  }
  // Reads the database rather than the screen, which shows whether rows of a category not on
  // display have survived.
  Value stored(const std::string& sql) { return BaseDAO("_phone_info").searchWithSQL(sql, 0, true); }
  // Newest and older pages use the same path, so both are counted, in the order the server
  // recorded them. The match is on the end of the path because it begins with the user's id.
  std::vector<demo::RecordedRequest> pages() {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core_.server().requests())
      if (r.path.ends_with("/campus/phone")) out.push_back(r);
    return out;
  }
  // Tabs count from 1, like the phone types, while the buttons count from 0: switchTo(2) taps
  // switchButtons()[1].
  void switchTo(int tab) {
    ASSERT_TRUE(driver_->tap(*screen_->switchButtons()[tab - 1]));
  }
  LoadMoreTableFooterView& footer() { return *screen_->loadMoreTableView()->loadMoreFooter(); }

  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::unique_ptr<ui::TouchDriver> driver_;
  std::shared_ptr<TabrinNavigationController> nav_;
  std::shared_ptr<PublicPhoneNumberController> screen_;
};

TEST_F(PublicPhoneNumberTest, EachCategoryShowsItsStoredRowsAtOnceAndARefreshKeepsTheOthers) {
  // Names the server does not send, so their disappearance proves a refresh. Category 1's rows are
  // saved out of name order, and the single row of category 2 is there to show that refreshing
  // category 1 leaves it alone.
  BaseDAO("_phone_info").save(Value::array({storedRow("9001", "旧快递点", 1), storedRow("9002", "A快递", 1),
                                            storedRow("9003", "旧生活号", 2)}),
                              0, false);
  core_.task().runUntilIdle();
  open();
  EXPECT_EQ(screen_->tabrinNavigationItem()->title(), "常用号码");
  // "A快递" was saved second but comes first, because a Latin letter sorts before a Chinese
  // character in plain text order.
  EXPECT_EQ(names(), (Strings{"A快递", "旧快递点"})) << "stored rows by name, before any answer";
  EXPECT_TRUE(screen_->selectedSwitchBtn()->isSwitchSelected());
  EXPECT_EQ(screen_->selectedSwitchBtn()->tag(), 1);

  ASSERT_TRUE(waitUntil([&] { return shows("顺丰速运"); }));
  const auto asked = pages();
  // Opening the screen asks for the category on display and no other.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("type"), "1");
  EXPECT_EQ(asked[0].queryValue("limit"), "20");
  EXPECT_FALSE(asked[0].queryValue("after").empty());
  EXPECT_FALSE(shows("旧快递点")) << "the refresh replaced category 1's rows";
  // All of category 1 fits into one page of 20, so the list must now equal the server's entries
  // with no stored row left over.
  EXPECT_EQ(names().size(), demo::CampusPhoneService::entriesOfType(1).count());
  EXPECT_EQ(names().front(), "EMS") << "plain text order";
  EXPECT_EQ(stored("SELECT * FROM _phone_info WHERE _phone_info_type = 2").count(), 1u) << "category 2 kept";

  // Category 2: its stored row at once, then its own refresh. The page is held on the server
  // until the stored row was seen, so a quick answer cannot replace it first.
  core_.server().holdReplies(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/phone");
  switchTo(2);
  // Checked straight after the tap while the reply is held, so the row can only have come from the
  // database.
  EXPECT_EQ(names(), Strings{"旧生活号"});
  EXPECT_EQ(screen_->phoneType(), 2);
  core_.server().releaseHeldReplies();
  ASSERT_TRUE(waitUntil([&] { return shows("校保卫处"); }));
  EXPECT_FALSE(shows("旧生活号"));
  // A full page, not the whole category: type 2 has more than 20 entries, which the paging tests
  // build on.
  EXPECT_EQ(names().size(), 20u);

  // Back on category 1: its rows are still there, shown before its page is answered.
  const std::size_t before = pages().size();
  switchTo(1);
  EXPECT_TRUE(shows("顺丰速运"));
  EXPECT_EQ(names().size(), demo::CampusPhoneService::entriesOfType(1).count());
  // Switching back still asks for a fresh page, exactly one, though the stored rows are already on
  // display.
  ASSERT_TRUE(waitUntil([&] { return pages().size() == before + 1; }));
  // Tapping the tab shown asks nothing.
  core_.task().runUntilIdle();
  switchTo(1);
  // Lets a request that should not exist reach the server before the count is compared; without
  // this the check could pass too early.
  core_.task().runUntilIdle();
  EXPECT_EQ(pages().size(), before + 1);

  // Rows have to be laid out before the picture is taken and before a cell can be fetched for its
  // label positions.
  screen_->loadMoreTableView()->layoutIfNeeded();
  auto image = controls_test::renderScreen("phone-numbers");
  ASSERT_TRUE(image);
  auto cell = std::dynamic_pointer_cast<PublicPhoneCell>(
      screen_->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  ASSERT_TRUE(cell);
  const gfx::Rect name = cell->nameLB()->convertRectToView(cell->nameLB()->bounds(), window_.get());
  const gfx::Rect number = cell->phoneLB()->convertRectToView(cell->phoneLB()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, name, 122, 122, 122, 30)) << cell->nameLB()->text();
  EXPECT_TRUE(controls_test::hasInk(*image, number, 181, 181, 181, 20)) << cell->phoneLB()->text();
  const gfx::Rect tab = screen_->switchButtons()[1]->convertRectToView(screen_->switchButtons()[1]->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, tab, 122, 122, 122, 30)) << "the tab's two-line caption";
}

TEST_F(PublicPhoneNumberTest, OlderPagesFollowUntilTheReplySaysAll) {
  open();
  switchTo(2);
  // Waits for the first page to be complete, because an older page is asked relative to the rows
  // already shown.
  ASSERT_TRUE(waitUntil([&] { return names().size() == 20; }));
  core_.task().runUntilIdle();
  EXPECT_FALSE(footer().noMoreData());
  EXPECT_FALSE(screen_->isFirstRequest());

  const std::size_t total = demo::CampusPhoneService::entriesOfType(2).count();
  // Calls the footer's callback directly in place of a drag. The first page plus the older one
  // must add up to all entries of the category.
  screen_->loadMoreTableFooterDidTriggerLoadMore(footer());
  ASSERT_TRUE(waitUntil([&] { return names().size() == total; }));
  core_.task().runUntilIdle();
  const auto older = pages().back();
  EXPECT_EQ(older.queryValue("type"), "2");
  EXPECT_FALSE(older.queryValue("before").empty());
  EXPECT_TRUE(footer().noMoreData()) << "phoneInfos.all";

  // The engine knows the list is complete: a further page is not asked for.
  const std::size_t asked = pages().size();
  // Goes around the footer, which already reports no more data, to show that a direct call is held
  // back as well.
  screen_->requestPhoneNumbersBefore();
  core_.task().runUntilIdle();
  EXPECT_EQ(pages().size(), asked);
  EXPECT_TRUE(footer().noMoreData());
  EXPECT_EQ(names().size(), total);
}

TEST_F(PublicPhoneNumberTest, AFailedOlderPageSaysSoAndKeepsTheRows) {
  open();
  switchTo(2);
  ASSERT_TRUE(waitUntil([&] { return names().size() == 20; }));
  core_.task().runUntilIdle();
  // From now on the older pages fail; the newest ones are still answered.
  core_.server().addRoute(demo::DemoServer::Host::Api, "GET", demo::CampusPhoneService::kPattern,
                          [](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
                            // Newest pages carry `after` and no `before`. Declining them passes
                            // the request on to the server's usual handler, so the screen can
                            // still load normally while requests with `before` get a 500.
                            if (r.queryValue("before").empty()) return demo::DemoReply::decline();
                            return demo::DemoReply::json(R"({"status":"500"})", 500);
                          });
  // The tip is added to the screen's own view, so its direct subviews are searched. The text is
  // compared too, since other tips could use the same view.
  auto tipShown = [&] {
    for (const auto& v : screen_->view()->subviews())
      if (auto* tip = dynamic_cast<TipsView*>(v.get())) return tip->textLb().text() == "数据请求失败！";
    return false;
  };
  // As a pull does: the footer starts loading, then asks the screen.
  footer().startAnimatingWithScrollView(*screen_->loadMoreTableView());
  screen_->loadMoreTableFooterDidTriggerLoadMore(footer());
  ASSERT_TRUE(waitUntil(tipShown));
  EXPECT_FALSE(footer().isLoading());
  EXPECT_EQ(names().size(), 20u);
  // A failure must not be taken for the end of the list, or the footer would stop offering older
  // pages.
  EXPECT_FALSE(footer().noMoreData());
}

TEST_F(PublicPhoneNumberTest, ATappedRowHandsItsNumberToTheDialler) {
  std::vector<std::string> opened;
  // Takes the dialler's place: it notes the address and returns true to say it was handled.
  ui::Application::sharedApplication().registerURLHandler("telprompt", [&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  open();
  ASSERT_TRUE(waitUntil([&] { return shows("EMS"); }));
  core_.task().runUntilIdle();
  auto& table = *screen_->loadMoreTableView();
  table.layoutIfNeeded();
  // Row 0 is EMS, which sorts first among the server's names, and its number 11183 is what the
  // address must carry.
  auto cell = table.cellForRowAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver_->tap(*cell));
  core_.task().runUntilIdle();
  EXPECT_EQ(opened, Strings{"telprompt://11183"});
  // The row does not stay selected after the tap.
  EXPECT_FALSE(table.indexPathForSelectedRow().has_value());
}

}  // namespace
}  // namespace public_phone_number_test
