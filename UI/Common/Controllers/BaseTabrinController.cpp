/*
 * Gives a screen its page background on load, reports its coming and going to the root controller,
 * and links a paged table's scrolling to the load-more footer. viewWillAppear and viewDidDisappear
 * both end in applyGrabBoardRule, once with 0 and once with 1. The scroll callbacks and
 * stopLoading share loadMoreTableView_ and do nothing until a subclass has set it.
 */
#include "UI/Common/Controllers/BaseTabrinController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

BASE_REGISTER_CLASS(BaseTabrinController, BaseViewController)

BaseTabrinController::BaseTabrinController() = default;
BaseTabrinController::~BaseTabrinController() = default;

void BaseTabrinController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  configureView();
}

void BaseTabrinController::configureView() {
  // The cast tests the runtime type of the whole object, so a subclass opts out just by also
  // inheriting the protocol.
  if (dynamic_cast<TabrinChildViewProtocol*>(this)) return;
  if (auto tile = gfx::Image::named("main_page_bg_view")) {
    view()->setBackgroundColor(gfx::Color::patternImage(tile));
  }
}

void BaseTabrinController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  applyGrabBoardRule(0);
}

void BaseTabrinController::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  applyGrabBoardRule(1);
}

// Silent only when both halves accept; a single refusal is enough to send. The halves are read at
// each call, so they should stay the same from appear to disappear, or a 0 goes out without its
// matching 1.
void BaseTabrinController::applyGrabBoardRule(int result) {
  if (acceptNewOnlineUserTip_ && classAcceptsNewOnlineUserTip()) return;
  Global::sendMessageToRootController(kTaskMsgGrabBoardEnable, result, base::Value());
}

void BaseTabrinController::didMoveToParentViewController(ui::ViewController* parent) {
  BaseViewController::didMoveToParentViewController(parent);
  // A voice clip started on this screen ends with it.
  if (!parent && controlCurrentAudioStopping_) AudioPlayerManager::defaultVoicePlayerManager()->clearAllStates();
}

bool BaseTabrinController::shouldAutorotateToInterfaceOrientation(int orientation) const {
  return orientation == ui::kInterfaceOrientationPortrait;
}

std::size_t BaseTabrinController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

std::shared_ptr<ui::TableViewCell> BaseTabrinController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&) {
  return nullptr;
}

void BaseTabrinController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (!loadMoreTableView_) return;
  // The table can exist without a footer, so the footer has its own null test.
  if (const auto& footer = loadMoreTableView_->loadMoreFooter()) {
    footer->egoRefreshScrollViewDidScroll(scrollView);
  }
}

void BaseTabrinController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (!loadMoreTableView_) return;
  if (const auto& footer = loadMoreTableView_->loadMoreFooter()) {
    footer->egoRefreshScrollViewDidEndDragging(scrollView);
  }
}

void BaseTabrinController::stopLoading() {
  if (!loadMoreTableView_) return;
  if (const auto& footer = loadMoreTableView_->loadMoreFooter()) {
    footer->egoRefreshScrollViewDataSourceDidFinishedLoading(*loadMoreTableView_);
  }
}

void BaseTabrinController::addTipsView(const std::shared_ptr<ui::View>& view, const std::string& tipMsg) {
  if (!view) return;
  auto tips = TipsView::create(gfx::Rect());
  tips->setTipsStr(tipMsg);
  view->addSubview(tips);
  // Runs after addSubview, so the strip already has its parent when it starts to move;
  // view->frame() tells the animation where the host lies.
  TipsView::tipsViewUpAnimation(tips, view->frame());
}
