#include "UI/Visitor/Controllers/VisitorListController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/VisitorInfo.h"
#include "UI/Visitor/Views/VisitorCell.h"

BASE_REGISTER_CLASS(VisitorListController, BaseTabrinController)

namespace {

constexpr int kVisitorsFirstPage = kTaskMsgSpaceExtras522;
constexpr int kVisitorsNextPage = kTaskMsgSpaceExtras523;
constexpr int kPraisersFirstPage = kTaskMsgSpaceCreation;
constexpr int kPraisersNextPage = kTaskMsgSpaceExtras525;
constexpr double kVisitorHeaderOffset = 17;

}  // namespace

VisitorListController::VisitorListController() = default;
VisitorListController::~VisitorListController() = default;

std::shared_ptr<VisitorListController> VisitorListController::initWithVisitType(int visitType) {
  auto list = base::make<VisitorListController>();
  list->visitType_ = visitType;
  list->visitorArr_.reserve(kPageLimit);
  const std::string limit = base::format("%d", kPageLimit);
  const std::string url = visitType == kVisitors ? ApiURL::user("/campus/search/visitor?limit=%@", {limit})
                                                 : ApiURL::user("/campus/myspace/praise/user?limit=%@", {limit});
  list->sendMessage(list->firstPageType(), base::Value(url));
  return list;
}

int VisitorListController::firstPageType() const {
  return visitType_ == kVisitors ? kVisitorsFirstPage : kPraisersFirstPage;
}

int VisitorListController::nextPageType() const {
  return visitType_ == kVisitors ? kVisitorsNextPage : kPraisersNextPage;
}

void VisitorListController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  double top = 0;
  if (visitType_ == kVisitors) {
    countLabel_ = ui::Label::create(gfx::Rect(-6, -7, size.width + 12, 24));
    countLabel_->setText(base::format("共有%d次访问", visitorCount_));
    countLabel_->setTextAlignment(gfx::TextAlignment::Center);
    countLabel_->setFont(gfx::Font::systemFont(14));
    countLabel_->setTextColor(gfx::Color::gray());
    countLabel_->setBackgroundColor(gfx::Color::fromRGBA(0.902, 0.902, 0.902, 1));
    view()->addSubview(countLabel_);
    top = kVisitorHeaderOffset;
  }
  auto self = std::static_pointer_cast<VisitorListController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(gfx::Rect(0, top, size.width, size.height - top), ui::TableViewStyle::Plain);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  table->setBackgroundColor(gfx::Color::clear());
  table->setBackgroundView(ui::View::create(table->bounds()));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  view()->addSubview(table);
  setLoadMoreTableView(table);
}

int VisitorListController::parseData(const base::Value& reply) {
  const base::Value visitors = reply["visitors"];
  total_ = visitors["sum"].intValue();
  if (total_ <= 0) return 0;
  const base::Value entries = visitors["visitors"];
  // Only a list holds entries (a dictionary in its place is not one entry per key).
  if (!entries.isArray()) return 0;
  std::vector<std::shared_ptr<VisitorInfo>> taken;
  entries.forEachItem([&taken](const base::Value& entry) { taken.push_back(VisitorInfo::initWithDictionary(entry)); });
  appendAndUpdateData(taken);
  return static_cast<int>(entries.count());
}

void VisitorListController::appendAndUpdateData(const std::vector<std::shared_ptr<VisitorInfo>>& visitors) {
  if (visitors.empty()) return;
  visitorArr_.insert(visitorArr_.end(), visitors.begin(), visitors.end());
  if (auto table = loadMoreTableView()) table->reloadData();
}

bool VisitorListController::handleMessage(int type, int result, base::Value arg) {
  if (type != firstPageType() && type != nextPageType()) return false;
  int count = 0;
  if (result == 0) {
    setIsFirstRequest(false);
    count = parseData(arg);
  }
  if (type == nextPageType()) {
    if (view()) addTipsView(view(), count < 1 ? std::string("没有更新数据") : base::format("更新%d条新数据", count));
    if (auto table = loadMoreTableView(); table && table->loadMoreFooter()) {
      table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
    }
  }
  return true;
}

int VisitorListController::nextPageIndex(std::size_t rows) {
  // An empty list (a first page without entries) asks for the first page again.
  if (rows == 0) return 0;
  return static_cast<int>((rows - 1) / kPageLimit) + 1;
}

void VisitorListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  if (isFirstRequest()) {
    base::MainLoop::current().performAfterDelay(weak_from_this(), kRefusedLoadMoreDelay, [this] { stopLoading(); });
    return;
  }
  const std::string index = base::format("%d", nextPageIndex(visitorArr_.size()));
  const std::string limit = base::format("%d", kPageLimit);
  const std::string url = visitType_ == kVisitors
                              ? ApiURL::user("/campus/search/visitor?index=%@&limit=%@", {index, limit})
                              : ApiURL::user("/campus/myspace/praise/user?index=%@&limit=%@", {index, limit});
  sendMessage(nextPageType(), base::Value(url));
}

std::size_t VisitorListController::numberOfRowsInSection(ui::TableView&, std::size_t) { return visitorArr_.size(); }

std::shared_ptr<ui::TableViewCell> VisitorListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  return VisitorCell::dequeueFilled(tableView, indexPath.row < visitorArr_.size() ? visitorArr_[indexPath.row] : nullptr);
}

double VisitorListController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VisitorCell::cellHeight();
}

void VisitorListController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= visitorArr_.size()) return;
  openSpaceOf(*visitorArr_[indexPath.row], navigationController());
}

void VisitorListController::openSpaceOf(const VisitorInfo& person,
                                        const std::shared_ptr<ui::NavigationController>& navigation) {
  if (!navigation) return;
  auto student = base::make<DMStudent>();
  student->user_id = person.user_id;
  student->avatar = person.avatar;
  student->name = person.name;
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(student);
  navigation->pushViewController(space, true);
}
