// The task-finished pop-up: its lines from a pushed notice (names escaped, cut on a character
// boundary, missing numbers as 0), the two styled lines centred by their first laid-out line,
// and the whole road from a pushed notice of type 109 through the push server to the pop-up
// over the home page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/MasterDisciple/Views/TaskFinishAlert.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoPushAppTest.h"

namespace task_finish_alert_test {
namespace {

using base::Value;

Value notice(const std::string& name, const std::string& objectData, const std::string& userId = "21009") {
  return Value::dictionary({{"id", "n109"},
                            {"type", 109},
                            {"user_id", userId},
                            {"user_name", name},
                            {"time", "1400591100000"},
                            {"object_data", objectData}});
}

// Each styled line is exactly as wide as its first line and centred in the panel; a line that
// wraps is as wide as the panel.
void expectCentred(TTTabrinStyledTextLabel& label, bool fits = true) {
  const double width = label.frame().width();
  EXPECT_NEAR(label.frame().minX(), (TaskFinishAlert::kPanelWidth - width) / 2, 0.01);
  if (fits) {
    EXPECT_NEAR(width, label.calculateFirstLineWith(), 0.01);
    EXPECT_LT(width, TaskFinishAlert::kPanelWidth - 20);
  } else {
    EXPECT_EQ(width, TaskFinishAlert::kPanelWidth);
  }
}

class TaskFinishAlertTest : public controls_test::ControlsTest {};

TEST_F(TaskFinishAlertTest, NamesAreCutOnACharacterBoundaryAndShownAsWritten) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"一二三四五六七八九十", "一二三四五六七八九十"},         // 10 units: whole
      {"一二三四五六七八九十壹", "一二三四五六七八九十..."},    // 11: cut
      {"一二三四五六七八九😀x", "一二三四五六七八九..."},       // the 10th unit is half a character
      {"abc", "abc"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TaskFinishAlert::processName(c.name), c.shown) << c.name;
}

TEST_F(TaskFinishAlertTest, TheLinesComeFromTheNoticeAndTheStyledOnesAreCentred) {
  const struct {
    const char* name;
    const char* objectData;
    const char* title;
    const char* count;
    const char* pieces;
    bool titleFits = true;
  } cases[] = {
      {"小林", R"({"message":3,"total":12})", "你与 小林 的任务完成了~", "共完成 12 次", "四方校园您获得3碎片"},
      {"<b>x", R"({"message":"7","total":"1"})", "你与 <b>x 的任务完成了~", "共完成 1 次", "四方校园您获得7碎片"},
      {"林&陈", R"({})", "你与 林&陈 的任务完成了~", "共完成 0 次", "四方校园您获得0碎片"},
      {"很长很长的一个名字超过十个字", "not json", "你与 很长很长的一个名字超... 的任务完成了~", "共完成 0 次",
       "四方校园您获得0碎片", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto alert = base::make<TaskFinishAlert>(gfx::Rect(0, 0, 320, 548));
    alert->loadData(notice(c.name, c.objectData));
    EXPECT_EQ(alert->titleLabel()->plainText(), c.title);
    EXPECT_EQ(alert->countLabel()->text(), c.count);
    EXPECT_EQ(alert->piecesLabel()->plainText(), c.pieces);
    expectCentred(*alert->titleLabel(), c.titleFits);
    expectCentred(*alert->piecesLabel());
  }
}

class TaskFinishRoadTest : public apptest::DemoPushAppTest {
 protected:
  static TaskFinishAlert* findAlert(ui::View& view) {
    if (auto* alert = dynamic_cast<TaskFinishAlert*>(&view)) return alert;
    for (const auto& sub : view.subviews())
      if (auto* found = findAlert(*sub)) return found;
    return nullptr;
  }
  static TaskFinishAlert* shownAlert() {
    for (const auto& window : ui::Application::sharedApplication().windows())
      if (auto* found = findAlert(*window)) return found;
    return nullptr;
  }
};

TEST_F(TaskFinishRoadTest, APushedFinishedTaskShowsThePopUpOverTheHomePage) {
  logIn("20001");
  ASSERT_TRUE(waitFor([] { return XMPPConnetHandle::sharedInstance()->isXmppAuthenticated(); }));
  settle(2.0);
  demo::PushSender sender({"127.0.0.1", prosody_->port(), "push", "pw-push"});
  std::string error;
  ASSERT_TRUE(sender.connect(kPushLoginCap, &error)) << error;
  ASSERT_TRUE(sender.push("20001", "nt", notice("<b>x林", R"({"message":2,"total":5})")));
  ASSERT_TRUE(waitFor([] { return shownAlert() != nullptr; }));
  settle(1.0);
  TaskFinishAlert* alert = shownAlert();
  ASSERT_TRUE(alert);
  EXPECT_TRUE(BaseAlertView::isShow());
  EXPECT_EQ(alert->titleLabel()->plainText(), "你与 <b>x林 的任务完成了~");
  EXPECT_EQ(alert->countLabel()->text(), "共完成 5 次");
  EXPECT_EQ(alert->piecesLabel()->plainText(), "四方校园您获得2碎片");
  expectCentred(*alert->titleLabel());
  expectCentred(*alert->piecesLabel());

  auto image = controls_test::renderScreen("md-task-finished");
  ASSERT_TRUE(image);
  ui::View* panel = alert->contentPanel();
  const gfx::Rect p = panel->convertRectToView(panel->bounds(), nullptr);
  EXPECT_NEAR(p.width(), 286, 0.5);
  EXPECT_NEAR(p.midX(), 160, 1);
  using controls_test::hasInk;
  using controls_test::probe;
  // The panel below the picture is white; the picture covers its top.
  EXPECT_TRUE(probe(*image, p.minX() + 8, p.minY() + 340).near(255, 255, 255)) << probe(*image, p.minX() + 8, p.minY() + 340);
  EXPECT_FALSE(probe(*image, p.minX() + 8, p.minY() + 150).near(255, 255, 255));
  EXPECT_TRUE(probe(*image, p.minX() + 30, p.minY() + 100).near(0xe8, 0xb4, 0x5a, 24))
      << "the ribbon's end by the title" << probe(*image, p.minX() + 30, p.minY() + 100);
  // The grey count on the picture's white foot.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(p.minX() + 143, p.minY() + 230, 143, 20), 102, 102, 102, 40));
  EXPECT_TRUE(probe(*image, p.minX() + 146, p.minY() + 232).near(255, 255, 255, 6)) << probe(*image, p.minX() + 146, p.minY() + 232);
  // The brown title over the picture, the green piece count, the cyan button.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(p.minX() + 40, p.minY() + 70, 206, 25), 92, 37, 16, 40));
  EXPECT_TRUE(hasInk(*image, gfx::Rect(p.minX() + 60, p.minY() + 295, 166, 20), 61, 191, 35, 40));
  EXPECT_TRUE(probe(*image, p.minX() + 143, p.minY() + 352).near(0x0e, 0x7c, 0x8c, 40)) << probe(*image, p.minX() + 143, p.minY() + 352);

  ASSERT_TRUE(driver->tap(*alert->confirmButton()));
  ASSERT_TRUE(waitFor([] { return shownAlert() == nullptr; }));
  EXPECT_FALSE(BaseAlertView::isShow());
}

}  // namespace
}  // namespace task_finish_alert_test
