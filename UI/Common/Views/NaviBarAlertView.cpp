/*
 * Assembles a pop-up from a navigation bar, a content panel and an optional confirm button, then
 * sizes the box to fit the caller's view. didInit() builds the pieces once, and layoutSubviews()
 * stacks them and centres the result. The panel owns the caller's view while this class watches it
 * through a weak pointer, so the height is read afresh at each layout. The button's only effect is
 * to close the pop-up.
 */
#include "UI/Common/Views/NaviBarAlertView.h"

#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ViewController.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"

BASE_REGISTER_CLASS(NaviBarAlertView, BaseAlertView)

NaviBarAlertView::NaviBarAlertView() = default;
NaviBarAlertView::NaviBarAlertView(const gfx::Rect& frame, std::shared_ptr<ui::View> view)
    : BaseAlertView(frame), initialView_(std::move(view)) {}
NaviBarAlertView::~NaviBarAlertView() = default;

std::shared_ptr<NaviBarAlertView> NaviBarAlertView::create(const gfx::Rect& frame,
                                                           std::shared_ptr<ui::View> view) {
  return base::make<NaviBarAlertView>(frame, std::move(view));
}

std::shared_ptr<NaviBarAlertView> NaviBarAlertView::create(
    const gfx::Rect& frame, std::shared_ptr<ui::ViewController> controller) {
  // The view is taken from the controller before the pointer is moved away in the next statement.
  // A null controller gives a pop-up without content.
  auto alert = create(frame, controller ? controller->view() : nullptr);
  alert->setController(std::move(controller));
  return alert;
}

void NaviBarAlertView::didInit() {
  BaseAlertView::didInit();
  tabrinNavigationBar_ = TabrinNavigationBar::create();
  alert_ = ui::View::create();
  alert_->addSubview(tabrinNavigationBar_);
  addSubview(alert_);

  NaviTitleLabel_ = ui::Label::create(gfx::Rect());
  NaviTitleLabel_->setBackgroundColor(gfx::Color::clear());
  NaviTitleLabel_->setTextColor(gfx::Color::white());
  NaviTitleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  tabrinNavigationBar_->addSubview(NaviTitleLabel_);

  tabrinContentView_ = TabrinContentView::create();
  tabrinContentView_->setShowUpLink(true);
  alert_->addSubview(tabrinContentView_);

  // The move empties initialView_, so from here the panel holds the view and contentView_ merely
  // refers to it.
  if (auto view = std::move(initialView_)) {
    view->setUserInteractionEnabled(true);
    tabrinContentView_->addSubview(view);
    contentView_ = view;
  }

  confirmButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect());
  if (auto picture = gfx::Image::named("Level_confirmButton")) {
    // The caps are half the picture, rounded down (15 for a width of 31), so the middle stretches
    // and the corners keep their shape. Without the picture the button has a title only.
    confirmButton_->setBackgroundImage(
        picture->stretchable(std::floor(picture->size().width / 2),
                             std::floor(picture->size().height / 2)),
        ui::kControlStateNormal);
  }
  confirmButton_->setTitle("确定", ui::kControlStateNormal);
  std::weak_ptr<NaviBarAlertView> weak = std::static_pointer_cast<NaviBarAlertView>(shared_from_this());
  // The pop-up owns this button, so the handler holds it weakly to avoid a cycle.
  confirmButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto alert = weak.lock()) alert->confirmAction();
  }, ui::kControlEventTouchUpInside);
  tabrinContentView_->addSubview(confirmButton_);
}

void NaviBarAlertView::layoutSubviews() {
  BaseAlertView::layoutSubviews();
  const double width = defautlWidth();
  double total = 0;
  tabrinNavigationBar_->setFrame(gfx::Rect(0, 0, width, kBarHeight));
  total += tabrinNavigationBar_->frame().height();
  auto content = contentView_.lock();
  // The caller's view sets the height through its own frame, so it must be sized before layout. A
  // missing or released view counts as 0.
  const double contentHeight = content ? content->frame().height() : 0;
  // Unasked for, the button stays out of sight (its title would spill out of an empty frame).
  confirmButton_->setHidden(!showButton_);
  if (!showButton_) {
    tabrinContentView_->setFrame(gfx::Rect(0, total, width, contentHeight));
  } else {
    // A view 200 high makes the panel 200 + 35 + 15 = 250 with the button, which starts right
    // under the content and leaves the margin below itself.
    tabrinContentView_->setFrame(
        gfx::Rect(0, total, width, contentHeight + kButtonHeight + kButtonMargin));
    // 17 + 266 leaves 17 on the right of the 300 wide box.
    confirmButton_->setFrame(gfx::Rect(17, contentHeight, 266, kButtonHeight));
  }
  total += tabrinContentView_->frame().height();
  NaviTitleLabel_->setFrame(gfx::Rect(0, 0, width, kBarHeight));
  const double barWidth = tabrinNavigationBar_->frame().width();
  // The top 20 points are kept out of the centring. On a screen 568 high, a total of 255.5 puts
  // the box at (548 - 255.5) / 2 + 20 = 166.25.
  alert_->setFrame(gfx::Rect((bounds().width() - barWidth) / 2,
                             (gfx::Screen::height() - 20 - total) / 2 + 20, barWidth, total));
}

void NaviBarAlertView::setNaviBarTitle(const std::string& title) {
  // The label is created in didInit(), so a title can be set only after that has run.
  NaviTitleLabel_->setText(title);
  NaviTitleLabel_->setNeedsLayout();
}

void NaviBarAlertView::confirmAction() { dismissView(); }
