/*
 * Builds one table row and keeps its subviews in step with its state. Most setters store a value,
 * add or remove a subview and call setNeedsLayout; layoutSubviews later derives the frames from
 * what was stored, working inwards from the right edge. Selection and highlight both go through
 * updateSelectionAppearance, which decides whether a selection background is attached and how the
 * labels and image are drawn. Editing and delete confirmation are two flags that stateMask
 * combines into bits, and each change is announced with willTransitionToState before the flag
 * moves and didTransitionToState after it.
 */
#include "Platform/Kit/TableViewCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

namespace ui {

namespace {
// Used for the left inset, the gap between image and text, the right inset of the text and the gap
// to the right of an accessory.
constexpr double kMargin = 15;
const gfx::Color kDetailGray = gfx::Color::fromRGB255(108, 108, 113);
const gfx::Color kSelectionGray = gfx::Color::fromRGB255(217, 217, 217);
}  // namespace

BASE_REGISTER_CLASS(TableViewCell, View)

TableViewCell::TableViewCell() : TableViewCell(TableViewCellStyle::Default, std::string()) {}

// The content view goes in before the separator, so the separator lies above it from the start.
// The separator stays hidden until setSeparator makes it visible.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(gfx::Rect(0, 0, 320, kDefaultHeight)),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)) {
  setBackgroundColor(gfx::Color::clear());
  contentView_ = View::create(bounds());
  contentView_->setBackgroundColor(gfx::Color::clear());
  addSubview(contentView_);
  separator_ = View::create();
  separator_->setBackgroundColor(gfx::Color::fromRGB255(200, 199, 204));
  separator_->setHidden(true);
  addSubview(separator_);
}

TableViewCell::~TableViewCell() = default;

// Gives the cell a shared owner. The animated paths of setEditing and showDeleteConfirmation lock
// a weak pointer to the cell, and without such an owner their didTransitionToState would not run.
std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style,
                                                     const std::string& reuseIdentifier) {
  return base::make<TableViewCell>(style, reuseIdentifier);
}

// Never returns null: the label is made on the first call, so merely asking for it adds a subview.
// Later calls return the same label, which the cell owns.
Label* TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = Label::create();
    textLabel_->setFont(gfx::Font::systemFont(style_ == TableViewCellStyle::Value1 ? 17 : 18));
    textLabel_->setHighlightedTextColor(gfx::Color::black());
    contentView_->addSubview(textLabel_);
    setNeedsLayout();
  }
  return textLabel_.get();
}

Label* TableViewCell::detailTextLabel() {
  if (style_ == TableViewCellStyle::Default) return nullptr;
  if (!detailTextLabel_) {
    detailTextLabel_ = Label::create();
    // Subtitle gets small black text, while both value styles get 17-point grey. Only Value1 is
    // right-aligned; layoutSubviews still places Value1 and Value2 alike.
    bool subtitle = style_ == TableViewCellStyle::Subtitle;
    detailTextLabel_->setFont(gfx::Font::systemFont(subtitle ? 12 : 17));
    detailTextLabel_->setTextColor(subtitle ? gfx::Color::black() : kDetailGray);
    if (style_ == TableViewCellStyle::Value1) {
      detailTextLabel_->setTextAlignment(gfx::TextAlignment::Right);
    }
    contentView_->addSubview(detailTextLabel_);
    setNeedsLayout();
  }
  return detailTextLabel_.get();
}

ImageView* TableViewCell::imageView() {
  if (!imageView_) {
    imageView_ = ImageView::create();
    // Index 0 keeps the image behind the labels, whichever of them was asked for first.
    contentView_->insertSubview(imageView_, 0);
    setNeedsLayout();
  }
  return imageView_.get();
}

// The old glyph is dropped and a new one built on each call, even for the same type, so text,
// colour and size cannot be left over from the previous type.
void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  accessoryType_ = type;
  if (accessoryGlyph_) {
    accessoryGlyph_->removeFromSuperview();
    accessoryGlyph_.reset();
  }
  if (type != TableViewCellAccessoryType::None) {
    // A glyph stands in for the phone's accessory artwork.
    accessoryGlyph_ = Label::create();
    const char* glyph = type == TableViewCellAccessoryType::Checkmark ? "\u2713"
                        : type == TableViewCellAccessoryType::DetailDisclosureButton ? "\u24d8"
                                                                                     : "\u203a";
    accessoryGlyph_->setText(glyph);
    accessoryGlyph_->setTextAlignment(gfx::TextAlignment::Center);
    // The phone's pale grey and blue, deep enough to read at 4.5:1 on a list's white or grey.
    accessoryGlyph_->setTextColor(type == TableViewCellAccessoryType::DisclosureIndicator
                                      ? gfx::Color::fromRGB255(110, 110, 114)
                                      : gfx::Color::fromRGB255(0, 109, 227));
    // As wide as the glyph needs, so that it is drawn whole.
    const double glyphWidth = std::ceil(accessoryGlyph_->sizeThatFits(gfx::Size()).width);
    // Only the size matters here, because layoutSubviews reads it from the bounds and sets the
    // position. A disclosure glyph measuring 6.3 wide is rounded up to 7 and then raised to the
    // minimum of 8; a checkmark gets at least 14.
    accessoryGlyph_->setFrame(
        gfx::Rect(0, 0, std::max(glyphWidth, type == TableViewCellAccessoryType::Checkmark ? 14.0 : 8.0), 20));
    addSubview(accessoryGlyph_);
  }
  setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  // A view shared between cells (one switch for a setting) may have moved to another cell
  // since it was set here: it is that cell's now, and stays there.
  if (accessoryView_ && accessoryView_->superview() == this) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  if (accessoryView_) addSubview(accessoryView_);
  setNeedsLayout();
}

// Index 0 puts the view beneath everything else in the cell. updateSelectionAppearance relies on
// this when it inserts the selection background just above it. Null simply removes the current
// view.
void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  // The old view has to go before the pointer is replaced: updateSelectionAppearance detaches only
  // the views the cell still holds, so the old one would otherwise stay on screen.
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  updateSelectionAppearance();
  setNeedsLayout();
}

// The selection shows while either flag is set, so ending a highlight on a selected cell leaves it
// shown. A custom background is preferred; the grey default is made only when the cell must show a
// selection and has no custom view.
void TableViewCell::updateSelectionAppearance() {
  bool on = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
  std::shared_ptr<View> wanted = selectedBackgroundView_;
  if (!wanted && on) {
    if (!defaultSelectedBackground_) {
      defaultSelectedBackground_ = View::create();
      defaultSelectedBackground_->setBackgroundColor(kSelectionGray);
    }
    wanted = defaultSelectedBackground_;
  }
  // Detaches whichever background is not the wanted one, so the custom and default views are never
  // both attached. With the selection off and no custom view, wanted is null and the default is
  // removed here.
  for (auto* v : {selectedBackgroundView_.get(), defaultSelectedBackground_.get()}) {
    if (v && v != wanted.get()) v->removeFromSuperview();
  }
  if (wanted) {
    if (on) {
      // A view that is already attached keeps its place in the subview order; only its frame is
      // refreshed. With a background view at index 0 the selection goes in at 1, otherwise at 0,
      // and in both cases it lies under the content view.
      if (wanted->superview() != this) {
        std::size_t index = backgroundView_ && backgroundView_->superview() == this ? 1 : 0;
        insertSubview(wanted, index);
      }
      wanted->setFrame(bounds());
    } else {
      wanted->removeFromSuperview();
    }
  }
  // The flag already takes the selection style into account, so with style None the labels and
  // image keep their normal look even in a selected cell.
  if (textLabel_) textLabel_->setHighlighted(on);
  if (detailTextLabel_) detailTextLabel_->setHighlighted(on);
  if (imageView_) imageView_->setHighlighted(on);
}

void TableViewCell::setSelected(bool selected, bool animated) {
  (void)animated;  // the model changes at once
  selected_ = selected;
  updateSelectionAppearance();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
  (void)animated;
  highlighted_ = highlighted;
  updateSelectionAppearance();
}

// Both bits can be set together: an editing cell that also shows the delete button yields 3.
unsigned TableViewCell::stateMask() const {
  unsigned s = kTableViewCellStateDefaultMask;
  if (editing_) s |= kTableViewCellStateShowingEditControlMask;
  if (showingDeleteConfirmation_) s |= kTableViewCellStateShowingDeleteConfirmationMask;
  return s;
}

// Setting the current value again does nothing, so subclasses get no repeated transition calls.
// The new mask is worked out while the old flag still stands, which means isEditing() returns the
// old value inside willTransitionToState and the new one inside didTransitionToState.
void TableViewCell::setEditing(bool editing, bool animated) {
  if (editing_ == editing) return;
  unsigned next = editing ? (stateMask() | kTableViewCellStateShowingEditControlMask)
                          : (stateMask() & ~kTableViewCellStateShowingEditControlMask);
  willTransitionToState(next);
  editing_ = editing;
  setNeedsLayout();
  layoutIfNeeded();
  if (!animated) {
    didTransitionToState(next);
    return;
  }
  // The new layout is already in place, so the animation block is empty and the animation serves
  // to delay the completion call. The lambda holds a raw this, and locking the weak pointer first
  // keeps it from being used after the cell is gone.
  std::weak_ptr<base::Object> weak = weak_from_this();
  View::animate(0.3, [] {}, [this, weak, next](bool) {
    if (weak.lock()) didTransitionToState(next);
  });
}

// Does nothing while a button is already shown, so the first title and tap handler stay in force
// until hideDeleteConfirmation.
void TableViewCell::showDeleteConfirmation(const std::string& title, std::function<void()> onTap) {
  if (showingDeleteConfirmation_) return;
  unsigned next = stateMask() | kTableViewCellStateShowingDeleteConfirmationMask;
  willTransitionToState(next);
  showingDeleteConfirmation_ = true;
  deleteButton_ = Button::create(ButtonType::Custom);
  deleteButton_->setTitle(title, kControlStateNormal);
  deleteButton_->setTitleColor(gfx::Color::white(), kControlStateNormal);
  deleteButton_->setBackgroundColor(gfx::Color::fromRGB255(255, 59, 48));
  deleteButton_->addTarget({}, [onTap](Control&) { if (onTap) onTap(); }, kControlEventTouchUpInside);
  addSubview(deleteButton_);
  setNeedsLayout();
  layoutIfNeeded();
  std::weak_ptr<base::Object> weak = weak_from_this();
  View::animate(0.3, [] {}, [this, weak, next](bool) {
    // If the button was hidden before the animation ended, hideDeleteConfirmation has already
    // reported the newer state, and this late report is dropped.
    if (weak.lock() && showingDeleteConfirmation_) didTransitionToState(next);
  });
}

// Takes effect without animation, so both transition calls are made before it returns. Only the
// delete bit is cleared: an editing cell goes from mask 3 to 1.
void TableViewCell::hideDeleteConfirmation() {
  if (!showingDeleteConfirmation_) return;
  unsigned next = stateMask() & ~kTableViewCellStateShowingDeleteConfirmationMask;
  willTransitionToState(next);
  showingDeleteConfirmation_ = false;
  if (deleteButton_) deleteButton_->removeFromSuperview();
  deleteButton_.reset();
  setNeedsLayout();
  layoutIfNeeded();
  didTransitionToState(next);
}

// Writes the flags directly rather than through the virtual setters, so overrides of setSelected
// and setHighlighted are not called. Text, image, accessory and editing state are left as they are
// for the next user of the cell to set.
void TableViewCell::prepareForReuse() {
  hideDeleteConfirmation();
  selected_ = false;
  highlighted_ = false;
  updateSelectionAppearance();
  setAlpha(1);
}

// Only the left and right parts of the inset are used by the layout.
void TableViewCell::setSeparator(bool visible, const gfx::Color& color,
                                 const gfx::EdgeInsets& inset) {
  separator_->setHidden(!visible);
  separator_->setBackgroundColor(color);
  separatorInset_ = inset;
  setNeedsLayout();
}

void TableViewCell::setIndentationLevel(int level) {
  indentationLevel_ = level;
  setNeedsLayout();
}

void TableViewCell::setIndentationWidth(double width) {
  indentationWidth_ = width;
  setNeedsLayout();
}

// The variable right starts at the cell's width and shrinks as the delete button and accessory
// claim space; the content view gets what remains. In a 320 by 44 cell with an 8-wide accessory,
// the accessory starts at 320 - 15 - 8 = 297, the content view is 297 wide, and default-style text
// runs from 15 to 282.
void TableViewCell::layoutSubviews() {
  gfx::Rect b = bounds();
  if (backgroundView_) backgroundView_->setFrame(b);
  // Only an attached background is resized here; a detached one gets its frame from
  // updateSelectionAppearance when it is next shown.
  for (auto* v : {selectedBackgroundView_.get(), defaultSelectedBackground_.get()}) {
    if (v && v->superview() == this) v->setFrame(b);
  }
  double right = b.width();
  if (showingDeleteConfirmation_ && deleteButton_) {
    deleteButton_->setFrame(gfx::Rect(b.width() - kDeleteButtonWidth, 0, kDeleteButtonWidth, b.height()));
    right -= kDeleteButtonWidth;
  }
  // A custom view takes precedence over the glyph.
  View* accessory = accessoryView_ ? accessoryView_.get() : accessoryGlyph_.get();
  // An accessory view that moved to another cell is laid out there, not here.
  if (accessory && accessory->superview() != this) accessory = nullptr;
  if (accessory) {
    gfx::Size s = accessory->bounds().size;
    accessory->setFrame(gfx::Rect(right - kMargin - s.width, (b.height() - s.height) / 2, s.width, s.height));
    // While editing or confirming a delete the accessory is hidden and takes no width, so the
    // content view extends over its place.
    accessory->setHidden(editing_ || showingDeleteConfirmation_);
    if (!editing_ && !showingDeleteConfirmation_) right -= kMargin + s.width;
  }
  double left = editing_ ? 38 : 0;  // room for the editing control
  contentView_->setFrame(gfx::Rect(left, 0, std::max(0.0, right - left), b.height()));
  separator_->setFrame(gfx::Rect(separatorInset_.left, b.height() - 0.5,
                                 std::max(0.0, b.width() - separatorInset_.left - separatorInset_.right), 0.5));
  // Views added since the last layout, such as a delete button, would otherwise cover the
  // separator.
  bringSubviewToFront(separator_.get());

  gfx::Rect c = contentView_->bounds();
  // Indentation moves the image and labels but not the content view: level 2 at width 10 gives 15
  // + 20 = 35.
  const double indent = kMargin + indentationLevel_ * indentationWidth_;
  double textX = indent;
  if (imageView_ && imageView_->image()) {
    gfx::Size s = imageView_->sizeThatFits(c.size);
    s.height = std::min(s.height, c.height());
    imageView_->setFrame(gfx::Rect(indent, (c.height() - s.height) / 2, s.width, s.height));
    // A 30-wide image at indent 15 puts the text at 15 + 30 + 15 = 60. An image view without an
    // image takes no room, and the text starts at the indent.
    textX = indent + s.width + kMargin;
  } else if (imageView_) {
    imageView_->setFrame(gfx::Rect(indent, c.height() / 2, 0, 0));
  }
  double textRight = c.width() - kMargin;
  double width = std::max(0.0, textRight - textX);
  switch (style_) {
    case TableViewCellStyle::Default:
      if (textLabel_) textLabel_->setFrame(gfx::Rect(textX, 0, width, c.height()));
      break;
    case TableViewCellStyle::Value1:
    case TableViewCellStyle::Value2: {
      // The detail text is measured first and may take the full width; the main text gets the rest
      // less a gap of 8. With text from 15 to 282 and a 60-wide detail, the detail starts at 222
      // and the main label is 267 - 60 - 8 = 199 wide.
      double detailWidth = 0;
      if (detailTextLabel_ && !detailTextLabel_->text().empty()) {
        detailWidth = std::min(width, detailTextLabel_->sizeThatFits(gfx::Size(width, c.height())).width);
        detailTextLabel_->setFrame(gfx::Rect(textRight - detailWidth, 0, detailWidth, c.height()));
      } else if (detailTextLabel_) {
        detailTextLabel_->setFrame(gfx::Rect(textRight, 0, 0, c.height()));
      }
      if (textLabel_) {
        double textWidth = std::max(0.0, width - detailWidth - (detailWidth > 0 ? 8 : 0));
        textLabel_->setFrame(gfx::Rect(textX, 0, textWidth, c.height()));
      }
      break;
    }
    case TableViewCellStyle::Subtitle: {
      double th = textLabel_ ? textLabel_->sizeThatFits(gfx::Size(width, c.height())).height : 0;
      double dh = detailTextLabel_ && !detailTextLabel_->text().empty()
                      ? detailTextLabel_->sizeThatFits(gfx::Size(width, c.height())).height
                      : 0;
      double top = std::max(0.0, (c.height() - th - dh) / 2);
      if (textLabel_) textLabel_->setFrame(gfx::Rect(textX, top, width, th));
      if (detailTextLabel_) detailTextLabel_->setFrame(gfx::Rect(textX, top + th, width, dh));
      break;
    }
  }
}

}  // namespace ui
