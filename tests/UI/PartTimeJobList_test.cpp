// The part-time job list against the demo server, opened from the home grid as a user opens
// it: the city's stored offers at once while the first page is asked, the page stored and the
// city read back newest first, a search for another city (a late reply for the city before is
// not stored under the new one), an empty city, the older page of five with its tip, the
// cell's layout rules and the rendered list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMPartTimeJob.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/PartTimeJob/Controllers/PartTimeJobController.h"
#include "UI/PartTimeJob/Views/PartTimeJobCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace part_time_job_list_test {
namespace {

using base::Value;

// Depth first, a view before its subviews, and the first match wins. The predicate is called just
// for views that really are a T, and a null root gives null.
template <class T>
std::shared_ptr<T> findView(const std::shared_ptr<ui::View>& root, const std::function<bool(T&)>& which) {
  if (!root) return nullptr;
  if (auto t = std::dynamic_pointer_cast<T>(root); t && which(*t)) return t;
  for (const auto& sub : root->subviews())
    if (auto found = findView<T>(sub, which)) return found;
  return nullptr;
}

std::vector<std::string> idsOf(const std::vector<std::shared_ptr<DMPartTimeJob>>& jobs) {
  std::vector<std::string> ids;
  for (const auto& job : jobs) ids.push_back(job->info_id);
  return ids;
}

// Compares the times as numbers, since as text "999" would come after "1000". Equal times pass,
// and so does a list of none or one. An addtime that is not a number makes stoll throw.
bool newestFirst(const std::vector<std::shared_ptr<DMPartTimeJob>>& jobs) {
  for (std::size_t i = 1; i < jobs.size(); ++i)
    if (std::stoll(jobs[i - 1]->addtime) < std::stoll(jobs[i]->addtime)) return false;
  return true;
}

// Offers carry no city here, so the id's leading digits tell it: rfind at position 0 is a
// starts-with test. An empty list passes, so check the size first.
bool allOfCity(const std::vector<std::shared_ptr<DMPartTimeJob>>& jobs, const std::string& prefix) {
  return std::all_of(jobs.begin(), jobs.end(), [&](const auto& j) { return j->info_id.rfind(prefix, 0) == 0; });
}

class PartTimeJobListTest : public apptest::DemoAppTest {
 protected:
  // Looked up anew on each call and null until the home page is registered, which is why
  // openFromHome waits on it.
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  // Home component 21, as the quick-launch grid opens it. No settling while a reply is held:
  // it would wait for it.
  std::shared_ptr<PartTimeJobController> openFromHome(bool held = false) {
    EXPECT_TRUE(waitFor([&] { return home() != nullptr; }));
    home()->launcher()->launchAppComponent(21);
    auto nav = home()->navigationController();
    EXPECT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<PartTimeJobController>(nav->topViewController()) != nullptr; }));
    if (!held) settle();
    // Null if another screen is on top by now, so callers assert the result before using it.
    return std::dynamic_pointer_cast<PartTimeJobController>(nav->topViewController());
  }
  // Stores one offer of a city as an earlier visit would have.
  void storeOffer(const std::string& city, const std::string& id, const std::string& title, const std::string& time) {
    // Taken before sending, so that the wait below ends on this save and not on one counted
    // earlier.
    const int before = watch->count(kTaskMsgSaveJobList);
    // The city goes in "tag" and the offers in newsWrap.news, the same nesting the late reply in
    // the search test uses.
    Global::sendMessage(kTaskMsgSaveJobList,
                        Value::dictionary({{"tag", Value(city)},
                                           {"newsWrap", Value::dictionary({{"news", Value::array({Value::dictionary(
                                                                                        {{"id", Value(id)},
                                                                                         {"title", Value(title)},
                                                                                         {"time", Value(time)}})})}})}}));
    // A failed ASSERT in a void helper leaves just the helper; the test itself goes on.
    ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSaveJobList) > before; }));
  }
  // The path holds the user id, so tests that count pages must log in as 20001.
  std::vector<demo::RecordedRequest> pageRequests() { return requestsTo("/20001/information"); }
  // Goes the way a user does: focus the bar, type, press return. The field must have the focus
  // first, as the keyboard types into the first responder.
  void search(PartTimeJobController& screen, const std::string& city) {
    tap(*screen.jobSearchBar());
    ASSERT_TRUE(waitFor([&] { return screen.jobSearchBar()->isFirstResponder(); }));
    EXPECT_TRUE(screen.jobSearchBar()->showsCancelButton());
    // Cleared before typing, or a city left from the last search would run together with the new
    // one.
    screen.jobSearchBar()->setText("");
    ui::Keyboard::shared().typeText(city);
    ui::Keyboard::shared().pressReturn();
    settle();
  }
  // Matches the whole text. Returns null while no such tip is on screen, so it can be polled from
  // waitFor.
  static std::shared_ptr<TipsView> tipWithText(PartTimeJobController& screen, const std::string& text) {
    return findView<TipsView>(screen.view(), [&](TipsView& t) { return t.textLb().text() == text; });
  }
};

TEST_F(PartTimeJobListTest, StoredOffersShowAtOnceAndTheFirstPageJoinsThemNewestFirst) {
  logIn("20001");
  // This time is later than those of the demo server's offers, which is what puts local-1 at the
  // front once the page has joined.
  storeOffer("南京", "local-1", "早先看过的兼职", "1399990000");
  // Held before the screen opens; otherwise the page could arrive before the stored offer is seen
  // alone.
  core.server().holdReplies(demo::DemoServer::Host::Api, "GET", "/{uid}/information");
  auto screen = openFromHome(true);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->className(), "PartTimeJobController") << "the real screen, not the stand-in";
  ASSERT_TRUE(waitFor([&] { return !screen->jobArr().empty(); }));
  EXPECT_EQ(idsOf(screen->jobArr()), std::vector<std::string>{"local-1"}) << "shown while the page is on its way";
  ASSERT_TRUE(waitFor([&] { return pageRequests().size() == 1; }));
  const auto first = pageRequests().front();
  EXPECT_EQ(first.queryValue("type"), "35");
  EXPECT_EQ(first.queryValue("tag"), "南京");
  // The first page starts from "0"; older pages put the id of the last offer shown here instead.
  EXPECT_EQ(first.queryValue("from"), "0");
  EXPECT_EQ(first.queryValue("limit"), "20");
  EXPECT_EQ(first.queryValue("version"), "1");

  core.server().releaseHeldReplies();
  // The stored offer and the page's 20 together: the page is added to what the city had and does
  // not replace it.
  ASSERT_TRUE(waitFor([&] { return screen->jobArr().size() == 21; }));
  EXPECT_EQ(screen->jobArr().front()->info_id, "local-1");
  EXPECT_TRUE(newestFirst(screen->jobArr()));
  EXPECT_FALSE(screen->isFirstRequest());
  EXPECT_EQ(screen->footerLabel(), nullptr) << "no footer text under offers";

  // The older page counts from the last offer shown: five more, and the tip says so.
  screen->loadMoreTableFooterDidTriggerLoadMore(*screen->tableView()->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return tipWithText(*screen, "更新5条新数据") != nullptr; }));
  const auto older = pageRequests().back();
  // Has to be compared before the five offers join the list, because its last row is then a
  // different one. That is why the wait for 26 comes after.
  EXPECT_EQ(older.queryValue("from"), screen->jobArr().back()->info_id);
  EXPECT_EQ(older.queryValue("to"), "down");
  ASSERT_TRUE(waitFor([&] { return screen->jobArr().size() == 26; }));
  EXPECT_TRUE(newestFirst(screen->jobArr()));
  settle(3);
  // Nothing older now.
  screen->loadMoreTableFooterDidTriggerLoadMore(*screen->tableView()->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return tipWithText(*screen, "没有更新数据") != nullptr; }));
  // 21 + 5, unchanged by an empty older page.
  EXPECT_EQ(screen->jobArr().size(), 26u);
}

TEST_F(PartTimeJobListTest, ASearchShowsTheOtherCityAndNotALateReplyOfTheCityBefore) {
  logIn("20001");
  // With nothing stored and the reply held, the list stays empty long enough for the loading text
  // to be checked.
  core.server().holdReplies(demo::DemoServer::Host::Api, "GET", "/{uid}/information");
  auto screen = openFromHome(true);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return pageRequests().size() == 1; }));
  ASSERT_TRUE(screen->footerLabel());
  EXPECT_EQ(screen->footerLabel()->text(), "正在努力加载数据...");
  core.server().releaseHeldReplies();
  ASSERT_TRUE(waitFor([&] { return screen->jobArr().size() == 20; }));
  settle();
  // Kept from before the search, while it is still the address of the 南京 page; the late reply
  // below carries it as its request URL.
  const std::string nanjingPage = screen->firstPageURL();

  search(*screen, "");
  EXPECT_EQ(screen->infoTag(), "南京") << "an empty search does nothing";
  // Still the one request made on opening.
  EXPECT_EQ(pageRequests().size(), 1u);
  search(*screen, "上海");
  EXPECT_EQ(screen->infoTag(), "上海");
  EXPECT_FALSE(screen->jobSearchBar()->isFirstResponder());
  // The 20 offers of 南京 are replaced, not added to: 6 is the other city's whole list.
  ASSERT_TRUE(waitFor([&] { return screen->jobArr().size() == 6; }));
  EXPECT_TRUE(allOfCity(screen->jobArr(), "352"));
  EXPECT_TRUE(newestFirst(screen->jobArr()));
  EXPECT_FALSE(screen->newSearch());

  // A reply to the page asked for 南京 that arrives only now is not stored under 上海.
  const int saves = watch->count(kTaskMsgSaveJobList);
  Value late = Value::dictionary(
      {{"newsWrap", Value::dictionary({{"news", Value::array({Value::dictionary({{"id", Value("351777")},
                                                                                  {"title", Value("迟到的南京兼职")},
                                                                                  {"time", Value("1399999999")}})})}})},
       {UpLoadResource::kKeyRequestURL, Value(nanjingPage)}});
  // True means the message was taken as this screen's own, even though its offers are then
  // dropped.
  EXPECT_TRUE(screen->handleMessage(kTaskMsgPartTimeJobsFirst, 0, late));
  // Gives a wrongly sent save time to happen; without the pause the unchanged count would prove
  // little.
  settle(1);
  EXPECT_EQ(watch->count(kTaskMsgSaveJobList), saves);
  // The late offer's id starts with 351, so it would fail this check had it slipped in.
  EXPECT_TRUE(allOfCity(screen->jobArr(), "352"));

  // A city without offers empties the list.
  search(*screen, "拉萨");
  ASSERT_TRUE(waitFor([&] { return screen->jobArr().empty(); }));
  ASSERT_TRUE(screen->footerLabel());
  // The footer comes back when there are no rows, now with the text for an empty result and not
  // the one for loading.
  EXPECT_EQ(screen->footerLabel()->text(), "没有获取到数据...");
}

TEST_F(PartTimeJobListTest, CellsFollowTheLayoutRulesAndTheListRenders) {
  // Texts a field lacks take no room; short texts keep the logo's height.
  const double width = 300;
  // Company and job are empty and the title is one short line, so the texts alone need less than
  // the minimum height.
  const auto one = PartTimeJobCell::layoutFor("家教", "", "", "待遇：", width);
  EXPECT_DOUBLE_EQ(one.height, PartTimeJobCell::kMinimumHeight);
  const auto noCompany = PartTimeJobCell::layoutFor("家教", "", "数学家教", "待遇：80元", width);
  EXPECT_DOUBLE_EQ(noCompany.job.minY(), noCompany.title.maxY() + 5) << "the job right under the title";
  const auto full = PartTimeJobCell::layoutFor("周末初中数学家教周末初中数学家教周末初中数学家教", "某某教育", "数学家教",
                                               "待遇：80元/小时", width);
  EXPECT_DOUBLE_EQ(full.company.minX(), 85);
  // Texts start at 85, right of the logo, and 300 - 95 = 205 wide they end at 290, leaving 10 at
  // the right edge.
  EXPECT_DOUBLE_EQ(full.company.width(), width - 95);
  EXPECT_LE(full.title.height(), 40) << "a long title is cut at two lines";
  // The salary is the lowest text: if it ends at 98 the cell is 108 high, if at 90 it stays at
  // 105.
  EXPECT_DOUBLE_EQ(full.height, std::max(105.0, full.salary.maxY() + 10));

  logIn("20001");
  auto screen = openFromHome();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return screen->jobArr().size() == 20; }));
  settle(1);
  auto table = screen->tableView();
  // Lays the rows out first, so that the table has cells to hand out for the index paths below.
  table->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<PartTimeJobCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  const auto& job = *screen->jobArr().front();
  EXPECT_EQ(cell->titleLabel()->text(), job.title);
  EXPECT_EQ(cell->salaryLabel()->text(), "待遇：" + job.salary);
  EXPECT_EQ(cell->timeLabel()->text(), "05-12");
  // The row must get its height from the same function that lays out the cell, at the table's
  // width, or texts would be cut or leave a gap.
  EXPECT_DOUBLE_EQ(cell->frame().height(), PartTimeJobCell::cellHeightForData(job, table->frame().width()));
  // Each row shows its company's logo from the download host, not the app's picture.
  const auto mark = gfx::Image::named(PartTimeJobCell::kLogoImage);
  auto second = std::dynamic_pointer_cast<PartTimeJobCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  ASSERT_TRUE(second);
  // A condition for the logo comparison below: two offers of one company could rightly show the
  // same picture.
  ASSERT_NE(screen->jobArr()[1]->company_name, job.company_name);
  for (const auto& shown : {cell, second}) {
    // Logos load after the cell is shown. An image alone is not enough, as the placeholder is one
    // too, hence the comparison with it and the check on the pixel width.
    ASSERT_TRUE(waitFor([&] {
      const auto image = shown->logoView()->image();
      return image && image != mark && image->pixelWidth() == 120;
    })) << "the logo of " << shown->companyNameLabel()->text();
  }
  EXPECT_NE(cell->logoView()->image(), second->logoView()->image());
  settle(6);  // the home's notice banner goes
  auto image = controls_test::renderScreen("jobs-list");
  ASSERT_TRUE(image);
  // The picture covers the whole screen, so bounds are converted to window coordinates before
  // pixels are looked up.
  const gfx::Rect row = cell->convertRectToView(cell->bounds(), nullptr);
  // 40 across and 14 down lies in the logo's column, left of the texts at 85; a blank cell would
  // be near white there.
  EXPECT_FALSE(controls_test::probe(*image, row.minX() + 40, row.minY() + 14).near(255, 255, 255, 40))
      << "the logo's badge";
  EXPECT_TRUE(controls_test::hasInk(*image, cell->titleLabel()->convertRectToView(cell->titleLabel()->bounds(), nullptr), 0, 0, 0))
      << "the title";
  // The wide tolerance of 40 allows for thin strokes, whose smoothed edges blend into the
  // background.
  EXPECT_TRUE(controls_test::hasInk(*image, cell->salaryLabel()->convertRectToView(cell->salaryLabel()->bounds(), nullptr),
                                    128, 128, 128, 40))
      << "the pay in gray";
  EXPECT_TRUE(controls_test::hasInk(*image, cell->timeLabel()->convertRectToView(cell->timeLabel()->bounds(), nullptr),
                                    128, 128, 128, 40))
      << "the date under the logo";
}

}  // namespace
}  // namespace part_time_job_list_test
