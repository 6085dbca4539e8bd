// "电信掌厅": the door to the carrier's web self-service hall, six services in a list. A tap
// asks the manager to open the hall's page of that service (through the home, 700622).
#pragma once

#include <memory>
#include <optional>

#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class JSZTManager;

class MobileInfoViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(MobileInfoViewController)

 public:
  static constexpr const char* kTitle = "电信掌厅";
  static constexpr double kRowHeight = 70;
  static constexpr std::size_t kRowCount = 6;

  struct Service {
    const char* icon;
    const char* title;
    int code;
  };
  // The services in row order; nothing for a row outside the list.
  static std::optional<Service> serviceAtRow(std::size_t row);

  MobileInfoViewController();
  ~MobileInfoViewController() override;
  void didInit() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  ui::TableView* menuList() const { return menuList_.get(); }
  const std::shared_ptr<JSZTManager>& jsztManager() const { return jsztManager_; }

 private:
  std::shared_ptr<ui::TableView> menuList_;
  std::shared_ptr<JSZTManager> jsztManager_;
};
