/*
 * Shows a fun test's cover, result text and comments in one table, with a send box at the bottom
 * for new comments. Comments take a round trip: a page from the network is passed on in a save
 * message, and when that message comes back reloadComments reads the stored rows and redraws the
 * table. initWithGameTest has to come before setUpTabrinContainer, which takes the cover from
 * game_. The send box exists only after calculateFrameForResult has run with the views built, so
 * the box methods first check messageBox_ for null. The second class reuses this layout without a
 * test or a share button.
 */
#include "UI/Game/Controllers/GameTestShareController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/TextView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMGame.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TouchBackgroudView.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/Game/Controllers/GameMainController.h"
#include "UI/Game/Views/GameTestCommentsCell.h"
#include "UI/Game/Views/GameTestSendBox.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GameTestShareController, TabrinContainerController)
BASE_REGISTER_CLASS(GameTestResultController, GameTestShareController)

namespace {

constexpr double kGameResultFontSize = 14;
constexpr double kGameResultLoadMoreRefusedDelay = 1.0;
// Space type and message type of a test's post.
constexpr int kGameResultSpaceType = 7;
constexpr int kGameResultMessageType = 0;

// The width is a limit to wrap at, and 10000 is a height the text is not expected to reach. The
// font must stay the one contentLb_ draws with, or the measured frame no longer fits the text.
gfx::Size gameResultTextSize(const std::string& text, double width) {
  return gfx::TextMeasurer::current().sizeOfText(text, gfx::Font::systemFont(kGameResultFontSize),
                                                 gfx::Size(width, 10000), gfx::LineBreakMode::WordWrap);
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------------

GameTestShareController::GameTestShareController() = default;
GameTestShareController::~GameTestShareController() = default;

// Stored rows are read before the request goes out, so they need not wait for the network. With a
// null game nothing is read or asked.
void GameTestShareController::initWithGameTest(std::shared_ptr<DMGame> game) {
  game_ = std::move(game);
  if (!game_) return;
  reloadComments();
  // The base class has to be named here: this class declares its own sendMessage(text), which
  // hides the inherited one that takes a message type.
  TabrinContainerController::sendMessage(kTaskMsgFunTestComments, base::Value(commentsURL(false)));
}

// The owner fills the first placeholder and the post the second: owner 12 and space 34 give
// "/myspace/12/myspace/34/comment?limit=20&after=1" for the first page. Without a game the address
// is empty.
std::string GameTestShareController::commentsURL(bool older) const {
  if (!game_) return {};
  return ApiURL::user(older ? "/myspace/%@/myspace/%@/comment?limit=20&before=0"
                            : "/myspace/%@/myspace/%@/comment?limit=20&after=1",
                      {game_->ownerId, game_->spaceId});
}

void GameTestShareController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(
      TabrinBarActionNavItem::popNavTabrinBarItemWithTargetClazz(base::Class::named("GameMainController")));

  // Callbacks stored in the views hold the screen weakly. The screen owns those views, so a strong
  // pointer in them would form a cycle and the screen would never be freed. shared_from_this also
  // means this cannot run from the constructor.
  const auto self = std::static_pointer_cast<GameTestShareController>(shared_from_this());
  const std::weak_ptr<GameTestShareController> weak = self;
  auto panel = contentView();
  const gfx::Rect area = panel->contentArea();
  const double w = area.width();
  const double h = area.height();

  clipView_ = ui::View::create(gfx::Rect(0, 0, w + 24, h + 12));
  clipView_->setBackgroundColor(gfx::Color::clear());
  clipView_->setClipsToBounds(true);
  clipView_->layer().setCornerRadius(8);
  clipView_->setUserInteractionEnabled(true);
  panel->addSubview(clipView_);
  const double clipWidth = clipView_->bounds().width();

  // The heights and offsets given to the header's parts here are starting values;
  // calculateFrameForResult moves the button, title and line once the length of the result text is
  // known.
  headerView_ = ui::View::create(gfx::Rect(0, 0, clipWidth, 285));

  coverView_ = ui::ImageView::create(gfx::Rect(0, 0, clipWidth, 162));
  // The test's cover fills its band, cropped to the band's shape rather than stretched.
  coverView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  // An aspect fill picture can be larger than its view, so without clipping it would be drawn over
  // the button and title below.
  coverView_->setClipsToBounds(true);
  if (game_ && game_->url.size() > 1) {
    const std::string cover = base::escapeUrlLegal(base::Settings::getString("download_host") + game_->cover);
    ButtonImageLoader::setImageWithURL(*coverView_, cover, nullptr);
  } else {
    coverView_->setImage(nullptr);
  }
  headerView_->addSubview(coverView_);

  actionBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(48, 190, 200, 35));
  actionBtn_->setBackgroundColor(gfx::Color::clear());
  actionBtn_->titleLabel()->setFont(gfx::Font::systemFont(kGameResultFontSize));
  actionBtn_->setTitle(kShareTitle, ui::kControlStateNormal);
  if (auto image = gfx::Image::named("game_startTest")) {
    // Half the picture's size, cut to whole points, is kept as left and top caps, so only a thin
    // middle part stretches. A picture of 21 by 35 gets caps of 10 and 17, and its corners keep
    // their shape.
    actionBtn_->setBackgroundImage(
        image->stretchable(std::trunc(image->size().width / 2), std::trunc(image->size().height / 2)),
        ui::kControlStateNormal);
  }
  actionBtn_->addTarget(
      weak,
      [weak](ui::Control&) {
        if (auto screen = weak.lock()) screen->shareandSendAnswer();
      },
      ui::kControlEventTouchUpInside);
  headerView_->addSubview(actionBtn_);

  commentTitleL_ = ui::Label::create(gfx::Rect(area.minX(), 255, 100, 20));
  commentTitleL_->setText(kCommentTitle);
  commentTitleL_->setTextColor(GameMainController::sectionTitleColour());
  commentTitleL_->setBackgroundColor(gfx::Color::clear());
  headerView_->addSubview(commentTitleL_);

  // A label one point high, filled with a repeated picture, serves as the line beside the title.
  // It starts at 90 and ends 5 points short of the content width, since 90 + (w - 95) = w - 5.
  dashL_ = ui::Label::create(gfx::Rect(90, 265, w - 95, 1));
  dashL_->setBackgroundColor(gfx::Color::patternImage(gfx::Image::named("my_group_detail_view_line_image")));
  headerView_->addSubview(dashL_);

  auto table = LoadMoreFooteredView::create(clipView_->bounds(), ui::TableViewStyle::Plain);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setBackgroundColor(gfx::Color::clear());
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setTableHeaderView(headerView_);
  // From here on the other methods reach the table through loadMoreTableView(). They test it for
  // null because comments can be loaded before this point.
  setLoadMoreTableView(table);
  clipView_->addSubview(table);

  // Added after clipView_, so it lies over the table. It starts with touches off to let them
  // through to the rows; moveBox turns them on while the box is raised.
  touchBgView_ = TouchBackgroudView::create(panel->bounds());
  touchBgView_->setBackgroundColor(gfx::Color::clear());
  touchBgView_->setUserInteractionEnabled(false);
  touchBgView_->setTouchBolck([weak] {
    if (auto screen = weak.lock()) screen->resetFrame();
  });
  panel->addSubview(touchBgView_);
}

// ---- appearance ---------------------------------------------------------------------------------

void GameTestShareController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  // On the first appearance there is no box yet, because calculateFrameForResult creates it later,
  // from viewDidAppear. This part serves returns to the screen.
  if (!messageBox_) return;
  // The box lives on the screen, outside the table; it is taken away while another screen shows.
  if (!messageBox_->superview()) view()->addSubview(messageBox_);
  messageBox_->addAllObserver();
}

void GameTestShareController::viewDidAppear(bool animated) {
  TabrinContainerController::viewDidAppear(animated);
  // Runs on every appearance, not just the first, so the layout below must bear being repeated.
  calculateFrameForResult();
}

void GameTestShareController::viewWillDisappear(bool animated) {
  TabrinContainerController::viewWillDisappear(animated);
  if (!messageBox_) return;
  // The counterpart of viewWillAppear: observers and superview are both given up here and taken
  // back there. A change to one side needs the same change on the other.
  messageBox_->removeAllObserver();
  messageBox_->removeFromSuperview();
}

double GameTestShareController::boxRestY() const {
  // The screen starts under the status bar, so the box sits on the screen's bottom edge.
  return gfx::Screen::height() - 65 + 20;
}

// Places everything below the cover from the height of the result text. With text 34 high, the
// label starts at 170, the button at 214, the title at 264 and the line at 274; a title 20 high
// then makes the header 264 + 20 + 5 = 289. Label, box and tap recognizer are made on the first
// run and reused afterwards.
void GameTestShareController::calculateFrameForResult() {
  // The conclusion message can also lead here, so the views are checked before any of them is
  // used.
  if (!headerView_ || !clipView_) return;
  isShowResult_ = true;
  // The two spaces indent the first line. They are part of the measured string too, so the
  // wrapping is computed for exactly what the label shows. Without a result only the spaces
  // remain.
  const std::string text = "  " + (testResult_ ? testResult_->content() : std::string());
  if (!contentLb_) {
    contentLb_ = ui::Label::create(gfx::Rect());
    contentLb_->setFont(gfx::Font::systemFont(kGameResultFontSize));
    contentLb_->setNumberOfLines(0);
    contentLb_->setBackgroundColor(gfx::Color::clear());
    headerView_->addSubview(contentLb_);
  }
  contentLb_->setText(text);
  headerView_->setBackgroundColor(gfx::Color::clear());

  const gfx::Rect area = contentView()->contentArea();
  const gfx::Size size = gameResultTextSize(text, area.width());
  contentLb_->setFrame(gfx::Rect(area.minX(), kResultTop, size.width, size.height));
  if (actionBtn_) actionBtn_->setFrame(gfx::Rect(48, kResultTop + size.height + 10, 200, 35));

  double y = kResultTop + size.height + 60;
  gfx::Rect title = commentTitleL_->frame();
  title.origin.y = y;
  commentTitleL_->setFrame(title);
  gfx::Rect dash = dashL_->frame();
  dash.origin.y = title.minY() + 10;
  dashL_->setFrame(dash);
  y += title.height() + 5;

  if (auto table = loadMoreTableView()) {
    gfx::Rect frame = table->frame();
    // The table gives up the box's height at its lower end, so the last rows are not covered by
    // the resting box. The height is computed from clipView_, not from the table itself, so
    // repeated runs do not shrink it further.
    frame.size.height = clipView_->bounds().height() - kBoxHeight;
    table->setFrame(frame);
    gfx::Rect header = headerView_->frame();
    header.size.height = y;
    headerView_->setFrame(header);
    // The header is handed to the table again after its height has changed, so that the rows start
    // below the new height.
    table->setTableHeaderView(headerView_);
  }

  if (!messageBox_) {
    messageBox_ = GameTestSendBox::create(gfx::Rect(0, boxRestY(), gfx::Screen::width(), kBoxHeight));
    const auto self = std::static_pointer_cast<GameTestShareController>(shared_from_this());
    messageBox_->setDelegate(std::weak_ptr<SendMessageBoxDelegate>(self));
    messageBox_->setSendAPI(std::weak_ptr<SendMessageAPIDelegate>(self));
  }
  if (!messageBox_->superview()) view()->addSubview(messageBox_);

  // Without this flag each run would add another recognizer, and one tap would then reset the box
  // several times.
  if (!clipTapAdded_) {
    clipTapAdded_ = true;
    const std::weak_ptr<GameTestShareController> weak =
        std::static_pointer_cast<GameTestShareController>(shared_from_this());
    auto tap = base::make<ui::TapGestureRecognizer>(
        [weak](ui::GestureRecognizer&) {
          if (auto screen = weak.lock()) screen->resetFrame();
        },
        std::weak_ptr<base::Object>(weak));
    // Rows and the share button keep their own taps.
    tap->setCancelsTouchesInView(false);
    clipView_->addGestureRecognizer(tap);
  }
}

// ---- comments -----------------------------------------------------------------------------------

void GameTestShareController::reloadComments() {
  if (!game_) return;
  // The stored rows come back as the return value of this call, so the list is up to date when
  // reloadComments returns.
  updateData(sendMessageSync(kSpaceMsgReadCommentRows, base::Value(game_->spaceId)));
}

void GameTestShareController::updateData(const base::Value& rows) {
  // The list is replaced as a whole, never appended to, so repeated reloads do not pile up the
  // same comments.
  if (rows.isArray()) gameCommentArr_ = DMSpaceComments::convertFromDBDicArr(rows);
  if (auto table = loadMoreTableView()) table->reloadData();
}

void GameTestShareController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more gamelist", __LINE__);
  const std::string last = gameCommentArr_.empty() ? std::string() : gameCommentArr_.back()->time();
  // Paging needs a last comment with a time and a first request that has been answered. Otherwise
  // nothing is sent, and the code below ends the footer's loading after a short delay.
  if (!last.empty() && !isFirstRequest()) {
    before_ = base::format("%lld", base::Value(last).longLongValue());
    getMore();
    return;
  }
  base::MainLoop::current().performAfterDelay(weak_from_this(), kGameResultLoadMoreRefusedDelay, [this] { stopLoading(); });
}

void GameTestShareController::getMore() {
  if (!game_) return;
  // The engine puts its own paging mark of this list in place of "before=0".
  olderPending_ = true;
  // The answer comes back through handleMessage under the same message type and goes on to
  // moreCommentsArrived.
  TabrinContainerController::sendMessage(kSpaceMsgCommentsOlder, base::Value(commentsURL(true)));
}

// Closes one paging request: chooses the tip, passes a useful page on to be saved and releases the
// footer. The new rows are not added here; they show once the save message returns and
// reloadComments runs.
void GameTestShareController::moreCommentsArrived(int result, const base::Value& reply) {
  olderPending_ = false;
  std::string tip;
  // A failed request does not mark the list as complete, so the user can pull again.
  if (result != 0) {
    TLOG_TRACE("<TRACE>(%d): 数据请求失败！", __LINE__);
    tip = "数据请求失败！";
  } else {
    const base::Value comments = reply.valueForKeyPath("spacemessage.comments");
    // A reply without a comment array counts as 0 and so is treated like the end of the list.
    const std::size_t count = comments.isArray() ? comments.count() : 0;
    // A page of one holds only the oldest comment already shown.
    if (count <= 1) {
      if (auto table = loadMoreTableView(); table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(true);
      TLOG_TRACE("<TRACE>(%d): 数据请求完毕", __LINE__);
      tip = "没有更新数据";
    } else {
      tip = base::format("更新%d条新数据", static_cast<int>(count));
      TabrinContainerController::sendMessage(kTaskMsgSaveMoreSpaceComments, reply);
    }
  }
  addTipsView(clipView_, tip);
  auto table = loadMoreTableView();
  // Reached after success, failure and an empty page alike; the footer must be told in each case,
  // or it would go on showing that it is loading.
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
  if (table) table->reloadData();
}

// Wraps the text in layers: a content item in an array, the array in a comment, the comment in a
// post addressed to the test's owner and space. Empty text or a missing game returns early and
// leaves the box as it is.
void GameTestShareController::sendMessage(const std::string& text) {
  if (StringExtends::isEmpty(text) || !game_) return;
  base::Value contents = base::Value::array();
  contents.append(base::Value(std::static_pointer_cast<base::Object>(ContentInfo::generateContentWithMessage(text))));
  // Filed under the post the comments are read by, so its pending row and any failure show.
  auto comment = DMSpaceComments::generateSpaceCommentWithAttachment(contents, game_->spaceId);
  base::Value comments = base::Value::array();
  comments.append(base::Value(std::static_pointer_cast<base::Object>(comment)));
  auto post = DMSpace::generateSpacewithCommentArray(comments, game_->ownerId, game_->spaceId,
                                                     kGameResultMessageType, kGameResultSpaceType);
  TabrinContainerController::sendMessage(kTaskMsgPublishTestComment,
                                         base::Value(std::static_pointer_cast<base::Object>(post)));
  // The box goes down at once, without waiting for the publish request to be answered.
  resetFrame();
}

bool GameTestShareController::handleMessage(int type, int result, base::Value arg) {
  // Comment replies are matched against this id, so a reply for another post does not touch this
  // screen's list or paging.
  const std::string space = game_ ? game_->spaceId : std::string();
  switch (type) {
    case kTaskMsgFunTestComments:
      if (!requestPathNamesItem(arg, space)) return false;
      // Set for a failed reply as well; otherwise one failed first request would block paging for
      // as long as the screen lives.
      setIsFirstRequest(false);
      if (result == 0) TabrinContainerController::sendMessage(kTaskMsgSaveSpaceComments, arg);
      return false;
    case kSpaceMsgCommentsOlder:
      // A list the engine knows to be complete is answered at once, under the address asked.
      if (requestPathNamesItem(arg, space)) moreCommentsArrived(result, arg);
      return false;
    case kSpaceMsgCommentsChanged:
    case kTaskMsgSaveSpaceComments:
    case kTaskMsgSaveMoreSpaceComments:
      // All three messages mean that the stored comments may have changed, so they share one
      // answer: read the rows again.
      reloadComments();
      return false;
    case kTaskMsgRevealDragBeganRight:
      resetFrame();
      return true;
    case kTaskMsgFunTestConclusion:
      // Only lays the screen out again. The text comes from testResult_, which is not filled here,
      // so setTestResult must have been called before.
      if (result == 0) calculateFrameForResult();
      return true;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

// ---- table --------------------------------------------------------------------------------------

std::size_t GameTestShareController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return gameCommentArr_.size();
}

std::shared_ptr<ui::TableViewCell> GameTestShareController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GameTestCommentsCell>(
      tableView.dequeueReusableCellWithIdentifier(GameTestCommentsCell::kIdentifier));
  if (!cell) {
    cell = base::make<GameTestCommentsCell>(ui::TableViewCellStyle::Default, std::string(GameTestCommentsCell::kIdentifier),
                                            GameTestCommentsCell::kWidth);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  // An index past the end gets a cell without new data instead of a read outside the vector;
  // heightForRowAtIndexPath makes the same check and returns 0.
  if (indexPath.row >= gameCommentArr_.size()) return cell;
  const auto& comment = gameCommentArr_[indexPath.row];
  cell->setData(comment, UserInfo::userInfoWithUserID(comment->publisher, comment->name, comment->avatar));
  return cell;
}

double GameTestShareController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= gameCommentArr_.size()) return 0;
  // The width must be the one the cells are created with, or the text wraps differently and the
  // height no longer fits.
  return GameTestCommentsCell::getCellHeight(*gameCommentArr_[indexPath.row], GameTestCommentsCell::kWidth);
}

// No section header is wanted: the cover, result and title sit in the table's own header view,
// which scrolls with the rows.
double GameTestShareController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 0; }

void GameTestShareController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}

// Pulled down by 40, the offset is -40 and the cover gets y = -40 and height 160 + 40 = 200, so
// its lower edge stays at 160. At an offset of 0 or more it has its normal frame and scrolls away
// with the header.
void GameTestShareController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (coverView_ && clipView_ && &scrollView == loadMoreTableView().get()) {
    const double offset = scrollView.contentOffset().y;
    const double x = coverView_->frame().minX();
    const double width = clipView_->bounds().width();
    // Pulled down, the cover stretches to fill the gap above the header.
    coverView_->setFrame(offset < 0 ? gfx::Rect(x, offset, width, kCoverHeight - offset)
                                    : gfx::Rect(x, 0, width, kCoverHeight));
  }
  TabrinContainerController::scrollViewDidScroll(scrollView);
}

void GameTestShareController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  TabrinContainerController::scrollViewDidEndDragging(scrollView, willDecelerate);
}

// ---- the box ------------------------------------------------------------------------------------

void GameTestShareController::frameUpOffset(float offset, bool triggerdByKeyboard) {
  if (!messageBox_) return;
  (void)triggerdByKeyboard;
  // A panel grows the box and its parent downwards; both come back on reset.
  if (parentViewFrame_.isEmpty()) parentViewFrame_ = view()->frame();
  // The offset counts upwards from the resting place: with a rest of 523, an offset of 216 puts
  // the box at 307. Because it is not added to the current position, repeated calls do not add up.
  moveBox(boxRestY() - offset, messageBox_->frame().height());
}

void GameTestShareController::resetFrame() {
  if (!messageBox_) return;
  messageBox_->resetView();
  // An empty rectangle means that no frame is saved. Clearing it after the restore lets the next
  // raise save a fresh one, while further raises before a reset keep the first.
  if (!parentViewFrame_.isEmpty()) {
    view()->setFrame(parentViewFrame_);
    parentViewFrame_ = gfx::Rect();
  }
  moveBox(boxRestY(), kBoxHeight);
}

void GameTestShareController::moveBox(double y, double height) {
  // The local copy lets the animation hold the box itself instead of reaching it through the
  // screen.
  auto box = messageBox_;
  const std::weak_ptr<GameTestShareController> weak =
      std::static_pointer_cast<GameTestShareController>(shared_from_this());
  ui::View::animate(
      kBoxDuration,
      [box, y, height] {
        // Starts from the box's current frame, so x and width stay as they are and only y and
        // height change.
        gfx::Rect frame = box->frame();
        frame.origin.y = y;
        frame.size.height = height;
        box->setFrame(frame);
      },
      [weak](bool) {
        // The backdrop takes touches only while the box is up: a reset that came first leaves it off.
        auto screen = weak.lock();
        if (!screen || !screen->touchBgView_ || !screen->messageBox_) return;
        // The final position decides, not the call that started the move: with a rest of 523, a
        // box at 307 turns the backdrop on and a box at 523 turns it off.
        screen->touchBgView_->setUserInteractionEnabled(screen->messageBox_->frame().minY() < screen->boxRestY());
      });
}

// The box of this screen offers no pictures, music or talk: a stray call only puts it back.
void GameTestShareController::openCamera(const std::string&) { resetFrame(); }

void GameTestShareController::openSyncFile() {
  if (parentViewFrame_.isEmpty()) parentViewFrame_ = view()->frame();
  const base::Class* cls = base::Class::named("SharedStorageContainerController");
  // The picker is created by its class name. The result is null if the name is not registered or
  // the object is not a BaseViewController, and then nothing is pushed.
  auto picker = cls ? std::dynamic_pointer_cast<BaseViewController>(cls->createInstance()) : nullptr;
  if (!picker) return;
  // The screen hands itself over as delegate before the push; the chosen row comes back through
  // passFile.
  picker->initWithJS(base::Value::dictionary({{"delegate", base::Value(shared_from_this())}}));
  pushViewController(picker, true);
}

void GameTestShareController::passFile(const base::Value& row) {
  resetFrame();
  // Each choice replaces the one before it, so the array holds a single item.
  pickedFiles_ = base::Value::array({base::Value(StroageControllerDelegate::contentItemWithSyncFile(row))});
}

void GameTestShareController::openMusic() { resetFrame(); }
void GameTestShareController::openPushToTallk() { resetFrame(); }
void GameTestShareController::passSyncFile(const std::string&, int, float) { resetFrame(); }

// ---- sharing ------------------------------------------------------------------------------------

void GameTestShareController::shareandSendAnswer() {
  // The screen passes itself along, so the receiver can ask it for shareObject and
  // isEnabledShareType.
  Global::sendMessageToControllers(kTaskMsgShowSharePad, 0, base::Value(shared_from_this()));
}

std::shared_ptr<ShareObject> GameTestShareController::shareObject() {
  return testResult_ ? testResult_->shareObject() : nullptr;
}

// Works by exclusion: 0, 1 and 5 are refused and any other number passes, so a newly added type is
// offered unless it is listed here.
bool GameTestShareController::isEnabledShareType(int shareType) {
  return shareType != 0 && shareType != 1 && shareType != 5;
}

// ---- the variant without the share button -------------------------------------------------------

GameTestResultController::GameTestResultController() = default;
GameTestResultController::~GameTestResultController() = default;

// Deliberately empty: game_ stays null, and the checks for it in the base class then stop loading,
// paging and sending.
void GameTestResultController::initWithGameTest(std::shared_ptr<DMGame>) {}

void GameTestResultController::setUpTabrinContainer() {
  GameTestShareController::setUpTabrinContainer();
  // The base class has already built the button, so it is only taken out of the view. actionBtn_
  // still holds it, and the shared layout goes on setting its frame.
  if (actionBtn()) actionBtn()->removeFromSuperview();
  sampleLb_ = ui::Label::create(gfx::Rect());
  if (headerView()) headerView()->addSubview(sampleLb_);
}

// The base layout must run first because it places the title too; this step then overrides that
// position. A sample text 17 high at 190 puts the title at 190 + 17 + 30 = 237.
void GameTestResultController::calculateFrameForResult() {
  GameTestShareController::calculateFrameForResult();
  if (!sampleLb_ || !clipView()) return;
  const gfx::Size size = gameResultTextSize(kSampleText, clipView()->bounds().width());
  sampleLb_->setFrame(gfx::Rect(0, 190, size.width, size.height));
  gfx::Rect title = commentTitleL()->frame();
  title.origin.y = sampleLb_->frame().maxY() + 30;
  commentTitleL()->setFrame(title);
}
