/*
 * Runs the campus hall as a loop of messages around one table. startLoading settles the school and
 * sends two requests; handleMessage passes a fetched page on to be saved, the reply to a save
 * makes it read the stored posts, and updateData puts those into spaceInfoArr_, from which the
 * rows are drawn. Fetched posts therefore reach the screen only by way of the store. showDesc_
 * switches the same table between introduction and feed. The start tab, header and footer depend
 * on schoolInfo_, so loading has to start before the views are built, which viewDidLoad sees to.
 */
#include "UI/CampusSpace/Controllers/CampusSpaceController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/ImageDownloader.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/CampusSpace/Controllers/StreetMapViewController.h"
#include "UI/CampusSpace/Models/SchoolInfo.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/FriendNews/HomeFriendNewsCell.h"
#include "UI/Space/Controllers/WriteSpaceController.h"

BASE_REGISTER_CLASS(CampusSpaceController, TabrinContainerController)

namespace {

constexpr const char* kTabTitles[] = {"学校简介", "3D街景", "校园空间", "新生宝典"};
constexpr const char* kPublishReuseIdentifier = "CampusSpacePublishCell";

std::shared_ptr<gfx::Image> decodePicture(const net::ImageData& data) {
  return ButtonImageLoader::decodeImageData(data);
}

// Makes a screen from its class name alone, so this code needs no header for it. The subclass
// check comes before the instance is made; an unknown name or a class that is not a screen gives
// null, and the callers then open nothing.
std::shared_ptr<BaseViewController> screenNamed(const char* className) {
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return nullptr;
  return std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
}

}  // namespace

CampusSpaceController::CampusSpaceController() = default;

// Only notes that loading is wanted; didInit does it. The flag is kept apart from college_ because
// a null college is a valid argument here and must start the load too.
CampusSpaceController::CampusSpaceController(std::shared_ptr<DMCollege> college)
    : college_(std::move(college)), loadsAtOnce_(true) {}

CampusSpaceController::~CampusSpaceController() {
  // The image view is the owner given to loadUrl, so the same view is the key for cancelling.
  if (schoolImageView_) net::ImageDownloader::shared().cancelForOwner(schoolImageView_);
}

void CampusSpaceController::didInit() {
  TabrinContainerController::didInit();
  if (loadsAtOnce_) initWithCollege(college_);
}

// Takes the college as an object or as a dictionary to convert. With neither, college stays null
// and startLoading falls back to the user's own school.
void CampusSpaceController::initWithJS(const base::Value& argument) {
  const base::Value given = argument["college"];
  std::shared_ptr<DMCollege> college = given.objectAs<DMCollege>();
  if (!college && given.isDictionary()) {
    college = base::make<DMCollege>();
    college->convertFromDic(given);
  }
  initWithCollege(std::move(college));
}

void CampusSpaceController::initWithCollege(std::shared_ptr<DMCollege> college) {
  // The first school wins: once loading has started, a later call changes nothing, so the posts
  // and the header cannot end up belonging to different schools.
  if (started_) return;
  college_ = std::move(college);
  startLoading();
}

// Reached from initWithCollege and again from viewDidLoad; started_ lets the body run once. After
// it college_ is never null, while schoolInfo_ is filled here only for the user's own school. A
// hall opened for a given college thus has no picture or introduction unless setSchoolInfo
// supplies them.
void CampusSpaceController::startLoading() {
  if (started_) return;
  started_ = true;
  if (!college_) {
    // The user's own school, made from the session.
    auto session = CampusSingleton::sharedInstance();
    auto student = DMStudent::currentStudent();
    college_ = base::make<DMCollege>();
    const base::Value schools = session->basicInfoDic()["sdatas"];
    // With several schools in the session the last one gives the name: of three entries, index 2
    // is used. With none the name is left as it was made.
    if (schools.isArray() && schools.count() > 0) college_->name = schools[schools.count() - 1]["school_name"].stringValue();
    // Mind the names: the college's group_id comes from school_group_id, and the student's own
    // group_id becomes the collegeId. groupId() returns the first of these, and posts are read,
    // fetched and published under it.
    college_->group_id = student->school_group_id;
    college_->collegeId = student->group_id;
    const auto schoolID = student->schoolID();
    schoolInfo_ = SchoolInfo::cachedInfoForSchoolID(schoolID ? *schoolID : std::string());
  }
  // Has to follow the choice of schoolInfo_, which hasDescription looks at. The header builder
  // later marks the tab with this index as selected.
  defaultIndex_ = hasDescription() ? kTabIntroduction : kTabFeed;
  // The stored posts are asked for before the network page, so the feed can fill without waiting
  // for the server or when that request fails.
  sendMessage(kTaskMsgReadCampusPosts, base::Value(groupId()));
  sendMessage(kTaskMsgSpacePage480,
              base::Value(ApiURL::user(base::format("/campus/myspace/%@/%d?after=1&limit=%d", groupId(), 0, kPageLimit))));
}

std::string CampusSpaceController::groupId() const { return college_ ? college_->group_id : std::string(); }

bool CampusSpaceController::hasDescription() const { return schoolInfo_ && schoolInfo_->hasDescription(); }

// ---- screen ----

void CampusSpaceController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  // A left item that is already there is kept; the back button only fills an empty place.
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  contentView()->setOpenTop(true);
}

void CampusSpaceController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // Covers the hall made without arguments, where nothing has started loading yet. It stands
  // before the header is built because defaultIndex_ must be final by then.
  startLoading();
  auto me = std::static_pointer_cast<CampusSpaceController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  // The container is wider than the content area by the overhang on both sides, and the table sits
  // inside it at the old width. For an area 296 wide the container is 320 and the table starts at
  // x = 12. The extra 12 points of height put the rounded bottom corners, radius 8, below the
  // area.
  auto container = ui::View::create(gfx::Rect(area.x() - kSideOverhang, area.y(), area.width() + 2 * kSideOverhang,
                                              area.height() + kSideOverhang));
  container->layer().setCornerRadius(8);
  container->setClipsToBounds(true);
  container->setBackgroundColor(gfx::Color::clear());
  auto table = LoadMoreFooteredView::create(gfx::Rect(kSideOverhang, 0, area.width(), area.height() + kSideOverhang),
                                            ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  // The header picture and tab row start at x = -12 in the table's coordinates and would be cut at
  // its edges if the table clipped. The container does the clipping instead, along its rounded
  // outline.
  table->setClipsToBounds(false);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  container->addSubview(table);
  contentView()->addSubview(container);
  // Must come before the header is configured and showIntroduction is called: both reach the table
  // through loadMoreTableView() and skip their table work when it is null.
  setLoadMoreTableView(table);

  const double width = table->bounds().width();
  configureTableHeaderWithMaxWidth(width);
  configureTableFooterWithMaxWidth(width);
  // Needs descFooter_, which the line above has just built. For the feed no call is needed, since
  // showDesc_ starts out false.
  if (defaultIndex_ == kTabIntroduction) showIntroduction(true);
  table->reloadData();
}

void CampusSpaceController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  // Redraws from the posts in memory when the user comes back to the hall; it does not read the
  // store or the network. The first appearance may come before there is a table, hence the check.
  if (loadMoreTableView()) loadMoreTableView()->reloadData();
}

// ---- header and introduction ----

std::string CampusSpaceController::schoolPictureURL() const {
  return schoolInfo_ ? CampusSingleton::convertNeedPath(schoolInfo_->bg_img) : std::string();
}

// Looks in the image cache only and never waits for the network. Null makes
// configureTableHeaderWithMaxWidth start a download.
std::shared_ptr<gfx::Image> CampusSpaceController::schoolImage() const {
  const std::string url = schoolPictureURL();
  if (url.empty()) return nullptr;
  return decodePicture(net::ImageCache::shared()->query(url));
}

// Scales the height to keep the picture's proportions: 640 by 320 shown 320 wide gives 320 * 320 /
// 640 = 160. Without a picture the result is 0, and the header shrinks to the tab row.
double CampusSpaceController::pictureHeightForWidth(double width) const {
  if (!schoolPicture_) return 0;
  const gfx::Size size = schoolPicture_->size();
  // A picture without width has no height to scale to.
  if (size.width <= 0 || size.height <= 0) return 0;
  return width * size.height / size.width;
}

// Builds picture and tabs in one header view, placed by the picture's height: at 160 the tab row
// starts at y = 160 and the header is 210 high. With no cached picture the row starts at 0 and
// reloadWithSchoolImage moves it down once the download arrives.
void CampusSpaceController::configureTableHeaderWithMaxWidth(double width) {
  schoolPicture_ = schoolImage();
  const double pictureWidth = width + 2 * kSideOverhang;
  const double pictureHeight = pictureHeightForWidth(pictureWidth);
  tableHeader_ = ui::View::create(gfx::Rect(0, 0, width, pictureHeight + kTabRowHeight));
  tableHeader_->setBackgroundColor(gfx::Color::clear());
  schoolImageView_ = ui::ImageView::create(gfx::Rect(-kSideOverhang, 0, pictureWidth, pictureHeight));
  schoolImageView_->setImage(schoolPicture_);
  tableHeader_->addSubview(schoolImageView_);
  if (!schoolPicture_) requestSchoolImage();

  auto row = ui::View::create(gfx::Rect(-kSideOverhang, pictureHeight, pictureWidth, kTabRowHeight));
  row->setBackgroundColor(gfx::Color::clear());
  // The four tabs share the overhanging width, so at 320 each is 80 wide and they start at 0, 80,
  // 160 and 240.
  const double tabWidth = pictureWidth / 4;
  switchButtons_.clear();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  for (int i = 0; i < 4; ++i) {
    auto button = base::make<SwitchButton>(gfx::Rect(tabWidth * i, 0, tabWidth, kTabRowHeight));
    // The tag is what actionSwitch switches on, so the order of kTabTitles must match the Tab
    // enum.
    button->setTag(i);
    button->setTitle(kTabTitles[i], ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(14));
    button->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          auto self = std::static_pointer_cast<CampusSpaceController>(weakSelf.lock());
          if (self) self->actionSwitch(static_cast<SwitchButton&>(control));
        },
        ui::kControlEventTouchUpInside);
    if (i == defaultIndex_) {
      selectedSwitchBtn_ = button;
      button->setSwitchSelected(true);
    }
    row->addSubview(button);
    switchButtons_.push_back(button);
  }
  tableHeader_->addSubview(row);
  if (loadMoreTableView()) loadMoreTableView()->setTableHeaderView(tableHeader_);
}

void CampusSpaceController::requestSchoolImage() {
  const std::string url = schoolPictureURL();
  if (url.empty() || !schoolImageView_) return;
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The picture view owns the load: a hall that goes away takes its download with it.
  net::ImageDownloader::shared().loadUrl(
      url, schoolImageView_, net::kImageOptionsNone, [weakSelf](net::ImageData data, const net::NetError& error, bool) {
        auto self = std::static_pointer_cast<CampusSpaceController>(weakSelf.lock());
        // A failed load leaves the header without a picture, and a hall that is gone is not
        // touched.
        if (!self || error) return;
        if (auto image = decodePicture(data)) self->reloadWithSchoolImage(image);
      });
}

// Fits the existing header around a picture that came late. The views and buttons are kept, so the
// selected tab and its handlers survive; only the frames of picture, row and header change.
void CampusSpaceController::reloadWithSchoolImage(const std::shared_ptr<gfx::Image>& image) {
  if (!image || !schoolImageView_ || !tableHeader_) return;
  schoolPicture_ = image;
  auto table = loadMoreTableView();
  const double width = table ? table->bounds().width() : tableHeader_->bounds().width();
  const double pictureWidth = width + 2 * kSideOverhang;
  const double pictureHeight = pictureHeightForWidth(pictureWidth);
  schoolImageView_->setImage(image);
  schoolImageView_->setFrame(gfx::Rect(-kSideOverhang, 0, pictureWidth, pictureHeight));
  if (!switchButtons_.empty()) {
    // The row is not stored in a field, so it is found as the parent of the first button.
    if (auto row = switchButtons_.front()->superview()) {
      row->setFrame(gfx::Rect(-kSideOverhang, pictureHeight, pictureWidth, kTabRowHeight));
    }
  }
  tableHeader_->setFrame(gfx::Rect(0, 0, width, pictureHeight + kTabRowHeight));
  // Handed over again so that the table takes up the header's new height and moves its rows down.
  if (table) table->setTableHeaderView(tableHeader_);
}

// Builds the introduction panel but does not attach it; showIntroduction does that. The fixed part
// takes the first 80 points, and the text below decides the rest: a text 140 high gives a panel of
// 220.
void CampusSpaceController::configureTableFooterWithMaxWidth(double width) {
  const std::string name = schoolInfo_ ? schoolInfo_->school_name : std::string();
  const std::string desc = schoolInfo_ ? schoolInfo_->desc : std::string();
  descFooter_ = ui::View::create(gfx::Rect(0, 0, width, 80));
  descFooter_->setBackgroundColor(gfx::Color::clear());

  auto nameLabel = ui::Label::create(gfx::Rect(0, 5, width, 30));
  nameLabel->setText(name);
  nameLabel->setTextAlignment(gfx::TextAlignment::Center);
  nameLabel->setFont(gfx::Font::boldSystemFont(15));
  nameLabel->setTextColor(gfx::Color::fromRGB255(201, 59, 39));
  nameLabel->setBackgroundColor(gfx::Color::clear());
  descFooter_->addSubview(nameLabel);

  auto line = ui::View::create(gfx::Rect(0, 40, width, 1));
  line->setBackgroundColor(gfx::Color::fromRGB255(236, 236, 236));
  descFooter_->addSubview(line);

  // The panel only ever has content for the user's own school, whose short name it shows.
  auto heading = ui::Label::create(gfx::Rect(0, 50, width, 20));
  heading->setText(base::format("  %@简介", DMStudent::currentStudent()->school_short_name));
  heading->setTextAlignment(gfx::TextAlignment::Left);
  heading->setFont(gfx::Font::systemFont(12));
  heading->setTextColor(gfx::Color::fromRGB255(191, 71, 20));
  heading->setBackgroundColor(gfx::Color::clear());
  descFooter_->addSubview(heading);

  auto text = ui::TextView::create(gfx::Rect(0, 80, width, 0));
  text->setEditable(false);
  text->setScrollEnabled(false);
  text->setFont(gfx::Font::systemFont(12));
  text->setTextColor(gfx::Color::fromRGB255(111, 111, 111));  // 4.5:1 on the page's grey
  text->setBackgroundColor(gfx::Color::clear());
  text->setText(desc);
  // Measured only after font and text are set, because both decide the height. The view cannot
  // scroll, so its frame has to hold the whole text.
  const double textHeight = text->sizeThatFits(gfx::Size(width, 0)).height;
  text->setFrame(gfx::Rect(0, 80, width, textHeight));
  descFooter_->addSubview(text);
  descFooter_->setFrame(gfx::Rect(0, 0, width, 80 + textHeight));
}

// ---- tabs ----

void CampusSpaceController::becomeSelected(SwitchButton& button) {
  if (selectedSwitchBtn_) selectedSwitchBtn_->setSwitchSelected(false);
  selectedSwitchBtn_ = std::static_pointer_cast<SwitchButton>(button.shared_from_this());
  selectedSwitchBtn_->setSwitchSelected(true);
}

// Changes everything that differs between the two modes together. The flag makes the table report
// no sections, the panel becomes the table's footer, and the load-more footer is hidden. The
// reload comes last, so the table counts its sections with the new flag.
void CampusSpaceController::showIntroduction(bool on) {
  showDesc_ = on;
  auto table = loadMoreTableView();
  if (!table) return;
  table->setTableFooterView(on ? descFooter_ : nullptr);
  if (table->loadMoreFooter()) table->loadMoreFooter()->setHidden(on);
  table->reloadData();
}

// Introduction and feed change the table in place and move the selection. Street view and freshmen
// push a screen and leave the selection alone, so on return the marked tab still matches what the
// table shows. A refused introduction also returns before becomeSelected.
void CampusSpaceController::actionSwitch(SwitchButton& button) {
  // Tapping the current tab does nothing, which spares a needless reload.
  if (selectedSwitchBtn_.get() == &button) return;
  switch (button.tag()) {
    case kTabIntroduction:
      if (!hasDescription()) {
        ResourceHandler::showToast(kNoIntroductionToast, true);
        return;
      }
      showIntroduction(true);
      becomeSelected(button);
      return;
    case kTabStreetView: {
      const std::string street = schoolInfo_ ? schoolInfo_->street_img : std::string();
      if (street.empty()) {
        ResourceHandler::showToast(kNoStreetViewToast, true);
        return;
      }
      auto page = base::make<StreetMapViewController>();
      page->setTitle(base::format("%@街景", DMStudent::currentStudent()->school_short_name));
      page->setUrlString(street);
      pushViewController(page, true);
      return;
    }
    case kTabFeed:
      showIntroduction(false);
      becomeSelected(button);
      return;
    case kTabFreshmen: {
      auto page = screenNamed(kFreshmenPageClass);
      if (!page) return;
      page->initWithJS(base::Value::dictionary({{"messageType", base::Value(kFreshmenMessageType)}}));
      pushViewController(page, true);
      return;
    }
    default:
      return;
  }
}

void CampusSpaceController::actionPublish() {
  // Uses the same group id as the feed's requests, so the composer works for the school on show.
  auto composer = base::make<WriteSpaceController>(DMCampusSpace::kCampusSpaceType, groupId());
  composer->setTitle("说点趣事吧");
  pushViewController(composer, true);
}

// ---- posts ----

void CampusSpaceController::updateData(const base::Value& rows) {
  if (!rows.isNil()) {
    std::vector<std::shared_ptr<DMCampusSpace>> posts;
    for (std::size_t i = 0; i < rows.count(); ++i) {
      auto post = base::make<DMCampusSpace>();
      post->convertFromSpaceDBDic(rows[i]);
      posts.push_back(std::move(post));
    }
    spaceInfoArr_ = std::move(posts);
  }
  if (auto table = loadMoreTableView()) table->reloadData();
}

void CampusSpaceController::showTip(const std::string& tip) {
  if (auto target = view()) addTipsView(target, tip);
}

void CampusSpaceController::endLoading() {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

bool CampusSpaceController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSaveCampusPosts:
    case kTaskMsgSaveOlderCampusPosts:
    case kTaskMsgCampusPostsStored:
      // A save reply is not used as data; it only triggers a fresh read, and that reply arrives
      // below as kTaskMsgReadCampusPosts.
      sendMessage(kTaskMsgReadCampusPosts, base::Value(groupId()));
      return true;
    case kTaskMsgReadCampusPosts:
      updateData(arg);
      return true;
    case kTaskMsgSpacePage480:
      // A failed first page is left unhandled here: nothing is saved, the stored posts stay on
      // screen, and the first-request flag remains as it was, so loading more still sends nothing.
      if (result != 0) return false;
      setIsFirstRequest(false);
      sendMessage(kTaskMsgSaveCampusPosts, arg);
      return true;
    // The reply for an older page ends in one of three tips: failed, nothing new, or the number of
    // posts, so 30 messages read "更新30条新数据". Only the last case saves anything; the rows
    // themselves appear after the save and the read that follows it.
    case kTaskMsgSpacePage481: {
      std::string tip;
      if (result != 0) {
        TLOG_TRACE("<TRACE>(%d): 数据请求失败！", __LINE__);
        tip = "数据请求失败！";
      } else {
        const base::Value messages = arg["myspace"]["messages"];
        if (!messages.isArray() || messages.count() == 0) {
          TLOG_TRACE("<TRACE>(%d): 数据请求完毕", __LINE__);
          tip = "没有更新数据";
        } else {
          tip = base::format("更新%d条新数据", static_cast<int>(messages.count()));
          sendMessage(kTaskMsgSaveOlderCampusPosts, arg);
        }
      }
      showTip(tip);
      // Runs for all three outcomes, since the footer would otherwise go on showing that it is
      // loading.
      endLoading();
      if (auto table = loadMoreTableView()) table->reloadData();
      return true;
    }
    default:
      return false;
  }
}

void CampusSpaceController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_TRACE("<TRACE>(%d): load more space", __LINE__);
  if (!isFirstRequest() && !spaceInfoArr_.empty()) {
    // Pages by the last post held rather than by an offset: if its messageId is 500, the query
    // ends in before=500&limit=30. This is why an empty list cannot ask for more.
    const std::string url = ApiURL::user(base::format("/campus/myspace/%@/%d?before=%@&limit=%d", groupId(), 0,
                                                      spaceInfoArr_.back()->messageId, kPageLimit));
    sendMessage(kTaskMsgSpacePage481, base::Value(url));
    return;
  }
  // No request went out, so no reply will come to end the footer's loading state; the delayed call
  // does it after one second.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kLoadMoreDelay, [this] { stopLoading(); });
}

// While the introduction is shown, pulling at the end of the text must not fetch posts.
bool CampusSpaceController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return !showDesc_; }

// ---- table ----

std::size_t CampusSpaceController::numberOfSectionsInTableView(ui::TableView&) { return showDesc_ ? 0 : 2; }

std::size_t CampusSpaceController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  return section == 0 ? 1 : spaceInfoArr_.size();
}

std::shared_ptr<ui::TableViewCell> CampusSpaceController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  const double width = tableView.bounds().width();
  if (indexPath.section == 0) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kPublishReuseIdentifier);
    // The publish cell never changes, so button, label and handler are added only when it is
    // created; a reused cell already has them.
    if (!cell) {
      cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kPublishReuseIdentifier);
      cell->setBackgroundColor(gfx::Color::clear());
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
      auto button = ui::Button::create();
      button->setFrame(gfx::Rect(0, 0, width, kPublishRowHeight));
      auto picture = gfx::Image::named("campus_space_publish");
      button->setBackgroundImage(picture, ui::kControlStateNormal);
      button->setBackgroundImage(picture, ui::kControlStateHighlighted);
      // The label is 20 high in a row of 40, so (40 - 20) / 2 leaves 10 points above and below.
      auto label = ui::Label::create(gfx::Rect(40, (kPublishRowHeight - 20) / 2, width - 50, 20));
      label->setText("说点趣事吧~");
      label->setFont(gfx::Font::systemFont(13.5));
      label->setTextColor(gfx::Color::gray());
      label->setBackgroundColor(gfx::Color::clear());
      // The label lies on the button and would otherwise catch the taps meant for it.
      label->setUserInteractionEnabled(false);
      button->addSubview(label);
      std::weak_ptr<base::Object> weakSelf = weak_from_this();
      button->addTarget(
          weakSelf,
          [weakSelf](ui::Control&) {
            if (auto self = std::static_pointer_cast<CampusSpaceController>(weakSelf.lock())) self->actionPublish();
          },
          ui::kControlEventTouchUpInside);
      cell->contentView().addSubview(button);
      publishButton_ = button;
    }
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<HomeFriendNewsCell>(
      tableView.dequeueReusableCellWithIdentifier(HomeFriendNewsCell::kReuseIdentifier));
  if (!cell) cell = base::make<HomeFriendNewsCell>(HomeFriendNewsCell::kReuseIdentifier);
  cell->setCellWidth(width);
  if (indexPath.row < spaceInfoArr_.size()) cell->updateWithCampusSpace(spaceInfoArr_[indexPath.row]);
  return cell;
}

// Measures with the same table width that cellForRowAtIndexPath gives the cell, so height and
// layout agree. A row beyond the posts gets height 0.
double CampusSpaceController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) return kPublishRowHeight;
  if (indexPath.row >= spaceInfoArr_.size()) return 0;
  return HomeFriendNewsCell::cellHeightForCampusSpace(spaceInfoArr_[indexPath.row], tableView.bounds().width());
}

void CampusSpaceController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The publish row is handled by its own button, not by row selection.
  if (indexPath.section == 0) return;
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= spaceInfoArr_.size()) return;
  auto browser = screenNamed(kPostBrowserClass);
  if (!browser) return;
  // The post object itself is handed over, so the browser screen need not look it up by id.
  browser->initWithJS(base::Value::dictionary({{"messageData", base::Value(spaceInfoArr_[indexPath.row])},
                                               {"usedForType", base::Value(3)},
                                               {"isInSpecialArea", base::Value(true)},
                                               {"title", base::Value("帖子详情")}}));
  pushViewController(browser, true);
}
