#include "UI/Activity/Views/ActivityTypeView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/ControlAdditions.h"

BASE_REGISTER_CLASS(ActivityTypeView, ui::View)

ActivityTypeView::~ActivityTypeView() = default;

std::shared_ptr<ActivityTypeView> ActivityTypeView::create() {
  return base::make<ActivityTypeView>(gfx::Rect(0, 0, 320, 480));
}

void ActivityTypeView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::black());
  struct Choice {
    int tag;
    const char* picture;
    const char* caption;
  } const choices[] = {{kSport, "activity_create_sport", "运动"},
                       {kGame, "activity_create_game", "游戏"},
                       {kMusic, "activity_create_music", "音乐"},
                       {kClub, "activity_create_club", "社团"}};
  std::weak_ptr<ActivityTypeView> weak = std::static_pointer_cast<ActivityTypeView>(shared_from_this());
  for (int i = 0; i < 4; ++i) {
    const gfx::Rect frame(50 + (i % 2) * 140, 150 + (i / 2) * 110, 80, 80);
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setTag(choices[i].tag);
    button->setImage(gfx::Image::named(choices[i].picture), ui::kControlStateNormal);
    button->addTarget(
        weak,
        [weak](ui::Control& control) {
          auto self = weak.lock();
          if (auto* b = dynamic_cast<ui::Button*>(&control); self && b) self->clickBtn(*b);
        },
        ui::kControlEventTouchUpInside);
    addSubview(button);
    buttons_.push_back(button);
    auto caption = ui::Label::create(gfx::Rect(frame.x(), frame.maxY() + 2, frame.width(), 20));
    caption->setText(choices[i].caption);
    caption->setFont(gfx::Font::systemFont(14));
    caption->setTextColor(gfx::Color::white());
    caption->setBackgroundColor(gfx::Color::clear());
    caption->setTextAlignment(gfx::TextAlignment::Center);
    // The word under a picture names the same type: a tap on it chooses it.
    ControlAdditions::makeCaptionOfButton(*caption, button);
    addSubview(caption);
  }
}

void ActivityTypeView::clickBtn(ui::Button& button) {
  if (auto d = delegate_.lock()) d->selectType(button);
}

ui::Button* ActivityTypeView::buttonWithTag(int tag) const {
  for (const auto& b : buttons_)
    if (b->tag() == tag) return b.get();
  return nullptr;
}
