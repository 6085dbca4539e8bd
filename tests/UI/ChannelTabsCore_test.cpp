// The channel chat tab on the core against the demo server, for a channel whose chat group is a
// sample group with stored lines: the first fetch asks after=1, the saved page shows and its
// mark is what the next fetch asks after; a pushed line of the group is claimed, saved by the
// core, read back and shown at the bottom; one of another group is left to the others.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Theater/Controllers/ChannelChatController.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/GroupChatPushSupport.h"

namespace channel_tabs_core_test {
namespace {

using base::Value;
using demo::RecordedRequest;

// A sample group of the demo server whose members are the first two sample accounts.
constexpr const char* kGroup = "50001";

// Holds the tab inside a container, so it loads as a presented child controller under the
// navigation controller rather than as the window's root.
class ChatHost : public TabrinContainerController {
 public:
  explicit ChatHost(std::shared_ptr<ChannelChatController> chat) : chat_(std::move(chat)) {}
  void viewDidLoad() override {
    TabrinContainerController::viewDidLoad();
    presentChildViewController(chat_);
  }
  std::shared_ptr<ChannelChatController> chat_;
};

class ChannelTabsCoreTest : public ::testing::Test {
 protected:
  // The order matters: the server must be up before its first account can be handed to startApp(),
  // and the page goes on the window last, once the app runs and the tab knows its channel. The
  // closing runUntilIdle() lets what showing the tab sets off finish before a test body starts.
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    ASSERT_TRUE(core_.startServer());
    core_.startApp({core_.server().accounts().front()});
    ui::Application::resetForTesting();
    window_ = ui::Window::create();
    window_->makeKeyAndVisible();
    auto channel = base::make<DMChannel>();
    channel->channel_id = "9001";
    channel->group_id = kGroup;
    // The owner has the id that starts the fetch path in chatFetches(), so the signed-in account
    // owns this channel. The pushed lines in the second test come from 20002 instead.
    channel->owner = UserInfo::userInfoWithUserID("20001", "", "");
    chat_ = base::make<ChannelChatController>();
    chat_->initWithChannelInfo(channel);
    nav_ = TabrinNavigationController::create(base::make<ChatHost>(chat_));
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    core_.task().runUntilIdle();
  }
  // The window lets go of the page before the references here are dropped. The screen height is
  // set through a static call and would carry over into later tests, so it goes back to the tall
  // one.
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    chat_.reset();
    window_.reset();
    ui::Application::resetForTesting();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }
  // Runs the task loop until the condition holds or the limit of 20.0 is used up; a false result
  // means it gave up, so callers check it.
  bool waitFor(const std::function<bool()>& condition) { return core_.task().runUntil(condition, 20.0); }
  // Picks the chat page requests out of all that the server recorded, keeping their order, so
  // index 0 is the first fetch and index 1 the one after the save. The path is compared without
  // the query, which the tests read through queryValue().
  std::vector<RecordedRequest> chatFetches() {
    std::vector<RecordedRequest> out;
    for (const auto& r : core_.server().requests())
      if (r.method == "GET" && r.path == std::string("/20001/enterprise/1/group/") + kGroup + "/spacemessage/2005")
        out.push_back(r);
    return out;
  }
  // The fetch, and the save the root makes of a fetched page.
  Value fetchAndSave() {
    // Taken before the request, so a second call in the same test waits for its own reply: with
    // one reply already seen, before is 1 and the wait ends at 2.
    const int before = core_.watch->count(kTaskMsgGroupChatMessages);
    chat_->requestChatList();
    EXPECT_TRUE(waitFor([&] { return core_.watch->count(kTaskMsgGroupChatMessages) > before; }));
    const auto seen = core_.watch->of(kTaskMsgGroupChatMessages).back();
    EXPECT_EQ(0, seen.result);
    Global::sendMessage(kTaskMsgSaveGroupChat, seen.arg);
    return seen.arg;
  }
  // The check for no rows is needed because n is unsigned: with n at 0, n - 1 would wrap to a huge
  // index.
  std::string lastLineText() const {
    const std::size_t n = chat_->loadMoreTableView()->numberOfRowsInSection(0);
    return n ? chat_->rowAt(n - 1)["_groups_chat_text"].stringValue() : std::string();
  }

  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<TabrinNavigationController> nav_;
  std::shared_ptr<ChannelChatController> chat_;
};

TEST_F(ChannelTabsCoreTest, TheFirstFetchAsksAfterOneAndTheNextAfterTheSavedMark) {
  EXPECT_EQ(0u, chat_->messages().count()) << "nothing stored yet";
  const Value reply = fetchAndSave();
  ASSERT_EQ(1u, chatFetches().size());
  EXPECT_EQ("1", chatFetches()[0].queryValue("after"));
  EXPECT_EQ("100", chatFetches()[0].queryValue("limit"));
  // The expected count comes from the reply itself, so the test holds however many lines the
  // sample group has, as long as there is at least one.
  const std::size_t listed = reply["myspace"]["messages"].count();
  ASSERT_GT(listed, 0u);
  ASSERT_TRUE(waitFor([&] { return chat_->messages().count() == listed; })) << "the saved page is read back";
  EXPECT_EQ("下午四点图书馆门口集合", lastLineText()) << "the newest line at the bottom";

  const std::string mark = reply["myspace"]["after"].stringValue();
  ASSERT_FALSE(mark.empty());
  // The mark is kept under the group id plus a suffix, here 50001GroupChatAfter. The second fetch
  // has to wait for it, or it could still go out with after=1.
  EXPECT_TRUE(waitFor([&] {
    return base::UserDefaults::standard().objectForKey(std::string(kGroup) + "GroupChatAfter").stringValue() == mark;
  })) << "the save keeps the page's mark";
  fetchAndSave();
  ASSERT_EQ(2u, chatFetches().size());
  EXPECT_EQ(mark, chatFetches()[1].queryValue("after"));
}

TEST_F(ChannelTabsCoreTest, APushOfTheGroupIsSavedAndShownAndOneOfAnotherGroupIsNot) {
  fetchAndSave();
  ASSERT_TRUE(waitFor([&] { return chat_->messages().count() > 0; }));
  const std::size_t shown = chat_->messages().count();
  auto pushed = [](const std::string& group, const std::string& id, const std::string& text) {
    return screen_test::pushedGroupLine(group, id, text, "20002");
  };

  // The watch counts a push that no controller claimed, so one counter tells both outcomes apart:
  // it rises by one for group 50002 and stays there for the push of group 50001.
  const int otherBefore = core_.watch->count(kTaskMsgGroupChatPush);
  Global::sendMessageToControllers(kTaskMsgGroupChatPush, 0, pushed("50002", "990001", "别的群"));
  core_.task().runUntilIdle();
  EXPECT_EQ(otherBefore + 1, core_.watch->count(kTaskMsgGroupChatPush)) << "another group's push goes on";

  Global::sendMessageToControllers(kTaskMsgGroupChatPush, 0, pushed(kGroup, "990002", "电影开始了"));
  ASSERT_TRUE(waitFor([&] { return chat_->messages().count() == shown + 1; })) << "saved and read back";
  EXPECT_EQ(otherBefore + 1, core_.watch->count(kTaskMsgGroupChatPush)) << "this group's push is claimed";
  EXPECT_EQ("电影开始了", lastLineText());
  // One more run of the loop gives a late save or read of the other group's line the chance to
  // show before the count is checked again.
  core_.task().runUntilIdle();
  EXPECT_EQ(shown + 1, chat_->messages().count()) << "the other group's line never joins";
}

}  // namespace
}  // namespace channel_tabs_core_test
