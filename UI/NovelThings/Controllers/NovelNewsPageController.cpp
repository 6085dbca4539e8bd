/*
 * Runs one waterfall page of campus posts or news. The page kind, fixed at set-up, picks the
 * request path, the cache folder and the test for the page's own replies, so the three agree.
 * Set-up sends a refresh at once; when the view loads, file 1 from the last visit fills a still
 * empty list until the reply arrives. Loading more tries the next file before asking the server.
 * One flag, set before a request goes out, tells the reply handler whether to replace the list or
 * append to it.
 */
#include "UI/NovelThings/Controllers/NovelNewsPageController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/MarkupPictureSource.h"
#include "Toolkit/PersistentDirectory.h"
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

BASE_REGISTER_CLASS(NovelNewsPageController, TabrinContainerController)

namespace {

// A tap on the bottom strip of a post of this type opens the topic; for other posts it opens the
// author's space.
constexpr int kNovelTopicMessageType = 15;
// The same width as the "143" texts used for the database rows below.
constexpr double kNovelTileWidth = 143;

// The height at the column's width, "%d" of its integer part; "100" for a width or height that
// gives no finite, representable quotient.
std::string novelScaled(const std::string& h, const std::string& w) {
  // Height 300 at width 286 gives 300 * 143 / 286 = 150. A width of 0 gives NAN and so "100", and
  // the bound of 1e9 keeps the cast to int within its range.
  const double width = base::Value(w).doubleValue();
  const double scaled = width > 0 ? std::floor(base::Value(h).doubleValue() * kNovelTileWidth / width) : NAN;
  return std::isfinite(scaled) && std::fabs(scaled) < 1e9 ? base::format("%d", static_cast<int>(scaled)) : "100";
}

// The path of a request URL as sent ("" for text that is no URL).
std::string novelRequestPath(const std::string& url) {
  // Query and host are dropped, so the first and the older pages of one list have the same path.
  const std::optional<net::Url> parsed = net::Url::parse(url);
  return parsed ? parsed->encodedPath() : std::string();
}

}  // namespace

NovelNewsPageController::NovelNewsPageController() = default;
NovelNewsPageController::~NovelNewsPageController() = default;

// ---- kinds ----------------------------------------------------------------------------------

NovelNewsPageController::Kind NovelNewsPageController::kindOf(int creation, int argument) {
  // The first number says which set-up method asks, the second is its argument. An empty title in
  // the result means the page title is not set from here.
  switch (creation) {
    case 0:
      switch (argument) {
        // These arguments are positions, not type numbers, and the two differ: 3 stands for type 6
        // and 4 for type 5. An unknown position gives number 0, whereas the other creations pass
        // their argument through.
        case 1: return {"图片帖子", "", 3};
        case 2: return {"音乐帖子", "", 4};
        case 3: return {"语音帖子", "", 6};
        case 4: return {"视频帖子", "", 5};
        case 5: return {"文字帖子", "", 28};
        default: return {"", "", 0};
      }
    case 1:
      switch (argument) {
        case 56: return {"猎奇", "InfoAreaTechnologyr", argument};
        case 57: return {"萌物", "InfoAreaPet", argument};
        case 58: return {"美图", "InfoAreaTour", argument};
        case 59: return {"绘声绘影", "InfoAreaBagua", argument};
        default: return {"", "", argument};
      }
    case 2:
      switch (argument) {
        case 11: return {"情感", "InfoAreaHumor", argument};
        case 12: return {"新事", "InfoAreaLove", argument};
        case 13: return {"生活", "InfoAreaLove", argument};
        case 14: return {"求助", "InfoAreaLove", argument};
        case 15: return {"跳蚤市场", "InfoAreaLove", argument};
        case 16: return {"吃货", "InfoAreaFoods", argument};
        case 17: return {"自拍", "InfoAreaLove", argument};
        case 18: return {"学习职场", "InfoAreaLove", argument};
        case 19: return {"搞笑", "InfoAreaLove", argument};
        default: return {"", "", argument};
      }
    default:
      return {argument == 1608 ? "新生宝典" : "", "", argument};
  }
}

// Stores the number in the one field that belongs to the page kind. It has to run before any
// request or file access, because checkTag and folderPath read these fields.
void NovelNewsPageController::setKind(int pageKind, int creation, int argument) {
  const Kind kind = kindOf(creation, argument);
  type = pageKind;
  if (pageKind == kMainPageKind) {
    mainPageType = kind.number;
  } else if (pageKind == kNewsAreaPage) {
    newsType = kind.number;
  } else {
    msgType = kind.number;
  }
  if (*kind.title) setTitle(kind.title);
  setTrackedViewName(kind.trackedName ? kind.trackedName : "");
}

void NovelNewsPageController::initWithMainPageType(int argument) {
  setKind(kMainPageKind, 0, argument);
  // The creation page is a refresh too: its reply replaces what the files showed.
  isRefreshing_ = true;
  // "after=1" asks for the newest page, while older pages are asked for with "before" and the
  // paging mark.
  sendMessage(kTaskMsgMainPageFirst,
              base::Value(ApiURL::user(base::format("/campus/myspace/home/%d", mainPageType) + "?after=1&v=2&limit=30")));
}

// Areas and topics both use the news area kind and share newsType, the request path and the folder
// scheme. Their listed numbers, 56 to 59 and 11 to 19, do not overlap.
void NovelNewsPageController::initWithNewsType(int area) {
  setKind(kNewsAreaPage, 1, area);
  requestLatestData();
}

void NovelNewsPageController::initWithCustomTipsType(int topic) {
  setKind(kNewsAreaPage, 2, topic);
  requestLatestData();
}

void NovelNewsPageController::initWithMessageType(int messageType) {
  setKind(kMessageKindPage, 3, messageType);
  // The group id is part of the request path, so it is taken before the request is built. Without
  // a current student the field keeps the value it had.
  if (auto student = DMStudent::currentStudent()) group_id = student->school_group_id;
  requestLatestData();
}

void NovelNewsPageController::initWithJS(const base::Value& argument) {
  // When both keys are given, "messageType" wins.
  if (argument["messageType"].isPresent()) {
    initWithMessageType(argument["messageType"].intValue());
  } else {
    initWithNewsType(argument["newsType"].intValue());
  }
}

// The path that identifies this page's list, used to build its requests and to recognise its
// replies. It is empty for an unknown kind, and then no request is sent.
std::string NovelNewsPageController::checkTag() const {
  switch (type) {
    case kMainPageKind:
      return base::format("/campus/myspace/home/%d", mainPageType);
    case kNewsAreaPage:
      return base::format("/campus/myspace/homepage/%d", newsType);
    case kMessageKindPage:
      // ApiURL::make gives a full address here, so the base is cut off to get a path like the
      // other kinds have. Group 77 with message type 1608 gives "/campus/myspace/77/1608".
      return ApiURL::make("/campus/myspace/%@", {group_id}).substr(ApiURL::base().size()) +
             base::format("/%d", msgType);
    default:
      return "";
  }
}

void NovelNewsPageController::doRequestLatestData() {
  const std::string tag = checkTag();
  if (tag.empty()) return;
  sendMessage(kTaskMsgNewsChannelsFirst, base::Value(ApiURL::user(tag) + base::format("?after=1&limit=%d", kPageLimit)));
}

void NovelNewsPageController::doRequestMoreData() {
  const std::string tag = checkTag();
  if (tag.empty()) return;
  // Some kinds reuse the message type of the first page. That does no harm to paging, as the reply
  // handler goes by isRefreshing_ and not by the type.
  switch (type) {
    case kMainPageKind:
      sendMessage(kTaskMsgMainPageFirst, base::Value(ApiURL::user(tag + "?before=%@&v=2&limit=30", {beforeTime()})));
      break;
    case kNewsAreaPage:
      sendMessage(kTaskMsgNewsChannelsMore,
                  base::Value(ApiURL::user(tag + "?&before=%@" + base::format("&limit=%d", kPageLimit), {beforeTime()})));
      break;
    case kMessageKindPage:
      sendMessage(kTaskMsgMainPageFirst, base::Value(ApiURL::user(tag + "?before=%@&limit=30", {beforeTime()})));
      break;
    default:
      break;
  }
}

// Replies are matched by path, so a refresh and a load-more of this list are both accepted.
bool NovelNewsPageController::isOwnResult(const base::Value& result, bool failed) const {
  const base::Value url = result["VxUploadModule_url"];
  // A failure that names no address may be this page's own. It is accepted so that the spinner and
  // the loading states are ended.
  if (failed && !url.isPresent()) return true;
  const std::string tag = checkTag();
  if (tag.empty() || !url.isString()) return false;
  const std::string mine = novelRequestPath(ApiURL::user(tag.front() == '/' ? tag : "/" + tag));
  // The emptiness test matters: text that is no URL also gives an empty path, and two empty paths
  // would otherwise count as a match.
  return !mine.empty() && novelRequestPath(url.string()) == mine;
}

// Rows from the view are checked against the list as it is now; a row beyond it gives null, which
// the cell and press code test for.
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
  // Hidden until the activity row of a tap shows it.
  progressHUB_ = ui::ProgressHUD::create(view());
}

void NovelNewsPageController::viewDidAppear(bool animated) {
  TabrinContainerController::viewDidAppear(animated);
  // Draws the tiles again on every return, so a change made to an item while another page covered
  // this one becomes visible.
  if (newsQuiltView_) newsQuiltView_->reloadData();
}

void NovelNewsPageController::createMain() {
  // Comes first because the spin started further down needs the icon this creates.
  createUpdateButton();
  const gfx::Rect area = contentView()->contentArea();
  auto container = ui::View::create(area);
  container->setClipsToBounds(false);
  container->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  contentView()->addSubview(container);
  // The columns are laid out for the screen's width.
  const gfx::Rect frame(0, 0, gfx::Screen::width(), area.height());
  newsQuiltView_ = TMQuiltView::create(frame);
  newsQuiltView_->setCenter(gfx::Point(container->bounds().midX(), container->bounds().midY()));
  newsQuiltView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // The page must already be owned by a shared_ptr here. The views get weak references, since the
  // page owns them and strong ones would form a cycle.
  auto me = std::static_pointer_cast<NovelNewsPageController>(shared_from_this());
  newsQuiltView_->setDataSource(std::weak_ptr<TMQuiltViewDataSource>(me));
  newsQuiltView_->setDelegate(std::weak_ptr<TMQuiltViewDelegate>(me));
  newsQuiltView_->setM_delegate(std::weak_ptr<TMQuiltViewDelegate>(me));
  newsQuiltView_->setShowsVerticalScrollIndicator(true);
  newsQuiltView_->setPullArrowImage(gfx::Image::named("blackArrow"));
  newsQuiltView_->setPullBackgroundColor(gfx::Color::darkGray());
  newsQuiltView_->setPullTextColor(gfx::Color::darkGray());
  if (auto footer = newsQuiltView_->loadMoreView()) {
    if (footer->loadMoreBg()) footer->loadMoreBg()->setImage(nullptr);
    const gfx::Color clear = gfx::Color::clear();
    const gfx::Color gray = gfx::Color::gray();
    footer->setBackgroundColor(&clear, &gray, gfx::Image::named("blackArrow"));
  }
  newsQuiltView_->setQuiltViewType(1);
  // The tiles stand on the page's own ground.
  if (newsQuiltView_->backGroundView()) newsQuiltView_->backGroundView()->removeFromSuperview();
  newsQuiltView_->setBackGroundView(nullptr);
  container->addSubview(newsQuiltView_);
  // The header stands directly above the visible top: with a height of 460 it reaches from -460 to
  // 0, so it only shows when the list is pulled down.
  if (!refreshHeaderView_) {
    const double h = newsQuiltView_->bounds().height();
    refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -h, gfx::Screen::width(), h));
    refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(me));
    // The qualified name calls the plain view's setter, past anything the header class declares
    // under the same name.
    refreshHeaderView_->ui::View::setBackgroundColor(gfx::Color::clear());
    newsQuiltView_->addSubview(refreshHeaderView_);
  }
  refreshHeaderView_->refreshLastUpdatedDate();
  // A load started before the icon existed could only be recorded in loading_; its spin is started
  // now.
  if (loading_) startAnimation();
  // Numbering begins at 1 on every opening, so the read below shows the first page kept from an
  // earlier visit.
  fileReadNumber_ = fileSaveNumber_ = 1;
  // A reply that came before the view already shows its page: reading file 1 again would
  // show it twice.
  if (newsArray_.empty()) readFile();
  newsQuiltView_->reloadData();
}

// Without a navigation bar there is neither icon nor button, and the animation code below allows
// for the missing icon.
void NovelNewsPageController::createUpdateButton() {
  auto bar = tabrinNavigationBar();
  if (!bar) return;
  updateImage_ = ui::ImageView::create(gfx::Rect(265, 12, 26, 26));
  updateImage_->setImage(gfx::Image::named(kUpdatePicture));
  updateImage_->setBackgroundColor(gfx::Color::clear());
  updateImage_->setUserInteractionEnabled(true);
  bar->addSubview(updateImage_);
  // The clear button spans x 250 to 310 around the icon at 265 to 291, which gives the finger a
  // larger target. Added after the icon, it lies above it.
  updateBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(250, 0, 60, 44));
  updateBtn_->setBackgroundColor(gfx::Color::clear());
  updateBtn_->setExclusiveTouch(true);
  // The page holds the button and the button holds this action, so the action keeps only a weak
  // reference and does nothing once the page is gone.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  updateBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = std::static_pointer_cast<NovelNewsPageController>(weakSelf.lock())) me->clickRefreshBtn();
      },
      ui::kControlEventTouchUpInside);
  bar->addSubview(updateBtn_);
}

// First and older pages go through one handler. Every message is answered with false, handled here
// or not.
bool NovelNewsPageController::handleMessage(int messageType, int result, base::Value arg) {
  switch (messageType) {
    case kTaskMsgMainPageFirst:
    case kTaskMsgNewsChannelsFirst:
    case kTaskMsgNewsChannelsMore:
      handleReceivedData(arg, messageType, result);
      break;
    case kTaskMsgActivityInformationAnswer:
      // The answer to the activity row of a tap; the home opens the activity.
      if (progressHUB_) progressHUB_->hide(true);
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
  // Set before the request is sent, because the reply handler reads it to decide that the list is
  // replaced.
  isRefreshing_ = true;
  doRequestLatestData();
}

void NovelNewsPageController::clickRefreshBtn() {
  // Further taps are ignored while the icon spins. The flag falls when the reply comes or when the
  // animation runs out, whichever is first.
  if (isAnimating_) return;
  startAnimation();
  requestLatestData();
}

// Serves an older page from disk when there is one and asks the server otherwise. Without a paging
// mark there is nothing to ask for, so only the footer's loading state is ended.
void NovelNewsPageController::requestMoreData() {
  if (beforeTime().empty()) {
    endLoading();
    return;
  }
  ++fileReadNumber_;
  if (readFile()) {
    if (newsQuiltView_) newsQuiltView_->reloadData();
    // The items are already listed; only the end of the footer's loading state is delayed.
    base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { endLoading(); });
    return;
  }
  // Taken back because the reply handler counts up itself. After a refresh with file 1 read, 2 is
  // tried and missed, the number returns to 1, and the reply then makes it 2.
  --fileReadNumber_;
  setLoading(true);
  // The reply must be appended behind the pages already shown.
  isRefreshing_ = false;
  doRequestMoreData();
}

// Takes the reply of a refresh or a load-more. A failure leaves list, files and numbers untouched
// and shows a toast; the loading states at the end are closed in both cases.
void NovelNewsPageController::handleReceivedData(const base::Value& reply, int, int result) {
  // Another page's answer, failed or not, is none of this page's business.
  if (!isOwnResult(reply, result != 0)) return;
  if (result != 0) {
    TabrinToast::show(kNetworkFailure, true);
  } else {
    ++fileReadNumber_;
    ++fileSaveNumber_;
    // Kept in a local because the member is cleared below, while the footer still needs to know
    // whether this was a refresh.
    const bool refresh = isRefreshing_;
    if (refresh) {
      // The list and the files go together, so no old page is left behind the new file 1 to be
      // paged into later.
      newsArray_.clear();
      deleteOldData();
      loading_ = false;
      isRefreshing_ = false;
      fileReadNumber_ = fileSaveNumber_ = 1;
    }
    const base::Value part = reply["homePage"].isDictionary() ? reply["homePage"] : reply["myspace"];
    if (part.isDictionary()) {
      if (!folderPath().empty()) {
        // Written first and read back at once: the page shows what the file holds, the same as it
        // will on the next visit.
        saveToFile(part);
        readFile();
      } else {
        // Without a folder the page shows the reply itself.
        const auto items = NovelNewsPageCache::parseNovelNewsData(cache_.parserUIStruct(part));
        newsArray_.insert(newsArray_.end(), items.begin(), items.end());
      }
      if (newsQuiltView_) {
        // The end of the list stays ended, unless a refresh finds older pages again.
        if (auto footer = newsQuiltView_->loadMoreView()) {
          if (cache_.noMoreData()) {
            footer->setNoMoreData(true);
          } else if (refresh) {
            footer->setNoMoreData(false);
          }
        }
        newsQuiltView_->reloadData();
      }
      setLoading(false);
    }
  }
  stopAnimation();
  if (reloading_) {
    // Cleared before the header is told, so that a header asking whether a load is running gets
    // the answer no.
    reloading_ = false;
    if (refreshHeaderView_ && newsQuiltView_)
      refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*newsQuiltView_);
  }
  endLoading();
}

void NovelNewsPageController::endLoading() {
  // Does nothing when the footer is not loading, so the several callers need not check.
  if (newsQuiltView_ && newsQuiltView_->pullTableIsLoadingMore()) newsQuiltView_->setPullTableIsLoadingMore(false);
}

// Puts the item in front of the list in memory only. No page file is changed, and the next
// successful refresh drops it along with the rest.
void NovelNewsPageController::insertNews(const std::shared_ptr<News>& news) {
  if (!news) return;
  newsArray_.insert(newsArray_.begin(), news);
  if (newsQuiltView_) newsQuiltView_->reloadData();
}

// The icon reacts only to a change of state, so repeated calls with the same value do not restart
// the spin. The state is recorded even without an icon.
void NovelNewsPageController::setLoading(bool loading) {
  if (updateImage_) {
    if (!loading && loading_) updateImage_->layer().removeAllAnimations();
    if (loading && !loading_) startAnimation();
  }
  loading_ = loading;
}

void NovelNewsPageController::startAnimation() {
  if (!updateImage_) {
    // A page without the icon still keeps the update button quiet until the answer.
    isAnimating_ = true;
    return;
  }
  auto me = std::static_pointer_cast<NovelNewsPageController>(shared_from_this());
  auto spin = base::make<ui::BasicAnimation>("transform.rotation.z");
  // 31.415926 is ten times pi, five full turns in the three seconds of one run.
  spin->setToValue(31.415926);
  spin->setDuration(3.0);
  spin->setTimingFunction(ui::AnimationCurve::Linear);
  spin->setDelegate(std::weak_ptr<ui::AnimationDelegate>(me));
  auto group = base::make<ui::AnimationGroup>();
  group->setAnimations({spin});
  group->setDuration(3.0);
  group->setAutoreverses(false);
  // Six runs of three seconds make 18 seconds. If no reply has come by then the animation ends by
  // itself, and the update button can be used again.
  group->setRepeatCount(6);
  group->setDelegate(std::weak_ptr<ui::AnimationDelegate>(me));
  updateImage_->layer().addAnimation(group, kSpinKey);
}

void NovelNewsPageController::stopAnimation() {
  if (updateImage_) updateImage_->layer().removeAllAnimations();
  // Cleared here as well as in the animation callback, because a page without the icon has no
  // animation to report its end.
  isAnimating_ = false;
}

void NovelNewsPageController::animationDidStart(ui::Animation&) { isAnimating_ = true; }

void NovelNewsPageController::animationDidStop(ui::Animation&, bool) { isAnimating_ = false; }

// ---- page files ------------------------------------------------------------------------------

bool NovelNewsPageController::saveToFile(const base::Value& part) {
  // The folder is worked out anew before each file operation, so it always fits the page's current
  // kind, number and group.
  cache_.setSubpath(folderPath());
  return cache_.saveToFile(part, fileSaveNumber_);
}

bool NovelNewsPageController::readFile() {
  cache_.setSubpath(folderPath());
  // Appends to the list shown; callers that want a fresh list clear it before.
  return cache_.readFile(fileReadNumber_, newsArray_);
}

void NovelNewsPageController::deleteOldData() {
  cache_.setSubpath(folderPath());
  cache_.deleteOldData();
}

// The page kind is a path level of its own, so equal numbers of different kinds do not share
// files.
std::string NovelNewsPageController::folderPath() const {
  switch (type) {
    case kMainPageKind:
      return NovelNewsPageCache::subpathFor(type, base::format("%d", mainPageType));
    case kNewsAreaPage:
      return NovelNewsPageCache::subpathFor(type, base::format("%d", newsType));
    case kMessageKindPage:
      // The group id is the server's: a folder is named after it only when it is a plain id.
      if (!PersistentDirectory::isPlainId(group_id)) return "";
      // The files differ per group as well as per type: type 1608 in group 77 gives the name
      // "1608_77".
      return NovelNewsPageCache::subpathFor(type, base::format("%d_%@", msgType, group_id));
    default:
      return "";
  }
}

// Replaces the list with the rows kept for the channel newsType, bypassing the page files. The
// paging mark and the file numbers are not touched.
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
      // The caller chooses the fallback: 143 for a missing width, 100 for a missing height.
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
      // The markup's last started element names the picture.
      const std::string source = MarkupPictureSource::lastSource(row["_entertainment_image"].stringValue());
      news->setImage(source);
      // A small picture wider than the tile is enough, otherwise the medium one is used. A missing
      // width became "143" above and so selects the medium picture.
      const bool small = base::Value(news->sm_w).intValue() > 143;
      if (!source.empty()) news->imageURL = source + (small ? "_sm" : "_md");
      if (small) {
        // Only the size of the chosen picture is scaled. A small picture of 286 by 300 becomes 143
        // by 150, while the medium size stays as stored.
        news->sm_h = novelScaled(news->sm_h, news->sm_w);
        news->sm_w = "143";
      } else {
        news->md_h = novelScaled(news->md_h, news->md_w);
        news->md_w = "143";
      }
      newsArray_.push_back(std::move(news));
    }
  }
  // The order of the rows is not relied on; they get the same order as items from page files.
  NovelNewsPageCache::sortNewestFirst(newsArray_);
  if (newsQuiltView_) newsQuiltView_->reloadData();
  setLoading(false);
}

// ---- waterfall -------------------------------------------------------------------------------

std::int32_t NovelNewsPageController::quiltViewNumberOfCells(TMQuiltView&) {
  return static_cast<std::int32_t>(newsArray_.size());
}

std::shared_ptr<TMQuiltViewCell> NovelNewsPageController::cellAtIndexPath(TMQuiltView& quiltView,
                                                                          const ui::IndexPath& indexPath) {
  auto item = itemAtRow(indexPath.row);
  if (!item) return nullptr;
  // A reused cell of another class gives null through the cast and is replaced by a new one, just
  // as when no cell is waiting for reuse.
  auto cell = std::dynamic_pointer_cast<TMPhotoQuiltViewCell>(
      quiltView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier));
  if (!cell) cell = TMPhotoQuiltViewCell::create(kCellIdentifier);
  cell->loadData(item);
  // The tag is the row at the time of loading, so it is renewed each time a cell is reused.
  cell->setTag(static_cast<std::int32_t>(indexPath.row));
  return cell;
}

double NovelNewsPageController::heightForCellAtIndexPath(TMQuiltView&, const ui::IndexPath& indexPath) {
  // Every tile of this page has the plain footer under its picture and title.
  return HomeFeedTileHeights::heightForItem(itemAtRow(indexPath.row),
                                            HomeFeedTileHeights::kFooter + HomeFeedTileHeights::kGap);
}

// ---- selection -------------------------------------------------------------------------------

gfx::Rect NovelNewsPageController::pressFrame(const News& item, const gfx::Size& size, bool bottomStrip) {
  const double w = size.width;
  const double h = size.height;
  // News is marked over the whole tile wherever it was touched; a post is marked in two zones. On
  // a 143 by 200 tile a post's upper zone is (4, 3, 132, 155) and its strip (4, 157, 132, 45).
  if (!item.cid.empty()) return gfx::Rect(4, 3, w - 11, h - 4);
  return bottomStrip ? gfx::Rect(4, h - 43, w - 11, 45) : gfx::Rect(4, 3, w - 11, h - 45);
}

void NovelNewsPageController::press(TMQuiltView& quiltView, const ui::IndexPath& indexPath, bool bottomStrip) {
  // The item under the finger now is the one a tap opens, whatever the list holds by then.
  touchedRow_ = indexPath.row;
  // Stored before the cell is looked up, so the tap still finds its item when there is no cell to
  // mark.
  touched_ = itemAtRow(indexPath.row);
  auto cell = quiltView.cellAtIndexPath(indexPath);
  if (!cell || !touched_) return;
  auto overlay = ui::View::create(pressFrame(*touched_, cell->frame().size, bottomStrip));
  overlay->setBackgroundColor(gfx::Color::clear());
  overlay->layer().setBackgroundColor(gfx::Color::fromRGB255(104, 209, 250));
  overlay->setAlpha(0.3);
  overlay->layer().setCornerRadius(3);
  overlay->setClipsToBounds(true);
  cell->addSubview(overlay);
  cell->bringSubviewToFront(overlay.get());
  // Each overlay goes on its own schedule, whatever happens to the page meanwhile.
  std::weak_ptr<ui::View> weakOverlay = overlay;
  base::MainLoop::current().postDelayed(kPressSeconds, [weakOverlay] {
    if (auto view = weakOverlay.lock()) view->removeFromSuperview();
  });
}

std::shared_ptr<News> NovelNewsPageController::touchedItem(const ui::IndexPath& indexPath) const {
  // The remembered item counts only for the row that was pressed. If an item is inserted in front
  // between press and tap, the same row still opens what was under the finger. The sign is tested
  // before the cast, as a negative row would turn into a huge one.
  if (touched_ && touchedRow_ >= 0 && static_cast<std::size_t>(touchedRow_) == indexPath.row) return touched_;
  return itemAtRow(indexPath.row);
}

void NovelNewsPageController::willSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  press(quiltView, indexPath, false);
}

void NovelNewsPageController::willSelectSpecialCellAtIndexPath(TMQuiltView& quiltView,
                                                               const ui::IndexPath& indexPath) {
  press(quiltView, indexPath, true);
}

void NovelNewsPageController::didSelectCellAtIndexPath(TMQuiltView&, const ui::IndexPath& indexPath) {
  auto item = touchedItem(indexPath);
  // Dropped once used, so a later tap without a press of its own goes by the list.
  touched_.reset();
  TLOG_DEBUG("indexPath = %d", static_cast<int>(indexPath.row));
  if (item) selectNews(item);
}

// The strip leads to three places: news opens as it does from the rest of the tile, a topic post
// opens its topic, and any other post opens its author's space.
void NovelNewsPageController::didSelectSpecialCellAtIndexPath(TMQuiltView&, const ui::IndexPath& indexPath) {
  auto item = touchedItem(indexPath);
  touched_.reset();
  if (!item) return;
  if (!item->cid.empty()) {
    selectNews(item);
    return;
  }
  HomeFeedItemOpener opener(navigationController(), nullptr);
  if (News::intOf(item->message_type) == kNovelTopicMessageType) {
    opener.openPost(HomeFeedItemOpener::postRecord(*item, HomeFeedItemOpener::PostKind::Topic), false);
    return;
  }
  // The author is put together from the post's own details. Without them the student is passed on
  // with none of these fields set.
  auto student = base::make<DMStudent>();
  if (item->spaceContent) {
    student->user_id = item->spaceContent->publisher;
    student->name = item->spaceContent->name;
    student->avatar = item->spaceContent->avatar;
  }
  opener.open(HomeFeedItemOpener::kSpace, base::Value::dictionary({{"student", base::Value(student)}}));
}

void NovelNewsPageController::selectNews(const std::shared_ptr<News>& news) {
  if (!news) return;
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // Opens on a later turn of the main loop, after the tap callback has returned. The item is held
  // strongly so a refresh cannot take it away; the page is held weakly and nothing opens if it is
  // gone.
  base::MainLoop::current().post(weakSelf, [weakSelf, news] {
    auto page = std::static_pointer_cast<NovelNewsPageController>(weakSelf.lock());
    if (!page) return;
    HomeFeedItemOpener(page->navigationController(), nullptr).openWaterfall(*news, *page, page->progressHUB_.get());
  });
}

void NovelNewsPageController::pullPsCollectionViewDidTriggerLoadMore(TMQuiltView&) { requestMoreData(); }

void NovelNewsPageController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Movements of any other scroll view are ignored, since the header and footer belong to the
  // waterfall alone.
  if (newsQuiltView_ && &scrollView == newsQuiltView_.get())
    PullViewScrollRelay::didScroll(scrollView, refreshHeaderView_.get(), newsQuiltView_->loadMoreView().get());
}

void NovelNewsPageController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (newsQuiltView_ && &scrollView == newsQuiltView_.get())
    PullViewScrollRelay::didEndDragging(scrollView, refreshHeaderView_.get(), newsQuiltView_->loadMoreView().get());
}

// ---- pull-to-refresh -------------------------------------------------------------------------

void NovelNewsPageController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  // Stays set until a reply accepted as this page's own arrives, so the header keeps its loading
  // state while replies of other pages pass by.
  reloading_ = true;
  requestLatestData();
}

bool NovelNewsPageController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) {
  return reloading_;
}

std::optional<double> NovelNewsPageController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  // No time of the last load is stored; the header gets the moment at which it asks.
  return base::Clock::now();
}
