/*
 * Paints its view green after the base class has done its own set-up for the given size; it adds
 * nothing else to the page.
 */
#include "UI/Theater/Controllers/ChannelWatchController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/View.h"

BASE_REGISTER_CLASS(ChannelWatchController, ChannelChildController)

ChannelWatchController::ChannelWatchController() = default;
ChannelWatchController::~ChannelWatchController() = default;

void ChannelWatchController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  ChannelChildController::viewDidLoadWithMaxSize(size);
  view()->setBackgroundColor(gfx::Color::green());
}
