// The real-name form against the demo server, driven by a finger: the name through the field
// screen, the school handed back by the school search, the birthday sheet, two photos from the
// camera (the picture named by the "camera_image" setting), the submit button's rule, the
// toasts of an empty name or school, and the multipart request that closes the form.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/ImagePickerController.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/Reachability.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Settings/RealnameViewController.h"
#include "UI/Settings/SearchSchoolController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/ControlsTestSupport.h"

namespace realname_form_test {
namespace {

using controls_test::hasInk;
using controls_test::renderScreen;

class RealnameFormTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    // The camera sees a flat red card.
    camera = core.task().appRoot() + "/camera.png";
    gfx::ImageContext context(gfx::Size(40, 30), false, 2.0);
    context.setFillColor(gfx::Color::fromRGB255(220, 30, 30));
    context.fillRect(gfx::Rect(0, 0, 40, 30));
    ASSERT_TRUE(context.writePng(camera));
    base::Settings::set(ui::ImagePickerController::kSettingName, base::Value(camera));
    DemoAppTest::SetUp();
    logIn("20001");
  }
  void TearDown() override {
    base::Settings::set(ui::ImagePickerController::kSettingName, base::Value(""));
    DemoAppTest::TearDown();
  }

  // The form scrolls the view into sight, as the user does before a tap.
  void reveal(ui::View& view) {
    for (ui::View* v = view.superview(); v; v = v->superview()) {
      if (auto scroll = dynamic_cast<ui::ScrollView*>(v)) {
        scroll->scrollRectToVisible(view.convertRectToView(view.bounds(), scroll), false);
        break;
      }
    }
    settle(0.1);
  }
  void tap(ui::View& view) {
    reveal(view);
    DemoAppTest::tap(view);
  }
  // A photo for the slot: the sheet's "拍照", then the camera's "拍照".
  void takePhoto(ui::Button& slot) {
    tap(slot);
    ASSERT_TRUE(ui::AlertPresenter::currentAlert());
    ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("拍照"));
    settle(1.0);
    // Presented over the whole navigation, as a modal screen is.
    auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(app.navigation()->presentedViewController());
    ASSERT_TRUE(picker);
    tap(picker->takeButton());
    settle(1.0);
  }

  std::string camera;
};

TEST_F(RealnameFormTest, TheFormIsFilledPhotographedAndSubmitted) {
  auto form = base::make<RealnameViewController>();
  EXPECT_EQ(form->needCondition(), 1u);
  app.navigation()->pushViewController(form, false);
  settle();
  EXPECT_TRUE(form->nameLabel()->isHidden());
  EXPECT_EQ(form->birthdayLabel()->text(), "填写可获得生日礼物");
  EXPECT_FALSE(form->mdetermineBtn()->isEnabled());
  EXPECT_TRUE(form->mremoveBtn()->isHidden());
  auto empty = renderScreen("realname-empty");
  ASSERT_TRUE(empty);
  // Each row's caption is drawn left of where its value goes, so an empty form says what to fill.
  for (const auto& label : {form->nameLabel(), form->schoolLabel(), form->birthdayLabel()}) {
    const gfx::Rect value = label->convertRectToView(label->bounds(), nullptr);
    EXPECT_TRUE(hasInk(*empty, gfx::Rect(value.minX() - 80, value.minY(), 60, value.height()), 90, 100, 110, 40))
        << "the caption of the row at y " << value.minY();
  }

  // One photo, then a second one for the same slot: still not enough.
  takePhoto(*form->muploadBtn());
  EXPECT_EQ(form->mpicCount(), 1);
  EXPECT_FALSE(form->mremoveBtn()->isHidden());
  const std::string first = form->mfile();
  EXPECT_FALSE(first.empty());
  takePhoto(*form->muploadBtn());
  EXPECT_EQ(form->mpicCount(), 1);
  EXPECT_NE(form->mfile(), first) << "the new photo replaces the old";
  EXPECT_FALSE(form->mdetermineBtn()->isEnabled());
  takePhoto(*form->muploadBtn2());
  EXPECT_EQ(form->mpicCount(), 2);
  EXPECT_TRUE(form->mdetermineBtn()->isEnabled());
  // Removed and taken again.
  tap(*form->mremoveBtn2());
  EXPECT_EQ(form->mpicCount(), 1);
  EXPECT_FALSE(form->mdetermineBtn()->isEnabled());
  EXPECT_TRUE(form->mremoveBtn2()->isHidden());
  takePhoto(*form->muploadBtn2());
  EXPECT_TRUE(form->mdetermineBtn()->isEnabled());
  auto shot = renderScreen("realname-photos");
  const gfx::Rect slot = form->muploadBtn()->convertRectToView(form->muploadBtn()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*shot, slot, 220, 30, 30, 20)) << "the photo in its slot";

  // Neither name nor school: only the name's toast; then the school's.
  tap(*form->mdetermineBtn());
  settle(0.5);
  EXPECT_TRUE(toasted("亲,请填写姓名"));
  EXPECT_FALSE(toasted("亲,请填写学校信息"));
  tap(*form->nameRow());
  auto input = std::dynamic_pointer_cast<FieldInputController>(app.navigation()->topViewController());
  ASSERT_TRUE(input);
  EXPECT_EQ(input->title(), "我的姓名");
  app.toasts.clear();
  // The field screen's own input: text, then its commit button.
  ASSERT_TRUE(input->field() && input->commitButton());
  input->field()->setText("王小明");
  tap(*input->commitButton());
  settle(1.0);
  ASSERT_EQ(app.navigation()->topViewController(), form);
  EXPECT_FALSE(form->nameLabel()->isHidden());
  EXPECT_EQ(form->nameLabel()->text(), "王小明");
  tap(*form->mdetermineBtn());
  settle(0.5);
  EXPECT_TRUE(toasted("亲,请填写学校信息"));

  // The school: the search screen's choice comes back and the stack returns to the form.
  tap(*form->schoolRow());
  ASSERT_TRUE(std::dynamic_pointer_cast<SearchSchoolController>(app.navigation()->topViewController()));
  Global::sendMessage(kTaskMsgSchoolSearchChosen, base::Value("演示大学"));
  settle(1.0);
  EXPECT_EQ(app.navigation()->topViewController(), form);
  EXPECT_EQ(form->schoolLabel()->text(), "演示大学");

  // The birthday sheet starts at today; a day forward, then Cancel keeps the change.
  tap(*form->birthdayRow());
  ASSERT_TRUE(form->dateSheet());
  const auto today = base::DateFormatter::cached("yyyy-MM-dd")->stringFromDate(base::Clock::now());
  EXPECT_EQ(form->birthdayLabel()->text(), today);
  renderScreen("realname-birthday");
  tap(form->datePicker()->arrow(ui::DatePicker::Field::Day, true));
  const double chosen = *form->dateValue();
  EXPECT_EQ(form->birthdayLabel()->text(), base::DateFormatter::cached("yyyy-MM-dd")->stringFromDate(chosen));
  tap(*form->sheetCancelButton());
  EXPECT_FALSE(form->dateSheet());

  // Submitted: one multipart PUT, the form closes on the server's yes.
  reveal(*form->mdetermineBtn());
  ASSERT_TRUE(driver->tap(*form->mdetermineBtn()));
  EXPECT_TRUE(form->progressHUB() && form->progressHUB()->isShowing()) << "until the answer";
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgRealnameVerify) == 1; }));
  settle(1.0);
  auto puts = requestsTo("/20001/campus/student/verify");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].method, "PUT");
  ASSERT_TRUE(puts[0].part("json") && puts[0].part("file") && puts[0].part("file1"));
  const base::Value sent = base::Json::parse(puts[0].part("json")->content);
  EXPECT_EQ(sent["name"].stringValue(), "王小明");
  EXPECT_EQ(sent["school"].stringValue(), "演示大学");
  EXPECT_EQ(sent["birthday"].stringValue(), base::format("%.0f", chosen * 1000));
  EXPECT_EQ(watch->count(kTaskMsgRealnameVerify, 0), 1);
  EXPECT_NE(app.navigation()->topViewController(), form);
}

TEST_F(RealnameFormTest, ARefusedRequestKeepsTheFormAndABirthdayNeverOpenedIsZero) {
  core.server().addRoute(demo::DemoServer::Host::Api, "PUT", "/{uid}/campus/student/verify",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           return demo::DemoReply::json("{\"status\":\"-1\"}");
                         });
  auto form = base::make<RealnameViewController>();
  app.navigation()->pushViewController(form, false);
  settle();
  takePhoto(*form->muploadBtn());
  takePhoto(*form->muploadBtn2());
  Global::sendMessageToControllers(kTaskMsgSchoolSearchChosen, 0, base::Value("演示大学"));
  settle();
  form->nameLabel()->setText("李雷");
  tap(*form->mdetermineBtn());
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgRealnameVerify) == 1; }));
  settle(1.0);
  const base::Value sent = base::Json::parse(requestsTo("/20001/campus/student/verify")[0].part("json")->content);
  EXPECT_EQ(sent["birthday"].stringValue(), "0") << "never opened";
  EXPECT_EQ(app.navigation()->topViewController(), form) << "the form stays";
  EXPECT_FALSE(form->progressHUB()->isShowing());
  EXPECT_EQ(form->nameLabel()->text(), "李雷");

  // Sent again with a birthday of 2000-01-01 00:00 UTC: its milliseconds in full.
  form->setDateValue(946684800);
  tap(*form->mdetermineBtn());
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgRealnameVerify) == 2; }));
  const base::Value again = base::Json::parse(requestsTo("/20001/campus/student/verify")[1].part("json")->content);
  EXPECT_EQ(again["birthday"].stringValue(), "946684800000");
}

}  // namespace
}  // namespace realname_form_test
