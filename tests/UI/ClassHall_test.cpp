// The class discussion hall against the demo server: the stored class posts newest first, an
// older page added by a pull, a failed pull and a pull with no post ending the loading, a post
// written through "发言" at the top at once, and the hall of no group.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Home/HomePageViewController.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/MyClass/Controllers/ClassGroupController.h"
#include "UI/MyClass/MyGroupCell.h"
#include "UI/Space/Controllers/WriteSpaceController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/GroupPageService.h"

namespace class_hall_test {
namespace {

using base::Value;

// The request paths in this file spell out the same group id as literal text, so a change here has
// to be made in those strings too.
constexpr const char* kClass = "70018";

class ClassHallTest : public apptest::DemoAppTest {
 protected:
  // Null until the home page is registered as a controller. The tests therefore wait for a
  // non-null result after logging in, and openHall() relies on that wait because it uses the
  // result unchecked.
  std::shared_ptr<ui::NavigationController> nav() const {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    return home ? home->navigationController() : nullptr;
  }
  // The class data handed over is an empty array, so the posts a test sees in the hall cannot have
  // come from its arguments. Returns after settle(), when the hall has had time to read its stored
  // posts.
  std::shared_ptr<ClassGroupController> openHall(const std::string& groupId) {
    auto hall = base::make<ClassGroupController>();
    hall->initWithClassData(Value::array(), groupId);
    nav()->pushViewController(hall, false);
    settle();
    return hall;
  }
  // Keeps the order of the list, so comparing the result with the server's ids checks the sorting
  // as well as the membership.
  static std::vector<std::string> ids(const ClassGroupController& hall) {
    std::vector<std::string> out;
    for (const auto& p : hall.speechListArr()) out.push_back(p->messageId);
    return out;
  }
};

// The hall is filled from storage first, then by one pull, then hit by a failure. The steps build
// on one another: the pull pages from the last stored post, and the failure is sent to a hall that
// has finished loading.
TEST_F(ClassHallTest, StoredPostsNewestFirstAndAPullAddsTheOlderPage) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return nav() != nullptr; }));
  // What the class page asks for: the newest 20, stored by the root.
  Global::sendMessage(kTaskMsgClassGroupPosts,
                      Value(ApiURL::user("/enterprise/1/group/70018/spacemessage/2004?after=1&limit=20")));
  // The hall is opened only after the save has been seen; opened sooner, it could find nothing
  // stored and the check for 20 posts would depend on timing.
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSaveClassGroupPosts) > 0; }));
  auto hall = openHall(kClass);
  const auto server = core.server().groupPages()->postIds(kClass);
  // With 26 posts on the server and a first page of 20, six remain for the pull. Fewer than 21
  // would leave the older page empty and the test without meaning.
  ASSERT_EQ(server.size(), 26u);
  EXPECT_EQ(ids(*hall), std::vector<std::string>(server.begin(), server.begin() + 20));

  // Taken before the pull, because back() is a different post once the older page has joined the
  // list.
  const std::string oldest = hall->speechListArr().back()->time();
  // The footer's callback is called directly, without a scroll gesture. The loading flag is read
  // straight afterwards, before waitFor() gives the reply a chance to arrive and clear it.
  hall->loadMoreTableFooterDidTriggerLoadMore(*hall->loadMoreView());
  EXPECT_TRUE(hall->pullTableIsLoadingMore());
  ASSERT_TRUE(waitFor([&] { return hall->speechListArr().size() == 26u; }));
  EXPECT_EQ(ids(*hall), server) << "the older page joins the stored newest page";
  EXPECT_FALSE(hall->pullTableIsLoadingMore());
  const auto asked = requestsTo("/20001/enterprise/1/group/70018/spacemessage/2004");
  ASSERT_FALSE(asked.empty());
  // The page is asked for by time, not by offset: "before" carries the time of the oldest post
  // shown, and the last matching request is the pull's.
  EXPECT_EQ(asked.back().queryValue("before"), oldest);
  EXPECT_EQ(asked.back().queryValue("limit"), "30");

  // A failed older page ends the loading with the network toast.
  hall->setPullTableIsLoadingMore(true);
  // The successful pull has already cleared the flag, so the test sets it again by hand; finding
  // it false afterwards then shows that this failure message ended the loading.
  Global::sendMessageToControllers(kTaskMsgClassGroupPostsMore, 1, Value());
  settle();
  EXPECT_FALSE(hall->pullTableIsLoadingMore());
  EXPECT_TRUE(waitFor([&] { return toasted(ClassGroupController::kNetworkToast); }));

  // Long enough for the login's notice over the top to have gone.
  settle(FloatingTip::kShowDuration + 1.5);
  // The first row is probed below, so the table goes back to offset 0 and is laid out before the
  // picture is taken.
  hall->tableView()->setContentOffset(gfx::Point(0, 0));
  hall->tableView()->layoutIfNeeded();
  auto image = controls_test::renderScreen("class-hall");
  ASSERT_TRUE(image);
  // Converting to a null view gives window coordinates, the ones used to look into the rendered
  // picture.
  const gfx::Rect write = hall->writeButton()->convertRectToView(hall->writeButton()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, write, 128, 128, 128, 40)) << "the grey 发言";
  auto row = std::dynamic_pointer_cast<MyGroupCell>(hall->tableView()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(row);
  EXPECT_LE(row->nameLabel().frame().maxX(), row->dateLabel()->frame().minX()) << "the name stops before the date";
  const gfx::Rect name = row->nameLabel().convertRectToView(row->nameLabel().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, name, 153, 102, 51, 40)) << "the brown name";
}

TEST_F(ClassHallTest, APostWrittenThroughTheWriteButtonShowsAtTheTopAtOnce) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return nav() != nullptr; }));
  Global::sendMessage(kTaskMsgClassGroupPosts,
                      Value(ApiURL::user("/enterprise/1/group/70018/spacemessage/2004?after=1&limit=20")));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSaveClassGroupPosts) > 0; }));
  auto hall = openHall(kClass);
  // The baseline for the 21 expected at the end: one written post on top of the stored page.
  ASSERT_EQ(hall->speechListArr().size(), 20u);
  hall->tableView()->layoutIfNeeded();
  tap(*hall->writeButton());
  auto composer = std::dynamic_pointer_cast<WriteSpaceController>(nav()->topViewController());
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->spaceType(), WriteSpaceController::kGroupSpace);
  EXPECT_EQ(composer->spaceOwner(), kClass);
  composer->spaceTextContentTextView()->setText("明天班会改到三楼");
  auto* send = dynamic_cast<TabrinBarActionItem*>(composer->tabrinNavigationItem()->rightBarItems().front().get());
  ASSERT_NE(nullptr, send);
  // The watch keeps counting through the whole test, so the send is recognised by a rise over this
  // value and not by a count above zero.
  const int storedBefore = watch->count(kTaskMsgGroupPostsStored);
  composer->handleTabrinBarActionItem(*send);
  // Stored by the composer (700373) and shown first, whatever the server has done by then.
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGroupPostsStored) > storedBefore; }));
  // Size and first text are awaited together: the size alone would not show where the post went,
  // the text alone not whether a stored post was lost.
  ASSERT_TRUE(waitFor([&] {
    return hall->speechListArr().size() == 21u && hall->speechListArr().front()->content() == "明天班会改到三楼";
  }));
}

TEST_F(ClassHallTest, TheHallOfNoGroupIsEmptyAndAPullEndsAtOnce) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return nav() != nullptr; }));
  auto hall = openHall("");
  EXPECT_TRUE(hall->speechListArr().empty());
  // Counted before the pull so that the check after the two seconds can show that no request for
  // an older page was sent, not even a late one.
  const int before = watch->count(kTaskMsgClassGroupPostsMore);
  hall->loadMoreTableFooterDidTriggerLoadMore(*hall->loadMoreView());
  EXPECT_FALSE(hall->pullTableIsLoadingMore()) << "nothing to page from";
  settle(2.0);
  EXPECT_EQ(watch->count(kTaskMsgClassGroupPostsMore), before);
  // A stored group post shows at once (what the composer's write broadcasts).
  Global::sendMessageToControllers(kTaskMsgGroupPostsStored, 0, Value());
  // The broadcast makes a hall read its stored posts again; with an empty group id it must still
  // find none.
  settle();
  EXPECT_TRUE(hall->speechListArr().empty());
}

}  // namespace
}  // namespace class_hall_test
