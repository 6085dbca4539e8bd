// The school confirmation card: what it shows, how it goes away (told or not), the choice of
// school type and the pickers it opens on its navigation after it, and the profile update it
// sends for the school.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/Common/Views/SBTableAlertCell.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TSAlertOverlayWindow.h"
#include "UI/Common/Views/TSAlertView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Login/BasicInfSelectController.h"
#include "UI/Main/SchoolConfirmViewController.h"
#include "tests/UI/ControlsTestSupport.h"

namespace school_confirm_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;

using SchoolConfirm = SchoolConfirmViewController;
// A picker on the navigation: its list type, the id it lists under, its title.
using Step = std::tuple<int, std::string, std::string>;

// Stands in for the composer and counts how often it is told that a school was confirmed. The
// fixture makes one per test, so the count starts at zero and would add up over several calls of
// open().
class Composer : public SchoolConfirmDelegate {
 public:
  void schoolDone() override { ++done; }
  int done = 0;
};

// The task messages the screen sends.
class SentMessages : public MessageHandle {
 public:
  // Records the message and answers with an empty value, so nothing a screen asks for is fulfilled
  // here. The tests supply the results themselves through broadcast().
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
  // The arguments sent with one type (the pickers send their own reads and requests).
  std::vector<Value> of(int type) const {
    // Keeps the order of sending and returns copies, so a result taken earlier is unaffected by
    // messages sent later.
    std::vector<Value> out;
    for (const auto& [t, arg] : sent)
      if (t == type) out.push_back(arg);
    return out;
  }
};

// The municipality flag is the text "true" or "false", as the record holds it, not a bool. It
// decides whether a vocational choice goes on to a list of cities or straight to schools.
std::shared_ptr<DMProvince> province(const std::string& id, const std::string& municipality) {
  auto p = std::make_shared<DMProvince>();
  p->provinceId = id;
  p->provinCity = municipality;
  return p;
}
std::shared_ptr<DMCity> city(const std::string& id) {
  auto c = std::make_shared<DMCity>();
  c->cityId = id;
  return c;
}
// The ids differ from each other so that a mix-up shows: 1001 must come back as school_serverId, 1
// as the province id and 11 as the city id in the update.
std::shared_ptr<DMCollege> college() {
  auto c = std::make_shared<DMCollege>();
  c->collegeId = "1001";
  c->name = "清华大学";
  c->provinceId = "1";
  c->city_id = "11";
  return c;
}

// A profile in request-body form: two parts with schools, one without.
Value profileWithSchool(const std::string& name) {
  // The old school stands first and the named one last, so a card that showed the first entry
  // would fail. The same list is also put at the top level, beside the parts.
  Value schools = Value::array({Value::dictionary({{"school_name", Value("旧学校")}}),
                                Value::dictionary({{"school_name", Value(name)}})});
  return Value::dictionary({
      {"data", Value::dictionary({{"name", Value("小明")}, {"sdatas", schools}})},
      {"fdata", Value::dictionary({{"sdatas", Value::array()}, {"hobby", Value("跑步")}})},
      {"pdata", Value::dictionary({{"phone", Value("138")}})},
      {"sdatas", schools},
  });
}

class SchoolConfirmTest : public controls_test::ControlsTest {
 protected:
  // The global state is reset before the handler and the root screen are made, so the reset cannot
  // affect either of them.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    handler = base::make<SentMessages>();
    root = base::make<controls_test::RecordingScreen>();
  }
  // The screens go first, while the global state and the session still exist, and the base fixture
  // is torn down last. Both nav and screen must be dropped, since each holds a reference to the
  // card.
  void TearDown() override {
    nav.reset();
    screen.reset();
    root.reset();
    handler.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }

  // Shown as the root shows it: in a navigation controller without a bar, over the window.
  void open(const Value& profile) {
    // A card opened before goes first, with the pickers it opened (they would answer picks).
    const std::weak_ptr<SchoolConfirm> previous = screen;
    // The card has up to three owners: this pointer, the navigation controller and the window's
    // root. All must let go before the wait below can end.
    screen.reset();
    nav.reset();
    window_->setRootViewController(nullptr);
    // On the first call the weak pointer is empty and counts as expired, so there is no wait. A
    // failed assertion here leaves only open(), not the test that called it.
    ASSERT_TRUE(env_.runUntil([&] { return previous.expired(); }));
    // The profile must be in the session before the card is made and shown, because the school
    // name on the card comes from it.
    CampusSingleton::sharedInstance()->setBasicInfoDic(profile);
    handler = base::make<SentMessages>();  // after the session's own: the last one registered wins
    screen = base::make<SchoolConfirm>();
    screen->setDelegate(composer);
    nav = base::make<ui::NavigationController>(screen);
    nav->setNavigationBarHidden(true, false);
    window_->setRootViewController(nav);
    env_.runUntilIdle();
  }
  // Valid only after open(), since there is no screen to dereference before that.
  SchoolConfirmView& card() { return *screen->schoolConfirmView(); }
  // The pickers on the navigation above the card, bottom first.
  std::vector<Step> pickers() {
    // The card is itself on the navigation stack. The cast leaves it out, so an empty result means
    // that no picker is open.
    std::vector<Step> out;
    for (const auto& c : nav->viewControllers()) {
      if (auto picker = std::dynamic_pointer_cast<BasicInfSelectController>(c)) {
        out.emplace_back(picker->infoType(), picker->typeId(), picker->title());
      }
    }
    return out;
  }
  std::string label() { return card().schoolLabel().text(); }
  // Results that reached the root screen, of one type.
  std::vector<Value> broadcasts(int type) {
    // The root screen outlives each call of open(), so results pile up until a test clears them. A
    // result that a screen claims never gets here.
    std::vector<Value> out;
    for (const auto& r : root->results)
      if (r.type == type) out.push_back(r.arg);
    return out;
  }
  // Plays the part of a picker or the server: in these tests result 0 is success and -1 a failure.
  // Running until idle lets the screens react before the caller checks them.
  void broadcast(int type, int result, Value arg) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    env_.runUntilIdle();
  }
  // The table alert on screen, if any.
  static std::shared_ptr<TSAlertView> shownAlert() {
    // Hidden overlay windows are skipped, so an alert that has been dismissed does not count as
    // shown even if its window is still listed.
    for (const auto& window : ui::Application::sharedApplication().windows()) {
      if (!std::dynamic_pointer_cast<TSAlertOverlayWindow>(window) || window->isHidden()) continue;
      if (auto found = find<TSAlertView>(window.get())) {
        return std::static_pointer_cast<TSAlertView>(found->shared_from_this());
      }
    }
    return nullptr;
  }
  template <typename T>
  static T* find(ui::View* top) {
    // Searches depth first with its own stack, the given view included. The subview added last is
    // popped first: with children A and B, B and everything under it are searched before A.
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
  // A finger on the alert's own window.
  bool tapInAlert(const ui::View& view) {
    // The alert lies in a window of its own, so the touch needs a driver made for that window.
    // Without an alert the result is false and the caller's assertion fails.
    auto alert = shownAlert();
    if (!alert) return false;
    ui::TouchDriver finger(alert->overlayWindow());
    return finger.tap(view);
  }
  // Taps the school button, then the row of a school type (-1: cancels the choice).
  void chooseType(int row) {
    ASSERT_TRUE(driver_->tap(card().schoolButton()));
    env_.runUntilIdle();
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    if (row < 0) {
      ASSERT_TRUE(tapInAlert(*alert->buttons().at(alert->cancelButtonIndex())));
    } else {
      auto* list = find<SBTableView>(alert.get());
      ASSERT_TRUE(list);
      // The list is laid out before a cell is asked for, because a table view gives cells only for
      // rows it has already built.
      list->layoutIfNeeded();
      auto cell = list->cellForRowAtIndexPath(ui::IndexPath(0, row));
      ASSERT_TRUE(cell);
      ASSERT_TRUE(tapInAlert(*cell));
    }
    // The alert does not vanish within the tap, so the loop runs until no overlay shows one. Only
    // then are the choice and its effects checked.
    ASSERT_TRUE(env_.runUntil([] { return !shownAlert(); }));
  }

  std::shared_ptr<SentMessages> handler;
  std::shared_ptr<controls_test::RecordingScreen> root;
  std::shared_ptr<SchoolConfirm> screen;
  std::shared_ptr<ui::NavigationController> nav;
  std::shared_ptr<Composer> composer = std::make_shared<Composer>();
};

TEST_F(SchoolConfirmTest, TheCardShowsTheProfilesSchoolOverADimmedApp) {
  open(profileWithSchool("北京大学"));
  const double width = ui::Screen::mainScreen().bounds().width();
  const double height = ui::Screen::mainScreen().bounds().height();
  EXPECT_EQ(screen->view()->frame().width(), width);
  EXPECT_TRUE(screen->view()->ignoreGlobalPanGesture());
  // The offset uses 220 while the card is 275 high, so it sits below the middle. On a 320 by 480
  // screen it starts at (480 - 220) / 2 = 130, is 280 wide and ends at 405.
  EXPECT_EQ(card().frame(), gfx::Rect(20, (height - 220) / 2, width - 40, 275));
  // The picture keeps the ratio 422 to 203 at the card's width: 280 wide gives about 134.7 high,
  // which ends above the school button at 160.
  EXPECT_EQ(card().headImage()->frame().height(), (width - 40) * 203 / 422);
  // Button frames are relative to the card. On a card 280 wide the school button starts at x = 10
  // and the confirm button at x = 20.
  EXPECT_EQ(card().schoolButton().frame(), gfx::Rect((width - 40 - 260) / 2, 160, 260, 35));
  EXPECT_EQ(card().confirmButton().frame(), gfx::Rect((width - 40 - 240) / 2, 215, 240, 35));
  EXPECT_EQ(label(), "北京大学") << "the last school of the profile";
  EXPECT_TRUE(screen->progressHUB()->isHidden());

  // The dimmed grey expected below is what 30% of white leaves: 255 * 0.3 = 76.5, so about 77 in
  // each channel.
  auto image = render(*window_, "school-confirm");
  ASSERT_TRUE(image);
  // The app behind is dimmed (white under 70% black), the card is white with its text.
  EXPECT_TRUE(probe(*image, 5, 30).near(77, 77, 77)) << probe(*image, 5, 30);
  const gfx::Rect cardFrame = card().frame();
  // This point is 4 points in from the lower left corner, at 271 of 275. The confirm button ends
  // at 250, so only the card's own background is there.
  EXPECT_TRUE(probe(*image, cardFrame.x() + 4, cardFrame.maxY() - 4).near(255, 255, 255))
      << probe(*image, cardFrame.x() + 4, cardFrame.maxY() - 4);
  const gfx::Rect school = card().schoolButton().frame();
  // The strip is inset from the button's edges, so its border cannot pass for text. The card's
  // origin is added to turn the button's frame into window coordinates.
  EXPECT_TRUE(hasInk(*image,
                     gfx::Rect(cardFrame.x() + school.x() + 40, cardFrame.y() + school.y() + 2,
                               120, 31),
                     140, 140, 140, 60))
      << "the school's name in grey";
  const gfx::Rect confirm = card().confirmButton().frame();
  EXPECT_TRUE(hasInk(*image,
                     gfx::Rect(cardFrame.x() + confirm.x(), cardFrame.y() + confirm.y(),
                               confirm.width(), confirm.height()),
                     255, 255, 255, 30))
      << "the white title of the confirm button";
}

TEST_F(SchoolConfirmTest, ConfirmingGoesOnOnlyWithASchool) {
  // Without a school in the profile the label is empty and confirming asks for one.
  open(Value::dictionary({{"data", Value::dictionary()}}));
  EXPECT_EQ(label(), "");
  ASSERT_TRUE(driver_->tap(card().confirmButton()));
  env_.runUntilIdle();
  EXPECT_TRUE(TabrinToast::instance()->isShowing());
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), "请选择学校");
  EXPECT_TRUE(broadcasts(kTaskMsgCloseLoginFlow).empty());
  EXPECT_EQ(composer->done, 0);

  // With one, the card goes and the composer goes on publishing.
  card().setSchoolInfo("北京大学");
  // The refused attempt left the card in place, so the same button can be tapped again once a name
  // is set.
  ASSERT_TRUE(driver_->tap(card().confirmButton()));
  env_.runUntilIdle();
  auto closed = broadcasts(kTaskMsgCloseLoginFlow);
  ASSERT_EQ(closed.size(), 1u);
  // The message carries the card's own controller as its argument.
  EXPECT_EQ(closed[0].objectAs<SchoolConfirm>(), screen);
  EXPECT_EQ(composer->done, 1);
}

TEST_F(SchoolConfirmTest, ATapOnTheMaskRemovesTheCardWithoutPublishing) {
  open(profileWithSchool("北京大学"));
  // A tap on the school button is the button's: it asks for the school type.
  ASSERT_TRUE(driver_->tap(card().schoolButton()));
  env_.runUntilIdle();
  auto alert = shownAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "亲,请选择学校类型");
  EXPECT_EQ(alert->tag(), SchoolConfirmViewController::kTypeAlertTag);
  EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "取消");
  auto* list = find<SBTableView>(alert.get());
  ASSERT_TRUE(list);
  list->layoutIfNeeded();
  ASSERT_EQ(list->numberOfRowsInSection(0), 2u);
  for (std::size_t row = 0; row < 2; ++row) {
    auto cell = list->cellForRowAtIndexPath(ui::IndexPath(0, row));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), row == 0 ? " 大学" : " 中专技校");
    EXPECT_EQ(cell->frame().height(), 50);
  }
  render(*alert->overlayWindow(), "school-type-choice");
  ASSERT_TRUE(tapInAlert(*alert->buttons().at(alert->cancelButtonIndex())));
  ASSERT_TRUE(env_.runUntil([] { return !shownAlert(); }));
  // Cancelling the type choice closes only the alert; the card stays.
  EXPECT_TRUE(broadcasts(kTaskMsgCloseLoginFlow).empty());

  // The card starts at x = 20, so x = 10 falls on the mask beside it.
  driver_->tap(gfx::Point(10, 30));
  // Checked before the loop runs again, while the closing animation is still under way.
  EXPECT_TRUE(broadcasts(kTaskMsgCloseLoginFlow).empty()) << "only after the card has shrunk away";
  ASSERT_TRUE(env_.runUntil([&] { return !broadcasts(kTaskMsgCloseLoginFlow).empty(); }));
  EXPECT_EQ(card().alpha(), 0);
  EXPECT_EQ(screen->view()->alpha(), 0);
  EXPECT_EQ(composer->done, 0);
}

TEST_F(SchoolConfirmTest, TheSchoolTypeChoiceLeadsThroughThePickers) {
  struct Case {
    const char* name;
    int typeRow;  // -1: the type choice is cancelled
    Value pick;
    std::vector<Step> pickers;  // after the type's own province picker
    bool claimed;
  };
  // The chosen type and the kind of record picked decide the next picker. For a university,
  // province 1 opens list 3 and city 11 opens list 2. For a vocational school, province 2 first
  // opens its cities (list 1), municipality 3 goes straight to list 5, and city 21 opens list 4.
  const std::vector<Case> cases = {
      {"university, province", 0, Value(province("1", "false")), {{3, "1", "选择院校"}}, true},
      {"university, city", 0, Value(city("11")), {{2, "11", "选择院校"}}, false},
      {"vocational, province", 1, Value(province("2", "false")), {{1, "2", "学校城市"}}, false},
      {"vocational, municipality", 1, Value(province("3", "true")), {{5, "3", "选择院校"}}, false},
      {"vocational, city", 1, Value(city("21")), {{4, "21", "选择院校"}}, false},
      {"no type chosen", -1, Value(province("1", "false")), {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(profileWithSchool("北京大学"));
    chooseType(c.typeRow);
    EXPECT_EQ(screen->selectType(), c.typeRow < 0   ? SchoolConfirmViewController::kTypeNone
                                    : c.typeRow == 0 ? SchoolConfirmViewController::kTypeUniversity
                                                     : SchoolConfirmViewController::kTypeVocational);
    std::vector<Step> expected;
    if (c.typeRow >= 0) expected.push_back({0, "", "选择省市"});
    expected.insert(expected.end(), c.pickers.begin(), c.pickers.end());

    // Results from the cases before are still in the root screen and would spoil the count below.
    root->results.clear();
    broadcast(kTaskMsgPickerSchoolChosen, -1, c.pick);  // a failed pick is ignored
    broadcast(kTaskMsgPickerSchoolChosen, 0, c.pick);
    EXPECT_EQ(pickers(), expected);
    if (!expected.empty()) {
      EXPECT_TRUE(std::dynamic_pointer_cast<BasicInfSelectController>(nav->topViewController()))
          << "the last picker is the screen shown";
      EXPECT_FALSE(handler->of(kTaskMsgReadProvinces).empty()) << "the province picker reads its list";
    }
    // The failed pick always reaches the root and makes one. The successful one adds a second
    // unless it was claimed on the way, which happens only for a university with a province.
    EXPECT_EQ(broadcasts(kTaskMsgPickerSchoolChosen).size(), c.claimed ? 1u : 2u)
        << "a claimed pick goes no further";
    EXPECT_TRUE(handler->of(kTaskMsgUpdateStudent).empty()) << "no school yet, nothing written";
  }
}

TEST_F(SchoolConfirmTest, APickedSchoolIsWrittenToEveryPartOfTheProfileThatHasSchools) {
  open(profileWithSchool("北京大学"));
  chooseType(0);
  ASSERT_EQ(screen->selectType(), SchoolConfirmViewController::kTypeUniversity);

  ASSERT_EQ(pickers().size(), 1u);
  // A college ends the chain whichever picker is open: here only the province picker is, and the
  // update is still sent at once.
  broadcast(kTaskMsgPickerSchoolChosen, 0, Value(college()));
  const std::vector<Value> updates = handler->of(kTaskMsgUpdateStudent);
  ASSERT_EQ(updates.size(), 1u);
  ASSERT_TRUE(env_.runUntil([&] { return nav->topViewController() == screen; }))
      << "the pickers close once a school is picked";
  const Value school = Value::dictionary({
      {"basicInfSchoolType", Value("5")},
      {"type", Value("5")},
      {"school_name", Value("清华大学")},
      {"school_serverId", Value("1001")},
      {"school_address_province_id", Value("1")},
      {"school_address_city_id", Value("11")},
  });
  // Having the sdatas key is what counts, not having entries: fdata's empty list is filled, while
  // pdata, which has no such key, is left out. The picked school replaces the old list instead of
  // joining it, and the top-level list is not sent.
  const Value expected = Value::dictionary({
      {"data", Value::dictionary({{"name", Value("小明")}, {"sdatas", Value::array({school})}})},
      {"fdata", Value::dictionary({{"sdatas", Value::array({school})}, {"hobby", Value("跑步")}})},
  });
  EXPECT_EQ(updates[0], expected) << updates[0].description();
  // Two schools are still there, so the update was built on a copy and not on the session's
  // dictionary.
  EXPECT_EQ(CampusSingleton::sharedInstance()->basicInfoDic()["data"]["sdatas"].count(), 2u)
      << "the session's own profile is left as it was";
  EXPECT_TRUE(screen->progressHUB()->isShowing());
  EXPECT_EQ(label(), "北京大学") << "shown only once the server has it";

  // A failed update keeps the overlay and the old name; a successful one shows the school.
  broadcast(kTaskMsgUpdateStudent, -1, Value());
  EXPECT_TRUE(screen->progressHUB()->isShowing());
  EXPECT_EQ(label(), "北京大学");
  broadcast(kTaskMsgUpdateStudent, 0, Value());
  EXPECT_FALSE(screen->progressHUB()->isShowing());
  EXPECT_EQ(label(), "清华大学");
  // Both the failed and the successful result arrive, so the card acts on them without claiming
  // them.
  EXPECT_EQ(broadcasts(kTaskMsgUpdateStudent).size(), 2u) << "the root still routes the result";
}

TEST_F(SchoolConfirmTest, TheSchoolSearchSetsTheNameWithoutWriting) {
  open(profileWithSchool("北京大学"));
  broadcast(kTaskMsgSchoolSearchChosen, 0, Value(college()));
  EXPECT_EQ(label(), "清华大学");
  EXPECT_EQ(screen->collegeData()->collegeId, "1001");
  // The search can also hand over plain text in place of a college record, and the text then
  // becomes the name as it is.
  broadcast(kTaskMsgSchoolSearchChosen, 0, Value("自己填的学校"));
  EXPECT_EQ(label(), "自己填的学校");
  screen->TheSchoolName("搜索到的学校");
  EXPECT_EQ(label(), "搜索到的学校");
  // Checks messages of every type, so neither a profile update nor any read was sent by the three
  // ways of setting the name.
  EXPECT_TRUE(handler->sent.empty());
}

}  // namespace
}  // namespace school_confirm_test
