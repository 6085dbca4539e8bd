// TinyAlertView: the system alert answering through callbacks set on the alert itself, so a
// screen handles the answer where it asks the question. The other buttons carry the indices
// 0 to n-1 in the order given and the cancel button, added last, carries n.
//
//   auto alert = TinyAlertView::create("提醒", "当前修改尚未保存，是否忽略所有修改?", "继续修改",
//                                      {"忽略", "保存"});
//   alert->setClickedButtonAtIndex([weak](int index) { ... });   // 0 忽略, 1 保存, 2 继续修改
//   alert->show();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/AlertView.h"
#include "UI/Common/Views/TinyCallbacks.h"

class TinyAlertView : public ui::AlertView, public ui::AlertViewDelegate, public TinyCallbacks {
  BASE_DECLARE_CLASS(TinyAlertView)

 public:
  TinyAlertView();
  ~TinyAlertView() override;

  // `cancelButtonTitle` empty: no cancel button (cancelButtonIndex stays -1).
  static std::shared_ptr<TinyAlertView> create(const std::string& title, const std::string& message,
                                               const std::string& cancelButtonTitle,
                                               const std::vector<std::string>& otherButtonTitles);

  void didInit() override;

  void setAlertViewCancel(Callback callback) { cancel_ = std::move(callback); }
  void setWillPresentAlertView(Callback callback) { willPresent_ = std::move(callback); }
  void setDidPresentAlertView(Callback callback) { didPresent_ = std::move(callback); }

  // ---- Its own delegate ------------------------------------------------------------------
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
  void alertViewCancel(ui::AlertView& alertView) override;
  void willPresentAlertView(ui::AlertView& alertView) override;
  void didPresentAlertView(ui::AlertView& alertView) override;
  void willDismissWithButtonIndex(ui::AlertView& alertView, int buttonIndex) override;
  void didDismissWithButtonIndex(ui::AlertView& alertView, int buttonIndex) override;
};
