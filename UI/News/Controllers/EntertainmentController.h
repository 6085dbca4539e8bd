// "大千世界", the home of the entertainment news channels: the newest news item of all channels
// in a head news view on top and, below it, the channel panel ("WorldThingsView") of ten
// buttons that open a channel's news list, a picture area's waterfall page or the part-time
// job board. The head shows at once from the local news table (the stored show-type "6" row)
// and is asked again of the server on every view load: the newest item of the reply is stored
// as its channel's head, and the screen redraws from the table when the store reports.
//
// It claims no result: every 700310 and 700316 also reaches the screens behind it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class HeadNewsView;
class WorldThingsView;
namespace ui {
class Control;
class View;
}  // namespace ui

class EntertainmentController : public TabrinContainerController {
  BASE_DECLARE_CLASS(EntertainmentController)

 public:
  static constexpr const char* kTitle = "大千世界";
  static constexpr const char* kCellIdentifier = "MainNewsCell";
  static constexpr const char* kHeadShowType = "6";
  // The news channels whose heads this home shows (30-34).
  static constexpr int kFirstChannel = 30;
  static constexpr int kLastChannel = 34;
  static constexpr double kHeadHeight = 310;
  static constexpr double kHeadTop = 5;
  static constexpr double kChannelRowHeight = 286;
  static constexpr int kPartTimeJobComponent = 21;
  static constexpr int kPartTimeJobTag = 8;

  EntertainmentController();
  ~EntertainmentController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // Shows the stored head item (nothing when none is stored).
  void createHeadView();
  void requestHeadData();

  // The item of a 700310 reply to store as the newest head: the greatest "time", read as a
  // 64-bit integer, the first of equal times in list order; items without a usable time are
  // skipped. Nil when the reply has no "newsWrap" list or no item with a usable time.
  static base::Value newestHead(const base::Value& reply);

  // Channel of a button tag ("33", "34", "30", "31", "32" for 0-3 and 9; else "") and news area
  // of a tag (59-56 for 4-7; else -1).
  static std::string cidForTag(int tag);
  static int newsTypeForTag(int tag);
  void openNewsListWithCid(const std::string& cid);
  void actionCatagory(ui::Control& sender);
  // The head's detail button: the news list of the channel in its tag.
  void ClickToOneItem(ui::Control& sender);
  void backToMainPage(ui::Control& sender);

  const std::shared_ptr<HeadNewsView>& headNewsView() const { return headNewsView_; }
  const std::shared_ptr<ui::TableView>& mainTableView() const { return mainTableView_; }
  // The channel panel, once the table has asked for its row.
  const std::shared_ptr<WorldThingsView>& worldThingsView() const { return worldThingsView_; }

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void pushAnimated(const std::shared_ptr<ui::ViewController>& screen);

  std::shared_ptr<ui::View> panel_;
  std::shared_ptr<HeadNewsView> headNewsView_;
  std::shared_ptr<ui::TableView> mainTableView_;
  std::shared_ptr<WorldThingsView> worldThingsView_;
};
