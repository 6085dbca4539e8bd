// The channel panel of the entertainment home, 286 points high: two rows of five channel
// buttons, each an icon over its caption, under a row heading. The buttons carry the tags 0-9
// the owner decodes (news channels 33, 34, 30, 31 and 32 in the first row as tags 0-3 and 9;
// the picture areas 59-56 as tags 4-7 and the part-time jobs as tag 8 in the second). Built
// from the layout "WorldThingsView"; the owner connects the buttons to its own action.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
}

class WorldThingsView : public ui::View {
  BASE_DECLARE_CLASS(WorldThingsView)

 public:
  static constexpr const char* kLayout = "WorldThingsView";
  static constexpr double kWidth = 300;
  static constexpr double kHeight = 286;
  static constexpr int kButtonCount = 10;

  WorldThingsView();
  explicit WorldThingsView(const gfx::Rect& frame);
  ~WorldThingsView() override;
  // A fresh panel from its layout (null if the layout is missing).
  static std::shared_ptr<WorldThingsView> loadFromLayout();

  // The ten channel buttons in the order they stand (row by row); find one by its tag with
  // channelButton(). Tag 0 is also every other view's default tag, so viewWithTag() cannot.
  const std::vector<std::shared_ptr<ui::Button>>& channelButtons() const { return channelButtons_; }
  ui::Button* channelButton(int tag) const;

  // The layout's builder hands the buttons over.
  void setChannelButtons(std::vector<std::shared_ptr<ui::Button>> buttons) { channelButtons_ = std::move(buttons); }

 private:
  std::vector<std::shared_ptr<ui::Button>> channelButtons_;
};
