/*
 * Runs a full-screen menu of nested levels, each drawn as a two-column grid of icons or a list of
 * wide buttons. showWithTipView() opens the root, buttonSelected() goes a level deeper or runs an
 * item's action, and showPreviousMenuItemContainer() goes back or closes the menu from the root.
 * The visible level is in current_ and currentContentView_, and its ancestors are on two parallel
 * stacks. Those four change only when a transition ends, and touches are ignored until then, so a
 * tap never meets a half-changed level.
 */
#include "UI/Common/Views/PanMenu.h"

#include <cmath>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/Window.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "UI/Common/Views/TabrinVerticalButton.h"

BASE_REGISTER_CLASS(PanMenu, ui::ScrollView)

namespace {

constexpr double kDimAlpha = 0.94;

constexpr double kTitleBarTop = 20;
constexpr double kTitleBarHeight = 44;

// Background pictures of the first three list buttons, then none.
constexpr const char* kListPictures[][2] = {
    {"main_page_show_pk_one", "main_page_show_pk_one_focus"},
    {"main_page_show_pk_two", "main_page_show_pk_two_focus"},
    {"main_page_show_pk_three", "main_page_show_pk_three_focus"},
};

// False for null, as is isGrid(), so callers can pass a missing parent or current level.
bool isList(const PanMenuItemContainer* c) {
  return c && c->subItemsStyle == PanMenuItemContainer::kStyleList;
}
bool isGrid(const PanMenuItemContainer* c) {
  return c && c->subItemsStyle == PanMenuItemContainer::kStyleGrid;
}

gfx::Rect shifted(gfx::Rect r, double dx) {
  r.origin.x += dx;
  return r;
}

// Left column out to the left, right column out to the right.
double sideShift(int index) { return index % 2 == 0 ? -PanMenu::kGridShift : PanMenu::kGridShift; }

}  // namespace

PanMenu::PanMenu() = default;
PanMenu::PanMenu(const gfx::Rect& frame) : ui::ScrollView(frame) {}
PanMenu::~PanMenu() = default;

std::shared_ptr<PanMenu> PanMenu::create(const gfx::Rect& frame) {
  return base::make<PanMenu>(frame);
}

void PanMenu::didInit() {
  ui::ScrollView::didInit();
  titleLabel_ = ui::Label::create(
      gfx::Rect(0, kTitleBarTop, gfx::Screen::bounds().width(), kTitleBarHeight));
  titleLabel_->setTextColor(gfx::Color::white());
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  // Taps on the bar stop there: they are never background taps.
  titleLabel_->setUserInteractionEnabled(true);
  if (auto bar = gfx::Image::named("nav_bgView")) {
    titleLabel_->setBackgroundColor(gfx::Color::patternImage(bar));
  }
  addSubview(titleLabel_);
  // Dark enough that the words of the screen below do not read through the menu's labels: at
  // 88 % the page's own lines still read beside and under them.
  setBackgroundColor(gfx::Color::black().withAlpha(kDimAlpha));
  auto tap = base::make<ui::TapGestureRecognizer>();
  // The menu owns the recognizer, so its handler must not own the menu.
  std::weak_ptr<PanMenu> weak = std::static_pointer_cast<PanMenu>(shared_from_this());
  tap->addTarget(weak, [weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->showPreviousMenuItemContainer();
  });
  // Makes shouldReceiveTouch() filter the taps; without it a tap on a button could also count as a
  // step back.
  tap->setDelegate(weak);
  addGestureRecognizer(tap);
}

void PanMenu::showWithTipView(std::shared_ptr<ui::View> tipView) {
  // The frame must be set before the first level is built, as that level is centred in bounds().
  setFrame(gfx::Screen::bounds());
  if (auto window = ui::Application::sharedApplication().keyWindow()) {
    window->addSubview(std::static_pointer_cast<ui::View>(shared_from_this()));
  }
  // Assigned, not added to, so showing the menu again starts from 64. A tip view 40 high then
  // makes it 104.
  topViewsHeight_ = kTitleBarHeight + kTitleBarTop;  // the status bar of system 7 and later
  if (tipView) {
    tipView->setFrame(gfx::Rect(0, titleLabel_->frame().maxY(), bounds().size.width,
                                tipView->frame().height()));
    addSubview(tipView);
    topViewsHeight_ += tipView->frame().height();
  }
  // root_ has to be set by now. With a null root no level is built, and background taps do nothing
  // because current_ stays null.
  showNextMenuItemContainer(root_);
}

void PanMenu::dismiss() { removeFromSuperview(); }

// Gives a view a new parent without a visible jump. The frame is converted before addSubview(),
// while the old superview is still known: a button at (10, 20) in a content view at (60, 200)
// lands at (70, 220) in the menu.
void PanMenu::moveKeepingPlace(ui::View& view, ui::View& parent) {
  const gfx::Rect onScreen = view.superview()
                                 ? view.superview()->convertRectToView(view.frame(), &parent)
                                 : view.frame();
  parent.addSubview(std::static_pointer_cast<ui::View>(view.shared_from_this()));
  view.setFrame(onScreen);
}

// Slots fill row by row in the content view's coordinates. Index 3 is column 1, row 1, so x is
// iconWidth_ + 50 and y is iconHeight_ + iconMarginY_.
gfx::Rect PanMenu::gridSlot(std::size_t index) const {
  const double column = static_cast<double>(index % 2);
  const double row = static_cast<double>(index / 2);
  return gfx::Rect(column * (iconWidth_ + 50), row * (iconHeight_ + iconMarginY_), iconWidth_,
                   iconHeight_);
}

void PanMenu::wireButton(ui::Button& button) {
  std::weak_ptr<PanMenu> weak = std::static_pointer_cast<PanMenu>(shared_from_this());
  button.addTarget(weak, [weak](ui::Control& control) {
    // The cast holds because this handler is attached to buttons only.
    if (auto self = weak.lock()) self->buttonSelected(static_cast<ui::Button&>(control));
  }, ui::kControlEventTouchUpInside);
}

void PanMenu::configureIconButtonWithItem(PanMenuItem& item, std::size_t index) {
  // The cast is unchecked: the caller must have put a TabrinVerticalButton in menuBtn, as the grid
  // branch of showNextMenuItemContainer() does.
  auto& button = static_cast<TabrinVerticalButton&>(*item.menuBtn);
  // buttonSelected() subtracts the base again to find the item, so tags must follow the order of
  // subItems.
  button.setTag(kButtonTagBase + static_cast<int>(index));
  button.setBackgroundColor(gfx::Color::clear());
  button.setTextAreaHeight(30);
  wireButton(button);
  button.setTitle(item.title, ui::kControlStateNormal);
  button.setImage(item.image, ui::kControlStateNormal);
  button.setImage(item.highlightedImage, ui::kControlStateHighlighted);
  button.imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  button.titleLabel()->setFont(gfx::Font::systemFont(16));
  // Starts outside its slot, to the left for even indexes and to the right for odd ones; the
  // opening animation slides it in.
  button.setFrame(shifted(gridSlot(index), sideShift(static_cast<int>(index))));
}

double PanMenu::configureListButtonWithItem(PanMenuItem& item, std::size_t index, double top) {
  ui::Button& button = *item.menuBtn;
  button.setTag(kButtonTagBase + static_cast<int>(index));
  button.setBackgroundColor(gfx::Color::clear());
  button.setClipsToBounds(false);
  button.setTitle(item.title, ui::kControlStateNormal);
  // Rows from the fourth on have just their title.
  if (index < std::size(kListPictures)) {
    button.setBackgroundImage(gfx::Image::named(kListPictures[index][0]), ui::kControlStateNormal);
    button.setBackgroundImage(gfx::Image::named(kListPictures[index][1]),
                              ui::kControlStateHighlighted);
  }
  wireButton(button);
  button.setFrame(gfx::Rect(0, top, kListButtonWidth, kListButtonHeight));
  // The bottom of this row is the top of the next, so rows touch and the last result is the height
  // of the list.
  return top + kListButtonHeight;
}

void PanMenu::runAnimation(const std::function<void()>& changes, std::function<void()> completion) {
  auto& app = ui::Application::sharedApplication();
  // Paired with the end call in the completion; without that call the application would stay deaf
  // to touches.
  app.beginIgnoringInteractionEvents();
  auto self = std::static_pointer_cast<PanMenu>(shared_from_this());
  // Holding self keeps the menu alive until the end, even if the completion takes it off the
  // window. The level state is updated before touches are let in again.
  ui::View::animate(kTransitionDuration, changes, [self, completion = std::move(completion)](bool) {
    if (completion) completion();
    ui::Application::sharedApplication().endIgnoringInteractionEvents();
  });
}

void PanMenu::showNextMenuItemContainer(const std::shared_ptr<PanMenuItemContainer>& container) {
  if (!container) return;
  auto content = ui::View::create(gfx::Rect());
  content->setBackgroundColor(gfx::Color::clear());
  content->setClipsToBounds(false);
  // When a grid leads to a list, the tapped icon travels along and becomes the list's header. The
  // root has no current level before it, so it never gets one.
  const bool header = current_ && isGrid(current_.get()) && isList(container.get()) &&
                      container->menuBtn != nullptr;
  // Lifted out of the old content view, which is about to fade and would take the button with it.
  if (header) moveKeepingPlace(*container->menuBtn, *this);

  const auto& items = container->subItems;
  gfx::Size contentSize;
  if (isList(container.get())) {
    // Leaves room above the rows for the header button.
    double top = header ? kListTopUnderPicture : 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Buttons are made anew each time a level opens; going back releases them.
      items[i]->menuBtn = ui::Button::create();
      top = configureListButtonWithItem(*items[i], i, top);
      content->addSubview(items[i]->menuBtn);
    }
    contentSize = gfx::Size(kListButtonWidth, top);
  } else {
    for (std::size_t i = 0; i < items.size(); ++i) {
      items[i]->menuBtn = TabrinVerticalButton::create();
      configureIconButtonWithItem(*items[i], i);
      content->addSubview(items[i]->menuBtn);
    }
    // Five items need 3 rows, and the height counts just the 2 margins between them.
    const double rows = std::ceil(static_cast<double>(items.size()) / 2);
    contentSize = gfx::Size(2 * iconWidth_ + 50, iconHeight_ + (rows - 1) * (iconHeight_ + iconMarginY_));
  }
  const gfx::Rect area = bounds();
  // Centres the level in the space under the bar and tip. With 568 points, 64 of them taken,
  // content 300 high starts at 64 + (504 - 300) / 2 = 166. Adding the bounds origin allows for a
  // scrolled menu.
  content->setFrame(gfx::Rect(area.minX() + (area.width() - contentSize.width) / 2,
                              area.minY() + topViewsHeight_ +
                                  (area.height() - topViewsHeight_ - contentSize.height) / 2,
                              contentSize.width, contentSize.height));
  content->setAlpha(0);
  addSubview(content);

  // Local copies, because the completion replaces the members while it still needs the old values.
  auto old = currentContentView_;
  auto oldLevel = current_;
  auto self = std::static_pointer_cast<PanMenu>(shared_from_this());
  runAnimation(
      [=, this] {
        if (old) old->setAlpha(0);
        if (header) {
          for (const auto& item : oldLevel->subItems) {
            // The opened item stays behind as the header while its neighbours slide out to their
            // own sides.
            if (item == container || !item->menuBtn) continue;
            const int index = item->menuBtn->tag() - kButtonTagBase;
            item->menuBtn->setFrame(shifted(item->menuBtn->frame(), sideShift(index)));
          }
          const gfx::Size size = container->menuBtn->frame().size;
          // The target is centred at the top of the list, in the content view's coordinates. The
          // button is a child of the menu at this point, so the rectangle is converted first.
          container->menuBtn->setFrame(content->convertRectToView(
              gfx::Rect((kListButtonWidth - size.width) / 2, 0, size.width, size.height), this));
        }
        titleLabel_->setText(container->title);
        content->setAlpha(1);
        if (isGrid(container.get())) {
          for (std::size_t i = 0; i < items.size(); ++i) items[i]->menuBtn->setFrame(gridSlot(i));
        }
      },
      [=, this] {
        // The old view is only faded, not removed, so going back can show it again. Opening the
        // root pushes nothing, so empty stacks mean the root is showing.
        if (old) contentViewStack_.push_back(old);
        if (oldLevel) menuStack_.push_back(oldLevel);
        // Hands the header to the list's content view at the same place, where
        // showPreviousMenuItemContainer() looks for it.
        if (header && container->menuBtn && container->menuBtn->superview() == this) {
          moveKeepingPlace(*container->menuBtn, *content);
        }
        current_ = container;
        currentContentView_ = content;
        setContentSize(content->frame().size);
        (void)self;
      });
}

void PanMenu::showPreviousMenuItemContainer() {
  if (!current_) return;
  // Only peeked at here; the stacks are popped in the completion.
  auto parent = menuStack_.empty() ? nullptr : menuStack_.back();
  auto parentView = contentViewStack_.empty() ? nullptr : contentViewStack_.back();
  auto leaving = current_;
  auto leavingView = currentContentView_;
  auto ownButton = leaving->menuBtn;
  // The header case in reverse. The button is lifted only if it really sits in the list being
  // left, so it does not fade with it.
  const bool lift = isList(leaving.get()) && (!parent || isGrid(parent.get())) && ownButton &&
                    leavingView && ownButton->superview() == leavingView.get();
  if (lift) moveKeepingPlace(*ownButton, *this);

  // Named in the completion so that the lambda captures it and the menu outlives its own
  // dismiss().
  auto self = std::static_pointer_cast<PanMenu>(shared_from_this());
  runAnimation(
      [=, this] {
        if (parentView) parentView->setAlpha(1);
        if (leavingView) leavingView->setAlpha(0);
        // Leaving the root fades the bar and the dark ground too, so the whole menu disappears
        // before it is removed.
        if (!parent) {
          titleLabel_->setAlpha(0);
          setBackgroundColor(gfx::Color::clear());
        } else {
          titleLabel_->setText(parent->title);
          if (isGrid(parent.get())) {
            for (std::size_t i = 0; i < parent->subItems.size(); ++i) {
              const auto& item = parent->subItems[i];
              if (!item->menuBtn) continue;
              if (item == leaving && parentView) {
                // The slot is in the parent view's coordinates, so it is converted while the
                // button is still a child of the menu.
                item->menuBtn->setFrame(item->menuBtn->superview() == this
                                            ? parentView->convertRectToView(gridSlot(i), this)
                                            : gridSlot(i));
              } else {
                // Brings the neighbours back from where they slid when the list opened.
                item->menuBtn->setFrame(gridSlot(i));
              }
            }
          }
        }
        for (const auto& item : leaving->subItems) {
          if (!item->menuBtn) continue;
          const int index = item->menuBtn->tag() - kButtonTagBase;
          // Rows of a list part sideways as well, even ones to the left and odd ones to the right.
          item->menuBtn->setFrame(shifted(item->menuBtn->frame(), sideShift(index)));
        }
      },
      [=, this] {
        if (!parentView) dismiss();
        // The icon goes back into its grid, so the parent level again holds all it had before the
        // list opened.
        if (ownButton && parentView && ownButton->superview() == this) {
          moveKeepingPlace(*ownButton, *parentView);
        }
        if (leavingView) leavingView->removeFromSuperview();
        if (!menuStack_.empty()) menuStack_.pop_back();
        if (!contentViewStack_.empty()) contentViewStack_.pop_back();
        for (const auto& item : leaving->subItems) {
          if (item->menuBtn) item->menuBtn->removeFromSuperview();
          // Releases the buttons of the level being left. Its own menuBtn belongs to the parent
          // level and is kept.
          item->menuBtn.reset();
        }
        currentContentView_ = parentView;
        current_ = parent;
        (void)self;
      });
}

void PanMenu::buttonSelected(ui::Button& button) {
  if (!current_) return;
  // A tap on the header of an open list is a step back. It is tested before the tag, which counts
  // positions in the parent level and would select an unrelated row here.
  if (current_->menuBtn.get() == &button) {
    showPreviousMenuItemContainer();
    return;
  }
  const int index = button.tag() - kButtonTagBase;
  // Tags repeat from level to level, so the index is checked against the current one.
  if (index < 0 || static_cast<std::size_t>(index) >= current_->subItems.size()) return;
  auto item = current_->subItems[static_cast<std::size_t>(index)];
  if (auto container = std::dynamic_pointer_cast<PanMenuItemContainer>(item)) {
    showNextMenuItemContainer(container);
    return;
  }
  // The posted task holds the item itself, so the action does not depend on the menu still
  // existing.
  base::MainLoop::current().post([item] { item->runAction(); });
  // At the root a step back is the closing fade. Deeper down it would merely show the parent
  // level, so the menu is removed at once.
  if (menuStack_.empty()) {
    showPreviousMenuItemContainer();
  } else {
    dismiss();
  }
}

bool PanMenu::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  (void)recognizer;
  ui::View* view = touch.view();
  // Accepts the bare ground and the gaps between buttons. Touches on buttons, the title bar or the
  // tip view are refused, and so is a touch without a view.
  return view == this || (view && view == currentContentView_.get());
}
