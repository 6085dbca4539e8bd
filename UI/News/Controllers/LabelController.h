// LabelController: the labels (keywords) a news channel follows, and the tag picker of a group.
//
// News mode (types "30" 娱乐八卦, "31" 体坛快讯, "34" 天下大事, and any other type but
// "groupLabel"): a section of the channel's built-in popular labels ("热门内容") and one of the
// user's own labels ("我的订阅"), whose last entry is always "增加内容". The screen reads the own
// labels of the channel (700334) and shows them newest-inserted first; a popular label's tap
// adds it or, when it is there already, takes it away; an own label's tap removes it;
// "增加内容" asks for a new one. "保存" sends the own labels as {"settings": [{"tag", "type"}],
// "type"} (700335: the core POSTs "/<uid>/information/<type>/setting"); the answer 0 to that
// save pops the screen (the root shows the toast). Unsaved changes are dropped on leaving.
//
// Group mode ("groupLabel", title "小组标签"): ten fixed tags ("所有标签") and the group's tags
// ("小组标签"); nothing goes to the server. A fixed tag's tap takes the first own tag's place
// (or is added), hands the list back to the delegate and pops; an own tag's tap removes it;
// the back item hands the list back and pops.
//
// Opened by class name with initWithJS {"newsType": text, "flag": bool (optional),
// "labels": array (optional, loadData), "delegate": an object that is a
// LabelControllerDelegate (optional, not retained)}. It claims no result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class LabelControllerDelegate;
namespace ui {
class Button;
class Label;
}  // namespace ui

// The table's data source and delegate come with the container's base.
class LabelController : public TabrinContainerController, public ui::AlertViewDelegate {
  BASE_DECLARE_CLASS(LabelController)

 public:
  static constexpr const char* kGroupLabel = "groupLabel";
  static constexpr const char* kAddEntry = "增加内容";
  static constexpr const char* kCellIdentifier = "MainNewsCell";
  static constexpr const char* kNewLabelTitle = "新建标签";
  static constexpr const char* kAddedToast = "新标签添加成功";
  static constexpr const char* kEmptyToast = "添加错误,请确认输入文字";
  static constexpr const char* kSaveTitle = "保存";
  static constexpr int kHotTagBase = 10000;
  static constexpr int kOwnTagBase = 20000;
  static constexpr double kHeaderHeight = 40;
  static constexpr double kHotRowHeight = 175;
  // One row of own labels (two side by side).
  static constexpr double kOwnLineHeight = 41;

  LabelController();
  ~LabelController() override;

  // initWithNewsType:withFlag: (initWithNewsType: is the flag NO).
  void initWithNewsType(const std::string& type, bool flag = false);
  void initWithJS(const base::Value& argument) override;
  // The own list becomes a copy of `labels` (texts; nil: empty) and the table reloads.
  void loadData(const base::Value& labels);
  unsigned needCondition() const override { return 1; }

  // The built-in popular labels of a type, in display order (none for an unknown type).
  static std::vector<std::string> hotLabelsFor(const std::string& type);
  // The bar's title text of a type ("" for an unknown type).
  static std::string titleFor(const std::string& type);
  // The own row's height for a number of own entries: one 41-point line per two.
  static double ownRowHeight(std::size_t count);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleTabrinBarActionItem(TabrinBarActionItem& item) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- taps ----
  void ClickToAddHotLabel(ui::Button& button);
  void ClickToDeleteLabel(ui::Button& button);
  void saveNewLabels();
  // Puts a new label at the front of the own list (nothing goes to the server).
  void addNewLabelToServer(const std::string& label);
  // The new-label alert: "确定" (index 1) adds a non-empty text, else says it was empty.
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;

  // ---- fields ----
  const std::string& newsType() const { return newsType_; }
  bool singleFlag() const { return singleFlag_; }
  bool isGroupMode() const { return newsType_ == kGroupLabel; }
  const std::vector<std::string>& hotLabelArray() const { return hotLabelArray_; }
  const std::vector<std::string>& myLabelArray() const { return myLabelArray_; }
  const std::shared_ptr<ui::TableView>& labelTableView() const { return labelTableView_; }
  std::shared_ptr<LabelControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<LabelControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Button>& saveButton() const { return saveButton_; }
  // The new-label alert while it is up.
  std::shared_ptr<ui::AlertView> newLabelAlert() const { return newLabelAlert_.lock(); }

 private:
  std::shared_ptr<LabelController> self();
  base::Value ownLabelsValue() const;
  void reloadTable();
  void handBack();
  void pop();
  void addLabelButtons(ui::View& content, std::size_t section);

  std::string newsType_;
  bool singleFlag_ = false;
  std::vector<std::string> hotLabelArray_;
  std::vector<std::string> myLabelArray_;
  std::shared_ptr<ui::TableView> labelTableView_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Button> saveButton_;
  std::weak_ptr<LabelControllerDelegate> delegate_;
  std::weak_ptr<ui::AlertView> newLabelAlert_;
  // A save sent and not answered yet: only its answer pops the screen.
  bool saving_ = false;
};
