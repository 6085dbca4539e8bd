/*
 * Supplies the screen-sized clear view that sits under an alert and lets it turn to four
 * orientations.
 */
#include "UI/Common/Views/TSAlertViewController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/View.h"

BASE_REGISTER_CLASS(TSAlertViewController, ui::ViewController)

namespace {
// Portrait, upside down, landscape right and left: the alert turns with any screen.
constexpr unsigned kEveryOrientation = 0x1eu;
}  // namespace

TSAlertViewController::TSAlertViewController() = default;

TSAlertViewController::~TSAlertViewController() {
  TLOG_INFO("TSAlertView: TSAlertViewController dealloc");
}

void TSAlertViewController::loadView() {
  // The background is clear so that this view, which fills the whole screen, does not hide what is
  // drawn behind it.
  auto view = ui::View::create(gfx::Screen::bounds());
  view->setBackgroundColor(gfx::Color::clear());
  setView(view);
}

unsigned TSAlertViewController::supportedInterfaceOrientations() const { return kEveryOrientation; }
