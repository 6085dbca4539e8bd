// The province and city sheet: a bottom sheet with the Cancel / Done bar over a one-column
// wheel. Cancel closes it as button 1, Done as button 2; its delegate reads the wheel's row
// when it hears the dismissal.
#pragma once

#include <memory>

#include "Platform/Kit/ActionSheet.h"

namespace ui {
class PickerView;
}  // namespace ui

class RegionSheet : public ui::ActionSheet {
  BASE_DECLARE_CLASS(RegionSheet)

 public:
  static constexpr int kCancelIndex = 1;
  static constexpr int kDoneIndex = 2;
  // Twelve line breaks: the title keeps the sheet as high as the bar and the wheel.
  static constexpr const char* kTitle = "\n\n\n\n\n\n\n\n\n\n\n\n";

  RegionSheet();
  ~RegionSheet() override;
  static std::shared_ptr<RegionSheet> initWithDelegate(std::weak_ptr<ui::ActionSheetDelegate> delegate);

  void didInit() override;

  const std::shared_ptr<ui::PickerView>& regionPickerView() const { return regionPickerView_; }
  void cancelSelectTime();
  void done();

 private:
  std::shared_ptr<ui::PickerView> regionPickerView_;
};
