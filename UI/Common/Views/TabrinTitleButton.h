// A control showing a title over a subtitle, centred together, each line coloured by the
// control's state: normal (0), highlighted while a finger is down (1) or selected (4). Colours
// are looked up by exact state; a state without one shows the label's default colour.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Control.h"

namespace ui {
class Label;
}

class TabrinTitleButton : public ui::Control {
  BASE_DECLARE_CLASS(TabrinTitleButton)

 public:
  TabrinTitleButton();
  explicit TabrinTitleButton(const gfx::Rect& frame);
  ~TabrinTitleButton() override;
  static std::shared_ptr<TabrinTitleButton> create(const gfx::Rect& frame = gfx::Rect());

  ui::Label* titleLabel() const { return titleLabel_.get(); }
  ui::Label* subtitleLabel() const { return subtitleLabel_.get(); }

  // A colour for exactly `state`; nullopt removes it. The current state's colours apply at once.
  void setTitleColor(std::optional<gfx::Color> color, unsigned state);
  void setSubtitleColor(std::optional<gfx::Color> color, unsigned state);

  // The gap between the lines; takes effect at the next layout pass.
  double labelGap() const { return labelGap_; }
  void setLabelGap(double gap) { labelGap_ = gap; }

  void changeToState(unsigned state);
  // 1 while tracking a touch, else 4 when selected, else 0.
  void updateState();

  void layoutSubviews() override;

 protected:
  void stateDidChange() override { updateState(); }
  void endTracking(const gfx::Point& point) override;
  void cancelTracking() override;

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> subtitleLabel_;
  std::map<unsigned, gfx::Color> titleColorDict_;
  std::map<unsigned, gfx::Color> subtitleColorDict_;
  double labelGap_ = 0;
};
