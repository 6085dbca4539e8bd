/*
 * Runs an activity group's post wall as a waterfall: it asks its owner to send page requests,
 * takes the replies and shows the records gathered in dataArray_. When the group can have a
 * folder, a reply with posts is written to a page file and read back, so fresh and stored pages
 * reach the screen by one path. Load-more tries the next page file first and turns to the server
 * when there is none. Flags tie requests to replies: isAnimating_ is cleared in handleWallPage
 * alone, so the refresh spot stays inert until a reply gets there.
 */
#include "UI/Activity/Controllers/ActivityWallFeed.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Activity/Controllers/ActivityWallCache.h"
#include "UI/Activity/Controllers/ActivityWallPost.h"
#include "UI/Activity/Views/MajorActivityQuiltView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Main/View/PullViewScrollRelay.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"
#include "UI/Common/Views/RefreshSpin.h"

ActivityWallFeed::ActivityWallFeed(std::weak_ptr<BaseViewController> owner) : owner_(std::move(owner)) {}
ActivityWallFeed::~ActivityWallFeed() = default;

void ActivityWallFeed::dressQuiltView(MajorActivityQuiltView& quiltView) {
  quiltView.setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  quiltView.setShowsVerticalScrollIndicator(true);
  quiltView.setPullArrowImage(gfx::Image::named("blackArrow"));
  quiltView.setPullBackgroundColor(gfx::Color::darkGray());
  quiltView.setPullTextColor(gfx::Color::darkGray());
  if (auto footer = quiltView.loadMoreView()) {
    if (footer->loadMoreBg()) footer->loadMoreBg()->setImage(nullptr);
    const gfx::Color clear = gfx::Color::clear();
    const gfx::Color gray = gfx::Color::gray();
    footer->setBackgroundColor(&clear, &gray, gfx::Image::named("blackArrow"));
  }
}

// The doubled percent sign survives the first formatting as "%@", which ApiURL::user then fills
// with the group id; the query is added last, so wallURL("") is the bare address handleWallPage
// compares replies with.
std::string ActivityWallFeed::wallURL(const char* query) const {
  return ApiURL::user(base::format("/campus/myspace/%%@/%d", kPostMessageType), {groupId_}) + query;
}

// kNone is static so that the returned reference stays valid without a cache. With one, the
// reference lasts only until ensureCache replaces the cache, so copy the string to keep it.
const std::string& ActivityWallFeed::beforeTime() const {
  static const std::string kNone;
  return wallCache_ ? wallCache_->beforeTime() : kNone;
}

void ActivityWallFeed::ensureCache() {
  // The folder follows the user and the group the wall shows now; another group's files and
  // counters are never this group's.
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  // setGroupId changes nothing but the id, so the switch is noticed here. A new cache starts with
  // both counters at 1 and an empty beforeTime, which holds back load-more requests until a page
  // has arrived.
  if (!wallCache_ || wallCacheUser_ != user || wallCacheGroup_ != groupId_) {
    wallCache_ = std::make_unique<ActivityWallCache>(user, groupId_);
    wallCacheUser_ = user;
    wallCacheGroup_ = groupId_;
  }
}

void ActivityWallFeed::sendPageRequest(const std::string& url) {
  // The whole address is kept, so cancelPendingPages can still name the old group's requests after
  // setGroupId.
  pendingURLs_.push_back(url);
  if (auto owner = owner_.lock()) owner->sendMessage(kTaskMsgPostWallPage, base::Value(url));
}

void ActivityWallFeed::requestMajorActivityData() {
  ensureCache();
  // Marks the next page with posts as a replacement for the wall rather than a continuation of it.
  isRefreshing_ = true;
  sendPageRequest(wallURL("?after=1&limit=30"));
  if (!isAnimating_) AnimationMethod();
}

void ActivityWallFeed::requestMoreActivityData() {
  // Without a paging mark, or during a refresh, nothing is read or asked; the pull merely ends
  // after the delay below.
  if (wallCache_ && !wallCache_->beforeTime().empty() && !isRefreshing_) {
    // readFile reads the file the counter names, so the counter moves first. On a miss it steps
    // back, because handleWallPage advances it again with the reply: with page 1 shown, file 2 is
    // tried, the counter returns to 1, and the reply makes it 2.
    wallCache_->fileReadNumber += 1;
    if (!wallCache_->readFile(dataArray_)) {
      wallCache_->fileReadNumber -= 1;
      sendPageRequest(wallURL("?before=0&limit=30"));
      isLoadingMore_ = true;
      return;
    }
  }
  base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { loadMoreDataToTable(); });
}

void ActivityWallFeed::showCachedFirstPage() {
  ensureCache();
  wallCache_->fileSaveNumber = 1;
  wallCache_->fileReadNumber = 1;
  // Records are appended to what dataArray_ already holds; nothing is cleared here.
  wallCache_->readFile(dataArray_);
  if (quiltView_) quiltView_->reloadData();
}

void ActivityWallFeed::cancelPendingPages() {
  // The engine forgets them, so nothing of the old group comes back to be written anywhere;
  // a reply already on the bus still names the old group and is not taken.
  for (const std::string& url : pendingURLs_) {
    if (auto owner = owner_.lock()) owner->sendMessage(kTaskMsgCancelGet, base::Value(url));
  }
  pendingURLs_.clear();
  // With this flag down, an answer without an argument is no longer taken as this wall's.
  isLoadingMore_ = false;
  // The cancelled request will bring no reply to close the footer, so it is closed here.
  if (quiltView_ && quiltView_->pullTableIsLoadingMore()) loadMoreDataToTable();
}

bool ActivityWallFeed::handleWallPage(int result, const base::Value& arg) {
  const std::string url = arg[UpLoadResource::kKeyURL].stringValue();
  // The character after the prefix must be the end or '?', otherwise an address ending in "/17071"
  // would pass for one ending in "/1707".
  const std::string prefix = wallURL("");
  const bool mine = arg.isPresent() ? url.compare(0, prefix.size(), prefix) == 0 &&
                                          (url.size() == prefix.size() || url[prefix.size()] == '?')
                                    : isLoadingMore_;
  if (!mine || groupId_.empty()) return false;
  if (arg.isPresent()) {
    pendingURLs_.erase(std::remove(pendingURLs_.begin(), pendingURLs_.end(), url), pendingURLs_.end());
  } else {
    // An answer without an argument names no address, so the load-more address is rebuilt to
    // strike it off the list.
    pendingURLs_.erase(std::remove(pendingURLs_.begin(), pendingURLs_.end(), wallURL("?before=0&limit=30")),
                       pendingURLs_.end());
  }
  // The reply matches the current group, but the cache may still belong to the group before it;
  // this has to come before any counter or file is touched.
  ensureCache();

  const base::Value posts = arg["myspace"]["messages"];
  // A failure leaves records, files and counters as they were, so the wall stays readable and the
  // same page can be asked for again.
  if (result != 0) {
    isRefreshing_ = false;
    isLoadingMore_ = false;
    TabrinToast::show(kWallFailed, true);
  } else if (posts.isArray() && posts.count() > 0) {
    wallCache_->fileSaveNumber += 1;
    wallCache_->fileReadNumber += 1;
    if (isRefreshing_) {
      // Old records and files go only now that their replacement is in hand; a failed or empty
      // refresh keeps them. Both counters return to 1, overriding the step just made, so the new
      // page becomes "1.txt".
      dataArray_.clear();
      wallCache_->deleteOldData();
      isRefreshing_ = false;
      wallCache_->fileSaveNumber = 1;
      wallCache_->fileReadNumber = 1;
    }
    isLoadingMore_ = false;
    if (wallCache_->usable()) {
      // The save has to come first, since readFile fetches that same file and appends its records
      // behind the pages already shown.
      wallCache_->saveToFile(arg);
      wallCache_->readFile(dataArray_);
    } else {
      // No folder for this group: the page is shown as it came, and nothing is kept.
      const base::Value page = wallCache_->parserUIStruct(arg);
      // parserUIStruct above also moves beforeTime, without which requestMoreActivityData would
      // never ask for a further page.
      for (auto& record : ActivityWallCache::parseMajorActivitysData(page)) dataArray_.push_back(std::move(record));
    }
    if (quiltView_) quiltView_->reloadData();
  } else {
    isRefreshing_ = false;
    isLoadingMore_ = false;
  }
  isAnimating_ = false;
  stopRefreshIcon();
  if (quiltView_ && quiltView_->pullTableIsLoadingMore()) loadMoreDataToTable();
  if (result == 0) showWhetherWallEnds(arg["myspace"]);
  return true;
}

void ActivityWallFeed::showWhetherWallEnds(const base::Value& page) {
  auto footer = quiltView_ ? quiltView_->loadMoreView() : nullptr;
  if (!footer || !page.isDictionary()) return;
  // When the server says nothing older is left the footer says so, instead of inviting a pull
  // that can bring nothing: an empty wall reads as empty, not as a bare pull arrow.
  const bool ends = (page["all"].boolValue() || page["all"].isTrueText()) && !page["before"].isPresent();
  // A page with "all" true and no "before" ends the wall; "all" true with a "before" still leaves
  // older posts to ask for.
  if (ends) {
    footer->setNoMoreData(true);
    footer->setState(LoadMoreTableFooterView::kNoMoreData);
  } else if (footer->noMoreData()) {
    footer->resetStates();
  }
}

// The record lives in memory only and is not written to a page file; the next refresh that brings
// posts replaces it with what the server sends.
void ActivityWallFeed::insertFirst(std::shared_ptr<base::Object> record) {
  dataArray_.insert(dataArray_.begin(), std::move(record));
  if (quiltView_) quiltView_->reloadData();
}

// The footer is closed even when the wall is empty; only the reload is skipped then.
void ActivityWallFeed::loadMoreDataToTable() {
  if (!quiltView_) return;
  if (!dataArray_.empty()) quiltView_->reloadData();
  quiltView_->setPullTableIsLoadingMore(false);
}

void ActivityWallFeed::clickRefreshBtn() {
  // Any one flag blocks the tap: a second first-page request, or one crossing a load-more, would
  // confuse which reply replaces the wall.
  if (isAnimating_ || isLoadingMore_ || isRefreshing_) return;
  isRefreshing_ = true;
  requestMajorActivityData();
  AnimationMethod();
}

void ActivityWallFeed::AnimationMethod() {
  // A first page asked before the views exist counts as turning too: the refresh spot stays
  // inert until that page is answered.
  isAnimating_ = true;
  if (!updateImage_) return;
  updateImage_->layer().addAnimation(refresh_spin::group(6), kRefreshAnimationKey);
}

// Stops the picture only; isAnimating_ is cleared separately by handleWallPage.
void ActivityWallFeed::stopRefreshIcon() {
  if (updateImage_) updateImage_->layer().removeAllAnimations();
}

// ---- the waterfall ----------------------------------------------------------------------------

std::shared_ptr<News> ActivityWallFeed::recordAt(const ui::IndexPath& indexPath) const {
  // A row past the records (a row of -1 from a caller arrives as the largest size) names none.
  if (indexPath.row >= dataArray_.size()) return nullptr;
  // An entry that is not a News also gives nullptr, so callers must check the result even for a
  // valid row.
  return std::dynamic_pointer_cast<News>(dataArray_[indexPath.row]);
}

std::int32_t ActivityWallFeed::quiltViewNumberOfCells(TMQuiltView& quiltView) {
  (void)quiltView;
  return static_cast<std::int32_t>(dataArray_.size());
}

std::shared_ptr<TMQuiltViewCell> ActivityWallFeed::cellAtIndexPath(TMQuiltView& quiltView,
                                                                   const ui::IndexPath& indexPath) {
  // The cast gives null both when no cell waits for reuse and when the waiting one is of another
  // class; either way a new cell is made.
  auto cell = std::dynamic_pointer_cast<TMPhotoQuiltViewCell>(
      quiltView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier));
  if (!cell) cell = TMPhotoQuiltViewCell::create(kCellIdentifier);
  if (auto record = recordAt(indexPath)) cell->loadData(record);
  return cell;
}

double ActivityWallFeed::heightForCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  (void)quiltView;
  if (indexPath.row >= dataArray_.size()) return 0;
  // Passes the stored record itself, because heightForRecord may write a corrected picture height
  // back into it.
  return ActivityWallCache::heightForRecord(dataArray_[indexPath.row]);
}

void ActivityWallFeed::highlight(TMQuiltView& quiltView, const ui::IndexPath& indexPath, bool strip) {
  quiltView.flashCellAtIndexPath(indexPath, strip, 3, kHighlightDuration);
}

void ActivityWallFeed::willSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  highlight(quiltView, indexPath, false);
}

void ActivityWallFeed::willSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  highlight(quiltView, indexPath, true);
}

void ActivityWallFeed::didSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  (void)quiltView;
  TLOG_DEBUG("wall tap at row %d", static_cast<int>(indexPath.row));
  auto record = recordAt(indexPath);
  auto owner = owner_.lock();
  // The owner is held weakly, so the screen may be gone by the time of the tap; the locked pointer
  // keeps it alive while the opener uses its navigation controller.
  if (!record || !owner) return;
  HomeFeedItemOpener opener(owner->navigationController(), nullptr);
  ActivityWallPost::openPost(opener, *record);
}

void ActivityWallFeed::didSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  (void)quiltView;
  auto record = recordAt(indexPath);
  auto owner = owner_.lock();
  if (!record || !owner) return;
  HomeFeedItemOpener opener(owner->navigationController(), nullptr);
  // Same checks as for the tile's body, but this touch leads to the post's owner instead of the
  // post.
  ActivityWallPost::openOwnerSpace(opener, *record);
}

void ActivityWallFeed::pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) {
  (void)quiltView;
  requestMoreActivityData();
}

void ActivityWallFeed::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Compared by address, so scrolling in any other view of the screen does not move this wall's
  // footer.
  if (quiltView_ && &scrollView == quiltView_.get())
    PullViewScrollRelay::didScroll(scrollView, nullptr, quiltView_->loadMoreView().get());
}

void ActivityWallFeed::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  (void)willDecelerate;
  if (quiltView_ && &scrollView == quiltView_.get())
    PullViewScrollRelay::didEndDragging(scrollView, nullptr, quiltView_->loadMoreView().get());
}
