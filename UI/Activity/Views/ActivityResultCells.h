// The organiser's rows of the result rankings: AddCatagoryCell ends the table and opens the
// entry of a new category; AddUserCell ends an open category and opens the user picker.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"
#include "UI/PersonalMessage/Views/StrangeSectionTitleCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class AddCatagoryCell : public StrangeSectionTitleCell {
  BASE_DECLARE_CLASS(AddCatagoryCell)

 public:
  static constexpr const char* kIdentifier = "AddCatagoryCell";
  static constexpr const char* kText = "新增一个排行";

  AddCatagoryCell();
  ~AddCatagoryCell() override;
  void didInit() override;
  void layoutSubviews() override;

  const std::shared_ptr<ui::ImageView>& addImage() const { return addImage_; }
  const std::shared_ptr<ui::Label>& label() const { return label_; }

 private:
  std::shared_ptr<ui::ImageView> addImage_;
  std::shared_ptr<ui::Label> label_;
};

class AddUserCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(AddUserCell)

 public:
  static constexpr const char* kIdentifier = "AddUserCell";
  static constexpr const char* kText = "添加";

  AddUserCell();
  ~AddUserCell() override;
  void didInit() override;
  void layoutSubviews() override;

  const std::shared_ptr<ui::ImageView>& addImage() const { return addImage_; }
  const std::shared_ptr<ui::Label>& label() const { return label_; }

 private:
  std::shared_ptr<ui::ImageView> addImage_;
  std::shared_ptr<ui::Label> label_;
};
