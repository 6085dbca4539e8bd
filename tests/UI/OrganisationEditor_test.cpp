// The organisation editor in the app against the demo server, signed in as 20002: the bar by
// kind and role, the create refusals and an organisation's create body (JSON fields, the cover
// slot with a bundled cover, the Base64 logo, "version" "1") answered as under review with the
// screen gone before the reply, a modify submitted for review, the member-limit raise (its
// errors send nothing; 20 -> 30 at the stored cost of 1100, broadcast after re-reading the
// store; 96 closes the dialog), and disbanding that asks first and closes only on success.
// PNG "organisation-editor".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/ResourceHandle/CredtisActionHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/GPUImage/PickerOutputFile.h"
#include "UI/Group/Views/GroupDescCell.h"
#include "UI/Group/Views/GroupHeaderCell.h"
#include "UI/MyGroup/Views/GroupHeadView.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Group/Controllers/EditGroupController.h"
#include "UI/Group/Controllers/GroupDetailController.h"
#include "UI/MyGroup/Controllers/GroupNameCheck.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/GroupService.h"

namespace organisation_editor_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;
using Detail = GroupDetailController;

constexpr const char* kMe = "20002";

// The lowest and highest price are the same, so the cost of the action is exactly `price`. Numbers
// are written as strings: action 1100 at 100 gives id "r1100", action_type "1100" and "100" twice.
Value creditRule(int action, int price) {
  return Value::dictionary({{"id", base::format("r%d", action)},
                            {"action_type", std::to_string(action)},
                            {"decrease_credit_min", std::to_string(price)},
                            {"decrease_credit_max", std::to_string(price)}});
}

class OrganisationEditorTest : public apptest::DemoAppTest {
 protected:
  // Logs in and then waits until the local store knows the user as manager of ownGroup_, which is
  // type 0. The screens take the viewer's role from the stored groups, so opening one earlier
  // could show the wrong bar.
  void SetUp() override {
    DemoAppTest::SetUp();
    logIn(user_);
    const std::string own = ownGroup_;
    ASSERT_TRUE(waitFor([own] { return base::make<MyGroupHandler>()->getMyTypeInGroup(Value(own)) == 0; }))
        << "the user's groups are stored after the login";
  }
  // Builds a new record from the server's present data on each call. A test can change it, for
  // instance its manager, without touching the server or another screen's record.
  std::shared_ptr<DMGroup> serverGroup(const std::string& id) {
    auto group = base::make<DMGroup>();
    group->convertFromServerDictionary(core.server().groups()->groupValue(id));
    return group;
  }
  // Opened by class name, as the organisations component and the organisation page open it.
  std::shared_ptr<EditGroupController> open(const Value& argument) {
    const base::Class* cls = base::Class::named("EditGroupController");
    auto screen = std::dynamic_pointer_cast<EditGroupController>(cls ? cls->createInstance() : nullptr);
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value. The null return lets the caller decide.
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    screen->initWithJS(argument);
    app.navigation()->pushViewController(screen, false);
    settle();
    return screen;
  }
  std::shared_ptr<EditGroupController> openGroup(const std::string& id) {
    return open(Value::dictionary({{"group", Value(serverGroup(id))}}));
  }
  // Pops only if the screen is still on top. A screen that has closed itself is left alone, and
  // whatever lies under it is not popped by mistake.
  void close(const std::shared_ptr<EditGroupController>& screen) {
    if (app.navigation()->topViewController() == screen) app.navigation()->popViewControllerAnimated(false);
    settle();
  }
  static std::vector<std::string> barTitles(EditGroupController& screen) {
    std::vector<std::string> out;
    // An item with a picture and no title is written as "<image>", so a bar of either sort can be
    // compared as a list of strings.
    for (const auto& item : screen.rightItems()) out.push_back(item->title().empty() && item->image() ? "<image>" : item->title());
    return out;
  }
  // Invokes the item's action directly, without a tap. The failed assertion leaves only this
  // function, not the test that called it.
  void press(EditGroupController& screen, std::size_t item) {
    auto invoke = std::dynamic_pointer_cast<TabrinBarActionInvokeItem>(screen.rightItems().at(item));
    ASSERT_TRUE(invoke);
    invoke->invokeWithSender(nullptr);
    settle();
  }
  // The method matters because one path can serve several: a group's own path, for example, is
  // checked for DELETE alone.
  std::vector<demo::RecordedRequest> requests(const std::string& method, const std::string& path) {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : requestsTo(path))
      if (r.method == method) out.push_back(r);
    return out;
  }
  // Puts the rules into the store by the same handler that saves a server reply, in the reply's
  // shape of "actions" within "actions". Running until idle lets the save finish before a test
  // reads a price.
  void storeCosts(const std::vector<Value>& rules) {
    Value list = Value::array();
    for (const auto& r : rules) list.append(r);
    base::make<CredtisActionHandler>()->saveResultFromDic(
        Value::dictionary({{"actions", Value::dictionary({{"actions", list}})}}), 0, true);
    core.task().runUntilIdle();
  }
  // A picture of the picker's folder, noted as this run's pick.
  std::string pickedLogo() {
    const std::string source = core.task().appRoot() + "/org-logo.png";
    // 30 by 30 points at scale 2 gives a picture of 60 by 60 pixels.
    gfx::ImageContext context(gfx::Size(30, 30), false, 2.0);
    context.setFillColor(gfx::Color::fromRGB255(200, 40, 40));
    context.fillRect(gfx::Rect(0, 0, 30, 30));
    EXPECT_TRUE(context.writePng(source));
    auto file = PickerOutputFile::reserve(PickerOutputFile::stamp(), ".png");
    EXPECT_TRUE(file && file->copyFrom(source));
    if (!file) return {};
    // The path is noted after the file has been filled. A caller gets the same path and can
    // compare the upload with the file's bytes.
    MyGroupHandler::notePickedPicture(file->path());
    return file->path();
  }
  // The user and the group below belong together: the user must manage that group, or the wait in
  // SetUp runs out.
  std::string user_ = kMe;
  std::string ownGroup_ = "50002";

  // Empty when no alert is showing, so a comparison with an expected text fails plainly instead of
  // crashing.
  std::string alertMessage() const {
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    return alert ? alert->message() : "";
  }
};

// The viewer is 20002 throughout, and the role comes from the group opened. Managers get disband
// first and submit second, an order the other tests rely on when they press by index.
TEST_F(OrganisationEditorTest, TheBarFollowsTheKindAndTheViewersRole) {
  struct Case {
    const char* what;
    Value argument;
    std::vector<std::string> titles;
  };
  const std::vector<Case> cases = {
      {"a new organisation", Value::dictionary({{"type", 1}}), {"提交审核"}},
      {"a new interest group", Value::dictionary({{"type", 0}}), {"创 建"}},
      {"the manager of an organisation", Value::dictionary({{"group", Value(serverGroup("60001"))}}), {"解 散", "提交审核"}},
      {"the manager of an interest group", Value::dictionary({{"group", Value(serverGroup("50002"))}}), {"解 散", "修 改"}},
      {"a member", Value::dictionary({{"group", Value(serverGroup("50001"))}}), {"<image>"}},
      {"an outsider", Value::dictionary({{"group", Value(serverGroup("50006"))}}), {"<image>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto screen = open(c.argument);
    ASSERT_TRUE(screen);
    EXPECT_EQ(barTitles(*screen), c.titles);
    close(screen);
  }
  auto member = openGroup("50001");
  // Member and outsider both show a single picture in the table above, so the pictures themselves
  // are compared here to tell leaving from joining.
  EXPECT_EQ(member->rightItems().at(0)->image(), gfx::Image::named("group_exit_nav"));
  close(member);
  auto outsider = openGroup("50006");
  EXPECT_EQ(outsider->rightItems().at(0)->image(), gfx::Image::named("group_enter_nav"));
  close(outsider);
}

TEST_F(OrganisationEditorTest, ARefusedCreateSendsNothingAndAValidOneIsSubmittedForReview) {
  const std::string createPath = "/20002/enterprise/1/group";
  // The rows also fix the order of the checks. With neither name nor tags the name toast comes
  // first; an empty string and an empty JSON list both count as no tags; three spaces count as a
  // name and reach the name check, as does the name of 21 characters.
  struct Refusal {
    const char* name;
    const char* tags;
    std::string toast;  // "" when the name check's alert answers instead
    std::string alert;
  } refusals[] = {
      {"", "", EditGroupController::kNoNameToast, ""},
      {"", "[\"学术科技\"]", EditGroupController::kNoNameToast, ""},
      {"学生会", "", EditGroupController::kNoTagsToast, ""},
      {"学生会", "[]", EditGroupController::kNoTagsToast, ""},
      {"   ", "[\"学术科技\"]", "", GroupNameCheck::kBlankText},
      {"一二三四五六七八九十一二三四五六七八九十一", "[\"学术科技\"]", "", GroupNameCheck::kTooLongText},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.name + std::string("|") + c.tags);
    auto screen = open(Value::dictionary({{"type", 1}}));
    screen->group()->name = c.name;
    screen->group()->tags = c.tags;
    press(*screen, 0);
    if (!c.toast.empty()) {
      EXPECT_TRUE(waitFor([&] { return toasted(c.toast); }));
    } else {
      EXPECT_EQ(alertMessage(), c.alert);
    }
    // Clears the alert, so the next row can't read the text of this one.
    ui::AlertPresenter::resetForTesting();
    EXPECT_EQ(app.navigation()->topViewController(), screen) << "the screen stays";
    close(screen);
  }
  EXPECT_TRUE(requests("POST", createPath).empty());

  auto screen = open(Value::dictionary({{"type", 1}}));
  // The name editor's and cover picker's answers, and the tag row's choice.
  auto edited = screen->group()->copy();
  // The name and logo go on a copy and reach the screen through refreshData. The tags are then set
  // on screen->group(), the record that is submitted.
  edited->name = "学生会";
  edited->logo = pickedLogo();
  screen->refreshData(edited);
  const auto cover = base::Bundle::pathForResource("my_group_select_wallpage_01@2x", "png");
  ASSERT_TRUE(cover);
  screen->reFreshWallPageData(cover);
  screen->group()->tags = "[\"学术科技\"]";
  // Holds the record beyond the screen, which closes as soon as the button is pressed. The fields
  // filled in on submitting can still be read from it.
  auto record = screen->group();
  press(*screen, 0);
  EXPECT_NE(app.navigation()->topViewController(), screen) << "closed before any reply";
  EXPECT_EQ(record->type, "1");
  EXPECT_EQ(record->attribute, "8");
  EXPECT_EQ(record->memberCount, "1");
  EXPECT_EQ(record->status, 1);
  // Tells milliseconds from seconds: a present-day time in seconds has ten digits and would stay
  // far below this bound.
  EXPECT_GT(std::stoll(record->createTime), 1000000000000LL) << "milliseconds";

  ASSERT_TRUE(waitFor([&] { return requests("POST", createPath).size() == 1; }));
  const demo::RecordedRequest r = requests("POST", createPath)[0];
  const Value json = base::Json::parse(r.part("json") ? r.part("json")->content : std::string());
  EXPECT_EQ(json["name"].stringValue(), "学生会");
  EXPECT_EQ(json["verify"].stringValue(), "1");
  EXPECT_EQ(json["type"].stringValue(), "1");
  EXPECT_EQ(json["attribute"].stringValue(), "8");
  // The record keeps the tags as JSON text, but the body must carry a real array, not that text as
  // a string.
  EXPECT_EQ(json["tags"], Value::array({Value("学术科技")}));
  EXPECT_EQ(json["user_id"].stringValue(), kMe);
  ASSERT_TRUE(r.part("cover")) << "the cover slot carries the bundled cover";
  // Compares the bytes, so a cover that was scaled or encoded again on the way would fail.
  EXPECT_EQ(r.part("cover")->content, *base::FileUtil::readFile(*cover));
  ASSERT_TRUE(r.part("file")) << "the Base64 logo";
  EXPECT_EQ(r.part("file")->content, *base::FileUtil::readFile(edited->logo));
  ASSERT_TRUE(r.part("version"));
  // The part is a bare JSON value and not an object or array, hence parseFragment.
  EXPECT_EQ(base::Json::parseFragment(r.part("version")->content), Value("1"));
  EXPECT_TRUE(waitFor([&] { return toasted("社团创建成功，请等待审核!"); }));
}

TEST_F(OrganisationEditorTest, AModifyIsSubmittedForReview) {
  auto screen = openGroup("60001");
  screen->group()->desc = "新的介绍";
  // Item 0 would disband the group; item 1 submits the change.
  press(*screen, 1);
  ASSERT_TRUE(waitFor([&] { return !requests("PUT", "/20002/enterprise/1/group/60001/info").empty(); }));
  EXPECT_TRUE(waitFor([&] { return toasted("修改已经提交审核"); }));
  EXPECT_EQ(core.server().groups()->groupValue("60001")["description"].stringValue(), "新的介绍");
  EXPECT_EQ(app.navigation()->topViewController(), screen) << "the screen stays";
}

// 20001 has the credits.
class OrganisationEditorCreditsTest : public OrganisationEditorTest {
 protected:
  // Set in the constructor because SetUp already logs in with these values.
  OrganisationEditorCreditsTest() {
    user_ = "20001";
    ownGroup_ = "50005";
  }
};

TEST_F(OrganisationEditorCreditsTest, TheMemberLimitRaise) {
  const std::string promotePath = "/20001/enterprise/1/group/50005/member/promote";
  // The server's limit is set before the group is opened, since the screen's record is a copy made
  // at that moment.
  ASSERT_TRUE(core.server().groups()->setMaxMember("50005", 20));
  auto screen = openGroup("50005");
  ASSERT_EQ(screen->group()->max_member, "20");

  // Errors send nothing.
  struct Case {
    const char* what;
    const char* limit;
    bool storedCost;
    const char* toast;
  } errors[] = {
      {"no stored cost", "20", false, Detail::kNoPriceToast},
      {"off the ladder", "25", true, Detail::kOffStepsToast},
      {"at the largest", "500", true, Detail::kLargestToast},
  };
  for (const Case& c : errors) {
    SCOPED_TRACE(c.what);
    // Action 1100 is the price of the step from 20 to 30. The first row stores just 1101, so there
    // is a price list but no price for this step; the other rows have the price and fail on the
    // limit itself.
    storeCosts(c.storedCost ? std::vector<Value>{creditRule(1100, 100), creditRule(1101, 200)}
                            : std::vector<Value>{creditRule(1101, 200)});
    screen->group()->max_member = c.limit;
    screen->selectGroupMemberMaxLimit();
    EXPECT_TRUE(waitFor([&] { return toasted(c.toast); }));
    EXPECT_EQ(screen->alertView(), nullptr);
  }
  // A missing limit is 20.
  screen->group()->max_member = "";
  screen->selectGroupMemberMaxLimit();
  ASSERT_TRUE(screen->alertView());
  // An empty limit counts as 20, so the question names the next step, 30. The price of 100 comes
  // from the rules stored by the last row of the loop above.
  EXPECT_NE(screen->alertView()->contentString().find(base::format(Detail::kPromoteQuestion, 30)), std::string::npos);
  EXPECT_EQ(screen->promotePrice(), 100);
  // 96: the no-credits toast, the dialog closed.
  auto dialog = std::static_pointer_cast<CreditsAlertView>(screen->alertView()->shared_from_this());
  // The reply is made up and broadcast with result 96 while the dialog is open. Its URL names this
  // group's promote path, and no PUT has been sent, as the check further down confirms.
  Global::sendMessageToControllers(kTaskMsgCreditsAction602, 96,
                                   Value::dictionary({{UpLoadResource::kKeyURL, Value(ApiURL::user(
                                                           "/enterprise/1/group/50005/member/promote?credit=100"))}}));
  settle();
  EXPECT_TRUE(waitFor([&] { return toasted(Detail::kNoCreditsToast); }));
  EXPECT_EQ(screen->alertView(), nullptr);
  // The screen has let go of the dialog by now; the test's own pointer keeps it alive so that its
  // removal from the view can be checked too.
  EXPECT_EQ(dialog->superview(), nullptr);
  EXPECT_TRUE(requests("PUT", promotePath).empty());

  // 20 -> 30 at the stored cost; 0 re-reads the store and tells every screen.
  screen->group()->max_member = "20";
  screen->selectGroupMemberMaxLimit();
  ASSERT_TRUE(screen->alertView());
  // Counted before the confirmation, so an earlier broadcast can't satisfy the wait below.
  const int changedBefore = watch->count(kTaskMsgGroupDetailsChanged);
  screen->okClick(Value(), *screen->alertView());
  ASSERT_TRUE(waitFor([&] { return requests("PUT", promotePath).size() == 1; }));
  EXPECT_EQ(requests("PUT", promotePath)[0].queryValue("credit"), "100");
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGroupDetailsChanged) > changedBefore; }));
  EXPECT_EQ(screen->alertView(), nullptr);
  // The new limit must be in the screen's own record and on the server, so both are read.
  EXPECT_EQ(screen->group()->max_member, "30");
  EXPECT_EQ(core.server().groups()->maxMemberOf("50005"), 30);
}

TEST_F(OrganisationEditorTest, DisbandingAsksFirstAndClosesOnlyOnSuccess) {
  // 50001 is 20001's: posing as its manager, the server refuses.
  struct Case {
    const char* group;
    bool closes;
  } cases[] = {{"50001", false}, {"50004", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    auto group = serverGroup(c.group);
    // Makes the screen offer the manager's bar whoever the real manager is. The server keeps its
    // own record, so it refuses for 50001 and accepts for 50004.
    group->manager->user_id = kMe;
    auto screen = open(Value::dictionary({{"group", Value(group)}}));
    const std::string path = base::format("/20002/enterprise/1/group/%@", std::string(c.group));
    press(*screen, 0);
    dismissAlert("取消");
    settle();
    // Cancelling must leave the server untouched. The same button is then pressed again, which
    // also shows that a cancelled question can be asked a second time.
    EXPECT_TRUE(requests("DELETE", path).empty()) << "cancelled";
    press(*screen, 0);
    dismissAlert("确定");
    ASSERT_TRUE(waitFor([&] { return !requests("DELETE", path).empty(); }));
    if (c.closes) {
      EXPECT_TRUE(waitFor([&] { return app.navigation()->topViewController() != screen; }));
      // Type 2 is that of a viewer outside the group, so the local store has dropped it as well.
      EXPECT_TRUE(waitFor([&] { return base::make<MyGroupHandler>()->getMyTypeInGroup(Value(c.group)) == 2; }))
          << "the group leaves the lists";
    } else {
      EXPECT_TRUE(waitFor([&] { return toasted(EditGroupController::kDisbandFailedToast); }));
      EXPECT_EQ(app.navigation()->topViewController(), screen);
      // Only the refused case needs closing here; after a success the screen has already gone.
      close(screen);
    }
  }
}

TEST_F(OrganisationEditorTest, TheEditorRenders) {
  auto screen = openGroup("60001");
  ASSERT_TRUE(screen);
  settle(8.0);  // the status bar's news line of the login has gone
  auto image = controls_test::renderScreen("organisation-editor");
  ASSERT_TRUE(image);
  auto* table = screen->tableView();
  ASSERT_TRUE(table && screen->headcell() && screen->groupDescCell() && screen->otherInfoCell());
  const gfx::Rect head = screen->headcell()->convertRectToView(screen->headcell()->bounds(), nullptr);
  const gfx::Rect desc = screen->groupDescCell()->convertRectToView(screen->groupDescCell()->bounds(), nullptr);
  const gfx::Rect other = screen->otherInfoCell()->convertRectToView(screen->otherInfoCell()->bounds(), nullptr);
  EXPECT_EQ(head.height(), 120);
  // The three cells must follow each other from top to bottom without overlapping; touching edges
  // are allowed.
  EXPECT_LE(head.maxY(), desc.minY());
  EXPECT_LE(desc.maxY(), other.minY());
  // The area starts 60 points down in the 120-point header and ends at 110, the band where the
  // name is drawn.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(head.minX() + 10, head.minY() + 60, head.width() - 20, 50), 0, 0, 0, 120))
      << "the organisation's name in the header";
  EXPECT_TRUE(hasInk(*image, desc, 0, 0, 0, 140)) << "the introduction";
  EXPECT_TRUE(hasInk(*image, other, 0, 0, 0, 140)) << "the other information";
}

// Typing the introduction keeps what the header shows (the cover and the name just chosen), and
// a tap on the form away from the text puts the keyboard down. PNG "organisation-editor-typed".
TEST_F(OrganisationEditorTest, TypingTheIntroductionKeepsTheHeaderAndATapElsewhereEndsIt) {
  auto screen = open(Value::dictionary({{"type", 1}}));
  ASSERT_TRUE(screen);
  auto edited = screen->group()->copy();
  edited->name = "学生会";
  screen->refreshData(edited);
  const auto cover = base::Bundle::pathForResource("my_group_select_wallpage_01@2x", "png");
  ASSERT_TRUE(cover);
  screen->reFreshWallPageData(cover);
  settle(1.0);
  ASSERT_TRUE(screen->headcell() && screen->groupDescCell());
  GroupHeadView* head = screen->headcell()->headView();
  ASSERT_TRUE(head);
  // The cover is waited for, because the checks while typing are about it staying and would mean
  // nothing if it had never been there.
  ASSERT_TRUE(waitFor([&] { return head->groupBgImage().image() != nullptr; })) << "the cover shows";
  auto& text = screen->groupDescCell()->textView();
  ASSERT_TRUE(text.becomeFirstResponder());
  // The text goes in as four pieces and the header is checked after each, so a failure names the
  // piece that caused it. The first piece has no line break, so it and the second form one line:
  // four pieces, three lines.
  for (const char* line : {"我们是学生会，", "欢迎新同学加入。\n", "每周三晚上例会，\n", "一起为同学服务！\n"}) {
    ASSERT_TRUE(text.insertText(line));
    EXPECT_EQ(screen->headcell()->superview(), screen->tableView()) << "the header row stays: " << line;
    EXPECT_EQ(head->groupName().text(), "学生会") << line;
    EXPECT_NE(head->groupBgImage().image(), nullptr) << line;
  }
  settle(1.0);
  EXPECT_EQ(screen->group()->desc, "我们是学生会，欢迎新同学加入。\n每周三晚上例会，\n一起为同学服务！\n");
  EXPECT_TRUE(text.isFirstResponder());
  auto image = controls_test::renderScreen("organisation-editor-typed");
  ASSERT_TRUE(image);
  const gfx::Rect cell = screen->headcell()->convertRectToView(screen->headcell()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(cell.minX() + 10, cell.minY() + 60, cell.width() - 20, 50), 0, 0, 0, 120))
      << "the name in the header";
  // Probes above the name, 20 points down at the centre. A colour near 0xf4 grey there would mean
  // that no cover is drawn.
  EXPECT_FALSE(probe(*image, cell.midX(), cell.minY() + 20).near(0xf4, 0xf4, 0xf4, 10)) << "the cover in the header";

  // A tap on the introduction's heading, away from its text.
  const gfx::Rect desc = screen->groupDescCell()->convertRectToView(screen->groupDescCell()->bounds(), nullptr);
  // Six points below the cell's top edge is on the heading and clear of the text view. A tap
  // inside the text would keep the keyboard up.
  driver->tap(gfx::Point(desc.minX() + 30, desc.minY() + 6));
  settle();
  EXPECT_FALSE(text.isFirstResponder()) << "the keyboard goes down";
  // Ending the typing must not change or drop what was typed.
  EXPECT_EQ(screen->group()->desc, "我们是学生会，欢迎新同学加入。\n每周三晚上例会，\n一起为同学服务！\n");
}

}  // namespace
}  // namespace organisation_editor_test
