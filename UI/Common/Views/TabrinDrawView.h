// A view that draws nothing itself: each redraw hands the context to its delegate.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

// Declared ahead because the delegate interface names the view before its definition.
class TabrinDrawView;

class TabrinDrawViewDelegate {
 public:
  virtual ~TabrinDrawViewDelegate() = default;
  // The view passes itself, so one delegate can serve several views and tell them apart.
  virtual void drawView(TabrinDrawView& view, gfx::GraphicsContext& context) = 0;
};

class TabrinDrawView : public ui::View {
  BASE_DECLARE_CLASS(TabrinDrawView)

 public:
  TabrinDrawView();
  explicit TabrinDrawView(const gfx::Rect& frame);
  ~TabrinDrawView() override;
  static std::shared_ptr<TabrinDrawView> create(const gfx::Rect& frame = gfx::Rect());

  // Null when no delegate was set or it no longer exists.
  std::shared_ptr<TabrinDrawViewDelegate> drawDelegate() const { return drawDelegate_.lock(); }
  void setDrawDelegate(std::weak_ptr<TabrinDrawViewDelegate> delegate) {
    drawDelegate_ = std::move(delegate);
  }

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  // Weak, so a delegate that owns this view forms no cycle; someone else must keep the delegate
  // alive.
  std::weak_ptr<TabrinDrawViewDelegate> drawDelegate_;
};
