#include "UI/NovelThings/Controllers/NovelNewsPageController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/Main/Controller/HomeFeedTileHeights.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Main/View/PullViewScrollRelay.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"

namespace {

constexpr const char* kNovelSpinKey = "novelNewsPageUpdate";
constexpr int kNovelTopicMessageType = 15;
constexpr double kNovelTileWidth = 143;

// The "src" of the last element that starts in `markup` ("" when that element has none).
std::string novelLastSource(const std::string& markup) {
  std::string source;
  for (std::size_t open = markup.find('<'); open != std::string::npos; open = markup.find('<', open + 1)) {
    if (open + 1 >= markup.size() || markup[open + 1] == '/' || markup[open + 1] == '!' || markup[open + 1] == '?')
      continue;
    const std::size_t close = markup.find('>', open);
    const std::string tag = markup.substr(open, close == std::string::npos ? std::string::npos : close - open);
    source.clear();
    const std::size_t key = tag.find("src=\"");
    if (key != std::string::npos) {
      const std::size_t end = tag.find('"', key + 5);
      if (end != std::string::npos) source = tag.substr(key + 5, end - key - 5);
    }
  }
  return source;
}

std::string novelScaled(const base::Value& h, const base::Value& w) {
  const double width = w.doubleValue();
  const double scaled = width > 0 ? std::floor(h.doubleValue() * kNovelTileWidth / width) : NAN;
  return std::isfinite(scaled) && std::fabs(scaled) < 1e9 ? base::format("%d", static_cast<int>(scaled)) : "100";
}

}  // namespace

NovelNewsPageController::NovelNewsPageController() = default;
NovelNewsPageController::~NovelNewsPageController() = default;

void NovelNewsPageController::initWithMainPageType(int mainPageType) { type = 0; msgType = mainPageType; }
void NovelNewsPageController::initWithNewsType(int area) { type = 1; newsType = area; }
void NovelNewsPageController::initWithCustomTipsType(int topic) { type = 1; newsType = topic; }
void NovelNewsPageController::initWithMessageType(int messageType) { type = 2; msgType = messageType; }

std::shared_ptr<News> NovelNewsPageController::itemAtRow(std::int64_t row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= newsArray_.size()) return nullptr;
  return newsArray_[static_cast<std::size_t>(row)];
}

// ---- screen ----------------------------------------------------------------------------------

void NovelNewsPageController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void NovelNewsPageController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  createMain();
}

void NovelNewsPageController::createMain() {
  // The waterfall spans the whole content view: its columns are laid out for the screen's width.
  const gfx::Rect area = contentView()->bounds();
  newsQuiltView_ = TMQuiltView::create(area);
  newsQuiltView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  auto me = std::static_pointer_cast<NovelNewsPageController>(shared_from_this());
  newsQuiltView_->setDataSource(std::weak_ptr<TMQuiltViewDataSource>(me));
  newsQuiltView_->setDelegate(std::weak_ptr<TMQuiltViewDelegate>(me));
  newsQuiltView_->setM_delegate(std::weak_ptr<TMQuiltViewDelegate>(me));
  newsQuiltView_->setShowsVerticalScrollIndicator(true);
  newsQuiltView_->setPullArrowImage(gfx::Image::named("blackArrow"));
  newsQuiltView_->setPullBackgroundColor(gfx::Color::darkGray());
  newsQuiltView_->setPullTextColor(gfx::Color::darkGray());
  // The tiles stand on the page's own ground, as on the home's feed pages.
  if (newsQuiltView_->backGroundView()) newsQuiltView_->backGroundView()->removeFromSuperview();
  newsQuiltView_->setBackGroundView(nullptr);
  if (auto footer = newsQuiltView_->loadMoreView()) {
    if (footer->loadMoreBg()) footer->loadMoreBg()->setImage(nullptr);
    const gfx::Color clear = gfx::Color::clear();
    const gfx::Color gray = gfx::Color::gray();
    footer->setBackgroundColor(&clear, &gray, gfx::Image::named("blackArrow"));
  }
  contentView()->addSubview(newsQuiltView_);
  const double h = newsQuiltView_->bounds().height();
  refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -h, area.width(), h));
  refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(me));
  refreshHeaderView_->ui::View::setBackgroundColor(gfx::Color::clear());
  newsQuiltView_->addSubview(refreshHeaderView_);
  refreshHeaderView_->refreshLastUpdatedDate();
  createUpdateButton();
  fileReadNumber_ = fileSaveNumber_ = 1;
  // A reply that came before the view already shows its page: reading file 1 again would
  // show it twice.
  if (newsArray_.empty()) readFile();
  newsQuiltView_->reloadData();
}

void NovelNewsPageController::createUpdateButton() {
  auto bar = tabrinNavigationBar();
  if (!bar) return;
  const double x = bar->bounds().width() - 45;
  updateImage_ = ui::ImageView::create(gfx::Rect(x + 9, 9, 26, 26));
  updateImage_->setImage(gfx::Image::named(kUpdatePicture));
  bar->addSubview(updateImage_);
  updateBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x, 0, 45, 44));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  updateBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = std::static_pointer_cast<NovelNewsPageController>(weakSelf.lock())) me->clickRefreshBtn();
      },
      ui::kControlEventTouchUpInside);
  bar->addSubview(updateBtn_);
}

bool NovelNewsPageController::handleMessage(int messageType, int result, base::Value arg) {
  switch (messageType) {
    case kTaskMsgMainPageFirst:
    case kTaskMsgNewsChannelsFirst:
    case kTaskMsgNewsChannelsMore:
      handleReceivedData(arg, messageType, result);
      break;
    case kTaskMsgActivityInformationAnswer:
      // The progress overlay belongs to the item opener, which this page does not show.
      break;
    case kTaskMsgSaveNews:
      getDataFromDB();
      break;
    default:
      break;
  }
  return false;
}

// ---- requests and paging ---------------------------------------------------------------------

void NovelNewsPageController::requestLatestData() {
  isRefreshing_ = true;
  doRequestLatestData();
}

void NovelNewsPageController::clickRefreshBtn() {
  if (isAnimating_) return;
  startAnimation();
  requestLatestData();
}

void NovelNewsPageController::requestMoreData() {
  if (beforeTime().empty()) {
    endLoading();
    return;
  }
  ++fileReadNumber_;
  if (readFile()) {
    if (newsQuiltView_) newsQuiltView_->reloadData();
    base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { endLoading(); });
    return;
  }
  --fileReadNumber_;
  loading_ = true;
  isRefreshing_ = false;
  doRequestMoreData();
}

void NovelNewsPageController::handleReceivedData(const base::Value& reply, int, int result) {
  if (result != 0) {
    TabrinToast::show(kNetworkFailure, true);
  } else if (const std::string tag = checkTag();
             !tag.empty() && reply["VxUploadModule_url"].stringValue().find(tag) != std::string::npos) {
    ++fileReadNumber_;
    ++fileSaveNumber_;
    if (isRefreshing_) {
      newsArray_.clear();
      deleteOldData();
      loading_ = false;
      isRefreshing_ = false;
      fileReadNumber_ = fileSaveNumber_ = 1;
    }
    loading_ = false;
    const base::Value part = reply["homePage"].isDictionary() ? reply["homePage"] : reply["myspace"];
    if (cache_.hasFolder()) {
      saveToFile(part);
      readFile();
    } else {
      // Without a folder the page shows the reply itself.
      const auto items = NovelNewsPageCache::parseNovelNewsData(cache_.parserUIStruct(part));
      newsArray_.insert(newsArray_.end(), items.begin(), items.end());
    }
    if (newsQuiltView_) {
      if (auto footer = newsQuiltView_->loadMoreView()) footer->setNoMoreData(cache_.noMoreData());
      newsQuiltView_->reloadData();
    }
  }
  stopAnimation();
  if (reloading_) {
    reloading_ = false;
    if (refreshHeaderView_ && newsQuiltView_)
      refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*newsQuiltView_);
  }
  if (newsQuiltView_ && newsQuiltView_->pullTableIsLoadingMore()) newsQuiltView_->setPullTableIsLoadingMore(false);
}

void NovelNewsPageController::endLoading() {
  if (newsQuiltView_ && newsQuiltView_->pullTableIsLoadingMore()) newsQuiltView_->setPullTableIsLoadingMore(false);
}

void NovelNewsPageController::insertNews(const std::shared_ptr<News>& news) {
  if (!news) return;
  newsArray_.insert(newsArray_.begin(), news);
  if (newsQuiltView_) newsQuiltView_->reloadData();
}

void NovelNewsPageController::startAnimation() {
  isAnimating_ = true;
  if (!updateImage_) return;
  auto spin = base::make<ui::BasicAnimation>("transform.rotation.z");
  spin->setToValue(31.415926);
  spin->setDuration(3.0);
  spin->setTimingFunction(ui::AnimationCurve::Linear);
  updateImage_->layer().addAnimation(spin, kNovelSpinKey);
}

void NovelNewsPageController::stopAnimation() {
  isAnimating_ = false;
  if (updateImage_) updateImage_->layer().removeAnimationForKey(kNovelSpinKey);
}

// ---- page files ------------------------------------------------------------------------------

bool NovelNewsPageController::saveToFile(const base::Value& part) {
  cache_.setSubpath(folderPath());
  return cache_.saveToFile(part, fileSaveNumber_);
}

bool NovelNewsPageController::readFile() {
  cache_.setSubpath(folderPath());
  return cache_.readFile(fileReadNumber_, newsArray_);
}

void NovelNewsPageController::deleteOldData() {
  cache_.setSubpath(folderPath());
  cache_.deleteOldData();
}

std::string NovelNewsPageController::folderPath() const {
  return NovelNewsPageCache::subpathFor(type, base::format("%d_%@", msgType, group_id));
}

void NovelNewsPageController::getDataFromDB() {
  newsArray_.clear();
  const base::Value rows = Global::sendMessageSync(kTaskMsgReadNewsOfChannel, base::Value(newsType));
  if (auto list = rows.arrayRef()) {
    for (const auto& row : list->items()) {
      auto news = base::make<News>();
      news->newsId = row["_entertainment_id"].stringValue();
      news->cid = row["_entertainment_cid"].stringValue();
      news->title = row["_entertainment_title"].stringValue();
      news->time = row["_entertainment_time"].stringValue();
      news->summary = row["_entertainment_summary"].stringValue();
      const auto or100 = [&row](const char* key, const char* fallback) {
        return row[key].isPresent() ? row[key].stringValue() : std::string(fallback);
      };
      news->md_w = or100("_entertainment_md_w", "143");
      news->sm_w = or100("_entertainment_sm_w", "143");
      news->md_h = or100("_entertainment_md_h", "100");
      news->sm_h = or100("_entertainment_sm_h", "100");
      auto counts = base::make<RealTimeInfo>();
      counts->commendation_count = row["_entertainment_commendation_count"].stringValue();
      counts->comment_count = row["_entertainment_comment_count"].stringValue();
      counts->share_count = row["_entertainment_share_count"].stringValue();
      news->realtimeInfo = counts;
      const std::string source = novelLastSource(row["_entertainment_image"].stringValue());
      news->image = source;
      const bool small = base::Value(news->sm_w).intValue() > 143;
      if (!source.empty()) news->imageURL = source + (small ? "_sm" : "_md");
      if (small) {
        news->sm_h = novelScaled(base::Value(news->sm_h), base::Value(news->sm_w));
        news->sm_w = "143";
      } else {
        news->md_h = novelScaled(base::Value(news->md_h), base::Value(news->md_w));
        news->md_w = "143";
      }
      newsArray_.push_back(std::move(news));
    }
  }
  NovelNewsPageCache::sortNewestFirst(newsArray_);
  if (newsQuiltView_) newsQuiltView_->reloadData();
  loading_ = false;
}

// ---- waterfall -------------------------------------------------------------------------------

std::int32_t NovelNewsPageController::quiltViewNumberOfCells(TMQuiltView&) {
  return static_cast<std::int32_t>(newsArray_.size());
}

std::shared_ptr<TMQuiltViewCell> NovelNewsPageController::cellAtIndexPath(TMQuiltView& quiltView,
                                                                          const ui::IndexPath& indexPath) {
  auto item = itemAtRow(indexPath.row);
  if (!item) return nullptr;
  auto cell = std::dynamic_pointer_cast<TMPhotoQuiltViewCell>(
      quiltView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier));
  if (!cell) cell = TMPhotoQuiltViewCell::create(kCellIdentifier);
  cell->loadData(item);
  cell->setTag(static_cast<std::int32_t>(indexPath.row));
  return cell;
}

double NovelNewsPageController::heightForCellAtIndexPath(TMQuiltView&, const ui::IndexPath& indexPath) {
  return HomeFeedTileHeights::heightForItem(itemAtRow(indexPath.row));
}

void NovelNewsPageController::didSelectSpecialCellAtIndexPath(TMQuiltView&, const ui::IndexPath& indexPath) {
  auto item = itemAtRow(indexPath.row);
  if (!item) return;
  if (!item->cid.empty()) {
    selectNews(item);
    return;
  }
  HomeFeedItemOpener opener(navigationController(), nullptr);
  if (News::intOf(item->message_type) == kNovelTopicMessageType) {
    opener.open(HomeFeedItemOpener::kPostBrowser,
                base::Value::dictionary({{"messageData", base::Value(HomeFeedItemOpener::postRecord(
                                                             *item, HomeFeedItemOpener::PostKind::Topic))},
                                         {"usedForType", base::Value(1)},
                                         {"isInSpecialArea", base::Value(false)}}));
    return;
  }
  auto student = base::make<DMStudent>();
  if (item->spaceContent) {
    student->user_id = item->spaceContent->publisher;
    student->name = item->spaceContent->name;
    student->avatar = item->spaceContent->avatar;
  }
  opener.open(HomeFeedItemOpener::kSpace, base::Value::dictionary({{"student", base::Value(student)}}));
}

void NovelNewsPageController::selectNews(const std::shared_ptr<News>& news) {
  HomeFeedItemOpener(navigationController(), nullptr).openBody(*news);
}

void NovelNewsPageController::pullPsCollectionViewDidTriggerLoadMore(TMQuiltView&) { requestMoreData(); }

void NovelNewsPageController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (newsQuiltView_ && &scrollView == newsQuiltView_.get())
    PullViewScrollRelay::didScroll(scrollView, refreshHeaderView_.get(), newsQuiltView_->loadMoreView().get());
}

void NovelNewsPageController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (newsQuiltView_ && &scrollView == newsQuiltView_.get())
    PullViewScrollRelay::didEndDragging(scrollView, refreshHeaderView_.get(), newsQuiltView_->loadMoreView().get());
}

// ---- pull-to-refresh -------------------------------------------------------------------------

void NovelNewsPageController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  reloading_ = true;
  requestLatestData();
}

bool NovelNewsPageController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) {
  return reloading_;
}

std::optional<double> NovelNewsPageController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  return base::Clock::now();
}
