/*
 * Prepares a screen's root view as a clear ground with a dimmed mask and a background tap. It is
 * laid before the card is added, so that the card lands above the mask.
 */
#include "UI/Common/Views/CardScreenGround.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/ViewController.h"

void CardScreenGround::lay(ui::ViewController& screen, std::weak_ptr<base::Object> owner,
                           std::function<void()> onTap,
                           const std::shared_ptr<ui::GestureRecognizerDelegate>& rule) {
  const gfx::Rect bounds = ui::Screen::mainScreen().bounds();
  auto root = screen.view();
  root->setIgnoreGlobalPanGesture(true);
  root->setFrame(gfx::Rect(0, 0, bounds.width(), bounds.height() - kStatusBarHeight));
  root->setBackgroundColor(gfx::Color::clear());

  // Takes the root's bounds, so the root's frame is set first. The dimming is a separate view
  // because alpha on the root would fade the card too.
  auto mask = ui::View::create(root->bounds());
  mask->setBackgroundColor(gfx::Color::black());
  mask->setAlpha(kMaskAlpha);
  mask->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  root->addSubview(mask);

  auto tap = base::make<ui::TapGestureRecognizer>(
      [owner, onTap = std::move(onTap)](ui::GestureRecognizer&) {
        // Once the owner has gone, a tap does nothing.
        if (owner.lock()) onTap();
      },
      owner);
  tap->setDelegate(rule);
  root->addGestureRecognizer(tap);
}
