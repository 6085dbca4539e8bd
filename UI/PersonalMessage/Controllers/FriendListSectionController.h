// A retractable section of the friend lists: the general section's title row over friend
// rows (FriendListViewCell), or group rows through the group road.
#pragma once

#include "UI/PersonalMessage/Controllers/GCCustomSectionController.h"

class FriendListViewCell;

class FriendListSectionController : public GCCustomSectionController {
  BASE_DECLARE_CLASS(FriendListSectionController)

 public:
  static constexpr const char* kContentIdentifier = "FriendListCell";

  FriendListSectionController();
  explicit FriendListSectionController(std::weak_ptr<RetractableSectionOwner> viewController);
  ~FriendListSectionController() override;

  // A friend row filled from element `row`.
  std::shared_ptr<ui::TableViewCell> contentCellForRow(std::size_t row) override;
  // A group row (logo and name) filled from element `row`.
  std::shared_ptr<ui::TableViewCell> contentCellForRowForGroup(std::size_t row) override;

 private:
  std::shared_ptr<FriendListViewCell> friendCell();
};
