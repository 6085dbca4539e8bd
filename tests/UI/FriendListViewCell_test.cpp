// The person row of the friend lists: what each kind of row shows, the send and delete states,
// the hold-to-edit overlay with its alias button, the message a delete sends for each kind of
// row, the row height against the built row, and renders in normal and edit mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/PersonalMessage/Views/FriendCellDelegate.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"
#include "UI/Space/Models/UserInfo.h"

namespace friend_list_view_cell_test {
namespace {

using base::Value;
using controls_test::probe;
using controls_test::render;

// Stands in as the registered message handler: it keeps each message's type and argument in
// arrival order, so a test can tell which messages a gesture sent and how many. The task hook is
// ignored and the reply is an empty value.
class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
};

// Notes the friendId() of each row whose alias is asked for, so a test can check both that the
// button fired and which row it belonged to.
class AliasDelegate : public FriendCellDelegate {
 public:
  void modifyAlias(FriendListViewCell& cell) override { asked.push_back(cell.friendId()); }
  std::vector<std::string> asked;
};

// The fields are derived from id so that each can be told apart in a check: "2002" gives the
// record id "fr-2002", the user id "2002" and the mobile "13900002002". The defaults describe a
// settled friend; status, the two sms states and the flag are what the tests vary.
Value friendRow(const std::string& id, const std::string& name, const std::string& status = "0",
                const std::string& fsms = "0", const std::string& usms = "0", bool flag = false) {
  return Value::dictionary({{"_friends_id", Value("fr-" + id)},
                            {"_friends_friend", Value(id)},
                            {"_friends_name", Value(name)},
                            {"_friends_avatar", Value("files/avatars/" + id + ".jpg")},
                            {"_friends_mobile", Value("1390000" + id)},
                            {"_friends_status", Value(status)},
                            {"_friends_fsmsstate", Value(fsms)},
                            {"_friends_usmsstate", Value(usms)},
                            {"_friends_flag", Value(flag)}});
}

// The privilege comes in as a Value, not a number, so that a case can pass it as an integer or as
// text. The record id has the prefix "gm-" where a friend's has "fr-", which shows which kind of
// row an id came from.
Value memberRow(const std::string& id, Value privilege, const std::string& status = "0") {
  return Value::dictionary({{"_group_members_id", Value("gm-" + id)},
                            {"_group_members_user_id", Value(id)},
                            {"_group_members_name", Value("成员" + id)},
                            {"_group_members_avatar", Value("")},
                            {"_group_members_privilege", std::move(privilege)},
                            {"_group_members_status", Value(status)}});
}

// Whether any pixel of the area is neither white nor clear.
bool anyInk(const gfx::Image& image, const gfx::Rect& area) {
  // Samples every half point, with the far edges left out: a 60 by 20 area takes at most 120 by 40
  // probes, and the first inked one ends the search. Clear pixels don't count as ink, so an area
  // where nothing was drawn reads as empty.
  for (double y = area.minY(); y < area.maxY(); y += 0.5) {
    for (double x = area.minX(); x < area.maxX(); x += 0.5) {
      const auto c = probe(image, x, y);
      if (!c.clear() && !c.near(255, 255, 255, 20)) return true;
    }
  }
  return false;
}

// A table of friend rows, 55 points each, in the window.
class FriendListViewCellTest : public controls_test::ControlsTest, public ui::TableViewDataSource {
 protected:
  // The base fixture comes first, then the globals are reset, and only then is the bus registered;
  // a reset after listen() could drop the handler again.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    bus_ = std::make_shared<Bus>();
    listen();
  }
  // The session installs its own handler when it is made; the bus goes in after it.
  void listen() {
    CampusSingleton::sharedInstance();
    Global::registerMessageHandle(bus_);
  }
  // The fixture lets go of its table and rows before the globals and the session are torn down.
  // The base fixture, set up first, goes last.
  void TearDown() override {
    table_.reset();
    cells_.clear();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  std::shared_ptr<FriendListViewCell> cell() {
    auto made = FriendListViewCell::loadFromInterface();
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one. A caller that dereferences the row has to check it.
    EXPECT_TRUE(made);
    return made;
  }
  void showRows(std::vector<std::shared_ptr<FriendListViewCell>> cells) {
    // The rows must be in place before reloadData(), since the data source methods below answer
    // from cells_.
    cells_ = std::move(cells);
    table_ = ui::TableView::create(gfx::Rect(0, 0, 320, 480));
    table_->setRowHeight(55);
    // The test framework owns the fixture, so this pointer has a deleter that does nothing; a
    // normal one would delete the fixture a second time. Holding it in self_ keeps it alive as
    // long as the fixture, even if the table keeps no strong reference.
    self_ = std::shared_ptr<ui::TableViewDataSource>(this, [](ui::TableViewDataSource*) {});
    table_->setDataSource(self_);
    window_->addSubview(table_);
    table_->reloadData();
    window_->layoutIfNeeded();
  }
  void holdRow(int row) {
    // Presses at the middle height of the row: row 0 at y 27, row 1 at y 82. The layout pass
    // afterwards settles the frames before a test reads them.
    driver_->longPress(gfx::Point(120, row * 55.0 + 27), 0.6);
    window_->layoutIfNeeded();
  }
  std::size_t numberOfRowsInSection(ui::TableView&, std::size_t) override { return cells_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&,
                                                           const ui::IndexPath& path) override {
    // Hands out the test's own cell instead of a reused one, so the object a test holds is the one
    // on screen. The position in cells_ is the row number.
    return cells_[path.row];
  }

  std::shared_ptr<Bus> bus_;
  std::vector<std::shared_ptr<FriendListViewCell>> cells_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::TableViewDataSource> self_;
};

TEST_F(FriendListViewCellTest, TheLayoutBuildsTheRowTheListsSize) {
  auto row = cell();
  ASSERT_TRUE(row);
  EXPECT_EQ(FriendListViewCell::kReuseIdentifier, row->reuseIdentifier());
  // The lists give the row 55 points (54 in the pickers); everything shown fits in 54.
  EXPECT_DOUBLE_EQ(55, row->frame().size.height);
  // The casts give the list one element type. A missing part stays null through the cast, so the
  // ASSERT below catches it before its frame is read.
  for (ui::View* part : {static_cast<ui::View*>(row->avatarButton().get()),
                         static_cast<ui::View*>(row->userName().get()),
                         static_cast<ui::View*>(row->mobile().get()),
                         static_cast<ui::View*>(row->arrowImage().get())}) {
    ASSERT_TRUE(part);
    EXPECT_LE(part->frame().maxY(), 54);
    EXPECT_GE(part->frame().minY(), 0);
  }
  EXPECT_FALSE(row->avatarButton()->isUserInteractionEnabled()) << "a tap on the avatar selects the row";
  EXPECT_DOUBLE_EQ(18, row->userName()->textLabel()->font().pointSize());
}

TEST_F(FriendListViewCellTest, EachRowKindShowsItsPersonAndState) {
  struct Case {
    const char* name;
    Value row;
    int kind;  // 0 friend, 1 group, 2 member
    // secondLine is what mobile() shows: the number for a friend, the role for a member. An empty
    // stateLine means that the state label is hidden or has no text.
    std::string userId, shownName, secondLine, stateLine;
    bool pressable;
  };
  // Status "1" and "2" are work in progress and block the press; "201" and "202" are failures,
  // which show a text but leave the row pressable. The leader is matched on exactly 2147483647,
  // the largest signed 32-bit value, as integer or text; 2147483646 is already a plain member.
  const Case cases[] = {
      {"settled friend", friendRow("2002", "林晓"), 0, "2002", "林晓", "13900002002", "", true},
      {"friend being sent", friendRow("2003", "王五", "1"), 0, "2003", "王五", "13900002003", "发送中...", false},
      {"friend being deleted", friendRow("2004", "赵六", "2"), 0, "2004", "赵六", "13900002004", "删除中...", false},
      {"friend send failed", friendRow("2005", "钱七", "201"), 0, "2005", "钱七", "13900002005", "发送失败", true},
      {"friend delete failed", friendRow("2006", "孙八", "202"), 0, "2006", "孙八", "13900002006", "删除失败", true},
      // The name label's own stand-in for a person without a name.
      {"friend without fields", Value::dictionary(), 0, "", "游客", "", "", true},
      {"group", Value::dictionary({{"_groups_id", Value("g9")}, {"_groups_name", Value("读书会")},
                                   {"_groups_logo", Value("files/g9.jpg")}}),
       1, "g9", "读书会", "", "", true},
      {"leader", memberRow("3001", Value(static_cast<std::int64_t>(2147483647))), 2, "3001", "成员3001", "组长", "", true},
      {"leader as text", memberRow("3002", Value("2147483647")), 2, "3002", "成员3002", "组长", "", true},
      {"one below", memberRow("3003", Value(static_cast<std::int64_t>(2147483646))), 2, "3003", "成员3003", "成员", "", true},
      {"plain member", memberRow("3004", Value(0)), 2, "3004", "成员3004", "成员", "", true},
      {"member being removed", memberRow("3005", Value(0), "2"), 2, "3005", "成员3005", "成员", "删除中...", false},
  };
  // One row serves all cases in turn, so each call must also replace what the case before left
  // behind: the row without fields follows a failed delete and must show no state.
  auto row = cell();
  ASSERT_TRUE(row);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied by hand, so an empty second line, as for the group, means that the call wrote
    // nothing there, whatever the case before showed.
    row->mobile()->setText("");
    if (c.kind == 0) row->setData(c.row);
    if (c.kind == 1) row->setDataForGroup(c.row);
    if (c.kind == 2) row->setDataWithGroupMember(c.row);
    row->layoutIfNeeded();
    ASSERT_TRUE(row->avatarButton()->user());
    EXPECT_EQ(c.userId, row->avatarButton()->user()->user_id);
    EXPECT_EQ(c.shownName, row->userName()->textLabel()->text());
    EXPECT_EQ(c.secondLine, row->mobile()->text());
    // For a group only the person, the name and the second line are checked.
    if (c.kind != 1) {
      EXPECT_EQ(c.stateLine, row->dateLabel()->isHidden() ? "" : row->dateLabel()->text());
      EXPECT_EQ(c.pressable, row->gestureFlag());
      // The content id is the record's id, not the user's: "fr-2002" for a friend, "gm-3004" for a
      // member. With an empty user id both sides come out as "fr-", so that case asks nothing of
      // contentId().
      EXPECT_EQ(c.kind == 0 ? "fr-" + c.userId : "gm-" + c.userId,
                c.userId.empty() ? "fr-" : row->contentId());
    }
  }
}

TEST_F(FriendListViewCellTest, HoldingARowPutsTheDeletableFriendRowsInEditMode) {
  auto plain = cell();
  auto secretary = cell();
  auto sending = cell();
  auto failedDelete = cell();
  auto member = cell();
  plain->setData(friendRow("2002", "林晓"));
  // Has the same settled status as the plain friend; its id and the flag set it apart, and it must
  // stay out of edit mode.
  secretary->setData(friendRow("10000", "小秘书", "0", "0", "0", true));
  sending->setData(friendRow("2003", "王五", "1"));
  failedDelete->setData(friendRow("2006", "孙八", "202"));
  member->setCellType(FriendListViewCell::kMemberRow);
  member->setDataWithGroupMember(memberRow("3004", Value(0)));
  auto delegate = std::make_shared<AliasDelegate>();
  // The member row gets the delegate too, so its lack of an alias button comes from the row kind
  // and not from a missing delegate.
  for (const auto& c : {plain, secretary, sending, failedDelete, member}) c->setFriendCellDelegate(delegate);
  showRows({plain, secretary, sending, failedDelete, member});

  // Only the first row is held, yet the expectations cover all five: the mode spreads to the other
  // rows that can be deleted.
  holdRow(0);
  struct Expect {
    const char* name;
    std::shared_ptr<FriendListViewCell> cell;
    bool overlay, aliasShown;
  };
  const Expect rows[] = {{"friend", plain, true, true},
                         {"secretary", secretary, false, false},
                         {"being sent", sending, false, false},
                         {"delete failed", failedDelete, true, true},
                         {"member", member, true, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.overlay, r.cell->markView() != nullptr);
    ui::Button* alias = r.cell->modifyAliasButton();
    // A row without the button gives null, which ends the check early. The superview comparison
    // makes sure that the button sits on this row's own overlay.
    EXPECT_EQ(r.aliasShown, alias && !alias->isHidden() && alias->superview() == r.cell->markView().get());
    if (r.aliasShown) {
      EXPECT_EQ(gfx::Rect(180, 8, 80, 30), alias->frame());
      EXPECT_EQ(FriendListViewCell::kModifyAliasTitle, alias->titleLabel()->text());
      EXPECT_DOUBLE_EQ(15, alias->titleLabel()->font().pointSize());
    }
  }

  // The alias button hands its row to the delegate.
  driver_->tap(gfx::Point(220, 3 * 55.0 + 23));
  // The tap at (220, 188) is the centre of the fourth row's button: 165 for the row's top, plus 8
  // and half of 30. Exactly one entry shows that the first row's button, also on screen, did not
  // answer.
  EXPECT_EQ(std::vector<std::string>{"2006"}, delegate->asked);

  // A tap on an overlay outside the buttons ends the mode for all rows; the button goes with it.
  driver_->tap(gfx::Point(100, 40));
  // The tap at (100, 40) lands in the first row, left of the alias button, which starts at x 180,
  // and below its bottom edge at y 38.
  window_->layoutIfNeeded();
  EXPECT_EQ(nullptr, plain->markView());
  EXPECT_EQ(nullptr, plain->modifyAliasButton());
  EXPECT_TRUE(bus_->sent.empty()) << "changing modes sends nothing";
}

TEST_F(FriendListViewCellTest, DeleteSendsTheMessageOfTheRowKind) {
  struct Case {
    const char* name;
    Value row;
    bool member;
    int type;
    Value arg;
  };
  // The sms states choose the message for a friend: "2" with "0" is still a plain delete with the
  // record id alone, while "2" with "2" sends another type with record id and user id. A member's
  // message carries group id, user id and record id, in that order.
  const Case cases[] = {
      {"friend", friendRow("2002", "林晓"), false, kTaskMsgDeleteFriend, Value("fr-2002")},
      {"friend asked to be close", friendRow("2003", "王五", "0", "2", "0"), false, kTaskMsgDeleteFriend,
       Value("fr-2003")},
      {"close friend", friendRow("2004", "赵六", "0", "2", "2"), false, kTaskMsgRemoveSmsStatus,
       Value::array({Value("fr-2004"), Value("2004")})},
      {"member", memberRow("3004", Value(0)), true, kTaskMsgRemoveGroupMember,
       Value::array({Value("g7"), Value("3004"), Value("gm-3004")})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The session is released at the end of each pass, so it has to be made again and the bus
    // registered after it. The bus itself lives on, which is why its list is cleared.
    listen();
    bus_->sent.clear();
    auto row = cell();
    if (c.member) {
      row->setCellType(FriendListViewCell::kMemberRow);
      // The group id isn't part of the member's record; it is set on the row and comes back as the
      // first element of the message.
      row->setGroupId("g7");
      row->setDataWithGroupMember(c.row);
    } else {
      row->setData(c.row);
    }
    showRows({row});
    holdRow(0);
    // Stops here if the hold brought up no overlay, since the button is dereferenced for the tap.
    ASSERT_TRUE(row->markButton());
    // The overlay's delete button at the row's top-left corner.
    driver_->tap(*row->markButton());
    env_.runUntilIdle();
    window_->layoutIfNeeded();
    // Exactly one message is expected, and the ASSERT also guards the reads of sent[0] below. The
    // arguments are compared through their descriptions, which covers the order of the array
    // elements as well.
    ASSERT_EQ(1u, bus_->sent.size());
    EXPECT_EQ(c.type, bus_->sent[0].first);
    EXPECT_EQ(c.arg.description(), bus_->sent[0].second.description());
    EXPECT_EQ(nullptr, row->markView()) << "the row leaves the mode at once";
    // Takes this case's table out of the window, so that the next case's table, at the same place,
    // gets the touches alone.
    table_->removeFromSuperview();
    // The session remembers the class's mode; each case starts in a fresh one.
    CampusSingleton::releaseInstance();
    // Runs the tasks still waiting, so that none of them fires during the next case.
    env_.fastForwardUntilNoTasksRemain(60);
  }
}

TEST_F(FriendListViewCellTest, RendersInNormalAndEditMode) {
  auto first = cell();
  auto second = cell();
  first->setData(friendRow("2002", "林晓"));
  second->setData(friendRow("2006", "孙八", "202"));
  showRows({first, second});
  // Rendered before the hold, to have a picture of the same rows without overlays; the areas
  // checked for the alias button are blank here and inked later.
  auto normal = render(*table_, "friend-rows-normal");
  ASSERT_TRUE(normal);
  EXPECT_TRUE(anyInk(*normal, gfx::Rect(62, 10, 60, 20))) << "the name";
  EXPECT_TRUE(anyInk(*normal, gfx::Rect(62, 33, 80, 14))) << "the mobile number";
  EXPECT_TRUE(anyInk(*normal, gfx::Rect(12, 9, 37, 37))) << "the avatar placeholder";
  // The second row starts at y 55, so its state line is looked for at y 88. The same band in the
  // first row must stay empty, which ties the ink to the failed status.
  EXPECT_TRUE(anyInk(*normal, gfx::Rect(190, 55 + 33, 100, 16))) << "the failed delete";
  EXPECT_FALSE(anyInk(*normal, gfx::Rect(190, 33, 95, 16))) << "a settled row shows no state";
  // This area lies inside the alias button's frame, which spans x 180 to 260 and y 8 to 38.
  EXPECT_FALSE(anyInk(*normal, gfx::Rect(236, 10, 22, 24))) << "no alias button yet";

  holdRow(0);
  auto edit = render(*table_, "friend-rows-edit");
  ASSERT_TRUE(edit);
  // Looks for the button's red in the row's top-left corner and not for just any ink, since the
  // avatar reaches into the same area from x 12, y 9.
  EXPECT_TRUE(controls_test::hasInk(*edit, gfx::Rect(5, 5, 20, 20), 0xd9, 0x53, 0x4f, 30)) << "the delete button";
  EXPECT_TRUE(controls_test::hasInk(*edit, gfx::Rect(5, 55 + 5, 20, 20), 0xd9, 0x53, 0x4f, 30)) << "on every deletable row";
  EXPECT_TRUE(anyInk(*edit, gfx::Rect(236, 10, 22, 24))) << "the alias button";
  EXPECT_TRUE(anyInk(*edit, gfx::Rect(236, 55 + 10, 22, 24)));
}

}  // namespace
}  // namespace friend_list_view_cell_test
