// The channel page against the demo server: opened by name with a server channel, it joins
// once; the programme list's save recomputes the head; the countdown on the network clock steps
// each second, turns on air by itself at the start and asks for the list once at the end; play
// makes the player on the channel's stream; leaving sends the quit once, covering it sends
// none. In edit mode the bar offers the introduction (or the user's videos) instead of the
// member count.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Net/Reachability.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "tools/demo-server/TheaterService.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Theater/Controllers/ChannelChatController.h"
#include "UI/Theater/Controllers/ChannelDetailController.h"
#include "UI/Theater/Controllers/ChannelScheduleController.h"
#include "UI/Theater/Controllers/MoviePlayController.h"
#include "UI/Theater/Views/ChannelDetailHeadView.h"
#include "UI/Theater/Views/ChannelIntroduceView.h"
#include "UI/Theater/Views/ChannelSwithBtn.h"
#include "UI/Theater/Views/TextSendBox.h"
#include "UI/Theater/Views/VideoPosterView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/GroupChatPushSupport.h"

namespace channel_page_test {
namespace {

using base::Value;
using controls_test::probe;

constexpr const char* kChannelId = "9001";

std::string ms(double seconds) { return base::format("%lld", static_cast<long long>(seconds * 1000)); }

// A channel as the home feed hands it over (a server dictionary).
Value serverChannel(const std::string& ownerId) {
  return Value::dictionary({{"id", kChannelId},
                            {"group_id", "209001"},
                            {"channel_name", "开学季放映厅"},
                            {"channel_url", "/channels/9001"},
                            {"cover", "/files/c1.jpg"},
                            {"description", "每晚七点，经典老电影。"},
                            {"member_count", "3"},
                            {"time", "1400000000000"},
                            {"owner", Value::dictionary({{"id", ownerId}, {"name", "演示同学乙"},
                                                         {"avatar", "/files/avatar_20002.jpg"}})}});
}

// The page's road: opening it by name, the head's parts, the clocks.
class ChannelPageRoad : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ChannelDetailController> open(const Value& channel, bool editMode = false) {
    const base::Class* cls = base::Class::named("ChannelDetailController");
    EXPECT_TRUE(cls);
    auto page = std::dynamic_pointer_cast<ChannelDetailController>(cls ? cls->createInstance() : nullptr);
    EXPECT_TRUE(page) << "the real page answers the name";
    if (!page) return nullptr;
    page->initWithJS(Value::dictionary({{"channelInfo", channel}}));
    page->setEditMode(editMode);
    app.navigation()->pushViewController(page, false);
    settle();
    return page;
  }
  size_t joins() { return requestsTo("/" + me_ + "/movie/channel/9001/member/add").size(); }
  size_t leaves() { return requestsTo("/" + me_ + "/movie/channel/9001/member/delete").size(); }
  size_t listFetches() { return requestsTo("/" + me_ + "/movie/schedule/9001/list").size(); }
  // Once the notice strip that slides in under the status bar after a login has gone.
  bool uncovered(const ui::View& view) {
    auto window = ui::Application::sharedApplication().keyWindow();
    const gfx::Rect r = view.convertRectToView(view.bounds(), nullptr);
    if (!noticeStripGone()) return false;
    return waitFor([&] {
      ui::View* hit = window->hitTest(gfx::Point(r.midX(), r.midY()));
      return hit && (hit == &view || hit->isDescendantOfView(&view));
    });
  }
  static VideoPosterView& poster(ChannelDetailController& page) { return *page.headView()->videoPosterView(); }
  // Advances the clocks until the network time reaches `t`.
  void runTo(double t) {
    const double left = t - TabrinNetClock::networkTime();
    if (left > 0) core.task().fastForwardBy(left);
  }

  std::string me_ = "20001";
};

// The page on routes of its own: a feed channel with one programme the test places.
class ChannelPageTest : public ChannelPageRoad {
 protected:
  void SetUp() override {
    ChannelPageRoad::SetUp();
    using Host = demo::DemoServer::Host;
    core.server().addRoute(Host::Api, "POST", "/{uid}/movie/channel/{cid}/member/add",
                           [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                             return demo::DemoReply::ok(Value::dictionary({{"status", "0"}, {"response", "12"}}));
                           });
    core.server().addRoute(Host::Api, "PUT", "/{uid}/movie/channel/{cid}/member/delete",
                           [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                             return demo::DemoReply::ok(Value::dictionary({{"status", "0"}}));
                           });
    core.server().addRoute(Host::Api, "GET", "/{uid}/movie/schedule/{cid}/list",
                           [this](const demo::RecordedRequest&, const demo::DemoServer::Params& params) {
                             Value list = Value::array();
                             if (start_ > 0) {
                               list.append(Value::dictionary(
                                   {{"id", "s1"}, {"start_time", ms(start_)}, {"end_time", ms(end_)},
                                    {"video", Value::dictionary({{"id", "v1"}, {"name", "城南旧事"},
                                                                 {"cover", "/files/c2.jpg"},
                                                                 {"description", "一部老电影"}})}}));
                             }
                             return demo::DemoReply::ok(Value::dictionary(
                                 {{"status", "0"},
                                  {"scheduleList", Value::dictionary({{"channel_id", params.at("cid")}, {"list", list}})}}));
                           });
  }

  double start_ = 0;
  double end_ = 0;
};

TEST_F(ChannelPageTest, JoinsCountsDownToTheProgrammePlaysItAndLeavesOnce) {
  logIn("20001");
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  auto page = open(serverChannel("20002"));
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgJoinChannel) > 0; }));
  EXPECT_EQ(joins(), 1u);
  EXPECT_EQ(page->channel()->member_count, 12) << "the join's count goes to the record";
  EXPECT_EQ(page->memberCountLabel()->textLabel()->text(), "3人") << "the label is not redrawn by the join";
  EXPECT_EQ(page->channelState(), ChannelDetailController::kStateNothing) << "a feed channel has no programmes";
  EXPECT_EQ(listFetches(), 0u) << "opening fetches no programmes";
  EXPECT_EQ(page->tabrinNavigationBar()->titleLabel()->text(), "开学季放映厅");

  // The programme tab's fetch is saved and the head follows the stored list.
  start_ = std::floor(TabrinNetClock::networkTime()) + 90;
  end_ = start_ + 60;
  ASSERT_TRUE(driver->tap(*page->headView()->channelListBtn()));
  settle();
  ASSERT_TRUE(page->scheduleController()) << "the programme tab makes the fetch";
  ASSERT_TRUE(waitFor([&] { return page->channelState() == ChannelDetailController::kStateNotStarted; }));
  EXPECT_EQ(watch->count(kTaskMsgSaveSchedule), 1);
  EXPECT_TRUE(waitFor([&] { return watch->count(kTaskMsgReadScheduleAsync) > 0; }));
  ASSERT_TRUE(page->nextSchedule());
  EXPECT_EQ(page->nextSchedule()->schedule_id, "s1");
  EXPECT_EQ(page->nextTimeInterval(), static_cast<std::uint32_t>(start_));
  EXPECT_EQ(poster(*page).leftStateLabel()->text().substr(0, std::string("城南旧事").size()), "城南旧事");
  EXPECT_EQ(poster(*page).countTypeLabel()->text(), "后开始");
  EXPECT_TRUE(poster(*page).playBtn()->isHidden());

  // Back on the chat tab (its picture is the demo road's).
  page->headView()->switchBtnWithChild(0);
  runTo(start_ - 75.5);
  EXPECT_EQ(poster(*page).countDownLabel()->text(), "1分钟15秒");

  // The countdown steps once a second on network time.
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    core.task().fastForwardBy(1.0);
    seen.push_back(poster(*page).countDownLabel()->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1分钟14秒", "1分钟13秒", "1分钟12秒", "1分钟11秒"}));

  // At the start: on air, counting to the end, without a request.
  runTo(start_ + 0.15);
  EXPECT_EQ(page->channelState(), ChannelDetailController::kStateOnAir);
  EXPECT_EQ(page->nextTimeInterval(), static_cast<std::uint32_t>(end_));
  EXPECT_EQ(listFetches(), 1u);
  EXPECT_EQ(poster(*page).countTypeLabel()->text(), "后结束");
  EXPECT_FALSE(poster(*page).playBtn()->isHidden());

  // Play: the player on the channel's stream, inside the poster.
  ASSERT_TRUE(driver->tap(*poster(*page).playBtn()));
  ASSERT_TRUE(page->moviePlayController());
  EXPECT_EQ(page->moviePlayController()->movieURL(),
            base::Settings::getString("download_host") + "/channels/9001/index.m3u8");
  EXPECT_EQ(page->moviePlayController()->vedioName(), "城南旧事");

  // At the end: the list once, the timer stopped; the same programme again recomputes the head.
  runTo(end_ + 0.15);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSaveSchedule) == 2; }));
  EXPECT_EQ(listFetches(), 2u);
  EXPECT_FALSE(page->isCounting());
  EXPECT_EQ(page->channelState(), ChannelDetailController::kStateNothing);
  EXPECT_EQ(poster(*page).leftStateLabel()->text(), "暂无节目");
  core.task().fastForwardBy(5);
  EXPECT_EQ(listFetches(), 2u);

  // Covered by another screen the page stays joined; popped it quits once.
  app.navigation()->pushViewController(base::make<TabrinContainerController>(), false);
  settle();
  EXPECT_EQ(leaves(), 0u);
  app.navigation()->popViewControllerAnimated(false);
  settle();
  EXPECT_EQ(leaves(), 0u);
  app.navigation()->popViewControllerAnimated(false);
  ASSERT_TRUE(waitFor([&] { return leaves() == 1u; }));
  settle(2);
  EXPECT_EQ(leaves(), 1u);
  EXPECT_EQ(joins(), 1u);
}

// The page against the demo server's theater, with the real tabs: the second sample account
// opens the first one's channel "9001", whose one programme starts in 90 s.
class ChannelPageDemoTest : public ChannelPageRoad {
 protected:
  static constexpr const char* kGroup = "209901";
  // Channel "9001" as the feed hands it over, in the theater's own shape.
  static Value demoChannel() {
    return Value::dictionary({{"id", kChannelId},
                              {"group_id", kGroup},
                              {"channel_name", "演示大学电影社"},
                              {"channel_url", "/channels/0c1f6a52-3b1e-4d8a-9f41-9001a7c2e5d1"},
                              {"description", "电影社的官方频道"},
                              {"member_count", "3"},
                              {"time", "1400000000000"},
                              {"owner", Value::dictionary({{"id", "20001"}, {"name", "演示同学甲"}})}});
  }
  // A line of a group as the push channel hands it on.
  static Value pushed(const std::string& group, const std::string& id, const std::string& text) {
    return screen_test::pushedGroupLine(group, id, text, "20011");
  }
  size_t chatFetches(const std::string& after) {
    size_t n = 0;
    for (const auto& r : requestsTo("/" + me_ + "/enterprise/1/group/" + kGroup + "/spacemessage/2005"))
      if (r.method == "GET" && r.queryValue("after") == after) ++n;
    return n;
  }
  static std::string newestShown(ChannelChatController& chat) {
    auto table = chat.getTableView();
    const std::size_t n = table ? table->numberOfRowsInSection(0) : 0;
    return n ? chat.rowAt(n - 1)["_groups_chat_text"].stringValue() : std::string();
  }
};

TEST_F(ChannelPageDemoTest, JoinsChatsCountsDownPlaysAndLeavesOnceAgainstTheTheater) {
  me_ = "20002";
  logIn(me_);
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  const long long now = static_cast<long long>(std::floor(TabrinNetClock::networkTime())) * 1000;
  core.server().theater()->setProgrammes(kChannelId, {{"8101", now + 90'000, now + 150'000}});
  const double start = (now + 90'000) / 1000.0;
  const double end = (now + 150'000) / 1000.0;

  auto page = open(demoChannel());
  ASSERT_TRUE(page);
  auto chat = page->chatController();
  ASSERT_TRUE(chat);
  // The join goes once; its reply fetches the chat from the start, which the root saves and
  // the tab reads back, newest at the bottom.
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgJoinChannel) > 0; }));
  EXPECT_EQ(joins(), 1u);
  EXPECT_EQ(page->channel()->member_count, core.server().theater()->memberCount(kChannelId));
  ASSERT_TRUE(waitFor([&] { return chatFetches("1") == 1; }));
  ASSERT_TRUE(waitFor([&] { return chat->messages().count() > 0; })) << "the group's demo lines";
  const std::size_t lines = chat->messages().count();

  // The programme tab's fetch is saved, the tab re-reads it, the head follows the stored list.
  ASSERT_TRUE(driver->tap(*page->headView()->channelListBtn()));
  ASSERT_TRUE(waitFor([&] { return page->channelState() == ChannelDetailController::kStateNotStarted; }));
  EXPECT_EQ(listFetches(), 1u);
  EXPECT_EQ(watch->count(kTaskMsgSaveSchedule), 1);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgReadScheduleAsync) > 0; }));
  ASSERT_TRUE(page->scheduleController());
  ASSERT_TRUE(page->nextSchedule());
  ASSERT_TRUE(page->nextSchedule()->video);
  EXPECT_EQ(page->nextSchedule()->video->name, "星河下的操场");
  EXPECT_EQ(page->nextTimeInterval(), static_cast<std::uint32_t>(start));
  EXPECT_EQ(poster(*page).countTypeLabel()->text(), "后开始");

  // The member tab's count reaches the page's bar once the tab is shown.
  ASSERT_TRUE(driver->tap(*page->headView()->channelUsersBtn()));
  const std::string members = base::format("%d人", core.server().theater()->memberCount(kChannelId));
  EXPECT_TRUE(waitFor([&] { return page->memberCountLabel()->textLabel()->text() == members; }))
      << page->memberCountLabel()->textLabel()->text() << " for " << members;

  // Pushed lines: the channel group's shows newest at the bottom, another group's never.
  ASSERT_TRUE(driver->tap(*page->headView()->channelChatBtn()));
  Global::sendMessageToControllers(kTaskMsgGroupChatPush, 0, pushed("209902", "990001", "别的频道"));
  Global::sendMessageToControllers(kTaskMsgGroupChatPush, 0, pushed(kGroup, "990002", "电影马上开始"));
  ASSERT_TRUE(waitFor([&] { return chat->messages().count() == lines + 1; }));
  settle(1);
  EXPECT_EQ(chat->messages().count(), lines + 1);
  EXPECT_EQ(newestShown(*chat), "电影马上开始");

  // The page with its poster counting down, the chat's rows and the send box.
  runTo(start - 75.5);
  EXPECT_EQ(poster(*page).countDownLabel()->text(), "1分钟15秒");
  auto shot = controls_test::renderScreen("channel-page");
  ASSERT_TRUE(shot);
  EXPECT_TRUE(probe(*shot, 160, shot->size().height - 20).near(65, 86, 105)) << "the send box's bar";
  // The rings joining the bar to the panel lie in front of the programme's poster.
  const auto& panel = *page->contentView();
  controls_test::expectLinkersDrawnWhole(*shot, {panel.upLinkerLeft(), panel.upLinkerRight()});
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    core.task().fastForwardBy(1.0);
    seen.push_back(poster(*page).countDownLabel()->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1分钟14秒", "1分钟13秒", "1分钟12秒"}));

  // At the start: on air without a request; play makes the player on the channel's stream.
  runTo(start + 0.15);
  EXPECT_EQ(page->channelState(), ChannelDetailController::kStateOnAir);
  EXPECT_EQ(listFetches(), 1u);
  EXPECT_FALSE(poster(*page).playBtn()->isHidden());
  ASSERT_TRUE(driver->tap(*poster(*page).playBtn()));
  ASSERT_TRUE(page->moviePlayController());
  EXPECT_EQ(page->moviePlayController()->movieURL(),
            base::Settings::getString("download_host") + "/channels/0c1f6a52-3b1e-4d8a-9f41-9001a7c2e5d1/index.m3u8");

  // At the end: the list once more, the timer stopped.
  runTo(end + 0.15);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSaveSchedule) == 2; }));
  EXPECT_EQ(listFetches(), 2u);
  EXPECT_FALSE(page->isCounting());
  EXPECT_EQ(page->channelState(), ChannelDetailController::kStateNothing);
  core.task().fastForwardBy(5);
  EXPECT_EQ(listFetches(), 2u);

  // Covered the page stays joined; popped it leaves once, and the theater counts it.
  app.navigation()->pushViewController(base::make<TabrinContainerController>(), false);
  settle();
  app.navigation()->popViewControllerAnimated(false);
  settle();
  EXPECT_EQ(leaves(), 0u);
  const int joined = core.server().theater()->memberCount(kChannelId);
  app.navigation()->popViewControllerAnimated(false);
  ASSERT_TRUE(waitFor([&] { return leaves() == 1u; }));
  settle(2);
  EXPECT_EQ(leaves(), 1u);
  EXPECT_EQ(joins(), 1u);
  EXPECT_EQ(core.server().theater()->memberCount(kChannelId), joined - 1);
}

TEST_F(ChannelPageTest, EditModeOffersTheIntroductionOrTheOwnersVideos) {
  logIn("20001");
  auto page = open(serverChannel("20002"), true);
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->memberCountLabel()) << "edit mode shows no member count";
  auto button = page->editModeButton();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->frame(), gfx::Rect(235, 11, 66, 28));
  EXPECT_EQ(button->currentTitle(), "频道介绍");

  ASSERT_TRUE(uncovered(*button));
  tap(*button);
  EXPECT_EQ(button->currentTitle(), "关闭介绍");
  auto panel = page->headView()->introduceView();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->channelNameLabel()->text(), "开学季放映厅");
  EXPECT_EQ(panel->creationLabel()->text().substr(0, std::string("创建于").size()), "创建于");
  ASSERT_TRUE(waitFor([&] { return panel->coverView()->image() != nullptr; })) << "the channel's cover arrives";
  settle(1);
  auto shot = controls_test::renderScreen("channel-poster-open");
  ASSERT_TRUE(shot);
  const gfx::Rect onScreen = panel->convertRectToView(panel->bounds(), nullptr);
  EXPECT_TRUE(probe(*shot, onScreen.maxX() - 4, onScreen.midY()).near(255, 255, 255)) << "the panel's white ground";

  tap(*button);
  EXPECT_EQ(button->currentTitle(), "频道介绍");
  EXPECT_FALSE(page->headView()->introduceView());
  app.navigation()->popViewControllerAnimated(false);
  settle();

  // The owner's page offers the owner's videos.
  auto own = open(serverChannel("20001"), true);
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->isMyChannel());
  ASSERT_TRUE(own->editModeButton());
  EXPECT_EQ(own->editModeButton()->currentTitle(), "我的视频");
  tap(*own->editModeButton());
  EXPECT_EQ(app.topClass(), "VideoListViewController");
}

}  // namespace
}  // namespace channel_page_test
