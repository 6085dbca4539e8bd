// The pop-up that tells the user that the activity they tried to open needs a newer version,
// with "取消" and "更新". "更新" hands the update check to the root (700577) and closes the tip;
// "取消", or a tap anywhere else on the tip or its shade, only closes it.
//
//   auto tip = base::make<UpdateTipView>(window->bounds());
//   tip->show();   // nothing while another pop-up of the BaseAlertView family shows
#pragma once

#include <memory>

#include "UI/Common/Views/BaseAlertView.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class UpdateTipView : public BaseAlertView {
  BASE_DECLARE_CLASS(UpdateTipView)

 public:
  static constexpr double kContentWidth = 286;
  static constexpr double kContentHeight = 296;
  static constexpr const char* kAppDisplayName = "四方校园";

  UpdateTipView();
  explicit UpdateTipView(const gfx::Rect& frame);
  ~UpdateTipView() override;

  void didInit() override;
  // Keeps the picture centred.
  void layoutSubviews() override;

  void actionCancel();
  void actionUpdate();

  ui::ImageView* contentView() const { return contentView_.get(); }
  ui::Label* messageLabel() const { return messageLabel_.get(); }
  ui::Button* cancelButton() const { return cancelButton_.get(); }
  ui::Button* updateButton() const { return updateButton_.get(); }

 private:
  std::shared_ptr<ui::Button> tipButton(const gfx::Rect& frame, const char* picture, void (UpdateTipView::*action)());

  std::shared_ptr<ui::ImageView> contentView_;
  std::shared_ptr<ui::Label> messageLabel_;
  std::shared_ptr<ui::Button> cancelButton_;
  std::shared_ptr<ui::Button> updateButton_;
};
