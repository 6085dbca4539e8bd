// One result category of the rankings as a collapsible section: its name as the title row,
// and while open one row per ranked user followed, for the organiser, by the add-user row.
// Opening it first asks the screen for the category's users.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/PersonalMessage/Controllers/GCCustomSectionController.h"

class ActivityResultViewController;
class ActivityUser;

class ActivityResultSectionController : public GCCustomSectionController {
  BASE_DECLARE_CLASS(ActivityResultSectionController)

 public:
  static constexpr const char* kAddUserIdentifier = "AddUserCell";
  static constexpr const char* kUserIdentifier = "UserInfoCell";

  ActivityResultSectionController();
  explicit ActivityResultSectionController(std::weak_ptr<RetractableSectionOwner> viewController);
  ~ActivityResultSectionController() override;

  bool canEdit() const { return canEdit_; }
  void setCanEdit(bool canEdit) { canEdit_ = canEdit; }
  const base::Value& catagoryInfo() const { return catagoryInfo_; }
  void setCatagoryInfo(base::Value info) { catagoryInfo_ = std::move(info); }
  // Nil (hasUsers() false) until the category's users were first read.
  const std::vector<std::shared_ptr<ActivityUser>>& userArray() const { return userArray_; }
  bool hasUsers() const { return hasUsers_; }
  void setUserArray(std::vector<std::shared_ptr<ActivityUser>> users);

  // The category id: the stored row's message id.
  std::string catagoryId() const;

  std::string title() const override;
  std::size_t contentNumberOfRow() const override;
  std::shared_ptr<ui::TableViewCell> titleCell() override;
  std::shared_ptr<ui::TableViewCell> contentCellForRow(std::size_t row) override;
  base::Value didSelectContentCellAtRow(std::size_t row) override;

  // A tap on one of the section's rows: a shut title row first has the users asked for.
  void didSelectRow(std::size_t row);

 private:
  std::shared_ptr<ActivityResultViewController> screen() const;

  bool canEdit_ = false;
  base::Value catagoryInfo_;
  std::vector<std::shared_ptr<ActivityUser>> userArray_;
  bool hasUsers_ = false;
};
