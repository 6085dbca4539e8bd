// TinySheet: the system action sheet answering through callbacks set on the sheet itself. The
// destructive button, when given, is index 0; the other buttons follow in order; the cancel
// button comes last (its index is the number of buttons before it).
//
//   auto sheet = TinySheet::create("邀请", "取消", "", {"邀请四方校园好友", "邀请通讯录好友"});
//   sheet->setClickedButtonAtIndex([weak](int index) { ... });
//   sheet->showInView(view);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ActionSheet.h"
#include "UI/Common/Views/TinyCallbacks.h"

class TinySheet : public ui::ActionSheet, public ui::ActionSheetDelegate, public TinyCallbacks {
  BASE_DECLARE_CLASS(TinySheet)

 public:
  TinySheet();
  ~TinySheet() override;

  // Empty titles: no such button.
  static std::shared_ptr<TinySheet> create(const std::string& title,
                                           const std::string& cancelButtonTitle,
                                           const std::string& destructiveButtonTitle,
                                           const std::vector<std::string>& otherButtonTitles);

  void didInit() override;

  void setActionSheetCancel(Callback callback) { cancel_ = std::move(callback); }
  void setWillPresentActionSheet(Callback callback) { willPresent_ = std::move(callback); }
  void setDidPresentActionSheet(Callback callback) { didPresent_ = std::move(callback); }

  // ---- Its own delegate ------------------------------------------------------------------
  void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
  void actionSheetCancel(ui::ActionSheet& actionSheet) override;
  void willPresentActionSheet(ui::ActionSheet& actionSheet) override;
  void didPresentActionSheet(ui::ActionSheet& actionSheet) override;
  void willDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
  void didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
};
