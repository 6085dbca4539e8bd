// What the four campus-card lists share (spending and attendance, quick and by dates): a
// table of 44-point rows under a header line, and a footer with the tip icon and the
// service's message, shown while there are no rows. A list asks for its query's records
// through the plug-in, re-reads its stored rows when the plug-in announces they were
// replaced, and shows the message of its own query's reply (quick lists: result 0 only).
// It claims no result, so the other lists and the plug-in still see each one.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

namespace ui {
class Label;
class View;
}  // namespace ui
class LoadMoreFooteredView;

class ZaZaRecordListController : public BaseTabrinController, public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(ZaZaRecordListController)

 public:
  static constexpr double kRowHeight = 44;
  static constexpr const char* kDefaultFootText =
      "    亲爱的用户，我们暂时无法查询到和你相关的信息，请稍后再试！";

  // The message types and the query code of one list.
  struct Kind {
    int query = 0;        // the query sent to the plug-in
    int read = 0;         // the read of the stored rows
    int stored = 0;       // the plug-in's "rows replaced"
    const char* code = "";
    const char* header = "";
    bool rangeQuery = false;  // shows its reply's message whatever the result code
  };

  ZaZaRecordListController();
  ~ZaZaRecordListController() override;

  // Lays out (0, 0, size): the table with its header and footer, then requestData().
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // Sends the list's query (the quick lists; the date-range lists send only on a search).
  virtual void requestData();
  // A date-range search: the parameters with the two days, the range label, the query.
  virtual void searchStart(const std::string& start, const std::string& end);
  // The footer's text: the default for a missing or blank text, else the text indented.
  void refreshFootView(const std::string& text);

  bool handleMessage(int type, int result, base::Value arg) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // The account's student number and mobile number (each only when set), and the two days
  // when given.
  static base::Value queryParameters(const std::string& start = {}, const std::string& end = {});

  virtual Kind kind() const = 0;
  virtual std::size_t recordCount() const = 0;
  const std::shared_ptr<LoadMoreFooteredView>& table() const { return table_; }
  const std::shared_ptr<ui::Label>& footLable() const { return footLable_; }
  const std::shared_ptr<ui::View>& footView() const { return footView_; }
  const std::shared_ptr<ui::Label>& timeLB() const { return timeLB_; }

 protected:
  // The rows of a read, into the list's records.
  virtual void takeRows(const base::Value& rows) = 0;
  // A date-range list: the range label (0, 0, w, 30) and the table from `tableTop` down.
  void addRangeLabel(double tableTop);
  void sendQuery(const base::Value& parameters);

 private:
  std::shared_ptr<LoadMoreFooteredView> table_;
  std::shared_ptr<ui::View> footView_;
  std::shared_ptr<ui::Label> footLable_;
  std::shared_ptr<ui::Label> timeLB_;
};
