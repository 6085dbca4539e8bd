/*
 * Lays a translucent black backdrop, a title and three buttons into one bar, and moves them again
 * whenever update is given a new screen status. Taps on the three buttons go through one handler
 * to buttonEvent, which passes them to the weakly held delegate. didInit must run before setTitle
 * or update, as both use the views it creates.
 */
#include "UI/Theater/Views/TopBarView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(TopBarView, ui::View)

TopBarView::TopBarView() = default;
TopBarView::TopBarView(const gfx::Rect& frame) : ui::View(frame) {}
TopBarView::~TopBarView() = default;

std::shared_ptr<TopBarView> TopBarView::create(const gfx::Rect& frame) { return base::make<TopBarView>(frame); }

void TopBarView::didInit() {
  ui::View::didInit();
  const double w = bounds().width();
  const double h = bounds().height();
  // shared_from_this needs an object already owned by a shared_ptr, so this setup cannot move into
  // the constructor. The handlers hold weak pointers because the bar owns its buttons and the
  // buttons hold the handlers: strong ones would form a cycle and keep the bar alive.
  std::weak_ptr<TopBarView> weak = std::static_pointer_cast<TopBarView>(shared_from_this());
  auto wire = [weak](const std::shared_ptr<ui::Button>& button) {
    std::weak_ptr<ui::Button> weakButton = button;
    button->addTarget(weak, [weak, weakButton](ui::Control&) {
      auto self = weak.lock();
      auto sender = weakButton.lock();
      if (self && sender) self->buttonEvent(*sender);
    }, ui::kControlEventTouchUpInside);
  };

  // Added first, so it lies behind the title and buttons. The 0.7 alpha is on this separate view
  // because an alpha on the bar itself would fade its children too.
  backView_ = ui::View::create(bounds());
  backView_->setBackgroundColor(gfx::Color::black());
  backView_->setAlpha(0.7);
  addSubview(backView_);

  titleLabel_ = ui::Label::create(gfx::Rect(0, 0, w - 120, h));
  titleLabel_->setTextColor(gfx::Color::white());
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  addSubview(titleLabel_);

  leftButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, 60, h));
  leftButton_->setImage(gfx::Image::named("movieBack.png"), ui::kControlStateNormal);
  // Insets of 20 on both sides leave a 20-point-wide picture inside a button that still takes taps
  // over 60 points.
  leftButton_->setImageEdgeInsets(gfx::EdgeInsets{7.5, 20, 7.5, 20});
  leftButton_->setTag(kBackTag);
  leftButton_->setHidden(true);
  wire(leftButton_);
  addSubview(leftButton_);

  partnersButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(w - 75, 0, 75, h));
  partnersButton_->setBackgroundImage(gfx::Image::named("movieplay_member"), ui::kControlStateNormal);
  // The bar supplies a picture for the selected state but does not switch that state itself.
  partnersButton_->setBackgroundImage(gfx::Image::named("movieplay_memberselected"), ui::kControlStateSelected);
  partnersButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  partnersButton_->setTag(kMemberTag);
  wire(partnersButton_);
  addSubview(partnersButton_);

  chatButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(w - 150, 0, 75, h));
  chatButton_->setBackgroundImage(gfx::Image::named("movieplay_chat"), ui::kControlStateNormal);
  chatButton_->setBackgroundImage(gfx::Image::named("movieplay_chatselected"), ui::kControlStateSelected);
  chatButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  chatButton_->setTag(kChatTag);
  wire(chatButton_);
  addSubview(chatButton_);
}

void TopBarView::setTitle(const std::string& title) { titleLabel_->setText(title); }

// Any tag other than the back tag reaches rightButton, so the delegate tells member from chat by
// the sender's tag. Without a live delegate the tap does nothing.
void TopBarView::buttonEvent(ui::Button& sender) {
  auto d = delegate();
  if (!d) return;
  if (sender.tag() == kBackTag)
    d->leftButton();
  else
    d->rightButton(sender);
}

void TopBarView::update(int screenStatus) {
  // Positions come from the bar's current frame, so a caller that resizes the bar has to do it
  // before calling update.
  const double w = frame().width();
  const double h = frame().height();
  switch (screenStatus) {
    case 0:
      setHidden(true);
      break;
    case 1:
    case 2:
      setHidden(false);
      backView_->setFrame(bounds());
      if (screenStatus == 1) {
        titleLabel_->setFrame(gfx::Rect(60, 0, w, h));
        titleLabel_->setTextAlignment(gfx::TextAlignment::Left);
      } else {
        // Equal margins of 60 keep the centred text on the bar's middle: at a width of 480 the
        // title spans 60 to 420, centred on 240.
        titleLabel_->setFrame(gfx::Rect(60, 0, w - 120, h));
        titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
        // Once shown, the back button stays: the side-panel layout keeps it too.
        leftButton_->setHidden(false);
      }
      partnersButton_->setFrame(gfx::Rect(w - 75, 0, 75, h));
      chatButton_->setFrame(gfx::Rect(w - 150, 0, 75, h));
      break;
    // An unknown status leaves both visibility and layout as they are.
    default:
      break;
  }
}
