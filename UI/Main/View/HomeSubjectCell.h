// HomeSubjectCell: one topic as a card on the topic page. A landscape cover (wider than high)
// puts the title on top, a wide cover band below it, then a body snippet and the time; any
// other cover fills the left half with title, body and time to its right. The class operation
// cellHeightForSubject gives the row height by the same rules without building a cell.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class TTTabrinStyledTextLabel;

class HomeSubjectCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(HomeSubjectCell)

 public:
  static constexpr const char* kReuseIdentifier = "HomeSubjectCell";
  static constexpr int kSnippetLength = 100;

  HomeSubjectCell();
  explicit HomeSubjectCell(std::string reuseIdentifier);
  ~HomeSubjectCell() override;
  void didInit() override;

  // The card's inset from the row bounds, and the content's inset inside the card.
  static gfx::EdgeInsets roundRectEdgeInsets() { return gfx::EdgeInsets(5, 5, 5, 5); }
  static gfx::EdgeInsets roundRectInnerEdgeInsets() { return gfx::EdgeInsets(0, 0, 0, 0); }

  // Lays out and fills the card for a DMTopic; anything else leaves the cell as it was.
  void updateWithSubject(const std::shared_ptr<base::Object>& subject);
  // The row height (the width is not used): 5 for anything but a topic.
  static double cellHeightForSubject(const std::shared_ptr<base::Object>& subject, double maxWidth);

  void layoutSubviews() override;
  bool canBecomeFirstResponder() const override { return true; }

  ui::ImageView& subImage() const { return *subImage_; }
  ui::Label& subjectTitle() const { return *subjectTitle_; }
  ui::Label& commentLabel() const { return *commentLabel_; }
  ui::Label& timeLabel() const { return *timeLabel_; }
  TTTabrinStyledTextLabel& subContentL() const { return *subContentL_; }

 private:
  std::shared_ptr<ui::ImageView> background_;
  std::shared_ptr<ui::ImageView> subImage_;
  std::shared_ptr<ui::Label> subjectTitle_;
  std::shared_ptr<ui::Label> commentLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<TTTabrinStyledTextLabel> subContentL_;
};
