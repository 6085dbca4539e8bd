// The star-sign picker for a user without a birthday: the twelve signs with their date
// ranges. A tap hands the row of kConstellationList to the delegate and pops the picker; the
// back item reports nothing.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class ConstellationPickerDelegate;
class LoadMoreFooteredView;

class ConstellationPickerController : public TabrinContainerController {
  BASE_DECLARE_CLASS(ConstellationPickerController)

 public:
  static constexpr const char* kTitle = "选择星座";
  static constexpr const char* kCellIdentifier = "UITableViewCell";

  ConstellationPickerController();
  ~ConstellationPickerController() override;

  std::shared_ptr<ConstellationPickerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ConstellationPickerDelegate> delegate) { delegate_ = std::move(delegate); }
  // By class name: {"delegate": a ConstellationPickerDelegate}.
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  const std::shared_ptr<LoadMoreFooteredView>& tableView() const { return tableView_; }

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::weak_ptr<ConstellationPickerDelegate> delegate_;
  std::shared_ptr<LoadMoreFooteredView> tableView_;
};
