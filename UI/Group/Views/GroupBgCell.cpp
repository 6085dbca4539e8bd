/*
 * Builds its three subviews once in didInit and leaves the final geometry to layoutSubviews. The
 * title keeps its fixed frame, while the panel and the line are fitted to the current bounds. The
 * height method and the layout both read contentBgViewEdgeInsets, so they agree on where the panel
 * sits.
 */
#include "UI/Group/Views/GroupBgCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupBgCell, ui::TableViewCell)

GroupBgCell::GroupBgCell() = default;
GroupBgCell::GroupBgCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
GroupBgCell::~GroupBgCell() = default;

void GroupBgCell::didInit() {
  ui::TableViewCell::didInit();
  titleLB_ = ui::Label::create(gfx::Rect(5, 0, 100, 30));
  titleLB_->setTextColor(gfx::Color::fromRGB255(119, 109, 92));
  titleLB_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(titleLB_);

  titleLine_ = ui::ImageView::create(gfx::Rect(kTitleLineLeft, 15, 205, 2));
  titleLine_->setImage(gfx::Image::named("my_group_detail_view_line_image"));
  contentView().addSubview(titleLine_);

  contentBg_ = ui::ImageView::create();
  if (auto panel = gfx::Image::named(kPanelImage)) {
    contentBg_->setImage(panel->resizable(gfx::EdgeInsets(5, 50, 5, 10), gfx::ImageResizingMode::Stretch));
  }
  contentBg_->setBackgroundColor(gfx::Color::clear());
  // Image views take no touches by default, which would also cut off their subviews; the
  // description row puts its text area in here.
  contentBg_->setUserInteractionEnabled(true);
  contentView().addSubview(contentBg_);
}

// The width plays no part: 30 above, 30 for the panel and 5 below give 65 for a one-line row.
double GroupBgCell::getCellHeihtWithMaxCellWidth(double) {
  const gfx::EdgeInsets insets = contentBgViewEdgeInsets();
  return insets.top + 30 + insets.bottom;
}

// A group without a manager counts as managed by nobody; the null test must come before the id is
// read.
bool GroupBgCell::isManagedBySignedInUser(const DMGroup& group) {
  return group.manager && group.manager->user_id == CampusSingleton::sharedInstance()->currentUserID();
}

void GroupBgCell::setTitle(const std::string& title) { titleLB_->setText(title); }

void GroupBgCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::EdgeInsets insets = contentBgViewEdgeInsets();
  const gfx::Rect row = bounds();
  contentBg_->setFrame(gfx::Rect(insets.left, insets.top, row.width() - insets.left - insets.right,
                                 row.height() - insets.top - insets.bottom));
  // The line beside the title runs to the row's right edge, however wide the list is.
  const double lineWidth = std::max(0.0, contentView().bounds().width() - kTitleLineLeft);
  // A 320-point content view gives a 230-point line; one narrower than 90 gives 0, not a negative
  // width.
  titleLine_->setFrame(gfx::Rect(kTitleLineLeft, 15, lineWidth, 2));
}
