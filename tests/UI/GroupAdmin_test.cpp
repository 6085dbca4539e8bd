// The group detail's administration against the demo server, as the creator (or a member) of
// a stored group: the member-limit steps with their stored prices (the largest size, a limit off
// the steps and a missing price send nothing), the purchase's answers closing the dialog (0
// stores the new limit and tells every screen), edits carrying the record's "verify" and a logo
// file only when the picker handed it over inside the image folder, the emoji refusal, the
// join-mode sheet by mode and role, the place row until a place is set, the reminder switch
// twice, and invitations (a full group's alert, the members left out of the picker, the chosen
// ids sent). PNG "group-admin-detail".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ModalPanel.h"
#include "Platform/Kit/PeoplePickerNavigationController.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Window.h"
#include "TabrinCampusDatabase/DAO/GroupSettingDao.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "TabrinData/MessageHandle/ResourceHandle/CredtisActionHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Controllers/TextEditController.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Controllers/GroupDetailController.h"
#include "UI/Group/Controllers/SelectCategoryViewController.h"
#include "UI/Group/Controllers/SelectLocationViewController.h"
#include "UI/Group/GroupExtension.h"
#include "UI/Group/InviteFriendViewController.h"
#include "UI/Group/Views/GroupDetailHeader.h"
#include "UI/Group/Views/GroupSettingLabelCell.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "UI/Weibo/Controllers/WeiBoFriendController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tools/demo-server/GroupService.h"

namespace group_admin_test {
namespace {

using base::Value;
using Controller = GroupDetailController;

// Serves both as the user part of the request paths and as the owner column of the stored rows.
constexpr const char* kMe = "20001";
// Created by the signed-in user: a limit of 50, no place, mode 0.
constexpr const char* kGroup = "50013";

// Positions of the kinds in the rows of a creator or member.
constexpr std::size_t kInviteRow = 2;
// Like the other positions here, this is used as a section with row 0, so adding or moving a row
// in the detail shifts these numbers.
constexpr std::size_t kJoinModeRow = 3;
constexpr std::size_t kPlaceRow = 5;
constexpr std::size_t kLimitRow = 6;
constexpr std::size_t kReminderRow = 7;

// Builds a credit rule as the server would list it, with the numbers as strings. Minimum and
// maximum are the same, so the price is unambiguous: rule(1100, 100) has id "r1100" and costs 100.
Value rule(int action, int price) {
  return Value::dictionary({{"id", base::format("r%d", action)},
                            {"action_type", std::to_string(action)},
                            {"decrease_credit_min", std::to_string(price)},
                            {"decrease_credit_max", std::to_string(price)}});
}

// Runs the real detail screen against a demo server and a local database. A test prepares up to
// three copies of a group, which can differ: the server's, the stored row from storeGroup, and the
// record open() hands to the screen.
class GroupAdminTest : public ::testing::Test {
 protected:
  // The screen height is set before the window exists, so the window is laid out for the short
  // screen. Server, app and student come before the controllers, which need a session to work
  // with.
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a server.
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.extensions.push_back(std::make_shared<GroupExtension>());
    core_.startApp(app);
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("小明")}}));
    StandInScreen::registerStandIns();
    ui::Application::resetForTesting();
    window_ = ui::Window::create();
    window_->makeKeyAndVisible();
    // A plain controller lies at the bottom of the stack, so popping to the root removes the
    // detail screen between cases.
    nav_ = TabrinNavigationController::create(base::make<BaseTabrinController>());
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    core_.task().runUntilIdle();
  }
  // Alerts and controllers are released first, then the task queue is drained so work they left
  // behind runs before the application is reset. The height is global and must be put back for the
  // tests that follow.
  void TearDown() override {
    ui::AlertPresenter::resetForTesting();
    window_->setRootViewController(nullptr);
    nav_.reset();
    window_.reset();
    core_.task().runUntilIdle();
    ui::Application::resetForTesting();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }

  // Runs the loop until the condition holds, or gives up after 20 seconds and returns false;
  // callers wrap it in an assertion.
  bool waitFor(const std::function<bool()>& condition) { return core_.task().runUntil(condition, 20.0); }
  // Moves the clock on by one second, enough for pushes, pops and dialogs to finish before the
  // next check.
  void settle() { core_.task().fastForwardBy(1.0); }

  // Reads the database directly, past the screen's own record. It takes the last match, and gives
  // an empty Value when nothing is stored, so a field read from it compares as unequal inside
  // waitFor.
  static Value storedRow(const std::string& id) {
    const Value rows = base::make<BaseDAO>("_groups")->searchWithSQL(
        "SELECT * FROM _groups WHERE _groups_id = :id AND _groups_userId = :user",
        Value::dictionary({{"id", id}, {"user", kMe}}), 0, true);
    return rows.count() ? rows[rows.count() - 1] : Value();
  }
  // The server's group stored as the user's own, with `manager` as its stored manager.
  void storeGroup(const std::string& id, const std::string& manager = kMe) {
    // The manager is overwritten after parsing, so a test can make the user a creator or an
    // ordinary member without changing the server's group.
    Value row = DMGroup::parseSingleGroup(core_.server().groups()->groupValue(id), kMe);
    row.set("_groups_manager_id", manager);
    base::make<BaseDAO>("_groups")->save(row, 0, false);
    // The save may finish later, so this polls until the row shows the wanted manager. An
    // assertion here leaves only this helper, not the calling test.
    ASSERT_TRUE(waitFor([&] { return storedRow(id)["_groups_manager_id"].stringValue() == manager; })) << id;
  }
  // Wraps the rules in the nested "actions" dictionaries the handler unpacks. The tests count on a
  // new list replacing the old one: storing only action 1101 leaves action 1100 without a price.
  void storeRules(const std::vector<Value>& rules) {
    Value list = Value::array();
    for (const auto& r : rules) list.append(r);
    base::make<CredtisActionHandler>()->saveResultFromDic(
        Value::dictionary({{"actions", Value::dictionary({{"actions", list}})}}), 0, true);
    core_.task().runUntilIdle();
  }
  // One action per step between sizes: 1100 is the price from 20 to 30 and 1105 the one from 200
  // to 500.
  void storeAllSteps() {
    storeRules({rule(1100, 100), rule(1101, 200), rule(1102, 300), rule(1103, 400), rule(1104, 500), rule(1105, 800)});
  }
  // Builds the record from the server's value and applies the tweak before the screen sees it, so
  // a tweak changes neither the server nor the database. Call storeGroup first when the role
  // matters, as the stored manager decides it.
  std::shared_ptr<Controller> open(const std::string& id, const std::function<void(DMGroup&)>& tweak = {}) {
    auto group = base::make<DMGroup>();
    group->convertFromServerDictionary(core_.server().groups()->groupValue(id));
    if (tweak) tweak(*group);
    auto screen = base::make<Controller>();
    screen->initWithGroup(group);
    nav_->pushViewController(screen, false);
    window_->layoutIfNeeded();
    // Only an expectation, because a function that returns a value cannot use a fatal assertion.
    EXPECT_TRUE(waitFor([&] { return !screen->progressView()->isShowing(); })) << "the counters came";
    settle();
    return screen;
  }
  // Calls the table's selection callback on the screen directly, so the row need not be scrolled
  // into view.
  void tapRow(Controller& screen, std::size_t section) {
    screen.didSelectRowAtIndexPath(*screen.tableView(), ui::IndexPath(section, 0));
    settle();
  }
  // Asks the screen for a freshly configured cell, so it shows the current record even for a row
  // out of sight. Another kind of cell yields a marker text instead of a crash.
  std::string rowValue(Controller& screen, std::size_t section) {
    auto cell = std::dynamic_pointer_cast<GroupSettingLabelCell>(
        screen.cellForRowAtIndexPath(*screen.tableView(), ui::IndexPath(section, 0)));
    return cell ? cell->valueLabel().text() : std::string("<no label row>");
  }
  // Matches the whole path, so a request to the group itself is not confused with one to its
  // "/info" or "/member/promote". The order is the one in which the server recorded them, and
  // requests from earlier cases are included.
  std::vector<demo::RecordedRequest> requestsTo(const std::string& method, const std::string& path) {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core_.server().requests())
      if (r.method == method && r.path == path) out.push_back(r);
    return out;
  }
  // The toast is a shared instance whose text outlives the message, so tests clear it before an
  // action; otherwise an old text could satisfy the check.
  static std::string toastText() { return TabrinToast::instance()->msgLabel().text(); }
  static void clearToast() { TabrinToast::instance()->msgLabel().setText(""); }
  // The edits the server took, each as its "json" form part parsed.
  std::vector<Value> edits() {
    std::vector<Value> out;
    for (const auto& r : requestsTo("PUT", base::format("/%@/enterprise/1/group/%@/info", std::string(kMe), std::string(kGroup)))) {
      const demo::RecordedPart* part = r.part("json");
      // The form's "json" part is the record itself; a JSON body holds it under "json".
      Value v = base::Json::parse(part ? part->content : r.body);
      // Both request forms end up as the bare record here, so callers read the fields the same
      // way.
      if (v["json"].isDictionary()) v = v["json"];
      // Adds two keys that are not in the request, telling whether a file part was sent and what
      // it held.
      v.set("hasFile", Value(r.part("file") != nullptr));
      v.set("fileBytes", Value(r.part("file") ? r.part("file")->content : std::string()));
      out.push_back(v);
    }
    return out;
  }

  // Declared first, so it is destroyed last, after the window and the navigation controller that
  // run on it.
  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

TEST_F(GroupAdminTest, TheMemberLimitStepsAskTheStoredPriceAndNothingIsSentWithoutOne) {
  storeGroup(kGroup);
  storeAllSteps();
  auto screen = open(kGroup);
  // The purchase belongs to the manager role, so a wrong role is caught here and not as a puzzling
  // missing dialog.
  ASSERT_EQ(MyGroupHandler::kManager, screen->groupMemberType());
  struct Case {
    const char* limit;
    int next;     // 0: no dialog
    int price;
    const char* toast;  // the immediate toast when no dialog opens
    bool dropStoredPrice;
  } cases[] = {
      {"20", 30, 100, nullptr, false},  {"30", 50, 200, nullptr, false},  {"50", 80, 300, nullptr, false},
      {"80", 120, 400, nullptr, false}, {"120", 200, 500, nullptr, false}, {"200", 500, 800, nullptr, false},
      {"500", 0, 0, Controller::kLargestToast, false},
      {"100", 0, 0, Controller::kOffStepsToast, false},
      {"20", 0, 0, Controller::kNoPriceToast, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    // Leaves only the price for 30 to 50 in the store, so the step from 20 has a next size but no
    // price.
    if (c.dropStoredPrice) storeRules({rule(1101, 200)});
    // Changes only the screen's record; the tap must work out the step from it. With "20" the next
    // size is 30 at 100 credits, while "100" is not one of the steps and is refused.
    screen->group()->max_member = c.limit;
    clearToast();
    tapRow(*screen, kLimitRow);
    auto* dialog = screen->creditsAlertView();
    if (!c.next) {
      EXPECT_EQ(c.toast, toastText());
      // The screen may still hold the dialog of an earlier case, so a dialog outside the view tree
      // counts as none.
      EXPECT_TRUE(!dialog || !dialog->superview()) << "no dialog";
      continue;
    }
    ASSERT_TRUE(dialog && dialog->superview());
    EXPECT_EQ(Controller::kPromoteTitle, dialog->title().text());
    // The question must name the next size, not the current one: for "80" it asks about 120.
    EXPECT_NE(std::string::npos, dialog->contentString().find(base::format(Controller::kPromoteQuestion, c.next)))
        << dialog->contentString();
    EXPECT_EQ(base::format("-%d", c.price), dynamic_cast<ui::Label*>(dialog->rightTitle())->text());
    EXPECT_EQ(c.price, screen->promotePrice());
    // Closes the dialog without buying, so the next case opens its own and the final check finds
    // no purchase.
    dialog->buttonCancel();
    settle();
  }
  // Drains pending work first, so a request sent late would still be seen.
  core_.task().runUntilIdle();
  EXPECT_TRUE(requestsTo("PUT", base::format("/%@/enterprise/1/group/%@/member/promote", std::string(kMe),
                                             std::string(kGroup))).empty())
      << "cancelled or refused: nothing bought";
}

TEST_F(GroupAdminTest, EveryPurchaseAnswerClosesTheDialogAndASuccessStoresAndTellsTheNewLimit) {
  // 120 -> 200 costs 500 of the 1200 credits; then 200 -> 500 costs 800 of the 700 left.
  ASSERT_TRUE(core_.server().groups()->setMaxMember(kGroup, 120));
  // Stored after the server's limit was raised, so the row, the screen's record and the server all
  // start from 120.
  storeGroup(kGroup);
  storeAllSteps();
  auto screen = open(kGroup);
  // Guards the arithmetic of the table: the first purchase must be the step from 120 to 200.
  ASSERT_EQ("120", screen->group()->max_member);
  const std::string promotePath =
      base::format("/%@/enterprise/1/group/%@/member/promote", std::string(kMe), std::string(kGroup));
  struct Case {
    const char* what;
    int storedPrice;  // of action 1105; 0: as stored
    int synthetic;    // a result told to the screen instead of the server's answer (0: none)
    const char* toast;
    const char* limitAfter;
  } cases[] = {
      {"bought", 0, 0, "", "200"},
      {"a stale price", 700, 0, Controller::kCreditsMismatchToast, "200"},
      {"credits short", 800, 0, Controller::kNoCreditsToast, "200"},
      {"no answer", 0, -1, Controller::kPromoteFailedToast, "200"},
  };
  std::size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Changes the price the screen knows, not the server's. With 700 stored for a step that costs
    // 800 the server reports a mismatch; with 800 the price is right but only 700 credits are
    // left. The last case keeps that 800.
    if (c.storedPrice) storeRules({rule(1105, c.storedPrice)});
    clearToast();
    tapRow(*screen, kLimitRow);
    ASSERT_TRUE(screen->creditsAlertView());
    // Takes shared ownership, because the screen lets go of the dialog when it closes and the
    // check on its superview comes after that.
    auto dialog = std::static_pointer_cast<CreditsAlertView>(screen->creditsAlertView()->shared_from_this());
    // The count only grows, so a new message is recognised by exceeding the number taken before
    // the purchase.
    const int changedBefore = core_.watch->count(kTaskMsgGroupDetailsChanged, 0);
    if (c.synthetic) {
      // Stands for a failed transfer: the result goes to the controllers without any request, so
      // the sent counter stays as it is. The URL must match the one the screen would have used.
      // Dropping 6 characters removes "/20001" from the path, and ApiURL::user puts the user part
      // back; a user id of another length would need another number.
      Global::sendMessageToControllers(
          kTaskMsgCreditsAction602, c.synthetic,
          Value::dictionary({{UpLoadResource::kKeyURL, Value(ApiURL::user(promotePath.substr(6)))}}));
    } else {
      dialog->buttonSend();
      EXPECT_TRUE(dialog->isBuying()) << "the spinner while the purchase runs";
      ++sent;
      // Requests pile up over the cases, so the expected size is the running total: 1, 2, then 3.
      ASSERT_TRUE(waitFor([&] { return requestsTo("PUT", promotePath).size() == sent; }));
      // The price shown to the user is the one sent, which lets the server notice a price that has
      // changed since.
      EXPECT_EQ(std::to_string(screen->promotePrice()), requestsTo("PUT", promotePath).back().queryValue("credit"));
    }
    // Waits for the screen to drop the dialog, which success and failure alike must lead to.
    ASSERT_TRUE(waitFor([&] { return screen->creditsAlertView() == nullptr; }));
    settle();
    EXPECT_EQ(nullptr, dialog->superview()) << "the dialog closed";
    EXPECT_EQ(c.toast, toastText());
    // An empty toast marks the one successful case; only that one must announce the change and
    // write the new limit to the database.
    if (std::string(c.toast).empty()) {
      ASSERT_TRUE(waitFor([&] { return core_.watch->count(kTaskMsgGroupDetailsChanged, 0) > changedBefore; }))
          << "every screen hears of the new limit";
      EXPECT_EQ("200", storedRow(kGroup)["_groups_max_member"].stringValue());
    }
    // The refused purchases must leave 200 in the record and in the row, even though the dialog
    // offered 500.
    EXPECT_EQ(c.limitAfter, screen->group()->max_member);
    EXPECT_EQ(c.limitAfter, rowValue(*screen, kLimitRow));
  }
  // The server agrees: of the three purchases it received, only the first took effect.
  EXPECT_EQ(200, core_.server().groups()->maxMemberOf(kGroup));
}

TEST_F(GroupAdminTest, EditsCarryTheRecordsVerifyAndOnlyALogoThePickerHandedOver) {
  storeGroup(kGroup);
  // The tweak gives the record a verify of 1, a value that can be told from a reset 0 when the
  // edits are read back.
  auto screen = open(kGroup, [](DMGroup& g) { g.verify = 1; });
  // The introduction: an emoji is refused with the editor left open; a plain text is saved.
  screen->actionEditGroupDescption();
  settle();
  auto editor = std::dynamic_pointer_cast<TextEditController>(nav_->topViewController());
  ASSERT_TRUE(editor);
  EXPECT_EQ(Controller::kDescTitle, editor->title());
  EXPECT_EQ(250u, editor->maxLength());
  EXPECT_EQ(Controller::kDescEditTag, editor->tag());
  editor->textView()->setText("一起踢球😀");
  clearToast();
  // Goes through the editor's own done action, so the screen's refusal decides whether the editor
  // closes.
  editor->actionDone();
  settle();
  EXPECT_EQ(Controller::kDescEmojiToast, toastText());
  EXPECT_EQ(editor, nav_->topViewController()) << "the editor stays";
  EXPECT_FALSE(screen->updatingGroup()) << "nothing sent";
  // The same editor is used again, which shows that the refusal left it working.
  editor->textView()->setText("一起踢球");
  editor->actionDone();
  settle();
  EXPECT_EQ(screen, nav_->topViewController());

  // A picture the picker wrote in the image folder goes with the edit; another local file, or
  // the server's path, never does.
  const std::string folder = base::AppFolders::ensureSubfolder(base::AppFolders::caches(), "image");
  // The folder is what makes this file acceptable; the file outside it is just as real and
  // readable, so the location alone separates the two cases.
  const std::string picked = folder + "/20261220004000.jpg";
  ASSERT_TRUE(base::FileUtil::writeFile(picked, "PICKED-LOGO"));
  const std::string elsewhere = base::AppFolders::documents() + "/secret.jpg";
  ASSERT_TRUE(base::FileUtil::writeFile(elsewhere, "NOT-A-LOGO"));
  // Each edit starts from the record its predecessor's answer left.
  const auto answered = [&](std::size_t n) {
    // The request count alone is not enough: the server may have taken the edit before the screen
    // has its answer. Waiting for updatingGroup to clear as well keeps the next edit from starting
    // on the old record.
    return waitFor([&] { return edits().size() == n && !screen->updatingGroup(); });
  };
  // This is the introduction edit from above; it must be answered before a logo is passed in.
  ASSERT_TRUE(answered(1));
  screen->passSyncFile(elsewhere, 3, 0);
  ASSERT_TRUE(answered(2));
  screen->passSyncFile(picked, 3, 0);
  ASSERT_TRUE(answered(3));
  auto tag = base::make<GroupTag>();
  tag->name = "运动";
  // Only needed as the callback's argument; it is not pushed, and the choice is handed over
  // directly.
  auto picker = base::make<SelectCategoryViewController>();
  screen->selectCategoryViewControllerDidSelectWithGroupTag(*picker, tag);
  ASSERT_TRUE(waitFor([&] { return edits().size() == 4; }));
  ASSERT_TRUE(waitFor([&] { return !screen->updatingGroup(); }));

  // Edits come in the order they were made, so index i here belongs to expects[i].
  const auto sent = edits();
  struct Expect {
    const char* what;
    bool file;
    const char* bytes;
  } expects[] = {
      {"the introduction, with the server's logo path", false, ""},
      {"a file outside the image folder", false, ""},
      {"the picked logo", true, "PICKED-LOGO"},
      {"the category, after the logo was saved", false, ""},
  };
  for (std::size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(expects[i].what);
    const Value& json = sent[i];
    EXPECT_EQ("1", json["verify"].stringValue()) << "the record's verify, never a reset 0";
    // An edit sends the whole record, so the logo and category edits must repeat the new
    // introduction and not bring back the old one.
    EXPECT_EQ("一起踢球", json["description"].stringValue());
    EXPECT_EQ(expects[i].file, sent[i]["hasFile"].boolValue());
    // The category edit follows the picked logo but carries no file, so a logo is sent once and
    // not with each later edit.
    EXPECT_EQ(expects[i].bytes, sent[i]["fileBytes"].stringValue());
  }
  EXPECT_EQ("运动", sent[3]["tags"][0].stringValue());
  // The change is checked at both ends: the server's group and the screen's record.
  EXPECT_EQ("一起踢球", core_.server().groups()->groupValue(kGroup)["description"].stringValue());
  EXPECT_EQ("一起踢球", screen->group()->desc);
  EXPECT_EQ(1, screen->group()->verify);
}

TEST_F(GroupAdminTest, TheJoinModeSheetOpensOnlyForTheCreatorOfAGroupNotOpenToAll) {
  struct Case {
    const char* mode;
    const char* manager;
    bool sheet;
  } cases[] = {{"0", kMe, false}, {"1", kMe, true}, {"2", kMe, true}, {"1", "20002", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode ") + c.mode + " manager " + c.manager);
    // With "20002" as stored manager the user is only a member, which separates the role from the
    // mode: "1" opens the sheet for the creator and not for the member.
    storeGroup(kGroup, c.manager);
    auto screen = open(kGroup, [&](DMGroup& g) { g.type = c.mode; });
    // All cases share one server, so earlier edits are still listed and only the difference
    // counts.
    const std::size_t editsBefore = edits().size();
    tapRow(*screen, kJoinModeRow);
    auto panel = ui::AlertPresenter::currentAlert();
    EXPECT_EQ(c.sheet, panel != nullptr);
    if (panel) {
      EXPECT_EQ(Controller::kJoinModeSheetTitle, panel->title());
      const std::size_t before = edits().size();
      ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("允许任何人加入"));
      ASSERT_TRUE(waitFor([&] { return edits().size() == before + 1 && !screen->updatingGroup(); }));
      // Letting anyone join is mode "0", and the record takes it over once the server has
      // answered. The next case sets its own mode again through the tweak.
      EXPECT_EQ("0", edits().back()["type"].stringValue());
      EXPECT_EQ("0", screen->group()->type);
    }
    if (!panel) {
      // Nothing can be waited for when no request is expected, so pending work is drained before
      // counting.
      core_.task().runUntilIdle();
      EXPECT_EQ(editsBefore, edits().size()) << "nothing sent";
    }
    // Clears a leftover sheet and pops the detail, so the next case's currentAlert() and screen
    // are its own.
    ui::AlertPresenter::resetForTesting();
    nav_->popToRootViewControllerAnimated(false);
    core_.task().runUntilIdle();
  }
}

TEST_F(GroupAdminTest, ThePlaceRowOpensThePickerUntilAPlaceIsSet) {
  storeGroup(kGroup);
  auto screen = open(kGroup);
  EXPECT_EQ(Controller::kNoPlace, rowValue(*screen, kPlaceRow));
  tapRow(*screen, kPlaceRow);
  ASSERT_TRUE(std::dynamic_pointer_cast<SelectLocationViewController>(nav_->topViewController()));
  // Leaves the picker without choosing; the place is then handed over by calling the screen's
  // callback.
  nav_->popViewControllerAnimated(false);
  settle();
  // What the picker hands back: (longitude, latitude) and the place's name.
  screen->didSelectLocation(gfx::Point(118.7801, 32.0612), "西操场");
  EXPECT_TRUE(screen->progressView()->isShowing());
  const std::string path = base::format("/%@/group/tag/%@/loc", std::string(kMe), std::string(kGroup));
  ASSERT_TRUE(waitFor([&] { return requestsTo("POST", path).size() == 1; }));
  const Value body = base::Json::parse(requestsTo("POST", path)[0].body);
  // The longitude must travel as x and the latitude as y. The two values lie far apart, so
  // swapping them would fail both checks.
  EXPECT_NEAR(118.7801, body["x"].doubleValue(), 1e-3);
  EXPECT_NEAR(32.0612, body["y"].doubleValue(), 1e-3);
  EXPECT_EQ("西操场", body["loc_tag"].stringValue());
  // The progress view hides once the answer is in; the row is read after that, since it shows the
  // answered place.
  ASSERT_TRUE(waitFor([&] { return !screen->progressView()->isShowing(); }));
  EXPECT_EQ("西操场", core_.server().groups()->groupValue(kGroup)["loc"]["loc_tag"].stringValue());
  EXPECT_EQ("西操场", rowValue(*screen, kPlaceRow));
  tapRow(*screen, kPlaceRow);
  EXPECT_EQ(screen, nav_->topViewController()) << "a set place is not picked again";
}

TEST_F(GroupAdminTest, TheReminderSwitchTogglesTheShieldRowAndTheMarkTwice) {
  storeGroup(kGroup);
  auto screen = open(kGroup);
  ASSERT_TRUE(screen->promptBtn()->isSelected()) << "messages on";
  // Messages start on, so the first tap shields the group and the second lifts the shield. The
  // mark is the inverse of the shield: selected means messages arrive.
  const bool states[] = {true, false};
  for (bool shielded : states) {
    tapRow(*screen, kReminderRow);
    EXPECT_EQ(!shielded, screen->promptBtn()->isSelected());
    // The mark changes at once but the setting is saved in the background, so the database is
    // polled.
    ASSERT_TRUE(waitFor([&] { return GroupSettingDao().isShieldedOffWithGroupID(kGroup) == shielded; }));
  }

  // The creator's lower rows: the place placeholder, the limit and the reminder mark.
  screen->tableView()->scrollToRowAtIndexPath(ui::IndexPath(kReminderRow, 0), ui::TableViewScrollPosition::Bottom, false);
  // Lays out the scrolled table, so the lower rows have cells before the picture is taken and the
  // table is asked for them.
  window_->layoutIfNeeded();
  settle();
  auto image = controls_test::renderScreen("group-admin-detail");
  ASSERT_TRUE(image);
  auto& button = *screen->dynamicViews()[0];
  // Converting to a null view gives window coordinates, the ones the rendered screen is sampled
  // in.
  const gfx::Rect foot = button.convertRectToView(button.bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(foot.midX() - 40, foot.minY() + 5, 80, 24), 164, 80, 102, 60))
      << "the pink dissolve title";
  // Asks the table and not the screen as rowValue does, because the cell actually on display is
  // needed for its position.
  auto place = std::dynamic_pointer_cast<GroupSettingLabelCell>(
      screen->tableView()->cellForRowAtIndexPath(ui::IndexPath(kPlaceRow, 0)));
  ASSERT_TRUE(place) << "the place row is on screen";
  const gfx::Rect value = place->valueLabel().convertRectToView(place->valueLabel().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, value, 155, 155, 155, 90)) << "the place placeholder";
  auto& mark = *screen->promptBtn();
  ASSERT_TRUE(mark.window()) << "the reminder row is on screen";
  const gfx::Rect markRect = mark.convertRectToView(mark.bounds(), nullptr);
  // Samples the middle of the mark; a colour near white would mean that only the row's background
  // was drawn.
  EXPECT_FALSE(controls_test::probe(*image, markRect.midX(), markRect.midY()).near(255, 255, 255, 8))
      << "the reminder mark is drawn over the white row";
}

TEST_F(GroupAdminTest, InvitationsLeaveOutTheMembersAndAFullGroupOnlyExplains) {
  struct Full {
    const char* count;
    const char* limit;
    const char* manager;
    const char* message;  // nullptr: the invitation sheet
  } fulls[] = {
      {"50", "50", kMe, Controller::kFullCreatorMessage},
      {"51", "50", "20002", Controller::kFullMemberMessage},
      {"49", "50", kMe, nullptr},
  };
  // 50 of 50 is full, 51 of 50 is full as well, and 49 of 50 still has one place, so the limit
  // itself counts as full. The manager decides which of the two messages explains it.
  for (const Full& c : fulls) {
    SCOPED_TRACE(std::string(c.count) + "/" + c.limit);
    storeGroup(kGroup, c.manager);
    auto screen = open(kGroup);
    // Set after open() has waited for the counters, so the server's numbers do not replace these.
    screen->group()->memberCount = c.count;
    screen->group()->max_member = c.limit;
    tapRow(*screen, kInviteRow);
    auto panel = ui::AlertPresenter::currentAlert();
    ASSERT_TRUE(panel);
    if (c.message) {
      EXPECT_EQ(Controller::kFullTitle, panel->title());
      // The explanation is an alert with a message, while the invitation choice is a sheet; both
      // come through the same presenter, so the type is checked before the message is read.
      auto alert = std::dynamic_pointer_cast<ui::AlertView>(panel);
      ASSERT_TRUE(alert);
      EXPECT_EQ(c.message, alert->message());
    } else {
      EXPECT_EQ(Controller::kInviteSheetTitle, panel->title());
      ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("邀请第三方好友"));
      ASSERT_TRUE(waitFor([&] { return nav_->topViewController() != screen; }));
      auto weibo = std::dynamic_pointer_cast<WeiBoFriendController>(nav_->topViewController());
      ASSERT_TRUE(weibo);
      EXPECT_EQ(Controller::kWeiBoFriendScreen, weibo->getClass()->name());
      EXPECT_EQ(2, weibo->weiBoType());
      // The text prepared by the detail must reach the next screen unchanged.
      EXPECT_EQ(screen->inviteText(), weibo->inviteText());
    }
    ui::AlertPresenter::resetForTesting();
    nav_->popToRootViewControllerAnimated(false);
    core_.task().runUntilIdle();
  }

  // The friend picker leaves out the stored members; the choice goes out as the id list.
  storeGroup(kGroup);
  for (const char* member : {kMe, "20003"}) {
    // Row ids must differ, so they are built from the member: "m20001" and "m20003". The user is
    // stored as a member too.
    base::make<BaseDAO>("_group_members")
        ->save(Value::dictionary({{"_group_members_id", std::string("m") + member},
                                  {"_group_members_group_id", kGroup},
                                  {"_group_members_user_id", member}}),
               0, false);
  }
  // Polls the same read the rest of the program can use, so the detail opens only when both saved
  // members can be found.
  ASSERT_TRUE(waitFor([&] {
    return Global::sendMessageSync(kTaskMsgReadGroupMembers, Value(kGroup)).count() == 2;
  }));
  auto screen = open(kGroup);
  EXPECT_NE(std::string::npos, screen->inviteText().find("\"" + screen->group()->name + "\""));
  // The address book: the contact picker over the detail, with the invitation text behind it.
  tapRow(*screen, kInviteRow);
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("邀请通讯录好友"));
  settle();
  auto contacts = std::dynamic_pointer_cast<ui::PeoplePickerNavigationController>(nav_->presentedViewController());
  ASSERT_TRUE(contacts);
  ASSERT_TRUE(contacts->peoplePickerDelegate());
  // Cancels the way the contact picker would, through its delegate, which has to dismiss the
  // picker from the navigation controller.
  contacts->peoplePickerDelegate()->peoplePickerNavigationControllerDidCancel(*contacts);
  settle();
  EXPECT_FALSE(nav_->presentedViewController());
  EXPECT_NE(std::string::npos, screen->inviteText().find(base::Settings::getString("invite_short_link")));
  tapRow(*screen, kInviteRow);
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("邀请四方校园好友"));
  ASSERT_TRUE(waitFor([&] { return nav_->topViewController() != screen; }));
  auto picker = std::dynamic_pointer_cast<InviteFriendViewController>(nav_->topViewController());
  ASSERT_TRUE(picker);
  // The user's own id is among those left out, since the creator is a member of the group too.
  EXPECT_EQ((std::vector<std::string>{kMe, "20003"}), picker->except());
  // The delegate is held by its interface, so it is cast back to the controller before the
  // addresses are compared.
  EXPECT_EQ(screen.get(), dynamic_cast<Controller*>(picker->delegate().get()));
  // An empty choice comes first and a real one second; if the empty one sent anything, two
  // requests would be found below. The chosen user ids are the keys of the dictionary.
  screen->confirmInviteFriend(Value::dictionary());
  screen->confirmInviteFriend(Value::dictionary({{"20002", Value(1)}}));
  const std::string path = base::format("/%@/enterprise/1/group/%@", std::string(kMe), std::string(kGroup));
  ASSERT_TRUE(waitFor([&] { return !requestsTo("PUT", path).empty(); }));
  // The wait above ends at the first request, so the queue is drained to let a second one show up
  // before counting.
  core_.task().runUntilIdle();
  const auto sent = requestsTo("PUT", path);
  ASSERT_EQ(1u, sent.size()) << "the empty choice sends nothing";
  const Value ids = base::Json::parse(sent[0].body)["idList"];
  ASSERT_EQ(1u, ids.count()) << sent[0].body;
  // Each chosen id goes out as an object with the id under "server", not as a bare string.
  EXPECT_EQ("20002", ids[0]["server"].stringValue());
}

}  // namespace
}  // namespace group_admin_test
