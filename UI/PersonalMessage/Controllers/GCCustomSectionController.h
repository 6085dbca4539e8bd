// The general retractable section: a title row (StrangeSectionTitleCell with the title, the
// subtitle in its addition label, the element count and the arrow) and one request row
// (StrangeListCell) per element of its contents. The screen hands it its contents, title and
// subtitle; the section never reloads the table itself.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/GCRetractableSectionController.h"

class GCCustomSectionController : public GCRetractableSectionController {
  BASE_DECLARE_CLASS(GCCustomSectionController)

 public:
  static constexpr const char* kContentIdentifier = "StrangeListCell";

  GCCustomSectionController();
  explicit GCCustomSectionController(std::weak_ptr<RetractableSectionOwner> viewController);
  ~GCCustomSectionController() override;

  const base::Value& content() const { return content_; }
  // Replaces the elements (an array; anything else counts as none).
  void setContent(base::Value content) { content_ = std::move(content); }
  const std::string& SectionTitle() const { return SectionTitle_; }
  void setSectionTitle(std::string title) { SectionTitle_ = std::move(title); }
  const std::string& subTitle() const { return subTitle_; }
  void setSubTitle(std::string subTitle) { subTitle_ = std::move(subTitle); }

  std::string title() const override { return SectionTitle_; }
  std::size_t contentNumberOfRow() const override;
  base::Value titleContentForRow(std::size_t row) const override;
  // The base's cell, indented one level.
  std::shared_ptr<ui::TableViewCell> cellForRow(std::size_t row) override;
  std::shared_ptr<ui::TableViewCell> titleCell() override;
  std::shared_ptr<ui::TableViewCell> contentCellForRow(std::size_t row) override;
  void setAccessoryViewOnCell(ui::TableViewCell& cell) override;
  base::Value didSelectContentCellAtRow(std::size_t row) override;

  // The reuse identifier of the title rows: the section's class name followed by "title".
  std::string titleIdentifier() const;

 private:
  base::Value content_;
  std::string SectionTitle_;
  std::string subTitle_;
};
