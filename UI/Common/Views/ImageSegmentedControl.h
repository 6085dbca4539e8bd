// A row of picture-styled segment buttons over a stretched background picture, with a
// separator picture between neighbours. One segment is selected at a time. A tap on another
// segment first asks the delegate whether it may be selected; a refused segment leaves the
// selection as it was and sends nothing. A tap on the selected segment does nothing.
// Otherwise the tapped segment becomes the selected one and value-changed is sent.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/Control.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class ImageSegmentedControl;

class ImageSegmentedControlDelegate {
 public:
  virtual ~ImageSegmentedControlDelegate() = default;
  // Whether the segment may become the selected one (asked for taps, not for
  // setSelectedSegmentIndex).
  virtual bool segmentedControlShouldSelectSegment(ImageSegmentedControl& control, int index) = 0;
};

class ImageSegmentedControl : public ui::Control {
  BASE_DECLARE_CLASS(ImageSegmentedControl)

 public:
  static constexpr int kNoSegment = -1;

  ImageSegmentedControl();
  explicit ImageSegmentedControl(const gfx::Rect& frame);
  ~ImageSegmentedControl() override;
  static std::shared_ptr<ImageSegmentedControl> create(const gfx::Rect& frame);

  // The picture behind the segments, drawn to the control's bounds (give it its caps).
  void setBackgroundImage(std::shared_ptr<gfx::Image> image);
  const std::shared_ptr<gfx::Image>& backgroundImage() const { return backgroundImage_; }
  // The picture between two neighbouring segments, at its own width and the control's height.
  void setSeparatorImage(std::shared_ptr<gfx::Image> image);
  const std::shared_ptr<gfx::Image>& separatorImage() const { return separatorImage_; }
  // Inset of the row of segments from the bounds (zero unless set).
  void setContentInsets(const gfx::EdgeInsets& insets);
  const gfx::EdgeInsets& contentInsets() const { return contentInsets_; }

  // The segment buttons, left to right; the control owns their selected state and their taps.
  void setButtons(std::vector<std::shared_ptr<ui::Button>> buttons);
  const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }
  int numberOfSegments() const { return static_cast<int>(buttons_.size()); }

  // The selected segment, kNoSegment when none.
  int selectedSegmentIndex() const { return selected_; }
  // Selects without asking the delegate and without sending value-changed; out of range
  // clears the selection.
  void setSelectedSegmentIndex(int index);

  void setDelegate(std::weak_ptr<ImageSegmentedControlDelegate> delegate) { delegate_ = std::move(delegate); }

  // What a tap on segment `index` does (the buttons' touch-up-inside ends here).
  void segmentTapped(int index);

  void layoutSubviews() override;

 private:
  void rebuildSeparators();

  std::shared_ptr<gfx::Image> backgroundImage_;
  std::shared_ptr<gfx::Image> separatorImage_;
  std::shared_ptr<ui::ImageView> backgroundView_;
  std::vector<std::shared_ptr<ui::ImageView>> separators_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  gfx::EdgeInsets contentInsets_;
  int selected_ = kNoSegment;
  std::weak_ptr<ImageSegmentedControlDelegate> delegate_;
  // Lives as long as the control; the buttons' actions hold it weakly.
  std::shared_ptr<int> tapOwner_ = std::make_shared<int>(0);
};
