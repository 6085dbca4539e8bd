// NewsDetailController: one news article outside the post browser, as a container whose only
// child page (NewsDetailChildController) shows the article's channel, picture, title, the like,
// comment and share bar, the text and the comments. Its bar title comes from the channel
// (getNewsNameByCID).
//
// Opened by class name with initWithJS:
//   {"newsDetailData": DMNews}  the chat room's shared news item (id and catalog only);
//   {"notice": DMNotice}        a news notice (the space reminders, the root's notice tip);
//   a bare DMNotice             the same as {"notice": ...}.
// A notice's object data names the article ({"message_id", "catalog_id"}): the stored row of
// that article in "_entertainment" is used when there is one, else a record of the two ids.
// A notice without a news id opens its catalog only and looks nothing up (an empty match would
// take any stored article). A notice whose object data is not a JSON object opens nothing: the
// page then has no article (detailNews() is null) and builds no child, and the openers push
// no page for such a notice (they read it with NoticeObject first).
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"

class DMNews;
class DMNotice;
class NewsDetailChildController;

class NewsDetailController : public TabrinContainerController {
  BASE_DECLARE_CLASS(NewsDetailController)

 public:
  static constexpr int kSchoolNews = 631;
  static constexpr const char* kSchoolNewsTitle = "校园新闻";

  NewsDetailController();
  ~NewsDetailController() override;

  void initWithNewsDetailData(std::shared_ptr<DMNews> news);
  void initWithNotice(const std::shared_ptr<DMNotice>& notice);
  void initWithJS(const base::Value& argument) override;

  // The record a notice names: the last stored row of its news id (and catalog, when given), a
  // record of the catalog and the news id when none is stored, one of the catalog only without
  // a news id; null when the object data is not a JSON object.
  static std::shared_ptr<DMNews> newsForNotice(const DMNotice& notice);

  void setUpTabrinContainer() override;
  // The bar title of a catalog id (by its integer value); 631 takes the page's own title.
  std::string getNewsNameByCID(const std::string& cid) const;
  static std::string barTitleForCID(int cid);

  const std::shared_ptr<DMNews>& detailNews() const { return detailNews_; }
  int usedForType() const { return usedForType_; }
  void setUsedForType(int type) { usedForType_ = type; }
  bool isInSpecialArea() const { return isInSpecialArea_; }
  void setIsInSpecialArea(bool on) { isInSpecialArea_ = on; }
  std::shared_ptr<NewsDetailChildController> childPage() const { return child_.lock(); }

 private:
  std::shared_ptr<DMNews> detailNews_;
  int usedForType_ = 0;
  bool isInSpecialArea_ = true;
  std::weak_ptr<NewsDetailChildController> child_;
};
