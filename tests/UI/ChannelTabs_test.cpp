// The channel page's tabs on a bus that plays the store: the programme tab's fetch, its
// re-reads for its own channel only, and its expand rule (future programmes one at a time,
// started ones never); the chat tab's order and scrolling, pushes of its group and of others,
// reads of other groups, the fetch marks, what a send puts on the bus and the side panel's
// rows; the member tab's owner-first rows and its side-panel rows. PNGs of the member and
// programme tabs in a page-sized frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Theater/Controllers/ChannelChatController.h"
#include "UI/Theater/Controllers/ChannelMemberController.h"
#include "UI/Theater/Controllers/ChannelScheduleController.h"
#include "UI/Theater/Views/ChannelChatCell.h"
#include "UI/Theater/Views/ChannelMemberCell.h"
#include "UI/Theater/Views/MovieChatTableViewCell.h"
#include "UI/Theater/Views/ScheduleCell.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/PictureHost.h"

namespace channel_tabs_test {
namespace {

using base::Value;
using Rows = std::vector<Value>;

constexpr const char* kMe = "20001";
constexpr const char* kOwner = "30001";
constexpr const char* kChannel = "c1";
constexpr const char* kGroup = "g1";

// Turns seconds into the whole milliseconds, written as text, that the rows carry: 1.5 becomes
// "1500". The cast drops any fraction of a millisecond.
std::string ms(double seconds) { return base::format("%lld", static_cast<long long>(seconds * 1000)); }

// A programme row as the theater table object reads it (joined with its video).
Value programmeRow(const std::string& id, double start, const std::string& name, const std::string& channel = kChannel,
                   const std::string& description = "在大礼堂放映，欢迎同学们边看边聊。") {
  // The end is fixed at one hour after the start, so a programme begun 600 seconds ago is still
  // running. The video id is derived from the programme's, "v" plus the id, which keeps the rows
  // of one test distinct.
  return Value::dictionary({{"_schedule_id", Value(id)},
                            {"_schedule_start_time", Value(ms(start))},
                            {"_schedule_end_time", Value(ms(start + 3600))},
                            {"channel_id", Value(channel)},
                            {"video", Value::dictionary({{"_video_id", Value("v" + id)},
                                                         {"_video_name", Value(name)},
                                                         {"_video_description", Value(description)}})}});
}

// The group is part of the row, and a tab is expected to tell its own group's reads from others by
// content, so a line for another group must pass that group here.
Value chatLine(const std::string& id, const std::string& publisher, const std::string& name, const std::string& text,
               const std::string& group = kGroup) {
  return Value::dictionary({{"_groups_chat_message", Value(id)},
                            {"_groups_chat_owner", Value(group)},
                            {"_groups_chat_publisher", Value(publisher)},
                            {"_groups_chat_name", Value(name)},
                            {"_groups_chat_avatar", Value("")},
                            {"_groups_chat_text", Value(text)},
                            {"_groups_chat_special_emo", Value("")}});
}

Value memberRow(const std::string& id, const std::string& name, const std::string& group = kGroup) {
  return Value::dictionary({{"_group_members_user_id", Value(id)},
                            {"_group_members_name", Value(name)},
                            {"_group_members_avatar", Value("")},
                            {"_group_members_group_id", Value(group)}});
}

// Plays the store: reads answer what `schedules`, `lines` (newest first) and `members` hold for
// the id asked, as the core does (the chat and programme reads later, as results; the member
// read at once).
class Store : public MessageHandle {
 public:
  // Each message is recorded before it is answered, so args() sees it even when the type has no
  // answer. Types outside the cases, such as the fetches and saves, get an empty value and no
  // broadcast: a test has to send the follow-up message itself.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    switch (type) {
      case kTaskMsgReadGroupChat151:
      case kTaskMsgReadGroupChat:
        // Indexing the map with an unknown id creates an empty entry, so a read for a group nobody
        // filled is answered with an empty array rather than failing. The programme and member
        // reads behave the same way.
        Global::sendMessageToControllers(type, 0, array(lines[arg.stringValue()]));
        return {};
      case kTaskMsgReadScheduleAsync:
        Global::sendMessageToControllers(type, 0, array(schedules[arg.stringValue()]));
        return {};
      case kTaskMsgReadGroupMembers:
        // The rows go back as the return value of the call, with no broadcast, so the caller has
        // them before it continues.
        return array(members[arg.stringValue()]);
      default:
        return {};
    }
  }
  static Value array(const Rows& rows) {
    Value out = Value::array();
    for (const auto& r : rows) out.append(r);
    return out;
  }
  // Returns the arguments of one message type in sending order, from the start of the test. The
  // record is not cleared between steps, so tests compare counts before and after or look at the
  // last entry.
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  std::map<std::string, Rows> schedules;
  std::map<std::string, Rows> lines;
  std::map<std::string, Rows> members;
  std::vector<std::pair<int, Value>> sent;
};

// A page-like frame around one tab.
class TabHost : public TabrinContainerController {
 public:
  // Takes any view controller, so the chat, programme and member tabs can share one host. The tab
  // is presented when the host's view loads, which is why a tab from makeTab() stays unshown until
  // open().
  explicit TabHost(std::shared_ptr<ui::ViewController> tab) : tab_(std::move(tab)) {}
  void viewDidLoad() override {
    TabrinContainerController::viewDidLoad();
    presentChildViewController(tab_);
  }
  std::shared_ptr<ui::ViewController> tab_;
};

class ChannelTabsTest : public framework_test::FrameworkTest {
 protected:
  // Stored defaults and the campus singleton are cleared first, so marks or an account from an
  // earlier test cannot leak in. The account must be set before a tab is made to fetch, since its
  // id begins the request paths the tests expect, as in /20001/movie/.
  void SetUp() override {
    FrameworkTest::SetUp();
    base::UserDefaults::resetStandardForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    store_ = base::make<Store>();
    // From here on messages sent to the bus reach the store, so this has to happen before a tab is
    // opened and starts to read or fetch.
    Global::registerMessageHandle(store_);
    channel_ = base::make<DMChannel>();
    channel_->channel_id = kChannel;
    channel_->group_id = kGroup;
    channel_->channel_name = "校园影院";
    // The owner is not the signed-in user, and tests leave this id out of the stored members to
    // see the member tab add the row from this record.
    channel_->owner = UserInfo::userInfoWithUserID(kOwner, "老陈", "");
  }
  // Some tests take their page down themselves and leave nav_ null, hence the check. The page goes
  // before the base fixture is torn down, and the shared state last, including the download host
  // that the rendering test puts into the settings.
  void TearDown() override {
    if (nav_) window_->setRootViewController(nullptr);
    nav_.reset();
    host_.reset();
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
    base::UserDefaults::resetStandardForTesting();
    base::Settings::reset();
  }
  template <class Tab>
  std::shared_ptr<Tab> makeTab() {
    // The tab is given its channel but not shown, so a test can check or call it before its view
    // exists.
    auto tab = base::make<Tab>();
    tab->initWithChannelInfo(channel_);
    return tab;
  }
  // Builds a new host per call and settles, so what the tab sends on being shown is already
  // recorded when this returns. A test that opens several tabs detaches the window and resets nav_
  // and host_ in between.
  void open(std::shared_ptr<ui::ViewController> tab) {
    host_ = base::make<TabHost>(std::move(tab));
    show(host_);
    settle();
  }
  // A result broadcast as the core broadcasts it, then everything it set off.
  void broadcast(int type, Value arg) {
    Global::sendMessageToControllers(type, 0, std::move(arg));
    settle();
  }
  static ui::TableView& tableOf(const std::shared_ptr<ChannelChildController>& tab) {
    return *tab->loadMoreTableView();
  }
  // The rectangle is in the table's own coordinates, so comparing it with what is in view needs
  // the table's content offset, as newestInView does.
  static gfx::Rect rowRect(ui::TableView& table, std::size_t row) {
    return table.rectForRowAtIndexPath(ui::IndexPath(0, row));
  }

  std::shared_ptr<Store> store_;
  std::shared_ptr<DMChannel> channel_;
  std::shared_ptr<TabHost> host_;
};

// ---- the programme tab -------------------------------------------------------------------------

TEST_F(ChannelTabsTest, TheProgrammeTabFetchesOnceWhenShownAndReadsOnlyItsOwnChannel) {
  // Start times are set relative to one reading of the clock, so started and future programmes
  // stay on their intended side whenever the test runs.
  const double now = base::Clock::now();
  store_->schedules[kChannel] = {programmeRow("s1", now + 600, "开学典礼"), programmeRow("s2", now + 7200, "毕业晚会")};
  store_->schedules["c2"] = {programmeRow("x1", now + 60, "别的频道", "c2")};
  auto tab = makeTab<ChannelScheduleController>();
  EXPECT_TRUE(store_->args(kTaskMsgChannelSchedule).empty()) << "nothing before the tab is shown";
  open(tab);
  const auto fetches = store_->args(kTaskMsgChannelSchedule);
  ASSERT_EQ(1u, fetches.size());
  EXPECT_NE(std::string::npos, fetches[0].stringValue().find("/20001/movie/schedule/c1/list?after=1&limit=500"))
      << fetches[0].stringValue();
  // The fetch has been sent, but the store answers that type with nothing. Rows come from reading
  // the store after a save message, not from the fetch.
  EXPECT_TRUE(tab->scheduleList().empty()) << "nothing shows before the save";

  // The save message carries a channel id, and the tab must compare it with its own: c2 leads to
  // no read at all, while c1 leads to exactly one.
  broadcast(kTaskMsgSaveSchedule, Value("c2"));
  EXPECT_TRUE(store_->args(kTaskMsgReadScheduleAsync).empty()) << "another channel's save";
  broadcast(kTaskMsgSaveSchedule, Value(kChannel));
  ASSERT_EQ(1u, store_->args(kTaskMsgReadScheduleAsync).size());
  ASSERT_EQ(2u, tab->scheduleList().size());
  EXPECT_EQ("s1", tab->scheduleList()[0]->schedule_id);
  EXPECT_EQ(2u, tableOf(tab).numberOfRowsInSection(0));

  // Another channel page reads its own programmes; an empty read that names no channel.
  broadcast(kTaskMsgReadScheduleAsync, Store::array(store_->schedules["c2"]));
  // An empty list has no row from which to tell its channel. Arriving unasked like this it must be
  // ignored, though the same empty array has to clear the list when it answers the tab's own read
  // further down.
  broadcast(kTaskMsgReadScheduleAsync, Value::array());
  ASSERT_EQ(2u, tab->scheduleList().size()) << "neither replaces this channel's list";

  // A programme added to this channel, then every programme gone after a save.
  store_->schedules[kChannel].push_back(programmeRow("s3", now + 9000, "新生电影"));
  broadcast(kTaskMsgScheduleSaved, Value(kChannel));
  EXPECT_EQ(3u, tab->scheduleList().size());
  // With the rows gone, the save makes the tab read c1 and the store answers with an empty array.
  // This is the accepted counterpart of the stray empty read above.
  store_->schedules[kChannel].clear();
  broadcast(kTaskMsgSaveSchedule, Value(kChannel));
  EXPECT_TRUE(tab->scheduleList().empty()) << "its own empty read empties it";
  EXPECT_EQ(1u, store_->args(kTaskMsgChannelSchedule).size()) << "the list is fetched only once";
}

TEST_F(ChannelTabsTest, FutureProgrammesExpandOneAtATimeAndStartedOnesNever) {
  // The three rows cover the cases the expand rule separates: "on" began 600 seconds ago and its
  // hour is not over, while "a" and "b" have yet to start.
  const double now = base::Clock::now();
  store_->schedules[kChannel] = {programmeRow("on", now - 600, "正在放映"), programmeRow("a", now + 600, "下一场"),
                                 programmeRow("b", now + 7200, "晚场")};
  auto tab = makeTab<ChannelScheduleController>();
  open(tab);
  broadcast(kTaskMsgSaveSchedule, Value(kChannel));
  ASSERT_EQ(3u, tab->scheduleList().size());
  ui::TableView& table = tableOf(tab);
  // Writes the open state of the whole list as one string, a dash for a closed row and the id for
  // an open one. "-a-" means only the middle row is open, so one comparison also catches a second
  // row left open.
  auto openIds = [&] {
    std::string out;
    for (const auto& s : tab->scheduleList()) out += s->isOpen ? s->schedule_id : "-";
    return out;
  };
  struct Step {
    std::size_t row;
    const char* open;
  } steps[] = {
      {1, "-a-"},  // a future programme opens
      {1, "---"},  // and closes again
      {1, "-a-"},
      {2, "--b"},  // another future one: the first closes
      {0, "---"},  // a started one closes the open one and opens nothing
      {0, "---"},
  };
  for (const auto& step : steps) {
    // The tap goes straight to the table's delegate, the same entry a touch would end in. The
    // steps build on each other, so their order matters: row 1 closes in the second step because
    // the first opened it.
    table.tableDelegate()->didSelectRowAtIndexPath(table, ui::IndexPath(0, step.row));
    settle();
    EXPECT_EQ(step.open, openIds()) << "after a tap on row " << step.row;
    for (std::size_t r = 0; r < 3; ++r) {
      // The height must follow isOpen for all three rows after each tap, 126 when open and 70 when
      // closed. This catches a row whose flag changed while the table kept its old layout.
      EXPECT_EQ(tab->scheduleList()[r]->isOpen ? 126 : 70, rowRect(table, r).height()) << "row " << r;
    }
  }
}

// ---- the chat tab ------------------------------------------------------------------------------

TEST_F(ChannelTabsTest, ChatLinesShowOldestAtTheTopAndPushesOfTheGroupAreClaimedSavedAndShown) {
  Rows lines;
  // Counting down puts m12 first, since the store holds lines newest first. The tab has to turn
  // this round, so m1 lands in row 0 and m12 in row 11. Even numbers are the signed-in user's
  // lines, odd ones another member's.
  for (int i = 12; i >= 1; --i) {
    lines.push_back(chatLine(base::format("m%d", i), i % 2 ? "30002" : kMe, "王同学", base::format("第%d条", i)));
  }
  store_->lines[kGroup] = lines;
  store_->lines["g2"] = {chatLine("o1", "30009", "别人", "另一个群", "g2")};
  auto tab = makeTab<ChannelChatController>();
  tab->refreshGroupChat();  // before the tab is shown: the rows wait for the table
  settle();
  open(tab);
  ui::TableView& table = tableOf(tab);
  ASSERT_EQ(12u, table.numberOfRowsInSection(0));
  EXPECT_EQ("m1", tab->rowAt(0)["_groups_chat_message"].stringValue()) << "the oldest at the top";
  EXPECT_EQ("m12", tab->rowAt(11)["_groups_chat_message"].stringValue());
  // The last row counts as in view when its bottom edge is not below the visible part, that is the
  // content offset plus the table's height. Half a point is allowed for rounding.
  const auto newestInView = [&] {
    const std::size_t newest = table.numberOfRowsInSection(0) - 1;
    return rowRect(table, newest).maxY() <= table.contentOffset().y + table.bounds().height() + 0.5;
  };
  EXPECT_TRUE(newestInView()) << "the first read scrolls to the newest line";

  // A push for another group is left to the others (the root sees it).
  const std::size_t savesBefore = store_->args(kTaskMsgSavePushedGroupChat).size();
  // Group g2 must cause no save here. The push also has to travel on to the root, where
  // rootResults() finds it, so that others can handle it.
  broadcast(kTaskMsgGroupChatPush, Value::dictionary({{"owner", Value("g2")}, {"message", Value("p0")}}));
  EXPECT_EQ(savesBefore, store_->args(kTaskMsgSavePushedGroupChat).size());
  EXPECT_EQ(1u, rootResults(kTaskMsgGroupChatPush).size());

  // A push for this group is claimed and saved; the save's broadcast reads the group again.
  const Value push = Value::dictionary({{"owner", Value(kGroup)}, {"message", Value("m13")}});
  // Sent directly instead of through broadcast(), followed by running the loop only until idle.
  // The root's count stays at 1, the g2 push from before, because claiming a push stops it from
  // going further.
  Global::sendMessageToControllers(kTaskMsgGroupChatPush, 0, push);
  env_.runUntilIdle();
  ASSERT_EQ(1u, store_->args(kTaskMsgSavePushedGroupChat).size());
  EXPECT_EQ(push, store_->args(kTaskMsgSavePushedGroupChat)[0]);
  EXPECT_EQ(1u, rootResults(kTaskMsgGroupChatPush).size()) << "claimed: the root never sees it";
  // The store only records the save, so the test adds the saved line itself, at the front as the
  // newest. It must be there before the stored message goes out, because the tab reads the group
  // again in answer to it.
  store_->lines[kGroup].insert(store_->lines[kGroup].begin(), chatLine("m13", "30002", "王同学", "新消息"));
  Global::sendMessageToControllers(kTaskMsgGroupChatStored, 0, Value());
  // Running until idle delivers the read but leaves the scroll unfinished, which is what the next
  // checks need; settle() then lets the animation end. Using broadcast() here would settle at once
  // and hide the difference.
  env_.runUntilIdle();
  ASSERT_EQ(13u, table.numberOfRowsInSection(0));
  EXPECT_EQ("m13", tab->rowAt(12)["_groups_chat_message"].stringValue()) << "the newest at the bottom";
  EXPECT_FALSE(newestInView()) << "the scroll to it is animated";
  settle();
  EXPECT_TRUE(newestInView());

  // A chat room of another group under the page reads through the same types.
  broadcast(kTaskMsgReadGroupChat, Store::array(store_->lines["g2"]));
  broadcast(kTaskMsgReadGroupChat151, Value::array());
  EXPECT_EQ(13u, table.numberOfRowsInSection(0)) << "other groups' reads change nothing";
}

TEST_F(ChannelTabsTest, TheFetchAsksAfterTheGroupsStoredMark) {
  auto tab = makeTab<ChannelChatController>();
  open(tab);
  // Showing the tab sends no chat fetch of its own, so the two calls here account for both
  // recorded requests: one with no mark stored, one after it is set.
  tab->requestChatList();
  // The key is the group id followed by GroupChatAfter, so each group has its own mark. Without an
  // entry the fetch falls back to after=1; with one, the stored text goes into the request
  // unchanged.
  base::UserDefaults::standard().setObject("g1GroupChatAfter", Value("1400000123456"));
  tab->requestChatList();
  const auto fetches = store_->args(kTaskMsgGroupChatMessages);
  ASSERT_EQ(2u, fetches.size());
  EXPECT_NE(std::string::npos,
            fetches[0].stringValue().find("/20001/enterprise/1/group/g1/spacemessage/2005?limit=100&after=1"))
      << fetches[0].stringValue();
  EXPECT_NE(std::string::npos, fetches[1].stringValue().find("spacemessage/2005?limit=100&after=1400000123456"))
      << fetches[1].stringValue();
}

TEST_F(ChannelTabsTest, BlankTextSendsNothingAndTextGoesOutAsAGroupPost) {
  auto tab = makeTab<ChannelChatController>();
  open(tab);
  // Empty text, spaces alone, and a mix of line breaks and tabs all count as blank, so trimming
  // has to cover more than the space character.
  for (const char* blank : {"", "   ", "\n\t \n"}) tab->sendMessage(blank);
  EXPECT_TRUE(store_->args(kTaskMsgSendGroupChat).empty());

  tab->sendMessage("开演了吗");
  const auto sends = store_->args(kTaskMsgSendGroupChat);
  ASSERT_EQ(1u, sends.size());
  // The argument is a pair whose order is fixed: the group id first, then the post as an object.
  // The post names the group again as its owner.
  ASSERT_EQ(2u, sends[0].count());
  EXPECT_EQ(Value(kGroup), sends[0][std::size_t{0}]);
  auto post = sends[0][std::size_t{1}].objectAs<DMSpace>();
  ASSERT_TRUE(post);
  EXPECT_EQ(2005, post->messageType);
  EXPECT_EQ(5, post->spaceType);
  EXPECT_EQ(kGroup, post->owner);
}

TEST_F(ChannelTabsTest, TheSidePanelShowsLandscapeRowsNewestFirstAndTheTabGetsItsOwnBack) {
  // The lines are in place before the tab opens, because the first read happens on showing it and
  // no later message asks for them in this test.
  store_->lines[kGroup] = {chatLine("m2", kOwner, "老陈", "欢迎"), chatLine("m1", kMe, "我", "来了")};
  auto tab = makeTab<ChannelChatController>();
  open(tab);
  auto table = tab->getTableView();
  ASSERT_TRUE(table);
  // The table stops 28 points short of the bottom of the tab's view, and spans its full width.
  EXPECT_EQ(gfx::Rect(0, 0, tab->view()->bounds().width(), tab->view()->bounds().height() - 28), table->frame());
  EXPECT_TRUE(std::dynamic_pointer_cast<ChannelChatCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0))));

  // The mode decides both the row order and the cell class, so cells already built are out of date
  // after the switch and the table must be reloaded. Row 0 then maps to m2 instead of m1.
  tab->setCellMode(ChannelChildController::kCellModeFullScreen);
  table->reloadData();
  EXPECT_EQ("m2", tab->rowAt(0)["_groups_chat_message"].stringValue()) << "newest first";
  table->layoutIfNeeded();
  EXPECT_TRUE(std::dynamic_pointer_cast<MovieChatTableViewCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0))));

  // Handing the table back has an order: out of its present superview, then the normal mode, then
  // addTableView(), which puts it under the tab's view. Afterwards row 0 is m1 again and the cells
  // are the tab's own kind, without the test calling reloadData().
  table->removeFromSuperview();
  tab->setCellMode(ChannelChildController::kCellModeNormal);
  tab->addTableView(table);
  EXPECT_EQ(tab->view().get(), table->superview());
  EXPECT_EQ("m1", tab->rowAt(0)["_groups_chat_message"].stringValue());
  table->layoutIfNeeded();
  EXPECT_TRUE(std::dynamic_pointer_cast<ChannelChatCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0))));
}

// ---- the member tab ----------------------------------------------------------------------------

TEST_F(ChannelTabsTest, TheOwnerStandsFirstAddedOrMovedWithoutDuplicates) {
  // Each case gives the stored rows and the ids expected on screen. With 30002, 30003, 30001,
  // 30004 stored, the owner 30001 moves to the front and the others keep their order; the four ids
  // show that no second owner row is left behind.
  struct Case {
    const char* name;
    Rows stored;
    std::vector<std::string> shown;
  } cases[] = {
      {"owner absent: added from the channel record",
       {memberRow("30002", "王同学"), memberRow("30003", "李同学")},
       {kOwner, "30002", "30003"}},
      {"owner in the middle: moved up",
       {memberRow("30002", "王同学"), memberRow("30003", "李同学"), memberRow(kOwner, "老陈"), memberRow("30004", "赵")},
       {kOwner, "30002", "30003", "30004"}},
      {"nothing stored: the owner alone", {}, {kOwner}},
  };
  for (const auto& c : cases) {
    store_->members[kGroup] = c.stored;
    auto tab = makeTab<ChannelMemberController>();
    open(tab);
    // Requests pile up across the cases because the store lives for the whole test, so the current
    // tab's fetch is the last one, not the first.
    const auto fetches = store_->args(kTaskMsgChannelMembers);
    ASSERT_FALSE(fetches.empty());
    EXPECT_NE(std::string::npos,
              fetches.back().stringValue().find("/20001/movie/channel/c1/member/list?after=1&limit=500"));
    EXPECT_EQ(0u, tab->memberList().count()) << c.name << ": nothing read before a save";
    broadcast(kTaskMsgGroupMembersStored, Value());
    std::vector<std::string> ids;
    tab->memberList().forEachItem([&ids](const Value& row) { ids.push_back(row["_group_members_user_id"].stringValue()); });
    EXPECT_EQ(c.shown, ids) << c.name;
    // The name is checked in all cases because the owner's row has two sources: the channel record
    // when the owner is not stored, and the stored row when it is.
    EXPECT_EQ("老陈", tab->memberList()[std::size_t{0}]["_group_members_name"].stringValue()) << c.name;
    EXPECT_EQ(kGroup, tab->memberList()[std::size_t{0}]["_group_members_group_id"].stringValue()) << c.name;
    EXPECT_EQ(c.shown.size(), tableOf(tab).numberOfRowsInSection(0)) << c.name;
    EXPECT_EQ(54, rowRect(tableOf(tab), 0).height());
    // Takes the page down before the next case, so the earlier tab is off the window and the next
    // open() starts from a clean page. A tab still on show would answer the next stored message
    // too.
    window_->setRootViewController(nullptr);
    nav_.reset();
    host_.reset();
    settle();
  }
}

// Both tabs read their whole list in one request: a pull past the end has no next page to
// ask for, and its loading must end rather than spin.
TEST_F(ChannelTabsTest, APullPastTheEndOfAWholeListEndsItsLoading) {
  store_->members[kGroup] = {memberRow("30002", "王同学")};
  const struct {
    const char* name;
    std::function<std::shared_ptr<ChannelChildController>()> make;
  } tabs[] = {
      {"members", [&] { return makeTab<ChannelMemberController>(); }},
      {"programmes", [&] { return makeTab<ChannelScheduleController>(); }},
  };
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.name);
    auto tab = t.make();
    open(tab);
    auto& table = tableOf(tab);
    auto* footer = tab->loadMoreTableView()->loadMoreFooter().get();
    ASSERT_NE(nullptr, footer);
    // Counted after the tab is open, so the fetch made on showing it is not mistaken for one
    // caused by the pull.
    const std::size_t sent = store_->sent.size();
    // As a pull does: the footer starts loading, then asks the tab.
    footer->startAnimatingWithScrollView(table);
    // Calling the delegate is what asks the tab for more. With no further page, the tab has to end
    // the loading itself, since no reply will arrive to do it.
    footer->delegate()->loadMoreTableFooterDidTriggerLoadMore(*footer);
    settle();
    EXPECT_FALSE(footer->isLoading());
    EXPECT_EQ(LoadMoreTableFooterView::kNormal, footer->state());
    EXPECT_EQ(sent, store_->sent.size()) << "nothing is asked for";
    window_->setRootViewController(nullptr);
    nav_.reset();
    host_.reset();
    settle();
  }
}

TEST_F(ChannelTabsTest, AnotherGroupsSaveRereadsThisGroupAndChangesNothing) {
  store_->members[kGroup] = {memberRow("30002", "王同学")};
  store_->members["g2"] = {memberRow("40001", "外人", "g2")};
  auto tab = makeTab<ChannelMemberController>();
  open(tab);
  broadcast(kTaskMsgGroupMembersStored, Value());
  // A deep copy keeps the rows as they are now, so the later comparison still means something if
  // the tab changes its list in place.
  const Value before = tab->memberList().deepCopy();
  const std::size_t reads = store_->args(kTaskMsgReadGroupMembers).size();
  // The stored message names no group, so the tab cannot tell whose save it was. It reads its own
  // group g1 again, once, and must end up with equal rows and none from g2.
  broadcast(kTaskMsgGroupMembersStored, Value());
  EXPECT_EQ(reads + 1, store_->args(kTaskMsgReadGroupMembers).size());
  EXPECT_EQ(Value(kGroup), store_->args(kTaskMsgReadGroupMembers).back());
  EXPECT_EQ(before, tab->memberList());
}

TEST_F(ChannelTabsTest, InTheSidePanelMemberRowsHaveNoDisclosureAndATapDoesNothing) {
  store_->members[kGroup] = {memberRow("30002", "王同学")};
  auto tab = makeTab<ChannelMemberController>();
  open(tab);
  broadcast(kTaskMsgGroupMembersStored, Value());
  ui::TableView& table = tableOf(tab);
  // Reloads before fetching the cell, because accessory and selection style depend on the mode at
  // the time the cell is set up. A cell kept from before a mode switch would show the old style.
  auto cellAt = [&](std::size_t row) {
    table.reloadData();
    table.layoutIfNeeded();
    return std::dynamic_pointer_cast<ChannelMemberCell>(table.cellForRowAtIndexPath(ui::IndexPath(0, row)));
  };
  auto tap = [&](std::size_t row) {
    table.tableDelegate()->didSelectRowAtIndexPath(table, ui::IndexPath(0, row));
    settle();
  };

  tab->setCellMode(ChannelChildController::kCellModeFullScreen);
  // Row 1 is the stored member 30002: the owner is missing from the stored rows and is added as
  // row 0.
  auto panelCell = cellAt(1);
  ASSERT_TRUE(panelCell);
  EXPECT_EQ(ui::TableViewCellAccessoryType::None, panelCell->accessoryType());
  EXPECT_EQ(ui::TableViewCellSelectionStyle::None, panelCell->selectionStyle());
  tap(1);
  // The host page is the one controller on the stack, so a count of 1 means nothing was pushed.
  // The same tap in normal mode below brings it to 2.
  EXPECT_EQ(1u, nav_->viewControllers().size()) << "a tap in the side panel opens nothing";

  tab->setCellMode(ChannelChildController::kCellModeNormal);
  auto cell = cellAt(1);
  EXPECT_EQ(ui::TableViewCellAccessoryType::DisclosureIndicator, cell->accessoryType());
  EXPECT_EQ(ui::TableViewCellSelectionStyle::Blue, cell->selectionStyle());
  tap(1);
  ASSERT_EQ(2u, nav_->viewControllers().size());
  auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav_->viewControllers().back());
  ASSERT_TRUE(space) << "the member's space opens";
  ASSERT_TRUE(space->student());
  EXPECT_EQ("30002", space->student()->user_id);
  EXPECT_EQ("王同学", space->student()->name);
}

// ---- how the tabs look -------------------------------------------------------------------------

TEST_F(ChannelTabsTest, TheMemberAndProgrammeTabsRender) {
  const double now = base::Clock::now();
  CampusSingleton::sharedInstance()->setRealNameDictionary(Value::dictionary({{"30002", Value("2")}}));
  store_->members[kGroup] = {memberRow("30002", "王小明"), memberRow("30003", "李同学<电影社>"),
                             memberRow("30004", "一个名字特别特别长的同学")};
  auto members = makeTab<ChannelMemberController>();
  open(members);
  broadcast(kTaskMsgGroupMembersStored, Value());
  ui::TableView& memberTable = tableOf(members);
  memberTable.layoutIfNeeded();
  auto image = controls_test::renderScreen("channel-members");
  ASSERT_TRUE(image);
  // The owner is not among the stored members, so row 0 is the one added from the channel record,
  // and row 2 further down is 30003.
  auto hostCell = std::dynamic_pointer_cast<ChannelMemberCell>(memberTable.cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(hostCell);
  // The picture is compared in window coordinates, so the label's bounds are converted to the
  // window before looking for colours inside them.
  const gfx::Rect hostName = hostCell->nameLabel()->convertRectToView(hostCell->nameLabel()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, hostName, 255, 0, 0, 40)) << "the host's red box";
  EXPECT_TRUE(controls_test::hasInk(*image, hostName, 124, 124, 124, 30)) << "the name";
  auto otherCell = std::dynamic_pointer_cast<ChannelMemberCell>(memberTable.cellForRowAtIndexPath(ui::IndexPath(0, 2)));
  const gfx::Rect otherName = otherCell->nameLabel()->convertRectToView(otherCell->nameLabel()->bounds(), window_.get());
  EXPECT_FALSE(controls_test::hasInk(*image, otherName, 255, 0, 0, 40)) << "no box for a member";
  window_->setRootViewController(nullptr);
  nav_.reset();
  host_.reset();
  settle();

  store_->schedules[kChannel] = {programmeRow("s1", now - 1200, "开学典礼直播"),
                                 programmeRow("s2", now + 1800, "校园微电影《夏至》"),
                                 programmeRow("s3", now + 7200, "毕业晚会重播"), programmeRow("s4", now + 86400, "新生电影")};
  // Covers on the download host: the bundled sample photographs.
  picture_host::PictureHost host(47800, 47849);
  ASSERT_TRUE(host.started());
  base::Settings::set("download_host", Value(host.baseUrl()));
  for (std::size_t i = 0; i < store_->schedules[kChannel].size(); ++i) {
    const std::string name = base::format("%d@2x.jpg", int(i) + 1);
    auto bytes = base::FileUtil::readFile(std::string(std::getenv("TABRIN_SOURCE_DIR")) + "/Resources/" + name);
    ASSERT_TRUE(bytes);
    host.serve("/covers/" + name, *bytes, "image/jpeg");
    // The cover is added to the stored row itself, ahead of the save message below, because the
    // tab gets its rows from the read that follows that message.
    store_->schedules[kChannel][i]["video"].set("_video_cover", Value("/covers/" + name));
  }
  auto programmes = makeTab<ChannelScheduleController>();
  open(programmes);
  broadcast(kTaskMsgSaveSchedule, Value(kChannel));
  ui::TableView& table = tableOf(programmes);
  // Row 1 starts in half an hour, so the tap opens it and its description can be checked. Row 0
  // began 20 minutes ago and would stay closed.
  table.tableDelegate()->didSelectRowAtIndexPath(table, ui::IndexPath(0, 1));
  settle();
  table.layoutIfNeeded();
  // Pictures arrive over HTTP after the table is laid out, so the loop runs until the first row
  // has its cover. The cell is looked up afresh each time, as it may not exist yet or may have
  // been replaced.
  ASSERT_TRUE(env_.runUntil([&] {
    auto cell = std::dynamic_pointer_cast<ScheduleCell>(table.cellForRowAtIndexPath(ui::IndexPath(0, 0)));
    return cell && cell->coverView()->image();
  })) << "the covers load";
  image = controls_test::renderScreen("channel-schedule");
  ASSERT_TRUE(image);
  auto open = std::dynamic_pointer_cast<ScheduleCell>(table.cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  ASSERT_TRUE(open);
  const gfx::Rect band = open->descriptionLBBG()->convertRectToView(open->descriptionLBBG()->bounds(), window_.get());
  EXPECT_EQ(126, open->frame().height());
  // The probe sits two points in from the band's corner, so it meets the background and not the
  // edge or the text.
  EXPECT_TRUE(controls_test::probe(*image, band.minX() + 2, band.minY() + 2).near(237, 237, 237)) << "the description band";
  const gfx::Rect clock = open->clockBtn()->convertRectToView(open->clockBtn()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, clock, 0xad, 0x65, 0x16, 30)) << "the reminder button";
  const gfx::Rect time = open->timeLabel()->convertRectToView(open->timeLabel()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, time, 110, 110, 110, 30)) << "the start time";
}

}  // namespace
}  // namespace channel_tabs_test
