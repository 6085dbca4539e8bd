// The create-group form against the demo server: the first failing check of each form state
// (name, category, place, terms) with nothing sent; the name and introduction refusals of the
// input screens; the multipart body's keys with and without a logo and an introduction, a logo
// outside the picker's folder never read, one taken through the picker from the camera's
// picture sent; each outcome's toast, the form closing only on
// success; a refused creation leaving no group under "我的小组" while an accepted one is
// there. A PNG of the filled form with pixel probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImagePickerController.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Controllers/TextEditController.h"
#include "UI/Common/Views/FoldCell/FoldSectionInfo.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Common/Views/TinySheet.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/GPUImage/PickerOutputFile.h"
#include "UI/Group/Controllers/CreateGroupController.h"
#include "UI/Group/Controllers/MyTeamController.h"
#include "UI/Group/Controllers/SelectCategoryViewController.h"
#include "UI/Group/Controllers/SelectLocationViewController.h"
#include "UI/Group/GroupExtension.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace create_group_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;
using Keys = std::set<std::string>;

// Every test logs in as this user, so the id returns as the first segment of the creation path and
// as the user_id, owner_id and manager id the body must carry.
constexpr const char* kMe = "20001";
// The exact path the requests are recorded under. The replaced and held routes further down spell
// it as a pattern with {uid}, so a change of path has to be made in both forms.
const std::string kCreatePath = std::string("/") + kMe + "/enterprise/1/group";

// A category as a picker or an opener would hand it over. The id is the same whatever the name, so
// a test can tell two categories apart by name only.
std::shared_ptr<GroupTag> category(const std::string& name) {
  auto tag = std::make_shared<GroupTag>();
  tag->id = "2";
  tag->name = name;
  return tag;
}

// A value that is not a dictionary gives an empty set, so a missing part of the body shows up as a
// failed comparison and not as a crash. Being sets, the keys compare without regard to their order
// in the JSON.
Keys keysOf(const Value& dictionary) {
  Keys keys;
  if (auto dic = dictionary.dictionaryRef()) {
    for (const auto& [key, value] : dic->entries()) keys.insert(key);
  }
  return keys;
}

// Fixture that logs in and fills the form through the same delegate calls its input screens and
// pickers make, so a test can reach a given form state without opening each screen. What came of
// it is read from the requests the demo server recorded, the toasts and the stored rows.
class CreateGroupTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    logIn(kMe);
  }
  void TearDown() override {
    // Runs after each test, also when a failed ASSERT ended it early, so the camera picture set by
    // the picker test does not carry over into a later one.
    base::Settings::set(ui::ImagePickerController::kSettingName, base::Value(""));
    DemoAppTest::TearDown();
  }

  // Through the plug-in's launcher, as every create entry opens it.
  std::shared_ptr<CreateGroupController> openForm(const std::shared_ptr<GroupTag>& tag = nullptr) {
    // The controller on top before the launch serves as the opener. The helper returns a value,
    // and gtest's ASSERT macros work only in void functions, so a failed launch is noted with
    // EXPECT and null is returned; callers assert on the result before using it.
    auto from = app.navigation()->topViewController();
    auto form = std::dynamic_pointer_cast<CreateGroupController>(GroupExtension::launchCreateGroupFromController(from, tag));
    EXPECT_TRUE(form);
    settle();
    if (form) {
      EXPECT_EQ(app.navigation()->topViewController(), form);
    }
    return form;
  }
  // The name as the name screen hands it back once it accepted it.
  void enterName(CreateGroupController& form, const std::string& name) {
    // This input screen is never pushed; it only carries the text. The form is asked first whether
    // the input may end and is told that it ended only after agreeing, so a refused name never
    // reaches the second call. A failed ASSERT here leaves the helper, not the calling test.
    auto input = base::make<FieldInputController>();
    input->setFieldValue(name);
    ASSERT_TRUE(form.fieldInputShouldEndInputting(*input)) << name;
    form.fieldInputDidEndInputting(*input);
  }
  void enterIntroduction(CreateGroupController& form, const std::string& text) {
    auto editor = base::make<TextEditController>();
    editor->setText(text);
    ASSERT_TRUE(form.textEditShouldEndEditing(*editor));
    form.textEditDidEndEditing(*editor);
  }
  // The pickers' answers, as they give them before they close.
  void choose(CreateGroupController& form, const std::string& tagName, bool place) {
    // An empty tagName makes no category call at all, so a category given by the opener stays as
    // it was.
    if (!tagName.empty()) {
      auto picker = base::make<SelectCategoryViewController>();
      form.selectCategoryViewControllerDidSelectWithGroupTag(*picker, category(tagName));
    }
    // The coordinates are float literals, so the values sent differ slightly from 118.78 and
    // 32.06; the body test therefore compares them within 1e-4.
    if (place) form.didSelectLocation(gfx::Point(118.78f, 32.06f), "演示大学图书馆");
  }
  void fillAll(CreateGroupController& form, const std::string& name) {
    enterName(form, name);
    choose(form, "学习交流", true);
  }
  // Copies of all creations recorded so far, oldest first. The list grows over a whole test, so
  // callers note its size beforehand and take the last entry as the newest.
  std::vector<demo::RecordedRequest> creations() {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : requestsTo(kCreatePath))
      if (r.method == "POST") out.push_back(r);
    return out;
  }
  // Taps "完成创建" and waits for the outcome to reach the form.
  void send(CreateGroupController& form) {
    // The count has to be read before the tap: an outcome that arrived quickly would otherwise
    // already be included and the wait would run out. Comparing with the old count also keeps an
    // earlier creation's outcome from passing for this one.
    const int before = watch->count(kTaskMsgCreateGroup);
    tap(*form.createButton());
    // The message alone is not enough, as the form may still be handling it; both the new outcome
    // and the end of sending are awaited. The settling afterwards gives the toast and the closing
    // of the form time to finish.
    ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgCreateGroup) > before && !form.isSending(); }));
    settle(1.0);
  }
  // A picture of the picker's own folder, as the picker leaves one.
  std::string pickedPicture() {
    // The green picture is first written outside the picker's folder and then copied into a
    // reserved file. The source is left in place on purpose for the body test, which offers it as
    // a logo from the wrong folder.
    const std::string source = core.task().appRoot() + "/logo-source.png";
    gfx::ImageContext context(gfx::Size(30, 30), false, 2.0);
    context.setFillColor(gfx::Color::fromRGB255(30, 160, 60));
    context.fillRect(gfx::Rect(0, 0, 30, 30));
    EXPECT_TRUE(context.writePng(source));
    auto file = PickerOutputFile::reserve(PickerOutputFile::stamp(), ".png");
    EXPECT_TRUE(file && file->copyFrom(source));
    // Empty when no file could be reserved; the failed expectation above has then already been
    // recorded.
    return file ? file->path() : std::string();
  }
  // The names under "我的小组" on the "mine" page.
  std::vector<std::string> myCreatedGroups() {
    // Opens a fresh page so that it loads the list as it stands now, and pops it again so the
    // navigation stack is left as it was found.
    auto page = base::make<MyTeamController>();
    app.navigation()->pushViewController(page, false);
    page->viewDidLoadWithMaxSize(gfx::Size(320, 400));
    settle();
    std::vector<std::string> names;
    const Value& list = page->sectionArray()[0]->contentList();
    // The names are copied out before the page is popped, so the result does not depend on the
    // page living on.
    for (std::size_t i = 0; i < list.count(); ++i) names.push_back(list[i].objectAs<DMGroup>()->name);
    app.navigation()->popViewControllerAnimated(false);
    settle();
    return names;
  }
  static std::size_t storedRowsNamed(const std::string& name) {
    // Reads the table directly, so a placeholder row counts here even while the user's list of
    // created groups leaves it out.
    return GroupDAO().searchWithSQL("SELECT * FROM _groups WHERE _groups_name = :name",
                                    Value::dictionary({{"name", name}}), 0, true)
        .count();
  }
};

TEST_F(CreateGroupTest, TheFirstFailingCheckIsTheOnlyToastAndNothingIsSent) {
  // The rows pin down the order of the checks: name, category, place, terms. The second one lacks
  // a name and has its terms cleared too, yet only the name's toast may appear.
  struct Case {
    const char* what;
    std::string name;
    std::string tag;
    bool place;
    bool termsCleared;
    bool presetTag;  // opened with the category, as from a category's results
    std::string toast;  // "" the form may be sent
  } cases[] = {
      {"nothing entered", "", "", false, false, false, "小组名称不能为空"},
      {"no name, the rest chosen", "", "兴趣爱好", true, true, false, "小组名称不能为空"},
      {"a name", "读书会", "", false, false, false, "请选择小组分类"},
      {"no category, a place", "读书会", "", true, true, false, "请选择小组分类"},
      {"a name and a category", "读书会", "兴趣爱好", false, false, false, "请选择小组地理位置"},
      {"terms cleared", "读书会", "兴趣爱好", true, true, false, "您未同意使用条款，无法创建"},
      {"everything", "读书会", "兴趣爱好", true, false, false, ""},
      {"the category given by the opener", "读书会", "", true, false, true, ""},
  };
  // Taken once for all cases and compared once after the loop, so a request started by any of them
  // would show.
  const std::size_t sentBefore = creations().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = openForm(c.presetTag ? category("学习交流") : nullptr);
    ASSERT_TRUE(form);
    if (c.presetTag) {
      EXPECT_EQ(form->valueOfRow(CreateGroupController::kCategory), "学习交流");
    }
    if (!c.name.empty()) enterName(*form, c.name);
    // For the preset case the tag is empty, so only the place is chosen and the opener's category
    // has to satisfy the check.
    choose(*form, c.tag, c.place);
    if (c.termsCleared) tap(*form->checkBtn());
    // The terms box starts ticked, so the single tap above clears it and an untouched form shows
    // it selected.
    EXPECT_EQ(form->checkBtn()->isSelected(), !c.termsCleared);
    // The check returns the toast's text, or an empty string when the form may be sent. The create
    // button is tapped only for the failing cases; tapping it for a complete form would send a
    // real creation and break the count at the end.
    EXPECT_EQ(form->checkOnCreate(), c.toast);
    if (!c.toast.empty()) {
      app.toasts.clear();
      tap(*form->createButton());
      // The list was cleared just before the tap, so comparing it with a one-element list also
      // proves that no second check spoke up.
      EXPECT_EQ(app.toasts, std::vector<std::string>{c.toast});
      EXPECT_FALSE(form->isSending());
      EXPECT_EQ(app.navigation()->topViewController(), form) << "the form stays";
    }
    // Each case gets a new form; values entered in one would otherwise satisfy checks in the next.
    app.navigation()->popViewControllerAnimated(false);
    settle();
  }
  // Gives a request that was wrongly started time to be recorded before the count is compared.
  settle(1.0);
  EXPECT_EQ(creations().size(), sentBefore);
}

TEST_F(CreateGroupTest, TheInputScreensRefuseBlankNamesAndEmoji) {
  auto form = openForm();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->valueOfRow(CreateGroupController::kName), "请填写群名称(必填)");
  EXPECT_EQ(form->valueOfRow(CreateGroupController::kSize), "20");
  EXPECT_EQ(form->valueOfRow(CreateGroupController::kJoinMode), "允许任何人加入");
  struct Case {
    const char* what;
    int row;
    std::string text;
    std::string toast;  // "" accepted
  } cases[] = {
      {"an empty name", CreateGroupController::kName, "", "小组名称不能为空"},
      {"a name of blanks", CreateGroupController::kName, "   ", "小组名称不能为空"},
      {"a name with an emoji", CreateGroupController::kName, "摄影\xF0\x9F\x98\x80社", "小组名称不能包含表情字符"},
      {"a name", CreateGroupController::kName, "摄影社", ""},
      {"an introduction with an emoji", CreateGroupController::kIntroduction, "一起拍照\xF0\x9F\x93\xB7", "小组介绍不能包含表情字符"},
      {"an introduction", CreateGroupController::kIntroduction, "每周六一起外出拍照", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.toasts.clear();
    // The row decides which screen opens: the name row leads to the single-line field, the
    // introduction row to the text editor, as the casts below require.
    form->didSelectRowAtIndexPath(*form->editTable(), ui::IndexPath(static_cast<std::size_t>(c.row), 0));
    settle();
    // Kept so that a refusal can be checked against this very screen, not merely one of the same
    // type.
    auto top = app.navigation()->topViewController();
    if (c.row == CreateGroupController::kName) {
      auto input = std::dynamic_pointer_cast<FieldInputController>(top);
      ASSERT_TRUE(input && input->field());
      EXPECT_EQ(input->title(), "小组名称");
      input->field()->setText(c.text);
      input->actionFinishEditing();
    } else {
      auto editor = std::dynamic_pointer_cast<TextEditController>(top);
      ASSERT_TRUE(editor && editor->textView());
      EXPECT_EQ(editor->maxLength(), 250u);
      editor->textView()->setText(c.text);
      editor->actionDone();
    }
    settle();
    if (c.toast.empty()) {
      EXPECT_TRUE(app.toasts.empty());
      EXPECT_EQ(app.navigation()->topViewController(), form);
      // An accepted text closes the screen, and the form's row shows it exactly as entered.
      EXPECT_EQ(form->valueOfRow(c.row), c.text);
    } else {
      EXPECT_EQ(app.toasts, std::vector<std::string>{c.toast});
      EXPECT_EQ(app.navigation()->topViewController(), top) << "the input screen stays open";
      // A refused input screen does not close by itself, so it is popped here; the next case would
      // otherwise open its screen on top of it.
      app.navigation()->popViewControllerAnimated(false);
      settle();
    }
  }
  // Both fields had refused texts tried on them before the accepted one, and only the accepted
  // ones may remain.
  EXPECT_EQ(form->groupName(), "摄影社");
  EXPECT_EQ(form->groupDesc(), "每周六一起外出拍照");
  // A saved introduction makes its row as tall as the text needs.
  EXPECT_GE(form->heightForRowAtIndexPath(*form->editTable(), ui::IndexPath(CreateGroupController::kIntroduction, 0)),
            CreateGroupController::kRowHeight);
  EXPECT_LE(form->descLabel()->frame().width(), CreateGroupController::kDescMaxWidth);

  // The join mode: a button sets it, the cancel button keeps it.
  for (const auto& [button, expected] : std::vector<std::pair<int, int>>{{2, 2}, {3, 2}, {1, 1}}) {
    // The order of the pairs matters: button 2 sets type 2, button 3 cancels and must leave that 2
    // alone, then button 1 sets type 1. Cancelling right after a choice shows that the chosen
    // value is kept.
    form->showJoinModeSheet();
    ASSERT_TRUE(form->joinModeSheet());
    form->joinModeSheet()->didDismissWithButtonIndex(*form->joinModeSheet(), button);
    EXPECT_EQ(form->groupType(), expected) << button;
  }
  // The terms: the download host's page in the help screen.
  form->actionShowTerms();
  settle();
  auto terms = std::dynamic_pointer_cast<HelpInfoWebContainer>(app.navigation()->topViewController());
  ASSERT_TRUE(terms);
  EXPECT_EQ(terms->titleStr(), "使用条款");
  // The expected address is built from the same setting, so the check holds for whichever host the
  // test run configures.
  EXPECT_EQ(terms->urlStr(), base::Settings::getString("download_host") + "/grouptag/rule.html");
  app.navigation()->popViewControllerAnimated(false);
  settle();
  // The pickers are pushed with the form as their delegate.
  form->didSelectRowAtIndexPath(*form->editTable(), ui::IndexPath(CreateGroupController::kCategory, 0));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<SelectCategoryViewController>(app.navigation()->topViewController()));
  app.navigation()->popViewControllerAnimated(false);
  settle();
  form->didSelectRowAtIndexPath(*form->editTable(), ui::IndexPath(CreateGroupController::kPlace, 0));
  settle();
  auto places = std::dynamic_pointer_cast<SelectLocationViewController>(app.navigation()->topViewController());
  ASSERT_TRUE(places);
  // The cast selects the form's delegate base, so both sides are pointers of the same type to the
  // same part of the object.
  EXPECT_EQ(places->delegate().get(), static_cast<SelectLocationViewDelegate*>(form.get()));
}

TEST_F(CreateGroupTest, TheBodyCarriesExactlyTheGroupsKeys) {
  // Must come first: this call also writes the logo-source.png that the outside case needs.
  const std::string picked = pickedPicture();
  // The picture the picked one was copied from lies outside the picker's folder.
  const std::string outside = core.task().appRoot() + "/logo-source.png";
  // Proves the outside file exists and can be read, so its absence from the request cannot be put
  // down to a missing file.
  ASSERT_TRUE(base::FileUtil::readFile(outside));
  // Read before anything is sent, so the comparison does not depend on what happens to the file
  // afterwards.
  const auto pickedBytes = base::FileUtil::readFile(picked);
  ASSERT_TRUE(pickedBytes);
  // The keys of a group without an introduction. "description" is left out here and added only for
  // the case that enters one.
  const Keys groupKeys{"attribute", "loc", "manager", "name", "owner_id", "tags", "time", "type", "user_id", "verify"};
  struct Case {
    const char* what;
    std::string logo;
    std::string introduction;
    bool file;
  } cases[] = {
      {"neither logo nor introduction", "", "", false},
      {"an introduction", "", "周末一起自习", false},
      {"a picked logo", picked, "", true},
      {"a logo from outside the picker's folder is never read", outside, "", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = openForm();
    ASSERT_TRUE(form);
    const std::string name = "自习组" + std::to_string(++n);
    fillAll(*form, name);
    if (!c.introduction.empty()) enterIntroduction(*form, c.introduction);
    if (!c.logo.empty()) form->passSyncFile(c.logo, 3, 0);
    const std::size_t before = creations().size();
    send(*form);
    const auto sent = creations();
    // Exactly one more request than before, which also makes the last one this case's own.
    ASSERT_EQ(sent.size(), before + 1);
    const demo::RecordedRequest& r = sent.back();
    Keys parts;
    for (const auto& p : r.parts) parts.insert(p.name);
    // "cover" is sent with or without a logo; "file" appears only for the picture from the
    // picker's folder. The outside logo must give the same three parts as no logo at all.
    EXPECT_EQ(parts, c.file ? (Keys{"json", "cover", "file", "version"}) : (Keys{"json", "cover", "version"}));
    if (c.file) {
      ASSERT_TRUE(r.part("file"));
      EXPECT_EQ(r.part("file")->content, *pickedBytes);
    }
    // This part is a bare JSON value rather than an object or array, hence the fragment parser.
    EXPECT_EQ(base::Json::parseFragment(r.part("version")->content), Value("1"));
    const Value json = base::Json::parse(r.part("json")->content);
    Keys expected = groupKeys;
    if (!c.introduction.empty()) expected.insert("description");
    EXPECT_EQ(keysOf(json), expected);
    EXPECT_EQ(json["name"].stringValue(), name);
    // Without an introduction both sides are empty. That a missing key and not a blank one was
    // sent is settled by the key comparison above.
    EXPECT_EQ(json["description"].stringValue(), c.introduction);
    EXPECT_EQ(json["tags"], Value::array({Value("学习交流")}));
    EXPECT_EQ(json["type"].stringValue(), "0");
    EXPECT_EQ(json["attribute"].stringValue(), "8");
    EXPECT_EQ(json["verify"].stringValue(), "0");
    EXPECT_EQ(json["user_id"].stringValue(), kMe);
    EXPECT_EQ(json["owner_id"].stringValue(), kMe);
    EXPECT_EQ(keysOf(json["loc"]), (Keys{"x", "y", "loc_tag"}));
    EXPECT_NEAR(json["loc"]["x"].doubleValue(), 118.78, 1e-4);
    EXPECT_NEAR(json["loc"]["y"].doubleValue(), 32.06, 1e-4);
    EXPECT_EQ(json["loc"]["loc_tag"].stringValue(), "演示大学图书馆");
    EXPECT_EQ(json["manager"]["id"].stringValue(), kMe);
    EXPECT_NE(app.navigation()->topViewController(), form) << "accepted: the form closed";
  }
}

TEST_F(CreateGroupTest, EachOutcomeHasItsToastAndOnlyAnAcceptedGroupIsTheUsers) {
  // joinMode is the button pressed on the sheet, with 0 for leaving the sheet unopened;
  // forcedStatus replaces the server's answer for that case only.
  struct Case {
    const char* what;
    std::string name;
    int joinMode;
    std::string forcedStatus;  // the server's answer made so ("" the demo server's own rules)
    std::string toast;
    bool accepted;
  } cases[] = {
      {"accepted", "晨读小组", 0, "", "创建成功", true},
      {"accepted for review", "私密读书会", 2, "", "社团创建成功，请等待审核!", true},
      {"a forbidden word", "赌博交流", 0, "", "抱歉，创建失败，系统检测到非法字符\"赌博\"", false},
      {"too many groups", "第六组", 0, "102", "一个人最多创建5个小组", false},
      {"level too low", "新手组", 0, "109", "创建失败，您的等级不够", false},
      {"another refusal", "别的组", 0, "5", "创建失败", false},
      {"no usable answer", "断网组", 0, "503", "创建失败", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the route the previous case may have put in place, which would otherwise go on
    // answering for this one.
    core.server().clearRoutes();
    if (!c.forcedStatus.empty()) {
      // The handler runs later, when the request reaches the server, so it captures its own copy
      // of the text.
      const std::string status = c.forcedStatus;
      core.server().addRoute(demo::DemoServer::Host::Api, "POST", "/{uid}/enterprise/1/group",
                             [status](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                               // "503" is the HTTP status of a server that is down.
                               return status == "503" ? demo::DemoReply::text(503, "down")
                                                      : demo::DemoReply::statusOnly(status);
                             });
    }
    auto form = openForm();
    ASSERT_TRUE(form);
    fillAll(*form, c.name);
    // Mode 0 keeps the form's initial mode, which the body test sees sent as type "0".
    if (c.joinMode != 0) {
      form->showJoinModeSheet();
      form->joinModeSheet()->didDismissWithButtonIndex(*form->joinModeSheet(), c.joinMode);
    }
    // Clears what earlier cases showed; "创建失败" is expected more than once and an old one would
    // satisfy the check.
    app.toasts.clear();
    send(*form);
    // The fallback text keeps a failure without any toast from calling back() on an empty list.
    EXPECT_TRUE(toasted(c.toast)) << (app.toasts.empty() ? "" : app.toasts.back());
    if (c.accepted) {
      EXPECT_NE(app.navigation()->topViewController(), form);
      // A count of 2 would mean that the placeholder stayed beside the server's copy, and 0 that
      // the group was lost.
      EXPECT_EQ(storedRowsNamed(c.name), 1u) << "the server's copy replaced the placeholder";
    } else {
      EXPECT_EQ(app.navigation()->topViewController(), form) << "the form stays with its values";
      EXPECT_EQ(form->groupName(), c.name);
      // The placeholder stored for the request has to be gone once the creation was refused.
      EXPECT_EQ(storedRowsNamed(c.name), 0u) << "no ghost group";
      app.navigation()->popViewControllerAnimated(false);
      settle();
    }
  }
  // The last case leaves its 503 route behind, while the held creation below needs the demo
  // server's own answer to be accepted.
  core.server().clearRoutes();
  // While the server has not answered, the placeholder is stored but the list the "mine" page
  // reads does not hold it. (No settling here: it would wait for the held request.)
  core.server().holdReplies(demo::DemoServer::Host::Api, "POST", "/{uid}/enterprise/1/group");
  auto form = openForm();
  ASSERT_TRUE(form);
  fillAll(*form, "等待中的组");
  // This and the outcome count are both taken before the creation starts, so the two waits below
  // can only be met by it.
  const std::size_t before = creations().size();
  const int outcomes = watch->count(kTaskMsgCreateGroup);
  // Calls the action directly, because send() waits for an outcome that cannot arrive while the
  // reply is held.
  form->actionCreate();
  // Waits for both the recorded request and the stored row, so the checks that follow run in the
  // state between sending and answering.
  ASSERT_TRUE(waitFor([&] { return creations().size() > before && storedRowsNamed("等待中的组") == 1; }));
  // Asks the DAO for the user's created groups without opening the page, since myCreatedGroups()
  // settles and would wait for the held request.
  const auto createdNames = [] {
    std::vector<std::string> names;
    GroupDAO().getCreatedGroupListWithUserID(kMe).forEachItem(
        [&](const Value& row) { names.push_back(row["_groups_name"].stringValue()); });
    return names;
  };
  auto waiting = createdNames();
  EXPECT_EQ(std::find(waiting.begin(), waiting.end(), "等待中的组"), waiting.end());
  EXPECT_TRUE(form->isSending());
  core.server().releaseHeldReplies();
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgCreateGroup) > outcomes && !form->isSending(); }));
  settle(1.0);
  // The same query again: once the answer is in, the group it left out before has to be listed.
  waiting = createdNames();
  EXPECT_NE(std::find(waiting.begin(), waiting.end(), "等待中的组"), waiting.end());
  const auto mine = myCreatedGroups();
  EXPECT_NE(std::find(mine.begin(), mine.end(), "等待中的组"), mine.end());
  // All cases ran for one user in one database, so a single reading of the page checks them
  // together: accepted groups are listed, refused ones are not.
  for (const Case& c : cases) {
    const bool listed = std::find(mine.begin(), mine.end(), c.name) != mine.end();
    EXPECT_EQ(listed, c.accepted) << c.what;
  }
}

TEST_F(CreateGroupTest, TheLogoComesThroughThePickerFromTheCamerasPicture) {
  // The camera sees a flat blue card.
  const std::string camera = core.task().appRoot() + "/camera.png";
  gfx::ImageContext context(gfx::Size(40, 40), false, 2.0);
  context.setFillColor(gfx::Color::fromRGB255(20, 40, 220));
  context.fillRect(gfx::Rect(0, 0, 40, 40));
  ASSERT_TRUE(context.writePng(camera));
  // Has to be set before the picker opens its camera; the fixture's TearDown resets it.
  base::Settings::set(ui::ImagePickerController::kSettingName, base::Value(camera));
  auto form = openForm();
  ASSERT_TRUE(form);
  tap(*form->changeLogoButton());
  settle(1.0);
  // The picker, then its camera over it.
  auto picker = std::dynamic_pointer_cast<DLCImagePickerController>(app.navigation()->presentedViewController());
  // The picker is presented over the navigation and not pushed onto it, and it presents the camera
  // itself in turn, so each is looked up on the controller that shows it.
  ASSERT_TRUE(picker);
  auto shutter = std::dynamic_pointer_cast<ui::ImagePickerController>(picker->presentedViewController());
  ASSERT_TRUE(shutter);
  tap(shutter->takeButton());
  settle(1.0);
  ASSERT_TRUE(picker->editView());
  // The edit view appears once the picture is taken; finishing it is what hands the form its logo
  // path.
  tap(*picker->editView()->finishButton());
  settle(1.0);
  ASSERT_FALSE(form->logoPath().empty());
  EXPECT_TRUE(MyGroupHandler::isPickedPictureFile(form->logoPath())) << form->logoPath();

  fillAll(*form, "蓝色小组");
  send(*form);
  const auto sent = creations();
  ASSERT_FALSE(sent.empty());
  // Compared with the file the form points to and not with camera.png, because the picker hands
  // over a file of its own.
  const auto bytes = base::FileUtil::readFile(form->logoPath());
  ASSERT_TRUE(bytes && sent.back().part("file"));
  EXPECT_EQ(sent.back().part("file")->content, *bytes);
  EXPECT_NE(app.navigation()->topViewController(), form);
}

TEST_F(CreateGroupTest, TheFilledFormRenders) {
  // The category comes from the opener here, so the empty tag name passed to choose() below leaves
  // it alone and sets just the place.
  auto form = openForm(category("兴趣爱好"));
  ASSERT_TRUE(form);
  enterName(*form, "演示摄影社");
  choose(*form, "", true);
  enterIntroduction(*form, "每周六早上在图书馆门口集合，一起去校园各处拍照，欢迎带上任何相机。");
  form->passSyncFile(pickedPicture(), 3, 0);
  settle();
  // The form's own view: a passing notice banner of the home stays out of the picture.
  auto image = controls_test::render(*form->view(), "group-create-form");
  ASSERT_TRUE(image);
  ui::View* root = form->view().get();
  // The image is drawn from the form's root view, so each view's bounds are converted to that
  // view's coordinates before pixels are probed.
  const gfx::Rect button = form->createButton()->convertRectToView(form->createButton()->bounds(), root);
  // The create button's pale face near its left end, its pink title in the middle.
  EXPECT_TRUE(probe(*image, button.minX() + 6, button.midY()).near(238, 238, 238, 6)) << probe(*image, button.minX() + 6, button.midY());
  // Searches a band 60 points wide around the button's middle, 4 points in from its top and bottom
  // edges, which keeps the border out. The wide tolerance allows for the smoothed edges of the
  // letters.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(button.midX() - 30, button.minY() + 4, 60, button.height() - 8), 164, 80, 102, 40));
  // The picked logo, green, in the header.
  const gfx::Rect logo = form->logoView()->convertRectToView(form->logoView()->bounds(), root);
  // The colour is the one pickedPicture() fills its picture with, so finding it shows that the
  // chosen file is displayed and not a default logo.
  EXPECT_TRUE(hasInk(*image, logo, 30, 160, 60, 30));
  // The terms link's blue.
  const gfx::Rect terms = form->termsButton()->convertRectToView(form->termsButton()->bounds(), root);
  EXPECT_TRUE(hasInk(*image, terms, 53, 126, 185, 40));
}

}  // namespace
}  // namespace create_group_test
