// The organisations component: the bar's tabs "全部", "我的" and "搜索" over their lists and the
// action "创建", which asks the server for the creation quota first and opens the editor for a
// new organisation only when the server allows it. A guest gets "全部" alone. Opened by name
// with {"defaultBarItemIndex": kMineTab} it shows the user's own ("我的") first.
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class MyGroupContainerController : public TabrinContainerController {
  BASE_DECLARE_CLASS(MyGroupContainerController)

 public:
  static constexpr const char* kQuotaToast = "亲,创建的社团数已达上限,无法创建更多";
  static constexpr const char* kNetworkToast = "亲,网络异常，请稍后再试";
  static constexpr const char* kEditorClass = "EditGroupController";
  static constexpr int kQuotaReached = 443;
  // The editor's kind for a new organisation.
  static constexpr int kNewOrganisation = 1;
  // The place of "我的" among the bar's items.
  static constexpr int kMineTab = 1;

  MyGroupContainerController();
  ~MyGroupContainerController() override;

  void initWithJS(const base::Value& argument) override;
  void setUpTabrinContainer() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  unsigned needCondition() const override { return 1; }

  // The action of "创建": the quota request.
  void createNewGroup();
  // Pushes the editor for a new organisation.
  void createNewLeague();

 private:
  bool awaitingQuota_ = false;
};
