/*
 * Shows the ball area as a waterfall of tiles, loads it page by page and leads to throwing a new
 * ball. Requests go out through sendMessage and come back in handleMessage, which sorts them into
 * page replies, the lucky range and newly published posts. A page reply is first saved to a
 * numbered file and then read back into itemArray_, from which the quilt takes its tiles. The two
 * file counters are shared by all instances, and isRefreshing_ decides whether a reply replaces
 * the list or extends it.
 */
#include "UI/Xiuqiu/Controllers/XiuqiuMainController.h"

#include <cmath>
#include <utility>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Activity/Controllers/ActivityWallFeed.h"
#include "UI/Common/Views/PinnedBarBand.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/Main/Controller/HomeFeedTileHeights.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Main/View/PullViewScrollRelay.h"
#include "UI/Xiuqiu/Controllers/XiuqiuEditorOpener.h"
#include "UI/Xiuqiu/Models/XiuqiuLuckyNumber.h"
#include "UI/Xiuqiu/Views/XiuQiuViewCell.h"
#include "UI/Xiuqiu/Views/XiuqiuQuiltView.h"

BASE_REGISTER_CLASS(XiuqiuMainController, BaseViewController)

namespace {

// Compared with the numeric type of a published post; didSelectCellAtIndexPath makes the same test
// on an item's text field.
constexpr int kBallMessageType = 14;
constexpr const char* kBallAreaPath = "/myspace/14/area";

// Shared by every waterfall screen: the file written next and the file read last.
int gBallFileSaveNumber = 1;
int gBallFileReadNumber = 1;

// Builds a transparent button that calls the given member function. The owner is held weakly
// because it owns the header strip that holds the button; once it is gone, a tap does nothing.
std::shared_ptr<ui::Button> ballHeaderButton(const std::shared_ptr<XiuqiuMainController>& owner, const gfx::Rect& frame,
                                             void (XiuqiuMainController::*action)()) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<base::Object> weak = owner;
  button->addTarget(
      weak,
      [weak, action](ui::Control&) {
        if (auto me = std::static_pointer_cast<XiuqiuMainController>(weak.lock())) ((*me).*action)();
      },
      ui::kControlEventTouchUpInside);
  return button;
}

// The height of a picture scaled to `width`.
double ballScaledHeight(const std::shared_ptr<gfx::Image>& image, double width) {
  // A missing picture or one of zero width gives 0, which also avoids dividing by zero. Otherwise
  // the result is rounded down: 640 by 88 scaled to 316 gives 43.45, so 43.
  if (!image) return 0;
  const gfx::Size size = image->size();
  return size.width > 0 ? std::floor(size.height * width / size.width) : 0;
}

}  // namespace

XiuqiuMainController::XiuqiuMainController() = default;
XiuqiuMainController::~XiuqiuMainController() = default;

int XiuqiuMainController::fileSaveNumber() { return gBallFileSaveNumber; }
int XiuqiuMainController::fileReadNumber() { return gBallFileReadNumber; }

void XiuqiuMainController::didInit() {
  BaseViewController::didInit();
  // The first page is on its way before the view exists.
  requestLatestXiuQiu();
}

// This screen takes no arguments.
void XiuqiuMainController::initWithJS(const base::Value& argument) { (void)argument; }

std::string XiuqiuMainController::firstPageURL() { return ApiURL::user(kBallAreaPath) + "?after=1&limit=10"; }

std::string XiuqiuMainController::nextPageURL() const {
  // The time comes from the cache, so the request continues from the pages read so far.
  // requestMoreXiuQiuList checks that it is not empty before calling this.
  return ApiURL::user(std::string(kBallAreaPath) + "?before=%@&limit=30", {cache_.beforeTime()});
}

std::string XiuqiuMainController::rangeURL() { return ApiURL::user("/myspace/word?type=2"); }

void XiuqiuMainController::requestLatestXiuQiu() {
  // Set before sending, so that handlePage replaces the list with this reply and
  // requestMoreXiuQiuList asks for nothing in the meantime.
  isRefreshing_ = true;
  sendMessage(kTaskMsgBallArea, base::Value(firstPageURL()));
}

void XiuqiuMainController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::patternImage(gfx::Image::named("main_page_bg_view")));
  const gfx::Rect bounds = view()->bounds();
  const double width = ui::Screen::mainScreen().bounds().width();

  auto back = gfx::Image::named("bollarea_back");
  auto backdrop = ui::ImageView::create(back);
  backdrop->setFrame(gfx::Rect(0, 0, width, ballScaledHeight(back, width)));
  view()->addSubview(backdrop);

  const double y = kHeaderTop;
  auto headImage = gfx::Image::named("common_head");
  headerStrip_ = ui::ImageView::create(headImage);
  // Two points stay free on each side: on a width of 320 the strip is 316 wide and starts at x 2.
  const double stripWidth = width - 4;
  const double stripHeight = ballScaledHeight(headImage, stripWidth);
  headerStrip_->setFrame(gfx::Rect(2, y, stripWidth, stripHeight));
  headerStrip_->setUserInteractionEnabled(true);
  headerStrip_->setBackgroundColor(gfx::Color::clear());

  auto self = std::static_pointer_cast<XiuqiuMainController>(shared_from_this());
  auto backButton = ballHeaderButton(self, gfx::Rect(12, 9, 34, 30), &XiuqiuMainController::backToMainPage);
  backButton->setBackgroundImage(gfx::Image::named("navibar_back"), ui::kControlStateNormal);
  backButton->setBackgroundImage(gfx::Image::named("navibar_back_touch"), ui::kControlStateHighlighted);
  headerStrip_->addSubview(backButton);

  // Centred in the strip and raised by one point; on a 316-point strip the x is (316 - 180) / 2 =
  // 68.
  auto title = ui::Label::create(gfx::Rect((stripWidth - 180) / 2, (stripHeight - 30) / 2 - 1, 180, 30));
  title->setText(kTitle);
  title->setFont(gfx::Font::systemFont(16));
  title->setTextAlignment(gfx::TextAlignment::Center);
  title->setTextColor(gfx::Color::white());
  title->setBackgroundColor(gfx::Color::clear());
  headerStrip_->addSubview(title);

  // Placed from the right edge: 88 less the width of 78 leaves a margin of 10.
  auto throwButton = ballHeaderButton(self, gfx::Rect(stripWidth - 88, 10, 78, 30), &XiuqiuMainController::createNewXiuQiu);
  throwButton->setImage(gfx::Image::named("navibar_throw_xiuqiu"), ui::kControlStateNormal);
  throwButton->setImage(gfx::Image::named("navibar_throw_xiuqiu_touch"), ui::kControlStateHighlighted);
  if (throwButton->imageView()) throwButton->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  headerStrip_->addSubview(throwButton);

  quiltView_ = XiuqiuQuiltView::create(gfx::Rect(0, 0, width, bounds.height()));
  quiltView_->setBackgroundColor(gfx::Color::clear());
  quiltView_->setContentHeaderHeight(kContentHeaderHeight);
  quiltView_->setContentBgViewStartY(kContentBgStart);
  // The quilt belongs to this screen, so the data source and both delegates are passed weakly.
  quiltView_->setDataSource(std::weak_ptr<TMQuiltViewDataSource>(self));
  quiltView_->setDelegate(std::weak_ptr<TMQuiltViewDelegate>(self));
  quiltView_->setM_delegate(std::weak_ptr<TMQuiltViewDelegate>(self));
  ActivityWallFeed::dressQuiltView(*quiltView_);
  // Added after the backdrop and before the band and strip, since later subviews lie on top.
  view()->addSubview(quiltView_);
  // The strip stays at the top of the screen while the tiles scroll under it, over a band of
  // the picture's top as it lies at rest, so its back button is always in reach.
  view()->addSubview(pinned_bar::makeBand(width, y + stripHeight, back, false, 0, gfx::Color::clear()));
  view()->addSubview(headerStrip_);

  // A first page that came before the view is on screen already; it is not read twice.
  if (itemArray_.empty()) {
    // The counters may still stand where another waterfall screen left them, so they go back to
    // the first file before it is read.
    gBallFileReadNumber = 1;
    gBallFileSaveNumber = 1;
    // Fills the list from the first page file while the request sent in didInit is still under
    // way. The result is not checked, as that reply refills the list anyway.
    readFile();
  }
  quiltView_->reloadData();
}

void XiuqiuMainController::viewWillAppear(bool animated) {
  // Reloaded on each appearance, so changes made to the items while another screen was in front
  // become visible.
  if (quiltView_) quiltView_->reloadData();
  BaseViewController::viewWillAppear(animated);
}

// ---- page files --------------------------------------------------------------------------------

bool XiuqiuMainController::readFile() { return cache_.readFile(gBallFileReadNumber, itemArray_); }

bool XiuqiuMainController::saveToFile(const base::Value& reply) { return cache_.saveToFile(reply, gBallFileSaveNumber); }

void XiuqiuMainController::deleteOldData() { cache_.deleteOldData(); }

// ---- results -----------------------------------------------------------------------------------

bool XiuqiuMainController::isOwnPage(const base::Value& arg) const {
  // The ball area is the only page this message carries; a reply that names another address
  // is not this screen's.
  const base::Value url = arg[UpLoadResource::kKeyURL];
  // A reply that names no address is taken as this screen's own.
  if (!url.isString()) return true;
  const std::string prefix = ApiURL::user(kBallAreaPath);
  // Comparing only the start accepts both the first page and later ones, whose addresses differ in
  // their query.
  return url.string().compare(0, prefix.size(), prefix) == 0;
}

bool XiuqiuMainController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgBallArea:
      // A foreign page leaves the switch and goes to the base class at the end.
      if (!isOwnPage(arg)) break;
      handlePage(result, arg);
      return true;
    case kTaskMsgBallLuckyRange:
      TLOG_TRACE("<TRACE>(%d): arg : %@", __LINE__, arg);
      // The answer to createNewXiuQiu. The opener checks the range text itself and shows its own
      // message if it is unusable, so true here means handled, not that the editor opened.
      if (result == 0) {
        xiuqiu::showXiuqiueEditViewWithRange(arg["wordMessage"]["message"].stringValue(),
                                             std::static_pointer_cast<ui::ViewController>(shared_from_this()));
        return true;
      }
      TabrinToast::show(xiuqiu::kBadRangeToast);
      return false;
    case kTaskMsgHomePageShowPosted:
      handlePublished(result, arg);
      // Answers false whether or not the post was taken into the list, and does not pass the
      // message on to the base class.
      return false;
    default:
      break;
  }
  return BaseViewController::handleMessage(type, result, std::move(arg));
}

void XiuqiuMainController::handlePage(int result, const base::Value& arg) {
  const base::Value infos = arg["area"]["infos"];
  // On failure only the flags are cleared; the list, the files and the counters stay, so the same
  // page can be asked for again.
  if (result != 0) {
    isRefreshing_ = false;
    isLoadingMore_ = false;
    TabrinToast::show(kPageFailed, true);
  } else if (!infos.isArray() || infos.count() == 0) {
    isRefreshing_ = false;
    isLoadingMore_ = false;
  } else {
    // Moves on to the next file: with one page shown both counters are 1, so the following page is
    // written to and read from file 2. A refresh overrides this just below.
    gBallFileSaveNumber += 1;
    gBallFileReadNumber += 1;
    if (isRefreshing_) {
      // The old list and files are dropped only now that a non-empty reply is in hand, so a failed
      // or empty refresh keeps what is on screen. Numbering then restarts at 1, before the page is
      // saved.
      itemArray_.clear();
      deleteOldData();
      isRefreshing_ = false;
      gBallFileSaveNumber = 1;
      gBallFileReadNumber = 1;
    }
    isLoadingMore_ = false;
    // The reply's items reach itemArray_ only by way of the file, so saving has to come before
    // reading.
    saveToFile(arg);
    readFile();
    if (quiltView_) quiltView_->reloadData();
  }
  // The load-more footer is still open if the user pulled for this page; it has to be closed after
  // each outcome, failure and empty page included.
  if (quiltView_ && quiltView_->pullTableIsLoadingMore()) loadMoreDataToTable();
}

void XiuqiuMainController::handlePublished(int result, const base::Value& arg) {
  if (result != 0) return;
  const base::Value post = arg["spacemessage"];
  // Posts of other types arrive with the same message and are ignored.
  if (!post.isDictionary() || post["message_type"].intValue() != kBallMessageType) return;
  auto item = HomeFeedCache::parsePersonSpaceData(post);
  // The flag works once: the first ball published while it is 1 is marked and the flag is cleared,
  // so the next one is not.
  if (auto account = DMAccount::currentAccount(); account && account->flag == 1) {
    account->flag = 0;
    item->newerFlag = "1";
  }
  // Goes to the top of the list in memory only; no page file is written here.
  itemArray_.insert(itemArray_.begin(), std::move(item));
  if (quiltView_) quiltView_->reloadData();
}

// ---- paging ------------------------------------------------------------------------------------

void XiuqiuMainController::requestMoreXiuQiuList() {
  // With no time to continue from, or during a refresh, nothing is loaded and the delayed call
  // below merely closes the footer.
  if (!cache_.beforeTime().empty() && !isRefreshing_) {
    // Tries the next stored page before turning to the server.
    gBallFileReadNumber += 1;
    if (!readFile()) {
      // Steps back because handlePage advances both counters when the reply comes; without this a
      // file number would be skipped.
      gBallFileReadNumber -= 1;
      sendMessage(kTaskMsgBallArea, base::Value(nextPageURL()));
      // Returns with the footer still open, leaving it to handlePage to close it.
      isLoadingMore_ = true;
      return;
    }
    // The next reply is written after the page just shown, never over it.
    if (gBallFileSaveNumber < gBallFileReadNumber) gBallFileSaveNumber = gBallFileReadNumber;
  }
  // A page from a file is ready at once, so the footer is closed after a short delay. The callback
  // captures a bare this; the weak pointer passed with it lets the loop tell whether the screen
  // still exists.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { loadMoreDataToTable(); });
}

void XiuqiuMainController::loadMoreDataToTable() {
  if (!quiltView_) return;
  // The new tiles are laid out before the footer is closed.
  quiltView_->reloadData();
  quiltView_->setPullTableIsLoadingMore(false);
}

void XiuqiuMainController::backToMainPage() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void XiuqiuMainController::createNewXiuQiu() {
  // A true result ends the attempt here, and no range is requested.
  if (CampusSingleton::bindMobileIfNeeded()) return;
  // The editor is not opened yet: that happens in handleMessage when the range arrives.
  sendMessage(kTaskMsgBallLuckyRange, base::Value(rangeURL()));
}

// ---- the quilt ---------------------------------------------------------------------------------

std::shared_ptr<News> XiuqiuMainController::itemAt(const ui::IndexPath& indexPath) const {
  // Null for a row past the end, which the tile and tap methods below allow for.
  if (indexPath.row >= itemArray_.size()) return nullptr;
  return itemArray_[indexPath.row];
}

std::int32_t XiuqiuMainController::quiltViewNumberOfCells(TMQuiltView& quiltView) {
  (void)quiltView;
  return static_cast<std::int32_t>(itemArray_.size());
}

std::shared_ptr<TMQuiltViewCell> XiuqiuMainController::cellAtIndexPath(TMQuiltView& quiltView,
                                                                       const ui::IndexPath& indexPath) {
  // The cast gives null both when no cell is waiting and when it is of another class; a new one is
  // made in either case.
  auto cell = std::dynamic_pointer_cast<XiuQiuViewCell>(
      quiltView.dequeueReusableCellWithReuseIdentifier(XiuQiuViewCell::kReuseIdentifier));
  if (!cell) cell = XiuQiuViewCell::create(XiuQiuViewCell::kReuseIdentifier);
  if (auto item = itemAt(indexPath)) cell->loadData(item);
  return cell;
}

double XiuqiuMainController::heightForCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  (void)quiltView;
  // Passes the item on even when itemAt found none.
  return HomeFeedTileHeights::heightForItem(itemAt(indexPath), kTileBelow);
}

// Shared by the two willSelect methods; band tells a touch on the tile's special part from one on
// the tile itself.
void XiuqiuMainController::highlight(TMQuiltView& quiltView, const ui::IndexPath& indexPath, bool band) {
  quiltView.flashCellAtIndexPath(indexPath, band, 2, kHighlightDuration);
}

void XiuqiuMainController::willSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  highlight(quiltView, indexPath, false);
}

void XiuqiuMainController::willSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  highlight(quiltView, indexPath, true);
}

void XiuqiuMainController::didSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  (void)quiltView;
  auto item = itemAt(indexPath);
  if (!item) return;
  // Only personal ball posts open from here; anything else is logged and the tap has no further
  // effect.
  if (item->message_type != "14" || item->space_type != "0") {
    TLOG_INFO("类型无法判别!");
    return;
  }
  HomeFeedItemOpener opener(navigationController(), nullptr);
  opener.openPost(HomeFeedItemOpener::postRecord(*item, HomeFeedItemOpener::PostKind::Personal));
}

void XiuqiuMainController::didSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) {
  (void)quiltView;
  auto item = itemAt(indexPath);
  if (!item) return;
  HomeFeedItemOpener opener(navigationController(), nullptr);
  // Unlike a tap on the tile itself, this does not check the item's type first.
  opener.openBand(*item);
}

void XiuqiuMainController::pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) {
  (void)quiltView;
  requestMoreXiuQiuList();
}

void XiuqiuMainController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Compares addresses, so only the quilt's own scrolling moves the load-more view, and nothing is
  // relayed before the quilt exists.
  if (quiltView_ && &scrollView == quiltView_.get())
    PullViewScrollRelay::didScroll(scrollView, nullptr, quiltView_->loadMoreView().get());
}

void XiuqiuMainController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  (void)willDecelerate;
  // Letting go is relayed under the same condition as scrolling, so both halves of the pull
  // gesture concern the same view.
  if (quiltView_ && &scrollView == quiltView_.get())
    PullViewScrollRelay::didEndDragging(scrollView, nullptr, quiltView_->loadMoreView().get());
}
