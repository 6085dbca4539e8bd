/*
 * Shows a scrolling news list for either one channel or one school, always drawn from the local
 * store. A network reply is never displayed directly: handleMessage passes it on to be saved, and
 * the answer to that save makes showStoredPage read the store again and rebuild the rows. One of
 * the init methods must choose the kind of list before the screen is set up, and
 * setUpTabrinContainer falls back to the student's school if none did. The last news id read
 * serves as the cursor for older pages, and the remembered request URLs tell this list's replies
 * from others. A school list can also walk through pickers and replace itself with the list of
 * another school.
 */
#include "UI/News/Controllers/NewsListController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/SBTableAlertCell.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/Login/BasicInfSelectController.h"
#include "UI/News/Views/HeadNewsView.h"
#include "UI/News/Views/HybridContentCell.h"
#include "UI/News/Views/PicContentCell.h"
#include "UI/News/Views/TextContentCell.h"

BASE_REGISTER_CLASS(NewsListController, TabrinContainerController)

namespace {

constexpr const char* kSchoolKindCellId = "detailCell";
constexpr const char* kPickSchoolTitle = "选择院校";
constexpr double kSchoolKindRowHeight = 50;

// The paging values of the two kinds of list.
constexpr const char* kFirstFrom = "0";
constexpr const char* kTop = "top";
constexpr const char* kDown = "down";
constexpr const char* kFirstLimit = "17";
constexpr const char* kNextLimit = "16";

// An item of these types takes half a row, and arrangeItems joins two of them into one.
bool isHalf(const std::string& showType) { return showType == "2" || showType == "4" || showType == "5"; }

}  // namespace

const std::vector<NewsListController::Channel>& NewsListController::channels() {
  // Made once and never changed, so the pointers channelFor hands out stay valid. The closing flag
  // decides whether viewDidLoad adds the label button.
  static const std::vector<Channel> table = {
      {"54", "30", "娱乐八卦", true},  {"53", "31", "体坛快讯", true},  {"52", "34", "天下大事", true},
      {"55", "32", "开心一刻", false}, {"51", "33", "星语心愿", false},
  };
  return table;
}

// Either code finds the channel. The types run from 51 to 55 and the catalogs from 30 to 34, so no
// value can match two entries. Returns null for anything else, including the school catalog unless
// it is in the table.
const NewsListController::Channel* NewsListController::channelFor(const std::string& typeOrCatalog) {
  for (const auto& channel : channels())
    if (typeOrCatalog == channel.type || typeOrCatalog == channel.catalog) return &channel;
  return nullptr;
}

// Sorts items into full rows, pairs and heads, keeping their order. A half waits until the next
// half arrives, even with full rows in between: show types 2, 3, 4 give the row {3} first and then
// the pair {2, 4}. A half still waiting at the end gets no row, and neither does an item of an
// unlisted type. The results are appended, so callers have to clear both lists first.
void NewsListController::arrangeItems(const std::vector<std::shared_ptr<DMNews>>& items, std::vector<Row>& rows,
                                      std::vector<std::shared_ptr<DMNews>>& heads) {
  std::shared_ptr<DMNews> held;  // the first half of a pair, waiting for its partner
  for (const auto& item : items) {
    if (!item) continue;
    const std::string& type = item->showType;
    if (type == "6") {
      heads.push_back(item);
    } else if (type == "3" || type == "1") {
      rows.push_back({item});
    } else if (isHalf(type)) {
      if (held) {
        rows.push_back({held, item});
        held.reset();
      } else {
        held = item;
      }
    }
  }
}

NewsListController::NewsListController() = default;
NewsListController::~NewsListController() = default;

// ---- creation ----

void NewsListController::initWithNewsType(const std::string& type) {
  created_ = true;
  const Channel* channel = channelFor(type);
  // The list works with the catalog from here on: type "54" is kept as "30", and that value goes
  // into the store reads and the request URLs. A code outside the table is kept unchanged.
  newsType_ = channel ? channel->catalog : type;
  groupId_.clear();
  schoolName_.clear();
  newsListArray_.clear();
  imageListArray_.clear();
  // Forgets the cursor of the earlier list, since a news id from another channel would be a wrong
  // starting point for older pages.
  smallerNewsId_.clear();
}

void NewsListController::initWithGroupID(const std::string& groupId, const std::string& schoolName) {
  created_ = true;
  newsListArray_.clear();
  imageListArray_.clear();
  groupId_ = groupId;
  schoolName_ = schoolName;
  newsType_ = kSchoolCatalog;
  // The order matters: the alert shows these by row number, and didSelectRowAtIndexPath takes row
  // 0 as the university kind and row 1 as the technical school kind.
  collegeTypeArray_ = {"大学", "中专技校"};
  // Opening the school's news reads its news notices: they are acknowledged at the server and
  // removed here, also when there are none.
  const base::Value notices = sendMessageSync(kTaskMsgReadNotices, base::Value());
  // The ids come out of the synchronous read above, so they are complete before the delete message
  // is sent.
  base::Value ids = base::Value::array();
  notices.forEachItem([&ids](const base::Value& row) { ids.append(row["_notice_notice_id"]); });
  sendMessage(kTaskMsgDeleteNotices, ids);
}

// Without a current student both the group id and the name are empty, but the list still counts as
// a created school list.
void NewsListController::init() {
  auto student = DMStudent::currentStudent();
  initWithGroupID(student ? student->school_group_id : std::string(),
                  student ? student->school_short_name : std::string());
}

void NewsListController::initWithJS(const base::Value& argument) {
  // A list already set up in code keeps its settings; the argument only matters for one made by
  // class name. A "newsType" goes before a "group_id", and an argument with neither gives the
  // student's own school.
  if (created_) return;
  if (argument["newsType"].isPresent()) {
    initWithNewsType(argument["newsType"].stringValue());
  } else if (argument["group_id"].isPresent()) {
    initWithGroupID(argument["group_id"].stringValue(), argument["school_name"].stringValue());
  } else {
    init();
  }
}

// The || is evaluated before the ?:, so 2 is returned if either test holds, and 0 only for a
// created list that is not the school's.
unsigned NewsListController::needCondition() const {
  // A list made by name without arguments becomes the student's school list.
  return !created_ || newsType_ == kSchoolCatalog ? 2 : 0;
}

// A channel outside the table has no title, and the label stays empty.
std::string NewsListController::listTitle() const {
  if (isSchoolList()) return CampusSingleton::myCampusNewsTitleForName(base::Value(schoolName_));
  const Channel* channel = channelFor(newsType_);
  return channel ? channel->title : std::string();
}

// ---- screen ----

void NewsListController::setUpTabrinContainer() {
  // Has to come first, because isSchoolList() below depends on the kind of list chosen there.
  if (!created_) init();
  setUpTabrinNavigationBarWithTopMargin(5);
  tabrinNavigationBar()->setUpDownLink();
  setUpContentViewWithHeight(kPanelHeight);
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // Only a school list can be switched to another school, so channel lists get no right bar item.
  if (isSchoolList()) {
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    auto change = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
      if (auto self = std::static_pointer_cast<NewsListController>(weakSelf.lock())) self->switchSchool();
    });
    change->setImage(gfx::Image::named(kSwitchImage));
    item->setRightBarItems({change});
  }
}

void NewsListController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<NewsListController>(shared_from_this());
  std::weak_ptr<NewsListController> weakSelf = self;

  auto container = ui::View::create(contentView()->contentArea());
  container->setBackgroundColor(gfx::Color::clear());
  container->setClipsToBounds(true);
  contentView()->addSubview(container);

  titleTmp_ = ui::Label::create(gfx::Rect(65, 5, 200, 40));
  titleTmp_->setTextAlignment(gfx::TextAlignment::Center);
  titleTmp_->setTextColor(gfx::Color::white());
  titleTmp_->setFont(gfx::Font::boldSystemFont(18));
  titleTmp_->setBackgroundColor(gfx::Color::clear());
  titleTmp_->setText(listTitle());
  tabrinNavigationBar()->addSubview(titleTmp_);

  // The stored rows are read before the table gets its data source, so its first questions about
  // rows already find them.
  getDataFromDB();

  tableView_ = ui::TableView::create(
      gfx::Rect(0, 0, container->frame().width(), view()->frame().height() - 78), ui::TableViewStyle::Plain);
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setBackgroundColor(gfx::Color::clear());
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  container->addSubview(tableView_);

  createTableViewHeaderView();
  // When several heads are stored, the banner shows the last one. enterDetailView opens that same
  // entry, so the two must keep using back().
  if (!imageListArray_.empty()) headNewsView_->loadData(imageListArray_.back(), newsType_);

  // The footer goes just below the content, but never higher than the table's bottom edge. With
  // 300 points of content in a table 400 high it sits at 400, out of sight until the user pulls.
  const gfx::Rect t = tableView_->frame();
  loadMoreView_ = LoadMoreTableFooterView::create(
      gfx::Rect(0, std::max(tableView_->contentSize().height, t.height()), t.width(), t.height()));
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  loadMoreView_->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  loadMoreView_->setLoadMoreBg(nullptr);
  loadMoreView_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  loadMoreView_->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  tableView_->addSubview(loadMoreView_);

  // Needs a known channel whose labels flag is set. The pointer lives only inside this statement.
  if (const Channel* channel = channelFor(newsType_); channel && channel->labels && !isSchoolList()) {
    labelButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(236, 10, 70, 30));
    labelButton_->setBackgroundImage(gfx::Image::named(kLabelEntryImage), ui::kControlStateNormal);
    labelButton_->setTitle(kLabelEntryTitle, ui::kControlStateNormal);
    labelButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    labelButton_->titleLabel()->setFont(gfx::Font::systemFont(12));
    labelButton_->setTitleEdgeInsets(gfx::EdgeInsets(0, 5, 0, 10));
    labelButton_->addTarget(
        weakSelf,
        [weakSelf](ui::Control&) {
          if (auto me = weakSelf.lock()) me->selectLabelType();
        },
        ui::kControlEventTouchUpInside);
    tabrinNavigationBar()->addSubview(labelButton_);
  }

  // Sent last, so the stored page and all views are ready before a reply can ask for a redraw.
  firstRequestHeadData();
}

// Only builds the banner and its wrapper. Attaching the wrapper to the table, or taking it off, is
// left to showStoredPage, which knows whether there is a head to show. Needs tableView_ for the
// width.
void NewsListController::createTableViewHeaderView() {
  const gfx::Rect frame(0, 0, tableView_->frame().width(), kHeadHeight);
  headWrapper_ = ui::View::create(frame);
  headWrapper_->setBackgroundColor(gfx::Color::clear());
  headNewsView_ = HeadNewsView::create(frame);
  // The head photo fills the banner, cropped to its shape.
  headNewsView_->mainImage()->setContentMode(ui::ContentMode::ScaleAspectFill);
  headNewsView_->mainImage()->setClipsToBounds(true);
  std::weak_ptr<NewsListController> weakSelf = std::static_pointer_cast<NewsListController>(shared_from_this());
  // The weak pointer avoids a cycle, since this screen holds the banner and the banner's button
  // holds the handler.
  headNewsView_->enterDetailBtn()->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = weakSelf.lock()) me->enterDetailView();
      },
      ui::kControlEventTouchUpInside);
  headWrapper_->addSubview(headNewsView_);
}

// ---- rows and pages ----

void NewsListController::getDataFromDB() {
  // arrangeItems only appends, so without this each new read would repeat the earlier rows.
  newsListArray_.clear();
  imageListArray_.clear();
  const base::Value rows = isSchoolList() ? sendMessageSync(kTaskMsgReadNewsOfGroup, base::Value(groupId_))
                                          : sendMessageSync(kTaskMsgReadNewsOfChannel, base::Value(newsType_));
  std::vector<std::shared_ptr<DMNews>> items;
  rows.forEachItem([&](const base::Value& row) {
    auto news = base::make<DMNews>();
    news->convertFromDBDic(row);
    // The cursor ends on the last item read, whatever it shows as.
    if (smallerNewsId_.empty() || smallerNewsId_ != news->newsId) smallerNewsId_ = news->newsId;
    items.push_back(std::move(news));
  });
  // Runs once over the complete list because the two halves of a pair may be far apart in it. An
  // empty store leaves the cursor at its previous value.
  arrangeItems(items, newsListArray_, imageListArray_);
}

// The values fill the placeholders from left to right. For channel "30" the path becomes
// /information/all?type=30&from=0&to=top&version=2&limit=17.
std::string NewsListController::firstPageURL() const {
  if (isSchoolList())
    return ApiURL::user("/information/school/%@?from=%@&to=%@&version=1&limit=%@",
                        {groupId_, kFirstFrom, kTop, kFirstLimit});
  return ApiURL::user("/information/all?type=%@&from=%@&to=%@&version=2&limit=%@",
                      {newsType_, kFirstFrom, kTop, kFirstLimit});
}

// Continues from the last item read from the store. With channel "30" and a cursor of "900" the
// path is /information/all?type=30&from=900&to=down&version=2&limit=16.
std::string NewsListController::nextPageURL() const {
  // A school's older pages go "top" too: that is what its server reads.
  if (isSchoolList())
    return ApiURL::user("/information/school/%@?from=%@&to=%@&version=1&limit=%@",
                        {groupId_, smallerNewsId_, kTop, kNextLimit});
  return ApiURL::user("/information/all?type=%@&from=%@&to=%@&version=2&limit=%@",
                      {newsType_, smallerNewsId_, kDown, kNextLimit});
}

void NewsListController::firstRequestHeadData() {
  // Remembered before sending, so the reply can be matched however soon it comes. A second request
  // overwrites the first, and the exact address alone cannot tell two identical requests apart.
  firstURL_ = firstPageURL();
  sendMessage(isSchoolList() ? kTaskMsgNewsSchoolsFirst : kTaskMsgNewsChannelsFirst, base::Value(firstURL_));
}

void NewsListController::requestMoreData() {
  // Kept apart from firstURL_, so a first page and an older page can be under way together without
  // taking each other's replies.
  moreURL_ = nextPageURL();
  sendMessage(isSchoolList() ? kTaskMsgNewsSchoolsMore : kTaskMsgNewsChannelsMore, base::Value(moreURL_));
}

// Decides whether a reply belongs to the request in sent. An empty sent means nothing is awaited,
// so no reply matches.
bool NewsListController::answers(const base::Value& arg, const std::string& sent) {
  if (sent.empty()) return false;
  const base::Value exact = arg[UpLoadResource::kKeyRequestURL];
  // When the reply names its exact address, that settles the matter, and a mismatch does not fall
  // back to the looser key below.
  if (exact.isString()) return exact.string() == sent;
  // Without the exact address, the engine's key: the URL up to its paging part.
  const base::Value key = arg[UpLoadResource::kKeyURL];
  return key.isString() && key.string() == PagingTable::withoutPagingPart(sent);
}

// Calls that change nothing return early, so the footer is not started or finished twice. The flag
// is updated even when there are no views yet to animate.
void NewsListController::setPullTableIsLoadingMore(bool loading) {
  if (pullTableIsLoadingMore_ == loading) return;
  pullTableIsLoadingMore_ = loading;
  if (!loadMoreView_ || !tableView_) return;
  if (loading) {
    loadMoreView_->startAnimatingWithScrollView(*tableView_);
  } else {
    loadMoreView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*tableView_);
  }
}

void NewsListController::loadMoreDataToTable() { setPullTableIsLoadingMore(false); }

// Brings the screen in line with the store after a save: rows, banner, table, footer position and
// finally the load-more state.
void NewsListController::showStoredPage() {
  getDataFromDB();
  // A save answer can arrive before the view is loaded. The rows are then refreshed, but there is
  // nothing to draw.
  if (!tableView_) return;
  if (!imageListArray_.empty()) {
    headNewsView_->loadData(imageListArray_.back(), newsType_);
    tableView_->setTableHeaderView(headWrapper_);
  } else {
    // Without a head the header is removed altogether, so no empty banner takes up space above the
    // rows.
    tableView_->setTableHeaderView(nullptr);
  }
  // Reloading comes before the footer is placed, because its position is worked out from the
  // table's new content height.
  tableView_->reloadData();
  const gfx::Rect t = tableView_->frame();
  loadMoreView_->setFrame(gfx::Rect(0, std::max(tableView_->contentSize().height, t.height()), t.width(), t.height()));
  loadMoreView_->egoRefreshScrollViewDidScroll(*tableView_);
  // Ends a load-more that is under way. When none is, setPullTableIsLoadingMore sees no change and
  // does nothing.
  loadMoreDataToTable();
}

// Drives the cycle of request, save and redraw. Replies to the two network requests are checked
// against the kind of list and the URL sent, then handed to the store. Returns true only for an
// accepted first page and for some picker choices; everything else is reported as false.
bool NewsListController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgNewsChannelsFirst:
    case kTaskMsgNewsSchoolsFirst: {
      // The waterfall pages ask with the same number: only the reply to this list's request.
      if ((type == kTaskMsgNewsSchoolsFirst) != isSchoolList() || !answers(arg, firstURL_)) return false;
      // From here on a second copy of the same reply no longer matches and is ignored.
      firstURL_.clear();
      // A failed first page is not passed to the store, so the rows already on screen stay, and
      // the user only sees the toast.
      if (result != 0) {
        ResourceHandler::showToast(kTimeoutToast, true);
        return false;
      }
      sendMessage(isSchoolList() ? kTaskMsgSaveGroupNews : kTaskMsgSaveChannelNews, arg);
      return true;
    }
    case kTaskMsgNewsChannelsMore:
    case kTaskMsgNewsSchoolsMore:
      if ((type == kTaskMsgNewsSchoolsMore) != isSchoolList() || !answers(arg, moreURL_)) return false;
      // Cleared on failure too, so each request for older news is answered at most once.
      moreURL_.clear();
      // Whatever its result: the store's answer ends the pending load-more.
      sendMessage(isSchoolList() ? kTaskMsgSaveMoreGroupNews : kTaskMsgSaveMoreNews, arg);
      return false;
    // These answers are not matched to a request or a kind of list. Any of them makes the list
    // read its own rows again.
    case kTaskMsgSaveChannelNews:
    case kTaskMsgSaveMoreNews:
    case kTaskMsgSaveGroupNews:
    case kTaskMsgSaveMoreGroupNews:
      showStoredPage();
      return false;
    case kTaskMsgNewsAction:
      // A successful action on a news item fetches the first page again, which then passes through
      // the same save and redraw.
      if (result == 0) firstRequestHeadData();
      return false;
    case kTaskMsgPickerSchoolChosen:
      // Channel lists ignore picker choices, and so does a school list whose view was never
      // loaded.
      if (result != 0 || !isSchoolList() || !isViewLoaded()) return false;
      return takePickerChoice(arg);
    default:
      return false;
  }
}

// ---- table ----

std::size_t NewsListController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

std::size_t NewsListController::numberOfRowsInSection(ui::TableView&, std::size_t) { return newsListArray_.size(); }

// The tests must stay in step with cellForRowAtIndexPath, or a cell would be given the height of
// another kind. The 120 is for rows that match none of them, which get a plain cell.
double NewsListController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= newsListArray_.size()) return 120;
  const Row& row = newsListArray_[indexPath.row];
  if (row.size() == 2) return HybridContentCell::kCellHeight;
  if (row.size() == 1 && row[0]->showType == "3") return PicContentCell::kCellHeight;
  if (row.size() == 1 && row[0]->showType == "1") return TextContentCell::kCellHeight;
  return 120;
}

std::shared_ptr<ui::TableViewCell> NewsListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
  // Stands in for a row past the end, which then falls through to the plain cell at the bottom.
  const Row empty;
  const Row& row = indexPath.row < newsListArray_.size() ? newsListArray_[indexPath.row] : empty;
  std::shared_ptr<ui::TableViewCell> cell;
  if (row.size() == 2) {
    // The picture layout needs both halves to be of type 4. A mix such as 4 and 2 uses the text
    // layout.
    const int display = row[0]->showType == "4" && row[1]->showType == "4" ? HybridContentCell::kPictureHalves
                                                                           : HybridContentCell::kTextHalves;
    auto pair = std::dynamic_pointer_cast<HybridContentCell>(
        tableView.dequeueReusableCellWithIdentifier(HybridContentCell::kReuseIdentifier));
    if (!pair)
      pair = base::make<HybridContentCell>(ui::TableViewCellStyle::Default, HybridContentCell::kReuseIdentifier, display);
    // The pair's lines and strips are made anew by each load.
    for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(pair->contentView().subviews()))
      sub->removeFromSuperview();
    // The layout is passed on every load, since a reused cell may have been created for the other
    // one.
    pair->loadHybridData(row, display);
    cell = pair;
  } else if (row.size() == 1 && row[0]->showType == "3") {
    auto picture = std::dynamic_pointer_cast<PicContentCell>(
        tableView.dequeueReusableCellWithIdentifier(PicContentCell::kReuseIdentifier));
    if (!picture) picture = base::make<PicContentCell>(ui::TableViewCellStyle::Default, PicContentCell::kReuseIdentifier);
    picture->loadPicContentData(row[0]);
    cell = picture;
  } else if (row.size() == 1 && row[0]->showType == "1") {
    auto text = std::dynamic_pointer_cast<TextContentCell>(
        tableView.dequeueReusableCellWithIdentifier(TextContentCell::kReuseIdentifier));
    if (!text) text = base::make<TextContentCell>(ui::TableViewCellStyle::Default, TextContentCell::kReuseIdentifier);
    text->LoadNewsData(row[0]);
    cell = text;
  } else {
    // A plain cell without a shared identifier, so it does not turn up when one of the three news
    // cells is dequeued.
    cell = base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, std::string());
  }
  // Applied to reused and new cells alike, after the kind of cell is settled.
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto background = ui::View::create(cell->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  cell->setBackgroundView(background);
  return cell;
}

void NewsListController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row >= newsListArray_.size()) return;
  // A copy, so the chosen items stay alive even if the list is rebuilt while the detail screen
  // opens.
  const Row row = newsListArray_[indexPath.row];
  // A pair's cell remembers which half was touched, and only that tells the two items apart. If no
  // pair cell comes back for a row of two, nothing is opened.
  if (auto pair = std::dynamic_pointer_cast<HybridContentCell>(tableView.cellForRowAtIndexPath(indexPath))) {
    if (row.size() != 2) return;
    showDetail(row[pair->clickType() == HybridContentCell::kRight ? 1 : 0]);
    return;
  }
  if (row.size() == 1) showDetail(row[0]);
}

void NewsListController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The table gets its delegate in viewDidLoad before the footer exists, so scroll events may come
  // while this is still null.
  if (loadMoreView_) loadMoreView_->egoRefreshScrollViewDidScroll(scrollView);
}

void NewsListController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (loadMoreView_) loadMoreView_->egoRefreshScrollViewDidEndDragging(scrollView);
}

void NewsListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The footer starts animating before the request goes out. It stops when the store answers the
  // save, through showStoredPage.
  setPullTableIsLoadingMore(true);
  requestMoreData();
}

// ---- opening ----

void NewsListController::enterDetailView() {
  if (!imageListArray_.empty()) showDetail(imageListArray_.back());
}

void NewsListController::showDetail(const std::shared_ptr<DMNews>& item) {
  auto nav = navigationController();
  // Both are needed: there may be no item, and a screen outside a navigation stack has nowhere to
  // push.
  if (!item || !nav) return;
  auto browser = base::make<PostBrowserController>();
  browser->initWithMessageData(base::Value(item));
  // News of the school catalog carries the title shown on this list, which includes the school
  // chosen here. Other items leave the browser's title alone.
  if (item->cid == kSchoolCatalog && titleTmp_) browser->setTitle(titleTmp_->text());
  browser->setUsedForType(1);
  browser->setIsInSpecialArea(true);
  nav->pushViewController(browser, true);
}

void NewsListController::selectLabelType() {
  // Guests are turned away before any screen is created; the message carries this screen as its
  // argument.
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  auto nav = navigationController();
  // The screen is looked up by its class name, so it may not be found. The subclass test makes
  // sure that what gets created can take initWithJS and be pushed.
  const base::Class* cls = base::Class::named(kLabelScreen);
  if (!nav || !cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kLabelScreen));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  // Passes the catalog, for example "30", rather than the type code the list may have been opened
  // with. It is given before the push, so the screen knows its channel when it appears.
  screen->initWithJS(base::Value::dictionary({{"newsType", base::Value(newsType_)}}));
  nav->pushViewController(screen, true);
}

// ---- the school switch ----

void NewsListController::switchSchool() {
  auto alert = SBTableAlert::create("亲,请选择学校类型", "取消");
  alert->setStyle(SBTableAlert::kStyleShaded);
  auto self = std::static_pointer_cast<NewsListController>(shared_from_this());
  // This screen serves both the news table and the alert. The methods share names and are told
  // apart by their first parameter, ui::TableView or SBTableAlert.
  alert->setDataSource(self);
  alert->setDelegate(self);
  alert->show();
}

std::shared_ptr<ui::TableViewCell> NewsListController::cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                                            const ui::IndexPath& indexPath) {
  auto cell = tableAlert.tableView().dequeueReusableCellWithIdentifier(kSchoolKindCellId);
  if (!cell) cell = SBTableAlertCell::create(ui::TableViewCellStyle::Default, kSchoolKindCellId);
  const std::size_t row = indexPath.row;
  // A row past the end shows just the leading space instead of reading outside the array.
  cell->textLabel()->setText(
      base::format(" %@", row < collegeTypeArray_.size() ? collegeTypeArray_[row] : std::string()));
  return cell;
}

std::size_t NewsListController::numberOfRowsInSection(SBTableAlert&, std::size_t) { return collegeTypeArray_.size(); }

std::size_t NewsListController::numberOfSectionsInTableAlert(SBTableAlert&) { return 1; }

double NewsListController::heightForRowAtIndexPath(SBTableAlert&, const ui::IndexPath&) { return kSchoolKindRowHeight; }

void NewsListController::didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) {
  if (auto cell = tableAlert.tableView().cellForRowAtIndexPath(indexPath))
    cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
  // The kind is remembered here because the pickers report only a place or a school.
  // takePickerChoice reads it to decide which picker comes next.
  if (indexPath.row == 0) {
    selectType_ = kUniversity;
  } else if (indexPath.row == 1) {
    selectType_ = kTechnicalSchool;
  }
  // Every switch begins at the top level, so there is no parent id to pass yet.
  pushPicker(0, "", "选择省市");
}

// Opens one step of the school choice. The number selects the list and typeId the place it belongs
// to. The result does not come back here but as a kTaskMsgPickerSchoolChosen message.
void NewsListController::pushPicker(int type, const std::string& typeId, const std::string& title) {
  auto nav = navigationController();
  if (!nav) return;
  auto picker = base::make<BasicInfSelectController>(type, typeId);
  picker->setTitle(title);
  nav->pushViewController(picker, true);
}

// Moves the school choice one step on, depending on what was picked. A university needs a province
// (picker 3) or a city (picker 2) before the school. A technical school goes from province to city
// (picker 1) to school (picker 4), or from a province straight to its schools (picker 5). A
// college ends the walk by opening its list.
bool NewsListController::takePickerChoice(const base::Value& choice) {
  auto province = choice.objectAs<DMProvince>();
  auto city = choice.objectAs<DMCity>();
  if (auto college = choice.objectAs<DMCollege>()) {
    // Without a kind chosen in this list's alert the college is not taken, so a stray choice does
    // not replace the list.
    if (selectType_ != kUniversity && selectType_ != kTechnicalSchool) return false;
    switchToColloge(college);
    return true;
  }
  if (selectType_ == kUniversity) {
    if (province) {
      selectedProvince_ = province;
      pushPicker(3, province->provinceId, kPickSchoolTitle);
      return true;
    }
    // A value that is neither province nor city opens nothing.
    if (city) pushPicker(2, city->cityId, kPickSchoolTitle);
    return false;
  }
  if (selectType_ == kTechnicalSchool) {
    if (province) {
      selectedProvince_ = province;
      // A province that is itself a city has no city list: its schools come at once.
      if (province->provinCity == "true") {
        pushPicker(5, province->provinceId, kPickSchoolTitle);
      } else {
        pushPicker(1, province->provinceId, "学校城市");
      }
      return false;
    }
    // Reached after the province step has opened the city list, so the schools are now asked for
    // by city.
    if (city) pushPicker(4, city->cityId, kPickSchoolTitle);
  }
  return false;
}

// Replaces this screen with a new list rather than refilling it, so rows, cursor and pending
// request URLs of the old school are not carried over.
void NewsListController::switchToColloge(const std::shared_ptr<DMCollege>& college) {
  auto nav = navigationController();
  if (!college || !nav) return;
  auto list = base::make<NewsListController>();
  // Must happen before the push: it marks the list as created, otherwise setting up the screen
  // would choose the student's own school.
  list->initWithGroupID(college->group_id, college->short_name);
  // Popping releases this screen; it stays alive until the new list is pushed.
  auto keep = shared_from_this();
  // Not animated, so only the push is seen. The new list ends up directly above the root, and
  // going back does not lead through the pickers or the old list.
  nav->popToRootViewControllerAnimated(false);
  nav->pushViewController(list, true);
}
