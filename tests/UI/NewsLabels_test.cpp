// The label screen against the demo server's session: the channel's own labels read newest
// inserted first before "增加内容", a popular label toggled, the new-label alert, the save's POST
// with the server's answer 0 popping the screen; the group tag picker handing its tags back; the
// own row's height rule; a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Controllers/LabelControllerDelegate.h"
#include "UI/News/Controllers/LabelController.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/NavigationWindowSupport.h"

// Receives the picked tags as the group screens do.
class NewsLabelsTestOpener : public base::Object, public LabelControllerDelegate {
 public:
  // Keeps one entry per call, so a test can check both how often the screen handed tags back and
  // what it passed. The copy keeps an entry as it was at the moment of the call.
  void refrshData(const base::Value& labels) override { handed.push_back(labels.copy()); }
  std::vector<base::Value> handed;
};

namespace news_labels_test {
namespace {

using base::Value;
using demo::DemoReply;
using demo::DemoServer;
using Strings = std::vector<std::string>;

class NewsLabelsTest : public ::testing::Test {
 protected:
  // The order matters: the screen height is set before the window is opened at that size, and both
  // routes exist before the app starts, so no request of a test can reach the server ahead of its
  // answer. The last step drains what the start queued, and a test begins on an idle loop.
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    ASSERT_TRUE(core_.startServer());
    // One answer serves both channels the tests open. Filtered by type 30 it gives a, b, c, by
    // type 31 just 体育; the entry without a tag belongs to 30 and must still be dropped. The tags
    // stand in the server's order, so the reversal on screen shows.
    core_.server().addRoute(DemoServer::Host::Api, "GET", "/{uid}/information/setting",
                            [](const demo::RecordedRequest&, const DemoServer::Params&) {
                              return DemoReply::json(R"({"status":"0","settings":{"settings":[
                                {"tag":"a","type":"30"},{"tag":"体育","type":"31"},{"tag":"b","type":"30"},
                                {"type":"30"},{"tag":"c","type":"30"}]}})");
                            });
    core_.server().addRoute(DemoServer::Host::Api, "POST", "/{uid}/information/{type}/setting",
                            [](const demo::RecordedRequest&, const DemoServer::Params&) {
                              return DemoReply::statusOnly("0");
                            });
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    core_.startApp(app);
    StandInScreen::registerStandIns();
    navtest::openNavigationWindow(window_, driver_, nav_);
    core_.task().runUntilIdle();
  }
  // The alert presenter and the screen height are static state that would outlive this fixture: an
  // alert left open is dropped before its window goes, and the tall height is put back for the
  // tests that run next.
  void TearDown() override {
    ui::AlertPresenter::resetForTesting();
    navtest::closeNavigationWindow(window_, driver_, nav_);
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }

  // Opened by name, as the news list and the group screens open it.
  std::shared_ptr<LabelController> open(const Value& argument) {
    // A function that returns a value can't use ASSERT, so a missing class is noted with EXPECT
    // and the caller gets null. The argument is given before the push, as the screen needs its
    // mode by the time it is shown.
    const base::Class* cls = base::Class::named("LabelController");
    EXPECT_TRUE(cls);
    auto screen = std::dynamic_pointer_cast<LabelController>(cls ? cls->createInstance() : nullptr);
    if (!screen) return nullptr;
    screen->initWithJS(argument);
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  // Moves the loop's clock on by a second, enough for a push, pop or alert step here. What depends
  // on a server reply goes through waitFor, which ends as soon as its condition holds and gives up
  // after 20.
  void settle() { core_.task().fastForwardBy(1.0); }
  bool waitFor(const std::function<bool()>& condition) { return core_.task().runUntil(condition, 20.0); }

  // Section 0 holds the popular labels and section 1 the own ones, both in a single row, so a
  // button is told by its tag: a base plus the label's index. The layout comes first so that the
  // row's cell exists. Null means no cell, no such tag, or a view that is no button.
  ui::Button* button(LabelController& screen, std::size_t section, int tag) {
    auto& table = *screen.labelTableView();
    table.layoutIfNeeded();
    auto cell = table.cellForRowAtIndexPath(ui::IndexPath(section, 0));
    return cell ? dynamic_cast<ui::Button*>(cell->contentView().viewWithTag(tag)) : nullptr;
  }
  // The button is looked up anew for each tap, because a toggle changes the own labels and with
  // them which label an index means. ASSERT leaves just this helper; the calling test goes on
  // after a failure.
  void tap(LabelController& screen, std::size_t section, int tag) {
    ui::Button* b = button(screen, section, tag);
    ASSERT_TRUE(b) << "tag " << tag;
    ASSERT_TRUE(driver_->tap(*b)) << "tag " << tag;
    settle();
  }
  Strings own(const LabelController& screen) { return screen.myLabelArray(); }
  // Loading the labels also asks an address with "/information/" in it, by GET, so the method has
  // to be checked as well to count saves.
  std::vector<demo::RecordedRequest> saves() {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core_.server().requests())
      if (r.method == "POST" && r.path.find("/information/") != std::string::npos) out.push_back(r);
    return out;
  }

  // Declared first and therefore destroyed last: the window, the driver and the navigation
  // controller go while the server and the task loop still exist.
  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::unique_ptr<ui::TouchDriver> driver_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

TEST_F(NewsLabelsTest, OwnLabelsLoadReversedTogglesAndTheSavePostsThenPops) {
  auto screen = open(Value::dictionary({{"newsType", Value("30")}}));
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->titleLabel()->text(), "娱乐八卦");
  EXPECT_EQ(screen->needCondition(), 1u);
  // The reply comes after the screen is shown, so the test waits for the full count: three tags of
  // type 30 plus the add entry make 4.
  ASSERT_TRUE(waitFor([&] { return own(*screen).size() == 4; }));
  EXPECT_EQ(own(*screen), (Strings{"c", "b", "a", "增加内容"})) << "another channel's tag and a tagless entry stay out";
  ASSERT_TRUE(button(*screen, 1, LabelController::kOwnTagBase + 3));
  EXPECT_EQ(button(*screen, 1, LabelController::kOwnTagBase + 3)->titleForState(ui::kControlStateNormal), "增加内容");

  // A popular label goes in front, a second tap takes it out again, a third puts it back.
  tap(*screen, 0, LabelController::kHotTagBase + 1);
  // The new label takes index 0 and moves the others up by one, so an own label's tag base offset
  // is valid just until the next change.
  EXPECT_EQ(own(*screen), (Strings{"中国好声音", "c", "b", "a", "增加内容"}));
  tap(*screen, 0, LabelController::kHotTagBase + 1);
  EXPECT_EQ(own(*screen), (Strings{"c", "b", "a", "增加内容"}));
  tap(*screen, 0, LabelController::kHotTagBase + 1);
  // An own label's tap removes it.
  tap(*screen, 1, LabelController::kOwnTagBase + 2);
  // With 中国好声音 back in front the list read 中国好声音, c, b, a, 增加内容, so offset 2 was b. Four entries
  // remain, which puts the add entry at offset 3 again for the next tap.
  EXPECT_EQ(own(*screen), (Strings{"中国好声音", "c", "a", "增加内容"}));

  // "增加内容" asks for a new label: an empty one is refused, a typed one goes in front.
  tap(*screen, 1, LabelController::kOwnTagBase + 3);
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "新建标签");
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
  settle();
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), "添加错误,请确认输入文字");
  // The refused text leaves the three labels and the add entry as they were.
  EXPECT_EQ(own(*screen).size(), 4u);
  tap(*screen, 1, LabelController::kOwnTagBase + 3);
  // The first alert was closed by its button, so the pointer is fetched again; typing into the old
  // one would not reach the alert now shown.
  alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(alert);
  alert->textFieldAtIndex(0)->insertText("新番");
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
  // The toast is a shared instance that last carried the error text, so the wait is for the new
  // wording and not for a toast as such.
  ASSERT_TRUE(waitFor([&] { return TabrinToast::instance()->msgLabel().text() == "新标签添加成功"; }));
  EXPECT_EQ(own(*screen), (Strings{"新番", "中国好声音", "c", "a", "增加内容"}));

  // "保存": the own labels without "增加内容", POSTed for the channel; the answer 0 pops.
  ASSERT_TRUE(screen->saveButton());
  ASSERT_TRUE(driver_->tap(*screen->saveButton()));
  ASSERT_TRUE(waitFor([&] { return !saves().empty(); }));
  const auto sent = saves();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].path.find("/information/30/setting"), std::string::npos) << sent[0].path;
  const Value body = base::Json::parse(sent[0].body);
  // The body keeps the order on screen, newest first, and repeats the channel's type in every
  // entry. Both sides are compared as parsed values, so spacing in the JSON text plays no part.
  Value expected = Value::array();
  for (const char* tag : {"新番", "中国好声音", "c", "a"})
    expected.append(Value::dictionary({{"tag", Value(tag)}, {"type", Value("30")}}));
  EXPECT_EQ(body, Value::dictionary({{"settings", expected}})) << sent[0].body;
  ASSERT_TRUE(waitFor([&] { return nav_->topViewController() != screen; })) << "popped on the answer 0";
}

TEST_F(NewsLabelsTest, GroupModePicksAndHandsBackWithoutTheServer) {
  auto opener = base::make<NewsLabelsTestOpener>();
  // One argument serves both visits below. The cast picks the opener's base::Object side, the form
  // a Value holds, and the local pointer keeps the opener alive for the checks.
  const Value argument = Value::dictionary({{"newsType", Value("groupLabel")},
                                            {"flag", Value(true)},
                                            {"labels", Value::array({Value("摄影"), Value("旅游")})},
                                            {"delegate", Value(std::static_pointer_cast<base::Object>(opener))}});
  // A fixed tag takes the first tag's place, is handed back and closes the screen.
  auto screen = open(argument);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->titleLabel()->text(), "小组标签");
  EXPECT_FALSE(screen->saveButton());
  EXPECT_EQ(screen->hotLabelArray().size(), 10u);
  tap(*screen, 0, LabelController::kHotTagBase + 4);
  // The tap closes the screen by itself, so the tags have to be handed over in the same step. From
  // 摄影, 旅游 the fixed tag 美食 replaces index 0 and 旅游 stays at index 1.
  ASSERT_EQ(opener->handed.size(), 1u);
  EXPECT_EQ(opener->handed[0], Value::array({Value("美食"), Value("旅游")}));
  EXPECT_NE(nav_->topViewController(), screen);

  // An own tag's tap (the last one too: no alert here) removes it and stays; back hands back.
  opener->handed.clear();
  screen = open(argument);
  tap(*screen, 1, LabelController::kOwnTagBase + 1);
  // Offset 1 was 旅游, and what remains is 摄影, not the 美食 picked before: the first visit left the
  // argument's own list unchanged.
  EXPECT_EQ(own(*screen), Strings{"摄影"});
  EXPECT_FALSE(ui::AlertPresenter::currentAlert());
  EXPECT_EQ(nav_->topViewController(), screen);
  // Removing a tag just edits the screen's list; the opener hears of it when the back item is
  // handled.
  EXPECT_TRUE(opener->handed.empty());
  auto back = std::dynamic_pointer_cast<TabrinBarActionItem>(screen->tabrinNavigationItem()->leftBarItem());
  ASSERT_TRUE(back);
  EXPECT_TRUE(screen->handleTabrinBarActionItem(*back));
  settle();
  ASSERT_EQ(opener->handed.size(), 1u);
  EXPECT_EQ(opener->handed[0], Value::array({Value("摄影")}));
  EXPECT_NE(nav_->topViewController(), screen);
  // Covers both visits and both methods: neither a load nor a save of labels was sent in group
  // mode.
  for (const auto& r : core_.server().requests()) EXPECT_EQ(r.path.find("/information/"), std::string::npos) << r.path;
}

TEST_F(NewsLabelsTest, OwnRowGrowsByALinePerTwoLabelsAndRenders) {
  // A line is 41 high and holds two labels, rounded up: 3 labels need 2 lines, 82, and 6 need 3
  // lines, 123. No labels give no height.
  for (const auto& [count, height] : std::vector<std::pair<std::size_t, double>>{{0, 0}, {1, 41}, {2, 41}, {3, 82}, {6, 123}}) {
    EXPECT_EQ(LabelController::ownRowHeight(count), height) << count;
  }
  auto screen = open(Value::dictionary({{"newsType", Value("31")}}));
  ASSERT_TRUE(screen);
  // Waiting for the channel's own reply first keeps it from arriving after loadData and replacing
  // the labels set by hand.
  ASSERT_TRUE(waitFor([&] { return own(*screen).size() == 2; }));
  EXPECT_EQ(own(*screen), (Strings{"体育", "增加内容"}));
  screen->loadData(Value::array({Value("足球"), Value("NBA"), Value("恒大"), Value("曼城"), Value("羽毛球"), Value("增加内容")}));
  auto& table = *screen->labelTableView();
  // The add entry counts as a label: five names and 增加内容 make 6, so 3 lines of 41. The popular row
  // keeps its 175 whatever the own labels are.
  EXPECT_EQ(screen->heightForRowAtIndexPath(table, ui::IndexPath(1, 0)), 123);
  EXPECT_EQ(screen->heightForRowAtIndexPath(table, ui::IndexPath(0, 0)), 175);
  settle();

  auto image = controls_test::renderScreen("news-labels");
  ASSERT_TRUE(image);
  // A popular label's green, an own label's cyan with its delete mark, the grey add entry.
  const auto centre = [&](std::size_t section, int tag) {
    // Gives the button's whole rectangle in window coordinates, which match the rendered
    // picture's, or an empty one when the button is missing.
    ui::Button* b = button(*screen, section, tag);
    return b ? b->convertRectToView(b->bounds(), nullptr) : gfx::Rect();
  };
  const gfx::Rect hot = centre(0, LabelController::kHotTagBase);
  // The probe sits at the middle of the button, 4 below its top edge, to hit the background and
  // stay clear of the title.
  EXPECT_TRUE(controls_test::probe(*image, hot.midX(), hot.minY() + 4).near(65, 132, 31)) << controls_test::probe(*image, hot.midX(), hot.minY() + 4);
  EXPECT_TRUE(controls_test::hasInk(*image, hot, 255, 255, 255, 30)) << "the white title";
  const gfx::Rect mine = centre(1, LabelController::kOwnTagBase);
  EXPECT_TRUE(controls_test::probe(*image, mine.midX(), mine.minY() + 4).near(41, 127, 147)) << controls_test::probe(*image, mine.midX(), mine.minY() + 4);
  // Offset 5 is the sixth entry, 增加内容, after the five names.
  const gfx::Rect add = centre(1, LabelController::kOwnTagBase + 5);
  EXPECT_TRUE(controls_test::probe(*image, add.midX(), add.minY() + 4).near(218, 218, 218)) << controls_test::probe(*image, add.midX(), add.minY() + 4);
  EXPECT_TRUE(controls_test::hasInk(*image, add, 0, 0, 0, 60)) << "the black 增加内容";
}

}  // namespace
}  // namespace news_labels_test
