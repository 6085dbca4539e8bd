/*
 * Draws the shade's gradient and runs the animations that bring a pop-up in and take it out.
 * popIn() adds animations to the layers and does not set the views' own transform or alpha.
 * dismiss() changes those properties inside an animation block, then takes the views out of their
 * parents in the completion handler. No state is kept between calls; what dismiss() needs at the
 * end is held by that handler.
 */
#include "UI/Common/Views/PopUpAnimations.h"

#include <cmath>
#include <functional>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Responder.h"
#include "Platform/Kit/View.h"

std::shared_ptr<gfx::Image> PopUpAnimations::backgroundGradientImageWithSize(const gfx::Size& size) {
  if (size.width <= 0 || size.height <= 0) return nullptr;
  gfx::ImageContext context(size, false, gfx::Screen::scale());
  const gfx::Point centre(size.width / 2, size.height / 2);
  // Half the diagonal, so the darkest ring passes through the corners: for 320 x 480 the radius is
  // about 288.
  const double radius = std::sqrt(size.width * size.width + size.height * size.height) / 2;
  context.drawRadialGradient({{0, gfx::Color::fromWhite(0, 0.1)}, {1, gfx::Color::fromWhite(0, 0.7)}},
                             centre, 0, centre, radius);
  return context.image();
}

void PopUpAnimations::popIn(ui::View& popUp, ui::View* shade) {
  auto pop = base::make<ui::KeyframeAnimation>("transform.scale");
  pop->setValues({0.01, 1.1, 0.9, 1.0});
  pop->setDuration(kPresentationDuration);
  pop->setTimingFunction(ui::AnimationCurve::Linear);
  popUp.layer().addAnimation(pop, "popIn");
  if (shade) {
    auto fade = base::make<ui::BasicAnimation>("opacity");
    fade->setFromValue(0);
    fade->setToValue(1);
    fade->setDuration(kPresentationDuration);
    shade->layer().addAnimation(fade, "fadeIn");
  }
}

bool PopUpAnimations::dismiss(const std::shared_ptr<ui::View>& popUp,
                              const std::shared_ptr<ui::View>& shade, int kind) {
  if (!popUp) return false;
  // A field of the pop-up that still has the keys gives them up as it goes: the keyboard must
  // not stay over the screen once its dialog has closed.
  if (auto* focused = dynamic_cast<ui::View*>(ui::Responder::currentFirstResponder());
      focused && focused->isDescendantOfView(popUp.get())) {
    focused->resignFirstResponder();
  }
  // Holds both pointers by value, so the views live until the animation has ended. The superview
  // test leaves a pop-up that sits outside the shade where it is.
  auto finish = [popUp, shade](bool) {
    if (shade) shade->removeFromSuperview();
    if (popUp->superview() == shade.get()) popUp->removeFromSuperview();
  };
  ui::View& view = *popUp;
  // Shrink, blow-up and fall build on the transform the pop-up already has, so one that is shown
  // rotated does not jump upright first.
  const gfx::AffineTransform current = view.transform();
  const double height = shade ? shade->bounds().height() : 0;
  double duration = 0;
  ui::AnimationOptions options;
  std::function<void()> change;  // what happens to the pop-up itself
  switch (kind) {
    case kDismissShrink:
      duration = 0.3;
      options.curve = ui::AnimationCurve::EaseIn;
      change = [&view, current] { view.setTransform(current.scale(0.01, 0.01)); };
      break;
    case kDismissBlowUp:
      duration = 0.2;
      options.curve = ui::AnimationCurve::Linear;
      change = [&view, current] { view.setTransform(current.scale(10, 10)); };
      break;
    case kDismissFade:
      duration = 0.25;
      options.curve = ui::AnimationCurve::EaseInOut;
      // Nothing to do here: a pop-up inside the shade fades with the shade's alpha, which is set
      // below for each kind.
      change = [] {};
      break;
    case kDismissFall:
      duration = 0.5;
      options.curve = ui::AnimationCurve::EaseIn;
      change = [&view, current, height] {
        // The fall follows the pop-up's own axes: with an identity transform and a shade 480 high
        // the centre moves by (0, 720).
        const gfx::Point offset = current.apply(gfx::Point(0, 1.5 * height));
        view.setTransform(current.rotate(-M_PI / 4));
        view.setCenter(gfx::Point(view.center().x + offset.x, view.center().y + offset.y));
      };
      break;
    default:
      return false;
  }
  ui::View::animate(duration, 0, options, [&] {
    change();
    if (shade) shade->setAlpha(0);
  }, finish);
  return true;
}
