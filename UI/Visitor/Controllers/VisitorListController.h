// One tab of the visitor lists: who visited the current user's space (visitType 0) or who
// praised it (1), in the order the server sends them, 20 a page, with a load-more footer.
// The list claims the replies of its own request types whoever sent them and shows them
// directly; nothing is stored. A tapped row opens that user's space.
#pragma once

#include <memory>
#include <vector>

#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class Label;
class NavigationController;
}
class VisitorInfo;

class VisitorListController : public BaseTabrinController,
                              public TabrinChildViewProtocol,
                              public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(VisitorListController)

 public:
  static constexpr int kVisitors = 0;
  static constexpr int kPraisers = 1;
  static constexpr int kPageLimit = 20;
  static constexpr double kRefusedLoadMoreDelay = 1.0;

  VisitorListController();
  ~VisitorListController() override;

  // An empty list whose first page is requested at once.
  static std::shared_ptr<VisitorListController> initWithVisitType(int visitType);

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;
  // The entries taken from a reply: 0 unless "visitors.sum" is above 0.
  int parseData(const base::Value& reply);
  void appendAndUpdateData(const std::vector<std::shared_ptr<VisitorInfo>>& visitors);

  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  // The page of 20 that the next request asks for: the number of pages already shown.
  static int nextPageIndex(std::size_t rows);

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // Pushes the space of the user a people row names on `navigation` (nothing without one).
  static void openSpaceOf(const VisitorInfo& person, const std::shared_ptr<ui::NavigationController>& navigation);

  int visitType() const { return visitType_; }
  int total() const { return total_; }
  int visitorCount() const { return visitorCount_; }
  void setVisitorCount(int count) { visitorCount_ = count; }
  const std::vector<std::shared_ptr<VisitorInfo>>& visitorArr() const { return visitorArr_; }
  const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }

 private:
  int firstPageType() const;
  int nextPageType() const;

  std::vector<std::shared_ptr<VisitorInfo>> visitorArr_;
  int visitType_ = kVisitors;
  int total_ = 0;
  int visitorCount_ = 0;
  std::shared_ptr<ui::Label> countLabel_;
};
