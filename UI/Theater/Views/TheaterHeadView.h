// A banner pager for theater screens: a horizontally paging row of full-width cover pictures,
// one page per banner record (anything that answers "cover" with a picture path), with a page
// indicator over the lower part of the pages and a band below them. A tap on a banner tells
// the delegate its position: 0 to 3 for the first four banners, -1 for any later one. Until
// the first records arrive it has room for four pages.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class PageControl;
}  // namespace ui

class TheaterHeadViewDelegate {
 public:
  virtual ~TheaterHeadViewDelegate() = default;
  virtual void turnToControllerWithIndex(int index) = 0;
};

class TheaterHeadView : public ui::View, public ui::ScrollViewDelegate {
  BASE_DECLARE_CLASS(TheaterHeadView)

 public:
  static constexpr int kPageTagBase = 1200;
  static constexpr int kTappablePages = 4;
  static constexpr double kBandHeight = 30;

  TheaterHeadView();
  explicit TheaterHeadView(const gfx::Rect& frame);
  ~TheaterHeadView() override;
  static std::shared_ptr<TheaterHeadView> create(const gfx::Rect& frame);
  void didInit() override;

  // A missing or empty array changes nothing; otherwise the pages of the records replace the
  // ones shown. The second argument is not used.
  void displayBoard(const base::Value& records, const base::Value& unused = base::Value());
  // A page's tag as the position the delegate is told.
  static int positionOfTag(int tag);
  void actionToHotFilm(ui::View& page);
  void changePage();
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  std::shared_ptr<TheaterHeadViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TheaterHeadViewDelegate> delegate) { delegate_ = std::move(delegate); }

  ui::ScrollView* headScroll() const { return headScroll_.get(); }
  ui::PageControl* pageControl() const { return pageControl_.get(); }
  ui::ImageView* bandView() const { return bandView_.get(); }
  const std::vector<std::shared_ptr<ui::Button>>& pages() const { return pages_; }

 private:
  std::shared_ptr<ui::ScrollView> headScroll_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::shared_ptr<ui::ImageView> bandView_;
  std::vector<std::shared_ptr<ui::Button>> pages_;
  std::weak_ptr<TheaterHeadViewDelegate> delegate_;
};
