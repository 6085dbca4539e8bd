/*
 * Turns a list of buttons into one exclusive choice. setButtons gives each button an action bound
 * to its index; a tap runs segmentTapped, which consults the delegate, updates the highlights
 * through setSelectedSegmentIndex and then notifies the control's targets. Changes to pictures,
 * insets or buttons request layout, and layoutSubviews works out the frames.
 */
#include "UI/Common/Views/ImageSegmentedControl.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(ImageSegmentedControl, ui::Control)

ImageSegmentedControl::ImageSegmentedControl() : ImageSegmentedControl(gfx::Rect()) {}

ImageSegmentedControl::ImageSegmentedControl(const gfx::Rect& frame) : ui::Control(frame) {
  setBackgroundColor(gfx::Color::clear());
}

ImageSegmentedControl::~ImageSegmentedControl() = default;

std::shared_ptr<ImageSegmentedControl> ImageSegmentedControl::create(const gfx::Rect& frame) {
  return base::make<ImageSegmentedControl>(frame);
}

void ImageSegmentedControl::setBackgroundImage(std::shared_ptr<gfx::Image> image) {
  backgroundImage_ = std::move(image);
  // The view is made on first use and kept; a later null picture just empties it. Index 0 puts it
  // behind the buttons, which are appended.
  if (!backgroundView_) {
    backgroundView_ = ui::ImageView::create(nullptr);
    backgroundView_->setUserInteractionEnabled(false);
    insertSubview(backgroundView_, 0);
  }
  backgroundView_->setImage(backgroundImage_);
  setNeedsLayout();
}

void ImageSegmentedControl::setSeparatorImage(std::shared_ptr<gfx::Image> image) {
  separatorImage_ = std::move(image);
  rebuildSeparators();
}

void ImageSegmentedControl::setContentInsets(const gfx::EdgeInsets& insets) {
  contentInsets_ = insets;
  setNeedsLayout();
}

void ImageSegmentedControl::setButtons(std::vector<std::shared_ptr<ui::Button>> buttons) {
  // Old buttons must lose their tap action first: one reused in the new list would otherwise still
  // report its previous index as well.
  for (auto& old : buttons_) {
    old->removeTarget(tapOwner_, ui::kControlEventAllEvents);
    old->removeFromSuperview();
  }
  buttons_.clear();
  for (auto& button : buttons) {
    // Null entries are dropped before numbering, so from {A, null, B} the button B becomes segment
    // 1.
    if (button) buttons_.push_back(std::move(button));
  }
  // The control owns the buttons and they own these actions, so a strong capture would form a
  // cycle. The control must already be held by a shared_ptr here.
  std::weak_ptr<ImageSegmentedControl> weak =
      std::static_pointer_cast<ImageSegmentedControl>(shared_from_this());
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const int index = static_cast<int>(i);
    buttons_[i]->addTarget(tapOwner_, [weak, index](ui::Control&) {
      if (auto self = weak.lock()) self->segmentTapped(index);
    }, ui::kControlEventTouchUpInside);
    addSubview(buttons_[i]);
  }
  selected_ = kNoSegment;
  rebuildSeparators();
}

void ImageSegmentedControl::setSelectedSegmentIndex(int index) {
  if (index < 0 || index >= numberOfSegments()) index = kNoSegment;
  selected_ = index;
  for (int i = 0; i < numberOfSegments(); ++i) buttons_[i]->setSelected(i == selected_);
}

void ImageSegmentedControl::segmentTapped(int index) {
  if (index < 0 || index >= numberOfSegments() || index == selected_) return;
  if (auto delegate = delegate_.lock()) {
    if (!delegate->segmentedControlShouldSelectSegment(*this, index)) return;
  }
  // The selection changes before the event goes out, so a receiver that reads selectedSegmentIndex
  // gets the new segment.
  setSelectedSegmentIndex(index);
  sendActionsForControlEvents(ui::kControlEventValueChanged);
}

void ImageSegmentedControl::rebuildSeparators() {
  for (auto& view : separators_) view->removeFromSuperview();
  separators_.clear();
  if (separatorImage_) {
    for (int i = 1; i < numberOfSegments(); ++i) {
      auto view = ui::ImageView::create(separatorImage_);
      view->setUserInteractionEnabled(false);
      addSubview(view);
      separators_.push_back(std::move(view));
    }
  }
  setNeedsLayout();
}

void ImageSegmentedControl::layoutSubviews() {
  ui::Control::layoutSubviews();
  const gfx::Rect b = bounds();
  if (backgroundView_) backgroundView_->setFrame(b);
  const gfx::Rect row(b.minX() + contentInsets_.left, b.minY() + contentInsets_.top,
                      std::max(0.0, b.width() - contentInsets_.left - contentInsets_.right),
                      std::max(0.0, b.height() - contentInsets_.top - contentInsets_.bottom));
  const int n = numberOfSegments();
  if (n == 0) return;
  const double sepWidth = separatorImage_ ? separatorImage_->size().width : 0;
  // Segments share what the separators leave. With width 320, side insets of 10, three segments
  // and a separator 3 wide, each segment gets (300 - 6) / 3 = 98: buttons start at 10, 111 and
  // 212, separators at 108 and 209.
  const double segWidth = std::max(0.0, (row.width() - sepWidth * (n - 1)) / n);
  double x = row.minX();
  for (int i = 0; i < n; ++i) {
    buttons_[i]->setFrame(gfx::Rect(x, row.minY(), segWidth, row.height()));
    x += segWidth;
    if (i + 1 < n && i < static_cast<int>(separators_.size())) {
      separators_[i]->setFrame(gfx::Rect(x, row.minY(), sepWidth, row.height()));
      x += sepWidth;
    }
  }
}
