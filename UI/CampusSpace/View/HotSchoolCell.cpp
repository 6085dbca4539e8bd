#include "UI/CampusSpace/View/HotSchoolCell.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMConcernedSchool.h"

BASE_REGISTER_CLASS(HotSchoolCell, ui::TableViewCell)

namespace {

constexpr double kHotCardInset = 10;

std::shared_ptr<ui::Label> hotSchoolLabel() {
  auto label = ui::Label::create();
  label->setFont(gfx::Font::systemFont(13));
  label->setTextColor(gfx::Color::white());
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

HotSchoolCell::HotSchoolCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, "hotCellIdentifier") {}
HotSchoolCell::HotSchoolCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
HotSchoolCell::~HotSchoolCell() = default;

void HotSchoolCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  // The row has no selected look: the only background is the one picture below.
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  background_ = ui::ImageView::create(gfx::Image::named("campus_switch_concerned_hot"));
  background_->setContentMode(ui::ContentMode::ScaleToFill);
  setBackgroundView(background_);

  auto& content = contentView();
  recommondDescLabel_ = hotSchoolLabel();
  recommondDescLabel_->setText("今日推荐");
  unreadCountLabel_ = hotSchoolLabel();
  provinceLabel_ = hotSchoolLabel();
  schoolNameLabel_ = hotSchoolLabel();
  schoolNameLabel_->setTextAlignment(gfx::TextAlignment::Right);
  for (const auto& label : {recommondDescLabel_, unreadCountLabel_, provinceLabel_, schoolNameLabel_})
    content.addSubview(label);
  // Comes last because it writes to the labels created above; it leaves no label without text
  // before the first school arrives.
  updateWithData(nullptr);
}

void HotSchoolCell::updateWithData(const std::shared_ptr<DMConcernedSchool>& school) {
  const bool activities = school && school->field != 0;
  const int count = school ? school->message_count : 0;
  unreadCountLabel_->setText(base::format(activities ? "%d个活动" : "%d条消息", count));
  provinceLabel_->setText(school ? school->province_name : std::string("暂无省市信息"));
  schoolNameLabel_->setText(school ? school->school_name : std::string("暂无推荐学校"));
  setNeedsLayout();
}

// A cell of 320 by 72 gives a card at (0, 10) of 320 by 52. The label positions in layoutSubviews
// are relative to this card.
gfx::Rect HotSchoolCell::cardFrame() const {
  return gfx::Rect(0, kHotCardInset, bounds().width(), bounds().height() - 2 * kHotCardInset);
}

void HotSchoolCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect card = cardFrame();
  contentView().setFrame(card);
  background_->setFrame(card);
  const double width = card.width();

  recommondDescLabel_->sizeToFit();
  recommondDescLabel_->setFrame(
      gfx::Rect(80, 10, recommondDescLabel_->frame().width(), recommondDescLabel_->frame().height()));
  unreadCountLabel_->sizeToFit();
  // Kept in a local because the name is placed from it. On a 320 card a count 60 wide ends at 140,
  // so the name starts at 150 and is 160 wide, ending at 310 like the province above it.
  const gfx::Rect count(80, 25, unreadCountLabel_->frame().width(), unreadCountLabel_->frame().height());
  unreadCountLabel_->setFrame(count);
  provinceLabel_->sizeToFit();
  const gfx::Rect province = provinceLabel_->frame();
  provinceLabel_->setFrame(gfx::Rect(width - 10 - province.width(), 10, province.width(), province.height()));
  const double nameX = count.maxX() + 10;
  // The name borrows the count's height so both share a line, and a long count can shrink its
  // width to 0 but not below.
  schoolNameLabel_->setFrame(gfx::Rect(nameX, 25, std::max(0.0, width - 10 - nameX), count.height()));
}
