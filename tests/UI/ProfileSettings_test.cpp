// "我的信息": what a profile with facts in all three buckets shows, the rows real-name
// verification locks, the picker chains of the school and the year, the body of the save and
// the save's three outcomes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Json.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ModalPanel.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/Constellation.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Login/BasicInfSelectController.h"
#include "UI/Space/Controllers/ProfileSettingsViewController.h"
#include "tests/UI/ControlsTestSupport.h"

namespace profile_settings_test {
namespace {

using base::Value;
using Form = ProfileSettingsViewController;

// The task messages the form sends; the album read answers the rows given.
class FormBus : public MessageHandle {
 public:
  // Records the message before answering it, so tests can later ask what the form sent. A read of
  // the photo wall gets the current `album`; other types get a null Value, so a save is not
  // answered here and its result has to be broadcast by the test.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return type == kTaskMsgReadPhotoWall ? album : Value();
  }
  // Arguments of the recorded messages of one type, oldest first. An empty result proves the form
  // sent nothing of that type.
  std::vector<Value> of(int type) const {
    std::vector<Value> out;
    for (const auto& [t, arg] : sent)
      if (t == type) out.push_back(arg);
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
  // Empty at first, so the form opens without photos. A test that wants some fills this and then
  // broadcasts kTaskMsgPhotoWallChanged to have the form read it again.
  Value album = Value::array();
};

// A student of the server: its buckets as JSON texts.
Value student(const Value& data, const Value& fdata, const Value& pdata, const std::string& visible,
              const std::string& verifyState = "0") {
  // The three buckets go in as JSON text inside string fields, not as nested dictionaries, because
  // CampusSingleton::parseStudentDataToDic is handed the record in this shape. The audience of a
  // fact is given by its bucket: `data` for everyone, `fdata` for friends, `pdata` for the user
  // alone.
  return Value::dictionary({{"id", Value("s20001")},
                            {"user_id", Value("20001")},
                            {"name", Value("林小雨")},
                            {"avatar", Value("/files/avatar/20001.jpg")},
                            {"visible", Value(visible)},
                            {"verifyState", Value(verifyState)},
                            {"data", Value(base::Json::write(data))},
                            {"fdata", Value(base::Json::write(fdata))},
                            {"pdata", Value(base::Json::write(pdata))}});
}

Value parse(const char* json) { return base::Json::parse(json); }

// 1995-06-15, local midnight, in ms.
std::string midnightMs(const char* day) {
  // The formatter yields seconds and the profile holds milliseconds as text; under UTC,
  // "1970-01-02" would become "86400000". The result is dereferenced unchecked, so `day` has to be
  // a valid yyyy-MM-dd date.
  const auto seconds = base::DateFormatter::cached("yyyy-MM-dd")->dateFromString(day);
  return std::to_string(static_cast<long long>(*seconds * 1000));
}

// Facts in all three buckets: sex, home town and school for everyone, the birthday for
// friends, the department, class and year only for the user.
Value threeBuckets(const std::string& verifyState = "0") {
  // The stored sign, 9, deliberately disagrees with the June birthday, which lets a test tell
  // whether the form derives the sign or copies it. The school and its department are split over
  // two `sdatas` lists, one in `data` and one in `pdata`, and the form has to join them.
  Value data = parse(R"({"gender": 2, "birth_province": "浙江", "birth_province_id": "33",
      "birth_city": "杭州", "birth_city_id": "3301",
      "sdatas": [{"type": "5", "school_name": "东海大学", "school_serverId": "901"}]})");
  Value fdata = parse(R"({"constellation": 9})");
  fdata.set("birthday", Value(midnightMs("1995-06-15")));
  Value pdata = parse(R"({"sdatas": [{"depart_name": "计算机系", "depart_server_id": "77",
      "depart_class_name": "三班", "year": "2013"}]})");
  return student(data, fdata, pdata, "2", verifyState);
}

// `municipality` is "true" for a province that is itself a city and "" for one with cities below
// it. It decides whether the form asks for a city before it lists schools.
std::shared_ptr<DMProvince> province(const std::string& id, const std::string& name, const std::string& municipality) {
  auto p = std::make_shared<DMProvince>();
  p->provinceId = id;
  p->name = name;
  p->provinCity = municipality;
  return p;
}

class ProfileSettingsTest : public controls_test::ControlsTest {
 protected:
  // Global and alert state is shared by the whole process, so it is cleared before the recorder is
  // made. `root` is never pushed on the navigation stack; it is there to note the broadcasts that
  // reach controllers, which rootSaw() counts.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    root = base::make<controls_test::RecordingScreen>();
  }
  // Drops the fixture's references first and calls the base class last. Without the resets these
  // pointers would live until the fixture is destroyed, which is after ControlsTest::TearDown has
  // run. The session singleton goes too, so the next test does not start with this profile.
  void TearDown() override {
    nav.reset();
    form.reset();
    root.reset();
    bus.reset();
    ui::AlertPresenter::resetForTesting();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }

  // The form takes no record as an argument, so the session must hold the profile before the form
  // is made, and the bus must exist to answer its album read. Calling this again in one test
  // replaces the bus, form and navigation controller, as the bucket table does per case.
  void open(const Value& record) {
    auto session = CampusSingleton::sharedInstance();
    session->setStudent(record);
    session->setBasicInfoDic(CampusSingleton::parseStudentDataToDic(record));
    bus = base::make<FormBus>();
    form = base::make<Form>();
    nav = base::make<ui::NavigationController>(form);
    nav->setNavigationBarHidden(true, false);
    window_->setRootViewController(nav);
    env_.runUntilIdle();
    form->settingTableView()->layoutIfNeeded();
  }
  // Scrolls first because a table has cells just for the rows in view. Bringing a row into view
  // also makes the form fill that row's labels, and some tests call this for that effect alone.
  std::shared_ptr<ui::TableViewCell> cell(std::size_t section, std::size_t row) {
    form->settingTableView()->scrollToRowAtIndexPath(ui::IndexPath(section, row), ui::TableViewScrollPosition::Middle,
                                                     false);
    form->settingTableView()->layoutIfNeeded();
    return form->settingTableView()->cellForRowAtIndexPath(ui::IndexPath(section, row));
  }
  // The first label of a row: its title.
  std::string titleOf(std::size_t section, std::size_t row) {
    // "<no cell>" and "" keep two failures apart in the test output: the row was not built, or it
    // was built without a label.
    auto c = cell(section, row);
    if (!c) return "<no cell>";
    for (const auto& sub : c->contentView().subviews())
      if (auto label = std::dynamic_pointer_cast<ui::Label>(sub)) return label->text();
    return "";
  }
  // Calls the table delegate directly, so a row can be chosen without being scrolled into view.
  // Running the loop afterwards lets a pushed picker or a broadcast arrive before the test looks.
  void tapRow(std::size_t section, std::size_t row) {
    form->didSelectRowAtIndexPath(*form->settingTableView(), ui::IndexPath(section, row));
    env_.runUntilIdle();
  }
  void broadcast(int type, int result, Value arg) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    env_.runUntilIdle();
  }
  // Provinces, cities, schools and years all come back as this one message with result 0. The form
  // tells them apart by the value it carries: a DMProvince, DMCity or DMCollege object, or a plain
  // string for the year.
  void pick(Value picked) { broadcast(kTaskMsgPickerSchoolChosen, 0, std::move(picked)); }
  // Null when the top screen is not a picker, which is why callers assert on it before reading its
  // list or title.
  std::shared_ptr<BasicInfSelectController> topPicker() {
    return std::dynamic_pointer_cast<BasicInfSelectController>(nav->topViewController());
  }
  int rootSaw(int type) const {
    int n = 0;
    for (const auto& r : root->results) n += r.type == type;
    return n;
  }
  // Empty when no toast is showing, so text left over from an earlier toast is not taken for a new
  // one.
  std::string toast() const {
    auto t = TabrinToast::instance();
    return t->isShowing() ? t->msgLabel().text() : "";
  }
  // Picks the row of an alert the form answers (school type or a visibility).
  void answerAlert(int tag, int row) {
    // The alert is built here rather than taken from the screen; the tag on its table tells the
    // form which question is answered. For the visibility questions row 0 means the user alone,
    // row 1 friends and row 2 everyone.
    auto alert = SBTableAlert::create("", "取消");
    alert->tableView().setTag(tag);
    form->didSelectRowAtIndexPath(*alert, ui::IndexPath(0, static_cast<std::size_t>(row)));
    env_.runUntilIdle();
  }
  // A real touch on the button, unlike tapRow(), so a disabled button swallows it. The double-save
  // check depends on this.
  void save() {
    driver_->tap(*form->saveBtn());
    env_.runUntilIdle();
  }

  std::shared_ptr<controls_test::RecordingScreen> root;
  std::shared_ptr<FormBus> bus;
  std::shared_ptr<Form> form;
  std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(ProfileSettingsTest, AProfileInThreeBucketsShowsItsLabelsAndTags) {
  open(threeBuckets());
  // Sections with fewer than six rows leave null pointers at the end, and those end the inner loop
  // below. Walking all rows also builds them, so the labels compared afterwards have been filled.
  const char* const titles[5][6] = {
      {"个人头像", "姓名", "性别", "管理相册", "我的名片", "空间开放度"},
      {"设置生日", "星座", "是否仅好友可见"},
      {"家乡省市"},
      {"学校类型", "选择学校"},
      {"设置院系", "设置班级", "入学时间", "是否仅好友可见"}};
  for (std::size_t s = 0; s < 5; ++s)
    for (std::size_t r = 0; r < 6 && titles[s][r]; ++r) EXPECT_EQ(titleOf(s, r), titles[s][r]) << s << "," << r;

  struct Shown {
    const char* what;
    std::shared_ptr<ui::Label> label;
    const char* text;
  };
  const Shown shown[] = {
      {"name", form->nameLabel(), "林小雨"},
      {"space", form->spaceOpenness(), "好友可见"},
      {"birthday", form->birthdayLabel(), "1995-06-15"},
      // The sign follows the birthday, not the stored number.
      {"sign", form->constellationLabel(), "双子座"},
      {"birthday bucket", form->birOpenness(), "好友可见"},
      {"home town", form->provinceLabel(), "浙江 杭州"},
      {"school type", form->collegeTypeLabel(), "大学"},
      {"school", form->collegeLabel(), "东海大学"},
      {"department", form->departmentLabel(), "计算机系"},
      {"class", form->classLabel(), "三班"},
      {"year", form->enterYearLabel(), "2013年"},
      {"department bucket", form->departOpenness(), "自己可见"},
  };
  for (const auto& s : shown) EXPECT_EQ(s.label->text(), s.text) << s.what;
  // The three tags come from different places: the space from `visible` "2", the birthday from
  // being found in `fdata`, the department from being found in `pdata`.
  EXPECT_EQ(form->spaceInfoTag(), Form::kFriends);
  EXPECT_EQ(form->birthInfoTag(), Form::kFriends);
  EXPECT_EQ(form->departmentInfoTag(), Form::kOnlyMe);
  EXPECT_EQ(form->sexType(), 2);
  EXPECT_EQ(form->schoolType(), Form::kUniversity);
  EXPECT_EQ(form->collegeId(), "901");
  EXPECT_EQ(form->departmentId(), "77");
  // Nothing has been edited yet, and filling the form from the profile must not count as an edit.
  EXPECT_FALSE(form->saveBtn()->isEnabled());
}

TEST_F(ProfileSettingsTest, BucketsDecideTheVisibilityTags) {
  struct Case {
    const char* name;
    const char* data;
    const char* fdata;
    const char* pdata;
    const char* visible;
    const char* birthdayShown;
    const char* signShown;
    const char* birthBucket;
    const char* departBucket;
    const char* spaceShown;
  };
  // In the first case the year sits beside the school in `data`, which makes the department's
  // bucket public. In the second the school entry has no department facts and the bucket falls
  // back to friends. The last case's `visible` of "7" matches no known level, so its label stays
  // empty.
  const Case cases[] = {
      {"all public", R"({"birthday": "BIRTH", "sdatas": [{"type": "5", "school_name": "A", "year": "2012"}]})",
       "{}", "{}", "1", "1995-05-08", "金牛座", "所有人都可见", "所有人都可见", "所有人都可见"},
      // No birthday anywhere: the stored sign shows; the bucket reads "friends".
      {"no birthday", R"({"constellation": 3, "sdatas": [{"type": "5", "school_name": "A"}]})", "{}", "{}", "0", "",
       "金牛座", "好友可见", "好友可见", "自己可见"},
      // No school entry in "data": the department's bucket stays unset.
      {"no public school", R"({"birthday": "BIRTH"})", "{}", R"({"sdatas": [{"depart_name": "X"}]})", "7",
       "1995-05-08", "金牛座", "所有人都可见", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The tables can't hold a computed time, so BIRTH marks its place. The replaced text stays
    // inside its JSON quotes, and the search is case sensitive, so the key "birthday" is not hit.
    // A case without the marker passes through unchanged.
    auto withBirth = [](std::string text) {
      const auto at = text.find("BIRTH");
      return at == std::string::npos ? text : text.replace(at, 5, midnightMs("1995-05-08"));
    };
    open(student(parse(withBirth(c.data).c_str()), parse(c.fdata), parse(c.pdata), c.visible));
    EXPECT_EQ(form->birthdayLabel()->text(), c.birthdayShown);
    EXPECT_EQ(form->constellationLabel()->text(), c.signShown);
    EXPECT_EQ(titleOf(1, 2), "是否仅好友可见");  // fills the visibility labels
    EXPECT_EQ(form->birOpenness()->text(), c.birthBucket);
    // Called for its scrolling, not its result: the department's visibility label is filled when
    // its row is built. The same holds for the space row below.
    titleOf(4, 3);
    EXPECT_EQ(form->departOpenness()->text(), c.departBucket);
    titleOf(0, 5);
    EXPECT_EQ(form->spaceOpenness()->text(), c.spaceShown);
  }
}

TEST_F(ProfileSettingsTest, VerifiedFactsOnlyBroadcastTheLock) {
  open(threeBuckets("2"));
  struct Row {
    std::size_t section, row;
    bool locked;
  };
  // Verification fixes name, sex, school type, school, department and year. Home town and class
  // are listed as the counterexamples that must stay editable.
  const Row rows[] = {{0, 1, true}, {0, 2, true}, {3, 0, true}, {3, 1, true}, {4, 0, true}, {4, 2, true},
                      {2, 0, false}, {4, 1, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.section) + "," + std::to_string(r.row));
    // Counted as a difference because the recorder keeps its broadcasts over the whole loop. A
    // locked row must add exactly one, push no screen and raise no alert.
    const int before = rootSaw(kTaskMsgRealnameLocked);
    const auto depth = nav->viewControllers().size();
    tapRow(r.section, r.row);
    EXPECT_EQ(rootSaw(kTaskMsgRealnameLocked), before + (r.locked ? 1 : 0));
    if (r.locked) {
      EXPECT_EQ(nav->viewControllers().size(), depth);
      EXPECT_FALSE(ui::AlertPresenter::currentAlert());
    }
    // An unlocked row may have opened a screen; going back to the form gives the next row the same
    // starting depth.
    nav->popToViewController(form, false);
    env_.runUntilIdle();
  }
  // The hometown chain still opens.
  tapRow(2, 0);
  ASSERT_TRUE(topPicker());
  EXPECT_EQ(topPicker()->infoType(), 0);
  EXPECT_EQ(topPicker()->title(), "家乡省市");
}

TEST_F(ProfileSettingsTest, TheSchoolRoadPicksItsListsAndAYearIsNeededAfterANewSchool) {
  struct Road {
    int typeRow;  // row of the school-type alert
    const char* municipality;
    int list;
    const char* title;
  };
  // The chosen type and the province together pick the second list. With type row 1, a province
  // marked "true" leads straight to its schools in list 5, while one with "" leads to list 1, its
  // cities. Row 2 uses list 7 in the first case, and row 0 goes to list 3.
  const Road roads[] = {{0, "", 3, "选择院校"},  {1, "true", 5, "选择院校"}, {1, "", 1, "学校城市"},
                        {2, "true", 7, "选择院校"}, {2, "", 1, "选择院校"}};
  open(threeBuckets());
  for (const auto& road : roads) {
    SCOPED_TRACE(std::to_string(road.typeRow) + road.municipality);
    answerAlert(Form::kSchoolTypeAlertTag, road.typeRow);
    tapRow(3, 1);
    ASSERT_TRUE(topPicker());
    EXPECT_EQ(topPicker()->infoType(), 0);
    EXPECT_EQ(topPicker()->title(), "选择学校");
    pick(Value(province("13", "河北", road.municipality)));
    ASSERT_TRUE(topPicker());
    EXPECT_EQ(topPicker()->infoType(), road.list);
    // The picked province's id becomes the key of the next list, so the second picker can ask for
    // that province's entries.
    EXPECT_EQ(topPicker()->typeId(), "13");
    EXPECT_EQ(topPicker()->title(), road.title);
    // Leaves the chain half done. No school has been chosen, so the next road can start again from
    // the form.
    nav->popToViewController(form, false);
    env_.runUntilIdle();
  }

  // 中专技校, a province with cities, its city, then the school.
  answerAlert(Form::kSchoolTypeAlertTag, 1);
  EXPECT_EQ(form->collegeTypeLabel()->text(), "中专技校");
  tapRow(3, 1);
  pick(Value(province("13", "河北", "")));
  auto city = std::make_shared<DMCity>();
  city->cityId = "1301";
  city->name = "石家庄";
  pick(Value(city));
  ASSERT_TRUE(topPicker());
  // List 4 is keyed by the city, so its typeId is now the city's 1301 and no longer the province's
  // 13.
  EXPECT_EQ(topPicker()->infoType(), 4);
  EXPECT_EQ(topPicker()->typeId(), "1301");
  EXPECT_EQ(topPicker()->title(), "选择院校");
  auto school = std::make_shared<DMCollege>();
  school->collegeId = "5501";
  school->name = "石家庄铁路技校";
  pick(Value(school));
  // A school ends the chain, so the form pops the pickers and is on top again. Province and city
  // picks pushed a further picker instead.
  EXPECT_EQ(nav->topViewController(), form);
  EXPECT_EQ(form->collegeLabel()->text(), "石家庄铁路技校");
  EXPECT_EQ(form->collegeId(), "5501");
  // Department, class and year described the old school and must not be saved under the new one.
  // The department id is cleared with its label, or a save could still carry 77.
  for (const auto& label : {form->departmentLabel(), form->classLabel(), form->enterYearLabel()})
    EXPECT_EQ(label->text(), "");
  EXPECT_EQ(form->departmentId(), "");
  EXPECT_TRUE(form->saveBtn()->isEnabled());

  // A vocational school has no departments.
  tapRow(4, 0);
  EXPECT_EQ(toast(), "亲,中专技校及高中暂无院系信息");
  EXPECT_EQ(nav->topViewController(), form);

  save();
  EXPECT_EQ(toast(), "亲,请填写入学时间");
  // The missing year stops the save inside the form, before a message goes out. The toast alone
  // would not show that.
  EXPECT_TRUE(bus->of(kTaskMsgUpdateStudent).empty());

  tapRow(4, 2);
  ASSERT_TRUE(topPicker());
  EXPECT_EQ(topPicker()->infoType(), 9);
  EXPECT_EQ(topPicker()->title(), "选择入学时间");
  // The year arrives as a bare string, and the form adds the 年 for display only; the saved body
  // below has "2014" without it.
  pick(Value("2014"));
  EXPECT_EQ(nav->topViewController(), form);
  EXPECT_EQ(form->enterYearLabel()->text(), "2014年");
  save();
  const auto sent = bus->of(kTaskMsgUpdateStudent);
  ASSERT_EQ(sent.size(), 1u);
  // Department bucket "pdata": the school entry for everyone, class-less year only for the user.
  EXPECT_EQ(base::Json::write(sent[0]["data"]["sdatas"]),
            R"([{"type":"4","school_name":"石家庄铁路技校","school_serverId":"5501"}])");
  // The department's visibility still comes from the opened profile, where it was found in
  // `pdata`. The old department and class were cleared, so the year is all this entry has left.
  EXPECT_EQ(base::Json::write(sent[0]["pdata"]["sdatas"]), R"([{"basicInfEnrollmentTime":"2014"}])");
  EXPECT_EQ(sent[0]["data"]["basicInfSchoolType"].stringValue(), "4");
}

TEST_F(ProfileSettingsTest, TheSavedBodyFollowsTheTags) {
  open(threeBuckets());
  // A new birthday for the user only, the department for friends, the space for everyone, a
  // new avatar and sex.
  tapRow(1, 0);
  ASSERT_TRUE(form->datePicker());
  // Thirteen hours past midnight, because a date picker can return a time within the day. The body
  // expected below holds 1990-01-01 at local midnight, so the form has to cut the time off before
  // saving.
  form->datePicker()->setDate(*base::DateFormatter::cached("yyyy-MM-dd")->dateFromString("1990-01-01") + 13 * 3600);
  form->doneSelectTime();
  EXPECT_EQ(form->birthdayLabel()->text(), "1990-01-01");
  EXPECT_EQ(form->constellationLabel()->text(), "魔羯座");
  // These answers decide the buckets of the body: birthday to `pdata`, department to `fdata`, and
  // the space to `visible` "1".
  answerAlert(Form::kBirthAlertTag, 0);
  answerAlert(Form::kDepartAlertTag, 1);
  answerAlert(Form::kSpaceAlertTag, 2);
  form->passSyncFile("/tmp/avatar-picked.jpg", 3, 0);
  auto sexSheet = ui::ActionSheet::create("", {}, "取消", "女", {"男"});
  sexSheet->setTag(Form::kSexSheetTag);
  // Looks the button up by its title, so the test does not depend on how the sheet numbers its
  // cancel, 女 and 男 buttons.
  for (int i = 0; i < sexSheet->numberOfButtons(); ++i)
    if (sexSheet->buttonTitleAtIndex(i) == "男") form->clickedButtonAtIndex(*sexSheet, i);
  EXPECT_EQ(form->sexType(), 1);
  save();
  const auto sent = bus->of(kTaskMsgUpdateStudent);
  ASSERT_EQ(sent.size(), 1u);
  // Works on a copy because keys are removed below. Province and city travel as model objects;
  // they are checked by id and taken out, which leaves plain values for the text comparison.
  Value body = sent[0].copy();
  auto provinceSent = body["data"]["basicInfBirthdayProvince"].objectAs<DMProvince>();
  auto citySent = body["data"]["basicInfBirthdayCity"].objectAs<DMCity>();
  ASSERT_TRUE(provinceSent);
  ASSERT_TRUE(citySent);
  EXPECT_EQ(provinceSent->provinceId, "33");
  EXPECT_EQ(citySent->cityId, "3301");
  body["data"].removeKey("basicInfBirthdayProvince");
  body["data"].removeKey("basicInfBirthdayCity");
  // Compared as text, so the order of the keys counts as well as their values. The opened
  // profile's `year` of 2013 leaves under another key, basicInfEnrollmentTime, and the birthday
  // and sign appear in `pdata` alone, not in their former bucket.
  const std::string expected =
      R"({"basicInfAvtarImg":"[%fd]","basicInfAvtarURL":"/tmp/avatar-picked.jpg","basicInfStudentName":"林小雨",)"
      R"("visible":"1",)"
      R"("data":{"basicInfStudentSex":"1","basicInfHometown":"浙江 杭州","basicInfSchoolType":"5",)"
      R"("sdatas":[{"type":"5","school_name":"东海大学","school_serverId":"901"}]},)"
      R"("fdata":{"sdatas":[{"depart_name":"计算机系","depart_server_id":"77","depart_class_name":"三班",)"
      R"("basicInfEnrollmentTime":"2013"}]},)"
      R"("pdata":{"basicInfoBirthday":")" + midnightMs("1990-01-01") + R"(","basicInfoConstellation":11}})";
  EXPECT_EQ(base::Json::write(body), expected);
}

TEST_F(ProfileSettingsTest, OneTapOneSaveAndTheOutcomes) {
  struct Outcome {
    int status;
    const char* response;
    const char* toast;
    bool closes;
  };
  // The success comes last because it closes the form; the failures before it must leave the form
  // usable for another try. Only status 1002 quotes the server's `response` in its message.
  const Outcome outcomes[] = {
      {1002, "代考", "抱歉，资料修改失败，系统检测到非法字符\"代考\"", false},
      {7, "", "保存失败", false},
      {0, "", "保存成功", true},
  };
  open(threeBuckets());
  // Something below the form for it to pop to.
  auto below = base::make<BaseViewController>();
  nav->setViewControllers({below, form}, false);
  env_.runUntilIdle();
  // An edit is needed before the first save, since the button starts out disabled.
  form->delegateToSettingContr("林雨", "Name");
  for (const auto& o : outcomes) {
    SCOPED_TRACE(o.status);
    const std::size_t before = bus->of(kTaskMsgUpdateStudent).size();
    // From the second round on this also checks the round before: a failed save has to enable the
    // button again.
    ASSERT_TRUE(form->saveBtn()->isEnabled());
    save();
    save();  // pending: the button waits for the result
    EXPECT_EQ(bus->of(kTaskMsgUpdateStudent).size(), before + 1);
    EXPECT_FALSE(form->saveBtn()->isEnabled());
    // The status goes out twice, as the broadcast's result code and as text in the reply.
    Value reply = Value::dictionary({{"status", Value(std::to_string(o.status))}});
    if (*o.response) reply.set("response", Value(o.response));
    broadcast(kTaskMsgUpdateStudent, o.status, reply);
    EXPECT_EQ(toast(), o.toast);
    EXPECT_EQ(form->saveBtn()->isEnabled(), !o.closes);
    // Checks both sides of the delay: 0.1 before its end the form is still on top, and 0.1 after
    // it a success has popped it. After a failure the same wait must change nothing.
    env_.fastForwardBy(Form::kQuitDelay - 0.1);
    EXPECT_EQ(nav->topViewController(), form);
    env_.fastForwardBy(0.2);
    env_.runUntilIdle();
    EXPECT_EQ(nav->topViewController() != form, o.closes);
  }
}

TEST_F(ProfileSettingsTest, TheFormLooksLikeAForm) {
  open(threeBuckets());
  // Four confirmed photos and one still uploading: the three newest confirmed show.
  bus->album = parse(R"([{"_photo_wall_status": 1, "_photo_wall_sub_uri": "/p/up.jpg"},
      {"_photo_wall_status": 0, "_photo_wall_sub_uri": "/p/1.jpg"},
      {"_photo_wall_status": 0, "_photo_wall_sub_uri": "/p/2.jpg"},
      {"_photo_wall_status": 0, "_photo_wall_sub_uri": "/p/3.jpg"},
      {"_photo_wall_status": 0, "_photo_wall_sub_uri": "/p/4.jpg"}])");
  // The album was empty when the form opened, so the thumbnails can come only from a second read
  // that this message triggers.
  broadcast(kTaskMsgPhotoWallChanged, 0, Value());
  form->settingTableView()->layoutIfNeeded();
  auto albumRow = form->settingTableView()->cellForRowAtIndexPath(ui::IndexPath(0, 3));
  ASSERT_TRUE(albumRow);
  std::vector<double> thumbs;
  // Thumbnails are told from the row's other images by their width of 36. Their left edges are 42
  // apart, which leaves a gap of 6, and three entries show that the fourth confirmed photo and the
  // uploading one are left out.
  for (const auto& sub : albumRow->contentView().subviews())
    if (auto image = std::dynamic_pointer_cast<ui::ImageView>(sub); image && image->frame().width() == 36)
      thumbs.push_back(image->frame().x());
  EXPECT_EQ(thumbs, (std::vector<double>{150, 192, 234}));

  auto image = controls_test::renderScreen("my-information");
  ASSERT_TRUE(image);
  // The rendered image covers the whole screen, so the button's own bounds are first converted out
  // of its view. The inset keeps the edge of the button out of the colour search.
  const gfx::Rect save = form->saveBtn()->convertRectToView(form->saveBtn()->bounds(), nullptr);
  // The orange save button on the bar, the sex icon, the row titles' dark ink.
  EXPECT_TRUE(controls_test::hasInk(*image, save.insetBy(4, 4), 0xf0, 0x8a, 0x24, 60)) << "save button";
  const gfx::Rect sex = form->sexImage()->convertRectToView(form->sexImage()->bounds(), nullptr);
  // Tests just the middle point: it must differ from white, whatever the icon's colour is.
  EXPECT_FALSE(controls_test::probe(*image, sex.midX(), sex.midY()).near(0xff, 0xff, 0xff, 16)) << "sex icon";
  const gfx::Rect name = form->nameLabel()->convertRectToView(form->nameLabel()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, name, 0x55, 0x55, 0x55, 40)) << "name";
}

}  // namespace
}  // namespace profile_settings_test
