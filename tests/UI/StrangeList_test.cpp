// The page of incoming requests: the request row's texts and states, which rows a tap answers
// (settled and failed ones), the exact friend row each answer writes, the sections opening with
// their rows and closing when the lists empty, the status-bar page notice, heights against the
// built rows, and a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/PersonalMessage/Controllers/GCCustomSectionController.h"
#include "UI/PersonalMessage/Controllers/StrangeListViewController.h"
#include "UI/PersonalMessage/Views/PMAlertView.h"
#include "UI/PersonalMessage/Views/StrangeListCell.h"
#include "UI/PersonalMessage/Views/StrangeSectionTitleCell.h"

namespace strange_list_test {
namespace {

using base::Value;
using controls_test::render;

// Answers the two request reads from its lists and records every other message.
class Bus : public MessageHandle {
 public:
  // Both lists go out as copies, so nothing the page does to one reading changes the next. The
  // hook is ignored and no result comes back by itself; a test that wants one calls the page's
  // handleMessage.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgReadStrangeList) return strangers.copy();
    if (type == kTaskMsgReadSMSRequests) return invitations.copy();
    sent.push_back({type, arg});
    return {};
  }
  Value strangers = Value::array();
  Value invitations = Value::array();
  std::vector<std::pair<int, Value>> sent;
};

// The starting states differ from what the answers write, so each change shows: accepting a friend
// request takes _friends_ustate from 0 to 2, rejecting takes _friends_fstate from 2 to 0, and an
// invitation's two sms states, 0 and 1, both become 2 or 3.
Value request(const std::string& id, const std::string& kind, const std::string& status = "0") {
  return Value::dictionary({{"_friends_id", Value("fr-" + id)},
                            {"_friends_friend", Value(id)},
                            {"_friends_name", Value("用户" + id)},
                            {"_friends_alias", Value("")},
                            {"_friends_mobile", Value("13900000000")},
                            {"_friends_avatar", Value("")},
                            {"_friends_status", Value(status)},
                            {"_friends_fstate", Value("2")},
                            {"_friends_ustate", Value("0")},
                            {"_friends_fsmsstate", Value("0")},
                            {"_friends_usmsstate", Value("1")},
                            {"_personal_messages_content_type", Value(kind)},
                            {"_personal_messages_text", Value(kind == "36" ? "和我开通密友吧" : "我是同学")}});
}

// Searches every window, because the card need not be inside the page's view. The stack holds raw
// pointers, which is fine as long as nothing changes the view tree during the walk. The result
// shares ownership, so the caller can take the card off screen and still use it. Null means no
// card is up; with several, the last one reached is returned.
std::shared_ptr<PMAlertView> shownCard() {
  std::shared_ptr<PMAlertView> found;
  for (const auto& window : ui::Application::sharedApplication().windows()) {
    std::vector<ui::View*> pending{window.get()};
    while (!pending.empty()) {
      ui::View* v = pending.back();
      pending.pop_back();
      if (auto* card = dynamic_cast<PMAlertView*>(v)) found = std::static_pointer_cast<PMAlertView>(card->shared_from_this());
      for (const auto& sub : v->subviews()) pending.push_back(sub.get());
    }
  }
  return found;
}

class StrangeListTest : public controls_test::ControlsTest {
 protected:
  // The bus is registered after the reset, so the reset cannot undo the registration, and before
  // any page is opened, so the page's first reading already reaches it.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    CampusSingleton::sharedInstance();
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
  }
  // The view leaves the window before its controller is released, and queued work runs while the
  // shared instances it may use still exist. The page can already be null, as one test releases it
  // itself.
  void TearDown() override {
    if (page_) page_->view()->removeFromSuperview();
    page_.reset();
    env_.runUntilIdle();
    Global::resetForTesting();
    StatusBarHandle::releaseInstance();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  // The lists must be on the bus before this call for the first reading to find them. The final
  // layout builds the rows, without which a tap would have nothing to hit. Opening again replaces
  // the page but not its view in the window, so the caller has to remove the old view first.
  void open() {
    page_ = base::make<StrangeListViewController>();
    page_->viewDidLoadWithMaxSize(gfx::Size(320, 460));
    window_->addSubview(page_->view());
    page_->viewWillAppear(false);
    window_->layoutIfNeeded();
  }
  // 160 is the middle of the 320 wide page; y is measured from the top of the window. Draining the
  // queue lets whatever the tap started finish before the test looks.
  void tap(double y) {
    driver_->tap(gfx::Point(160, y));
    env_.fastForwardUntilNoTasksRemain(60);
    window_->layoutIfNeeded();
  }
  std::shared_ptr<StrangeListCell> rowAt(std::size_t section, std::size_t row) const {
    return std::dynamic_pointer_cast<StrangeListCell>(
        page_->tableView()->cellForRowAtIndexPath(ui::IndexPath(section, row)));
  }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<StrangeListViewController> page_;
};

TEST_F(StrangeListTest, ARequestRowShowsWhoAskedAndWhatFor) {
  struct Case {
    const char* name;
    Value row;
    std::string title, subtitle, content;
    bool spinning;
  };
  Value noName = request("2", "4");
  // Two spaces, not an empty text: a name made of blanks must count as no name, or the row would
  // show an empty title.
  noName.set("_friends_name", Value("  "));
  noName.set("_friends_alias", Value("小李"));
  Value onlyNumber = request("3", "4");
  // Here the keys are missing altogether, where the row above has a blank value; both must fall
  // through to the next choice.
  onlyNumber.removeKey("_friends_name");
  onlyNumber.removeKey("_friends_alias");
  Value nothing = Value::dictionary({{"_personal_messages_content_type", Value("4")}});
  const Case cases[] = {
      {"friend request", request("1", "4"), "用户1", "想加你为好友", "我是同学", false},
      {"blank name: the alias", noName, "小李", "想加你为好友", "我是同学", false},
      {"no name or alias: the number", onlyNumber, "13900000000", "想加你为好友", "我是同学", false},
      {"nothing at all", nothing, "", "想加你为好友", "", false},
      {"close-friend invitation", request("4", "36"), "用户4", "和我开通密友吧", "", false},
      {"answer on its way", request("5", "4", "1"), "用户5", "想加你为好友", "我是同学", true},
      {"answer failed", request("6", "4", "201"), "用户6", "想加你为好友", "我是同学", true},
  };
  // One cell takes every case in turn, as a reused row would. The case with nothing but a kind
  // follows rows with a text, so its empty title and content also show that old texts are cleared.
  auto cell = StrangeListCell::loadFromInterface();
  ASSERT_TRUE(cell);
  // The page's height constants are held against the cells as built, so a change to either cell's
  // layout that forgets its constant fails here and not as overlapping rows.
  EXPECT_DOUBLE_EQ(StrangeListViewController::kRequestRowHeight, cell->frame().size.height);
  EXPECT_DOUBLE_EQ(StrangeListViewController::kTitleRowHeight,
                   base::make<StrangeSectionTitleCell>(ui::TableViewCellStyle::Value1, "t")->frame().size.height);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cell->setCell(c.row);
    EXPECT_EQ(c.title, cell->title()->text());
    EXPECT_EQ(c.subtitle, cell->subtitile()->text());
    EXPECT_EQ(c.content, cell->content()->text());
    // Status 201 spins just as 1 does, yet the next test shows that a tap still opens its card, so
    // the spinner alone does not tell whether a row can be answered.
    EXPECT_EQ(c.spinning, cell->indicator()->isAnimating());
    EXPECT_EQ(!c.spinning, cell->arrowImage()->superview() != nullptr) << "the arrow gives way to the spinner";
  }
  // Another kind leaves both lines as they were.
  cell->setCell(request("7", "5"));
  // This is the text the table's last case left behind. A case of another kind added at the end of
  // the table would change what is expected here.
  EXPECT_EQ("想加你为好友", cell->subtitile()->text());
  EXPECT_EQ("我是同学", cell->content()->text());
}

TEST_F(StrangeListTest, SettledAndFailedRowsOpenTheCardBusyOnesDoNot) {
  struct Case {
    const char* status;
    bool opens;
  };
  const Case cases[] = {{"0", true}, {"1", false}, {"2", false}, {"201", true}, {"202", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    bus_->sent.clear();
    bus_->strangers = Value::array({request("1", "4", c.status)});
    bus_->invitations = Value::array({request("2", "36", c.status)});
    open();
    // Titles are 44 high and request rows 63. The first tap, at 44 + 30 = 74, lands 30 into the
    // first section's row; the second, at 44 + 63 + 44 + 30 = 181, lands 30 into the second's.
    // Both hold only with exactly one row in each section.
    for (int section = 0; section < 2; ++section) {
      // Section 0: title, one row; section 1 below it.
      tap(section == 0 ? 44 + 30 : 44 + 63 + 44 + 30);
      auto card = shownCard();
      EXPECT_EQ(c.opens, card != nullptr) << "section " << section;
      // The selection must be gone whether or not a card came up, or a refused row would stay
      // highlighted.
      EXPECT_FALSE(page_->tableView()->indexPathForSelectedRow());
      if (card) {
        EXPECT_EQ(section == 0 ? "加用户1为好友" : "和用户2开通密友", card->title().text());
        EXPECT_EQ(page_->view()->bounds().size, card->frame().size) << "the card covers the page";
        // Closed without an answer.
        if (card->shade()) card->shade()->removeFromSuperview();
        // The shade and the card are taken off separately. A card left behind would be found again
        // by shownCard and spoil the next section's result.
        card->removeFromSuperview();
      }
    }
    // The check goes by message type and not by an empty record, since the bus also keeps whatever
    // else the page sends while opening.
    for (const auto& [type, arg] : bus_->sent) {
      EXPECT_NE(kTaskMsgChangeFriendship, type) << "opening the card answers nothing";
      EXPECT_NE(kTaskMsgChangeSmsStatus472, type) << "opening the card answers nothing";
    }
    // The next case opens a new page over the same window, and the old view would otherwise stay
    // there beneath it.
    page_->view()->removeFromSuperview();
  }
}

TEST_F(StrangeListTest, EachAnswerWritesTheFriendRowItSends) {
  struct Case {
    const char* name;
    const char* kind;
    bool accept;
    int type;  // 0: nothing sent
    // Just the fields the answer writes; all others must arrive as they were in the row.
    std::vector<std::pair<const char*, const char*>> changed;
  };
  // The two kinds record an answer differently. For a friend request the status itself differs, 1
  // for accepting and 2 for rejecting. For an invitation it is 2 either way, and the two sms
  // states carry the answer: 2 for yes, 3 for no. An empty kind is handled as a friend request,
  // while an unknown one such as 5 sends nothing.
  const Case cases[] = {
      {"accept a friend request", "4", true, kTaskMsgChangeFriendship, {{"_friends_ustate", "2"}, {"_friends_status", "1"}}},
      {"accept a request without kind", "", true, kTaskMsgChangeFriendship, {{"_friends_ustate", "2"}, {"_friends_status", "1"}}},
      {"reject a friend request", "4", false, kTaskMsgChangeFriendship, {{"_friends_fstate", "0"}, {"_friends_status", "2"}}},
      {"accept an invitation", "36", true, kTaskMsgChangeSmsStatus472,
       {{"_friends_status", "2"}, {"_friends_fsmsstate", "2"}, {"_friends_usmsstate", "2"}}},
      {"reject an invitation", "36", false, kTaskMsgChangeSmsStatus472,
       {{"_friends_status", "2"}, {"_friends_fsmsstate", "3"}, {"_friends_usmsstate", "3"}}},
      {"accept another kind", "5", true, 0, {}},
      {"reject another kind", "5", false, 0, {}},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    // Starting from 201, a failed answer, makes the status change visible in every case that
    // sends, since each writes 1 or 2.
    const Value row = request("9", c.kind, "201");
    // The page's answer methods are called directly, without a card, which also lets the test pass
    // kinds that the lists would not normally hold.
    if (c.accept) page_->AcceptClick(row); else page_->RejectClick(row);
    if (c.type == 0) {
      EXPECT_TRUE(bus_->sent.empty());
      continue;
    }
    ASSERT_EQ(1u, bus_->sent.size());
    EXPECT_EQ(c.type, bus_->sent[0].first);
    // The changes go on a copy, so the row stays untouched and can show at the end that the page
    // did not write into the value it was given.
    Value expected = row.copy();
    for (const auto& [key, value] : c.changed) expected.set(key, Value(value));
    // Comparing the whole printed rows also catches a key that was added or lost, not just a wrong
    // value.
    EXPECT_EQ(expected.description(), bus_->sent[0].second.description());
    EXPECT_EQ("201", row["_friends_status"].stringValue()) << "the card's row stays as it was";
  }
}

TEST_F(StrangeListTest, SectionsOpenWithRowsAndCloseWhenTheListsEmpty) {
  bus_->strangers = Value::array({request("1", "4"), request("2", "4")});
  open();
  ASSERT_EQ(2u, page_->tableView()->numberOfSections());
  EXPECT_TRUE(page_->strangeList()->isOpen());
  EXPECT_FALSE(page_->smsRequestList()->isOpen());
  // The count includes the title: 1 + 2 requests make 3, while the closed section below keeps its
  // title as its only row.
  EXPECT_EQ(3u, page_->tableView()->numberOfRowsInSection(0));
  EXPECT_EQ(1u, page_->tableView()->numberOfRowsInSection(1));
  EXPECT_EQ(StrangeListViewController::kCloseFriendTitle, page_->smsRequestList()->SectionTitle());
  EXPECT_EQ(DMAlert::kStrangerList, StatusBarHandle::sharedInstance()->currentPageAlert()->type);

  // Every stored change reads the lists again; none is consumed.
  const int refreshing[] = {kTaskMsgSaveRequestedPM, kTaskMsgSavePushPM, kTaskMsgSaveFriends,
                            kTaskMsgSaveMoreFriends, kTaskMsgFriendsRefresh, kTaskMsgSmsStatusPushSaved};
  // Each round first empties the strangers and fills the invitations, then swaps them back. It
  // thus ends with the strangers open again, and the next type has to cause a real change to pass;
  // a type that skipped the reading would keep the old rows.
  for (int type : refreshing) {
    SCOPED_TRACE(type);
    bus_->strangers = Value::array();
    bus_->invitations = Value::array({request("3", "36")});
    EXPECT_FALSE(page_->handleMessage(type, 0, Value()));
    EXPECT_FALSE(page_->strangeList()->isOpen()) << "the answered section closes";
    EXPECT_TRUE(page_->smsRequestList()->isOpen());
    EXPECT_EQ(1u, page_->tableView()->numberOfRowsInSection(0));
    EXPECT_EQ(2u, page_->tableView()->numberOfRowsInSection(1));
    bus_->strangers = Value::array({request("1", "4")});
    bus_->invitations = Value::array();
    EXPECT_FALSE(page_->handleMessage(type, 0, Value()));
    EXPECT_EQ(2u, page_->tableView()->numberOfRowsInSection(0));
  }
  // The list on the bus is now empty, but the page still shows the title and one request from its
  // last reading, which proves that this message did not make it read again.
  bus_->strangers = Value::array();
  EXPECT_FALSE(page_->handleMessage(kTaskMsgDeleteFriend, 0, Value()));
  EXPECT_EQ(2u, page_->tableView()->numberOfRowsInSection(0)) << "other results change nothing";

  // The page is released inside the test, not in TearDown, because the notice handed back can only
  // be checked while StatusBarHandle's instance is still alive.
  page_->view()->removeFromSuperview();
  page_.reset();
  EXPECT_EQ(DMAlert::kFriendRequest, StatusBarHandle::sharedInstance()->currentPageAlert()->type)
      << "leaving the page gives the notices back";
}

TEST_F(StrangeListTest, RendersTheStrangerList) {
  // The second request has an answer on its way, so the picture shows a spinner row next to one
  // with an arrow.
  bus_->strangers = Value::array({request("1", "4"), request("2", "4", "1")});
  bus_->invitations = Value::array({request("3", "36")});
  open();
  auto image = render(*page_->view(), "stranger-list");
  ASSERT_TRUE(image);
  // 300 is far to the right and 4 is close to the top edge, away from the texts that start at 63,
  // so the probe meets the title's background.
  EXPECT_TRUE(controls_test::probe(*image, 300, 4).near(0xdd, 0xe8, 0xf4, 8)) << "an open title";
  EXPECT_TRUE(controls_test::probe(*image, 300, 44 + 5).near(0xf8, 0xf8, 0xf8, 6)) << "a request row";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(63, 44 + 7, 60, 20), 0x55, 0x55, 0x55, 40)) << "a name";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(63, 44 + 27, 90, 16), 0x30, 0x43, 0x72, 40)) << "the request";
  // Top of the second section: one title and two request rows, 44 + 126 = 170. Its own row then
  // starts at 214, and the subtitle is looked for at 241, the same 27 below the row's top as in
  // the first section.
  const double third = 44 + 63 * 2;
  EXPECT_TRUE(controls_test::probe(*image, 300, third + 4).near(0xdd, 0xe8, 0xf4, 8)) << "the invitations open";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(63, third + 44 + 27, 90, 16), 0x30, 0x43, 0x72, 40))
      << "the invitation text as the subtitle";
}

}  // namespace
}  // namespace strange_list_test
