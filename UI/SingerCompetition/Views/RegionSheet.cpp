/*
 * Puts a picker wheel and a two-button bar on an action sheet. Both buttons only dismiss the
 * sheet, each with its own index, so the delegate tells the choice from the index.
 */
#include "UI/SingerCompetition/Views/RegionSheet.h"

#include "Platform/Kit/PickerView.h"

BASE_REGISTER_CLASS(RegionSheet, ui::ActionSheet)

RegionSheet::RegionSheet() { setTitle(kTitle); }
RegionSheet::~RegionSheet() = default;

std::shared_ptr<RegionSheet> RegionSheet::initWithDelegate(std::weak_ptr<ui::ActionSheetDelegate> delegate) {
  auto sheet = base::make<RegionSheet>();
  sheet->setDelegate(std::move(delegate));
  return sheet;
}

void RegionSheet::didInit() {
  ui::ActionSheet::didInit();
  // This belongs here and not in the constructor, because shared_from_this needs an owning
  // shared_ptr. The weak capture keeps the sheet's own callbacks from holding it alive.
  std::weak_ptr<RegionSheet> weakSelf = std::static_pointer_cast<RegionSheet>(shared_from_this());
  setCancelDoneToolbar(
      [weakSelf] {
        if (auto self = weakSelf.lock()) self->cancelSelectTime();
      },
      [weakSelf] {
        if (auto self = weakSelf.lock()) self->done();
      });
  regionPickerView_ = ui::PickerView::create(gfx::Rect());
  // The wheel reports its own size, then is placed directly below the bar.
  const gfx::Size size = regionPickerView_->sizeThatFits(gfx::Size());
  regionPickerView_->setFrame(gfx::Rect(0, kToolbarHeight, size.width, size.height));
  regionPickerView_->setShowsSelectionIndicator(true);
  addAccessoryView(regionPickerView_);
}

void RegionSheet::cancelSelectTime() { dismissWithClickedButtonIndex(kCancelIndex, true); }

void RegionSheet::done() { dismissWithClickedButtonIndex(kDoneIndex, true); }
