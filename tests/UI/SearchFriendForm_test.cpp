// The student search form: the rows and the picker the school row opens for each school type
// and kind of province, what picked records change (and clear), the criteria the results
// screen receives, the keyboard, and the form as drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TouchDriver.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMDepartment.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TSAlertOverlayWindow.h"
#include "UI/Common/Views/TSAlertView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/FindFriend/Controllers/SearchFriendController.h"
#include "UI/FindFriend/Controllers/SearchResultController.h"
#include "UI/FindFriend/Views/PublicSerachController.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Login/BasicInfSelectController.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace search_friend_form_test {
namespace {

using base::Value;
using Form = FriendSearchForm;
// A picker on the navigation: its list type, the id it lists under, its title.
using Picker = std::tuple<int, std::string, std::string>;

class QuietHandle : public MessageHandle {
 public:
  Value handMessage(int, Value, TaskHook) override { return {}; }
};

Value province(const std::string& id, const std::string& name, bool municipality) {
  auto p = std::make_shared<DMProvince>();
  p->provinceId = id;
  p->name = name;
  p->provinCity = municipality ? "true" : "false";
  return Value(std::static_pointer_cast<base::Object>(p));
}
Value city(const std::string& id, const std::string& name) {
  auto c = std::make_shared<DMCity>();
  c->cityId = id;
  c->name = name;
  return Value(std::static_pointer_cast<base::Object>(c));
}
Value school(const std::string& id, const std::string& group, const std::string& name) {
  auto c = std::make_shared<DMCollege>();
  c->collegeId = id;
  c->group_id = group;
  c->name = name;
  return Value(std::static_pointer_cast<base::Object>(c));
}
Value department(const std::string& id, const std::string& name) {
  auto d = std::make_shared<DMDepartment>();
  d->departmentId = id;
  d->name = name;
  return Value(std::static_pointer_cast<base::Object>(d));
}

template <typename T>
T* findIn(ui::View* top) {
  std::vector<ui::View*> stack{top};
  while (!stack.empty()) {
    ui::View* v = stack.back();
    stack.pop_back();
    if (!v) continue;
    if (auto* found = dynamic_cast<T*>(v)) return found;
    for (const auto& sub : v->subviews()) stack.push_back(sub.get());
  }
  return nullptr;
}

std::shared_ptr<TSAlertView> shownTableAlert() {
  for (const auto& window : ui::Application::sharedApplication().windows()) {
    if (!std::dynamic_pointer_cast<TSAlertOverlayWindow>(window) || window->isHidden()) continue;
    if (auto* found = findIn<TSAlertView>(window.get()))
      return std::static_pointer_cast<TSAlertView>(found->shared_from_this());
  }
  return nullptr;
}

class SearchFriendFormTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
    StandInScreen::registerStandIns();
    TabrinToast::instance()->msgLabel().setText("");
  }
  void TearDown() override {
    screen_.reset();
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
  }

  // The search screen as component 31 opens it, by class name.
  void open(const Value& argument = Value()) {
    const base::Class* cls = base::Class::named("SearchFriendController");
    ASSERT_TRUE(cls);
    screen_ = std::dynamic_pointer_cast<SearchFriendController>(cls->createInstance());
    ASSERT_TRUE(screen_) << "the real screen, not a stand-in";
    screen_->initWithJS(argument);
    show(screen_);
  }
  PublicSerachController& form() { return *screen_->publicSerachController(); }
  ui::TableView& table() { return *form().seniorSearchTable(); }

  // The titles of the rows shown, in order.
  std::vector<std::string> rowTitles() {
    std::vector<std::string> out;
    for (std::size_t s = 0; s < table().numberOfSections(); ++s) out.push_back(cellText(s, 0));
    return out;
  }
  // The title (0) or value (1) label of a row as the table builds it.
  std::string cellText(std::size_t section, int which) {
    auto cell = form().cellForRowAtIndexPath(table(), ui::IndexPath(section, 0));
    std::vector<std::string> texts;
    for (const auto& sub : cell->contentView().subviews())
      if (auto* label = dynamic_cast<ui::Label*>(sub.get())) texts.push_back(label->text());
    return which < static_cast<int>(texts.size()) ? texts[which] : "?";
  }
  std::string valueOf(int kind) {
    const auto& rows = form().form().rows();
    for (std::size_t s = 0; s < rows.size(); ++s)
      if (rows[s] == kind) return cellText(s, 1);
    return "(hidden)";
  }
  // A user's tap on the row of a kind.
  void tapRow(int kind) {
    const auto& rows = form().form().rows();
    for (std::size_t s = 0; s < rows.size(); ++s) {
      if (rows[s] != kind) continue;
      form().didSelectRowAtIndexPath(table(), ui::IndexPath(s, 0));
      settle();
      return;
    }
    ADD_FAILURE() << "no row of kind " << kind;
  }
  // Taps a row of the type list shown (the first is 大学).
  void chooseInTypeList(int row) {
    auto alert = shownTableAlert();
    ASSERT_TRUE(alert) << "the type list";
    auto* list = findIn<SBTableView>(alert.get());
    ASSERT_TRUE(list);
    list->layoutIfNeeded();
    auto cell = list->cellForRowAtIndexPath(ui::IndexPath(0, row));
    ASSERT_TRUE(cell);
    ui::TouchDriver finger(alert->overlayWindow());
    ASSERT_TRUE(finger.tap(*cell));
    ASSERT_TRUE(env_.runUntil([] { return !shownTableAlert(); }));
    settle();
  }
  void chooseType(int type) {
    tapRow(Form::kSchoolType);
    chooseInTypeList(type == Form::kUniversity ? 0 : type == Form::kVocational ? 1 : 2);
  }
  void pick(Value record) {
    Global::sendMessageToControllers(kTaskMsgPickerSchoolChosen, 0, std::move(record));
    settle();
  }
  std::vector<Picker> pickers() {
    std::vector<Picker> out;
    for (const auto& c : nav_->viewControllers())
      if (auto p = std::dynamic_pointer_cast<BasicInfSelectController>(c))
        out.emplace_back(p->infoType(), p->typeId(), p->tabrinNavigationItem()->title());
    return out;
  }
  std::string toast() {
    settle();
    const std::string text = TabrinToast::instance()->msgLabel().text();
    TabrinToast::instance()->msgLabel().setText("");
    return text;
  }
  // Starts the search and gives the results screen it pushed (then goes back to the form).
  std::shared_ptr<SearchResultController> search() {
    form().beginToSearch();
    settle();
    auto results = std::dynamic_pointer_cast<SearchResultController>(nav_->topViewController());
    if (results) {
      nav_->popViewControllerAnimated(false);
      settle();
    }
    return results;
  }

  std::shared_ptr<QuietHandle> handle_ = std::make_shared<QuietHandle>();
  std::shared_ptr<SearchFriendController> screen_;
};

// For each school type and kind of school province: the rows shown, and what the school row
// opens (a picker listing under the province or the city, or the toast naming what is missing).
TEST_F(SearchFriendFormTest, TheSchoolTypeAndProvinceKindGiveTheRowsAndTheSchoolPicker) {
  const std::vector<std::string> kSeven{"搜男搜女", "学校类型", "学校省份", "Ta的学校", "Ta的院系", "入学时间", "Ta的家乡"};
  const std::vector<std::string> kWithCity{"搜男搜女", "学校类型", "学校省份", "学校城市", "Ta的学校",
                                           "Ta的院系", "入学时间", "Ta的家乡"};
  const std::vector<std::string> kVocational{"搜男搜女", "学校类型", "学校省份", "Ta的学校", "入学时间", "Ta的家乡"};
  const std::vector<std::string> kVocationalWithCity{"搜男搜女", "学校类型", "学校省份", "学校城市",
                                                     "Ta的学校", "入学时间", "Ta的家乡"};
  enum Place { kNone, kMunicipality, kCitiesNoCity, kCitiesAndCity };
  struct Case {
    int type;
    Place place;
    std::vector<std::string> rows;
    Picker picker;  // type -1: none, the toast instead
    std::string toast;
  };
  const std::vector<Case> cases = {
      {Form::kUniversity, kNone, kSeven, {-1, "", ""}, Form::kNeedProvince},
      {Form::kUniversity, kMunicipality, kSeven, {3, "11", "选择学校"}, ""},
      {Form::kUniversity, kCitiesNoCity, kWithCity, {3, "32", "选择学校"}, ""},
      {Form::kUniversity, kCitiesAndCity, kWithCity, {2, "3201", "选择学校"}, ""},
      {Form::kVocational, kNone, kVocational, {-1, "", ""}, Form::kNeedProvince},
      {Form::kVocational, kMunicipality, kVocational, {5, "11", "选择学校"}, ""},
      {Form::kVocational, kCitiesNoCity, kVocationalWithCity, {-1, "", ""}, Form::kNeedCity},
      {Form::kVocational, kCitiesAndCity, kVocationalWithCity, {4, "3201", "选择学校"}, ""},
      {Form::kAnyType, kMunicipality, kSeven, {-1, "", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " place " << c.place);
    open();
    chooseType(c.type);
    if (c.place != kNone) {
      tapRow(Form::kSchoolProvince);
      EXPECT_EQ(pickers(), (std::vector<Picker>{{0, "", "学校省份"}}));
      pick(c.place == kMunicipality ? province("11", "北京", true) : province("32", "江苏", false));
      if (c.type == Form::kVocational && c.place != kMunicipality) {
        // A vocational school goes by its city: the province's cities come at once.
        EXPECT_EQ(pickers(), (std::vector<Picker>{{0, "", "学校省份"}, {1, "32", "学校城市"}}));
        if (c.place == kCitiesAndCity) {
          pick(city("3201", "南京"));
        } else {
          nav_->popToViewController(screen_, false);
          settle();
        }
      } else if (c.place == kCitiesAndCity) {
        EXPECT_TRUE(pickers().empty());
        tapRow(Form::kSchoolCity);
        EXPECT_EQ(pickers(), (std::vector<Picker>{{1, "32", "学校城市"}}));
        pick(city("3201", "南京"));
      }
      EXPECT_TRUE(pickers().empty()) << "back on the form";
      EXPECT_EQ(valueOf(Form::kSchoolProvince), c.place == kMunicipality ? "北京" : "江苏");
    }
    EXPECT_EQ(rowTitles(), c.rows);
    tapRow(Form::kSchool);
    const auto [type, id, title] = c.picker;
    if (type >= 0) {
      EXPECT_EQ(pickers(), (std::vector<Picker>{c.picker}));
    } else {
      EXPECT_TRUE(pickers().empty());
    }
    EXPECT_EQ(toast(), c.toast);
    if (c.type == Form::kAnyType) {
      // The type is asked for first (two choices), then the school picker follows at once.
      ASSERT_TRUE(shownTableAlert()) << "the type asked for";
      chooseInTypeList(1);
      EXPECT_EQ(pickers(), (std::vector<Picker>{{5, "11", "选择学校"}}));
      EXPECT_EQ(valueOf(Form::kSchoolType), "中专技校");
    }
  }
}

// Picked records against the row tapped last; later choices clear what depended on them.
TEST_F(SearchFriendFormTest, PickedRecordsFillTheRowsAndLaterChoicesClearWhatDependedOnThem) {
  open();
  chooseType(Form::kUniversity);
  tapRow(Form::kSchoolProvince);
  pick(province("32", "江苏", false));
  tapRow(Form::kSchoolCity);
  pick(city("3201", "南京"));
  tapRow(Form::kSchool);
  pick(department("9", "不该收下"));  // not a school: ignored, the picker stays
  EXPECT_EQ(pickers().size(), 1u);
  pick(school("1001", "501", "演示大学"));
  tapRow(Form::kDepartment);
  EXPECT_EQ(pickers(), (std::vector<Picker>{{8, "1001", "选择院系"}}));
  pick(department("77", "计算机系"));
  EXPECT_EQ(valueOf(Form::kSchool), "演示大学");
  EXPECT_EQ(valueOf(Form::kDepartment), "计算机系");

  // Another province: the city, school and department go, from the rows and from the search.
  tapRow(Form::kSchoolProvince);
  pick(province("33", "浙江", false));
  EXPECT_EQ(valueOf(Form::kSchoolProvince), "浙江");
  for (int kind : {Form::kSchoolCity, Form::kSchool, Form::kDepartment}) EXPECT_EQ(valueOf(kind), "") << kind;
  auto criteria = search()->requestDic();
  EXPECT_EQ(criteria["province_id"].stringValue(), "33");
  for (const char* key : {"city_id", "group_id", "depart_id"}) EXPECT_EQ(criteria[key].stringValue(), "0") << key;

  // 中专技校 empties the places and hides the department; 全部 shows it again and the city
  // row still, since the last province had cities.
  tapRow(Form::kSchoolCity);
  pick(city("3301", "杭州"));
  chooseType(Form::kVocational);
  EXPECT_EQ(valueOf(Form::kSchoolProvince), "");
  EXPECT_EQ(valueOf(Form::kSchoolCity), "");
  EXPECT_EQ(valueOf(Form::kDepartment), "(hidden)");
  chooseType(Form::kAnyType);
  EXPECT_EQ(rowTitles().size(), 8u);
  EXPECT_EQ(valueOf(Form::kSchoolType), "");

  // A department needs a type, then a school.
  tapRow(Form::kDepartment);
  EXPECT_EQ(toast(), Form::kNeedSchoolType);
  chooseType(Form::kUniversity);
  tapRow(Form::kDepartment);
  EXPECT_EQ(toast(), Form::kNeedSchool);
  tapRow(Form::kSchoolCity);
  EXPECT_EQ(toast(), Form::kNeedProvince);
  EXPECT_TRUE(pickers().empty());
}

// The ten criteria: the defaults of an empty form, then every choice made.
TEST_F(SearchFriendFormTest, TheSearchHandsTheResultsTheTenCriteria) {
  open();
  auto empty = search();
  ASSERT_TRUE(empty);
  EXPECT_EQ(base::Json::write(empty->requestDic()),
            base::Json::write(Value::dictionary({{"name", ""}, {"gender", 0}, {"province_id", "0"},
                                                 {"group_id", "0"}, {"depart_id", "0"}, {"year", "0"},
                                                 {"city_id", "0"}, {"birth_province_id", "0"},
                                                 {"birth_city_id", "0"}, {"type", 0}})));
  EXPECT_FALSE(empty->inCourseContext());

  // The sex sheet: 女, 男, 全部, and the cancel button means every sex as well.
  struct Sex {
    int button;
    int gender;
    std::string shown;
  };
  for (const Sex& s : std::vector<Sex>{{0, 2, "女"}, {1, 1, "男"}, {3, 0, "全部"}, {0, 2, "女"}}) {
    tapRow(Form::kSex);
    auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(ui::AlertPresenter::currentAlert());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "搜男搜女");
    sheet->tapButton(s.button);
    settle();
    EXPECT_EQ(valueOf(Form::kSex), s.shown);
    EXPECT_EQ(search()->requestDic()["gender"].intValue(), s.gender);
  }

  chooseType(Form::kUniversity);
  tapRow(Form::kSchoolProvince);
  pick(province("11", "北京", true));
  tapRow(Form::kSchool);
  pick(school("1001", "501", "演示大学"));
  tapRow(Form::kDepartment);
  pick(department("77", "计算机系"));
  tapRow(Form::kYear);
  EXPECT_EQ(pickers(), (std::vector<Picker>{{9, "", "选择入学时间"}}));
  pick(Value("2013"));
  EXPECT_EQ(valueOf(Form::kYear), "2013年");
  // Hometown: a province with cities leads into its cities; then a municipality replaces both.
  tapRow(Form::kHometown);
  pick(province("32", "江苏", false));
  EXPECT_EQ(pickers(), (std::vector<Picker>{{0, "", "选择家乡省份"}, {1, "32", "家乡省市"}}));
  pick(city("3201", "南京"));
  EXPECT_TRUE(pickers().empty());
  EXPECT_EQ(valueOf(Form::kHometown), "江苏 南京");
  auto full = search()->requestDic();
  EXPECT_EQ(base::Json::write(full),
            base::Json::write(Value::dictionary({{"name", ""}, {"gender", 2}, {"province_id", "11"},
                                                 {"group_id", "501"}, {"depart_id", "77"}, {"year", "2013"},
                                                 {"city_id", "0"}, {"birth_province_id", "32"},
                                                 {"birth_city_id", "3201"}, {"type", 5}})));
  tapRow(Form::kHometown);
  pick(province("12", "天津", true));
  EXPECT_TRUE(pickers().empty());
  EXPECT_EQ(valueOf(Form::kHometown), "天津");
  auto after = search()->requestDic();
  EXPECT_EQ(after["birth_province_id"].stringValue(), "12");
  EXPECT_EQ(after["birth_city_id"].stringValue(), "0");
}

// The text goes as typed; the return key closes the keyboard and searches what was typed;
// 700272 closes it and is claimed only then; from the course table the results get the course
// context.
TEST_F(SearchFriendFormTest, TheFreeTextTheKeyboardAndTheCourseContext) {
  open(Value::dictionary({{"inCourseContext", true}}));
  auto field = form().searchFriendField();
  ASSERT_TRUE(driver_->tap(*field));
  settle();
  ASSERT_TRUE(field->isFirstResponder());
  ASSERT_TRUE(driver_->typeText("演示同学乙"));
  driver_->pressReturn();
  settle();
  EXPECT_FALSE(field->isFirstResponder());
  auto typed = std::dynamic_pointer_cast<SearchResultController>(nav_->topViewController());
  ASSERT_TRUE(typed) << "the return key searches";
  EXPECT_EQ(typed->requestDic()["name"].stringValue(), "演示同学乙");
  EXPECT_TRUE(typed->inCourseContext());
  nav_->popViewControllerAnimated(false);
  settle();
  ASSERT_EQ(nav_->topViewController(), screen_);
  field->setText("13800138000");

  ASSERT_TRUE(driver_->tap(*field));
  settle();
  EXPECT_TRUE(form().handleMessage(kTaskMsgRevealDragBeganRight, 0, Value()));
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_FALSE(form().handleMessage(kTaskMsgRevealDragBeganRight, 0, Value()));

  ASSERT_TRUE(driver_->tap(*form().magnifier()));
  settle();
  auto results = std::dynamic_pointer_cast<SearchResultController>(nav_->topViewController());
  ASSERT_TRUE(results);
  EXPECT_EQ(results->requestDic()["name"].stringValue(), "13800138000");
  EXPECT_TRUE(results->inCourseContext());
}

// The form as the user sees it, with choices made.
TEST_F(SearchFriendFormTest, TheFormIsDrawn) {
  open();
  tapRow(Form::kSex);
  std::dynamic_pointer_cast<ui::ActionSheet>(ui::AlertPresenter::currentAlert())->tapButton(1);
  settle();
  chooseType(Form::kUniversity);
  tapRow(Form::kSchoolProvince);
  pick(province("32", "江苏", false));
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("friend-search-form");
  ASSERT_TRUE(image);
  // A row's title (its first label) and value (its second) on screen.
  auto labelRect = [&](std::size_t section, std::size_t which) {
    auto cell = table().cellForRowAtIndexPath(ui::IndexPath(section, 0));
    std::vector<ui::Label*> labels;
    if (cell)
      for (const auto& sub : cell->contentView().subviews())
        if (auto* label = dynamic_cast<ui::Label*>(sub.get())) labels.push_back(label);
    if (which >= labels.size()) return gfx::Rect();
    return labels[which]->convertRectToView(labels[which]->bounds(), nullptr);
  };
  EXPECT_TRUE(controls_test::hasInk(*image, labelRect(0, 1), 85, 85, 85, 40)) << "男, dark grey";
  EXPECT_TRUE(controls_test::hasInk(*image, labelRect(2, 1), 85, 85, 85, 40)) << "江苏";
  EXPECT_TRUE(controls_test::hasInk(*image, labelRect(3, 0), 85, 85, 85, 40)) << "the city row appeared";
  // The value label reaches under the title; its right part holds the value alone.
  const gfx::Rect cityValue = labelRect(3, 1);
  EXPECT_FALSE(controls_test::hasInk(
      *image, gfx::Rect(cityValue.minX() + 70, cityValue.minY(), cityValue.width() - 70, cityValue.height()), 85, 85,
      85, 60))
      << "no city yet";
  const gfx::Rect field = form().searchFriendField()->convertRectToView(form().searchFriendField()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, field, 180, 180, 180, 40)) << "the placeholder";

  // At the end of the table, the start button with its white title.
  table().setContentOffset(gfx::Point(0, table().contentSize().height - table().bounds().height()));
  window_->layoutIfNeeded();
  auto end = controls_test::renderScreen("friend-search-form-end");
  ASSERT_TRUE(end);
  auto* title = form().searchBtn()->titleLabel();
  EXPECT_TRUE(controls_test::hasInk(*end, title->convertRectToView(title->bounds(), nullptr), 255, 255, 255, 20))
      << "开始搜索";
  const gfx::Rect button = form().searchBtn()->convertRectToView(form().searchBtn()->bounds(), nullptr);
  EXPECT_FALSE(controls_test::probe(*end, button.minX() + 6, button.midY()).near(244, 244, 244)) << "the button's picture";
}

// The form's table ends 160 points above the screen's foot, which cut the start button to a
// sliver at the table's edge although the page's panel had room below: the table reaches the
// panel's foot, the button shows whole without scrolling, and nothing lies past the panel.
TEST_F(SearchFriendFormTest, TheStartButtonShowsWholeWhileThePanelHasRoom) {
  // The tall screen, where the panel has the room (the short one's form scrolls to its button).
  gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  window_->setFrame(gfx::Rect(0, 0, gfx::Screen::width(), gfx::Screen::height()));
  open();
  settle();
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("friend-search-form-start");
  ASSERT_TRUE(image);
  const gfx::Rect shown = table().convertRectToView(table().bounds(), nullptr);
  const gfx::Rect button = form().searchBtn()->convertRectToView(form().searchBtn()->bounds(), nullptr);
  EXPECT_GE(shown.maxY() + 0.5, button.maxY()) << "the button's foot inside the table's shown part";
  EXPECT_LE(shown.minY(), button.minY());
  const gfx::Rect panel = screen_->contentView()->convertRectToView(screen_->contentView()->contentArea(), nullptr);
  EXPECT_LE(shown.maxY(), panel.maxY() + 0.5) << "the table stays inside the panel";
  EXPECT_FALSE(controls_test::probe(*image, button.minX() + 6, button.maxY() - 6).near(244, 244, 244))
      << "the button's picture down to its foot";
}

}  // namespace
}  // namespace search_friend_form_test
