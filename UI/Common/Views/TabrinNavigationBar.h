// The program's own navigation bar: a background picture stretched over the bar, the left
// item at the left edge, the right items from the right edge inwards (with separators), the
// title in the space between, every item a tappable box, tabs in radio groups. Taps go to the
// delegate, normally the container screen, which carries them out.
#pragma once

#include <memory>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/ImageView.h"
#include "UI/Common/Views/TabrinRadioGroup.h"

namespace ui {
class Label;
}
class TabrinBarItem;
class TabrinBarActionItem;
class TabrinBarActionNavItem;
class TabrinBarRadioItem;
class TabrinBarNavChildItem;
class TabrinNavigationItem;
class TabrinRadioBox;

// The taps a bar reports; each answers true when handled. The defaults handle nothing.
class TabrinBarDelegate {
 public:
  virtual ~TabrinBarDelegate() = default;
  virtual bool handleTabrinBarActionItem(TabrinBarActionItem& item) { (void)item; return false; }
  virtual bool handleTabrinTabrinBarActionNavItem(TabrinBarActionNavItem& item) {
    (void)item;
    return false;
  }
  virtual bool handleTabrinBarRadioItem(TabrinBarRadioItem& item) { (void)item; return false; }
  virtual bool handleTabrinBarNavChildItem(TabrinBarNavChildItem& item) { (void)item; return false; }
};

class TabrinNavigationBar : public ui::ImageView, public TabrinRadioGroupDelegate {
  BASE_DECLARE_CLASS(TabrinNavigationBar)

 public:
  // Tags of the right items' boxes and of their badges: base + index.
  static constexpr int kItemTagBase = 1000;
  static constexpr int kMarkTagBase = 2000;
  static constexpr double kDefaultTitleGap = 8;

  TabrinNavigationBar();
  explicit TabrinNavigationBar(const gfx::Rect& frame);
  ~TabrinNavigationBar() override;
  // "common_head" and the item insets (8, 14, 13.5, 14).
  static std::shared_ptr<TabrinNavigationBar> create(const gfx::Rect& frame = gfx::Rect());
  static std::shared_ptr<TabrinNavigationBar> createWithImage(std::shared_ptr<gfx::Image> image,
                                                              const gfx::EdgeInsets& insets);

  // Lays the bar out from the item; at its end the chosen tab is selected, which reaches the
  // delegate as a tap.
  void configWithNavigationItem(const TabrinNavigationItem& item);
  // Drops both groups and every subview, then configures again.
  void reconfigWithNavigationItem(const TabrinNavigationItem& item);
  // Refreshes the pictures (and title) of the box showing that item.
  void updateItem(const TabrinBarItem& item);
  // A badge on the right item at the index ("navibar_item_mark" at the box's top-right).
  void markItemAtIndex(int index);
  void removeItemMarkAtIndex(int index);
  void setItemMark(bool mark, int index);

  TabrinRadioGroup& radioGroup();
  TabrinRadioGroup& childGroup();
  std::shared_ptr<TabrinBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TabrinBarDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ui::Label> titleLabel() const { return titleLabel_.lock(); }
  const gfx::EdgeInsets& itemsEdgeInsets() const { return itemsEdgeInsets_; }
  void setItemsEdgeInsets(const gfx::EdgeInsets& insets) { itemsEdgeInsets_ = insets; }
  void setUpDownLink() {}
  bool canBecomeFirstResponder() const override { return true; }

  // Over the bar's empty area a touch goes to the nearest box grown by 4 points at the sides
  // and 14 at the top and bottom.
  ui::View* hitTest(const gfx::Point& point) override;
  // The tap of a box: reported to the delegate by the item's style and action type.
  void tabrinBarAction(TabrinRadioBox& sender);
  void didSelectRadio(TabrinRadioGroup& group, TabrinRadioBox* radio,
                      TabrinRadioBox* lastRadio) override;

  // The width an item takes in a row of height h: a title's width + 16, else the picture scaled
  // to the row, else 0.
  static double computeWidthForItem(const TabrinBarItem* item, double h);
  // 8; with flexible alignment the gap that spreads the items over the row.
  static double computeViewGap(const TabrinNavigationItem& item, const gfx::Size& size);

 private:
  void setDefaults();
  std::shared_ptr<TabrinRadioBox> addItem(const std::shared_ptr<TabrinBarItem>& item,
                                          const gfx::Rect& frame);
  void addSeperator(const gfx::Rect& rect);
  TabrinRadioBox* boxForItem(const TabrinBarItem& item) const;

  std::shared_ptr<TabrinRadioGroup> radioGroup_;
  std::shared_ptr<TabrinRadioGroup> childGroup_;
  std::weak_ptr<TabrinBarDelegate> delegate_;
  std::weak_ptr<ui::Label> titleLabel_;
  gfx::EdgeInsets itemsEdgeInsets_;
};
