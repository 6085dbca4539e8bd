/*
 * Shows one Phiz at a time on a button that didInit() builds and setPhiz() refills. A tap travels
 * from the recognizer on the button to tap(), which reads the phiz_ of that moment, writes a gift
 * to the session's specialEmo() and then calls the delegate. setPhiz() needs didInit() to have
 * run, because it uses button_ without a check.
 */
#include "UI/Common/Views/Phiz/PhizView.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/Phiz/Phiz.h"
#include "UI/Common/Views/Phiz/PhizInputPictures.h"
#include "UI/Common/Views/Phiz/PhizViewDelegate.h"

BASE_REGISTER_CLASS(PhizView, ui::View)

PhizView::PhizView() = default;
PhizView::PhizView(const gfx::Rect& frame) : ui::View(frame) {}
PhizView::~PhizView() {
  if (button_) ButtonImageLoader::cancelCurrentImageLoad(*button_);
}

std::shared_ptr<PhizView> PhizView::create(const gfx::Rect& frame) {
  return base::make<PhizView>(frame);
}

void PhizView::didInit() {
  ui::View::didInit();
  const double w = frame().width();
  const double h = frame().height();
  button_ = ui::Button::create(ui::ButtonType::Custom,
                               gfx::Rect(kInset, kInset, w - 2 * kInset, h - 2 * kInset));
  // Weak, because this view owns the button that holds the recognizers: a strong capture would
  // close a cycle and the destructor would not run.
  std::weak_ptr<PhizView> weak = std::static_pointer_cast<PhizView>(shared_from_this());
  auto tap = base::make<ui::TapGestureRecognizer>();
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  tap->addTarget(weak, [weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->tap();
  });
  button_->addGestureRecognizer(tap);
  auto press = base::make<ui::LongPressGestureRecognizer>();
  press->setMinimumPressDuration(kLongPressDuration);
  press->addTarget(weak, [](ui::GestureRecognizer& recognizer) {
    if (recognizer.state() == ui::GestureRecognizerState::Began) TLOG_DEBUG("LONG PRESS");
  });
  button_->addGestureRecognizer(press);
  addSubview(button_);
}

void PhizView::setPhiz(std::shared_ptr<Phiz> phiz) {
  phiz_ = std::move(phiz);
  // On null the button keeps its last picture, and tap() does nothing.
  if (!phiz_) return;
  if (phiz_->type == Phiz::kEmoji) {
    button_->setImage(gfx::Image::named(phiz_->phizImageName), ui::kControlStateNormal);
    return;
  }
  ButtonImageLoader::setImageWithURL(*button_, phiz_input::giftPictureURL(phiz_->phizImageName));
}

void PhizView::tap() {
  if (!phiz_) return;
  const base::Value goodsId = phiz_->phizItem["_goods_id"];
  // An item without a goods id is passed on as markup only. A gift is recorded before the delegate
  // is called, so the delegate finds it there.
  if (!goodsId.isNil() && !goodsId.isNull()) {
    CampusSingleton::sharedInstance()->specialEmo().set(goodsId.stringValue(), phiz_->phizItem);
  }
  if (auto d = delegate()) d->phizMeaning(*this, phiz_->phizMeaning);
}
