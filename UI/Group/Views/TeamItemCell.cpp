/*
 * Builds a group row's views once, lays them out by fixed offsets from the logo, and fills them
 * from a group record. Both constructors go through setUp, so layoutSubviews and updateTeamData
 * can use the views without null checks. Filling and layout are independent: a fill changes texts
 * and logo and leaves the frames alone.
 */
#include "UI/Group/Views/TeamItemCell.h"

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

BASE_REGISTER_CLASS(TeamItemCell, FoldContentCell)

namespace {

std::shared_ptr<ui::Label> makeLabel(double size, const gfx::Color& color) {
  auto label = ui::Label::create(gfx::Rect());
  label->setFont(gfx::Font::systemFont(size));
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

TeamItemCell::TeamItemCell() { setUp(); }

TeamItemCell::TeamItemCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : FoldContentCell(style, std::move(reuseIdentifier)) {
  setUp();
}

TeamItemCell::~TeamItemCell() = default;

void TeamItemCell::setUp() {
  const gfx::Color pale = gfx::Color::gray();
  logoImage_ = TabrinLogoView::create();
  // The corner radius and the clipping work as a pair: without clipping, the picture could be
  // drawn past the rounded corners.
  logoImage_->setImageCornerRadius(3);
  logoImage_->setClipsToBounds(true);
  logoImage_->setUserInteractionEnabled(false);
  logoImage_->setBackgroundColor(gfx::Color::clear());
  memberImage_ = ui::ImageView::create(gfx::Image::named("group_member_icon"));
  arrowImage_ = ui::ImageView::create(gfx::Image::named("home_page_topic_cell_arrow"));
  teamTitleL_ = makeLabel(15, gfx::Color::black());
  detailLabel_ = makeLabel(12, pale);
  memberCountL_ = makeLabel(12, pale);
  // The list mixes three view types, so each pointer is cast to the common base before the loop
  // can add them. Later entries are added above earlier ones.
  for (const std::shared_ptr<ui::View>& view :
       {std::static_pointer_cast<ui::View>(logoImage_), std::static_pointer_cast<ui::View>(memberImage_),
        std::static_pointer_cast<ui::View>(arrowImage_), std::static_pointer_cast<ui::View>(teamTitleL_),
        std::static_pointer_cast<ui::View>(detailLabel_),
        std::static_pointer_cast<ui::View>(memberCountL_)}) {
    view->setBackgroundColor(gfx::Color::clear());
    contentView().addSubview(view);
  }
}

void TeamItemCell::layoutSubviews() {
  FoldContentCell::layoutSubviews();
  // The offsets are meant for the 80-point row of cellHeight(). The logo spans 5 to 65 across and
  // 10 to 70 down, so the name starts at x 72 and ends at y 35; the description covers y 50 to 75,
  // and the arrow, y 32 to 48, is centred on the row.
  const double w = contentView().bounds().width();
  const gfx::Rect logo(5, 10, 60, 60);
  logoImage_->setFrame(logo);
  const gfx::Rect name(logo.maxX() + 7, 5, w - (logo.maxX() + 7), 30);
  teamTitleL_->setFrame(name);
  const gfx::Rect icon(name.minX(), name.maxY() + 1, 10, 10);
  memberImage_->setFrame(icon);
  // The count label is taller than its icon, so it starts higher: its middle is at y 40 beside the
  // icon's 41.
  memberCountL_->setFrame(gfx::Rect(icon.maxX() + 8, name.maxY() - 5, 100, 20));
  detailLabel_->setFrame(gfx::Rect(name.minX(), logo.maxY() - 20, w - name.minX(), 25));
  arrowImage_->setFrame(gfx::Rect(w - 18, 32, 12, 16));
}

void TeamItemCell::updateTeamData(const base::Value& data) {
  if (!data.isObject()) return;
  // The local keeps its hold on the record while the plain pointer and the reference below are in
  // use.
  const auto object = data.object();
  const base::Object* raw = object.get();
  // The exact type match is what makes the static_cast below valid.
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
  // Members come before the limit, as in "12/50".
  memberCountL_->setText(group.memberCount + "/" + group.max_member);
  detailLabel_->setText(group.desc);
}
