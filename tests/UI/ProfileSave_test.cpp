// The "我的信息" save in the running app against the demo server: one tap, one multipart PUT
// carrying the form.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMDepartment.h"
#include "UI/Space/Controllers/ProfileSettingsViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/ProfileSaveService.h"

namespace profile_save_test {
namespace {

class ProfileSaveTest : public apptest::DemoAppTest {
 protected:
  // The outbox sends only with a network.
  ProfileSaveTest() { reachabilityAtLaunch = net::Reachability::Status::Reachable; }
};

TEST_F(ProfileSaveTest, OneSaveIsOneMultipartPutOfTheForm) {
  logIn("20001");
  auto form = base::make<ProfileSettingsViewController>();
  app.navigation()->pushViewController(form, false);
  settle();
  // The sample profile's university has no department yet: one from the picker.
  form->didSelectRowAtIndexPath(*form->settingTableView(), ui::IndexPath(4, 0));
  settle();
  auto department = base::make<DMDepartment>();
  department->departmentId = "3";
  department->name = "软件学院";
  Global::sendMessageToControllers(kTaskMsgPickerSchoolChosen, 0, base::Value(department));
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() == form; }));

  // One tap (and a second while it is pending) sends one multipart PUT with the form.
  form->delegateToSettingContr("演示同学甲乙", "Name");
  const std::string path = "/20001/campus/student";
  auto putsTo = [&] {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : requestsTo(path))
      if (r.method == "PUT") out.push_back(r);
    return out;
  };
  // The button's own action (after the picker's round trip a window-wide control lies over
  // the bar in this harness).
  form->saveToChangePersonInfo();
  settle();
  EXPECT_FALSE(form->saveBtn()->isEnabled()) << "pending";
  form->saveToChangePersonInfo();
  ASSERT_TRUE(waitFor([&] { return !putsTo().empty(); })) << (app.toasts.empty() ? "" : app.toasts.back());
  settle(1.0);
  const auto puts = putsTo();
  ASSERT_EQ(puts.size(), 1u);
  const auto* part = puts[0].part("json");
  ASSERT_TRUE(part) << "a multipart form";
  const base::Value sent = demo::ProfileSaveService::profileOf(puts[0]);
  EXPECT_EQ(sent["name"].stringValue(), "演示同学甲乙");
  EXPECT_EQ(sent["visible"].stringValue(), "1");
}

}  // namespace
}  // namespace profile_save_test
