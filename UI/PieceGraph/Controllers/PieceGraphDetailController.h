// "收集碎片": the collected pictures, one per row: the picture's advertisement on the left and its
// piece grid on the right, in pages of 20 (700389 the first, 700390 the next, the request
// engine keeping the position). The list shows the own collection, another user's, or one
// picture of the own collection. A tap opens the picture's detail page.
//
// Opened from the piece notice, from the space's system reminders ({"graphId": id}) and by web
// pages ({"graph_id": id}); an id handed in that way is taken only when it is a plain id.
// Results are taken only when their request names this screen's list (the owner, and the
// picture when narrowed), so two open collections never mix; a next page counts only after a
// first one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMGraph;

class PieceGraphDetailController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(PieceGraphDetailController)

 public:
  static constexpr const char* kTitle = "收集碎片";
  static constexpr int kPageSize = 20;

  PieceGraphDetailController();
  ~PieceGraphDetailController() override;

  // Narrowed to one picture of the own collection.
  static std::shared_ptr<PieceGraphDetailController> initwithGrapId(const std::string& graphId);
  // Another user's collection.
  static std::shared_ptr<PieceGraphDetailController> initwithUserID(const std::string& userId);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  std::string firstPageURL() const;
  std::string nextPageURL() const;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  const std::vector<std::shared_ptr<DMGraph>>& graphArr() const { return graphArr_; }
  const std::string& graphId() const { return graphId_; }
  void setGraphId(std::string id) { graphId_ = std::move(id); }
  const std::string& targetUserID() const { return targetUserID_; }
  void setTargetUserID(std::string id) { targetUserID_ = std::move(id); }

 private:
  // The user whose pieces the list shows.
  std::string ownerId() const;
  bool isOwnResult(const base::Value& arg) const;
  static std::vector<std::shared_ptr<DMGraph>> graphsOfReply(const base::Value& reply);

  std::vector<std::shared_ptr<DMGraph>> graphArr_;
  std::string graphId_;
  std::string targetUserID_;
  bool firstPageTaken_ = false;
};
