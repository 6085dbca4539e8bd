// SBTableAlert: an alert that holds a short list to pick from. Title, message and cancel
// button come from a TSAlertView whose custom slot carries the table; the caller's data source
// supplies sections, rows, cells and section titles, and the delegate hears the choice and the
// alert's events.
//
// In single-select mode (type 0) a row choice first starts the alert's dismissal (button index
// -1), then reports the row; in multiple-select mode (type 1) the caller dismisses. The table
// shows at most maximumVisibleRows rows before it scrolls (-1: no limit). While shown, the
// table alert keeps itself alive; it lets go once the alert has been dismissed.
//
//   auto alert = SBTableAlert::create("选择学校", "取消");
//   alert->setDataSource(weak_from_this());
//   alert->setDelegate(weak_from_this());
//   alert->show();
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Views/TSAlertView.h"

class SBTableAlert;
class SBTableView;
class SBTableViewTopShadowView;

class SBTableAlertDataSource {
 public:
  virtual ~SBTableAlertDataSource() = default;
  virtual std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                                   const ui::IndexPath& indexPath) = 0;
  virtual std::size_t numberOfRowsInSection(SBTableAlert& tableAlert, std::size_t section) = 0;
  virtual std::size_t numberOfSectionsInTableAlert(SBTableAlert& tableAlert) {
    (void)tableAlert;
    return 1;
  }
  // Empty: the section has no header.
  virtual std::string titleForHeaderInSection(SBTableAlert& tableAlert, std::size_t section) {
    (void)tableAlert;
    (void)section;
    return {};
  }
};

// Every event is optional: the defaults do nothing.
class SBTableAlertDelegate {
 public:
  virtual ~SBTableAlertDelegate() = default;
  // Negative: the table alert's rowHeight.
  virtual double heightForRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) {
    (void)tableAlert;
    (void)indexPath;
    return -1;
  }
  virtual void didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) {
    (void)tableAlert;
    (void)indexPath;
  }
  virtual void tableAlertCancel(SBTableAlert& tableAlert) { (void)tableAlert; }
  virtual void clickedButtonAtIndex(SBTableAlert& tableAlert, int buttonIndex) {
    (void)tableAlert;
    (void)buttonIndex;
  }
  virtual void willPresentTableAlert(SBTableAlert& tableAlert) { (void)tableAlert; }
  virtual void didPresentTableAlert(SBTableAlert& tableAlert) { (void)tableAlert; }
  virtual void willDismissWithButtonIndex(SBTableAlert& tableAlert, int buttonIndex) {
    (void)tableAlert;
    (void)buttonIndex;
  }
  virtual void didDismissWithButtonIndex(SBTableAlert& tableAlert, int buttonIndex) {
    (void)tableAlert;
    (void)buttonIndex;
  }
};

class SBTableAlert : public base::Object,
                     public ui::TableViewDataSource,
                     public ui::TableViewDelegate,
                     public TSAlertViewDelegate {
  BASE_DECLARE_CLASS(SBTableAlert)

 public:
  enum Type { kTypeSingleSelect = 0, kTypeMultipleSelect = 1 };
  enum Style { kStylePlain = 0, kStyleShaded = 1 };

  static constexpr double kDefaultRowHeight = 40;
  static constexpr int kDefaultMaximumVisibleRows = 4;
  static constexpr double kSectionHeaderHeight = 25;

  SBTableAlert();
  // `message` empty: no message.
  SBTableAlert(std::string title, std::string cancelButtonTitle, std::string message);
  ~SBTableAlert() override;

  static std::shared_ptr<SBTableAlert> create(const std::string& title,
                                              const std::string& cancelButtonTitle,
                                              const std::string& message = std::string());

  void didInit() override;

  // Reloads the list, then shows the alert.
  void show();

  // The alert that holds everything (callers tag it to tell their alerts apart).
  TSAlertView& view() const { return *alertView_; }
  const std::shared_ptr<TSAlertView>& alertView() const { return alertView_; }
  SBTableView& tableView() const { return *tableView_; }
  SBTableViewTopShadowView& shadow() const { return *shadow_; }
  bool isPresented() const { return presented_; }

  int type() const { return type_; }
  void setType(int type) { type_ = type; }
  int style() const { return style_; }
  void setStyle(int style);
  int maximumVisibleRows() const { return maximumVisibleRows_; }
  void setMaximumVisibleRows(int rows) { maximumVisibleRows_ = rows; }
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height) { rowHeight_ = height; }

  std::shared_ptr<SBTableAlertDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SBTableAlertDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<SBTableAlertDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<SBTableAlertDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
  }

  // The table's and the alert's own delegates; replacing them takes their events away from the
  // table alert.
  std::shared_ptr<ui::TableViewDelegate> tableViewDelegate() const;
  void setTableViewDelegate(std::weak_ptr<ui::TableViewDelegate> delegate);
  std::shared_ptr<ui::TableViewDataSource> tableViewDataSource() const;
  void setTableViewDataSource(std::weak_ptr<ui::TableViewDataSource> dataSource);
  std::shared_ptr<TSAlertViewDelegate> alertViewDelegate() const;
  void setAlertViewDelegate(std::weak_ptr<TSAlertViewDelegate> delegate);

  // Sizes the table to its rows (within the limits) and grows the alert by the table's height.
  void layout();

  // ---- Table events ----------------------------------------------------------------------
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView,
                                                   std::size_t section) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ---- Alert events ----------------------------------------------------------------------
  void alertViewCancel(TSAlertView& alertView) override;
  void clickedButtonAtIndex(TSAlertView& alertView, int buttonIndex) override;
  void willPresentAlertView(TSAlertView& alertView) override;
  void didPresentAlertView(TSAlertView& alertView) override;
  void willDismissWithButtonIndex(TSAlertView& alertView, int buttonIndex) override;
  void didDismissWithButtonIndex(TSAlertView& alertView, int buttonIndex) override;

 private:
  std::shared_ptr<SBTableAlert> self();
  std::string titleForSection(std::size_t section);

  std::string title_;
  std::string cancelButtonTitle_;
  std::string message_;
  bool presented_ = false;
  std::shared_ptr<TSAlertView> alertView_;
  std::shared_ptr<SBTableView> tableView_;
  std::shared_ptr<SBTableViewTopShadowView> shadow_;
  int type_ = kTypeSingleSelect;
  int style_ = kStylePlain;
  int maximumVisibleRows_ = kDefaultMaximumVisibleRows;
  double rowHeight_ = kDefaultRowHeight;
  std::weak_ptr<SBTableAlertDelegate> delegate_;
  std::weak_ptr<SBTableAlertDataSource> dataSource_;
  // Held from show() until the alert's did-dismiss.
  std::shared_ptr<SBTableAlert> selfHold_;
};
