// The fold-out carrier list of the parcel query screen: a rounded title row ("请选择快递公司"
// until a carrier is chosen, then its picture and name) that folds the seven carriers out and
// in. Choosing a carrier keeps it, redraws the title row and folds the list in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "UI/PersonalMessage/Controllers/GCCustomSectionController.h"

class ExpressType;

class ExpressSectionController : public GCCustomSectionController {
  BASE_DECLARE_CLASS(ExpressSectionController)

 public:
  static constexpr const char* kTitleIdentifier = "ExpressTitleCell";
  static constexpr const char* kTypeIdentifier = "ExpressTypeCell";
  static constexpr const char* kNoChoiceTitle = "请选择快递公司";

  ExpressSectionController();
  explicit ExpressSectionController(std::weak_ptr<RetractableSectionOwner> viewController);
  ~ExpressSectionController() override;

  std::string title() const override;
  std::size_t contentNumberOfRow() const override;
  std::shared_ptr<ui::TableViewCell> titleCell() override;
  std::shared_ptr<ui::TableViewCell> contentCellForRow(std::size_t row) override;
  void setAccessoryViewOnCell(ui::TableViewCell& cell) override;
  base::Value didSelectContentCellAtRow(std::size_t row) override;

  // The title's colour: folded in, light grey without a choice and darker with one; folded
  // out, the alternative title colour.
  gfx::Color titleTextColor() const;
  // Fresh plain background and selected-background views.
  void configureCellBg(ui::TableViewCell& cell);

  const std::vector<std::shared_ptr<ExpressType>>& expressTypeArray() const { return expressTypeArray_; }
  const std::shared_ptr<ExpressType>& selectedExpressType() const { return selectedExpressType_; }

 private:
  std::vector<std::shared_ptr<ExpressType>> expressTypeArray_;
  std::shared_ptr<ExpressType> selectedExpressType_;
};
