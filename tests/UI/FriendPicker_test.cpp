// The searchable friend list and the picker of mentions and players built on it: the rows read
// from the friend store less the ids left out, the search, the toggles of both kinds of
// choice, the limit of 10 mentions, the result each hands its opener, and a render.
//
// The friend rows come from a bus that answers the synchronous friend read with stored rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/InviteFriendDelegate.h"
#include "UI/Group/InviteFriendViewController.h"
#include "UI/Main/Controller/SelectAtFriendListController.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace friend_picker_test {
namespace {

using controls_test::probe;

base::Value friendRow(int id, const std::string& name, const std::string& mobile = "") {
  return base::Value::dictionary({{"_friends_friend", base::Value(std::to_string(id))},
                                  {"_friends_name", base::Value(name)},
                                  {"_friends_mobile", base::Value(mobile)},
                                  {"_friends_avatar", base::Value("files/avatars/" + std::to_string(id) + ".jpg")},
                                  {"_friends_fstate", base::Value("2")},
                                  {"_friends_ustate", base::Value("2")}});
}

// The store's friend read: answers 100024 with the rows it holds and counts the reads.
class FriendStore : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    if (type != kTaskMsgReadFriends) return {};
    ++reads;
    lastUser = arg.stringValue();
    return base::Value::array(rows);
  }
  std::vector<base::Value> rows;
  int reads = 0;
  std::string lastUser;
};

class Opener : public InviteFriendDelegate {
 public:
  void confirmInviteFriend(const base::Value& dic) override { results.push_back(dic.deepCopy()); }
  std::vector<base::Value> results;
};

class FriendPickerTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session installs the app's dispatcher when it is first made; the store goes in after.
    (void)CampusSingleton::sharedInstance();
    store_ = std::make_shared<FriendStore>();
    Global::registerMessageHandle(store_);
    for (int i = 0; i < 14; ++i)
      store_->rows.push_back(friendRow(1001 + i, base::format("Friend%02d", i), base::format("1380000%04d", i)));
    show(root_);
  }

  template <class Picker>
  std::shared_ptr<Picker> push(std::shared_ptr<Picker> picker) {
    picker->setDelegate(opener_);
    nav_->pushViewController(picker, false);
    settle();
    return picker;
  }

  static void tap(InviteFriendViewController& picker, std::size_t row) {
    picker.didSelectRowAtIndexPath(*picker.friendList(), ui::IndexPath(0, row));
  }

  // Replaces the bar's text as the user would: select all, type.
  static void type(InviteFriendViewController& picker, const std::string& text) {
    ui::TextField* field = picker.searchBar()->searchField();
    picker.searchBar()->becomeFirstResponder();
    while (!field->text().empty()) field->deleteBackward();
    if (!text.empty()) field->insertText(text);
  }

  static std::vector<std::string> shownIds(const InviteFriendViewController& picker) {
    std::vector<std::string> out;
    for (const auto& row : picker.friends()) out.push_back(row["_friends_friend"].stringValue());
    return out;
  }

  static std::vector<std::string> ids(SelectAtFriendListController& picker) {
    std::vector<std::string> out;
    for (const auto& f : picker.selectedFriendArr()) out.push_back(f->serverId);
    return out;
  }

  static std::string toastText() { return TabrinToast::instance()->msgLabel().text(); }

  std::shared_ptr<FriendStore> store_;
  std::shared_ptr<Opener> opener_ = std::make_shared<Opener>();
};

TEST_F(FriendPickerTest, RowsAreTheStoredFriendsLessTheLeftOutAndFollowTheSearch) {
  store_->rows[3] = friendRow(1004, "Élodie", "13912345678");
  store_->rows[4] = friendRow(1005, "O'Brien \"Zoë\"", "+86 (21) 555-0199");
  store_->rows[5] = friendRow(1006, "Max Straße", "13600000005");
  store_->rows[9] = friendRow(1010, "Left Out", "13912340000");
  auto picker = base::make<InviteFriendViewController>();
  picker->setExcept({"1002", "1010"});
  push(picker);
  EXPECT_EQ(store_->reads, 1);
  EXPECT_EQ(store_->lastUser, CampusSingleton::signedInUserID());
  EXPECT_EQ(picker->friends().size(), 12u);
  EXPECT_EQ(picker->searchResult().size(), 12u);
  EXPECT_EQ(picker->friendList()->numberOfRowsInSection(0), 12u);
  for (const auto& row : picker->friends()) {
    EXPECT_NE(row["_friends_friend"].stringValue(), "1002");
    EXPECT_NE(row["_friends_friend"].stringValue(), "1010");
  }
  EXPECT_EQ(picker->btnTitle(), "邀请");
  EXPECT_EQ(picker->friendList()->rowHeight(), 63);

  // Typed into the bar, as the user types.
  struct Case {
    const char* text;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"elodie", {"1004"}},                  // accents and case ignored in names
      {"ÉLO", {"1004"}},                     // also in the typed text
      {"zoe", {"1005"}},
      {"STRASSE", {"1006"}},                 // full case folding
      {"FRIEND1", {"1011", "1012", "1013", "1014"}},
      {"o'b", {"1005"}},                     // quotes and punctuation are plain text
      {"\"zo", {"1005"}},
      {"' OR '1'='1", {}},
      {"%", {}},
      {"(21) 555", {"1005"}},                // mobiles by substring, as typed
      {"1234", {"1004"}},                    // the left-out 1010 also holds it, and stays out
      {"00013", {"1014"}},                   // the last row's
      {"0199136", {}},                       // never across two rows' mobiles
      {"\xcc\x81", {}},                      // a lone accent finds no name
      {"nobody", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    type(*picker, c.text);
    EXPECT_EQ(shownIds(*picker), c.ids);
    EXPECT_EQ(picker->friendList()->numberOfRowsInSection(0), c.ids.size());
  }
  // Emptying the text by hand shows everyone again.
  type(*picker, "");
  EXPECT_EQ(picker->friends().size(), 12u);

  // A change of the friend list reads the store again, and the text in the bar still applies;
  // so does the next appearance.
  type(*picker, "new");
  store_->rows.push_back(friendRow(2001, "New"));
  store_->rows.push_back(friendRow(2002, "Other"));
  Global::sendMessageToControllers(kTaskMsgFriendsRefresh, 0, base::Value());
  settle();
  EXPECT_EQ(store_->reads, 2);
  EXPECT_EQ(shownIds(*picker), (std::vector<std::string>{"2001"}));
  EXPECT_EQ(picker->searchResult().size(), 14u);
}

// A keystroke keeps the rows it still shows instead of copying them again: whatever came
// before (a narrower or wider text, a reload that changed the rows, rows set from outside),
// the rows shown are those a fresh search of the current list finds, with their current data.
TEST_F(FriendPickerTest, EveryKeystrokeShowsWhatAFreshSearchOfTheCurrentRowsFinds) {
  auto picker = push(base::make<InviteFriendViewController>());
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& row : picker->friends()) out.push_back(row["_friends_name"].stringValue());
    return out;
  };
  auto expected = [&](const std::string& text) {
    auto fresh = base::make<InviteFriendViewController>();
    fresh->reloadFriends();
    fresh->searchFriends(text);
    std::vector<std::string> out;
    for (const auto& row : fresh->friends()) out.push_back(row["_friends_name"].stringValue());
    return out;
  };
  struct Step {
    const char* text;
    const char* before;  // "reload": a row renamed and the list read again; "set": rows set
  };
  const Step steps[] = {
      {"friend", ""},    {"friend0", ""},   {"friend1", ""},  {"friend", ""},  {"friend01", ""},
      {"friend01", ""},  {"friend0", ""},   {"friend0", "reload"}, {"13800000", ""}, {"", ""},
      {"friend1", "set"}, {"friend", "set"}, {"", "set"},     {"x", ""},       {"", ""},
  };
  int renamed = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.before) + " then " + step.text);
    if (std::string(step.before) == "reload") {
      // Rows at the positions shown change; the same text must show the new names.
      store_->rows[1] = friendRow(1002, base::format("Friend0%d renamed", ++renamed));
      store_->rows.erase(store_->rows.begin());
      picker->reloadFriends();
    } else if (std::string(step.before) == "set") {
      picker->setFriends({friendRow(9001, "Set From Outside")});
    }
    picker->searchFriends(step.text);
    EXPECT_EQ(names(), expected(step.text));
  }
}

TEST_F(FriendPickerTest, TheSearchBarShowsCancelWhileEditingAndCancelRestoresTheListAndTheChoice) {
  auto picker = push(base::make<InviteFriendViewController>());
  ui::SearchBar* bar = picker->searchBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->placeholder(), "搜索好友");
  EXPECT_EQ(bar->autocorrectionType, ui::TextAutocorrectionType::No);
  EXPECT_EQ(bar->autocapitalizationType, ui::TextAutocapitalizationType::None);
  EXPECT_EQ(bar->backgroundView()->superview(), nullptr) << "the header shows through";
  const double width = picker->contentView()->contentArea().width();
  EXPECT_EQ(picker->searchBarFrame(), gfx::Rect(0, 0, width, 44));
  EXPECT_EQ(bar->frame(), gfx::Rect(0, 0, width, 44));
  EXPECT_EQ(picker->friendList()->tableHeaderView(), bar->superview());
  EXPECT_FALSE(bar->showsCancelButton());

  tap(*picker, 1);  // 1002, before any search
  ASSERT_TRUE(bar->becomeFirstResponder());
  EXPECT_TRUE(bar->showsCancelButton());
  bar->searchField()->insertText("friend0");
  ASSERT_EQ(picker->friends().size(), 10u);
  tap(*picker, 4);  // 1005, inside the search
  // The search key only hides the keyboard; the text and its rows stay.
  bar->searchField()->returnKey();
  EXPECT_FALSE(bar->isFirstResponder());
  EXPECT_FALSE(bar->showsCancelButton());
  EXPECT_EQ(picker->friends().size(), 10u);
  EXPECT_EQ(bar->text(), "friend0");

  // Both chosen friends are marked in the search result.
  auto markOf = [&](std::size_t row) {
    auto cell = picker->friendList()->cellForRowAtIndexPath(ui::IndexPath(0, row));
    auto* mark = cell ? InviteFriendViewController::chosenMarkOf(*cell) : nullptr;
    return mark ? mark->image() : nullptr;
  };
  EXPECT_EQ(markOf(1), gfx::Image::named("setting_seeOrNot_yes"));
  EXPECT_EQ(markOf(4), gfx::Image::named("setting_seeOrNot_yes"));
  EXPECT_EQ(markOf(0), gfx::Image::named("setting_seeOrNot_no"));

  ASSERT_TRUE(bar->becomeFirstResponder());
  bar->searchField()->insertText("9");
  ASSERT_EQ(shownIds(*picker), (std::vector<std::string>{"1010"}));
  ASSERT_TRUE(driver_->tap(*bar->cancelButton()));
  settle();
  EXPECT_EQ(bar->text(), "");
  EXPECT_FALSE(bar->isFirstResponder()) << "the keyboard goes";
  EXPECT_FALSE(bar->showsCancelButton());
  EXPECT_EQ(picker->friends().size(), 14u);
  EXPECT_EQ(picker->friendList()->numberOfRowsInSection(0), 14u);
  EXPECT_EQ(markOf(1), gfx::Image::named("setting_seeOrNot_yes"));
  EXPECT_EQ(markOf(4), gfx::Image::named("setting_seeOrNot_yes"));
  EXPECT_EQ(picker->resultLabel()->text(), "2 已选择");

  picker->confirm();
  settle();
  ASSERT_EQ(opener_->results.size(), 1u);
  EXPECT_EQ(opener_->results[0].count(), 2u);
  EXPECT_TRUE(opener_->results[0]["1002"].isPresent());
  EXPECT_TRUE(opener_->results[0]["1005"].isPresent());
}

TEST_F(FriendPickerTest, WithoutTheInviteButtonTheListTakesTheWholeContentArea) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide);
    auto picker = base::make<InviteFriendViewController>();
    picker->setHideInviteButton(hide);
    push(picker);
    const gfx::Rect area = picker->contentView()->contentArea();
    EXPECT_EQ(picker->friendList()->frame().maxY(), area.maxY() - (hide ? 0 : 40));
    EXPECT_EQ(picker->confirmButton() == nullptr, hide);
    if (!hide) {
      EXPECT_EQ(picker->confirmButton()->frame(), gfx::Rect(80, area.maxY() - 35, 160, 40));
      EXPECT_EQ(picker->confirmButton()->titleForState(ui::kControlStateNormal), "邀请");
    }
    // The count sits on the navigation bar.
    EXPECT_EQ(picker->resultLabel()->superview(), picker->tabrinNavigationBar().get());
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(FriendPickerTest, TheListTogglesItsChoiceAndHandsTheIdsOnlyWhenNotEmpty) {
  auto picker = push(base::make<InviteFriendViewController>());
  picker->confirm();
  EXPECT_TRUE(opener_->results.empty());
  EXPECT_EQ(nav_->topViewController(), picker);

  tap(*picker, 0);
  EXPECT_EQ(picker->resultLabel()->text(), "1 已选择");
  tap(*picker, 0);
  EXPECT_EQ(picker->resultLabel()->text(), "0 已选择");
  tap(*picker, 0);
  tap(*picker, 2);
  tap(*picker, 0);
  EXPECT_EQ(picker->selectedDic().count(), 1u);
  EXPECT_TRUE(picker->selectedDic()["1003"].isPresent());
  EXPECT_EQ(picker->resultLabel()->text(), "1 已选择");
  auto cell = picker->friendList()->cellForRowAtIndexPath(ui::IndexPath(0, 2));
  ASSERT_TRUE(cell);
  auto* mark = InviteFriendViewController::chosenMarkOf(*cell);
  ASSERT_TRUE(mark && mark->image());
  EXPECT_EQ(mark->image(), gfx::Image::named("setting_seeOrNot_yes"));

  picker->confirm();
  settle();
  ASSERT_EQ(opener_->results.size(), 1u);
  EXPECT_EQ(opener_->results[0].count(), 1u);
  EXPECT_TRUE(opener_->results[0]["1003"].isPresent());
  EXPECT_EQ(nav_->topViewController(), root_);
}

TEST_F(FriendPickerTest, MentionModeStopsAtTenAndPlayerModeDoesNot) {
  struct Case {
    int mode;
    int preselected;  // friends of the opener's choice, not in the rows
    int taps;
    std::size_t chosen;
    bool refused;
  };
  const Case cases[] = {
      {SelectAtFriendListController::kMentionMode, 0, 10, 10, false},
      {SelectAtFriendListController::kMentionMode, 0, 11, 10, true},
      {SelectAtFriendListController::kMentionMode, 8, 3, 10, true},
      {SelectAtFriendListController::kPlayerMode, 0, 14, 14, false},
      {SelectAtFriendListController::kPlayerMode, 8, 14, 22, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", " << c.preselected << " chosen before, " << c.taps
                                      << " taps");
    auto picker = base::make<SelectAtFriendListController>();
    EXPECT_EQ(picker->mode(), 0);
    picker->setMode(c.mode);
    for (int i = 0; i < c.preselected; ++i) {
      auto f = base::make<DMFriend>();
      f->serverId = std::to_string(3001 + i);
      picker->selectedDic().set(f->serverId, base::Value("1"));
      picker->selectedFriendArr().push_back(f);
    }
    push(picker);
    for (int i = 0; i < c.taps; ++i) tap(*picker, static_cast<std::size_t>(i));
    EXPECT_EQ(picker->selectedDic().count(), c.chosen);
    EXPECT_EQ(picker->selectedFriendArr().size(), c.chosen);
    EXPECT_EQ(picker->resultLabel()->text(), base::format("%d 已选择", static_cast<int>(c.chosen)));
    if (c.refused) {
      const std::string refusedId = std::to_string(1001 + c.taps - 1);
      EXPECT_EQ(toastText(), "最多只能选择10人");
      EXPECT_FALSE(picker->selectedDic()[refusedId].isPresent());
      // After giving one up, another can be chosen.
      tap(*picker, 0);
      tap(*picker, static_cast<std::size_t>(c.taps - 1));
      EXPECT_EQ(picker->selectedFriendArr().size(), 10u);
      EXPECT_TRUE(picker->selectedDic()[refusedId].isPresent());
    }
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(FriendPickerTest, PreselectedFriendsCountAndTheResultKeepsTheOrderOfChoosing) {
  auto picker = base::make<SelectAtFriendListController>();
  picker->setBtnTitle("完成");
  // The opener's two mentioned friends, in its order; one id looks like quoted predicate text.
  store_->rows[0] = friendRow(1001, "Quote");
  store_->rows[0].set("_friends_friend", base::Value("10' OR '1"));
  for (const char* id : {"1009", "10' OR '1"}) {
    picker->selectedDic().set(id, base::Value("1"));
    auto f = base::make<DMFriend>();
    f->serverId = id;
    picker->selectedFriendArr().push_back(f);
  }
  push(picker);
  EXPECT_EQ(picker->resultLabel()->text(), "2 已选择");
  EXPECT_EQ(picker->confirmButton()->titleForState(ui::kControlStateNormal), "完成");

  // Searching narrows the rows; a tap chooses the friend of the filtered row.
  picker->searchFriends("Friend05");
  ASSERT_EQ(picker->friends().size(), 1u);
  tap(*picker, 0);
  picker->cancelSearch();
  tap(*picker, 2);  // 1003
  tap(*picker, 0);  // the quoted id: given up, compared as a plain value
  EXPECT_EQ(ids(*picker), (std::vector<std::string>{"1009", "1006", "1003"}));
  EXPECT_FALSE(picker->selectedDic()["10' OR '1"].isPresent());
  EXPECT_EQ(picker->selectedFriendArr()[1]->name, "Friend05");
  EXPECT_EQ(picker->selectedFriendArr()[1]->mobile, "13800000005");

  // Only the records go back, under "FriendArr"; the screen closes.
  picker->confirm();
  settle();
  ASSERT_EQ(opener_->results.size(), 1u);
  const base::Value& result = opener_->results[0];
  EXPECT_EQ(result.count(), 1u);
  ASSERT_EQ(result["FriendArr"].count(), 3u);
  EXPECT_EQ(result["FriendArr"][1].objectAs<DMFriend>()->serverId, "1006");
  EXPECT_EQ(nav_->topViewController(), root_);
}

TEST_F(FriendPickerTest, GivingEveryoneUpLeavesThePickerOpenAndTheOpenerUnchanged) {
  auto picker = push(base::make<SelectAtFriendListController>());
  tap(*picker, 1);
  tap(*picker, 1);
  EXPECT_TRUE(picker->selectedFriendArr().empty());
  picker->confirm();
  settle();
  EXPECT_TRUE(opener_->results.empty());
  EXPECT_EQ(nav_->topViewController(), picker);
}

TEST_F(FriendPickerTest, RendersChosenMarksAndTheCount) {
  auto picker = base::make<SelectAtFriendListController>();
  picker->setBtnTitle("完成");
  push(picker);
  for (std::size_t row : {0u, 2u, 3u}) tap(*picker, row);
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("friend_picker");
  ASSERT_TRUE(image);
  // The marks: orange on the chosen rows, grey on the others.
  auto markArea = [&](std::size_t row) {
    auto cell = picker->friendList()->cellForRowAtIndexPath(ui::IndexPath(0, row));
    const ui::View* mark = InviteFriendViewController::chosenMarkOf(*cell);
    const gfx::Point o = mark->convertPointToView(gfx::Point(0, 0), nullptr);
    return gfx::Rect(o.x, o.y, mark->bounds().width(), mark->bounds().height());
  };
  for (std::size_t row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    const bool chosen = row == 0 || row == 2 || row == 3;
    EXPECT_EQ(controls_test::hasInk(*image, markArea(row), 0xf0, 0x8a, 0x24), chosen);
    EXPECT_EQ(controls_test::hasInk(*image, markArea(row), 0xb0, 0xb7, 0xbd), !chosen);
  }
  auto* confirm = picker->confirmButton();
  const gfx::Point c = confirm->convertPointToView(gfx::Point(5, confirm->bounds().height() / 2), nullptr);
  EXPECT_TRUE(probe(*image, c.x, c.y).near(0x2d, 0x9c, 0x5a, 30)) << probe(*image, c.x, c.y);
  EXPECT_EQ(picker->resultLabel()->text(), "3 已选择");
}

}  // namespace
}  // namespace friend_picker_test
