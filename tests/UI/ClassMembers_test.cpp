// The class members list: the members reply read into rows with display names, a row and its
// avatar opening the same member, a reused row showing the right member, and a failed request.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyClass/Controllers/MembersListController.h"
#include "UI/MyClass/Models/MemberInfo.h"
#include "UI/MyClass/Views/MemberInfoCell.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace class_members_test {
namespace {

using base::Value;

class ClassMembersTest : public apptest::DemoAppTest {
 protected:
  // Null until the home page is registered, hence the wait after each login before a list is
  // pushed.
  std::shared_ptr<ui::NavigationController> nav() const {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    return home ? home->navigationController() : nullptr;
  }
};

// Follows three members from the server's reply to the name shown, the row drawn and the space
// opened. The three cover the sources of a display name: 20002 has an alias, 20001 is the
// logged-in user, 20003 has neither.
TEST_F(ClassMembersTest, MembersWithDisplayNamesAndRowsThatOpenTheirOwnMember) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return nav() != nullptr; }));
  // The creator has a remark name; the user sees the own name, the third member the server's.
  auto session = CampusSingleton::sharedInstance();
  session->setAliasDictionary(Value::dictionary({{"20002", "班长老王"}}));
  // Read from the session instead of being written out, and required to be non-empty, so that the
  // comparison for 20001 cannot succeed with two empty strings.
  const std::string own = session->student()["name"].stringValue();
  ASSERT_FALSE(own.empty());
  auto list = base::make<MembersListController>();
  list->initWithGroup("70018");
  nav()->pushViewController(list, false);
  ASSERT_TRUE(waitFor([&] { return list->listArray().size() == 3u; }));
  // Keyed by user id, so the name checks do not depend on the order of the reply. Two rows with
  // one id would fall together here and fail the size check below.
  std::map<std::string, std::string> shownAs;
  for (const auto& m : list->listArray()) {
    EXPECT_EQ(m->group_id, "70018");
    shownAs[m->user_id] = m->displayName();
  }
  ASSERT_EQ(shownAs.size(), 3u);
  EXPECT_EQ(shownAs["20002"], "班长老王");
  EXPECT_EQ(shownAs["20001"], own);
  const auto third = std::find_if(list->listArray().begin(), list->listArray().end(),
                                  [](const auto& m) { return m->user_id == "20003"; });
  // Guards the dereference in the next check; without it a missing member would mean reading past
  // the end of the list.
  ASSERT_NE(third, list->listArray().end());
  EXPECT_EQ(shownAs["20003"], (*third)->name);
  auto& table = *list->tableView();
  // Long enough for the login's notice over the top to have gone.
  settle(FloatingTip::kShowDuration + 1.5);
  table.layoutIfNeeded();
  auto image = controls_test::renderScreen("class-members");
  ASSERT_TRUE(image);
  auto first = std::dynamic_pointer_cast<MemberInfoCell>(table.cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  const gfx::Rect name = first->nameLabel().convertRectToView(first->nameLabel().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, name, 85, 85, 85, 40)) << "the dark grey name";
  const gfx::Rect title = list->titleLabel()->convertRectToView(list->titleLabel()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, title, 255, 255, 255, 10)) << "the white title";

  for (std::size_t row = 0; row < 3; ++row) {
    const auto& member = list->listArray()[row];
    // The cell comes from the list's own method and not from the table, so a row can be checked
    // whether or not it is on screen.
    auto cell = std::dynamic_pointer_cast<MemberInfoCell>(list->cellForRowAtIndexPath(table, ui::IndexPath(0, row)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel().text(), shownAs[member->user_id]);
    ASSERT_TRUE(cell->avatarBtn().user());
    EXPECT_EQ(cell->avatarBtn().user()->user_id, member->user_id) << "the avatar opens the row's member";
    // The row is opened through the selection callback, while the avatar is checked by the user it
    // holds. Both must name the member at this index.
    list->didSelectRowAtIndexPath(table, ui::IndexPath(0, row));
    auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav()->topViewController());
    ASSERT_TRUE(space);
    ASSERT_TRUE(space->student());
    EXPECT_EQ(space->student()->user_id, member->user_id) << "the row opens its member";
    // The space has to go before the next turn, which reads topViewController() again and expects
    // to find the page its own row opened.
    nav()->popViewControllerAnimated(false);
    settle();
  }

  // A failed request leaves the list as the reply found it: empty for a new list.
  auto failed = base::make<MembersListController>();
  failed->initWithGroup("70018");
  // The failure is handed straight to the handler, with code 4 and a nil value. This list is never
  // pushed, so the stack and the first list stay as they were.
  failed->handleMessage(kTaskMsgClassMembers, 4, Value());
  EXPECT_TRUE(failed->listArray().empty());
}

// Needs neither login nor server: the reply is built in place, parsed, and shown in a cell that is
// not in any table.
TEST(ClassMemberRows, AReusedRowShowsAndOpensItsNewMember) {
  // Three kinds of entry: one with every field read below, one without privilege and avatar, and a
  // string where a dictionary is expected.
  const Value reply = Value::dictionary({{"gmembers", Value::dictionary({{"members", Value::array({
      Value::dictionary({{"id", "m1"}, {"group_id", "7"}, {"privilege", "2"}, {"disable", "false"},
                         {"member", Value::dictionary({{"id", "31"}, {"name", "甲"}, {"avatar", "/files/a.jpg"}})}}),
      Value::dictionary({{"id", "m2"}, {"member", Value::dictionary({{"id", "32"}, {"name", "乙"}})}}),
      Value("not a member"),
  })}})}});
  const auto members = MemberInfo::parseMembersDic(reply);
  // The string is not dropped: it yields a member with an empty user_id, so the result keeps one
  // element per entry of the reply, here 3.
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0]->memberId, "m1");
  EXPECT_EQ(members[0]->privilege, "2");
  EXPECT_EQ(members[0]->avatar, "/files/a.jpg");
  EXPECT_TRUE(members[2]->user_id.empty());
  // A reply whose "gmembers" lacks "members" gives an empty list, not an error.
  EXPECT_TRUE(MemberInfo::parseMembersDic(Value::dictionary({{"gmembers", Value::dictionary()}})).empty());

  auto cell = base::make<MemberInfoCell>();
  // Filling one cell twice stands for reuse by a table. The order matters: the first member has a
  // picture and the second has none, so a picture left behind would show up in the avatar check.
  cell->setMemberInfoWith(members[0]);
  cell->setMemberInfoWith(members[1]);
  ASSERT_TRUE(cell->avatarBtn().user());
  EXPECT_EQ(cell->avatarBtn().user()->user_id, "32");
  EXPECT_TRUE(cell->avatarBtn().user()->avatar.empty()) << "no picture of the row's former member";
  EXPECT_EQ(cell->nameLabel().text(), "乙");
  // The setter accepts a plain UserInfo but acts only on a member. The row therefore keeps user 32
  // instead of being blanked.
  cell->setMemberInfoWith(std::make_shared<UserInfo>());
  EXPECT_EQ(cell->avatarBtn().user()->user_id, "32") << "anything but a member leaves the row";
}

}  // namespace
}  // namespace class_members_test
