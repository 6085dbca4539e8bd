// A folding section of the my-disciples page: the general section's title row over one
// conversation row (PmListViewCell) per disciple. The rows show no unread badge: the page keeps
// no per-conversation counts.
#pragma once

#include "UI/PersonalMessage/Controllers/GCCustomSectionController.h"

class MyDisciplesSectionController : public GCCustomSectionController {
  BASE_DECLARE_CLASS(MyDisciplesSectionController)

 public:
  MyDisciplesSectionController();
  explicit MyDisciplesSectionController(std::weak_ptr<RetractableSectionOwner> viewController);
  ~MyDisciplesSectionController() override;

  std::shared_ptr<ui::TableViewCell> contentCellForRow(std::size_t row) override;
};
