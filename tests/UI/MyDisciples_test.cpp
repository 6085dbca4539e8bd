// My disciples: the grabbed, being-grabbed and finished lists read from the seeded friend and
// personal-message tables, the friend list asked once, a read without rows keeping a list, the
// folding sections, the two tabs and opening a disciple's conversation.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/RecordTypeButton.h"
#include "UI/MasterDisciple/Controllers/MyDisciplesController.h"
#include "UI/MasterDisciple/Controllers/MyDisciplesSectionController.h"
#include "UI/PersonalMessage/Controllers/ChatRoomContainerController.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"
#include "UI/PersonalMessage/Views/PmListViewCell.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "tests/UI/ChildPageSupport.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace my_disciples_test {
namespace {

using base::Value;

// Each test writes its own friend and message rows, opens the page inside a host screen and
// compares the page's lists, tables and tabs with those rows. Requests the page sends for friends
// or a conversation end up in sent_, where the tests count them and look at their URLs. Rows must
// be in the tables before open(), since the page reads them as it opens; later changes reach it
// through the messages that report a stored friend list.
class MyDisciplesTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the login would run on a half-built app.
    if (HasFatalFailure()) return;
    logIn("20001");
    // The plug-in reads the three lists from the seeded store; the friend-list request is
    // recorded instead of sent (the sample server's list would replace the seeded rows), and so
    // are the conversation requests.
    bus_ = child_page_support::PlayedBus::install([this](int type, const Value& arg) -> std::optional<Value> {
      // Returning nullopt leaves a message to its normal handling, while an empty Value answers it
      // here. The two recorded types therefore get a reply without data.
      if (type != kTaskMsgFriends && type != kTaskMsgPMConversation) return std::nullopt;
      sent_.push_back({type, arg.stringValue()});
      return Value();
    });
    // Cleared after the login and with the bus already in place, so a friend list requested from
    // here on cannot fill the table again behind the test.
    exec("DELETE FROM _friends");
    exec("DELETE FROM _personal_messages");
  }
  // gtest calls this even when SetUp stopped early, hence the check of bus_. The bus is restored
  // while the fixture still exists, because its callback writes to sent_ through the captured
  // this.
  void TearDown() override {
    if (bus_) bus_->restore();
    screen_.reset();
    DemoAppTest::TearDown();
  }
  // ASSERT_TRUE needs a function returning void and leaves just this helper. After a failed
  // statement the calling test carries on, with the failure recorded.
  void exec(const std::string& sql, const Value& params = Value::dictionary()) {
    ASSERT_TRUE(DataBaseManager::sharedInstance()->mainThreadDB().executeUpdate(sql, params)) << sql;
  }
  // The last three values decide the list, as the tests show: "2", "2", "1" is grabbed, "2", "0",
  // "1" is being grabbed, a final "3" is finished and a final "0" belongs to none of them. The row
  // id is "f" plus the friend's id, so a friend can be added again only after the old row is
  // deleted, if ids are to stay distinct.
  void addFriend(const std::string& other, const std::string& name, const char* fstate, const char* ustate,
                 const char* pmflag) {
    exec("INSERT INTO _friends(_friends_id, _friends_user, _friends_friend, _friends_name, _friends_avatar, "
         "_friends_fstate, _friends_ustate, _friends_pmflag) VALUES(:id, '20001', :other, :name, :avatar, :fs, :us, :flag)",
         Value::dictionary({{"id", Value("f" + other)}, {"other", Value(other)}, {"name", Value(name)},
                            {"avatar", Value("/files/avatar_" + other + ".jpg")}, {"fs", Value(fstate)},
                            {"us", Value(ustate)}, {"flag", Value(pmflag)}}));
  }
  // The owner is fixed to 20001, the user SetUp logs in, and every message is stored as read.
  // Tests vary just the partner, the text and the time, which is what the order of the grabbed
  // list is checked against.
  void addMessage(const std::string& id, const std::string& other, const std::string& text, const std::string& time) {
    exec("INSERT INTO _personal_messages(_personal_messages_message, _personal_messages_userId, "
         "_personal_messages_other, _personal_messages_message_type, _personal_messages_content_type, "
         "_personal_messages_dir, _personal_messages_text, _personal_messages_time, _personal_messages_read) "
         "VALUES(:id, '20001', :other, '0', '0', 'false', :text, :time, 'true')",
         Value::dictionary({{"id", Value(id)}, {"other", Value(other)}, {"text", Value(text)}, {"time", Value(time)}}));
  }
  // Two grabbed (20002 the newest), one being grabbed, one finished, one plain friend.
  void seed() {
    addFriend("20002", "周明", "2", "2", "1");
    addFriend("20003", "欧阳明月", "2", "2", "1");
    addFriend("20004", "陈一鸣", "2", "0", "1");
    addFriend("20005", "赵子龙", "2", "2", "3");
    addFriend("20011", "王小川", "2", "2", "0");
    // The times do not follow the order of insertion: 20003 writes at 1400000000000 and 20002
    // later, at 1400000900000, so 20002 is expected first.
    addMessage("m1", "20003", "学姐好！", "1400000000000");
    addMessage("m2", "20002", "今天一起去图书馆吗？", "1400000900000");
    addMessage("m3", "20004", "你是谁呀", "1400000500000");
    // A plain friend with a message of his own shows that having a conversation is not enough to
    // get into a list.
    addMessage("m4", "20011", "普通好友", "1400000600000");
  }
  void open() {
    // Made through the class registry, so a missing registration fails here too, not just a faulty
    // page.
    screen_ = std::dynamic_pointer_cast<MyDisciplesController>(base::Class::named("MyDisciplesController")->createInstance());
    ASSERT_TRUE(screen_) << "made by name";
    host_ = child_page_support::hostChildPage(*app.navigation(), screen_, gfx::Rect(12, 76, 296, 440));
    settle();
    // The finger on the window the page is in.
    driver = std::make_unique<ui::TouchDriver>(ui::Application::sharedApplication().keyWindow());
  }
  static std::vector<std::string> others(const Value& rows) {
    std::vector<std::string> out;
    rows.forEachItem([&out](const Value& row) { out.push_back(row["_friends_friend"].stringValue()); });
    return out;
  }
  std::size_t rowsIn(ui::TableView& table, std::size_t section) { return screen_->numberOfRowsInSection(table, section); }

  // Keeps the order of sending, so index 0 is the first request of that type.
  std::vector<std::string> urlsOf(int type) const {
    std::vector<std::string> out;
    for (const auto& s : sent_)
      if (s.type == type) out.push_back(s.url);
    return out;
  }
  struct Sent {
    int type;
    std::string url;
  };
  std::vector<Sent> sent_;
  std::shared_ptr<child_page_support::PlayedBus> bus_;
  std::shared_ptr<child_page_support::HostScreen> host_;
  std::shared_ptr<MyDisciplesController> screen_;
};

TEST_F(MyDisciplesTest, TheThreeListsComeFromTheStoredFriendsAndMessages) {
  seed();
  open();
  // Just one request is expected: the page's own, made on opening.
  ASSERT_EQ(urlsOf(kTaskMsgFriends).size(), 1u);
  EXPECT_NE(urlsOf(kTaskMsgFriends)[0].find("/20001/friend?after=0&limit=500&version=1"), std::string::npos);
  EXPECT_EQ(others(screen_->grabedArr()), (std::vector<std::string>{"20002", "20003"}));
  EXPECT_EQ(others(screen_->grabingArr()), std::vector<std::string>{"20004"});
  EXPECT_EQ(others(screen_->finishArr()), std::vector<std::string>{"20005"});
  // The left tab adds up both of its sections, 2 grabbed + 1 being grabbed = 3. The finished
  // disciple is counted on the right tab alone.
  EXPECT_EQ(screen_->leftSwitchBtn()->detailLabel()->text(), "共抢3徒弟");
  EXPECT_EQ(screen_->rightSwitchBtn()->detailLabel()->text(), "已出师1人");
  EXPECT_EQ(screen_->leftSwitchBtn()->typeLabel()->text(), "抢徒弟");

  auto& data = *screen_->dataTB();
  EXPECT_EQ(screen_->numberOfSectionsInTableView(data), 2u);
  EXPECT_EQ(rowsIn(data, 0), 3u);  // open: the title and two conversations
  // One disciple is being grabbed, yet a closed section reports its title row and nothing else.
  EXPECT_EQ(rowsIn(data, 1), 1u);  // closed
  EXPECT_DOUBLE_EQ(screen_->heightForRowAtIndexPath(data, ui::IndexPath(0, 0)), 44);
  EXPECT_DOUBLE_EQ(screen_->heightForRowAtIndexPath(data, ui::IndexPath(0, 1)), 60);
  auto row = std::dynamic_pointer_cast<PmListViewCell>(screen_->cellForRowAtIndexPath(data, ui::IndexPath(0, 1)));
  ASSERT_TRUE(row);
  auto& finished = *screen_->finishTB();
  EXPECT_EQ(rowsIn(finished, 0), 1u);
  // The finished table has no title row, so row 0 is already a disciple, and it uses the friend
  // cell where the sections use the conversation cell.
  EXPECT_TRUE(std::dynamic_pointer_cast<FriendListViewCell>(screen_->cellForRowAtIndexPath(finished, ui::IndexPath(0, 0))));

  settle(2.0);
  host_->view()->layoutIfNeeded();
  auto shot = controls_test::render(*host_->view(), "md-disciples");
  ASSERT_TRUE(shot);
  // The first conversation row draws its name in the row's dark ink below the title row.
  const gfx::Rect first = data.rectForRowAtIndexPath(ui::IndexPath(0, 1));
  // The row's rectangle is in the table's coordinates, but the picture is of the whole host view,
  // so the point has to be converted before probing.
  const gfx::Point origin = data.convertPointToView(gfx::Point(0, first.minY()), host_->view().get());
  EXPECT_FALSE(controls_test::probe(*shot, origin.x + 150, origin.y + 2).clear());
  // "抢徒弟" is the selected tab: its orange bar shows.
  auto* bar = screen_->leftSwitchBtn()->selectedimage();
  const gfx::Rect barRect = bar->convertRectToView(bar->bounds(), host_->view().get());
  EXPECT_TRUE(controls_test::probe(*shot, barRect.midX(), barRect.midY()).near(240, 138, 36, 30));
  // One bar width right of the centre is half a width past the bar's end. Finding no orange there
  // shows that the colour belongs to this bar and is not a background across both tabs.
  EXPECT_FALSE(controls_test::probe(*shot, barRect.midX() + barRect.width(), barRect.midY()).near(240, 138, 36, 30));

  // A stored friend list makes the page read again; reads without rows keep the lists.
  exec("DELETE FROM _friends");
  // The friend table is empty at this moment, so the read finds nothing and the lists must stay at
  // 2, 1 and 1.
  Global::sendMessageToControllers(kTaskMsgSaveFriends, 1, Value());
  settle();
  EXPECT_EQ(screen_->grabedArr().count(), 2u);
  EXPECT_EQ(screen_->grabingArr().count(), 1u);
  EXPECT_EQ(screen_->finishArr().count(), 1u);
  addFriend("20012", "李想", "2", "2", "3");
  addFriend("20005", "赵子龙", "2", "2", "3");
  // Now the read finds two finished rows and none for the other lists. The finished list is
  // replaced and grows from 1 to 2.
  Global::sendMessageToControllers(kTaskMsgSaveMoreFriends, 0, Value());
  settle();
  EXPECT_EQ(screen_->finishArr().count(), 2u);
  // The section holds the page's own array, so the rows follow the new contents.
  EXPECT_EQ(rowsIn(finished, 0), 2u);
  // Both reads went to the store; neither notice made the page ask for the friend list a second
  // time.
  EXPECT_EQ(urlsOf(kTaskMsgFriends).size(), 1u);
}

TEST_F(MyDisciplesTest, SectionsFoldAndAContentRowOpensItsConversation) {
  seed();
  open();
  auto& data = *screen_->dataTB();
  // The closed section's title row opens it and opens no conversation.
  screen_->didSelectRowAtIndexPath(data, ui::IndexPath(1, 0));
  settle();
  // The title row plus 20004, the one disciple being grabbed.
  EXPECT_EQ(rowsIn(data, 1), 2u);
  // Section 0 starts open, so the same tap on a title row folds it here, from 3 rows to 1.
  screen_->didSelectRowAtIndexPath(data, ui::IndexPath(0, 0));
  settle();
  EXPECT_EQ(rowsIn(data, 0), 1u);
  EXPECT_TRUE(urlsOf(kTaskMsgPMConversation).empty());
  EXPECT_EQ(app.navigation()->topViewController(), host_);

  // Row 1 of this section exists because the section was opened above.
  screen_->didSelectRowAtIndexPath(data, ui::IndexPath(1, 1));
  settle();
  ASSERT_EQ(urlsOf(kTaskMsgPMConversation).size(), 1u);
  EXPECT_NE(urlsOf(kTaskMsgPMConversation)[0].find("/20001/pm/enterprise/1/friend/20004/?after=1&limit=20"),
            std::string::npos);
  // The chat page opens although the recorded request was answered with an empty value, so opening
  // does not depend on any messages arriving.
  EXPECT_TRUE(std::dynamic_pointer_cast<ChatRoomContainerController>(app.navigation()->topViewController()));
}

TEST_F(MyDisciplesTest, TheTabsSwapTheTablesAndNoGrabbedDiscipleClosesItsSection) {
  addFriend("20005", "赵子龙", "2", "2", "3");
  open();
  EXPECT_TRUE(screen_->grabedArr().count() == 0);
  // With seeded rows this section starts open; without a grabbed disciple it starts closed and
  // shows its title row alone.
  EXPECT_FALSE(screen_->grabedSectionController()->isOpen());
  EXPECT_EQ(rowsIn(*screen_->dataTB(), 0), 1u);
  EXPECT_EQ(screen_->leftSwitchBtn()->detailLabel()->text(), "共抢0徒弟");
  EXPECT_EQ(screen_->dataTB()->alpha(), 1);
  EXPECT_EQ(screen_->finishTB()->alpha(), 0);
  tap(*screen_->rightSwitchBtn());
  EXPECT_EQ(screen_->dataTB()->alpha(), 0);
  EXPECT_EQ(screen_->finishTB()->alpha(), 1);
  EXPECT_EQ(screen_->rightSwitchBtn()->tag(), 1);
  // A second tap on the selected tab must change nothing; a plain toggle would bring the other
  // table back.
  tap(*screen_->rightSwitchBtn());
  EXPECT_EQ(screen_->finishTB()->alpha(), 1);
  tap(*screen_->leftSwitchBtn());
  EXPECT_EQ(screen_->dataTB()->alpha(), 1);
  EXPECT_EQ(screen_->finishTB()->alpha(), 0);
  // A finished disciple's row opens the conversation too.
  tap(*screen_->rightSwitchBtn());
  screen_->didSelectRowAtIndexPath(*screen_->finishTB(), ui::IndexPath(0, 0));
  settle();
  // A count of one also shows that the tab taps before it requested no conversation.
  ASSERT_EQ(urlsOf(kTaskMsgPMConversation).size(), 1u);
  EXPECT_NE(urlsOf(kTaskMsgPMConversation)[0].find("/friend/20005/"), std::string::npos);
}

}  // namespace
}  // namespace my_disciples_test
