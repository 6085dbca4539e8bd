/*
 * Places tappable boxes, separators and a title over a picture and turns taps into delegate calls.
 * configWithNavigationItem measures the row, places items through addItem and ends by selecting a
 * tab. Each box carries its item as user info, which links the two for updates and taps. Action
 * boxes call tabrinBarAction directly, radio boxes through their group and didSelectRadio. Set the
 * delegate before configuring, or the initial selection goes unreported; a shared_ptr must own the
 * bar by then.
 */
#include "UI/Common/Views/TabrinNavigationBar.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinRadioBox.h"

BASE_REGISTER_CLASS(TabrinNavigationBar, ui::ImageView)

TabrinNavigationBar::TabrinNavigationBar() { setDefaults(); }
TabrinNavigationBar::TabrinNavigationBar(const gfx::Rect& frame) : ui::ImageView(frame) {
  setDefaults();
}
TabrinNavigationBar::~TabrinNavigationBar() = default;

std::shared_ptr<TabrinNavigationBar> TabrinNavigationBar::create(const gfx::Rect& frame) {
  return base::make<TabrinNavigationBar>(frame);
}

std::shared_ptr<TabrinNavigationBar> TabrinNavigationBar::createWithImage(
    std::shared_ptr<gfx::Image> image, const gfx::EdgeInsets& insets) {
  auto bar = create();
  bar->setImage(std::move(image));
  bar->setItemsEdgeInsets(insets);
  return bar;
}

void TabrinNavigationBar::setDefaults() {
  if (!image()) setImage(gfx::Image::named("common_head"));
  if (itemsEdgeInsets_.isZero()) itemsEdgeInsets_ = gfx::EdgeInsets(8, 14, 13.5, 14);
  setUserInteractionEnabled(true);
}

TabrinRadioGroup& TabrinNavigationBar::radioGroup() {
  // Made on first use, not in the constructor, because shared_from_this needs an existing
  // shared_ptr owner. The group holds the bar weakly, so the two do not keep each other alive.
  if (!radioGroup_) {
    radioGroup_ = base::make<TabrinRadioGroup>();
    radioGroup_->setDelegate(std::static_pointer_cast<TabrinNavigationBar>(shared_from_this()));
  }
  return *radioGroup_;
}

// Child items get a group of their own, so selecting one leaves the main tab selected.
TabrinRadioGroup& TabrinNavigationBar::childGroup() {
  if (!childGroup_) {
    childGroup_ = base::make<TabrinRadioGroup>();
    childGroup_->setDelegate(std::static_pointer_cast<TabrinNavigationBar>(shared_from_this()));
  }
  return *childGroup_;
}

double TabrinNavigationBar::computeWidthForItem(const TabrinBarItem* item, double h) {
  if (!item) return 0;
  // A title takes precedence over a picture. The 16 leaves 8 points on each side of the centred
  // label: a 44-point title makes a 60-point box.
  if (!item->title().empty()) {
    return gfx::TextMeasurer::current().sizeOfText(item->title(), item->font()).width + 16;
  }
  if (const auto& image = item->image()) {
    const gfx::Size size = image->size();
    // Keeps the picture's proportions: 40 by 20 in a row 30 high takes 60. The test avoids
    // dividing by zero.
    if (size.height > 0) return h * size.width / size.height;
  }
  return 0;
}

double TabrinNavigationBar::computeViewGap(const TabrinNavigationItem& item, const gfx::Size& size) {
  if (!item.flexAligment()) return kDefaultTitleGap;
  int n = 0;
  double total = 0;
  if (item.leftBarItem()) {
    ++n;
    total += computeWidthForItem(item.leftBarItem().get(), size.height);
  }
  for (const auto& right : item.rightBarItems()) {
    ++n;
    total += computeWidthForItem(right.get(), size.height);
  }
  // Three 40-point items in a 292-point row leave 172 points for two gaps, 86 each. A single item
  // would divide by zero, so fewer than two give 0.
  return n >= 2 ? (size.width - total) / (n - 1) : 0;
}

std::shared_ptr<TabrinRadioBox> TabrinNavigationBar::addItem(
    const std::shared_ptr<TabrinBarItem>& item, const gfx::Rect& frame) {
  std::shared_ptr<TabrinRadioBox> box;
  if (item->tabrinBarStyle() == TabrinBarItem::kStyleAction) {
    // The bar owns the box and the box owns this closure, so a strong capture would keep both
    // alive for good.
    std::weak_ptr<TabrinNavigationBar> weakSelf =
        std::static_pointer_cast<TabrinNavigationBar>(shared_from_this());
    box = TabrinRadioBox::createWithTarget(weakSelf, [weakSelf](TabrinRadioBox& sender) {
      if (auto self = weakSelf.lock()) self->tabrinBarAction(sender);
    });
  } else if (item->tabrinBarStyle() == TabrinBarItem::kStyleRadio) {
    if (dynamic_cast<TabrinBarNavChildItem*>(item.get())) {
      // Called so that the group exists before childGroup_ is passed; a null one would give a box
      // that belongs to no group.
      childGroup();
      box = TabrinRadioBox::createWithRadioGroup(childGroup_);
    } else {
      radioGroup();
      box = TabrinRadioBox::createWithRadioGroup(radioGroup_);
    }
  } else {
    return nullptr;
  }
  box->setUserInfo(base::Value(item));
  box->setImage(item->image());
  box->setHighlightedImage(item->highlightedImage());
  if (!item->title().empty()) {
    ui::Label* label = box->titleLabel();
    label->setText(item->title());
    label->setFont(item->font());
    label->setTextColor(gfx::Color::white());
  }
  box->setFrame(frame);
  addSubview(box);
  return box;
}

void TabrinNavigationBar::addSeperator(const gfx::Rect& rect) {
  auto separator = ui::ImageView::create(rect);
  separator->setImage(gfx::Image::named("navibar_seperator"));
  separator->setContentMode(ui::ContentMode::ScaleAspectFit);
  addSubview(separator);
}

// Only adds views, so a bar already configured must go through reconfigWithNavigationItem. L and R
// close in from both ends as items are placed, then bound the title.
void TabrinNavigationBar::configWithNavigationItem(const TabrinNavigationItem& navItem) {
  const gfx::Rect row = bounds().insetBy(itemsEdgeInsets_);
  const double x = row.minX(), y = row.minY(), w = row.width(), h = row.height();
  const double gap = computeViewGap(navItem, gfx::Size(w, h));

  double L = x;
  if (const auto& left = navItem.leftBarItem()) {
    const double lw = computeWidthForItem(left.get(), h);
    addItem(left, gfx::Rect(x, y, lw, h));
    L = x + lw;
  }

  double R = x + w;
  const auto& rights = navItem.rightBarItems();
  bool previousBox = false;
  bool firstHasBox = false;
  bool selectedFound = false;
  TabrinRadioBox* chosen = nullptr;
  for (int i = static_cast<int>(rights.size()) - 1; i >= 0; --i) {
    const auto& item = rights[static_cast<std::size_t>(i)];
    if (!item) {
      previousBox = false;
      continue;
    }
    // R already lies one gap left of the previous box, so the separator fills exactly that gap. A
    // null item, or one that got no box, suppresses the next separator.
    if (navItem.showSeperator() && previousBox) addSeperator(gfx::Rect(R, y, gap, h));
    const double iw = computeWidthForItem(item.get(), h);
    R -= iw;
    auto box = addItem(item, gfx::Rect(R, y, iw, h));
    previousBox = box != nullptr;
    if (i == 0) firstHasBox = previousBox;
    if (!box) continue;
    R -= gap;
    box->setTag(kItemTagBase + i);
    auto* radioItem = dynamic_cast<TabrinBarRadioItem*>(item.get());
    if (box->radioGroup() && radioItem) {
      // Indexes run downwards and later matches replace earlier ones, so the lowest-index selected
      // item wins, or the lowest-index radio item when none is selected.
      if (radioItem->selected()) {
        chosen = box.get();
        selectedFound = true;
      } else if (!selectedFound) {
        chosen = box.get();
      }
    }
  }
  // Takes back the gap subtracted after the leftmost box, so the title can reach up to it.
  if (firstHasBox) R += gap;

  if (R > L) {
    auto label = ui::Label::create();
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextColor(gfx::Color::white());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setText(navItem.title());
    label->setAdjustsFontSizeToFitWidth(true);
    const double m = x + w / 2;
    // Centres the title by trimming the longer side: with m = 160, L = 60 and R = 200, L becomes
    // 120 and the label spans 120 to 200. If the middle is covered, the title takes all the space
    // from L to R.
    if (!navItem.smartCenterTitle() && L < m && m < R) {
      if (m - L > R - m) {
        L = m - (R - m);
      } else {
        R = m + (m - L);
      }
    }
    label->setFrame(gfx::Rect(L, y, R - L, h));
    addSubview(label);
    titleLabel_ = label;
  }

  // Comes last because selectRadio calls the delegate at once, when boxes and title must already
  // be in place.
  if (chosen && chosen->radioGroup()) chosen->radioGroup()->selectRadio(chosen);
}

void TabrinNavigationBar::reconfigWithNavigationItem(const TabrinNavigationItem& item) {
  // New boxes need fresh groups, or they would join the old members and their selection. Badges go
  // with the boxes that hold them and must be set again.
  radioGroup_.reset();
  childGroup_.reset();
  titleLabel_.reset();
  ViewAdditions::removeSubviews(*this);
  configWithNavigationItem(item);
}

TabrinRadioBox* TabrinNavigationBar::boxForItem(const TabrinBarItem& item) const {
  for (const auto& sub : subviews()) {
    auto* box = dynamic_cast<TabrinRadioBox*>(sub.get());
    if (box && box->userInfo().object().get() == &item) return box;
  }
  return nullptr;
}

void TabrinNavigationBar::updateItem(const TabrinBarItem& item) {
  TabrinRadioBox* box = boxForItem(item);
  if (!box) return;
  // The box keeps its frame, so content of another width needs reconfigWithNavigationItem to get
  // its room.
  box->setImage(item.image());
  box->setHighlightedImage(item.highlightedImage());
  if (!item.title().empty()) {
    box->titleLabel()->setText(item.title());
    box->titleLabel()->setFont(item.font());
  }
  box->setNeedsLayout();
}

void TabrinNavigationBar::markItemAtIndex(int index) {
  ui::View* box = viewWithTag(kItemTagBase + index);
  if (!box || box == this) {
    TLOG_ERROR("<ERROR>(%d): right item not found at index : %d", __LINE__, index);
    return;
  }
  // Allows one badge per item: index 2 means box tag 1002 and badge tag 2002, and a repeated call
  // adds nothing.
  if (viewWithTag(kMarkTagBase + index)) return;
  auto mark = ui::ImageView::create(gfx::Image::named("navibar_item_mark"));
  mark->setTag(kMarkTagBase + index);
  mark->setFrame(gfx::Rect(box->bounds().width() - 10, 0, 10, 10));
  box->addSubview(mark);
}

void TabrinNavigationBar::removeItemMarkAtIndex(int index) {
  if (ui::View* mark = viewWithTag(kMarkTagBase + index)) mark->removeFromSuperview();
}

void TabrinNavigationBar::setItemMark(bool mark, int index) {
  if (mark) {
    markItemAtIndex(index);
  } else {
    removeItemMarkAtIndex(index);
  }
}

ui::View* TabrinNavigationBar::hitTest(const gfx::Point& point) {
  ui::View* hit = ui::ImageView::hitTest(point);
  if (hit != this) return hit;
  for (const auto& sub : subviews()) {
    auto* box = dynamic_cast<TabrinRadioBox*>(sub.get());
    if (!box) continue;
    const gfx::Rect f = box->frame();
    // Four points a side make boxes at the default gap of 8 meet without overlapping. A box at
    // (14, 8), 40 by 22.5, answers over (10, -6), 48 by 50.5. If grown frames overlap, the first
    // in subview order wins.
    const gfx::Rect grown(f.minX() - 4, f.minY() - 14, f.width() + 8, f.height() + 28);
    if (grown.contains(point)) return box;
  }
  return hit;
}

void TabrinNavigationBar::didSelectRadio(TabrinRadioGroup&, TabrinRadioBox* radio,
                                         TabrinRadioBox*) {
  if (radio) tabrinBarAction(*radio);
}

void TabrinNavigationBar::tabrinBarAction(TabrinRadioBox& sender) {
  // Held through the call so the delegate outlives its own handler. Without one nothing acts, not
  // even an invoke item.
  auto delegate = delegate_.lock();
  if (!delegate) return;
  auto item = std::dynamic_pointer_cast<TabrinBarItem>(sender.userInfo().object());
  if (!item) return;
  if (item->tabrinBarStyle() == TabrinBarItem::kStyleRadio) {
    // Tested before the radio type, as in addItem, so a child item never reaches the radio
    // handler.
    if (auto* child = dynamic_cast<TabrinBarNavChildItem*>(item.get())) {
      delegate->handleTabrinBarNavChildItem(*child);
    } else if (auto* radio = dynamic_cast<TabrinBarRadioItem*>(item.get())) {
      delegate->handleTabrinBarRadioItem(*radio);
    }
    return;
  }
  if (item->tabrinBarStyle() != TabrinBarItem::kStyleAction) return;
  auto* action = dynamic_cast<TabrinBarActionItem*>(item.get());
  if (!action) return;
  switch (action->tabrinBarActionType()) {
    case TabrinBarActionItem::kActionNormal:
    case TabrinBarActionItem::kActionBack:
    case TabrinBarActionItem::kActionHome:
      delegate->handleTabrinBarActionItem(*action);
      break;
    case TabrinBarActionItem::kActionPresent:
    case TabrinBarActionItem::kActionPush:
    case TabrinBarActionItem::kActionPopToClass:
      if (auto* nav = dynamic_cast<TabrinBarActionNavItem*>(action)) {
        // A delegate that declines the navigation gets the same item again as a plain action.
        if (!delegate->handleTabrinTabrinBarActionNavItem(*nav)) {
          delegate->handleTabrinBarActionItem(*action);
        }
      }
      break;
    case TabrinBarActionItem::kActionInvoke:
      if (auto* invoke = dynamic_cast<TabrinBarActionInvokeItem*>(action)) {
        invoke->invokeWithSender(&sender);
      }
      break;
    default:
      break;
  }
}
