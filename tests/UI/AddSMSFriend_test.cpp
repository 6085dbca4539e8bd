// The close-friend invitation screen: friend rows without the secretary, the three row
// states, inviting a friend (the row shown, no carrier check on the phone), the contact
// picker with one number sending at once and several opening the chooser, the carrier prefix
// table with "+86" and dashes, the search, updated rows while open, the help page, a render.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PeoplePickerNavigationController.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/PersonalMessage/Controllers/AddSMSFriendController.h"
#include "UI/PersonalMessage/Views/AddSMSFriendCell.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace add_sms_friend_test {
namespace {

using base::Value;
using controls_test::probe;

constexpr const char* kMe = "40001";

// A row as the friend list hands it over. The state "2" shows as a close friend, "1" as being
// invited, and "0" as free to invite; nullopt leaves the field out, which shows like "0".
Value friendRow(const std::string& id, const std::string& name, const std::string& mobile,
                std::optional<std::string> smsState = "0", bool secretary = false, const std::string& alias = "") {
  Value row = Value::dictionary({{"_friends_friend", Value(id)},
                                 {"_friends_name", Value(name)},
                                 {"_friends_alias", Value(alias)},
                                 {"_friends_avatar", Value("")},
                                 {"_friends_mobile", Value(mobile)},
                                 {"_friends_flag", Value(secretary)}});
  if (smsState) row.set("_friends_fsmsstate", Value(*smsState));
  return row;
}

// Records what the screen sends.
class Bus : public MessageHandle {
 public:
  // Every message is kept, whatever its type, and answered with an empty value; invitations()
  // picks out the requests afterwards.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> invitations() const {
    std::vector<std::pair<int, Value>> out;
    for (const auto& s : sent)
      if (s.first == kTaskMsgSmsInviteRequest) out.push_back(s);
    return out;
  }
  // Grows in sending order until a test clears it, which a test with several cases on one screen
  // must do between them.
  std::vector<std::pair<int, Value>> sent;
};

// The request's fields, all of them, as one comparable list.
std::vector<std::pair<std::string, std::string>> fieldsOf(const Value& request) {
  // A value that is not a dictionary gives an empty list. Because every entry is copied, a field
  // too many fails a comparison just as a missing one does.
  std::vector<std::pair<std::string, std::string>> out;
  if (auto d = request.dictionaryRef()) {
    for (const auto& [k, v] : d->entries()) out.push_back({k, v.stringValue()});
  }
  // Sorted by key, so the expected lists do not depend on the dictionary's own order.
  std::sort(out.begin(), out.end());
  return out;
}

class AddSMSFriendTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The toast is one shared instance that keeps its last text. Without this, a text left by an
    // earlier test would be read as one shown by this test.
    TabrinToast::instance()->msgLabel().setText("");
    bus_ = base::make<Bus>();
    // From here on the requests the screen sends arrive at the bus, where the tests read them.
    Global::registerMessageHandle(bus_);
  }
  // The screen reference goes first, then the address book's test people are withdrawn, and the
  // session is released after the base fixture has taken down its part.
  void TearDown() override {
    screen_.reset();
    base::AddressBook::setPeopleForTesting(std::nullopt);
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
  }
  // The screen as the friend list opens it: by name, with its rows.
  void open(const std::vector<Value>& rows) {
    const base::Class* cls = base::Class::named("AddSMSFriendController");
    ASSERT_NE(cls, nullptr);
    screen_ = std::dynamic_pointer_cast<AddSMSFriendController>(cls->createInstance());
    ASSERT_TRUE(screen_);
    Value list = Value::array();
    for (const Value& r : rows) list.append(r);
    // The rows are handed over before the push, so the screen has its friends when its view is
    // built; the count label is made from them.
    screen_->initWithJS(Value::dictionary({{"friends", list}}));
    show(root_);
    nav_->pushViewController(screen_, false);
    window_->layoutIfNeeded();
    settle();
  }
  // Asks the screen as the table's data source, so it gives a cell for the list in force at that
  // moment, full or searched, without waiting for the table to reload. A cell of another class
  // comes back as null.
  std::shared_ptr<AddSMSFriendCell> cellAt(std::size_t row) {
    return std::dynamic_pointer_cast<AddSMSFriendCell>(
        screen_->cellForRowAtIndexPath(*screen_->table(), ui::IndexPath(0, row)));
  }
  // Reads the names through the same data source calls the table uses, so the result is what the
  // user would see in the current mode, in row order.
  std::vector<std::string> shownNames() {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < screen_->numberOfRowsInSection(*screen_->table(), 0); ++r)
      out.push_back(cellAt(r)->name()->text());
    return out;
  }
  void type(const std::string& text) {
    // Deletes and inserts through the field as a keyboard would, instead of setting the bar's
    // text. The old text is gone before the new one goes in, so each change of text passes through
    // an empty field.
    ui::TextField* field = screen_->searchBar()->searchField();
    while (!field->text().empty()) field->deleteBackward();
    if (!text.empty()) field->insertText(text);
  }
  // Opens the contact picker from the contacts tab and picks the first person.
  void pickContact(const base::AddressBookPerson& person) {
    // The address book holds this person alone, so index 0 below is sure to be the one passed in.
    base::AddressBook::setPeopleForTesting(std::vector<base::AddressBookPerson>{person});
    screen_->contactsTab()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    auto picker = std::dynamic_pointer_cast<ui::PeoplePickerNavigationController>(nav_->presentedViewController());
    ASSERT_TRUE(picker);
    // Picks the person as a whole, not one of the numbers; what follows depends on how many
    // numbers the person has. The dismissal is checked after settle(), once the closing has run.
    picker->selectPerson(0);
    settle();
    EXPECT_EQ(nav_->presentedViewController(), nullptr) << "the picker always goes";
  }
  std::string toastText() const { return TabrinToast::instance()->msgLabel().text(); }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<AddSMSFriendController> screen_;
};

TEST_F(AddSMSFriendTest, RowsLeaveOutTheSecretaryAndShowTheCloseFriendState) {
  // Four rows of which one is the secretary. The second friend has an alias of two blanks and is
  // shown by name, while the third has a real alias, which takes the place of the name.
  open({friendRow("1", "林晓", "13912345678", "2"), friendRow("10000", "小秘书", "", "0", true),
        friendRow("2", "Li Lei", "18912345678", "1", false, "  "), friendRow("3", "王老师", "", std::nullopt, false, "王师")});
  EXPECT_EQ(screen_->campusFriendArr().size(), 3u);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"林晓", "Li Lei", "王师"}));
  // The count is taken after the secretary is left out: 3, not 4.
  EXPECT_EQ(screen_->friendsCountLabel()->text(), "全部3个");
  struct Case {
    std::size_t row;
    const char* title;
    bool enabled;
    bool image;
    gfx::Color background;
  };
  for (const Case& c : {Case{0, "密友", false, true, gfx::Color::clear()},
                        Case{1, "邀请中...", false, false, gfx::Color::fromRGB255(118, 110, 104)},
                        Case{2, "添加密友", true, false, gfx::Color::fromRGB255(82, 120, 45)}}) {
    SCOPED_TRACE(c.title);
    auto cell = cellAt(c.row);
    ui::Button* button = cell->statusBtn();
    EXPECT_EQ(button->titleForState(ui::kControlStateNormal), c.title);
    // Just the button that can still start an invitation is enabled; a close friend and a pending
    // invitation leave nothing to press.
    EXPECT_EQ(button->isEnabled(), c.enabled);
    EXPECT_EQ(button->imageForState(ui::kControlStateNormal) != nullptr, c.image);
    EXPECT_EQ(button->backgroundColor(), c.background);
    EXPECT_EQ(button->frame(), gfx::Rect(205, 13, 70, 30));
    // The tag is the row's index in the shown list. Li Lei comes third in the input but has tag 1,
    // as the secretary before him takes no row.
    EXPECT_EQ(button->tag(), static_cast<int>(c.row));
  }
  // A later update reaching the screen while it is open keeps the secretary out too.
  EXPECT_FALSE(screen_->handleMessage(kTaskMsgFriendsForInvite, 0,
                                      Value::array({friendRow("10000", "小秘书", "", "0", true),
                                                    friendRow("4", "新朋友", "13300001111")})));
  // The update replaces the list: the three earlier friends are gone and the one new friend is
  // left.
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"新朋友"}));
  // The count is the one of the screen as it was built.
  EXPECT_EQ(screen_->friendsCountLabel()->text(), "全部3个");
}

TEST_F(AddSMSFriendTest, InvitingAFriendSendsTheShownRowsIdWithoutACarrierCheck) {
  open({friendRow("1", "Li Lei", "13912345678"), friendRow("2", "张三", "13800001111"),
        friendRow("3", "li na", "13900002222"), friendRow("4", "Olivia", "18900003333"), friendRow("5", "Alice", "")});
  // The third row of the full list.
  cellAt(2)->statusBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  // The third search result for "li": Olivia, not the third friend.
  screen_->searchBarTextDidBeginEditing(*screen_->searchBar());
  // The match ignores case and may lie anywhere in the name: "li" is found in Li Lei, li na,
  // Olivia and Alice, and leaves out 张三.
  type("li");
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Li Lei", "li na", "Olivia", "Alice"}));
  // Row 2 is now Olivia with id 4, while in the full list the same index is li na with id 3. An
  // index looked up in the wrong list would send "3" a second time.
  cellAt(2)->statusBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  const auto sent = bus_->invitations();
  ASSERT_EQ(sent.size(), 2u);
  using Fields = std::vector<std::pair<std::string, std::string>>;
  // For a friend the "mobile" field carries the friend's id and the type is "1". A number from the
  // contacts goes out in the same field with the type "0" and an alias.
  EXPECT_EQ(fieldsOf(sent[0].second), (Fields{{"mobile", "3"}, {"type", "1"}}));
  EXPECT_EQ(fieldsOf(sent[1].second), (Fields{{"mobile", "4"}, {"type", "1"}}));
  // Both friends' own numbers differ in outcome under the contacts' check: 139 would be refused
  // there. No toast here shows that the check is not applied to friends.
  EXPECT_EQ(toastText(), "");
}

TEST_F(AddSMSFriendTest, AContactsNumberMustBeChinaTelecomsAndIsSentAsItsLastElevenDigits) {
  open({friendRow("1", "林晓", "")});
  struct Case {
    const char* written;
    const char* sent;  // nullptr: refused with the toast
  };
  // Accepted are numbers starting with 133, 153, 180, 189 and 1349. 13401234567 shares 134 but not
  // the fourth digit and is refused, and 1331234567 has a fitting prefix but ten digits. "+86
  // 133-1234-5678" has 13 digits once the signs are gone, and the last eleven are 13312345678.
  const std::vector<Case> cases = {
      {"13312345678", "13312345678"},        {"15312345678", "15312345678"},
      {"18012345678", "18012345678"},        {"18912345678", "18912345678"},
      {"13491234567", "13491234567"},        {"+86 133-1234-5678", "13312345678"},
      {"+86-189 1234 5678", "18912345678"},  {"13912345678", nullptr},
      {"13401234567", nullptr},              {"1331234567", nullptr},
      {"18112345678", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // One screen serves every case, so the requests and the toast of the case before have to be
    // cleared, or a refusal would find an old request.
    bus_->sent.clear();
    TabrinToast::instance()->msgLabel().setText("");
    base::AddressBookPerson person;
    person.name = "王小明";
    person.firstName = "小明";
    person.lastName = "王";
    person.phones = {c.written};
    pickContact(person);
    const auto sent = bus_->invitations();
    if (c.sent) {
      ASSERT_EQ(sent.size(), 1u);
      using Fields = std::vector<std::pair<std::string, std::string>>;
      // The alias is the last name followed by the first name, and the number is sent without its
      // country code and signs.
      EXPECT_EQ(fieldsOf(sent[0].second), (Fields{{"alias", "王小明"}, {"mobile", c.sent}, {"type", "0"}}));
      EXPECT_EQ(toastText(), "");
    } else {
      // A refused number must do both: send nothing and show the toast.
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(toastText(), "只有对方是电信用户才能邀请！");
    }
  }
  // No number: nothing at all.
  bus_->sent.clear();
  pickContact(base::AddressBookPerson{"空", {}, "", "", "", std::nullopt});
  EXPECT_TRUE(bus_->invitations().empty());
}

TEST_F(AddSMSFriendTest, TwoNumbersOpenTheChooserAndTheChosenOneIsSent) {
  // The contacts way does not need any friends, so an empty list is enough.
  open({});
  base::AddressBookPerson person{"赵 云 子龙", {"189-1234-5678", "+86 13312345678"}, "子龙", "云", "赵", std::nullopt};
  pickContact(person);
  EXPECT_TRUE(bus_->invitations().empty()) << "nothing before a number is chosen";
  // Both numbers are already reduced to eleven digits when the chooser opens, so the rows show
  // what will be sent.
  EXPECT_EQ(screen_->phoneArr(), (std::vector<std::string>{"18912345678", "13312345678"}));
  // Put together from the name parts as 云, 赵, 子龙, and not taken from the full name "赵 云 子龙", which
  // has another order.
  EXPECT_EQ(screen_->contactName(), "云赵子龙");
  // The screen gives out a weak reference, which is locked here so the alert and its table stay
  // valid through the checks and the tap.
  auto alert = screen_->numberAlert().lock();
  ASSERT_TRUE(alert);
  EXPECT_TRUE(alert->isPresented());
  EXPECT_EQ(alert->view().title(), "选择手机号");
  SBTableView& table = alert->tableView();
  ASSERT_EQ(table.numberOfRowsInSection(0), 2u);
  // The leading blank belongs to the row's text alone; the request sent after the tap has the
  // number without it.
  EXPECT_EQ(table.cellForRowAtIndexPath(ui::IndexPath(0, 1))->textLabel()->text(), " 13312345678");
  EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(ui::IndexPath(0, 1)).height(), 50);
  auto image = controls_test::renderScreen("add-sms-friend-chooser");
  ASSERT_TRUE(image);

  // The chooser stands in a window of its own, the last in the application's list, so the tap
  // needs a driver for that window rather than for the test's main one.
  auto* overlay = ui::Application::sharedApplication().windows().back().get();
  ui::TouchDriver finger(std::static_pointer_cast<ui::Window>(overlay->shared_from_this()));
  ASSERT_TRUE(finger.tap(*table.cellForRowAtIndexPath(ui::IndexPath(0, 1))));
  settle();
  const auto sent = bus_->invitations();
  ASSERT_EQ(sent.size(), 1u);
  // The second row was tapped, so the second number must go out; the first, 18912345678, would
  // show that the row was ignored.
  EXPECT_EQ(sent[0].second["mobile"].stringValue(), "13312345678");
  EXPECT_EQ(sent[0].second["alias"].stringValue(), "云赵子龙");
  EXPECT_EQ(screen_->phoneStr(), "13312345678");
}

TEST_F(AddSMSFriendTest, SearchFollowsTheTextAndBlankOrUpdatesLeaveTheResults) {
  open({friendRow("1", "Li Lei", "13912345678"), friendRow("2", "张三", "13800001111"),
        friendRow("3", "O'Brien", "15013900000"), friendRow("4", "王五", "")});
  // Beginning to edit switches to the search mode at once, with no results yet, so the full list
  // disappears before a letter is typed.
  screen_->searchBarTextDidBeginEditing(*screen_->searchBar());
  EXPECT_TRUE(screen_->isSearchStatus());
  EXPECT_TRUE(shownNames().empty()) << "empty until text is entered";
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  // The cases run in this order on one screen, and the blank one relies on the one before it:
  // O'Brien is still there from "'". "139" is matched in the mobile numbers, at the start of
  // 13912345678 and in the middle of 15013900000.
  for (const Case& c : std::vector<Case>{{"LI", {"Li Lei"}},
                                         {"139", {"Li Lei", "O'Brien"}},
                                         {"'", {"O'Brien"}},
                                         {"   ", {"O'Brien"}},  // blank: the last results stay
                                         {"张", {"张三"}}}) {
    SCOPED_TRACE(c.text);
    type(c.text);
    EXPECT_EQ(shownNames(), c.names);
  }
  // An update while searching changes the full list, not the results shown.
  screen_->handleMessage(kTaskMsgFriendsForInvite, 0, Value::array({friendRow("5", "张飞", "")}));
  // 张飞 would match the text "张" too, yet it does not appear: the results are not worked out again
  // until the text changes.
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"张三"}));
  screen_->searchBarCancelButtonClicked(*screen_->searchBar());
  EXPECT_FALSE(screen_->isSearchStatus());
  EXPECT_EQ(screen_->searchBar()->text(), "");
  // Leaving the search shows the full list, which by now is the one the update brought.
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"张飞"}));
}

TEST_F(AddSMSFriendTest, TheHelpItemOpensTheRulesPageOfTheDownloadHost) {
  // The setting is shared by the whole test program, so its value is kept and put back at the end.
  const std::string saved = base::Settings::getString("download_host");
  base::Settings::set("download_host", Value("http://files.example.test"));
  open({});
  auto item = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(TabrinBarItem::kStyleAction);
  // True tells the caller that the screen has handled the item itself.
  EXPECT_TRUE(screen_->handleTabrinBarActionNormalItem(*item));
  settle();
  auto page = std::dynamic_pointer_cast<HelpInfoWebContainer>(nav_->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->titleStr(), "密友说明");
  EXPECT_EQ(page->urlStr(), "http://files.example.test/rules/sms.html");
  base::Settings::set("download_host", Value(saved));
}

TEST_F(AddSMSFriendTest, RendersTheTabsTheBarAndTheThreeButtonStates) {
  // One friend for each state, so the rows 0, 1 and 2 show the close friend, the pending
  // invitation and the invite button.
  open({friendRow("1", "林晓", "", "2"), friendRow("2", "Li Lei", "", "1"), friendRow("3", "王老师", "", "0")});
  auto image = controls_test::renderScreen("add-sms-friend");
  ASSERT_TRUE(image);
  ui::TableView* table = screen_->table();
  auto buttonIn = [&](std::size_t row) {
    // Asks the table here, unlike cellAt(), because the probes need the cell that is laid out on
    // the screen: its place in the window decides which pixels are read.
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath(0, row));
    auto* c = dynamic_cast<AddSMSFriendCell*>(cell.get());
    return c->statusBtn()->convertRectToView(c->statusBtn()->bounds(), window_.get());
  };
  // The invite button is green, the inviting one grey-brown; probes at the corners' inside,
  // away from the titles.
  const gfx::Rect invite = buttonIn(2);
  EXPECT_TRUE(probe(*image, invite.minX() + 6, invite.minY() + 6).near(82, 120, 45, 12))
      << probe(*image, invite.minX() + 6, invite.minY() + 6);
  const gfx::Rect inviting = buttonIn(1);
  EXPECT_TRUE(probe(*image, inviting.minX() + 6, inviting.minY() + 6).near(118, 110, 104, 12))
      << probe(*image, inviting.minX() + 6, inviting.minY() + 6);
  // The selection bar under the friends tab is orange.
  const gfx::Rect tab = screen_->friendsTab()->convertRectToView(screen_->friendsTab()->bounds(), window_.get());
  // Read 1.5 points above the tab's lower edge, at its middle, which falls on the thin bar and
  // clear of the tab's title.
  EXPECT_TRUE(probe(*image, tab.midX(), tab.maxY() - 1.5).near(0xf0, 0x8a, 0x24, 20)) << probe(*image, tab.midX(), tab.maxY() - 1.5);
}

TEST_F(AddSMSFriendTest, TheKeyboardSlidesTheTabsAwayAndTheSideMenuGestureClosesIt) {
  open({friendRow("1", "Li Lei", "")});
  ui::TableView* table = screen_->table();
  // The frame at rest; the later positions are all given relative to it.
  const gfx::Rect area = table->frame();
  // 58 points of tabs and 45 of search bar make 103. Moving the table up by 58 therefore hides
  // exactly the tabs and puts the search bar at the top.
  EXPECT_EQ(table->tableHeaderView()->frame().height(), 103);
  EXPECT_EQ(screen_->searchBar()->frame(), gfx::Rect(0, 58, 280, 45));
  // Not editing: the gesture is not the screen's.
  EXPECT_FALSE(screen_->handleMessage(kTaskMsgRevealDragBeganRight, 0, Value()));

  ASSERT_TRUE(screen_->searchBar()->becomeFirstResponder());
  settle();
  // The top moves up by 58 and the height gains the same 58 less the keyboard, so the lower edge
  // ends one keyboard height above its old place.
  EXPECT_EQ(table->frame(), gfx::Rect(area.minX(), area.minY() - 58, area.width(),
                                      area.height() - ui::Keyboard::kHeight + 58));
  // The gesture closes the keyboard, keeps the cancel button usable, and is consumed.
  screen_->searchBar()->setShowsCancelButton(true);
  // The buttons are disabled by hand first, so finding them enabled afterwards can be put down to
  // the gesture's handling.
  for (const auto& v : screen_->searchBar()->subviews())
    if (auto* b = dynamic_cast<ui::Button*>(v.get())) b->setEnabled(false);
  // The same message gave false before the editing began; now the screen uses it up to close the
  // keyboard.
  EXPECT_TRUE(screen_->handleMessage(kTaskMsgRevealDragBeganRight, 0, Value()));
  settle();
  EXPECT_FALSE(screen_->searchBar()->isFirstResponder());
  for (const auto& v : screen_->searchBar()->subviews())
    if (auto* b = dynamic_cast<ui::Button*>(v.get())) {
      EXPECT_TRUE(b->isEnabled());
    }
  // The tabs stay hidden until the search is cancelled.
  EXPECT_EQ(table->frame(), gfx::Rect(area.minX(), area.minY() - 58, area.width(), area.height() + 58));
  // With the keyboard gone the table still sat 58 points higher and was 58 taller. Cancelling is
  // what brings back the frame at rest, and the tabs with it.
  screen_->searchBarCancelButtonClicked(*screen_->searchBar());
  settle();
  EXPECT_EQ(table->frame(), area);
}

}  // namespace
}  // namespace add_sms_friend_test
