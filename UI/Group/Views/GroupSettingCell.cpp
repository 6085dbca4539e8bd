/*
 * Lays out a settings row from a shared context that may be gone before the row is. The context is
 * read once at construction, to decide whether there is an icon view, and again at each layout for
 * the sizes, with default settings standing in when it has expired. Frames are worked out in cell
 * coordinates and turned into the content view's by toContent.
 */
#include "UI/Group/Views/GroupSettingCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Group/Views/GroupSettingCellContext.h"

BASE_REGISTER_CLASS(GroupSettingCell, TabrinRoundRectCell)

namespace {
// What the rows use when the screen's context is gone: the context's defaults.
const GroupSettingCellContext& fallbackContext() {
  static const GroupSettingCellContext context;
  return context;
}
}  // namespace

// Without a context the lock in setUp yields null, so the defaults apply and the row gets an icon
// view.
GroupSettingCell::GroupSettingCell() { setUp(); }

// context_ must be set before setUp reads it. setUp is not virtual: a subclass with its own method
// of that name calls it from its own constructor, after this one has finished.
GroupSettingCell::GroupSettingCell(std::weak_ptr<const GroupSettingCellContext> context,
                                   std::string reuseIdentifier)
    : TabrinRoundRectCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)),
      context_(std::move(context)) {
  setUp();
}

GroupSettingCell::~GroupSettingCell() = default;

std::shared_ptr<GroupSettingCell> GroupSettingCell::create(
    std::weak_ptr<const GroupSettingCellContext> context, const std::string& reuseIdentifier) {
  return base::make<GroupSettingCell>(std::move(context), reuseIdentifier);
}

void GroupSettingCell::setUp() {
  // Turning icons on or off in the context later has no effect on a row already built.
  auto context = context_.lock();
  const GroupSettingCellContext& c = context ? *context : fallbackContext();
  if (c.showIcon()) {
    iconView_ = ui::ImageView::create();
    iconView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentView().addSubview(iconView_);
  }
  titleLabel_ = ui::Label::create();
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(titleLabel_);
  arrowView_ = ui::ImageView::create();
  arrowView_->setImage(gfx::Image::named("pm_arrow"));
  contentView().addSubview(arrowView_);
  setBorderColor(gfx::Color::fromRGB255(229, 223, 211));
}

// With the default height of 40, a right view 50 high gives 60, while one 20 high needs only 30
// and still gives 40.
double GroupSettingCell::cellHeightWithCellContext(const GroupSettingCellContext& context,
                                                   const ui::View* rightView) {
  const double needed = rightView ? rightView->frame().height() + 5 + 5 : 0;
  return std::max(needed, context.normalCellHeight());
}

// The layout keeps the view's own size and sets only its position, so the view must be sized
// before the row is laid out.
void GroupSettingCell::setRightView(std::shared_ptr<ui::View> view) {
  if (view == rightView_) return;
  if (rightView_) rightView_->removeFromSuperview();
  rightView_ = std::move(view);
  if (rightView_) contentView().addSubview(rightView_);
  setNeedsLayout();
}

gfx::Rect GroupSettingCell::contentRect() const { return bounds().insetBy(contentInsets()); }

gfx::Rect GroupSettingCell::clientArea() const {
  gfx::Rect r = contentRect();
  return gfx::Rect(r.minX(), r.minY(), r.width() - kClientRightCut, r.height());
}

// Takes the content view's origin to be contentRect's corner: with that corner at (10, 2), the
// cell point (27, 14) becomes (17, 12).
gfx::Rect GroupSettingCell::toContent(const gfx::Rect& rect) const {
  const gfx::Rect r = contentRect();
  return gfx::Rect(rect.minX() - r.minX(), rect.minY() - r.minY(), rect.width(), rect.height());
}

void GroupSettingCell::layoutSubviews() {
  TabrinRoundRectCell::layoutSubviews();
  auto context = context_.lock();
  const GroupSettingCellContext& c = context ? *context : fallbackContext();
  const gfx::Rect r = contentRect();
  const double h = c.normalCellHeight();
  // Left edge of the arrow and the right end for everything else. With content from 0 to 300 it is
  // 283; the arrow ends at 292, leaving 8.
  const double limit = r.maxX() - kArrowWidth - 5 - 3;
  arrowView_->setFrame(toContent(
      gfx::Rect(limit, r.minY() + (r.height() - kArrowHeight) / 2, kArrowWidth, kArrowHeight)));
  // With the default icon and gap the title starts 17 + 16 + 5 + 10 = 48 from the content's left
  // edge.
  double x = r.minX() + 5 + 12;
  if (iconView_) {
    const gfx::Size icon = c.iconSize();
    iconView_->setFrame(toContent(gfx::Rect(x, (h - icon.height) / 2, icon.width, icon.height)));
    x += icon.width + 5;
  }
  x += c.itemXGap();
  // In a very narrow row x can pass the limit, so the width is held at 0. The title is then cut to
  // this room, which keeps it from running into the arrow.
  const gfx::Size room(std::max(0.0, limit - x), r.height());
  gfx::Size title = titleLabel_->sizeThatFits(room);
  title.width = std::min(title.width, room.width);
  title.height = std::min(title.height, room.height);
  titleLabel_->setFrame(toContent(gfx::Rect(x, (h - title.height) / 2, title.width, title.height)));
  if (rightView_) {
    const gfx::Size size = rightView_->frame().size;
    rightView_->setFrame(toContent(gfx::Rect(limit - size.width, r.minY() + (r.height() - size.height) / 2,
                                             size.width, size.height)));
  }
}
