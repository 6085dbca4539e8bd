/*
 * Keeps a cell's content view in front of at most one of its two backgrounds. The setters store
 * their value and then go through showSelection, which attaches the background that fits the
 * selection state and detaches the other, while layoutSubviews sizes the views to the bounds.
 */
#include "Platform/Kit/CollectionViewCell.h"

#include "Platform/Graphics/Color.h"

namespace ui {

BASE_REGISTER_CLASS(CollectionViewCell, View)

CollectionViewCell::CollectionViewCell() : CollectionViewCell(gfx::Rect()) {}

CollectionViewCell::CollectionViewCell(const gfx::Rect& frame) : View(frame) {
  contentView_ = View::create(bounds());
  contentView_->setBackgroundColor(gfx::Color::clear());
  addSubview(contentView_);
}

CollectionViewCell::~CollectionViewCell() = default;

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
  // The old view must come off before its pointer is overwritten, because showSelection looks just
  // at the two current views.
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  showSelection();
  setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  showSelection();
  setNeedsLayout();
}

void CollectionViewCell::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  showSelection();
}

// Goes through the virtual setter, so a subclass's setSelected runs here even when the cell was
// not selected.
void CollectionViewCell::prepareForReuse() { setSelected(false); }

// Behind the content: the selected background while selected (when there is one), else the
// background.
void CollectionViewCell::showSelection() {
  View* shown = selected_ && selectedBackgroundView_ ? selectedBackgroundView_.get() : backgroundView_.get();
  for (View* v : {backgroundView_.get(), selectedBackgroundView_.get()}) {
    if (!v) continue;
    if (v == shown) {
      // Index 0 puts the background beneath the content view; one already attached stays where it
      // is.
      if (v->superview() != this) insertSubview(v == backgroundView_.get() ? backgroundView_ : selectedBackgroundView_, 0);
    } else if (v->superview() == this) {
      v->removeFromSuperview();
    }
  }
}

void CollectionViewCell::layoutSubviews() {
  View::layoutSubviews();
  contentView_->setFrame(bounds());
  if (backgroundView_) backgroundView_->setFrame(bounds());
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(bounds());
}

}  // namespace ui
