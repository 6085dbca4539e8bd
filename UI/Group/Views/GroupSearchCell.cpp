/*
 * Shows one group in an 80-point row. Both constructors run setUp, so the views exist before a
 * fill or a layout can touch them. updateTeamData changes only the picture and the texts, while
 * layoutSubviews sets the frames from the content view's width.
 */
#include "UI/Group/Views/GroupSearchCell.h"

#include <typeinfo>

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinLogoView.h"

BASE_REGISTER_CLASS(GroupSearchCell, ui::TableViewCell)

GroupSearchCell::GroupSearchCell() { setUp(); }

GroupSearchCell::GroupSearchCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  setUp();
}

GroupSearchCell::~GroupSearchCell() = default;

void GroupSearchCell::setUp() {
  logoImage_ = TabrinLogoView::create();
  // With interaction off, the logo does not take touches meant for the row.
  logoImage_->setUserInteractionEnabled(false);
  memberImage_ = ui::ImageView::create(gfx::Image::named("campus_group_member_image"));
  memberImage_->setContentMode(ui::ContentMode::ScaleAspectFit);
  arrowImage_ = ui::ImageView::create(gfx::Image::named("campus_group_arrow1_image"));
  teamTitleL_ = ui::Label::create(gfx::Rect());
  teamTitleL_->setFont(gfx::Font::systemFont(15));
  teamTitleL_->setTextColor(gfx::Color::black());
  memberCountL_ = ui::Label::create(gfx::Rect());
  memberCountL_->setFont(gfx::Font::systemFont(12));
  memberCountL_->setTextColor(gfx::Color::gray());
  // The casts give the list a single element type, and the order here is the order in which the
  // views are stacked.
  for (const std::shared_ptr<ui::View>& view :
       {std::static_pointer_cast<ui::View>(logoImage_), std::static_pointer_cast<ui::View>(teamTitleL_),
        std::static_pointer_cast<ui::View>(memberImage_), std::static_pointer_cast<ui::View>(memberCountL_),
        std::static_pointer_cast<ui::View>(arrowImage_)}) {
    view->setBackgroundColor(gfx::Color::clear());
    contentView().addSubview(view);
  }
}

void GroupSearchCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView().bounds().width();
  logoImage_->setFrame(gfx::Rect(10, 10, 60, 60));
  teamTitleL_->setFrame(gfx::Rect(77, 10, w - 77, 30));
  memberImage_->setFrame(gfx::Rect(77, 50, 10, 10));
  memberCountL_->setFrame(gfx::Rect(95, 45, 60, 20));
  arrowImage_->setFrame(gfx::Rect(w - 22, 32, 12, 16));
}

void GroupSearchCell::updateTeamData(const base::Value& data) {
  if (!data.isObject()) return;
  // `object` has to stay in scope, since `raw` and `group` only borrow from it.
  const auto object = data.object();
  const base::Object* raw = object.get();
  // typeid looks at the object's real class, which is what makes the static_cast below valid. The
  // null test must come first, because typeid on a dereferenced null pointer throws.
  if (!raw || typeid(*raw) != typeid(DMGroup)) return;
  const auto& group = static_cast<const DMGroup&>(*raw);
  if (base::isBlank(group.logo)) {
    // Through the loader, so a load still running for the row's earlier group is dropped.
    ButtonImageLoader::setImageWithURL(*logoImage_, std::string(),
                                       gfx::Image::named("tabrin_group_default_logo_image"));
  } else {
    ButtonImageLoader::setImageWithURL(*logoImage_, CampusSingleton::convertNeedPath(group.logo));
  }
  teamTitleL_->setText(group.name);
  // Both parts are strings joined as they stand: "12" and "50" give "12/50".
  memberCountL_->setText(group.memberCount + "/" + group.max_member);
  setNeedsLayout();
}
