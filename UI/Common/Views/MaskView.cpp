/*
 * Assembles a dialog from a header, a content area and an optional button row, all inside alert_,
 * and centres it. didInit creates the views, partly through overridable hooks; setContent stores
 * markup and requests layout, and layoutSubviews then measures the text and sizes the dialog
 * around it. The buttons lead to buttonSend and buttonCancel, which dismiss before calling the
 * delegate. defalutContentHeight_ carries the measured height from one layout pass to the next.
 */
#include "UI/Common/Views/MaskView.h"

#include <cmath>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/ColorAdditions.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"

BASE_REGISTER_CLASS(MaskView, BaseAlertView)

MaskView::MaskView() = default;
MaskView::MaskView(const gfx::Rect& frame, bool withActionButton)
    : BaseAlertView(frame), withActionButton_(withActionButton) {}
MaskView::~MaskView() = default;

std::shared_ptr<MaskView> MaskView::create(const gfx::Rect& frame, bool withActionButton) {
  return base::make<MaskView>(frame, withActionButton);
}

std::shared_ptr<MaskView> MaskView::create(const gfx::Rect& frame, bool withActionButton,
                                           const std::string& title, const std::string& content) {
  auto view = create(frame, withActionButton);
  // setTitle writes to a label that didInit creates, so the view has to be fully made first.
  view->setContent(content);
  view->setTitle(title);
  return view;
}

// The hooks are called from here and not from the constructor, where a subclass's overrides would
// not yet be reached.
void MaskView::didInit() {
  BaseAlertView::didInit();
  alert_ = ui::View::create();
  addSubview(alert_);

  headBackGround_ = ui::ImageView::create();
  if (auto picture = gfx::Image::named("mask_View_Title")) {
    // The caps keep 20 at each side unstretched. The picture is set before the first viewWidth()
    // call, which reads the width from it.
    headBackGround_->setImage(picture->resizable(gfx::EdgeInsets{0, 20, 0, 20}));
  }
  const double headHeight = headBackGround_->image() ? headBackGround_->image()->size().height : 44;
  headBackGround_->setFrame(gfx::Rect(0, 0, viewWidth(), headHeight));

  leftImage_ = ui::ImageView::create(gfx::Rect(0, 0, headHeight, headHeight));
  leftImage_->setContentMode(ui::ContentMode::Center);
  leftImage_->setBackgroundColor(gfx::Color::clear());
  headBackGround_->addSubview(leftImage_);

  title_ = ui::Label::create(gfx::Rect(leftImage_->frame().maxX(), 0, 175, headHeight));
  title_->setBackgroundColor(gfx::Color::clear());
  title_->setTextColor(gfx::Color::white());
  title_->setFont(gfx::Font::boldSystemFont(16));
  headBackGround_->addSubview(title_);

  activityView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::White);
  const gfx::Size spinner = activityView_->bounds().size;
  // Leaves 15 at the right edge and centres vertically: a spinner 20 high in a header 44 high sits
  // at y 12.
  activityView_->setFrame(gfx::Rect(viewWidth() - spinner.width - 15, (headHeight - spinner.height) / 2,
                                    spinner.width, spinner.height));
  headBackGround_->addSubview(activityView_);

  setUpRightTitle(*headBackGround_);
  // Comes after setUpRightTitle, so a spinner started by that hook is stopped again.
  activityView_->stopAnimating();
  alert_->addSubview(headBackGround_);

  contentView_ = ui::ImageView::create();
  setContentBackGround();
  initContentView();

  if (withActionButton_) {
    actionView_ = ui::View::create();
    // Weak, because the view owns its buttons and a strong reference in their actions would form a
    // cycle.
    std::weak_ptr<MaskView> weak = std::static_pointer_cast<MaskView>(shared_from_this());
    confirmbutton_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(150, 13, 105.5, 35), base::Bundle::localizedString("Ok"),
                                ControlAdditions::kBtnCyanBgImageName);
    confirmbutton_->addTarget(weak, [weak](ui::Control&) {
      if (auto view = weak.lock()) view->buttonSend();
    }, ui::kControlEventTouchUpInside);
    actionView_->addSubview(confirmbutton_);
    auto line = ui::View::create(gfx::Rect(0, 0, viewWidth(), 1));
    line->setBackgroundColor(ColorAdditions::hexChangeFloat("C6C6C6"));
    actionView_->addSubview(line);
    cancelButton_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(25, 13, 105.5, 35), base::Bundle::localizedString("Cancel"),
                               ControlAdditions::kBtnOrangeBgImageName);
    cancelButton_->addTarget(weak, [weak](ui::Control&) {
      if (auto view = weak.lock()) view->buttonCancel();
    }, ui::kControlEventTouchUpInside);
    actionView_->addSubview(cancelButton_);
    contentView_->addSubview(actionView_);
  }
  alert_->addSubview(contentView_);
  // The action row sits inside contentView_, so interaction has to be on along the whole chain for
  // its buttons to get taps.
  contentView_->setUserInteractionEnabled(true);
  alert_->setUserInteractionEnabled(true);
  setUserInteractionEnabled(true);
}

void MaskView::initContentView() {
  contentLabel_ = TTTabrinStyledTextLabel::create();
  contentLabel_->setBackgroundColor(gfx::Color::clear());
  contentLabel_->setFont(gfx::Font::systemFont(15));
  contentLabel_->setTextColor(ColorAdditions::hexChangeFloat("393939"));
  contentLabel_->setTextAlignment(gfx::TextAlignment::Center);
  contentView_->addSubview(contentLabel_);
}

void MaskView::setContentBackGround() {
  defalutContentHeight_ = 47;
  if (auto picture = gfx::Image::named("mask_View_ContentBackground")) {
    // Leaves a middle band 40 high to stretch: a picture 100 high gets caps of 30 above and below.
    const double cap = picture->size().height / 2 - 20;
    contentView_->setImage(picture->resizable(gfx::EdgeInsets{cap, 20, cap, 20}));
  }
}

void MaskView::layoutSubviews() {
  BaseAlertView::layoutSubviews();
  const gfx::Rect head = headBackGround_->frame();
  double total = head.height();
  LayOutHeadView(*headBackGround_);
  // A provisional frame, because LayOutContentView takes its width from the view's bounds; the
  // final height is set further down, once known.
  contentView_->setFrame(gfx::Rect(head.minX(), head.maxY(), viewWidth(), defalutContentHeight_));
  double h = LayOutContentView(*contentView_);
  if (actionView_) {
    actionView_->setFrame(gfx::Rect(0, h, viewWidth(), kActionRowHeight));
    h += kActionRowHeight;
  }
  total += h;
  contentView_->setFrame(gfx::Rect(head.minX(), head.maxY(), viewWidth(), h));
  // With a header of 44, content of 60 and an action row of 60 the total is 164, and on a screen
  // 480 high the dialog starts at (480 - 20 - 164) / 2 = 148.
  alert_->setFrame(gfx::Rect((bounds().width() - viewWidth()) / 2,
                             (gfx::Screen::height() - 20 - total) / 2, viewWidth(), total));
}

double MaskView::LayOutContentView(ui::ImageView& contentView) {
  const double width = contentView.bounds().width() - 20;
  contentLabel_->setFrame(gfx::Rect(10, 0, width, defalutContentHeight_));
  contentLabel_->setHtml(contentString_);
  // The label needs its full width beforehand so that lines wrap to it. Fitting may narrow the
  // label, and the frame set afterwards restores the width, so the text is centred across the
  // dialog. A text 40 high gives a content height of 60.
  contentLabel_->sizeToFit();
  defalutContentHeight_ = contentLabel_->bounds().height() + 20;
  contentLabel_->setFrame(gfx::Rect(10, 10, width, defalutContentHeight_ - 20));
  return defalutContentHeight_;
}

void MaskView::LayOutHeadView(ui::ImageView& headBackGround) {
  (void)headBackGround;
  // Runs in each layout pass, so an icon put into leftImage() from outside lasts only until the
  // next one; a subclass changes it by overriding this hook.
  leftImage_->setImage(gfx::Image::named("main_tag_title_tip"));
}

void MaskView::setUpRightTitle(ui::ImageView& headBackGround) { (void)headBackGround; }

void MaskView::buttonSend() {
  // Dismissing may drop the last outside reference to the view, while dataDic_ and the view itself
  // are still needed for the delegate.
  auto hold = std::static_pointer_cast<MaskView>(shared_from_this());
  dismissView();
  if (auto d = delegate()) d->okClick(dataDic_, *this);
}

void MaskView::buttonCancel() {
  auto hold = std::static_pointer_cast<MaskView>(shared_from_this());
  dismissView();
  if (auto d = delegate()) d->cancelClick(dataDic_);
}

void MaskView::setConfirmButton(const std::string& title) {
  if (confirmbutton_) confirmbutton_->setTitle(title, ui::kControlStateNormal);
}

void MaskView::setTitle(const std::string& title) { title_->setText(title); }

void MaskView::setContent(const std::string& content) {
  // Markup is a text with a span, classed or not ("<span>" alone would take the purchase
  // dialog's "<span class=...>" texts for plain text and show their tags).
  if (content.find("<span>") != std::string::npos || content.find("<span class=") != std::string::npos) {
    contentString_ = content;
  } else {
    // A server's or a user's text must not become markup of its own.
    contentString_ = base::format(kDefaultTitleFormat, base::escapeHtml(content));
  }
  // The label receives contentString_ in LayOutContentView, so without a new pass the old text
  // would stay.
  setNeedsLayout();
}

void MaskView::stop() { activityView_->stopAnimating(); }

double MaskView::viewWidth() const {
  // The artwork is loaded by name when the header has no picture yet; the width is 0 if that fails
  // as well.
  if (headBackGround_ && headBackGround_->image()) return headBackGround_->image()->size().width;
  auto picture = gfx::Image::named("mask_View_Title");
  return picture ? picture->size().width : 0;
}

namespace {
// The one button of a dialog that offers a single answer, centred in its bar.
void keepOnly(ui::Button& kept, ui::Button* left) {
  if (!left || left->isHidden()) return;
  left->setHidden(true);
  kept.setFrame(gfx::Rect(87, 13, 105.5, 35));
}
}  // namespace

void MaskView::showConfirmOnly() {
  // In a dialog made without the action row both buttons are null and this does nothing.
  if (confirmbutton_) keepOnly(*confirmbutton_, cancelButton_.get());
}

void MaskView::showCancelOnly() {
  if (cancelButton_) keepOnly(*cancelButton_, confirmbutton_.get());
}
