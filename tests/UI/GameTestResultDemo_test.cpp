// The result screen of a fun test against the demo server: the test and its conclusion fetched
// as the test page fetches them, the post's sample comments stored and listed, paging past the
// end, and a comment written in the box that shows at once under the post and stays there once
// the server has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMGame.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Game/Controllers/GameTestShareController.h"
#include "UI/Game/Views/GameTestSendBox.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "tests/UI/DemoAppTest.h"

namespace game_test_result_demo_test {
namespace {

using base::Value;

constexpr const char* kTestId = "33001";

class GameTestResultDemoTest : public apptest::DemoAppTest {
 protected:
  // The sample test as the home lists it.
  std::shared_ptr<DMGame> fetchTest() {
    const int before = watch->count(kTaskMsgFunTests);
    Global::sendMessage(kTaskMsgFunTests, Value(ApiURL::user("/test/tests?after=1&limit=30")));
    EXPECT_TRUE(waitFor([&] { return watch->count(kTaskMsgFunTests) > before; }));
    for (const auto& game : DMGame::parseObjectDataArr(watch->of(kTaskMsgFunTests).back().arg.valueForKeyPath("myspace.messages")))
      if (game->gameId == kTestId) return game;
    ADD_FAILURE() << "no test " << kTestId;
    return nullptr;
  }
  // The conclusion for an answer, as the test page asks for it.
  std::shared_ptr<DMPersonalSpace> fetchConclusion(const std::string& answer) {
    const int before = watch->count(kTaskMsgFunTestConclusion);
    Global::sendMessage(kTaskMsgFunTestConclusion,
                        Value(ApiURL::user("/test/%@/conclusion?answer=%@", {kTestId, answer})));
    EXPECT_TRUE(waitFor([&] { return watch->count(kTaskMsgFunTestConclusion) > before; }));
    auto result = base::make<DMPersonalSpace>();
    result->convertFromServerDictionary(watch->of(kTaskMsgFunTestConclusion).back().arg["spacemessage"]);
    return result;
  }
  static bool lists(const GameTestShareController& screen, const std::string& text, const std::string& status) {
    const auto& all = screen.gameCommentArr();
    return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c->content() == text && c->status == status; });
  }
};

TEST_F(GameTestResultDemoTest, TheCommentsOfTheTestsPostAreListedPagedAndAnsweredFromTheBox) {
  logIn("20001");
  auto game = fetchTest();
  ASSERT_TRUE(game);
  auto result = fetchConclusion("a-a-b");
  EXPECT_NE(result->content().find("靠谱担当"), std::string::npos) << result->content();

  auto home = std::dynamic_pointer_cast<HomePageViewController>(
      Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto screen = base::make<GameTestShareController>();
  screen->initWithGameTest(game);
  screen->setAnswer("a-a-b");
  screen->setTestResult(result);
  home->navigationController()->pushViewController(screen, false);

  ASSERT_TRUE(waitFor([&] { return screen->gameCommentArr().size() == 3; })) << "the three sample comments";
  EXPECT_EQ(screen->gameCommentArr().front()->content(), "快乐源泉本源了哈哈") << "newest first";
  EXPECT_EQ(screen->contentLb()->text(), "  " + result->content());
  const std::string page = "/20001/myspace/" + game->ownerId + "/myspace/" + game->spaceId + "/comment";
  EXPECT_FALSE(requestsTo(page).empty());

  // All three came on the first page: there is nothing older.
  screen->loadMoreTableFooterDidTriggerLoadMore(*screen->loadMoreTableView()->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return screen->loadMoreTableView()->loadMoreFooter()->noMoreData(); }));
  EXPECT_EQ(screen->gameCommentArr().size(), 3u);

  // A comment from the box shows under the post at once, then as the server's copy.
  core.server().clearRequests();
  auto box = screen->messageBox();
  ASSERT_TRUE(box);
  box->inputTextView()->setText("说得太对了");
  tap(*box->sendBtn());
  ASSERT_TRUE(waitFor([&] { return lists(*screen, "说得太对了", "1") || lists(*screen, "说得太对了", "0"); }))
      << "the pending row is in the post's list";
  const std::string post = "/20001/test/space/" + game->ownerId + "/" + game->spaceId + "/comment";
  ASSERT_TRUE(waitFor([&] { return !requestsTo(post).empty(); }));
  EXPECT_EQ(requestsTo(post).front().method, "POST");
  ASSERT_TRUE(waitFor([&] { return lists(*screen, "说得太对了", "0"); })) << "confirmed by the server";
  EXPECT_EQ(screen->gameCommentArr().size(), 4u);
  EXPECT_EQ(box->inputTextView()->text(), "");
}

}  // namespace
}  // namespace game_test_result_demo_test
