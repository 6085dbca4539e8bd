// The contest's roads through the running app against the demo server: an unclaimed "open a
// contestant's page" asks the server which list to show and the home opens the page with the
// template the server named; a refused enrolment check shows the server's reason; a contest
// activity of a template this build knows opens the contest hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"

namespace contest_roads_test {
namespace {

using base::Value;

class ContestRoadsTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  }
  std::string homeTopStandsFor() const {
    auto top = home()->navigationController()->topViewController();
    if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(top)) return standIn->standsForName();
    return top ? top->className() : "";
  }
};

TEST_F(ContestRoadsTest, AContestantPageAsksForItsTemplateAndTheEnrolCheckTellsWhy) {
  logIn("20001");
  core.server().clearRequests();
  Global::sendMessageToControllers(kTaskMsgActivityUserDetail, 0,
                                   Value::dictionary({{"_activity_id", "72080"}, {"_user_id", "27120"}, {"_list_type", 1}}));
  ASSERT_TRUE(waitFor([&] { return homeTopStandsFor() == "TelecomUserDetailController"; }));
  const auto asked = requestsTo("/20001/telecom/72080/user/type");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("_activity_id"), "72080");
  EXPECT_EQ(asked[0].queryValue("_user_id"), "27120");
  EXPECT_EQ(asked[0].queryValue("_list_type"), "1");
  EXPECT_EQ(CampusSingleton::activityTemplateForActivityID("72080").stringValue(), "26");

  Global::sendMessage(kTaskMsgContestEnrolCheck, Value(ApiURL::user("/telecom/%@/user/enroll", {"72081"})));
  ASSERT_TRUE(waitFor([&] { return toasted("本赛区暂未开放报名"); }));
}

TEST_F(ContestRoadsTest, AKnownContestTemplateOpensTheHub) {
  logIn("20001");
  auto activity = base::make<DMActivity>();
  activity->type = Value("208");
  activity->template_ = Value("26");
  activity->name = Value("校园才艺之星");
  home()->launchActivityDetail(activity);
  ASSERT_TRUE(waitFor([&] { return homeTopStandsFor() == "SingerCompetitionMainController"; }));
}

}  // namespace
}  // namespace contest_roads_test
