#include "UI/Activity/Views/ActivityTypeListView.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "Toolkit/ControlAdditions.h"

BASE_REGISTER_CLASS(ActivityTypeListView, ui::View)

namespace {

constexpr const char* kActivityTypePictures[ActivityTypeListView::kTypeCount] = {
    "activity_type_sport", "activity_type_music", "activity_type_game",
    "activity_type_club",  "activity_type_trip",  "activity_type_chat"};

}  // namespace

ActivityTypeListView::ActivityTypeListView() = default;
ActivityTypeListView::ActivityTypeListView(const gfx::Rect& frame) : ui::View(frame) {}
ActivityTypeListView::~ActivityTypeListView() = default;

std::shared_ptr<ActivityTypeListView> ActivityTypeListView::create(const gfx::Rect& frame) {
  return base::make<ActivityTypeListView>(frame);
}

void ActivityTypeListView::didInit() {
  ui::View::didInit();
  setClipsToBounds(false);
  scrollView_ = ui::ScrollView::create(bounds());
  scrollView_->setBackgroundColor(gfx::Color::clear());
  scrollView_->setClipsToBounds(true);
  std::weak_ptr<ActivityTypeListView> weakSelf = std::static_pointer_cast<ActivityTypeListView>(shared_from_this());
  for (int i = 0; i < kTypeCount; ++i) {
    const double x = (i % 3) * 94 + 8;
    const double y = (i / 3) * 104;
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setFrame(gfx::Rect(x, y, 80, 80));
    button->setImage(gfx::Image::named(kActivityTypePictures[i]), ui::kControlStateNormal);
    button->setBackgroundImage(gfx::Image::named("entertainment_btn"), ui::kControlStateNormal);
    button->setBackgroundImage(gfx::Image::named("entertainment_btn_click"), ui::kControlStateHighlighted);
    button->setBackgroundColor(gfx::Color::clear());
    button->setTag(kTagBase + i);
    button->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          auto self = weakSelf.lock();
          if (auto* tapped = dynamic_cast<ui::Button*>(&control); self && tapped) self->clicItem(*tapped);
        },
        ui::kControlEventTouchUpInside);
    scrollView_->addSubview(button);
    typeButtons_.push_back(button);

    // The second row's labels sit 94 below the first row's pitch, right under their buttons.
    const double labelY = i / 3 == 0 ? 80 : (i / 3) * 94 + 94;
    auto label = ui::Label::create(gfx::Rect(x, labelY, 80, 20));
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextColor(gfx::Color::darkGray());
    label->setFont(gfx::Font::systemFont(13));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setText(base::format(kCountFormat, std::string("0")));
    // The count under a type's picture belongs to it: a tap on it opens the type.
    ControlAdditions::makeCaptionOfButton(*label, button);
    scrollView_->addSubview(label);
    countLbArr_.push_back(label);
  }
  addSubview(scrollView_);
}

void ActivityTypeListView::refreshCountLbWithDataArr(const std::vector<std::string>& counts) {
  const std::size_t n = std::min(countLbArr_.size(), counts.size());
  for (std::size_t i = 0; i < n; ++i) countLbArr_[i]->setText(base::format(kCountFormat, counts[i]));
}

void ActivityTypeListView::clicItem(ui::Button& button) {
  if (auto d = delegate()) d->clicItem(button.tag());
}
