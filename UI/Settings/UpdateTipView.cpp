/*
 * Assembles a pop-up from a picture that carries the text and two buttons, on top of the shade
 * supplied by BaseAlertView. Both buttons go through tipButton, which ties each to a member
 * function, and both actions end in dismissView; the update action first messages the root
 * controller. contentView_ has to exist before the label and the buttons are made, since they are
 * added to it.
 */
#include "UI/Settings/UpdateTipView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"

BASE_REGISTER_CLASS(UpdateTipView, BaseAlertView)

UpdateTipView::UpdateTipView() = default;
UpdateTipView::UpdateTipView(const gfx::Rect& frame) : BaseAlertView(frame) {}
UpdateTipView::~UpdateTipView() = default;

void UpdateTipView::didInit() {
  BaseAlertView::didInit();
  // Only the size matters at this point; layoutSubviews moves the picture to the centre.
  contentView_ = ui::ImageView::create(gfx::Rect(0, 0, kContentWidth, kContentHeight));
  contentView_->setImage(gfx::Image::named("version_low_tip_bg"));
  contentView_->setBackgroundColor(gfx::Color::clear());
  // The buttons are children of this picture, so it has to accept touches for them to receive any.
  contentView_->setUserInteractionEnabled(true);
  addSubview(contentView_);

  messageLabel_ = ui::Label::create(gfx::Rect(40, 120, 206, 70));
  messageLabel_->setText(base::format("您要参加的活动需要更新%@最新版才能够进行哦！", kAppDisplayName));
  messageLabel_->setNumberOfLines(0);
  messageLabel_->setBackgroundColor(gfx::Color::clear());
  messageLabel_->setFont(gfx::Font::systemFont(14));
  contentView_->addSubview(messageLabel_);

  cancelButton_ = tipButton(gfx::Rect(30, 200, 120, 50), "version_low_tip_cancel", &UpdateTipView::actionCancel);
  updateButton_ = tipButton(gfx::Rect(136, 200, 120, 50), "version_low_tip_update", &UpdateTipView::actionUpdate);
  // No content box: a tap on the picture or the text closes the tip like a tap on the shade.
}

std::shared_ptr<ui::Button> UpdateTipView::tipButton(const gfx::Rect& frame, const char* picture,
                                                     void (UpdateTipView::*action)()) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setImage(gfx::Image::named(picture), ui::kControlStateNormal);
  if (button->imageView()) button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  // The tip owns the button, so a strong reference in the button's handler would keep the tip
  // alive in a cycle. The handler locks the weak one at each tap and does nothing once the tip is
  // gone.
  std::weak_ptr<UpdateTipView> weak = std::static_pointer_cast<UpdateTipView>(shared_from_this());
  button->addTarget(
      weak, [weak, action](ui::Control&) {
        if (auto me = weak.lock()) ((*me).*action)();
      },
      ui::kControlEventTouchUpInside);
  contentView_->addSubview(button);
  return button;
}

void UpdateTipView::layoutSubviews() {
  BaseAlertView::layoutSubviews();
  const gfx::Size size = bounds().size;
  // Worked out from the current bounds at each layout, so the picture stays centred when the size
  // changes: in 320 by 480 it sits at x = 17, y = 92. Label and buttons are placed relative to the
  // picture and move with it.
  contentView_->setFrame(gfx::Rect((size.width - kContentWidth) / 2, (size.height - kContentHeight) / 2,
                                   kContentWidth, kContentHeight));
}

void UpdateTipView::actionCancel() { dismissView(); }

void UpdateTipView::actionUpdate() {
  // The root runs the check, and the message carries no reference to this view, so the tip can
  // close right away without waiting for an outcome.
  Global::sendMessageToRootController(kTaskMsgCheckVersion, 0, base::Value());
  dismissView();
}
