// The pages of an emoji and gift picker: the user's owned gifts (700403) first, then the
// built-in emoji of the pick list, a fixed number of cells to a page in rows, a send button on
// every page that holds an item, and a page control at the bottom. Each picker gives its grid
// (PhizPagesView::Layout) and says what a chosen item and the send button do. Built once with
// its content; gifts bought later show in a later picker.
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

class PhizPagesView : public ui::View, public ui::ScrollViewDelegate, public PhizViewDelegate {
  BASE_DECLARE_CLASS(PhizPagesView)

 public:
  // Where a picker's cells go: `cellsPerPage` cells in rows of `columns`, pages of
  // `pageWidth`, the first column `leftInset` in, the send button at `sendX`, `sendY` of
  // every page.
  struct Layout {
    int cellsPerPage = 1;
    int columns = 1;
    double pageWidth = 0;
    double leftInset = 0;
    double sendX = 0;
    double sendY = 0;
  };
  static constexpr int kEmojiCount = 58;
  static constexpr double kCellWidth = 50;
  static constexpr double kCellHeight = 48;
  static constexpr int kPageControlTag = 1001;

  PhizPagesView();
  PhizPagesView(const gfx::Rect& frame, const Layout& layout);
  ~PhizPagesView() override;
  // Reads the pick list and the owned gifts and builds the pages.
  void didInit() override;

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void pageAction(ui::Control& sender);
  void sendButton(ui::Control& sender);
  // PhizViewDelegate: a cell was tapped (a gift has already been recorded by the cell).
  void phizMeaning(PhizView& view, const std::string& meaning) override;

  const Layout& layout() const { return layout_; }
  const base::Value& phizDic() const { return phizDic_; }
  int currentPageIndex() const { return currentPageIndex_; }
  int numberOfPages() const { return pages_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
  const std::vector<std::shared_ptr<PhizView>>& cells() const { return cells_; }
  const std::vector<std::shared_ptr<ui::Button>>& sendButtons() const { return sendButtons_; }

 protected:
  // An item's markup was chosen; the send button was tapped.
  virtual void chosen(const std::string& meaning) { (void)meaning; }
  virtual void sendTapped() {}

 private:
  void followOffset();

  Layout layout_;
  base::Value phizDic_;
  int currentPageIndex_ = 0;
  int pages_ = 0;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::vector<std::shared_ptr<PhizView>> cells_;
  std::vector<std::shared_ptr<ui::Button>> sendButtons_;
};
