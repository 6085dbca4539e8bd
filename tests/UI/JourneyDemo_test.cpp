// The journey end to end: sample account 20001 against the demo server, through the
// master-and-disciple plug-in and the store. Its tabs fill from the stored first pages, the
// working tab pages on with its own cursor, a captured row shows its finish time, and deleting
// critical tasks reaches the server: an open one goes, an ended one stays with the server's
// refusal; a junior just grabbed heads the working tab.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/RecordTypeButton.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/MasterDisciple/Controllers/MyJourneyController.h"
#include "UI/MasterDisciple/Models/DMTaskUserInfo.h"
#include "UI/MasterDisciple/Views/GrabPersonCell.h"
#include "tests/UI/DemoAppTest.h"

namespace journey_demo_test {
namespace {

constexpr const char* kMe = "20001";

// The journey in a content area, as the feature's home holds it.
class DemoJourneyHost : public BaseTabrinController {
 public:
  void viewDidLoad() override {
    BaseTabrinController::viewDidLoad();
    journey = base::make<MyJourneyController>();
    addChildViewController(journey);
    journey->view()->setFrame(gfx::Rect(12, 64, 296, 490));
    view()->addSubview(journey->view());
    journey->didMoveToParentViewController(this);
    journey->viewDidLoadWithMaxSize(gfx::Size(296, 490));
  }
  std::shared_ptr<MyJourneyController> journey;
};

class JourneyDemoTest : public apptest::DemoAppTest {
 protected:
  MyJourneyController& open() {
    logIn(kMe);
    host_ = base::make<DemoJourneyHost>();
    app.navigation()->pushViewController(host_, false);
    settle();
    return *host_->journey;
  }
  std::shared_ptr<GrabPersonCell> row(MyJourneyController& j, std::size_t index) {
    return std::dynamic_pointer_cast<GrabPersonCell>(
        j.loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(0, index)));
  }
  bool hasRow(MyJourneyController& j, const std::string& partner) {
    for (const auto& t : j.journeyArr())
      if (t->obj_id == partner) return true;
    return false;
  }
  int deletesOf(const std::string& partner) {
    int n = 0;
    for (const auto& r : core.server().requests()) {
      const std::string tail = std::string("/") + kMe + "/task/1/" + partner;
      if (r.method == "DELETE" && r.path.size() >= tail.size() &&
          r.path.compare(r.path.size() - tail.size(), tail.size(), tail) == 0)
        ++n;
    }
    return n;
  }
  // The visible row showing the task with `partner`, looked up afresh: every re-read of the list
  // hands the rows' cells out again, in another order, so a cell found earlier may show another
  // task by now.
  std::shared_ptr<GrabPersonCell> rowOf(MyJourneyController& j, const std::string& partner) {
    for (std::size_t i = 0; i < j.journeyArr().size(); ++i) {
      auto cell = row(j, i);
      if (cell && cell->currTaskUser() && cell->currTaskUser()->obj_id == partner) return cell;
    }
    return nullptr;
  }
  void deleteRow(MyJourneyController& j, const std::string& partner) {
    auto cell = rowOf(j, partner);
    ASSERT_TRUE(cell) << partner;
    // The delete mode stays on for the class after a delete: a press would end it.
    if (cell->status() != 1) {
      driver->longPress(cell->convertPointToView(cell->bounds().center(), nullptr), 1.0);
      settle();
      cell = rowOf(j, partner);
      ASSERT_TRUE(cell) << partner;
    }
    ASSERT_EQ(cell->status(), 1) << "the long press starts the delete mode";
    ASSERT_TRUE(cell->markButton());
    ASSERT_TRUE(driver->tap(*cell->markButton()));
    settle();
  }
  // The first pages of `status` the page has been answered with.
  int firstPagesOf(int status) const {
    int n = 0;
    for (const auto& seen : watch->of(kTaskMsgJourneyFirst))
      if (seen.result == 0 && MyJourneyController::statusOfReply(seen.arg) == status) ++n;
    return n;
  }
  // A tap on a tab asks for its first page again; once stored, that page replaces the tab's
  // rows. Waits for the answer and for every answered first page to be stored (the store
  // announces each twice: cleared, then saved), so no late refresh undoes what follows.
  void switchTab(RecordTypeButton& tab, int status) {
    const int answered = firstPagesOf(status);
    ASSERT_TRUE(driver->tap(tab));
    ASSERT_TRUE(waitFor([&] {
      return firstPagesOf(status) > answered &&
             watch->count(kTaskMsgJourneyStored, 0) >= 2 * watch->count(kTaskMsgJourneyFirst, 0);
    })) << "the tab's first page is stored";
  }

  std::shared_ptr<DemoJourneyHost> host_;
};

TEST_F(JourneyDemoTest, TheTabsFillPageOnAndDeleteAgainstTheServer) {
  auto& j = open();
  // The page asks each tab's first page as it is set up.
  ASSERT_TRUE(waitFor([&] { return firstPagesOf(0) > 0 && firstPagesOf(1) > 0 && firstPagesOf(2) > 0; }));
  ASSERT_TRUE(waitFor([&] { return j.journeyArr().size() == 2; })) << "the two critical tasks";
  ASSERT_TRUE(waitFor([&] { return j.workingNum()->text() == "27人"; })) << j.workingNum()->text();
  EXPECT_EQ(j.criticalNum()->text(), "2人");
  EXPECT_EQ(j.captureNum()->text(), "3人");

  // The working tab: the first page, then the next one with the working tab's own cursor.
  switchTab(*j.workingBtn(), 1);
  ASSERT_TRUE(waitFor([&] { return j.journeyArr().size() == 20; })) << j.journeyArr().size();
  settle();
  EXPECT_EQ(j.workingNum()->text(), "27人") << "the server's count, not the first page's rows";
  ASSERT_FALSE(j.beforeTime(1).empty());
  const std::string cursor = j.beforeTime(1);
  j.loadMoreTableFooterDidTriggerLoadMore(*j.footer());
  ASSERT_TRUE(waitFor([&] { return j.journeyArr().size() == 27; })) << j.journeyArr().size();
  bool pagedWithCursor = false;
  for (const auto& r : core.server().requests()) {
    auto status = r.query.find("status");
    auto before = r.query.find("before");
    if (status != r.query.end() && before != r.query.end() && status->second == "1" && before->second == cursor)
      pagedWithCursor = true;
  }
  EXPECT_TRUE(pagedWithCursor) << "the next page asks with the working tab's cursor";
  EXPECT_FALSE(j.pullTableIsLoadingMore());

  // The captured tab: the finish time on the 12-hour clock after its half of the day.
  switchTab(*j.captureBtn(), 2);
  ASSERT_TRUE(waitFor([&] { return j.journeyArr().size() == 3; }));
  auto captured = row(j, 0);
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->timeLabel()->text(), "下午09:05");
  EXPECT_FALSE(captured->addFriendBtn()->isHidden());

  // Back to the critical tab: the open task goes, the ended one stays with the refusal.
  switchTab(*j.criticalBtn(), 0);
  ASSERT_TRUE(waitFor([&] { return j.journeyArr().size() == 2; }));
  ASSERT_TRUE(hasRow(j, "21101"));
  ASSERT_TRUE(hasRow(j, "21102"));
  deleteRow(j, "21101");
  ASSERT_TRUE(waitFor([&] { return !hasRow(j, "21101"); })) << "the row goes once the store says so";
  EXPECT_EQ(deletesOf("21101"), 1);

  ASSERT_EQ(j.journeyArr().size(), 1u);
  deleteRow(j, "21102");
  ASSERT_TRUE(waitFor([&] { return toasted("亲,任务已经结束,不能被删除!"); }));
  EXPECT_EQ(deletesOf("21102"), 1);
  settle(1.0);
  EXPECT_TRUE(hasRow(j, "21102")) << "an ended task stays";
}

// The grab list sends the grab; the journey asks the working tab again and shows the new task
// first, where the user looks, above the older ones of the page.
TEST_F(JourneyDemoTest, AJuniorJustGrabbedHeadsTheWorkingTab) {
  auto& j = open();
  ASSERT_TRUE(waitFor([&] { return firstPagesOf(0) > 0 && firstPagesOf(1) > 0 && firstPagesOf(2) > 0; }));
  switchTab(*j.workingBtn(), 1);
  ASSERT_TRUE(waitFor([&] { return j.journeyArr().size() == 20; })) << j.journeyArr().size();
  const int pages = firstPagesOf(1);
  RequestEngineCalls::postRequest(base::Value(ApiURL::user("/task/0/grab/%@", {"20014"})), kTaskMsgGrabDisciple);
  ASSERT_TRUE(waitFor([&] {
    return firstPagesOf(1) > pages &&
           watch->count(kTaskMsgJourneyStored, 0) >= 2 * watch->count(kTaskMsgJourneyFirst, 0);
  })) << "the working tab's first page is asked again and stored";
  ASSERT_TRUE(waitFor([&] { return !j.journeyArr().empty() && j.journeyArr()[0]->obj_id == "20014"; }))
      << (j.journeyArr().empty() ? std::string("no row") : j.journeyArr()[0]->obj_id);
  EXPECT_EQ(j.journeyArr().size(), 20u) << "the first page, the new task on top";
  EXPECT_EQ(j.journeyArr()[1]->obj_id, "21026") << "then the newest of the others";
  auto first = row(j, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->currTaskUser()->obj_id, "20014") << "the top row shows her";
  settle();
  EXPECT_EQ(j.workingNum()->text(), "28人") << "one task more than the sample's, once everything is stored";
}

}  // namespace
}  // namespace journey_demo_test
