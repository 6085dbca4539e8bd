#include "UI/Group/Views/MyTeamItemCell.h"

#include <numbers>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "UI/Common/Views/TabrinLogoView.h"

BASE_REGISTER_CLASS(MyTeamItemCell, TeamItemCell)

MyTeamItemCell::MyTeamItemCell() { setUp(); }

MyTeamItemCell::MyTeamItemCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TeamItemCell(style, std::move(reuseIdentifier)) {
  setUp();
}

MyTeamItemCell::~MyTeamItemCell() = default;

void MyTeamItemCell::setUp() {
  functionBtn_ = ui::Button::create();
  functionBtn_->setImage(gfx::Image::named("campus_group_more_image"), ui::kControlStateNormal);
  functionBtn_->setImageEdgeInsets(gfx::EdgeInsets(5, 5, 5, 5));
  contentView().addSubview(functionBtn_);
  arrowImage()->setHidden(true);
  shieldImageView_ = ui::ImageView::create(gfx::Image::named("campus_group_shield_message_icon"));
  shieldImageView_->setHidden(true);
  logoImage()->addSubview(shieldImageView_);
}

void MyTeamItemCell::layoutSubviews() {
  TeamItemCell::layoutSubviews();
  const gfx::AffineTransform turn = functionBtn_->transform();
  functionBtn_->setTransform(gfx::AffineTransform::identity());
  functionBtn_->setFrame(gfx::Rect(bounds().width() - 40, 25, 40, 40));
  functionBtn_->setTransform(turn);
  const gfx::Rect logo = logoImage()->bounds();
  const gfx::EdgeInsets insets = logoImage()->imageEdgeInsets();
  shieldImageView_->setFrame(
      gfx::Rect(logo.width() - 20 - insets.right, logo.height() - 15 - insets.bottom, 20, 15));
}

void MyTeamItemCell::updateTeamData(const base::Value& data) {
  TeamItemCell::updateTeamData(data);
  auto group = data.objectAs<DMGroup>();
  shieldImageView_->setHidden(!(group && group->shielded != 0));
}

void MyTeamItemCell::rotateFunctionButton(bool rotated) {
  auto button = functionBtn_;
  ui::View::animate(kRotateDuration, [button, rotated] {
    button->setTransform(rotated ? gfx::AffineTransform::makeRotation(std::numbers::pi / 4)
                                 : gfx::AffineTransform::identity());
  });
}
