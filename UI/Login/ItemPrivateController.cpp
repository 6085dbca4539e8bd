/*
 * Builds a titled screen with a back item and a web view in the content panel, then fills the page
 * with HTML text read from the app's bundle.
 */
#include "UI/Login/ItemPrivateController.h"

#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Color.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinWebView.h"

BASE_REGISTER_CLASS(ItemPrivateController, TabrinContainerController)

ItemPrivateController::ItemPrivateController() = default;
ItemPrivateController::~ItemPrivateController() = default;

void ItemPrivateController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("使用须知");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void ItemPrivateController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::underPage());
  auto content = contentView();
  webView_ = TabrinWebView::create(content->bounds().insetBy(12, 12));
  webView_->setScalesPageToFit(true);
  // The delegate is passed weakly because this screen owns the web view; a strong reference back
  // would keep both alive.
  webView_->setDelegate(std::weak_ptr<ui::WebViewDelegate>(std::static_pointer_cast<ItemPrivateController>(shared_from_this())));

  content->addSubview(webView_);
  // The agreement's text is the page, with no address of its own: the engine reads no file,
  // and no link or bridge command of the page goes anywhere.
  webView_->setRestrictToWebSchemes(true);
  auto path = base::Bundle::pathForResource(kAgreementName, kAgreementType);
  // A file that is not found and a read that fails both end as nullopt, so one test covers the two
  // cases.
  if (auto text = path ? base::FileUtil::readText(*path) : std::nullopt) webView_->loadHTMLString(*text, "");
}

// Null until viewDidLoad has created the web view.
std::shared_ptr<ui::WebView> ItemPrivateController::currentWebView() const { return webView_; }
