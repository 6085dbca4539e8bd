// The emoticon and gift picker of the full-screen player's message box: pages as wide as the
// screen's long side, 26 cells to a page in rows of 9, the user's owned gifts first and then
// the built-in emoticons, a send button in the place of the 27th cell of every page and a page
// control at the bottom. Built once with its content; gifts bought later show in a later picker.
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
class PhizsViewsLanscapeDelegate;

class PhizViewsLanscape : public ui::View, public ui::ScrollViewDelegate, public PhizViewDelegate {
  BASE_DECLARE_CLASS(PhizViewsLanscape)

 public:
  static constexpr int kCellsPerPage = 26;
  static constexpr int kColumns = 9;
  static constexpr int kEmojiCount = 58;
  static constexpr double kCellWidth = 50;
  static constexpr double kCellHeight = 48;
  static constexpr double kLeftInset = 12.5;
  static constexpr double kSendButtonX = 422.5;
  static constexpr double kSendButtonY = 96;
  static constexpr int kPageControlTag = 1001;

  PhizViewsLanscape();
  explicit PhizViewsLanscape(const gfx::Rect& frame);
  ~PhizViewsLanscape() override;
  static std::shared_ptr<PhizViewsLanscape> create(const gfx::Rect& frame);
  // Reads the pick list and the owned gifts (700403) and builds the pages.
  void didInit() override;

  std::shared_ptr<PhizsViewsLanscapeDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PhizsViewsLanscapeDelegate> delegate) { delegate_ = std::move(delegate); }

  void sendButton(ui::Control& sender);
  void pageAction(ui::Control& sender);
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  // PhizViewDelegate: a cell was tapped (a gift has already been recorded by the cell).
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

  std::weak_ptr<PhizsViewsLanscapeDelegate> delegate_;
  base::Value phizDic_;
  int currentPageIndex_ = 0;
  int pages_ = 0;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::vector<std::shared_ptr<PhizView>> cells_;
  std::vector<std::shared_ptr<ui::Button>> sendButtons_;
};
