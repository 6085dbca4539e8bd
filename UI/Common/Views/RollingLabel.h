// One line of text: standing still at the left when it fits, else scrolling left without end
// as a ticker (two copies 120 points apart, one point every 0.05 s) from three seconds after
// the text was set. Only two labels exist whatever the text; scrolling only moves frames.
// The timer and the delayed start hold the view weakly: a view that goes away stops.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Graphics/Font.h"
#include "Platform/Kit/View.h"

namespace base {
class Timer;
}
namespace ui {
class Label;
}

class RollingLabel : public ui::View {
  BASE_DECLARE_CLASS(RollingLabel)

 public:
  static constexpr double kTail = 120;
  static constexpr double kStartDelay = 3.0;
  static constexpr double kStepInterval = 0.05;

  RollingLabel();
  explicit RollingLabel(const gfx::Rect& frame);
  ~RollingLabel() override;
  static std::shared_ptr<RollingLabel> create(const gfx::Rect& frame);
  void didInit() override;

  // Styles both copies alike.
  void configureLabelWithBlock(const std::function<void(ui::Label&)>& block);

  const std::string& text() const { return text_; }
  // A different text is set on both copies and laid out anew.
  void setText(const std::string& text);
  const gfx::Font& font() const { return font_; }
  // Set on both copies; the layout follows at the next text change.
  void setFont(const gfx::Font& font);

  // Stops the timer and a pending start, and puts both copies back in the pool.
  void reset();
  ui::Label* deque();
  void enque(ui::Label* label);
  // Lays the text out: one copy at x 0; a second one behind it and a delayed start when the
  // text is wider than the view.
  void commit();
  // One scrolling step.
  void refresh();
  void startTimer();
  void stopTimer();
  bool isScrolling() const;

  ui::Label* preLabel() const { return preLabel_; }
  ui::Label* nextLabel() const { return nextLabel_; }

 private:
  std::string text_;
  gfx::Font font_ = gfx::Font::systemFont(17);
  std::shared_ptr<ui::Label> labels_[2];
  ui::Label* labelPool_[2] = {nullptr, nullptr};
  int topIndex_ = -1;
  ui::Label* preLabel_ = nullptr;
  ui::Label* nextLabel_ = nullptr;
  std::shared_ptr<base::Timer> timer_;
};
