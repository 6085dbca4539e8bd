// The contest's province and city picker over the screen that opens it: the two requests,
// replies of the kind it is not waiting for, the empty lists' toasts, a failure that takes it
// away silently, and the sheet whose Done hands the wheel's row to the delegate while Cancel
// hands nothing. PNG of the province sheet with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PickerView.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TouchDriver.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/SingerCompetition/Controllers/RegionSelectViewController.h"
#include "UI/SingerCompetition/Views/RegionSheet.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace contest_region_picker_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::renderScreen;
using framework_test::FrameworkTest;

// Keeps each message's type and argument text and returns an empty value, so no request is
// answered on its own. A test plays the server itself, with Global::sendMessageToControllers, and
// can look at the picker while it waits.
class SentRequests : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg.stringValue()});
    return {};
  }
  std::vector<std::pair<int, std::string>> sent;
};

// The zone list's stand-in: the screen under the picker, told what the user confirmed.
class ZoneScreen : public BaseViewController, public RegionSelectDelegate {
 public:
  void didSelectProvince(const std::shared_ptr<DMProvince>& p) override { chosen.push_back("province " + p->provinceId + " " + p->name); }
  void didSelectCity(const std::shared_ptr<DMCity>& c) override { chosen.push_back("city " + c->cityId + " " + c->name); }
  std::vector<std::string> chosen;
};

// Keeps the order it is given, which the wheel test relies on when it compares the rows' names.
Value rows(const std::vector<std::pair<std::string, std::string>>& idsAndNames) {
  auto list = Value::array();
  for (const auto& [id, name] : idsAndNames) list.append(Value::dictionary({{"id", id}, {"name", name}}));
  return list;
}
// The list sits two levels deep, under the same key twice.
Value provincesReply(const Value& list) {
  return Value::dictionary({{"provinces", Value::dictionary({{"provinces", list}})}});
}
// Here the two keys differ in spelling: "citys" outside, "cities" inside.
Value citiesReply(const Value& list) { return Value::dictionary({{"citys", Value::dictionary({{"cities", list}})}}); }

const std::vector<std::pair<std::string, std::string>> kProvinces = {{"11", "北京"}, {"31", "上海"}, {"44", "广东"}};

// The picker is a child of the screen while its sheet lives in the alert window, so the tests look
// in both places to tell whether it has left.
class ContestRegionPickerTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    // The handler is a member, so every test registers a new one with an empty record.
    Global::registerMessageHandle(handler);
    // The alert layer and the toast outlive a test. Both are cleared, or a sheet or text left by
    // an earlier test would be read as this one's.
    ui::AlertPresenter::resetForTesting();
    TabrinToast::instance()->msgLabel().setText("");
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    // The user id becomes the first path segment of the request URLs: the tests expect "/20001"
    // straight after ApiURL::base().
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    screen = base::make<ZoneScreen>();
    show(screen);
  }
  void TearDown() override {
    // The picker is let go first, then the alert layer is emptied, then the screen underneath
    // goes, all before the base class takes the framework down.
    picker.reset();
    ui::AlertPresenter::resetForTesting();
    screen.reset();
    FrameworkTest::TearDown();
  }
  // As the zone list opens it.
  void open() {
    // Makes a new picker on every call, over the same screen. The activity type is set before any
    // request, because the URL carries it as type=207.
    picker = base::make<RegionSelectViewController>();
    picker->setDelegate(screen);
    picker->setActivityType(207);
    picker->showRegionSheetInController(screen);
  }
  // Guangdong's two cities on the wheel, the second one in the band.
  void openCitiesOnSecondRow() {
    open();
    picker->requestCitiesWithProvinceID("44");
    settle();
    // The reply comes after the request, since the picker takes a city list only once it has asked
    // for one.
    Global::sendMessageToControllers(kTaskMsgContestCities, 0, citiesReply(rows({{"4401", "广州"}, {"4403", "深圳"}})));
    settle();
    // Without a sheet the selection is skipped instead of crashing; the callers assert the sheet
    // right after.
    if (picker->regionSheet()) picker->regionSheet()->regionPickerView()->selectRow(1, 0, false);
  }
  // Being a child of the screen is not enough: the view must also be in a view tree.
  bool shown() const { return picker->parentViewController() == screen && picker->view()->superview(); }
  // Settles before reading, so work still queued by a reply has run, also for the checks that
  // follow the call.
  std::string toastText() {
    settle();
    return TabrinToast::instance()->msgLabel().text();
  }
  // An ASSERT here leaves this helper, not the test that called it. The finger works on the alert
  // window because that is where the sheet is shown.
  void tapItem(ui::Button* item) {
    ASSERT_TRUE(item);
    ui::TouchDriver finger(ui::AlertPresenter::alertWindow());
    ASSERT_TRUE(finger.tap(*item));
    settle();
  }

  std::shared_ptr<SentRequests> handler = std::make_shared<SentRequests>();
  std::shared_ptr<ZoneScreen> screen;
  std::shared_ptr<RegionSelectViewController> picker;
};

TEST_F(ContestRegionPickerTest, AsksForProvincesOrCitiesAndTakesOnlyTheKindItWaitsFor) {
  struct Case {
    bool provinces;
    std::string provinceId;
    int type;
    std::string url;
    int otherType;
    Value otherReply;
  };
  // In the third case "4/4?x=1" must arrive as 4%2F4%3Fx%3D1, so the one plain question mark left
  // in the URL is the one before type=207.
  const std::vector<Case> cases = {
      {true, "", kTaskMsgContestProvinces, "/telecom/activity/province?type=207", kTaskMsgContestCities,
       citiesReply(rows({{"1", "广州"}}))},
      {false, "44", kTaskMsgContestCities, "/telecom/activity/44/citys?type=207", kTaskMsgContestProvinces,
       provincesReply(rows(kProvinces))},
      // An id is one path segment, whatever it holds.
      {false, "4/4?x=1", kTaskMsgContestCities, "/telecom/activity/4%2F4%3Fx%3D1/citys?type=207",
       kTaskMsgContestProvinces, provincesReply(rows(kProvinces))},
  };
  for (const Case& c : cases) {
    // The record grows over the cases; cleared here, the size of 1 below counts this case's
    // request alone.
    handler->sent.clear();
    open();
    EXPECT_TRUE(shown());
    EXPECT_EQ(picker->view()->frame(), screen->view()->bounds()) << "covers the screen";
    if (c.provinces) {
      picker->requestProvinces();
    } else {
      picker->requestCitiesWithProvinceID(c.provinceId);
    }
    ASSERT_EQ(handler->sent.size(), 1u);
    EXPECT_EQ(handler->sent[0].first, c.type);
    EXPECT_EQ(handler->sent[0].second, ApiURL::base() + "/20001" + c.url);
    settle();
    ASSERT_TRUE(picker->progressHUB());
    EXPECT_TRUE(picker->progressHUB()->isShowing());
    EXPECT_EQ(picker->progressHUB()->labelText(), "加载中...");

    // The wrong kind comes with result 0 and a filled list, so nothing but its message type can be
    // why the picker ignores it.
    Global::sendMessageToControllers(c.otherType, 0, c.otherReply);
    settle();
    EXPECT_FALSE(picker->regionSheet()) << c.url;
    EXPECT_TRUE(picker->progressHUB()->isShowing());
    EXPECT_TRUE(shown());
    // Still waiting and still on screen, so it has to be taken away before the next case opens
    // another over the same screen.
    picker->dismiss();
  }
}

TEST_F(ContestRegionPickerTest, EmptyListsToastAndAFailureLeavesSilently) {
  struct Case {
    bool provinces;
    int result;
    Value reply;
    std::string toast;
  };
  // A reply without the city key counts as an empty list, like the empty array before it. The last
  // case pairs result 500 with a good row: the result decides, and the row is not shown.
  const std::vector<Case> cases = {
      {true, 0, provincesReply(Value::array()), "暂无省级赛区"},
      {false, 0, citiesReply(Value::array()), "该省份暂无市级赛区"},
      {false, 0, Value::dictionary(), "该省份暂无市级赛区"},
      {true, -1, Value::dictionary(), ""},
      {false, 500, citiesReply(rows({{"1", "广州"}})), ""},
  };
  for (const Case& c : cases) {
    // Otherwise the text of the case before could pass for this one's, and the two silent failures
    // would seem to have toasted.
    TabrinToast::instance()->msgLabel().setText("");
    open();
    if (c.provinces) {
      picker->requestProvinces();
    } else {
      picker->requestCitiesWithProvinceID("44");
    }
    settle();
    Global::sendMessageToControllers(c.provinces ? kTaskMsgContestProvinces : kTaskMsgContestCities, c.result, c.reply);
    // This check goes first because toastText() settles; the ones below then see the picker after
    // it has left.
    EXPECT_EQ(toastText(), c.toast) << c.result;
    EXPECT_FALSE(shown()) << "the screen below is usable again";
    EXPECT_FALSE(picker->progressHUB()->isShowing());
    EXPECT_FALSE(picker->regionSheet());
    EXPECT_FALSE(ui::AlertPresenter::currentAlert());
  }
}

TEST_F(ContestRegionPickerTest, DoneHandsTheWheelsRowToTheDelegateAndCancelNothing) {
  open();
  picker->requestProvinces();
  settle();
  Global::sendMessageToControllers(kTaskMsgContestProvinces, 0, provincesReply(rows(kProvinces)));
  settle();
  ASSERT_TRUE(picker->regionSheet());
  EXPECT_EQ(ui::AlertPresenter::currentAlert(), picker->regionSheet());
  EXPECT_FALSE(picker->progressHUB()->isShowing());
  auto wheel = picker->regionSheet()->regionPickerView();
  EXPECT_EQ(wheel->numberOfComponents(), 1);
  EXPECT_EQ(wheel->componentFrame(0).width(), 270);
  std::vector<std::string> names;
  // Reads the names off the row views, not the model. A row whose view is no label adds an empty
  // string, which fails the comparison below.
  for (int row = 0; row < wheel->numberOfRowsInComponent(0); ++row) {
    wheel->selectRow(row, 0, false);
    auto label = std::dynamic_pointer_cast<ui::Label>(wheel->viewForRow(row, 0));
    names.push_back(label ? label->text() : "");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"北京", "上海", "广东"})) << "in the reply's order";
  // The loop ended on the last row. Back at row 0, one tap on the arrow must lead to row 1, which
  // shows that a touch moves the wheel.
  wheel->selectRow(0, 0, false);
  ui::TouchDriver finger(ui::AlertPresenter::alertWindow());
  ASSERT_TRUE(finger.tap(wheel->arrow(0, true)));
  EXPECT_EQ(wheel->selectedRowInComponent(0), 1);

  auto shot = renderScreen("contest-province-picker");
  const gfx::Rect sheet = picker->regionSheet()->frame();
  EXPECT_EQ(sheet.maxY(), 480);
  const auto bar = probe(*shot, 160, sheet.minY() + 2);
  EXPECT_TRUE(bar.a > 200 && bar.r < 80 && bar.b < 80) << "the dark bar " << bar;
  EXPECT_TRUE(hasInk(*shot, gfx::Rect(0, sheet.minY(), 70, 44), 255, 255, 255, 30)) << "Cancel";
  EXPECT_TRUE(hasInk(*shot, gfx::Rect(250, sheet.minY(), 70, 44), 255, 255, 255, 30)) << "Done";
  // The wheel's middle: 44 for the bar plus half of the wheel's 216. With the sheet's top at 220
  // that is 220 + 44 + 108 = 372, and the box searched for ink runs from 360 to 384.
  const double band = sheet.minY() + 44 + 216 / 2.0;
  EXPECT_TRUE(hasInk(*shot, gfx::Rect(110, band - 12, 100, 24), 0, 0, 0, 60)) << "上海 in the band";
  EXPECT_TRUE(probe(*shot, 160, 100).a > 200) << "the screen above the sheet stays drawn";

  // Row 1 was reached by the arrow tap alone, so Done has to read the wheel as the user left it.
  tapItem(picker->regionSheet()->toolbarDoneItem());
  // The same screen collects choices to the end of the test: one entry here, still one after
  // Cancel, two after the last Done.
  EXPECT_EQ(screen->chosen, (std::vector<std::string>{"province 31 上海"}));
  EXPECT_FALSE(shown());
  EXPECT_FALSE(ui::AlertPresenter::currentAlert());

  // Cities, then Cancel: nothing is handed over, and the picker still leaves.
  openCitiesOnSecondRow();
  ASSERT_TRUE(picker->regionSheet());
  // Row 1 is selected at this point, so Cancel does have something it could hand over.
  tapItem(picker->regionSheet()->toolbarCancelItem());
  EXPECT_EQ(screen->chosen.size(), 1u);
  EXPECT_FALSE(shown());

  // Cities, then Done on the second row.
  openCitiesOnSecondRow();
  ASSERT_TRUE(picker->regionSheet());
  tapItem(picker->regionSheet()->toolbarDoneItem());
  EXPECT_EQ(screen->chosen.back(), "city 4403 深圳");
  EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace contest_region_picker_test
