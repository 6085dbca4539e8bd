// A multi-line input with a length limit and a counter in its lower right corner ("12/140":
// characters left, then the limit). Text beyond the limit is cut back on the next main-loop
// turn, never in the middle of a character.
#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/View.h"

namespace ui {
class Label;
class PlaceholderTextView;
}  // namespace ui

class LimitedTextView : public ui::View {
  BASE_DECLARE_CLASS(LimitedTextView)

 public:
  LimitedTextView();
  explicit LimitedTextView(const gfx::Rect& frame);
  ~LimitedTextView() override;
  static std::shared_ptr<LimitedTextView> create(const gfx::Rect& frame);
  void didInit() override;

  // Where the user types; callers set its font, placeholder, delegate and text through it.
  ui::PlaceholderTextView* textView() const { return textView_.get(); }
  ui::Label* countLabel() const { return countLabel_.get(); }

  // The limit in UTF-16 units (0 at creation). Setting it re-checks the text and the counter.
  std::uint32_t maxLength() const { return maxLength_; }
  void setMaxLength(std::uint32_t maxLength);

  // Too long: cut on the next main-loop turn (the counter waits); else the counter now.
  void fixCount();
  // Keeps the first maxLength units (snapped back to a character boundary), then the counter.
  void cutText();
  void updateCount();

 private:
  std::shared_ptr<ui::PlaceholderTextView> textView_;
  std::shared_ptr<ui::Label> countLabel_;
  std::uint32_t maxLength_ = 0;
  base::NotificationCenter::ObserverToken textToken_;
};
