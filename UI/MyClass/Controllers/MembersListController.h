// The members of the user's class group ("班级成员"): asked once from the server (at most 80, in
// the server's order, no paging), a row each with avatar and display name; a row or its avatar
// opens the member's space. A failed request leaves the list empty. Opened by class name with
// {"groupId": id} or made with initWithGroup.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class Label;
}
class MemberInfo;

class MembersListController : public TabrinContainerController {
  BASE_DECLARE_CLASS(MembersListController)

 public:
  static constexpr const char* kTitle = "班级成员";

  MembersListController();
  ~MembersListController() override;
  void initWithGroup(const std::string& groupId);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  void requestMembersList();

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::string& classGroupId() const { return classGroupId_; }
  const std::vector<std::shared_ptr<MemberInfo>>& listArray() const { return listArray_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

 private:
  std::string classGroupId_;
  std::vector<std::shared_ptr<MemberInfo>> listArray_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<ui::Label> titleLabel_;
};
