/*
 * Builds an author row from the signed-in student's record and the network clock. All subviews are
 * made once in didInit, and the name and date are then placed by a static routine that other views
 * can call with their own labels.
 */
#include "UI/Xiuqiu/Views/AddAtView.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"

BASE_REGISTER_CLASS(AddAtView, ui::View)

AddAtView::AddAtView() = default;
AddAtView::AddAtView(const gfx::Rect& frame) : ui::View(frame) {}
AddAtView::~AddAtView() = default;

std::string AddAtView::todayText() { return DateExtends::parseDateWithFormat(TabrinNetClock::networkTime(), kDateFormat); }

// The name and date are read once here; later changes to the student or the day do not reach the
// labels by themselves.
void AddAtView::didInit() {
  ui::View::didInit();
  const base::Value student = CampusSingleton::sharedInstance()->student();
  avatarView_ = ui::ImageView::create(gfx::Rect(0, 0, 30, 30));
  ButtonImageLoader::setImageWithURL(*avatarView_, CampusSingleton::convertNeedPath(student["avatar"].stringValue()),
                                     gfx::Image::named("defaultAvatar"));
  addSubview(avatarView_);

  nameLabel_ = ui::Label::create(gfx::Rect());
  nameLabel_->setFont(gfx::Font::systemFont(14));
  nameLabel_->setTextColor(gfx::Color::fromRGB255(91, 91, 91));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  nameLabel_->setText(student["name"].stringValue());
  addSubview(nameLabel_);

  dateLabel_ = ui::Label::create(gfx::Rect());
  dateLabel_->setFont(gfx::Font::systemFont(12));
  dateLabel_->setBackgroundColor(gfx::Color::clear());
  dateLabel_->setText(todayText());
  addSubview(dateLabel_);
  // Must follow both setText calls, because the layout measures the texts. The x of 40 leaves 10
  // after the 30-wide avatar.
  relayoutWithX(40, 0, 140, 20, 5);

  // Placed from the bounds at this moment, so the view needs its final size before didInit runs.
  addAtBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                 gfx::Rect(bounds().width() - 85, (bounds().height() - 24) / 2, 85, 24));
  addAtBtn_->setTitle(kAtTitle, ui::kControlStateNormal);
  addAtBtn_->setTitleColor(gfx::Color::fromRGB255(168, 168, 168), ui::kControlStateNormal);
  addAtBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  addAtBtn_->layer().setCornerRadius(6);
  addAtBtn_->layer().setBorderWidth(1);
  addAtBtn_->layer().setBorderColor(gfx::Color::fromRGB255(227, 227, 227));
  addSubview(addAtBtn_);
}

void AddAtView::relayoutWithX(double x, double y, double width, double height, double viewGap) {
  layoutNameAndDate(*nameLabel_, *dateLabel_, x, y, width, height, viewGap);
}

// Works only from the labels' current text and font, so call it again after changing either.
void AddAtView::layoutNameAndDate(ui::Label& nameLabel, ui::Label& dateLabel, double x, double y, double width,
                                  double height, double viewGap) {
  const gfx::Size big(1e6, 1e6);
  const gfx::Size date = dateLabel.sizeThatFits(big);
  const double nameFit = nameLabel.sizeThatFits(gfx::Size(1e6, height)).width;
  // With width 140, a date 60 wide and gap 5, the name may take 75: a name of 90 is cut to 75, one
  // of 50 keeps 50. The floor of 0 stops a wide date from giving a negative width.
  const double nameWidth = std::max(0.0, std::min(width - date.width - viewGap, nameFit));
  nameLabel.setFrame(gfx::Rect(x, y, nameWidth, height));
  // The date follows the name's actual width, so a short name pulls it left. With x = 40 and the
  // name cut to 75, it starts at 120 and ends at 180, the row's right edge.
  dateLabel.setFrame(gfx::Rect(x + viewGap + nameWidth, y + (height - date.height) / 2, date.width, date.height));
}
