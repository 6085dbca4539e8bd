// The parcel query screen "快递查询": the fold-out carrier list, then (as the table's footer)
// the number field, the "查询" button and the answer. A query asks the parcel-query service
// "<express_query_base>/query?type=<carrier code>&postid=<number>" as a plain GET (1100001),
// with the number as typed, percent-encoded as one query value. Only the answer to the latest
// query is taken: its request's "type" and "postid" must equal the ones sent. The progress
// overlay hides with every answer taken, an at-once failure without an argument included.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/TextField.h"
#include "UI/Common/Controllers/RetractableSectionOwner.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class ProgressHUD;
class TableView;
}  // namespace ui
class ExpressQueryResult;
class ExpressQueryView;
class ExpressSectionController;

class ExpressQueryViewController : public TabrinContainerController,
                                   public RetractableSectionOwner,
                                   public ui::TextFieldDelegate,
                                   public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(ExpressQueryViewController)

 public:
  static constexpr const char* kSettingName = "express_query_base";
  static constexpr const char* kNoCarrierToast = "请选择快递公司~";
  static constexpr const char* kNoNumberToast = "请输入快递单号~";

  ExpressQueryViewController();
  ~ExpressQueryViewController() override;

  // The query address for a carrier code and a number (both escaped as query values).
  static std::string queryURL(const std::string& type, const std::string& postid);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void actionQuery();
  void query(const std::string& type, const std::string& postid);
  bool handleMessage(int type, int result, base::Value arg) override;
  void updateWithData(const base::Value& data);
  void reloadQueryResult(std::shared_ptr<ExpressQueryResult> result);
  void actionTap(ui::GestureRecognizer& recognizer);

  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
  bool textFieldShouldReturn(ui::TextField& field) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  std::shared_ptr<ui::TableView> tableView() const override { return expressTable_; }

  const std::shared_ptr<ExpressSectionController>& expressSectionController() const { return expressSectionController_; }
  const std::shared_ptr<ui::TableView>& expressTable() const { return expressTable_; }
  const std::shared_ptr<ExpressQueryView>& queryView() const { return queryView_; }
  const std::shared_ptr<ui::ProgressHUD>& progressView() const { return progressView_; }
  const std::string& queryType() const { return query_type_; }
  const std::string& queryPostid() const { return query_postid_; }

 private:
  // Whether a 1100001 argument answers the query last sent.
  bool answersCurrentQuery(const base::Value& arg) const;

  std::shared_ptr<ExpressSectionController> expressSectionController_;
  std::shared_ptr<ui::TableView> expressTable_;
  std::shared_ptr<ExpressQueryView> queryView_;
  std::shared_ptr<ui::ProgressHUD> progressView_;
  std::string query_type_;
  std::string query_postid_;
};
