/*
 * Shows a web page inside a rounded panel, shrinking it as a whole instead of letting it lay
 * itself out at the panel's narrower width. The address is read once, in viewDidLoad, so
 * setUrlString has to be called before the view loads.
 */
#include "UI/CampusSpace/Controllers/StreetMapViewController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Net/Url.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinWebView.h"

BASE_REGISTER_CLASS(StreetMapViewController, TabrinContainerController)

StreetMapViewController::StreetMapViewController() = default;
StreetMapViewController::~StreetMapViewController() = default;

void StreetMapViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(title());
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void StreetMapViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const gfx::Rect area = contentView()->bounds();
  auto container = ui::View::create(area);
  container->layer().setCornerRadius(kCornerRadius);
  container->setClipsToBounds(true);
  container->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(container);

  const double screenWidth = gfx::Screen::width();
  // A panel 300 wide and 400 high on a screen 400 wide gives s = 0.75: the page is laid out 400 by
  // 533.3 and drawn 300 by 400. A panel with no width takes 1, which keeps the division by s below
  // finite.
  const double s = area.width() > 0 ? area.width() / screenWidth : 1;
  webview_ = TabrinWebView::create(gfx::Rect(0, 0, screenWidth, area.height() / s));
  webview_->setScalesPageToFit(true);
  webview_->setTransform(gfx::AffineTransform::makeScale(s, s));
  // Scaling works about the centre: move the scaled page's top-left corner to the origin.
  webview_->setCenter(gfx::Point(screenWidth * s / 2, area.height() / 2));
  container->addSubview(webview_);
  // With an address that does not parse, the empty web view stays in place and nothing is
  // requested.
  if (!net::Url::parse(urlString_)) {
    TLOG_WARN("street view without a usable address");
    return;
  }
  webview_->loadRequest(ui::WebRequest{urlString_, {}, kTimeout});
}

std::shared_ptr<ui::WebView> StreetMapViewController::currentWebView() const { return webview_; }
