// Opening a personal space in the app against the demo server: a tap on a student's avatar
// opens the space of that student and sends the profile, the live counters, the visit and the
// first timeline page in that order under the title "<name>的空间"; one's own space stores its
// profile and reads it back before it asks for the photo wall; back returns to the home.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "UI/Common/Views/AvatarSupport.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Controllers/SpaceViewController.h"
#include "tests/UI/DemoAppTest.h"

namespace space_opening_test {
namespace {

// The app's own handler with the order of the task messages it is handed.
class OrderOfMessages : public MessageHandle {
 public:
  explicit OrderOfMessages(std::shared_ptr<MessageHandle> inner) : inner_(std::move(inner)) {}
  base::Value handMessage(int type, base::Value arg, TaskHook hook) override {
    types.push_back(type);
    return inner_->handMessage(type, std::move(arg), std::move(hook));
  }
  long indexOf(int type) const {
    const auto at = std::find(types.begin(), types.end(), type);
    return at == types.end() ? -1 : static_cast<long>(at - types.begin());
  }
  std::vector<int> types;

 private:
  std::shared_ptr<MessageHandle> inner_;
};

template <class T>
void collect(const std::shared_ptr<ui::View>& root, std::vector<std::shared_ptr<T>>& out) {
  if (!root) return;
  if (auto hit = std::dynamic_pointer_cast<T>(root)) out.push_back(hit);
  for (const auto& child : root->subviews()) collect(child, out);
}

class SpaceOpeningTest : public apptest::DemoAppTest {
 protected:
  void TearDown() override {
    if (order_) Global::registerMessageHandle(inner_);
    DemoAppTest::TearDown();
  }
  void watchOrder() {
    inner_ = Global::messageHandle();
    order_ = std::make_shared<OrderOfMessages>(inner_);
    Global::registerMessageHandle(order_);
  }
  // The leftmost box of the bar, as a finger finds the back item.
  void tapBack(const std::shared_ptr<TabrinContainerController>& screen) {
    std::vector<std::shared_ptr<TabrinRadioBox>> boxes;
    collect<TabrinRadioBox>(screen->tabrinNavigationBar(), boxes);
    ASSERT_FALSE(boxes.empty());
    auto left = boxes.front();
    for (const auto& box : boxes)
      if (box->convertPointToView(gfx::Point(0, 0), nullptr).x < left->convertPointToView(gfx::Point(0, 0), nullptr).x) left = box;
    ASSERT_TRUE(driver->tap(*left));
  }
  std::shared_ptr<MessageHandle> inner_;
  std::shared_ptr<OrderOfMessages> order_;

  std::shared_ptr<SpaceContainerController> container() {
    return std::dynamic_pointer_cast<SpaceContainerController>(
        Global::getController(SpaceContainerController::staticClass()));
  }
  // The position of the first request with this method and path after `from`, or -1.
  long indexOf(const std::string& method, const std::string& path, std::size_t from) {
    const auto requests = core.server().requests();
    for (std::size_t i = from; i < requests.size(); ++i)
      if (requests[i].method == method && requests[i].path == path) return static_cast<long>(i);
    return -1;
  }
};

TEST_F(SpaceOpeningTest, AnAvatarTapOpensTheSpaceAndAsksInOrder) {
  logIn("20001");
  watchOrder();
  const std::size_t before = core.server().requests().size();
  auto other = base::make<DMStudent>();
  other->user_id = "20002";
  other->name = "演示同学乙";
  AvatarSupport::openSpace(other);
  ASSERT_TRUE(waitFor([&] { return container() && container()->isAppearing(); }));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"GET", "/20001/campus/student/20002"},
      {"GET", "/20001/campus/student/20002/realtime"},
      {"POST", "/20001/statistics/visit/20002"},
      {"GET", "/20001/myspace/20002/myspace"},
  };
  ASSERT_TRUE(waitFor([&] { return indexOf(expected.back().first, expected.back().second, before) >= 0; }));
  for (const auto& [method, path] : expected) EXPECT_GE(indexOf(method, path, before), 0) << method << " " << path;
  // Handed out in that order: the container's two at its creation, then the page's visit
  // (straight to the engine, as the page is made) and its first page.
  EXPECT_GE(order_->indexOf(kTaskMsgUserStudentProfile), 0);
  EXPECT_LT(order_->indexOf(kTaskMsgUserStudentProfile), order_->indexOf(kTaskMsgStudentRealtimeInfo));
  EXPECT_LT(order_->indexOf(kTaskMsgStudentRealtimeInfo), order_->indexOf(kSpaceMsgTimelineFirst));
  // The server's arrival order is not checked: the engine sends on several connections at once,
  // so a request handed out first may still arrive second on a loaded machine.
  auto shown = container();
  ASSERT_TRUE(shown);
  EXPECT_EQ("演示同学乙的空间", shown->tabrinNavigationItem()->title());
  // The notice strip a login leaves under the status bar goes away by itself.
  settle(4.0);
  tapBack(shown);
  ASSERT_TRUE(waitFor([&] {
    auto home = Global::getController(HomePageViewController::staticClass());
    return home && home->isAppearing();
  })) << "back goes home";
}

TEST_F(SpaceOpeningTest, TheProfileIsStoredAndReadBackBeforeThePhotoWallIsAsked) {
  logIn("20001");
  struct Case {
    const char* user;  // "" for one's own record
    const char* profile;
    const char* wall;
  };
  const Case cases[] = {
      {"", "/20001/campus/student", "/20001/campus/myspace/20001/personal/1603"},
      {"20011", "/20001/campus/student/20011", "/20001/campus/myspace/20011/personal/1603"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    const std::size_t before = core.server().requests().size();
    const int stored = watch->count(kTaskMsgSaveOwnStudentProfile);
    const int read = watch->count(kTaskMsgReadStudentAsync);
    std::shared_ptr<DMStudent> student = DMStudent::currentStudent();
    if (*c.user) {
      student = base::make<DMStudent>();
      student->user_id = c.user;
    }
    Global::sendMessageToControllers(kTaskMsgOpenPersonalSpace, 0,
                                     base::Value(std::static_pointer_cast<base::Object>(student)));
    ASSERT_TRUE(waitFor([&] { return container() && container()->isAppearing() && container()->student()->user_id == (*c.user ? c.user : "20001"); }));
    EXPECT_GE(indexOf("GET", c.profile, before), 0);
    ASSERT_TRUE(waitFor([&] { return indexOf("GET", c.wall, before) >= 0; }));
    EXPECT_GT(watch->count(kTaskMsgSaveOwnStudentProfile), stored) << "stored first";
    EXPECT_GT(watch->count(kTaskMsgReadStudentAsync), read) << "then read back";
    if (!*c.user) {
      EXPECT_EQ(container()->tabrinNavigationItem()->title(), "") << "one's own space has no title";
    }
    if (*c.user) {
      EXPECT_EQ("林晓雨", container()->student()->name) << "the stored profile refreshed the record";
    }
    container()->navigationController()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitFor([&] { return !container(); }));
  }
}

}  // namespace
}  // namespace space_opening_test
