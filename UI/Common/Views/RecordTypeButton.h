// A wide tab button of the master-and-disciple pages and the app market: an icon, a title, a
// detail line and a selection bar over a stretched tab background. The button keeps no selection
// of its own; pages hold it in the tag (1 selected, 0 not).
#pragma once

#include <memory>

#include "Platform/Kit/Button.h"

namespace ui {
class ImageView;
class Label;
}

class RecordTypeButton : public ui::Button {
  BASE_DECLARE_CLASS(RecordTypeButton)

 public:
  RecordTypeButton();
  explicit RecordTypeButton(const gfx::Rect& frame);
  ~RecordTypeButton() override;
  static std::shared_ptr<RecordTypeButton> create(const gfx::Rect& frame);
  void didInit() override;

  ui::ImageView* typeImageView() const;
  ui::Label* typeLabel() const;
  ui::Label* detailLabel() const;
  ui::ImageView* selectedimage() const;

  // Shows (true) or hides the selection bar; nothing else changes.
  void setSwitchSelected(bool selected);
};
