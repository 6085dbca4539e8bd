// One person in the friend-finding lists: the avatar, the name with its verified mark, a detail
// line (school, province or address-book origin), a recommendation badge or a count of common
// friends, and at the right the action button or the grey "等待验证" of a pending request.
//
// It is filled from a student record (DMStudent) or from a recommendation dictionary ("id",
// "name", "avatar", "type", "school_name", "province", "count", "waitConfirm"); anything else
// leaves it as it is. Every fill starts from a blank row, so a reused cell never shows what an
// earlier row left, and the avatar of a person the row no longer shows is never put on it.
//
// The owner reads functionBtn() once when it makes the cell, adds its own action, and writes
// the row index into the button's tag on every fill; the cell sends nothing itself.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace base {
class Value;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class TabrinNameLabel;

class PersonInfoCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(PersonInfoCell)

 public:
  static constexpr double kRowHeight = 60;
  // Why a dictionary's person is recommended ("type").
  enum RecommendType { kFromAddressBook = 1, kCommonFriends = 2, kCollege = 3, kDepartment = 4, kCity = 5 };

  PersonInfoCell();
  PersonInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~PersonInfoCell() override;
  void didInit() override;
  void layoutSubviews() override;

  // A student record (an object value holding a DMStudent) or a recommendation dictionary.
  void setPersonInfoWith(const base::Value& info);
  // The detail line of a recommendation dictionary: "通讯录 <school>" for an address-book
  // contact, else "<province> <school>" (a missing part is empty text).
  static std::string personDetail(const base::Value& info);
  // "N共同好友", "99+共同好友" from 100 on.
  static std::string commonFriendsText(int count);

  // The action button, made on first use (the cell's tag as its tag; no action attached).
  const std::shared_ptr<ui::Button>& functionBtn();
  void setFunctionBtn(std::shared_ptr<ui::Button> button);
  const std::shared_ptr<ui::ImageView>& lineImage() const { return lineImage_; }
  void setLineImage(std::shared_ptr<ui::ImageView> line);

  const std::shared_ptr<ui::ImageView>& headImage() const { return headImage_; }
  const std::shared_ptr<TabrinNameLabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& school() const { return school_; }
  const std::shared_ptr<ui::ImageView>& cityImage() const { return cityImage_; }
  const std::shared_ptr<ui::Label>& commonCountLabel() const { return commonCountLabel_; }
  const std::shared_ptr<ui::Label>& waitConfirmLabel() const { return waitConfirmLabel_; }
  // The picture URL asked for by the last fill ("" for none).
  const std::string& avatarURL() const { return avatarURL_; }

 private:
  void resetRow();
  void loadAvatar(const std::string& path);
  void showWaiting(bool waiting);

  std::shared_ptr<ui::ImageView> headImage_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Label> school_;
  std::shared_ptr<ui::ImageView> cityImage_;
  std::shared_ptr<ui::Label> commonCountLabel_;
  std::shared_ptr<ui::Label> waitConfirmLabel_;
  std::shared_ptr<ui::Button> functionBtn_;
  std::shared_ptr<ui::ImageView> lineImage_;
  std::string avatarURL_;
};
