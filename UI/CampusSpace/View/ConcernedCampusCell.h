// A school card of the switcher: the own school ("我的校园(…)") or a followed one ("<province>
// <school>"), with its student count, the server's count (unread hall messages, or activities
// for the activities switcher) and the way there. The card is the cell less 10 pt above and
// below; while the table edits, it moves 40 pt right to make room for the delete control, and
// while the delete button shows (after a swipe or in editing mode), the right-hand parts fade
// out so the button has the room.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMConcernedSchool;

class ConcernedCampusCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(ConcernedCampusCell)

 public:
  static constexpr double kCellHeight = 90;
  static constexpr const char* kFadeAnimation = "animation.concernedschool.cell";
  static constexpr double kFadeDuration = 0.15;

  ConcernedCampusCell();
  ConcernedCampusCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~ConcernedCampusCell() override;
  void didInit() override;

  static double cellHeight() { return kCellHeight; }

  void updateWithData(const std::shared_ptr<DMConcernedSchool>& school);
  // The card picture `name`, and `name` + "_touch" while the row is pressed.
  void setBackgroundImageWithName(const std::string& name);
  const std::string& backgroundImageName() const { return backgroundImageName_; }

  void layoutSubviews() override;
  void willTransitionToState(unsigned state) override;

  ui::Label* schoolDescLabel() const { return schoolDescLabel_.get(); }
  ui::Label* studentCountLabel() const { return studentCountLabel_.get(); }
  ui::Label* countLabel() const { return countLabel_.get(); }
  ui::Label* unreadDescLabel() const { return unreadDescLabel_.get(); }
  ui::Label* approachLabel() const { return approachLabel_.get(); }
  ui::ImageView* approachImageView() const { return approachImageView_.get(); }
  // The card's frame in the cell.
  gfx::Rect cardFrame() const;

 private:
  std::shared_ptr<ui::Label> schoolDescLabel_;
  std::shared_ptr<ui::Label> studentCountLabel_;
  std::shared_ptr<ui::Label> countLabel_;
  std::shared_ptr<ui::Label> unreadDescLabel_;
  std::shared_ptr<ui::Label> approachLabel_;
  std::shared_ptr<ui::ImageView> approachImageView_;
  std::shared_ptr<ui::ImageView> background_;
  std::shared_ptr<ui::ImageView> selectedBackground_;
  std::string backgroundImageName_;
};
