// The panel composers show in place of the keyboard: pages of 23 cells, the user's owned gifts
// first and then the built-in emoji, a send button in the 24th slot of every page and a page
// control below. Built once with its content; gifts bought later show in a later panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/View.h"
#include "UI/Common/Views/Phiz/PhizViewDelegate.h"

namespace ui {
class Button;
class Control;
class PageControl;
}  // namespace ui
class PhizView;
class PhizsViewsDelegate;

class PhizsViews : public ui::View, public ui::ScrollViewDelegate, public PhizViewDelegate {
  BASE_DECLARE_CLASS(PhizsViews)

 public:
  static constexpr int kCellsPerPage = 23;
  static constexpr int kColumns = 6;
  static constexpr int kEmojiCount = 58;
  static constexpr double kCellWidth = 50;
  static constexpr double kCellHeight = 48;
  static constexpr int kPageControlTag = 1001;

  PhizsViews();
  explicit PhizsViews(const gfx::Rect& frame);
  ~PhizsViews() override;
  static std::shared_ptr<PhizsViews> create(const gfx::Rect& frame);
  void didInit() override;

  std::shared_ptr<PhizsViewsDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PhizsViewsDelegate> delegate) { delegate_ = std::move(delegate); }

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void pageAction(ui::Control& sender);
  void sendButton(ui::Control& sender);
  void phizMeaning(PhizView& view, const std::string& meaning) override;

  const base::Value& phizDic() const { return phizDic_; }
  int currentPageIndex() const { return currentPageIndex_; }
  int numberOfPages() const { return pages_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
  const std::vector<std::shared_ptr<PhizView>>& cells() const { return cells_; }
  const std::vector<std::shared_ptr<ui::Button>>& sendButtons() const { return sendButtons_; }

 private:
  void followOffset();

  std::weak_ptr<PhizsViewsDelegate> delegate_;
  base::Value phizDic_;
  int currentPageIndex_ = 0;
  int pages_ = 0;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::vector<std::shared_ptr<PhizView>> cells_;
  std::vector<std::shared_ptr<ui::Button>> sendButtons_;
};
