#include "UI/Rank/Views/RankView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinAvatarButton.h"

BASE_REGISTER_CLASS(RankView, ui::View)

namespace {

std::shared_ptr<ui::Label> rankViewLabel(const gfx::Rect& frame, double size,
                                         gfx::TextAlignment alignment = gfx::TextAlignment::Left) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::systemFont(size));
  label->setTextColor(gfx::Color::white());
  label->setTextAlignment(alignment);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

RankView::RankView() = default;
RankView::RankView(const gfx::Rect& frame) : ui::View(frame) {}
RankView::~RankView() = default;

std::shared_ptr<RankView> RankView::create(const gfx::Rect& frame) { return base::make<RankView>(frame); }

void RankView::didInit() {
  ui::View::didInit();
  avatar_ = TabrinAvatarButton::create(gfx::Rect(10, -12, 60, 60));
  addSubview(avatar_);
  name_ = rankViewLabel(gfx::Rect(80, 5, 130, 40), 20);
  addSubview(name_);
  priseNo_ = rankViewLabel(gfx::Rect(80, 32, 130, 25), 12);
  addSubview(priseNo_);
  auto no1 = rankViewLabel(gfx::Rect(210, 5, 70, 40), 23, gfx::TextAlignment::Center);
  no1->setText("NO.1");
  addSubview(no1);
  auto week = rankViewLabel(gfx::Rect(210, 38, 70, 30), 14, gfx::TextAlignment::Center);
  week->setText("本周人气");
  addSubview(week);
  auto line = ui::View::create(gfx::Rect(0, 0, frame().width(), 2));
  line->setBackgroundColor(gfx::Color::white());
  addSubview(line);
}
