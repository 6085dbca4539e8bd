// The contest sign-up on a recording bus: step 1's checks in order with each toast and its kind,
// the mobile pattern, the cuts of the name and the mobile, the tip it asks for; step 2's
// submission (the share text first, then the enrolment whose outbox task alone it follows),
// the outcome of the enrolment and the cancel while it runs; a tap on the declaration box that
// gives it the keyboard and the song sheet's pop-up; the own-profile update built from
// profile fixtures; the state-coloured button; PNGs of both steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImagePickerController.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TextField.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMDepartment.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/CheckBox.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/LimitedTextView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinButton.h"
#include "UI/SingerCompetition/Controllers/SignUpSingerInformationController.h"
#include "UI/SingerCompetition/Controllers/SignUpSingerWorksController.h"
#include "UI/SingerCompetition/Controllers/SingerRecordUploadController.h"
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"
#include "UI/SingerCompetition/Models/SignUpProfileUpdate.h"
#include "UI/SingerCompetition/Views/SingerRecordUploadView.h"
#include "UI/Weibo/Controllers/WeiboShareController.h"
#include "UI/Weibo/Views/ShareView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace contest_sign_up_test {
namespace {

using base::Value;
using Step1 = SignUpSingerInformationController;
using Step2 = SignUpSingerWorksController;

// Both the account's userID and the student's user_id carry this value, so the two halves of the
// session name the same person.
constexpr const char* kMe = "20001";
// Templates of the table: 26 photo + song, 19 video + song, 5 photo + video + song, 40 song only.
constexpr const char* kPhotoTemplate = "26";
// On activity type 208 this template lets step 1 through without a picture or video, while
// activity type 2 still demands a picture with it.
constexpr const char* kSongOnlyTemplate = "40";

// Records what is sent; the enrolment gets its outbox task id as the enrol handler gives it.
class SignUpBus : public MessageHandle {
 public:
  // Each message is noted before anything else is done with it, and an empty Value goes back. The
  // noted argument refers to the same enrolment record the screen holds, so tests can compare the
  // two by identity.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    // The id is written into the sender's own record, which is how step 2 learns which task to
    // follow. Every fixture makes a new bus, so the first enrolment of a test is "t-1" and a
    // second would be "t-2".
    if (type == kTaskMsgContestEnrol) {
      if (auto record = arg.objectAs<DMSingerEnrollInfo>()) record->outboxTaskId = "t-" + std::to_string(++tasks);
    }
    return {};
  }
  // The arguments keep the order of sending, so index 0 is the earliest message of that type. Use
  // sent itself where the order between different types matters.
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  // Holds messages of all types in one list, which lets a test show that the share text was asked
  // for before the enrolment went out.
  std::vector<std::pair<int, Value>> sent;
  int tasks = 0;
};

// Builds a profile with one school entry. Passing nullopt leaves the depart_name key out
// altogether, which is not the same as a null or empty name. The type decides whether step 1 has a
// department row: 5 gives one, 3 does not.
Value schoolProfile(int type, std::optional<std::string> depart) {
  Value entry = Value::dictionary({{"type", Value(type)}, {"school_name", Value("演示大学")}, {"school_serverId", Value("1001")}});
  if (depart) entry.set("depart_name", Value(*depart));
  return Value::dictionary({{"sdatas", Value::array({entry})}});
}

// Prepares a signed-in student, a recording bus, a toast recorder and a fake camera picture before
// each test, and offers helpers that open either step directly.
class SignUpTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The singleton outlives a single test, so it is dropped here and again in TearDown. Otherwise
    // a profile set by one test would show up in the next.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    // Step 1 fills its phone field from this name, which is why tests that leave the field alone
    // already hold a valid mobile.
    account->account_names = {"13812345678"};
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The student starts without an avatar, and step 1 refuses that. A test that must get past
    // step 1 has to call setStudent with a path before it presses next.
    setStudent("");
    CampusSingleton::sharedInstance()->setBasicInfoDic(schoolProfile(5, "计算机学院"));
    bus_ = std::make_shared<SignUpBus>();
    Global::registerMessageHandle(bus_);
    // The setter hands back the presenter it replaces, and TearDown puts that one back. The lambda
    // captures this fixture, so it must not stay registered once the test is over.
    previousToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts_.push_back({text, immediately}); });
    StandInScreen::registerStandIns();
    // The camera's picture, which the photo area's picker shows and the tests pick.
    picture_ = ::testing::TempDir() + "contest-signup-photo.png";
    // The PNG has to be on disk before a picker shows it, so it is written before the setting
    // names it.
    controls_test::swatch(120, 100, gfx::Color::fromRGB255(230, 120, 60))->writePng(picture_);
    base::Settings::set(ui::ImagePickerController::kSettingName, Value(picture_));
    show(base::make<BaseTabrinController>());
  }
  // Undoes the process-wide changes of SetUp while the fixture's members still exist, and leaves
  // the base class teardown for last.
  void TearDown() override {
    // An empty Value takes the picture's path out of the setting again.
    base::Settings::set(ui::ImagePickerController::kSettingName, Value());
    ResourceHandler::setToastPresenter(previousToasts_);
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // Replaces the whole student dictionary, so an avatar from an earlier call does not survive.
  // Call it before opening a step, as the table tests do.
  void setStudent(const std::string& avatar, const std::string& verify = "0") {
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)},
                                                                     {"name", Value("小周")},
                                                                     {"avatar", Value(avatar)},
                                                                     {"verifyState", Value(verify)},
                                                                     {"visible", Value("1")}}));
  }
  // Passes the launch arguments as the script side would: the activity type as a number, the id
  // and the template as text. The screen stays on the navigation stack, so a test that opens
  // several in a loop must pop them itself.
  std::shared_ptr<Step1> openStep1(int activityType, const std::string& templ) {
    auto screen = base::make<Step1>();
    screen->initWithJS(Value::dictionary({{"activityID", Value("72074")},
                                          {"activityType", Value(activityType)},
                                          {"activityTemplate", Value(templ)}}));
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  // Skips step 1 by handing over a record that holds only the activity's type and id. It has no
  // name, mobile, photo or song, so a test whose template needs a song must add one before it
  // expects an upload.
  std::shared_ptr<Step2> openStep2(int activityType, const std::string& templ) {
    auto record = base::make<DMSingerEnrollInfo>();
    record->activityType = activityType;
    record->act_id = "72074";
    auto screen = base::make<Step2>();
    screen->initWithData(record, templ);
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  std::shared_ptr<ui::ViewController> top() const { return nav_->topViewController(); }
  // Gives an empty text when nothing was shown, because back() on an empty vector is undefined. A
  // comparison with a real toast then simply fails.
  std::pair<std::string, bool> lastToast() const { return toasts_.empty() ? std::make_pair(std::string(), false) : toasts_.back(); }
  // The photo area's picker (photo-only templates open it at once), then its file.
  void pickMedia(Step1& screen, const std::string& path, int kind) {
    // Opening the camera sets the flag that selectPic reports, and the delivered file clears it.
    // The two checks around passSyncFile hold the screen to that.
    screen.openCameral();
    settle();
    EXPECT_TRUE(screen.selectPic());
    // The camera is given up at once; the file then arrives as the picker's result.
    std::shared_ptr<ui::ViewController> deepest;
    // The picker may be presented by another presented controller, so the loop follows the chain
    // and keeps the last one. If nothing is presented, deepest stays null and the cast below
    // yields null too.
    for (auto p = screen.presentedViewController(); p; p = p->presentedViewController()) deepest = p;
    if (auto camera = std::dynamic_pointer_cast<ui::ImagePickerController>(deepest)) camera->cancel();
    settle();
    // A failed ASSERT leaves only this helper, not the calling test, which then carries on without
    // the media.
    ASSERT_FALSE(screen.presentedViewController());
    // The file goes straight to the screen, so the kind need not match what the template's picker
    // would offer. A video is given a length of 12, a picture 0.
    screen.passSyncFile(path, kind, kind == FileData::kVideo ? 12 : 0);
    EXPECT_FALSE(screen.selectPic());
    settle();
  }
  // Setting the text and sending the editing event together stand for one keystroke's worth of
  // typing. The event is what makes step 1 schedule its length cut.
  static void type(ui::TextField& field, const std::string& text) {
    field.setText(text);
    field.sendActionsForControlEvents(ui::kControlEventEditingChanged);
  }
  // Step 1 and step 2 use the same message type for their texts, so the reply carries the address
  // it answers. The activity type and the flag in it tell them apart: flag 6 is step 1's tip, flag
  // 5 is step 2's share text.
  static Value textsReply(int activityType, int flag, const std::string& text) {
    return Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user("/telecom/message/%@?flag=%@",
                                                                        {std::to_string(activityType), std::to_string(flag)}))},
                              {"response", Value(text)}});
  }

  std::shared_ptr<SignUpBus> bus_;
  std::string picture_;
  // Each entry is the toast's text and its "immediately" flag, oldest first. Tests clear the list
  // just before the action they want to judge.
  std::vector<std::pair<std::string, bool>> toasts_;
  ResourceHandler::ToastPresenter previousToasts_;
};

// ---- step 1 ----

TEST(ContestSignUpMobile, FollowsTheMobilePattern) {
  // Accepted is an eleven-digit number starting with 1, with 86 or +86 directly in front or
  // nothing. A space or dash after the prefix fails, and "+8623812345678" fails because the number
  // after the prefix starts with 2.
  const std::pair<const char*, bool> cases[] = {
      {"13812345678", true},     {"+8613812345678", true}, {"8613812345678", true},
      {"23812345678", false},    {"1381234567", false},    {"138123456789", false},
      {"+86 13812345678", false}, {"86-13812345678", false}, {"+8623812345678", false},
      {"1381234567a", false},    {"", false},              {"８613812345678", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(Step1::isMobileNumber(text), ok) << text;
}

// Runs step 1 once per row on a fresh screen. A row either names the one toast that stops it or
// has an empty toast, in which case step 2 must open with the same record.
TEST_F(SignUpTest, StepOneChecksInOrderWithEachToastAndItsKind) {
  struct Case {
    const char* name;
    int activityType;
    const char* templ;
    int schoolType;
    // A null pointer leaves the field untouched. It is needed for school type 3, where there is no
    // field to write to.
    const char* depart;  // the department field's text
    const char* personName;
    const char* mobile;
    bool media;
    bool avatar;
    bool agreed;
    const char* toast;  // "" : step 2 opens
    // The checks on typed text show their toast immediately; those on media, avatar and agreement
    // do not.
    bool immediately;
  };
  // Each refused row spoils one thing and fills in the rest, so the toast can come only from that
  // check. Blanks count as empty here: two spaces fail as a department and one space as a mobile.
  // The "photo template" row also shows that "+8613812345678" passes the mobile check, since it
  // gets as far as asking for a picture.
  const Case cases[] = {
      {"department blank", 207, kPhotoTemplate, 5, "  ", "小周", "13812345678", true, true, true, "请填写您院系！", true},
      {"no department row", 207, kPhotoTemplate, 3, nullptr, "", "13812345678", true, true, true, "请填写您的姓名！", true},
      {"mobile blank", 207, kPhotoTemplate, 5, "计算机学院", "小周", " ", true, true, true, "请填写您的手机号码！", true},
      {"mobile wrong", 207, kPhotoTemplate, 5, "计算机学院", "小周", "1381234567", true, true, true, "请输入正确的手机号码！", true},
      {"photo template", 207, kPhotoTemplate, 5, "计算机学院", "小周", "+8613812345678", false, true, true, "请选择图片", false},
      {"video template", 208, "19", 5, "计算机学院", "小周", "13812345678", false, true, true, "请选择视频", false},
      {"photo or video", 208, "5", 5, "计算机学院", "小周", "13812345678", false, true, true, "请选择图片或视频", false},
      {"activity type 2", 2, kSongOnlyTemplate, 5, "计算机学院", "小周", "13812345678", false, true, true, "请选择图片", false},
      {"no avatar", 207, kPhotoTemplate, 5, "计算机学院", "小周", "13812345678", true, false, true, "亲,请上传头像", false},
      {"not agreed", 207, kPhotoTemplate, 5, "计算机学院", "小周", "13812345678", true, true, false, "请同意协议", false},
      {"song only needs no media", 208, kSongOnlyTemplate, 5, "计算机学院", "小周", "13812345678", false, true, true, "", false},
      {"all filled", 207, kPhotoTemplate, 5, "计算机学院", "小周", "8613812345678", true, true, true, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The school and avatar are set before the screen opens, because the school type settles
    // whether the department field is built.
    CampusSingleton::sharedInstance()->setBasicInfoDic(schoolProfile(c.schoolType, "计算机学院"));
    setStudent(c.avatar ? "/avatar/20001.jpg" : "");
    auto screen = openStep1(c.activityType, c.templ);
    // An ASSERT, since the next line would go through a null field if the row were missing.
    ASSERT_EQ(screen->departField() == nullptr, c.schoolType == 3);
    if (c.depart) screen->departField()->setText(c.depart);
    screen->nameField()->setText(c.personName);
    screen->phoneField()->setText(c.mobile);
    if (c.media) pickMedia(*screen, picture_, FileData::kImage);
    screen->checkBox()->setIsCheck(c.agreed);
    // Opening the screen and picking media may toast as well, so the list is emptied right before
    // the press that is being judged.
    toasts_.clear();
    screen->next();
    settle();
    if (*c.toast) {
      // Exactly one toast means that checking stopped at the first failure instead of reporting
      // the later ones too.
      ASSERT_EQ(toasts_.size(), 1u);
      EXPECT_EQ(lastToast(), std::make_pair(std::string(c.toast), c.immediately));
      EXPECT_EQ(top(), screen);
    } else {
      EXPECT_TRUE(toasts_.empty());
      auto works = std::dynamic_pointer_cast<Step2>(top());
      ASSERT_TRUE(works);
      // Both steps must share one record object. What step 1 collected then reaches the enrolment
      // without being copied.
      EXPECT_EQ(works->enrollInfo(), screen->enrollInfo());
      // The mobile is kept as typed, prefix included: "8613812345678" is not shortened to eleven
      // digits.
      EXPECT_EQ(screen->enrollInfo()->mobile, c.mobile);
      EXPECT_EQ(screen->enrollInfo()->photoSpace != nullptr, c.media);
    }
    // Takes both steps off the stack, so the next row's top screen is its own.
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

// Types over-long text into the name and phone fields and checks that it stays whole until the
// event loop turns, then is cut once with one toast.
TEST_F(SignUpTest, StepOneCutsNameAndMobileOnTheNextTurnWithImmediateToasts) {
  auto screen = openStep1(207, kPhotoTemplate);
  struct Case {
    ui::TextField* field;
    std::string typed;
    std::string kept;
    const char* toast;
  };
  // The name keeps 10 units and the phone 15. In "abcdefghi😀x" the nine letters leave room for one
  // unit, but the emoji takes two, so it is dropped whole and nine letters remain.
  // "+861381234567890" has 16 characters and loses its last, while the 15 of "+86138123456789"
  // stay without a toast.
  const Case cases[] = {
      {screen->nameField(), "一二三四五六七八九十壹", "一二三四五六七八九十", "名字不能太长！"},
      {screen->nameField(), "abcdefghi😀x", "abcdefghi", "名字不能太长！"},  // no half character
      {screen->nameField(), "一二三四五六七八九十", "一二三四五六七八九十", nullptr},
      {screen->phoneField(), "+86138123456789", "+86138123456789", nullptr},
      {screen->phoneField(), "+861381234567890", "+86138123456789", "请填写正确的电话号码！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    toasts_.clear();
    type(*c.field, c.typed);
    // Were each edit to queue its own cut, the second would show up below as a second toast.
    type(*c.field, c.typed);  // a second edit before the cut runs adds no second cut
    EXPECT_EQ(c.field->text(), c.typed) << "the cut waits for the next turn";
    settle();
    EXPECT_EQ(c.field->text(), c.kept);
    if (c.toast) {
      ASSERT_EQ(toasts_.size(), 1u);
      EXPECT_EQ(toasts_[0], std::make_pair(std::string(c.toast), true));
    } else {
      EXPECT_TRUE(toasts_.empty());
    }
  }
}

// Checks that the tip request goes out on opening, that replies meant for others leave the
// progress display up, and that the matching reply fills the photo slot and hides it.
TEST_F(SignUpTest, StepOneAsksForItsTipAndTakesOnlyItsOwnFlag) {
  auto screen = openStep1(207, kPhotoTemplate);
  const auto asked = bus_->args(kTaskMsgContestTexts);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].stringValue(), ApiURL::user("/telecom/message/207?flag=6"));
  EXPECT_TRUE(screen->progress()->isShowing());
  // The first reply has the right activity but flag 5, the second has flag 6 but activity 208.
  // Both must be left unhandled, since returning true would claim another screen's answer.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgContestTexts, 0, textsReply(207, 5, "分享")));
  EXPECT_FALSE(screen->handleMessage(kTaskMsgContestTexts, 0, textsReply(208, 6, "别的")));
  EXPECT_TRUE(screen->progress()->isShowing());
  EXPECT_TRUE(screen->handleMessage(kTaskMsgContestTexts, 0, textsReply(207, 6, "上传你的舞台照")));
  settle();
  EXPECT_FALSE(screen->progress()->isShowing());
  EXPECT_EQ(screen->photoView()->titleForState(ui::kControlStateNormal), "上传你的舞台照");
  // The zone's name is built from the profile's school name followed by a fixed ending.
  EXPECT_EQ(screen->areaLabel()->text(), "演示大学赛区歌手大赛");
  EXPECT_EQ(screen->schoolField()->text(), "演示大学");
  EXPECT_EQ(screen->phoneField()->text(), "13812345678");
}

// Presses next twice on the same screen, first untouched and then after a department pick, and
// expects a profile update only from the second press.
TEST_F(SignUpTest, StepOneSavesTheProfileOnlyWhenEditedAndDepartmentPicksCount) {
  // Without an avatar next would stop at its toast, and the missing update would prove nothing.
  setStudent("/avatar/20001.jpg");
  auto screen = openStep1(207, kPhotoTemplate);
  pickMedia(*screen, picture_, FileData::kImage);
  screen->next();
  settle();
  EXPECT_TRUE(bus_->args(kTaskMsgUpdateStudent).empty()) << "nothing changed";
  // Returns to the same step 1 object, so its record still holds the photo from the first pass.
  nav_->popToViewController(screen, false);
  settle();

  auto department = base::make<DMDepartment>();
  department->departmentId = "77";
  department->name = "音乐学院";
  // The same department arrives with code 3 and then with code 0. Only code 0 is a choice the
  // screen may take.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgPickerSchoolChosen, 3, Value(department)));
  EXPECT_TRUE(screen->handleMessage(kTaskMsgPickerSchoolChosen, 0, Value(department)));
  // A pick from the list marks the form as edited just as typing would, and without that mark next
  // would not save it.
  EXPECT_TRUE(screen->isEdited());
  EXPECT_EQ(screen->departField()->text(), "音乐学院");
  // The template asks for a picture, yet this pick is a video. It still lets next go on to the
  // save and shows that one record holds a single kind of post.
  pickMedia(*screen, "/tmp/none.mp4", FileData::kVideo);
  screen->next();
  settle();
  const auto saved = bus_->args(kTaskMsgUpdateStudent);
  ASSERT_EQ(saved.size(), 1u);
  // The update carries the chosen department's id, not just its name. The avatar was not changed,
  // so its stored path is sent along as it was.
  EXPECT_EQ(saved[0]["data"]["sdatas"][0]["depart_server_id"].stringValue(), "77");
  EXPECT_EQ(saved[0]["basicInfAvtarURL"].stringValue(), "/avatar/20001.jpg");
  // The new pick replaces the earlier post of the record.
  EXPECT_FALSE(screen->enrollInfo()->photoSpace);
  EXPECT_TRUE(screen->enrollInfo()->videoSpace);
}

// ---- step 2 ----

TEST_F(SignUpTest, StepTwoRefusesAnEmptyDeclarationAndAMissingSong) {
  auto screen = openStep2(207, kPhotoTemplate);
  ASSERT_TRUE(screen->recordBtn());
  EXPECT_EQ(screen->announceTextView()->maxLength(), 90u);
  screen->signUp();
  EXPECT_EQ(lastToast(), std::make_pair(std::string("请填写参赛宣言！"), false));
  // Two spaces are enough to pass the declaration check, unlike step 1's blank checks, so the
  // refusal moves on to the missing song.
  screen->announceTextView()->textView()->setText("  ");
  screen->signUp();
  EXPECT_EQ(lastToast(), std::make_pair(std::string("请上传音乐！"), false));
  // A refused submission must not leave a request behind, not even the one for the share text.
  EXPECT_TRUE(bus_->sent.empty());
  EXPECT_FALSE(screen->uploading());

  // A finished take reaches the record through the song uploader, which tells this screen.
  auto record = screen->enrollInfo();
  auto song = screen->singerRecordUploadController();
  ASSERT_TRUE(song);
  EXPECT_EQ(song->enrollInfo(), record);
  // Activity 207 files its song under 201; activity 208 uses 211, as the result test further down
  // shows.
  EXPECT_EQ(song->spaceMessageType(), 201);
  // Calls the recorder's callback directly with a path, a length of 11 seconds and a title. The
  // title ends up on the song button and the length in the record.
  song->didRecordFinish("/tmp/take.amr", 11.0f, "我的歌");
  EXPECT_TRUE(record->musicSpace);
  EXPECT_DOUBLE_EQ(record->music_duration, 11.0);
  EXPECT_EQ(screen->recordBtn()->titleForState(ui::kControlStateNormal), "我的歌");
  screen->signUp();
  EXPECT_TRUE(screen->uploading());
  // The button is off while submitting, so a second tap cannot start a second enrolment.
  EXPECT_FALSE(screen->signUpBtn()->isEnabled());
  EXPECT_EQ(bus_->args(kTaskMsgContestTexts).size(), 1u);
}

// A finger on the declaration box gives it the keyboard (the form's tap that lowers the
// keyboard leaves text views alone), and the song sheet's choice brings its pop-up over the
// screen once the sheet's window has gone.
TEST_F(SignUpTest, StepTwoTakesTypingAfterATapAndTheSongSheetOpensItsPopUp) {
  auto screen = openStep2(207, kPhotoTemplate);
  auto box = screen->announceTextView()->textView();
  // Converting to a null view gives window coordinates, which is what the touch driver taps in.
  driver_->tap(box->convertRectToView(box->bounds(), nullptr).center());
  settle();
  ASSERT_TRUE(box->isFirstResponder()) << "the tap gave the box the keyboard";
  // The text goes through the shared keyboard instead of setText, so it lands in the box only if
  // the tap really made it first responder.
  EXPECT_TRUE(ui::Keyboard::shared().typeText("我想唱歌"));
  EXPECT_EQ(box->text(), "我想唱歌");
  // A tap beside the box (in the gap under its frame) puts the keyboard away.
  const gfx::Rect typed = box->convertRectToView(box->bounds(), nullptr);
  // The point lies 9 below the box's lower edge at its middle, outside the text view but still on
  // the form, where a tap should end editing.
  driver_->tap(gfx::Point(typed.midX(), typed.maxY() + 9));
  settle();
  EXPECT_FALSE(box->isFirstResponder());

  driver_->tap(screen->recordBtn()->convertRectToView(screen->recordBtn()->bounds(), nullptr).center());
  settle();
  // An ASSERT, because without the sheet's button there would be no pop-up to look at below.
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("上传音乐"));
  settle();
  auto popup = screen->singerRecordUploadController()->recordView();
  ASSERT_TRUE(popup);
  // Having a view is not enough: one attached to the sheet's closing window would exist but never
  // be seen, so the window must be there and not hidden.
  EXPECT_TRUE(popup->window() && !popup->window()->isHidden()) << "on a window that shows";
  EXPECT_FALSE(ui::AlertPresenter::currentAlert());
}

TEST_F(SignUpTest, StepTwoHasNoSongButtonWithoutTheSongBit) {
  // Template 0 is unknown: no bits, so no song and no song check.
  auto screen = openStep2(208, "0");
  EXPECT_FALSE(screen->recordBtn());
  // No song is added to the record, so the upload can start only if the song check was left out
  // along with the button.
  screen->announceTextView()->textView()->setText("唱");
  screen->signUp();
  EXPECT_TRUE(screen->uploading());
}

// Follows one submission message by message: share text request, its reply, enrolment, then
// progress reports for a foreign task and for its own.
TEST_F(SignUpTest, PublishAsksTheShareTextThenEnrolsAndFollowsOnlyItsOwnTask) {
  auto screen = openStep2(207, kSongOnlyTemplate);
  auto record = screen->enrollInfo();
  // The song is put into the record directly, which passes the song check without involving the
  // recorder.
  record->musicSpace = DMSingerEnrollInfo::generatePersonalSpaceWithContentMessage(
      "", {FileData::create(FileData::kMusic, "/tmp/take.amr", 11.0f)}, 201);
  // These characters have a meaning in addresses and form bodies. The record must hold them as
  // typed, so any escaping belongs to a later stage.
  screen->announceTextView()->textView()->setText("a&b=c #1");
  screen->signUp();
  // Only the text request is out at this point; the enrolment waits for the reply.
  ASSERT_EQ(bus_->sent.size(), 1u);
  EXPECT_EQ(bus_->sent[0].first, kTaskMsgContestTexts);
  EXPECT_EQ(bus_->sent[0].second.stringValue(), ApiURL::user("/telecom/message/207?flag=5"));
  EXPECT_FALSE(screen->handleMessage(kTaskMsgContestTexts, 0, textsReply(207, 6, "别的")));
  EXPECT_TRUE(screen->handleMessage(kTaskMsgContestTexts, 0, textsReply(207, 5, "我报名了校园歌手大赛")));
  ASSERT_EQ(bus_->sent.size(), 2u);
  EXPECT_EQ(bus_->sent[1].first, kTaskMsgContestEnrol);
  // The bus wrote its id into this very object, which is why uploadingTaskID reads "t-1" two lines
  // on.
  EXPECT_EQ(bus_->sent[1].second.objectAs<DMSingerEnrollInfo>(), record);
  EXPECT_EQ(record->declaration, "a&b=c #1");
  EXPECT_EQ(screen->uploadingTaskID(), "t-1");
  EXPECT_EQ(screen->shareC()->shareText(), "") << "nothing shared before the result";

  const std::string before = screen->progress()->labelText();
  // Progress messages reach every screen, so the job id decides. 80 for "t-other" must leave the
  // label as it was.
  EXPECT_FALSE(screen->handleMessage(54, 80, Value::dictionary({{"_job_task_id", Value("t-other")}})));
  EXPECT_EQ(screen->progress()->labelText(), before);
  // The screen uses this report, 37 becoming "37%" in its label, but still returns false so that
  // other listeners get it too.
  EXPECT_FALSE(screen->handleMessage(54, 37, Value::dictionary({{"_job_task_id", Value("t-1")}})));
  EXPECT_EQ(screen->progress()->labelText(), "已提交37%");
}

// Submits once per result code. Whatever the code, the submitting state must end; sharing, the
// success toast and the hub belong to the accepted codes alone.
TEST_F(SignUpTest, TheEnrolmentResultEndsSubmittingAndOnlySuccessSharesAndOpensTheHub) {
  struct Case {
    int result;
    bool hub;
  };
  // 0 and 654 both count as enrolled; 650 to 653 and -1 do not.
  const Case cases[] = {{0, true}, {654, true}, {650, false}, {651, false}, {652, false}, {653, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    // The root's results pile up over the rows, so they are cleared for the hub count and for
    // back() to speak of this row only.
    root_->results.clear();
    toasts_.clear();
    auto screen = openStep2(208, kSongOnlyTemplate);
    EXPECT_EQ(screen->singerRecordUploadController()->spaceMessageType(), 211) << "a sister contest's music";
    screen->enrollInfo()->musicSpace = DMSingerEnrollInfo::generatePersonalSpaceWithContentMessage(
        "", {FileData::create(FileData::kMusic, "/tmp/take.amr", 11.0f)}, 211);
    screen->announceTextView()->textView()->setText("唱");
    screen->signUp();
    // The reply must come before the result: it starts the enrolment and supplies the text "来投票"
    // that is shared on success.
    screen->handleMessage(kTaskMsgContestTexts, 0, textsReply(208, 5, "来投票"));
    EXPECT_FALSE(screen->handleMessage(kTaskMsgContestEnrol, c.result, Value::dictionary())) << "others see it too";
    settle();
    EXPECT_FALSE(screen->uploading());
    EXPECT_TRUE(screen->signUpBtn()->isEnabled());
    EXPECT_FALSE(screen->progress()->isShowing());
    EXPECT_EQ(screen->shareC()->shareText(), c.hub ? "来投票" : "");
    // Counts this one toast instead of checking the last, because a refused enrolment or the
    // sharing may show toasts of its own.
    EXPECT_EQ(std::count(toasts_.begin(), toasts_.end(), std::make_pair(std::string("报名成功"), false)), c.hub ? 1 : 0)
        << "a taken enrolment says so";
    const auto hub = rootResults(kTaskMsgOpenContestHub);
    EXPECT_EQ(hub.size(), c.hub ? 1u : 0u);
    if (c.hub) {
      // Read only for accepted codes, after the count above expects a single hub message. On a
      // refusal the list may be empty, and back() would be undefined.
      const auto& r = root_->results.back();
      EXPECT_EQ(r.arg["activity_type"].stringValue(), "208");
      EXPECT_EQ(r.arg["template"].stringValue(), kSongOnlyTemplate);
    }
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

// Presses back twice during one upload: the first time the user chooses to wait, the second time
// to cancel.
TEST_F(SignUpTest, BackWhileSubmittingAsksAndCancelPopsWhileWaitKeepsTheUpload) {
  // Step 1 lies beneath step 2, so the end of the test can show that cancelling pops one screen
  // and not the whole stack.
  auto step1 = openStep1(208, kSongOnlyTemplate);
  auto screen = openStep2(208, "0");
  screen->announceTextView()->textView()->setText("唱");
  screen->signUp();
  // Code 1 with an empty text is a failed request. The share text is only an extra, so the
  // enrolment goes out regardless.
  screen->handleMessage(kTaskMsgContestTexts, 1, textsReply(208, 5, ""));
  EXPECT_EQ(screen->uploadingTaskID(), "t-1");
  EXPECT_EQ(bus_->args(kTaskMsgContestEnrol).size(), 1u) << "a failed share text still enrols";

  auto back = TabrinBarActionItem::backTabrinBarItem<TabrinBarActionItem>();
  // Returning true means the screen has dealt with the back press itself. The question appears and
  // the navigation stack is left alone for now.
  EXPECT_TRUE(screen->handleTabrinBarActionItem(*back));
  ASSERT_TRUE(screen->cancelAlert());
  EXPECT_EQ(screen->cancelAlert()->title(), "退出");
  EXPECT_EQ(screen->cancelAlert()->message(), "您确定要取消报名吗？");
  // The alert's cancel button is the one that waits, so the upload and the screen both stay. The
  // button that gives up the enrolment is the "other" one.
  screen->cancelAlert()->dismissWithClickedButtonIndex(screen->cancelAlert()->cancelButtonIndex(), false);
  settle();
  EXPECT_TRUE(screen->uploading());
  EXPECT_EQ(top(), screen);

  EXPECT_TRUE(screen->handleTabrinBarActionItem(*back));
  // Holds the new alert in a local pointer, so it can be read and dismissed whatever the screen
  // does with its own reference.
  auto alert = screen->cancelAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->buttonTitleAtIndex(alert->firstOtherButtonIndex()), "取消报名");
  alert->dismissWithClickedButtonIndex(alert->firstOtherButtonIndex(), false);
  settle();
  EXPECT_FALSE(screen->uploading());
  EXPECT_EQ(top(), step1);
}

// ---- the profile update ----

TEST(ContestSignUpProfile, BuildsTheUpdateFromProfileFixtures) {
  struct Case {
    const char* name;
    Value profile;
    SignUpProfileForm form;
    SignUpProfileUpdate::Refusal refusal;
    // Checks on the argument: a path of keys and the text expected ("<nil>" for none).
    std::vector<std::pair<std::vector<std::string>, std::string>> expect;
  };
  // Makes a school entry with a name and an id. A nil type leaves the key out, while Value::null()
  // stores a null, and the builder treats them differently: missing becomes type 0, null counts as
  // a university and needs a department.
  const auto entry = [](Value type, std::vector<std::pair<std::string, Value>> more) {
    Value e = Value::dictionary({{"school_name", Value("演示大学")}, {"school_serverId", Value("1001")}});
    if (!type.isNil()) e.set("type", type);
    for (auto& [k, v] : more) e.set(k, v);
    return e;
  };
  // The plain form names a department but has no id for it; the picked form has id "77" and a new
  // avatar path. Their last values show the visibility rule: "2" is sent as it is, "7" comes out
  // as "0".
  SignUpProfileForm plain{"", "小周", "演示大学", "计算机学院", "", "2"};
  SignUpProfileForm picked{"/tmp/a.jpg", "小周", "演示大学", "音乐学院", "77", "7"};
  // The department goes into whichever part already has department keys, data in the first row and
  // pdata in the second, and into fdata when neither has any. A university needs both a department
  // name and an id: a name alone, or an id with a null name, is refused. The birthday row must
  // keep index 10, because the checks after the loop build from it by number.
  const Case cases[] = {
      {"university, department in data",
       Value::dictionary({{"sdatas", Value::array({entry(Value(5), {{"depart_name", Value("计算机学院")},
                                                                  {"depart_server_id", Value("31")},
                                                                  {"year", Value("2012")}})})},
                          {"gender", Value(1)},
                          {"data", Value::dictionary({{"sdatas", Value::array({Value::dictionary({{"depart_name", Value("x")}})})}})}}),
       plain, SignUpProfileUpdate::Refusal::None,
       {{{"visible"}, "2"},
        {{"basicInfAvtarImg"}, "<nil>"},
        {{"data", "basicInfStudentSex"}, "1"},
        {{"data", "basicInfSchoolType"}, "5"},
        {{"data", "sdatas", "0", "depart_name"}, "计算机学院"},
        {{"data", "sdatas", "0", "depart_server_id"}, "31"},
        {{"data", "sdatas", "0", "basicInfEnrollmentTime"}, "2012"},
        {{"data", "sdatas", "0", "school_serverId"}, "1001"},
        {{"fdata", "sdatas"}, "<nil>"}}},
      {"department picked on the form, only in pdata",
       Value::dictionary({{"sdatas", Value::array({entry(Value(5), {})})},
                          {"data", Value::dictionary({{"sdatas", Value::array({Value::dictionary({{"school_name", Value("演示大学")}})})}})},
                          {"pdata", Value::dictionary({{"sdatas", Value::array({Value::dictionary({{"depart_server_id", Value("31")},
                                                                                                      {"depart_class_name", Value::null()}})})}})}}),
       picked, SignUpProfileUpdate::Refusal::None,
       {{{"visible"}, "0"},
        {{"basicInfAvtarImg"}, "[%fd]"},
        {{"basicInfAvtarURL"}, "/tmp/a.jpg"},
        {{"pdata", "sdatas", "0", "depart_server_id"}, "77"},
        {{"pdata", "sdatas", "0", "depart_name"}, "音乐学院"},
        {{"pdata", "sdatas", "0", "depart_class_name"}, ""},
        {{"data", "sdatas", "0", "depart_name"}, "<nil>"},
        {{"data", "sdatas", "0", "type"}, "5"}}},
      {"no department information in the parts: fdata",
       Value::dictionary({{"sdatas", Value::array({entry(Value(5), {{"depart_name", Value("计算机学院")},
                                                                  {"depart_server_id", Value("31")},
                                                                  {"depart_class_name", Value("3班")}})})},
                          {"data", Value::dictionary({{"sdatas", Value::array({Value::dictionary({{"school_name", Value("演示大学")}})})}})}}),
       plain, SignUpProfileUpdate::Refusal::None,
       {{{"fdata", "sdatas", "0", "depart_name"}, "计算机学院"},
        {{"fdata", "sdatas", "0", "depart_server_id"}, "31"},
        {{"fdata", "sdatas", "0", "depart_class_name"}, "3班"},
        {{"data", "sdatas", "0", "school_name"}, "演示大学"},
        {{"data", "sdatas", "0", "depart_name"}, "<nil>"}}},
      {"university without a department",
       Value::dictionary({{"sdatas", Value::array({entry(Value(5), {{"depart_name", Value("计算机学院")}})})}}),
       plain, SignUpProfileUpdate::Refusal::NoDepartment, {}},
      {"university with a null department name",
       Value::dictionary({{"sdatas", Value::array({entry(Value(5), {{"depart_name", Value::null()}, {"depart_server_id", Value("31")}})})}}),
       plain, SignUpProfileUpdate::Refusal::NoDepartment, {}},
      {"a null type counts as a university",
       Value::dictionary({{"sdatas", Value::array({entry(Value::null(), {})})}}),
       plain, SignUpProfileUpdate::Refusal::NoDepartment, {}},
      {"type 4 never sends the department",
       Value::dictionary({{"sdatas", Value::array({entry(Value(4), {{"depart_name", Value("其他")}, {"depart_server_id", Value("31")}})})}}),
       picked, SignUpProfileUpdate::Refusal::None,
       {{{"data", "basicInfSchoolType"}, "4"},
        {{"data", "sdatas", "0", "depart_name"}, "<nil>"},
        {{"data", "sdatas", "0", "depart_server_id"}, "<nil>"}}},
      {"type 3 and a missing type",
       Value::dictionary({{"sdatas", Value::array({entry(Value(3), {})})}}),
       plain, SignUpProfileUpdate::Refusal::None, {{{"data", "basicInfSchoolType"}, "3"}}},
      {"missing type is 0",
       Value::dictionary({{"sdatas", Value::array({entry(Value(), {})})}}),
       plain, SignUpProfileUpdate::Refusal::None, {{{"data", "basicInfSchoolType"}, "0"}}},
      {"no school",
       Value::dictionary({{"sdatas", Value::array({Value::dictionary({{"type", Value(3)}, {"school_serverId", Value("")}})})}}),
       plain, SignUpProfileUpdate::Refusal::NoSchool, {}},
      {"birthday and birthplace",
       Value::dictionary({{"sdatas", Value::array({entry(Value(3), {})})},
                          {"birthday", Value(static_cast<long long>(700000000000LL))},
                          {"birth_province", Value::null()},
                          {"birth_city", Value("南京")},
                          {"birth_city_id", Value("320100")},
                          {"pdata", Value::dictionary({{"birthday", Value::null()}})}}),
       plain, SignUpProfileUpdate::Refusal::None,
       {{{"pdata", "basicInfoBirthday"}, "700000000000"},
        {{"fdata", "basicInfoBirthday"}, "<nil>"},
        {{"data", "basicInfHometown"}, "南京"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The table's profile is used again after the loop, so the birthplace checks rely on build
    // leaving its input as it was.
    const auto outcome = SignUpProfileUpdate::build(c.profile, c.form);
    EXPECT_EQ(outcome.refusal, c.refusal);
    if (c.refusal != SignUpProfileUpdate::Refusal::None) {
      // A refusal comes with a nil argument, so a caller cannot send a half-built update. There
      // are no paths to follow, and the loop moves on.
      EXPECT_TRUE(outcome.argument.isNil());
      continue;
    }
    const Value& arg = outcome.argument;
    EXPECT_EQ(arg["basicInfStudentName"].stringValue(), "小周");
    // The three parts are present as dictionaries even when the profile has none of them.
    for (const char* part : {"data", "fdata", "pdata"}) EXPECT_TRUE(arg[part].isDictionary()) << part;
    for (const auto& [path, text] : c.expect) {
      Value v = arg;
      std::string where;
      for (const auto& key : path) {
        where += "/" + key;
        // A step into an array reads its key as an index, so "0" is the first school entry.
        // Elsewhere the key is looked up as text.
        v = v.isArray() ? v[std::stoi(key)] : v[key];
      }
      // "<nil>" stands for a missing value and differs from an empty text: the null class name of
      // the second row must arrive as "". Numbers are compared as text, so the check does not tell
      // 5 from "5".
      EXPECT_EQ(v.isNil() ? std::string("<nil>") : v.stringValue(), text) << where;
    }
  }
  // The birthplace records, a city without province losing its id.
  const auto out = SignUpProfileUpdate::build(cases[10].profile, cases[10].form).argument;
  // The profile has a null province, so the city keeps its name but its id "320100" is emptied. A
  // province record is still sent.
  auto city = out["data"]["basicInfBirthdayCity"].objectAs<DMCity>();
  ASSERT_TRUE(city);
  EXPECT_EQ(city->name, "南京");
  EXPECT_EQ(city->cityId, "");
  EXPECT_TRUE(out["data"]["basicInfBirthdayProvince"].objectAs<DMProvince>());
  // The profile's pdata has a birthday key, though null, so the birthday and the constellation
  // worked out from it go there and not into fdata.
  EXPECT_TRUE(out["pdata"]["basicInfoConstellation"].isNumber());
}

// ---- the button ----

TEST(ContestSignUpButton, TheBackgroundFollowsTheState) {
  // Four different colours, so a wrong state cannot pass by matching another one's colour.
  const gfx::Color normal = gfx::Color::fromRGB255(10, 20, 30), pressed = gfx::Color::fromRGB255(40, 50, 60),
                   chosen = gfx::Color::fromRGB255(70, 80, 90), off = gfx::Color::fromRGB255(100, 110, 120);
  auto button = TabrinButton::tabrinStdButtonWithFrame(gfx::Rect(0, 0, 120, 40), "发布", "common_btn_cyan");
  // Before any colour is set the button shows its picture on a clear background. The calls below
  // switch it to plain colours per state.
  EXPECT_EQ(button->backgroundColor(), gfx::Color::clear()) << "no colour kept: the picture button's look";
  EXPECT_TRUE(button->backgroundImageForState(ui::kControlStateNormal));
  button->setBackgroundColor(normal, ui::kControlStateNormal);
  button->setBackgroundColor(pressed, ui::kControlStateHighlighted);
  button->setBackgroundColor(chosen, ui::kControlStateSelected);
  button->setBackgroundColor(off, ui::kControlStateDisabled);
  struct Step {
    const char* what;
    std::function<void()> act;
    gfx::Color expected;
  };
  // The steps act on one button and build on each other, so their order matters. Pressed wins over
  // selected, letting go brings the normal colour even though the button is still selected, and
  // the disabled step also clears the selection so that enabling ends on normal.
  const Step steps[] = {
      {"normal", [] {}, normal},
      {"touched", [&] { button->sendActionsForControlEvents(ui::kControlEventTouchDown); }, pressed},
      {"let go", [&] { button->sendActionsForControlEvents(ui::kControlEventTouchUpInside); }, normal},
      {"selected", [&] { button->setSelected(true); }, chosen},
      {"selected and touched", [&] { button->sendActionsForControlEvents(ui::kControlEventTouchDown); }, pressed},
      {"let go while selected: the normal colour", [&] { button->sendActionsForControlEvents(ui::kControlEventTouchUpInside); }, normal},
      {"disabled while selected", [&] { button->setSelected(false); button->setEnabled(false); }, off},
      {"enabled", [&] { button->setEnabled(true); }, normal},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(button->backgroundColor(), s.expected) << s.what;
  }
}

// ---- the screens ----

TEST_F(SignUpTest, RendersBothSteps) {
  setStudent("");
  auto step1 = openStep1(207, kPhotoTemplate);
  // A long tip is used on purpose: its wrapped lines are what could run over the camera picture.
  step1->handleMessage(kTaskMsgContestTexts, 0, textsReply(207, 6, "上传一张你唱歌的照片，让大家先看见你的舞台风采"));
  settle();
  // The top of the form: the empty photo slot's camera, at its own size, beside the notice and
  // not under its words.
  ASSERT_TRUE(controls_test::renderScreen("contest-signup-step1-photo"));
  ui::Button* photo = step1->photoView();
  const auto camera = gfx::Image::named("telecom_activity_add_photo");
  ASSERT_TRUE(camera);
  // The camera may be the button's background, which fills the whole bounds, or its image with a
  // frame of its own. If it is neither, the empty rectangle makes the next check fail.
  const gfx::Rect cameraAt = photo->backgroundImageForState(ui::kControlStateNormal) == camera ? photo->bounds()
                             : photo->imageForState(ui::kControlStateNormal) == camera        ? photo->imageView()->frame()
                                                                                               : gfx::Rect();
  const gfx::Rect notice = photo->titleLabel()->frame();
  EXPECT_FALSE(cameraAt.isEmpty()) << "the slot shows its camera";
  // A camera drawn as the background of a taller slot would be higher than the picture itself, and
  // this line catches that.
  EXPECT_LE(cameraAt.height(), camera->size().height) << "not stretched";
  const auto text = [](const gfx::Rect& r) {
    return std::to_string(r.minX()) + "," + std::to_string(r.minY()) + " to " + std::to_string(r.maxX()) + "," +
           std::to_string(r.maxY());
  };
  EXPECT_FALSE(cameraAt.intersects(notice)) << "the notice " << text(notice) << " lies on the camera " << text(cameraAt);
  EXPECT_TRUE(photo->bounds().contains(notice)) << text(notice);
  // The lower part of the form, where the checks end: the agreement, the zone and "下一步".
  auto* scroll = step1->contentScroollView();
  // Content height less visible height is the furthest offset, which brings the bottom edge of the
  // form to the bottom of the screen.
  scroll->setContentOffset(gfx::Point(0, scroll->contentSize().height - scroll->bounds().height()));
  settle();
  auto image = controls_test::renderScreen("contest-signup-step1");
  ASSERT_TRUE(image);
  // Gives a view's rectangle in window coordinates, the ones the probes of the rendered picture
  // use.
  const auto at = [&](ui::View* v) { return v->convertRectToView(v->bounds(), nullptr); };
  // "下一步" on its cyan picture; the department row's field frame is white; the area line red.
  const gfx::Rect next = at(step1->nextBtn());
  // Probes 6 points in from the left edge at mid-height, away from the centred title, so the
  // colour read is the button's background. Near white would mean the picture is missing.
  EXPECT_FALSE(controls_test::probe(*image, next.minX() + 6, next.midY()).near(255, 255, 255, 20));
  EXPECT_TRUE(controls_test::hasInk(*image, at(step1->areaLabel()), 210, 35, 35, 60));
  EXPECT_TRUE(controls_test::hasInk(*image, at(step1->phoneField()), 0, 0, 0, 90)) << "the bound mobile shows";

  // Opened over step 1, with a declaration in the box so that the picture shows a filled form.
  auto step2 = openStep2(207, kPhotoTemplate);
  step2->announceTextView()->textView()->setText("我要唱出青春的声音");
  settle();
  image = controls_test::renderScreen("contest-signup-step2");
  ASSERT_TRUE(image);
  const gfx::Rect publish = at(step2->signUpBtn()), backUp = at(step2->backUpBtn());
  const auto left = controls_test::probe(*image, backUp.minX() + 6, backUp.midY());
  const auto right = controls_test::probe(*image, publish.minX() + 6, publish.midY());
  // The two buttons are sampled at the same spot, and their colours must differ by more than 10.
  EXPECT_FALSE(left.near(right.r, right.g, right.b, 10)) << left << " " << right << ": orange beside cyan";
  EXPECT_TRUE(controls_test::hasInk(*image, at(step2->recordBtn()), 150, 150, 150, 40));
  // The back button ends 15 points before the publish button begins.
  EXPECT_NEAR(publish.minX() - backUp.maxX(), 15, 0.01);
  // The linked services' tiles, none chosen yet: each its own mark and name in its own colour
  // (Sina's red, Tencent's blue, Renren's blue), not one grey tile of words after another.
  ASSERT_TRUE(step2->shareC());
  const struct {
    int shareType;
    int r, g, b;
  } kTiles[] = {{3, 0xd8, 0x1e, 0x2c}, {2, 0x15, 0x72, 0xc1}, {4, 0x1f, 0x5f, 0xa8}};
  for (const auto& t : kTiles) {
    // Looked up by share type, not by position, so a change in the order of the tiles does not
    // matter here.
    ui::Button* tile = step2->shareC()->shareView()->buttonForShareType(t.shareType);
    ASSERT_TRUE(tile) << t.shareType;
    // The outer 6 points of the tile are left out, so a coloured border alone cannot pass for the
    // mark. A channel may be off by 30 to allow for smoothed edges.
    EXPECT_TRUE(controls_test::hasInk(*image, at(tile).insetBy(6, 6), t.r, t.g, t.b, 30)) << "the mark of " << t.shareType;
  }
}

}  // namespace
}  // namespace contest_sign_up_test
