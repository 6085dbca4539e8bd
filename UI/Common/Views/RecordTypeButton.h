// A wide tab button of the master-and-disciple pages and the app market: an icon, a title, a
// detail line and a selection bar over a stretched tab background. The button keeps no selection
// of its own; pages hold it in the tag (1 selected, 0 not).
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/Button.h"

namespace ui {
class ImageView;
class Label;
}

class RecordTypeButton : public ui::Button {
  BASE_DECLARE_CLASS(RecordTypeButton)

 public:
  // Fixed positions inside the button, whatever its size.
  static constexpr double kIconX = 10;
  static constexpr double kIconY = 15;
  static constexpr double kIconSide = 25;
  static constexpr double kLabelWidth = 100;

  RecordTypeButton();
  explicit RecordTypeButton(const gfx::Rect& frame);
  ~RecordTypeButton() override;
  static std::shared_ptr<RecordTypeButton> create(const gfx::Rect& frame);
  // Builds the parts; the background and the bar take the frame given at creation.
  void didInit() override;

  ui::ImageView* typeImageView() const { return typeImageView_.get(); }
  ui::Label* typeLabel() const { return typeLabel_.get(); }
  ui::Label* detailLabel() const { return detailLabel_.get(); }
  ui::ImageView* selectedimage() const { return selectedimage_.get(); }

  // Shows (true) or hides the selection bar; nothing else changes.
  void setSwitchSelected(bool selected);

  // The tab switch of a page's group: a touched button whose tag is not 0 is already the
  // selected tab and nothing happens (false). Otherwise it is selected with tag 1, every other
  // button of the group is unselected with tag 0, and the answer is true: the page then does
  // its own work for the new tab.
  static bool switchInGroup(RecordTypeButton& touched,
                            const std::vector<std::shared_ptr<RecordTypeButton>>& group);

 private:
  std::shared_ptr<ui::ImageView> typeImageView_;
  std::shared_ptr<ui::Label> typeLabel_;
  std::shared_ptr<ui::Label> detailLabel_;
  std::shared_ptr<ui::ImageView> selectedimage_;
};
