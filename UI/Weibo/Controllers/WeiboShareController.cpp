/*
 * Lets the user pick which outside services a text goes to, then posts it to each. The selection
 * lives in flags indexed by share type, and the icons and check box are redrawn from them. Picking
 * a service without a valid authorisation opens its page instead, and the service is selected once
 * the authorisation is seen, by message or when the screen appears again. shareDone opens one task
 * for the selected services and hands each post to the manager.
 */
#include "UI/Weibo/Controllers/WeiboShareController.h"

#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Weibo/Controllers/WeiboManager.h"
#include "UI/Weibo/Controllers/WeiboPostTask.h"
#include "UI/Weibo/Models/ShareObject.h"

BASE_REGISTER_CLASS(WeiboShareController, BaseViewController)

namespace {

// The outside services in posting order: share types 2, 3, 4.
constexpr int kChooserWeiboTypes[] = {WeiboManager::kQQ, WeiboManager::kSina, WeiboManager::kRenren};

}  // namespace

WeiboShareController::WeiboShareController() = default;
WeiboShareController::~WeiboShareController() = default;

void WeiboShareController::didInit() {
  BaseViewController::didInit();
  // Held weakly: once the session drops the manager, every service reads as not authorised and
  // shareDone posts nothing.
  weiboManager_ = WeiboManager::current();
}

std::shared_ptr<WeiboShareController> WeiboShareController::initWithShareText(const std::string& text) {
  auto chooser = base::make<WeiboShareController>();
  chooser->setShareText(text);
  return chooser;
}

// Shifts by one: QQ 1 to 2, Sina Weibo 2 to 3, Renren 3 to 4. The -1 for other types is rejected
// by the range checks on the flags.
int WeiboShareController::shareTypeForWeiboType(int weiboType) {
  return weiboType >= WeiboManager::kQQ && weiboType <= WeiboManager::kRenren ? weiboType + 1 : -1;
}

bool WeiboShareController::isAuthValid(int weiboType) const {
  auto manager = weiboManager_.lock();
  return manager && manager->isAuthValidForWeiboType(weiboType);
}

bool WeiboShareController::isShareTypeSelected(int shareType) const {
  return shareType >= 0 && shareType < static_cast<int>(shareFlags_.size()) && shareFlags_[shareType];
}

bool WeiboShareController::isCancellAllShare() const {
  for (bool flag : shareFlags_)
    if (flag) return false;
  return true;
}

void WeiboShareController::showSelection(int shareType) {
  if (shareView_) shareView_->changeViewiconSelected(isShareTypeSelected(shareType), shareType);
}

void WeiboShareController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  shareView_ = ShareView::create(view()->bounds(), false);
  shareView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  std::vector<std::string> names;
  for (const auto& service : ShareView::kServices) names.emplace_back(service.imageName);
  shareView_->loadData(names);
  shareView_->setDelegate(std::dynamic_pointer_cast<WeiboShareController>(shared_from_this()));
  view()->addSubview(shareView_);

  // Runs after the view is created, as showSelection does nothing without one. Services already
  // authorised start out selected.
  chooseAuthorised(true);
  shareView_->checkBox()->setIsCheck(!isCancellAllShare());
}

// Sets the flag and never toggles it, so the message and the reappearance may both arrive for one
// authorisation, in either order. After a cancelled page the validity check leaves the service
// unselected.
void WeiboShareController::selectAuthorised(int weiboType) {
  const int shareType = shareTypeForWeiboType(weiboType);
  if (shareType < 0 || !isAuthValid(weiboType)) return;
  shareFlags_[shareType] = true;
  if (shareView_) shareView_->checkBox()->setIsCheck(true);
  showSelection(shareType);
}

void WeiboShareController::viewWillAppear(bool animated) {
  // The host's navigation bar is the host's: the screen base's bar set-up is left out.
  ui::ViewController::viewWillAppear(animated);
  const int weiboType = authoringWeiboType_;
  // Cleared before use, so a later appearance does not select the service again.
  authoringWeiboType_ = -1;
  if (weiboType >= 0) selectAuthorised(weiboType);
}

bool WeiboShareController::handleMessage(int type, int result, base::Value arg) {
  // The claim is -1 when nothing is awaited, so the test for a negative result keeps a -1 from
  // matching it. Messages not claimed here go on to the base class.
  if (type != kTaskMsgOutsideAuthorized || result < 0 || result != claimedWeiboType_) {
    return BaseViewController::handleMessage(type, result, std::move(arg));
  }
  claimedWeiboType_ = -1;
  selectAuthorised(result);
  return true;
}

void WeiboShareController::selectForShareType(int shareType, int weiboType) {
  if (shareType < 0 || shareType >= static_cast<int>(shareFlags_.size())) return;
  const bool selected = shareFlags_[shareType];
  // Deselecting needs no authorisation; only selecting does. Otherwise the flag stays off while
  // the page is open.
  if (selected || isAuthValid(weiboType)) {
    shareFlags_[shareType] = !selected;
  } else if (auto manager = weiboManager_.lock()) {
    authoringWeiboType_ = weiboType;
    claimedWeiboType_ = weiboType;
    manager->authoriseForWeiboType(weiboType);
  }
  if (isCancellAllShare()) {
    // Clears the flags again to redraw all the icons, not only the tapped one.
    setAllShare(false);
    if (shareView_) shareView_->checkBox()->setIsCheck(false);
  } else {
    if (shareView_) shareView_->checkBox()->setIsCheck(true);
    showSelection(shareType);
  }
}

void WeiboShareController::setAllShare(bool all) { chooseAuthorised(all); }

void WeiboShareController::chooseAuthorised(bool all) {
  shareFlags_.fill(false);
  for (int weiboType : kChooserWeiboTypes) {
    const int shareType = shareTypeForWeiboType(weiboType);
    if (shareType < 0 || shareType >= static_cast<int>(shareFlags_.size())) continue;
    shareFlags_[shareType] = all && isAuthValid(weiboType);
    showSelection(shareType);
  }
}

void WeiboShareController::shareDone() {
  auto manager = weiboManager_.lock();
  if (!manager) return;
  int count = 0;
  // Uses the same test as the posting loop below, so the task's count matches its posts: QQ and
  // Renren selected give 2 and two posts.
  for (int weiboType : kChooserWeiboTypes) count += isShareTypeSelected(shareTypeForWeiboType(weiboType)) ? 1 : 0;
  // A task with nothing to wait for would never end.
  if (count == 0) return;
  auto task = manager->postTaskWithPostCount(count);
  task->tabrinShareObject = tabrinShareObject();
  task->tabrinShareURL = tabrinShareURL();
  task->tabrinShareMessageType = tabrinShareMessageType();
  // The task's fields are set before the first post, because the manager reads this one while
  // posting. The text goes out without signature or link, cut to 140 units.
  task->ignoreSignText = true;
  for (int weiboType : kChooserWeiboTypes) {
    if (isShareTypeSelected(shareTypeForWeiboType(weiboType))) manager->postWeiboWithText(shareText_, "", weiboType, task);
  }
}
