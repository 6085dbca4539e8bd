/*
 * Shows one student's space: a cover, a footer bar and a count strip above the list of that
 * student's posts. Server pages are not drawn directly: they are saved to the local table, the
 * save message makes handleMessage read the stored posts again, and updateData rebuilds the rows.
 * Counts, friendship and signature are kept in fields or in dmstudent_, and the update routines
 * push them into whichever views already exist. A student must be set before any request goes out,
 * and viewDidLoadWithMaxSize must run before the realtime counts can show.
 */
#include "UI/Space/Controllers/SpaceViewController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/Common/Views/SpaceMusicePlayerView.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceInfo.h"
#include "UI/Space/Models/VisitorInfo.h"
#include "UI/Space/Views/SpaceFooterView.h"
#include "UI/Space/Views/SpaceHeaderView.h"
#include "UI/Space/Views/SpaceInfoCell.h"

BASE_REGISTER_CLASS(SpaceViewController, BaseTabrinController)

namespace {

constexpr int kDuelMessageType = 4000;
constexpr int kHandHoldingMessageType = 13;

// Another's space names the owner's signature "这个人很懒…"; one's own invites to write one.
constexpr const char* kOwnSignaturePrompt = "点击编辑签名";
constexpr const char* kOtherSignaturePrompt = "这个人很懒,什么都没有留下....";

// "signature" of a profile JSON text; nil when the text is not JSON or has none.
base::Value signatureIn(const std::string& json) {
  // A profile without text is common enough to answer before parsing; JSON that is not a
  // dictionary, such as an array, also gives nil, so the caller can move on to its next source.
  if (json.empty()) return base::Value();
  const base::Value parsed = base::Json::parse(json);
  if (!parsed.isDictionary()) return base::Value();
  return parsed["signature"];
}

// A stored row of the personal post table as its record, by its message type.
std::shared_ptr<DMPersonalSpace> postFromRow(const base::Value& row) {
  // The class chosen here is what later decides the screen a tap opens: a row of type 4000 becomes
  // a DMPKSpace and opens PhotoPKViewController, type 13 becomes a DMBreakSpace and opens
  // BreakPageDetailController, and other types stay plain posts.
  const int type = row["_space_personal_message_type"].intValue();
  if (type == kDuelMessageType) {
    auto post = base::make<DMPKSpace>();
    post->convertFromSpaceDBDic(row);
    return post;
  }
  if (type == kHandHoldingMessageType) {
    auto post = base::make<DMBreakSpace>();
    post->convertFromSpaceDBDic(row);
    return post;
  }
  auto post = base::make<DMPersonalSpace>();
  post->convertFromSpaceDBDic(row, 0);
  return post;
}

}  // namespace

SpaceViewController::SpaceViewController() = default;
SpaceViewController::SpaceViewController(std::shared_ptr<DMStudent> student) : dmstudent_(std::move(student)) {}
SpaceViewController::~SpaceViewController() = default;

// Relies on shared_from_this, so the page must already be owned by a shared_ptr; it cannot be
// called from a constructor.
std::shared_ptr<SpaceViewController> SpaceViewController::self() {
  return std::static_pointer_cast<SpaceViewController>(shared_from_this());
}

// Without a student this stops after the base's set-up and sends nothing. initWithJS then sets the
// student and calls it again, so the base's didInit can run twice for one page.
void SpaceViewController::didInit() {
  BaseTabrinController::didInit();
  if (!dmstudent_) return;  // made by name: initWithJS brings the student
  userId_ = CampusSingleton::sharedInstance()->currentUserID();
  // One's own space reads the stored posts at once, so they can show before the server answers.
  // Another's space waits for its first page to be saved, and counts a visit instead.
  if (isMySpace()) {
    sendMessage(kTaskMsgSpaceCreation, base::Value(ApiURL::user("/campus/myspace/praise/user?limit=%@", {"1"})));
    readStoredTimeline();
  } else {
    // One visit counted; the engine's answer is only logged.
    UpLoadResource::sharedInstance()->postRequest(
        base::Value(ApiURL::user("/statistics/visit/%@", {dmstudent_->user_id})), kSpaceMsgVisit);
  }
  relating_ = true;
  sendSpaceRequest();
}

// Takes either a dictionary with the student under "student" or the student itself; if neither
// yields a DMStudent, the current student's space is shown. A page that already has its student
// ignores the call, so the requests are not sent twice.
void SpaceViewController::initWithJS(const base::Value& argument) {
  if (dmstudent_) return;
  base::Value given = argument.isDictionary() && argument["student"].isPresent() ? argument["student"] : argument;
  auto student = given.objectAs<DMStudent>();
  if (!student) student = DMStudent::currentStudent();
  dmstudent_ = student;
  didInit();
}

// Compared anew on each call against the logged-in user, and false while no student is set.
bool SpaceViewController::isMySpace() const {
  return dmstudent_ && CampusSingleton::sharedInstance()->currentUserID() == dmstudent_->user_id;
}

// The credits that can be collected are requested only for one's own space; their answer reaches
// handleCredits.
void SpaceViewController::sendSpaceRequest() {
  sendMessage(kSpaceMsgTimelineFirst, base::Value(ApiURL::user("/myspace/%@/myspace?after=1&limit=%@",
                                                               {dmstudent_->user_id, std::to_string(kPageLimit)})));
  if (isMySpace()) sendMessage(kSpaceMsgCredit, base::Value(ApiURL::user("/myspace/user/message/credit")));
}

void SpaceViewController::requestSpaceInfo() {
  sendMessage(kSpaceMsgSummary, base::Value(ApiURL::user("/myspace/%@/spaceinfo", {dmstudent_->user_id})));
}

// The rows come back through handleMessage as kSpaceMsgReadPostsOfPublisher, which passes them to
// updateData.
void SpaceViewController::readStoredTimeline() {
  sendMessage(kSpaceMsgReadPostsOfPublisher, base::Value(dmstudent_->user_id));
}

// ---- layout -----------------------------------------------------------------------------------

void SpaceViewController::viewDidLoad() {
  // Only creates the table and connects it; its final frame, its header and its load-more footer
  // are set in viewDidLoadWithMaxSize, once the size is known.
  BaseTabrinController::viewDidLoad();
  auto me = self();
  auto table = LoadMoreFooteredView::create(view()->bounds(), ui::TableViewStyle::Plain);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setBackgroundColor(gfx::Color::clear());
  auto background = ui::View::create(table->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  table->setBackgroundView(background);
  table->setTableFooterView(nullptr);
  setLoadMoreTableView(table);
  view()->setClipsToBounds(true);
  // The analytics service has no stand-in here; the name is kept for its screen tracker.
  TLOG_TRACE("<TRACE>(%d): screen %@", __LINE__, std::string(isMySpace() ? "CampusMe" : "FriendPage"));
}

void SpaceViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  // The table is made in viewDidLoad and is dereferenced below, so the view has to be loaded
  // first.
  loadViewIfNeeded();
  const double w = size.width;
  const double h = size.height;
  auto me = self();
  view()->setFrame(gfx::Rect(0, 0, w, h));
  view()->setClipsToBounds(false);

  // The backdrop reaches 12 points past the left, top and right edges, and the table's x of 12
  // brings the rows back in line. With a size of 300 by 400 the backdrop is (-12, -12, 324, 412),
  // and the table lies at (0, -12, 300, 412) in the page, still ending at 400.
  backgroundView_ = ui::View::create(gfx::Rect(-12, -12, w + 24, h + 12));
  backgroundView_->layer().setCornerRadius(8);
  backgroundView_->setClipsToBounds(true);
  view()->addSubview(backgroundView_);
  auto& table = *loadMoreTableView();
  table.setFrame(gfx::Rect(12, 0, w, h + 12));
  backgroundView_->addSubview(loadMoreTableView());
  table.fixLoadMoreFooter();
  // The cover is 24 points wider than the table and starts at -12, so clipping here would cut off
  // both its sides; the backdrop does the clipping, with the rounded corners.
  table.setClipsToBounds(false);
  table.setScrollIndicatorInsets(gfx::EdgeInsets(24, 0, 0, -10));
  table.styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));

  const double footerHeight = kSpaceFooterHeight();
  // Three bands are stacked in the header: the cover from 0, the footer bar from kHeaderHeight and
  // the count strip below both. A change to one height has to be carried into this sum and into
  // stripY.
  tableHeader_ = ui::View::create(gfx::Rect(0, 0, w, kHeaderHeight + footerHeight + kButtonHeight));
  tableHeader_->setBackgroundColor(gfx::Color::clear());

  spaceHeader_ = base::make<SpaceHeaderView>(gfx::Rect(-12, 0, w + 24, kHeaderHeight), isMySpace(),
                                             std::weak_ptr<ui::ViewController>(me));
  spaceHeader_->setBackgroundColor(gfx::Color::white());
  spaceHeader_->setDelegate(std::weak_ptr<SpaceHeaderViewDelegate>(me));
  tableHeader_->addSubview(spaceHeader_);

  playView_ = base::make<SpaceMusicePlayerView>(gfx::Rect(8, 15, 48, 48));
  playView_->setDataSource(std::weak_ptr<SpaceMusicePlayerViewDataSource>(me));
  playView_->setIdentifier(base::format("SpaceMusicePlayerView_%@", dmstudent_->audioUrl));
  tableHeader_->addSubview(playView_);

  // Needs tableHeader_, which it adds the bar to and centres it in. If the layout cannot be loaded
  // now, updateSpaceInfo tries again.
  loadFooterIfNeeded();

  const double stripY = kHeaderHeight + footerHeight;
  auto strip = ui::ImageView::create(gfx::Rect(0, stripY, w, kButtonHeight));
  if (auto picture = gfx::Image::named("space_header_item_bg")) {
    strip->setImage(picture->resizable(gfx::EdgeInsets(20, 20, 40, 40)));
  }
  strip->setUserInteractionEnabled(true);
  tableHeader_->addSubview(strip);
  spaceCountLabel_ = ui::Label::create(gfx::Rect(8, 7.5, 100, 15));
  spaceCountLabel_->setFont(gfx::Font::systemFont(14));
  spaceCountLabel_->setTextColor(gfx::Color::gray());
  spaceCountLabel_->setBackgroundColor(gfx::Color::clear());
  strip->addSubview(spaceCountLabel_);
  const double buttonY = (kButtonHeight - 15) / 2;
  if (isMySpace()) {
    // The buttons belong to the page's own view tree, so their handlers hold the page weakly; a
    // strong capture would keep the page alive through its own buttons.
    std::weak_ptr<SpaceViewController> weakSelf = me;
    collectCreditsButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(150, buttonY, 60, 15));
    collectCreditsButton_->setImage(gfx::Image::named("收积分"), ui::kControlStateNormal);
    collectCreditsButton_->addTarget(weakSelf, [weakSelf](ui::Control&) {
      if (auto page = weakSelf.lock()) page->getAllCredit();
    }, ui::kControlEventTouchUpInside);
    strip->addSubview(collectCreditsButton_);
    writeButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(215, buttonY, 60, 15));
    writeButton_->setImage(gfx::Image::named("写日志"), ui::kControlStateNormal);
    writeButton_->addTarget(weakSelf, [weakSelf](ui::Control&) {
      if (auto page = weakSelf.lock()) page->actionWriteMood();
    }, ui::kControlEventTouchUpInside);
    strip->addSubview(writeButton_);
  } else {
    auto mark = ui::ImageView::create(gfx::Rect(210, buttonY, 60, 15));
    mark->setImage(gfx::Image::named("TA日志"));
    strip->addSubview(mark);
  }
  auto line = ui::View::create(gfx::Rect(1, tableHeader_->bounds().height() - 2, table.bounds().width() - 2, 2));
  line->setBackgroundColor(gfx::Color::fromRGB255(59, 159, 196));
  tableHeader_->addSubview(line);
  table.setTableHeaderView(tableHeader_);

  // Set before the updates below because updateRealtimeInfo does nothing until it is true. Counts
  // that arrived earlier are waiting in the fields and are shown by these calls.
  laidOut_ = true;
  updateStudentInfo();
  updatePhotoWall();
  updateSpaceInfo();
  updateRealtimeInfo();
  addNavigationTipView();
}

void SpaceViewController::loadFooterIfNeeded() {
  // Can be called repeatedly: a bar that is already there is kept, and before the header exists
  // nothing happens.
  if (spaceFooter_ || !tableHeader_) return;
  spaceFooter_ = SpaceFooterView::loadFromLayout(isMySpace() ? SpaceFooterView::kMySpaceLayout
                                                             : SpaceFooterView::kOtherSpaceLayout);
  if (!spaceFooter_) return;
  spaceFooter_->setDelegate(std::weak_ptr<SpaceFooterViewDelegate>(self()));
  spaceFooter_->setBackgroundColor(gfx::Color::clear());
  const gfx::Rect frame = spaceFooter_->frame();
  // Centred under the cover at the layout's own size: a header 300 wide and a bar 280 wide give an
  // x of 10.
  spaceFooter_->setFrame(gfx::Rect((tableHeader_->bounds().width() - frame.width()) / 2, kHeaderHeight,
                                   frame.width(), frame.height()));
  tableHeader_->addSubview(spaceFooter_);
}

void SpaceViewController::viewWillAppear(bool animated) {
  BaseTabrinController::viewWillAppear(animated);
  // Asked on every appearance, so the post count and the bar's numbers are refreshed when the user
  // comes back from another screen.
  requestSpaceInfo();
}

void SpaceViewController::viewDidAppear(bool animated) {
  BaseTabrinController::viewDidAppear(animated);
  reloadTimeline();
}

// ---- timeline ---------------------------------------------------------------------------------

void SpaceViewController::reloadTimeline() {
  // Heights are cached by row index, and heightForRowAtIndexPath notices only a new width or row
  // count. Changed posts in an equally long list would keep their old heights if the cache were
  // not emptied here.
  rowHeights_.clear();
  if (loadMoreTableView()) loadMoreTableView()->reloadData();
}

// Every path ends with a reload and the end of loading, so this is also what finishes a successful
// load-more pull. Anything but an array leaves the present posts as they are.
void SpaceViewController::updateData(const base::Value& rows) {
  auto table = loadMoreTableView();
  // Once the server has reported the space as restricted, stored rows are ignored and the privacy
  // text stands under the table. It is added only while there is no footer view, so repeated calls
  // do not build a second label.
  if (spaceLimited_) {
    if (table && !table->tableFooterView()) {
      auto label = ui::Label::create(gfx::Rect(0, 0, table->bounds().width(), 50));
      label->setText(kPrivacyText);
      label->setTextAlignment(gfx::TextAlignment::Center);
      label->setNumberOfLines(0);
      label->setFont(gfx::Font::systemFont(12));
      label->setTextColor(gfx::Color::fromRGB255(60, 60, 60));
      label->setBackgroundColor(gfx::Color::clear());
      table->setTableFooterView(label);
    }
  } else if (rows.isArray()) {
    // The new list is built apart and then moved in whole; rows that are not dictionaries are
    // skipped, so the list may be shorter than the array.
    std::vector<std::shared_ptr<DMPersonalSpace>> posts;
    posts.reserve(rows.count());
    for (std::size_t i = 0; i < rows.count(); ++i) {
      if (rows[i].isDictionary()) posts.push_back(postFromRow(rows[i]));
    }
    spaceInfoArr_ = std::move(posts);
  }
  reloadTimeline();
  stopLoading();
}

std::size_t SpaceViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return spaceInfoArr_.size(); }

double SpaceViewController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row >= spaceInfoArr_.size()) return 0;
  const double width = tableView.bounds().width();
  // Starts the cache afresh when the width or the number of posts changes; -1 marks a row not
  // measured yet. With 20 posts, 20 entries of -1 are made, and each row is measured the first
  // time its height is asked for.
  if (rowHeightsWidth_ != width || rowHeights_.size() != spaceInfoArr_.size()) {
    rowHeights_.assign(spaceInfoArr_.size(), -1);
    rowHeightsWidth_ = width;
  }
  double& height = rowHeights_[indexPath.row];
  if (height < 0) height = SpaceInfoCell::cellHeightForData(spaceInfoArr_[indexPath.row], width);
  return height;
}

std::shared_ptr<ui::TableViewCell> SpaceViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  // A row beyond the list gets a blank cell rather than a read past the end; forEachVisibleCell
  // passes over such a cell because it is not a SpaceInfoCell.
  if (indexPath.row >= spaceInfoArr_.size()) return base::make<ui::TableViewCell>();
  const auto& post = spaceInfoArr_[indexPath.row];
  // Each cell type has its own reuse identifier, so a dequeued cell was built for the same kind of
  // post.
  const int cellType = SpaceInfoCell::cellTypeForMessageType(post->messageType);
  const char* identifier = SpaceInfoCell::reuseIdentifierForCellType(cellType);
  auto cell = std::dynamic_pointer_cast<SpaceInfoCell>(tableView.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) {
    cell = base::make<SpaceInfoCell>(cellType, std::string(identifier));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setParentViewFrame(view()->frame());
    cell->setDelegate(std::weak_ptr<MaskViewDelegate>(self()));
  }
  cell->setCellWidth(tableView.bounds().width());
  if (cellType == SpaceInfoCell::kDuel || cellType == SpaceInfoCell::kHandHolding) cell->setCellType(cellType);
  // Cells scrolled in after the credits arrived get theirs here, looked up by message id; those
  // already on screen are updated by handleCredits.
  cell->updateWithData(post, creditDic_[post->messageId].intValue());
  cell->setHeadColorWithRow(static_cast<int>(indexPath.row));
  return cell;
}

void SpaceViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Deselects before the range check, so the highlight goes away even when the row no longer has a
  // post.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= spaceInfoArr_.size()) return;
  const auto& post = spaceInfoArr_[indexPath.row];
  const base::Value record(std::static_pointer_cast<base::Object>(post));
  // The record's class, set in postFromRow, picks the screen. Both special classes are also
  // DMPersonalSpace, so the plain browser has to stay the last case.
  if (std::dynamic_pointer_cast<DMBreakSpace>(post)) {
    pushNamed("BreakPageDetailController", base::Value::dictionary({{"data", record}}));
  } else if (std::dynamic_pointer_cast<DMPKSpace>(post)) {
    pushNamed("PhotoPKViewController", base::Value::dictionary({{"data", record}}));
  } else {
    pushNamed("PostBrowserController", base::Value::dictionary({{"messageData", record},
                                                                {"usedForType", base::Value(1)},
                                                                {"isInSpecialArea", base::Value(false)}}));
  }
}

void SpaceViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto table = loadMoreTableView();
  // The footer follows only this table's scrolling, which it needs in order to notice the pull for
  // older posts.
  if (table && &scrollView == table.get() && table->loadMoreFooter()) {
    table->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
  }
}

void SpaceViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more space", __LINE__);
  // Until the first page has been answered and a post is listed there is no time to page from, so
  // the pull sends nothing and its loading is ended after a short delay.
  if (isFirstRequest() || spaceInfoArr_.empty()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreRefusedDelay, [this] { stopLoading(); });
    return;
  }
  // Pages from the cursor of the last older page or, before there is one, from the time of the
  // last listed post. The request uses one less than that value: a time of 1000 asks for
  // before=999.
  const std::string cursor = !requestBefore_.empty() ? requestBefore_ : spaceInfoArr_.back()->time();
  const long long before = base::Value(cursor).longLongValue() - 1;
  // The owner's id follows "myspace" in this path, and handleMessage relies on that to tell this
  // page's answer from that of another open space. Changing the path means changing that check
  // too.
  sendMessage(kSpaceMsgTimelineOlder,
              base::Value(ApiURL::make("/%@/myspace/%@/myspace?before=%@&limit=%@",
                                       {userId_, dmstudent_->user_id, std::to_string(before),
                                        std::to_string(kPageLimit)})));
}

void SpaceViewController::showTip(const std::string& text) {
  // Shown over the parent's view when there is one, else over the page itself.
  auto parent = parentViewController();
  addTipsView(parent ? parent->view() : view(), text);
}

// Turns the server's reply into paging facts without touching the page. A reply without a message
// list, or with an empty one, is returned early with its defaults.
SpaceViewController::OlderPage SpaceViewController::readOlderPage(const base::Value& reply) {
  OlderPage page;
  const base::Value space = reply["myspace"];
  const base::Value messages = space["messages"];
  if (!messages.isArray() || messages.count() == 0) return page;
  page.hasMessages = true;
  page.noMoreData = space["all"].boolValue();
  base::Value cursor = space["before"];
  // When the server names no cursor, the last message's time serves instead: a last message with
  // content.time 900 gives "900", and the next pull asks for before=899. A value that is an array
  // or dictionary is dropped, leaving the cursor empty.
  if (!cursor.isPresent()) cursor = messages[messages.count() - 1].valueForKeyPath("content.time");
  if (cursor.isPresent() && !cursor.isArray() && !cursor.isDictionary()) page.nextCursor = cursor.description();
  return page;
}

void SpaceViewController::handleOlderPage(int result, const base::Value& reply) {
  if (result != 0) {
    // The pull may be tried again: its loading ends here, as on any other answer.
    showTip("数据请求失败！");
    stopLoading();
    return;
  }
  const OlderPage page = readOlderPage(reply);
  auto footer = loadMoreTableView() ? loadMoreTableView()->loadMoreFooter() : nullptr;
  // An empty page counts as the end of the timeline, so the footer is told there is no more data.
  // Nothing is saved, and loading must therefore be ended here.
  if (!page.hasMessages) {
    showTip("没有更新数据");
    if (footer) footer->setNoMoreData(true);
    stopLoading();
    return;
  }
  if (footer) footer->setNoMoreData(page.noMoreData);
  // An empty cursor must not replace a good one, or the next pull would start again from the last
  // listed post.
  if (!page.nextCursor.empty()) requestBefore_ = page.nextCursor;
  // Loading is not ended here on purpose: saving comes back as kSpaceMsgSaveTimelineOlder, the
  // stored posts are read again, and updateData ends it with the new rows in place.
  Global::sendMessage(kSpaceMsgSaveTimelineOlder, reply);
}

// Builds the map from message id to credit anew, so a post missing from the new reply loses its
// old credit. An entry with message_id 5 and credit 3 is stored as "5" with 3; entries without an
// id are skipped, and the last of two with the same id wins.
void SpaceViewController::handleCredits(const base::Value& reply) {
  base::Value credits = base::Value::dictionary();
  const base::Value list = reply.valueForKeyPath("messageCredits.messageCredits");
  if (list.isArray()) {
    for (std::size_t i = 0; i < list.count(); ++i) {
      const base::Value entry = list[i];
      if (entry["message_id"].isPresent()) credits.set(entry["message_id"].description(), entry["credit"]);
    }
  }
  creditDic_ = credits;
  forEachVisibleCell(creditDic_);
}

void SpaceViewController::forEachVisibleCell(const base::Value& credits) {
  if (!loadMoreTableView()) return;
  for (const auto& cell : loadMoreTableView()->visibleCells()) {
    if (auto card = std::dynamic_pointer_cast<SpaceInfoCell>(cell)) card->updateCreditsWith(credits);
  }
}

// ---- results ----------------------------------------------------------------------------------

bool SpaceViewController::handleMessage(int type, int result, base::Value arg) {
  // Nothing here can be matched to an owner before initWithJS has set the student.
  if (!dmstudent_) return false;
  // This refers into the current student. The kTaskMsgReadStudentAsync case replaces that student,
  // so owner must not be read after the assignment there.
  const std::string& owner = dmstudent_->user_id;
  switch (type) {
    case kSpaceMsgTimelineFirst:
      // The flag stays set for the life of the page: updateData then shows the privacy text, and
      // later save messages no longer read the stored posts.
      if (result == kSpaceLimitedStatus) {
        spaceLimited_ = true;
        updateData(base::Value());
      }
      // Cleared on failure as well as success, which lets the load-more pull through as long as
      // posts are listed.
      setIsFirstRequest(false);
      return false;
    case kSpaceMsgTimelineOlder:
      // Another open space's page is not this timeline's.
      if (!dmstudent_ || !requestPathNamesItemAfter(arg, "myspace", dmstudent_->user_id)) return false;
      // Answered true because handleOlderPage itself hands the page on to be saved.
      handleOlderPage(result, arg);
      return true;
    case kSpaceMsgSaveTimelineFirst:
    case kSpaceMsgSaveTimelineOlder:
    case kSpaceMsgPostsChanged:
      // New posts become visible only through this second read of the table, whichever request or
      // change caused the save.
      if (!spaceLimited_) readStoredTimeline();
      return true;
    case kSpaceMsgReadPostsOfPublisher:
      updateData(arg);
      return true;
    case kSpaceMsgCredit:
      if (result == 0) handleCredits(arg);
      return false;
    case kSpaceMsgSaveSummary:
    case kSpaceMsgSummaryDropped:
      updateSpaceInfo();
      return false;
    case kSpaceMsgVisit:
      TLOG_TRACE("<TRACE>(%d): kTaskMsg_VisitSpace result : %@", __LINE__, arg);
      return false;
    case kTaskMsgReadStudentAsync: {
      if (!arg.isArray() || arg.count() == 0) return true;
      const base::Value row = arg[0];
      // Rows of other students are ignored. The owner's row replaces the whole record, so the
      // update calls must come after the assignment to show the new values.
      if (row["_student_user_id"].description() == owner) {
        auto fresh = base::make<DMStudent>();
        fresh->convertFromDBDic(row);
        dmstudent_ = fresh;
        updateSignature();
        updateStudentInfo();
        // The row carries the friendship: "加好友" becomes "发消息" once the owner is a friend.
        updateBtnImg();
      }
      return false;
    }
    case kTaskMsgSaveOwnStudentProfile:
      // The saved profile is not taken from the message; the owner's row is read again and arrives
      // in the case above.
      sendMessage(kTaskMsgReadStudentAsync, base::Value(owner));
      return false;
    case kTaskMsgSavePhotoWall:
      updatePhotoWall();
      return false;
    case kTaskMsgPhotoWallChanged:
      if (result == 0) updatePhotoWall();
      return false;
    case kTaskMsgPraisePersonReply:
      // Praise can be given elsewhere too, so only a reply naming this owner counts. It carries
      // the new total, which replaces the count instead of adding one to it.
      if (result == 0 && arg["praiseId"].description() == owner) {
        praiseFlag_ = true;
        praiseCount_ = arg["response"].intValue();
        TLOG_DEBUG("<DEBUG>(%d): praiseCount: = %d", __LINE__, praiseCount_);
        updateRealtimeInfo();
      }
      return false;
    case kTaskMsgAddRelationWrite:
    case kTaskMsgDeleteRelation:
      handleCrush(type, result, arg);
      return false;
    case kTaskMsgAddRecommendedFriend:
      if (result == 0) ResourceHandler::showToast("好友请求已发送!", true);
      return false;
    case kTaskMsgFriendsRefresh:
    case kTaskMsgSaveFriends:
    case kTaskMsgSaveMoreFriends:
      if (type == kTaskMsgFriendsRefresh && spaceHeader_) spaceHeader_->updateWithStudent(*dmstudent_);
      // The friends changed (a request accepted, a friend removed): the owner's row is read
      // again for the friendship the footer shows.
      if (!isMySpace()) sendMessage(kTaskMsgReadStudentAsync, base::Value(owner));
      return false;
    case kTaskMsgStudentRealtimeInfo: {
      const base::Value info = arg["studentRealtimeInfo"];
      // Figures about another user are left unclaimed and change nothing here.
      if (info["user_id"].description() != owner) return false;
      praiseFlag_ = info["praise_flag"].boolValue();
      praiseCount_ = info["praise_count"].intValue();
      relationedCount_ = info["relationed_count"].intValue();
      updateRealtimeInfo();
      return true;
    }
    case kTaskMsgSpaceCreation:
      if (result != 0) return false;
      parseData(arg);
      return true;
    case kTaskMsgCreditsAction601:
      handleCollectAll(arg);
      return false;
    case kTaskMsgPostPutOnHomePageTop:
      handlePromote(arg);
      return false;
    case kTaskMsgCreditsAction603:
      // Credits have changed on the server, so the list is requested again and handleCredits
      // redraws the visible cards.
      if (result == 0) sendMessage(kSpaceMsgCredit, base::Value(ApiURL::user("/myspace/user/message/credit")));
      return false;
    case kTaskMsgSendGiftForCredits:
    case kTaskMsgSendFreeGift:
      if (result == 0) {
        sendMessage(kTaskMsgGiftsReceived,
                    base::Value(ApiURL::user("/myspace/%@/messages/%@?after=1&limit=50", {owner, "8"})));
      }
      return false;
    default:
      return false;
  }
}

void SpaceViewController::parseData(const base::Value& reply) {
  // The own space asks for a single entry in didInit, so only the first visitor is kept; a sum
  // below 1 leaves the previous one in place.
  if (reply.valueForKeyPath("visitors.sum").intValue() < 1) return;
  const base::Value visitors = reply.valueForKeyPath("visitors.visitors");
  if (visitors.isArray() && visitors.count() > 0) latestPraiser_ = VisitorInfo::initWithDictionary(visitors[0]);
  updateRealtimeInfo();
}

void SpaceViewController::refreshProfile() { updateBtnImg(); }

// ---- refresh routines -------------------------------------------------------------------------

void SpaceViewController::updateStudentInfo() {
  // May run before the layout exists, since each routine called here checks for its views.
  // viewDidLoadWithMaxSize calls it again once they are made.
  updateBtnImg();
  if (spaceHeader_) spaceHeader_->updateWithStudent(*dmstudent_);
  updateSignature();
  updateRealtimeInfo();
  showPlayAudio();
  if (!spaceHeader_) return;
  if (isMySpace()) {
    // One's own credits come from the session and are skipped while it holds none; for another
    // student they are put together from the title and level in the record.
    if (auto info = std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo())) {
      spaceHeader_->updateWithCreditInfo(*info);
    }
  } else {
    spaceHeader_->updateWithCreditInfo(DMCreditsInfo(dmstudent_->title, -1, base::Value(dmstudent_->level).intValue()));
  }
}

void SpaceViewController::updateSignature() {
  if (!spaceHeader_) return;
  // Looks in pdata first, then in data, and falls back to a prompt. With pdata empty and data
  // holding {"signature":"hi"}, the cover shows "hi".
  base::Value signature = signatureIn(dmstudent_->pdata);
  if (!signature.isPresent()) signature = signatureIn(dmstudent_->data);
  if (signature.isPresent()) {
    spaceHeader_->updateWithSignature(signature.description());
  } else {
    spaceHeader_->updateWithSignature(isMySpace() ? kOwnSignaturePrompt : kOtherSignaturePrompt);
  }
}

void SpaceViewController::updateRealtimeInfo() {
  // Messages can bring counts before the layout is done; they stay in the fields and are shown
  // when viewDidLoadWithMaxSize gets here.
  if (!laidOut_) return;
  if (spaceHeader_) {
    spaceHeader_->updateWithRelationCount(relationedCount_);
    // Another's space shows its praises on the cover's praise button too, which is otherwise an
    // empty capsule over the photo.
    if (!isMySpace()) spaceHeader_->updateWithPraiseFlag(praiseFlag_, praiseCount_);
  }
  if (!spaceFooter_) return;
  spaceFooter_->updateWithPraiseFlag(praiseFlag_, praiseCount_);
  if (!isMySpace()) spaceFooter_->updateWithRelated(dmstudent_->relation_id != 0, static_cast<int>(relationedCount_));
}

void SpaceViewController::updateBtnImg() {
  if (!spaceFooter_) return;
  const bool related = dmstudent_->relation_id != 0;
  // The second argument is a bool for friendship in this call and an int for the relation count in
  // the next. The cast to int keeps the two apart, so it must stay.
  spaceFooter_->updateWithRelated(related, dmstudent_->friend_id.has_value());
  spaceFooter_->updateWithRelated(related, static_cast<int>(relationedCount_));
}

void SpaceViewController::showPlayAudio() {
  if (!playView_) return;
  // The player is offered only on another's space, and only when that student has an audio
  // address.
  playView_->setHidden(isMySpace() || base::isBlank(dmstudent_->audioUrl));
}

void SpaceViewController::updatePhotoWall() {
  // Read synchronously from the local store, so the header gets the list before this returns; it
  // runs again whenever the wall is saved or changed.
  photoWallArray_ = sendMessageSync(kTaskMsgReadPhotoWall, base::Value(dmstudent_->user_id));
  if (spaceHeader_) spaceHeader_->updateWithPhotoList(photoWallArray_);
}

void SpaceViewController::updateSpaceInfo() {
  // Reads the stored summary, not the server's reply, which is why it is called after the summary
  // has been saved. Without a stored one the labels keep what they show.
  auto summary = sendMessageSync(kSpaceMsgReadSummary, base::Value(dmstudent_->user_id)).objectAs<DMSpaceInfo>();
  if (!summary) return;
  if (spaceCountLabel_) spaceCountLabel_->setText(base::format("%d 篇", summary->self_message_count));
  // A second chance for a bar whose layout did not load during viewDidLoadWithMaxSize; normally it
  // returns at once.
  loadFooterIfNeeded();
  if (spaceFooter_) {
    spaceFooter_->updateWithSpaceInfo(*summary);
    spaceFooter_->updateWithPraiseFlag(praiseFlag_, praiseCount_);
  }
  if (!isMySpace()) updateRealtimeInfo();
}
