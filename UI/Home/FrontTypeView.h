// The bar of front types over the home's pager: one tab per type (tags 2600 + i), a
// new-items mark on each (tags 3600 + i), and an arrow under the selected tab.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class FrontTypeViewDelegate;
namespace ui {
class Button;
class ImageView;
}

class FrontTypeView : public ui::View {
  BASE_DECLARE_CLASS(FrontTypeView)

 public:
  static constexpr int kTabTagBase = 2600;
  static constexpr int kTabTagLast = 2699;
  static constexpr int kMarkTagBase = 3600;
  static constexpr double kArrowDuration = 0.1;

  FrontTypeView();
  explicit FrontTypeView(const gfx::Rect& frame);
  ~FrontTypeView() override;
  static std::shared_ptr<FrontTypeView> create(const gfx::Rect& frame);

  FrontTypeViewDelegate* m_delegate() const { return delegate_.lock().get(); }
  void setM_delegate(std::weak_ptr<FrontTypeViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Rebuilds the tabs from the delegate; the first tab is selected.
  void reloadData();
  void activeButtonAtIndex(unsigned index);
  void activeButton(const std::shared_ptr<ui::Button>& button, unsigned index);
  void hasNewInfo(bool hasNew, unsigned index);
  // A tab's tap.
  void actionType(ui::Button& button);

  ui::Button* preSelectedBtn() const { return preSelectedBtn_.lock().get(); }
  const std::shared_ptr<ui::ImageView>& arrowImage() const { return arrowImage_; }
  std::shared_ptr<ui::Button> tabAtIndex(unsigned index) const;

 private:
  void build();

  std::weak_ptr<FrontTypeViewDelegate> delegate_;
  std::weak_ptr<ui::Button> preSelectedBtn_;
  std::shared_ptr<ui::ImageView> arrowImage_;
};
