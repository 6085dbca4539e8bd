// The picker of friends to share with: the ticks against the maximum (10 with the eleventh
// refused and the toast, no limit below 1, stale ids counted but not returned), the search
// over names and numbers taken literally, the result handed to the delegate, re-reads keeping
// the ticks, and a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/FullPinyin.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/PersonalMessage/Controllers/FriendPickerController.h"
#include "UI/PersonalMessage/Controllers/FriendPickerDelegate.h"
#include "UI/PersonalMessage/Views/FriendPickerCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace friend_picker_controller_test {
namespace {

using base::Value;
using controls_test::probe;

constexpr const char* kMe = "40001";

Value friendRow(const std::string& id, const std::string& name, const std::string& mobile = "") {
  return Value::dictionary({{"_friends_friend", Value(id)},
                            {"_friends_name", Value(name)},
                            {"_friends_mobile", Value(mobile)},
                            {"_friends_avatar", Value("")},
                            {"_friends_fstate", Value("2")},
                            {"_friends_ustate", Value("2")},
                            {"_friends_pinyin", Value(FullPinyin::stringByMixingWithPinyin(name))}});
}

// The store's read of the confirmed friends (100024 for the signed-in user).
class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type != kTaskMsgReadFriends) return {};
    ++reads;
    EXPECT_EQ(arg.stringValue(), kMe);
    return rows.copy();
  }
  Value rows = Value::array();
  int reads = 0;
};

// The opener: records each result; it does not pop the picker.
class Opener : public FriendPickerDelegate {
 public:
  void friendPickerDidPickFriends(FriendPickerController& picker, const std::vector<Value>& friends) override {
    pickers.push_back(&picker);
    std::vector<std::string> ids;
    for (const Value& row : friends) ids.push_back(row["_friends_friend"].stringValue());
    results.push_back(ids);
  }
  std::vector<FriendPickerController*> pickers;
  std::vector<std::vector<std::string>> results;
};

class FriendPickerControllerTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    bus_ = base::make<Bus>();
    Global::registerMessageHandle(bus_);
    opener_ = std::make_shared<Opener>();
  }
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    picker_.reset();
    root_.reset();
    env_.runUntilIdle();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  void withFriends(int n) {
    for (int i = 1; i <= n; ++i) bus_->rows.append(friendRow(std::to_string(i), "好友" + std::to_string(i)));
  }
  void open(const std::vector<std::string>& ids, int maxCount) {
    picker_ = base::make<FriendPickerController>();
    picker_->initWithIdList(ids, maxCount);
    picker_->setDelegate(opener_);
    root_ = base::make<BaseViewController>();
    nav_ = ui::NavigationController::create(root_);
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    nav_->pushViewController(picker_, false);
    window_->layoutIfNeeded();
    env_.fastForwardUntilNoTasksRemain(60);
  }
  // Taps the shown row whose friend id is `id`.
  void tap(const std::string& id) {
    const auto& shown = picker_->displayList();
    for (std::size_t r = 0; r < shown.size(); ++r) {
      if (shown[r]["_friends_friend"].stringValue() == id) {
        picker_->didSelectRowAtIndexPath(*picker_->friendTable(), ui::IndexPath(0, r));
        return;
      }
    }
    ADD_FAILURE() << "no shown row for " << id;
  }
  // The row as the picker fills it (also rows scrolled out of sight).
  bool shownTicked(std::size_t row) {
    auto cell = std::dynamic_pointer_cast<FriendPickerCell>(
        picker_->cellForRowAtIndexPath(*picker_->friendTable(), ui::IndexPath(0, row)));
    return cell && cell->checkBtn()->isSelected();
  }
  // Types the text over what the bar holds, as the keyboard does (an empty text erases).
  void search(const std::string& text) {
    ui::TextField* field = picker_->searchBar()->searchField();
    while (!field->text().empty()) field->deleteBackward();
    if (!text.empty()) field->insertText(text);
  }
  std::vector<std::string> shownNames() const {
    std::vector<std::string> out;
    for (const Value& row : picker_->displayList()) out.push_back(row["_friends_name"].stringValue());
    return out;
  }
  std::string toastText() const { return TabrinToast::instance()->msgLabel().text(); }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<Opener> opener_;
  std::shared_ptr<BaseViewController> root_;
  std::shared_ptr<ui::NavigationController> nav_;
  std::shared_ptr<FriendPickerController> picker_;
};

TEST_F(FriendPickerControllerTest, TicksStopAtTheMaximumWithTheToastAndBelowOneThereIsNoLimit) {
  struct Case {
    int maxCount;
    int storedMax;
    std::size_t ticksAccepted;  // of 12 friends tapped in order
  };
  for (const Case& c : {Case{10, 10, 10}, Case{1, 1, 1}, Case{0, 2147483647, 12}, Case{-3, 2147483647, 12}}) {
    SCOPED_TRACE(c.maxCount);
    bus_->rows = Value::array();
    withFriends(12);
    TabrinToast::instance()->msgLabel().setText("");
    open({}, c.maxCount);
    EXPECT_EQ(picker_->maxCount(), c.storedMax);
    for (int i = 1; i <= 12; ++i) tap(std::to_string(i));
    env_.fastForwardUntilNoTasksRemain(60);
    EXPECT_EQ(picker_->idSet().size(), c.ticksAccepted);
    for (std::size_t r = 0; r < 12; ++r) EXPECT_EQ(shownTicked(r), r < c.ticksAccepted) << r;
    if (c.ticksAccepted < 12) {
      EXPECT_EQ(toastText(), "您最多只可以选择" + std::to_string(c.maxCount) + "位好友~~");
      // Unticking one makes room for the refused one.
      tap("1");
      tap("12");
      EXPECT_EQ(picker_->idSet().count("1"), 0u);
      EXPECT_EQ(picker_->idSet().count("12"), 1u);
      EXPECT_TRUE(shownTicked(11));
    } else {
      EXPECT_EQ(toastText(), "");
    }
  }
}

TEST_F(FriendPickerControllerTest, GivenIdsStartTickedAndStaleOnesCountButAreNotReturned) {
  withFriends(3);
  // "999" is no longer a friend: it still takes one of the two places.
  open({"2", "999"}, 2);
  EXPECT_FALSE(shownTicked(0));
  EXPECT_TRUE(shownTicked(1));
  tap("3");
  env_.fastForwardUntilNoTasksRemain(60);
  EXPECT_EQ(toastText(), "您最多只可以选择2位好友~~");
  EXPECT_EQ(picker_->idSet(), (std::set<std::string>{"2", "999"}));
  picker_->actionConfirm();
  ASSERT_EQ(opener_->results.size(), 1u);
  EXPECT_EQ(opener_->results[0], (std::vector<std::string>{"2"}));
  EXPECT_EQ(opener_->pickers[0], picker_.get());
  // The picker never closes itself.
  EXPECT_EQ(nav_->topViewController(), picker_);
}

TEST_F(FriendPickerControllerTest, SearchMatchesNamesAnyCaseAndNumbersLiterally) {
  for (Value row : {friendRow("1", "Li Lei", "13912345678"), friendRow("2", "LILY"), friendRow("3", "zhang", "li-139"),
                    friendRow("4", "O'Brien"), friendRow("5", "Émile"), friendRow("6", "李四", "13800001111"),
                    friendRow("7", "back\\slash")}) {
    bus_->rows.append(row);
  }
  open({}, 10);
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"li", {"Li Lei", "LILY", "zhang"}},
      {"LI", {"Li Lei", "LILY"}},  // the number is matched exactly
      {"EMI", {"Émile"}},
      {"139", {"Li Lei", "zhang"}},
      {"'", {"O'Brien"}},
      {"\\", {"back\\slash"}},
      {"%", {}},
      // The pinyin keys the friend list searches are not used here.
      {"ls", {}},
      {"", {"Li Lei", "LILY", "zhang", "O'Brien", "Émile", "李四", "back\\slash"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    search(c.text);
    EXPECT_EQ(shownNames(), c.names);
    EXPECT_EQ(picker_->friendTable()->numberOfRowsInSection(0), c.names.size());
  }
  // Cancelling shows everyone and leaves the text in the bar.
  search("lily");
  ASSERT_EQ(shownNames().size(), 1u);
  picker_->searchBarCancelButtonClicked(*picker_->searchBar());
  EXPECT_EQ(shownNames().size(), 7u);
  EXPECT_FALSE(picker_->filterText().has_value());
  EXPECT_EQ(picker_->searchBar()->text(), "lily");
}

TEST_F(FriendPickerControllerTest, TheResultIsEveryTickedFriendInListOrderAndTicksSurviveReReads) {
  withFriends(5);
  open({}, 10);
  tap("4");
  tap("2");
  search("好友5");
  tap("5");
  // Hidden by the search, the ticks of 2 and 4 still count and are still returned.
  search("好友1");
  picker_->actionConfirm();
  // A re-read after the friend table changed keeps the ticks; a friend gone is dropped.
  bus_->rows = Value::array({friendRow("5", "好友5"), friendRow("2", "好友2"), friendRow("6", "好友6")});
  for (int type : {kTaskMsgSaveFriends, kTaskMsgSaveMoreFriends, kTaskMsgFriendsRefresh}) {
    EXPECT_FALSE(picker_->handleMessage(type, 0, Value()));
  }
  EXPECT_EQ(bus_->reads, 4);
  EXPECT_FALSE(picker_->handleMessage(kTaskMsgReadFriends, 0, Value()));
  EXPECT_EQ(bus_->reads, 4);
  picker_->actionConfirm();
  // Nothing ticked: the delegate still hears, with an empty list.
  picker_->searchBarCancelButtonClicked(*picker_->searchBar());
  for (const char* id : {"5", "2"}) tap(id);
  picker_->actionConfirm();
  ASSERT_EQ(opener_->results.size(), 3u);
  EXPECT_EQ(opener_->results[0], (std::vector<std::string>{"2", "4", "5"}));
  EXPECT_EQ(opener_->results[1], (std::vector<std::string>{"5", "2"}));
  EXPECT_TRUE(opener_->results[2].empty());
}

TEST_F(FriendPickerControllerTest, RendersTheBarTheBorderedListTheTicksAndTheConfirmButton) {
  for (Value row : {friendRow("1", "林晓"), friendRow("2", "Li Lei"), friendRow("3", "王老师")}) bus_->rows.append(row);
  open({"2"}, 10);
  auto* table = picker_->friendTable();
  const gfx::Rect area = table->superview()->bounds();
  EXPECT_EQ(picker_->searchBar()->frame().height(), 44);
  EXPECT_EQ(picker_->searchBar()->placeholder(), "搜索联系人");
  EXPECT_EQ(table->frame().minY(), picker_->searchBar()->frame().maxY());
  EXPECT_EQ(picker_->confirmButton()->frame().size, gfx::Size(70, 30));
  EXPECT_DOUBLE_EQ(picker_->confirmButton()->frame().midX(), area.midX());
  auto cell = std::dynamic_pointer_cast<FriendPickerCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  ASSERT_TRUE(cell);
  const double W = cell->frame().width();
  EXPECT_EQ(cell->frame().height(), 60);
  EXPECT_EQ(cell->checkBtn()->frame(), gfx::Rect(W - 30, 20, 20, 20));
  EXPECT_EQ(cell->nameLabel()->frame(), gfx::Rect(62, 20, W - 97, 20));
  EXPECT_FALSE(cell->checkBtn()->isUserInteractionEnabled());

  auto image = controls_test::renderScreen("friend-picker");
  ASSERT_TRUE(image);
  auto inWindow = [&](ui::View& v, const gfx::Rect& r) { return v.convertRectToView(r, window_.get()); };
  // The ticked row's tick is cyan; the others' grey ring has no cyan.
  auto tick = [&](std::size_t row) {
    auto c = std::dynamic_pointer_cast<FriendPickerCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, row)));
    return inWindow(*c->checkBtn(), c->checkBtn()->bounds());
  };
  EXPECT_TRUE(controls_test::hasInk(*image, tick(1), 0x1f, 0xb5, 0xc9, 30));
  EXPECT_FALSE(controls_test::hasInk(*image, tick(0), 0x1f, 0xb5, 0xc9, 30));
  // The list's grey border at its left edge, under the last row.
  const gfx::Rect t = inWindow(*table, table->bounds());
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(t.minX(), t.maxY() - 40, 1.5, 10), 206, 206, 206, 20));
  // The cyan confirm button.
  const gfx::Rect b = inWindow(*picker_->confirmButton(), picker_->confirmButton()->bounds());
  EXPECT_TRUE(probe(*image, b.minX() + 6, b.midY() - 8).near(0x0e, 0x7c, 0x8c, 30)) << probe(*image, b.minX() + 6, b.midY() - 8);
}

}  // namespace
}  // namespace friend_picker_controller_test
