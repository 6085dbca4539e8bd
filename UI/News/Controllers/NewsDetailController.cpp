/*
 * Holds one news article and shows it in a single child page. One of the init methods stores the
 * article first; setUpTabrinContainer then picks the bar title, creates the child and copies the
 * page's flags into it. An article can be given directly or be worked out from a notice, where a
 * locally stored row is preferred to a bare record of ids. Without an article the page gets its
 * back button and nothing else.
 */
#include "UI/News/Controllers/NewsDetailController.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/EntertainmentDAO.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/News/Controllers/NewsDetailChildController.h"

BASE_REGISTER_CLASS(NewsDetailController, TabrinContainerController)

NewsDetailController::NewsDetailController() = default;
NewsDetailController::~NewsDetailController() = default;

void NewsDetailController::initWithNewsDetailData(std::shared_ptr<DMNews> news) {
  detailNews_ = std::move(news);
  // Both flags go back to their defaults with each article, so setIsInSpecialArea and
  // setUsedForType take effect only when called after this.
  isInSpecialArea_ = true;
  usedForType_ = 0;
}

std::shared_ptr<DMNews> NewsDetailController::newsForNotice(const DMNotice& notice) {
  const base::Value object = base::Json::parse(notice.object_json);
  if (!object.isDictionary()) return nullptr;
  const std::string newsId = object["message_id"].stringValue();
  const std::string catalogId = object["catalog_id"].stringValue();
  auto news = base::make<DMNews>();
  news->cid = catalogId;
  if (newsId.empty()) return news;
  news->newsId = newsId;
  base::Value match = base::Value::dictionary({{"_entertainment_id", base::Value(newsId)}});
  // The catalog narrows the search only when the notice carries the key; otherwise the news id
  // alone decides.
  if (object["catalog_id"].isPresent()) match.set("_entertainment_cid", base::Value(catalogId));
  const base::Value rows = EntertainmentDAO().search(match, 0, true);
  if (rows.isArray() && rows.count() > 0) {
    auto stored = base::make<DMNews>();
    stored->convertFromDBDic(rows[rows.count() - 1]);
    // The stored record replaces the one built from the notice entirely, including its catalog.
    return stored;
  }
  return news;
}

void NewsDetailController::initWithNotice(const std::shared_ptr<DMNotice>& notice) {
  auto news = notice ? newsForNotice(*notice) : nullptr;
  if (!news) {
    TLOG_WARN("<WARN>(%d): a news notice without a readable object opens nothing", __LINE__);
    // Clears an article left from an earlier call, so setUpTabrinContainer does not build a child
    // for the wrong one.
    detailNews_.reset();
    return;
  }
  initWithNewsDetailData(std::move(news));
}

// A notice wins over "newsDetailData" when both are given. An argument with neither leaves the
// page as it was.
void NewsDetailController::initWithJS(const base::Value& argument) {
  // The notice itself, or under "notice".
  auto notice = argument.objectAs<DMNotice>();
  if (!notice) notice = argument["notice"].objectAs<DMNotice>();
  if (notice) {
    initWithNotice(notice);
  } else if (auto news = argument["newsDetailData"].objectAs<DMNews>()) {
    initWithNewsDetailData(std::move(news));
  }
}

void NewsDetailController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The back item is already in place here, so a page without an article can still be left.
  if (!detailNews_) return;
  item->setTitle(getNewsNameByCID(detailNews_->cid));
  auto child = base::make<NewsDetailChildController>(detailNews_);
  // The flags are copied once. Changing them on this page after the child exists does not reach
  // the child.
  child->setIsInSpecialArea(isInSpecialArea_);
  child->setUsedForType(usedForType_);
  // child_ is a weak pointer and keeps nothing alive: childPage() returns null once the child's
  // other owners let go.
  child_ = child;
  item->setRightBarItems({TabrinBarNavChildItem::tabrinBarItemWithChildController(child)});
}

std::string NewsDetailController::barTitleForCID(int cid) {
  switch (cid) {
    case 0:
      return "校园大厅";
    case 30:
    case 31:
    case 33:
    case 34:
      return "新闻娱乐";
    case 32:
      return "开心一刻";
    case 35:
      return "兼职";
    case 36:
      return "出国留学";
    case 435:
      return "美图show";
    case 441:
    case 442:
      return "猎奇";
    case 453:
    case 465:
    case 466:
    case 467:
    case 468:
    case 469:
      return "绘声绘影";
    case 470:
    case 471:
      return "萌宠萌物";
    case kSchoolNews:
      return kSchoolNewsTitle;
    default:
      return {};
  }
}

std::string NewsDetailController::getNewsNameByCID(const std::string& cid) const {
  const int value = base::Value(cid).intValue();
  // With an empty page title, 631 falls through to the fixed school news title in barTitleForCID.
  if (value == kSchoolNews && !title().empty()) return title();
  return barTitleForCID(value);
}
