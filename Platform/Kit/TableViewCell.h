// ui::TableViewCell: one row of a table.
//
// Subviews: a background view (optional), a selected-background view (shown while selected
// or highlighted, unless the selection style is None), the contentView (everything a row
// shows goes in here), the accessory (a checkmark or disclosure glyph, or a custom view) and,
// while swiped, the delete-confirmation button. The labels and image view are made on first
// use. Layout (points, iOS 7 metrics): the image view sits 15 from the left, centred; the text
// starts 15 after it (or 15 from the left) and keeps 15 from the right; value1 puts the detail
// text at the right edge, subtitle puts it under the text, the pair centred vertically. The
// accessory takes 15 + its width on the right. Cells are clear by default.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {

class Button;
class ImageView;
class Label;
class TableView;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellEditingStyle { None, Delete, Insert };

// willTransitionToState / didTransitionToState bits.
enum TableViewCellStateMask : unsigned {
  kTableViewCellStateDefaultMask = 0,
  kTableViewCellStateShowingEditControlMask = 1u << 0,
  kTableViewCellStateShowingDeleteConfirmationMask = 1u << 1,
};

class TableViewCell : public View {
  BASE_DECLARE_CLASS(TableViewCell)

 public:
  static constexpr double kDefaultHeight = 44;
  static constexpr double kDeleteButtonWidth = 82;

  TableViewCell();
  TableViewCell(TableViewCellStyle style, std::string reuseIdentifier);
  ~TableViewCell() override;

  static std::shared_ptr<TableViewCell> create(TableViewCellStyle style,
                                               const std::string& reuseIdentifier);

  TableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }

  View& contentView() const { return *contentView_; }
  Label* textLabel();
  // Null for the default style (it has no detail line).
  Label* detailTextLabel();
  ImageView* imageView();

  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  View* accessoryView() const { return accessoryView_.get(); }
  void setAccessoryView(std::shared_ptr<View> view);

  View* backgroundView() const { return backgroundView_.get(); }
  void setBackgroundView(std::shared_ptr<View> view);
  View* selectedBackgroundView() const { return selectedBackgroundView_.get(); }
  void setSelectedBackgroundView(std::shared_ptr<View> view);
  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }

  // The built-in image and labels move right by level x width (10 by default).
  int indentationLevel() const { return indentationLevel_; }
  void setIndentationLevel(int level);
  double indentationWidth() const { return indentationWidth_; }
  void setIndentationWidth(double width);

  bool isSelected() const { return selected_; }
  bool isHighlighted() const { return highlighted_; }
  virtual void setSelected(bool selected, bool animated);
  virtual void setHighlighted(bool highlighted, bool animated);
  void setSelected(bool selected) { setSelected(selected, false); }
  void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }

  bool isEditing() const { return editing_; }
  virtual void setEditing(bool editing, bool animated);
  bool showingDeleteConfirmation() const { return showingDeleteConfirmation_; }
  // The delete-confirmation button while shown (null otherwise).
  Button* deleteConfirmationButton() const { return deleteButton_.get(); }

  // Called before a cell comes back from dequeueReusableCellWithIdentifier: clears selection
  // and highlight and any delete confirmation. Subclasses reset their own content (call up).
  virtual void prepareForReuse();
  virtual void willTransitionToState(unsigned state) { (void)state; }
  virtual void didTransitionToState(unsigned state) { (void)state; }

  void layoutSubviews() override;

  // Where the separator goes (the table sets it; drawn as a hairline at the bottom).
  void setSeparator(bool visible, const gfx::Color& color, const gfx::EdgeInsets& inset);

 private:
  friend class TableView;
  // The table shows or hides the delete button; `title` is the delegate's text.
  void showDeleteConfirmation(const std::string& title, std::function<void()> onTap);
  void hideDeleteConfirmation();
  void updateSelectionAppearance();
  unsigned stateMask() const;

  TableViewCellStyle style_ = TableViewCellStyle::Default;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
  std::shared_ptr<View> accessoryView_;
  std::shared_ptr<Label> accessoryGlyph_;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> selectedBackgroundView_;
  std::shared_ptr<View> defaultSelectedBackground_;
  std::shared_ptr<View> separator_;
  gfx::EdgeInsets separatorInset_;
  std::shared_ptr<Button> deleteButton_;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
  int indentationLevel_ = 0;
  double indentationWidth_ = 10;
  bool selected_ = false;
  bool highlighted_ = false;
  bool editing_ = false;
  bool showingDeleteConfirmation_ = false;
};

}  // namespace ui
