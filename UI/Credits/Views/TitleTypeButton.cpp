/*
 * Builds a tab button in one of two forms and keeps its labels and selection mark in place. The
 * factories create the subviews, and layoutSubviews() tells the forms apart by which of them
 * exist: only the tab form has titleNumber_, only the money form momeyLb_. Both create
 * selectedimage_, which the mark methods use unchecked, so a button has to come from a factory
 * before they are called. The reCoustomLayout methods take the mark's frame over from
 * layoutSubviews() for good.
 */
#include "UI/Credits/Views/TitleTypeButton.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(TitleTypeButton, ui::Button)

namespace {

constexpr double kCountTop = 30;
// Room between the count and the selection mark under it.
constexpr double kMarkGap = 3;

gfx::ImagePtr stretchedFromCentre(const std::string& name) {
  auto picture = gfx::Image::named(name);
  if (!picture) return picture;
  // The caps are whole points, so what stretches is the middle: a picture 41 wide gets a left cap
  // of 20.
  return picture->stretchable(std::floor(picture->size().width / 2), std::floor(picture->size().height / 2));
}

}  // namespace

TitleTypeButton::TitleTypeButton() = default;
TitleTypeButton::~TitleTypeButton() = default;

void TitleTypeButton::setBackgrounds(const std::string& normalImage, const std::string& highlightImage) {
  setBackgroundImage(stretchedFromCentre(normalImage), ui::kControlStateNormal);
  setBackgroundImage(stretchedFromCentre(highlightImage), ui::kControlStateHighlighted);
}

std::shared_ptr<TitleTypeButton> TitleTypeButton::create(const gfx::Rect& frame, const std::string& normalImage,
                                                         const std::string& highlightImage, const std::string& title) {
  auto button = base::make<TitleTypeButton>();
  button->setFrame(frame);
  button->setTitle(title, ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(13.5));
  button->setBackgrounds(normalImage, highlightImage);
  // A shade under the middle grey: the type pictures' tan ground is darker than the page's.
  button->setTitleColor(gfx::Color::fromWhite(0.36), ui::kControlStateNormal);

  // The frame stays empty here because layoutSubviews() places the count under the title.
  button->titleNumber_ = ui::Label::create(gfx::Rect());
  button->titleNumber_->setText(kUnknownCount);
  button->titleNumber_->setFont(gfx::Font::systemFont(10.5));
  button->titleNumber_->setTextColor(gfx::Color::fromWhite(0.36));
  button->titleNumber_->setBackgroundColor(gfx::Color::clear());
  // The label takes no touches itself, so it doesn't get in the way of the button's own taps.
  button->titleNumber_->setUserInteractionEnabled(false);
  button->addSubview(button->titleNumber_);

  button->selectedimage_ = ui::ImageView::create(gfx::Image::named("TittleManager_selected"));
  button->selectedimage_->setHidden(true);
  button->addSubview(button->selectedimage_);
  return button;
}

std::shared_ptr<TitleTypeButton> TitleTypeButton::createMoney(const gfx::Rect& frame, const std::string& normalImage,
                                                              const std::string& highlightImage) {
  auto button = base::make<TitleTypeButton>();
  button->setFrame(frame);
  button->setBackgrounds(normalImage, highlightImage);
  const double width = frame.width();
  // The amount covers y 8 to 33 and the words start at its lower edge, ending at 53. No text is
  // set here; the owner fills the amount in through momeyLb().
  button->momeyLb_ = ui::Label::create(gfx::Rect(0, 8, width, 25));
  button->momeyLb_->setTextAlignment(gfx::TextAlignment::Center);
  button->momeyLb_->setBackgroundColor(gfx::Color::clear());
  button->momeyLb_->setUserInteractionEnabled(false);
  button->addSubview(button->momeyLb_);
  auto words = ui::Label::create(gfx::Rect(0, button->momeyLb_->frame().maxY(), width, 20));
  words->setText("提取奖金");
  words->setFont(gfx::Font::systemFont(14));
  words->setTextColor(gfx::Color::fromWhite(0.43));  // 4.5:1 on the pale tab
  words->setTextAlignment(gfx::TextAlignment::Center);
  words->setBackgroundColor(gfx::Color::clear());
  words->setUserInteractionEnabled(false);
  button->addSubview(words);
  // The money form has a mark too, for the invitation screens' selected tab.
  button->selectedimage_ = ui::ImageView::create(gfx::Image::named("TittleManager_selected"));
  button->selectedimage_->setHidden(true);
  button->addSubview(button->selectedimage_);
  return button;
}

void TitleTypeButton::setImageState(bool hidden) { selectedimage_->setHidden(hidden); }
bool TitleTypeButton::isMarked() const { return !selectedimage_->isHidden(); }

void TitleTypeButton::reCoustomLayout() {
  selectedimage_->setImage(gfx::Image::named("invite_selected"));
  const gfx::Size size = selectedimage_->image() ? selectedimage_->image()->size() : gfx::Size(0, 0);
  // Centred on a whole point: a mark 25 wide in a tab 100 wide starts at 37, not 37.5. A picture
  // that isn't found gives an empty frame. The frame comes from the current bounds and isn't
  // worked out again on layout, so the button needs its final size first.
  selectedimage_->setFrame(gfx::Rect(std::floor((bounds().width() - size.width) / 2), bounds().height() - size.height,
                                     size.width, size.height));
  customMark_ = true;
}

void TitleTypeButton::reCoustomLayoutWithSelectImg(const std::string& picture) {
  selectedimage_->setImage(gfx::Image::named(picture));
  // In a tab 40 high the bar runs from 35 to 38, leaving 2 points under it. As above, the size is
  // taken once, at the call.
  selectedimage_->setFrame(gfx::Rect(0, bounds().height() - 5, bounds().width(), 3));
  customMark_ = true;
}

void TitleTypeButton::layoutSubviews() {
  // The base goes first: the title frame read below is the one it leaves, and only y is changed.
  ui::Button::layoutSubviews();
  if (titleNumber_ && titleLabel()) {
    // The count sits under the title: the title ends where the count begins.
    gfx::Rect title = titleLabel()->frame();
    // A title 17 high starts at 13 and ends at 30; one taller than 30 starts at 0 rather than
    // above the tab.
    title.origin.y = std::max(0.0, kCountTop - title.height());
    titleLabel()->setFrame(title);
    titleNumber_->setFrame(gfx::Rect(title.minX() + 1, kCountTop, 100, 20));
  }
  if (selectedimage_ && !customMark_) {
    // The mark underlines the selected tab's words: right under its count, not at the foot of
    // a tab taller than its words, where it would float apart from them.
    const gfx::Size size = selectedimage_->bounds().size;
    // This is the mark's lower edge. With a count it is 30 + 20 + 3 = 53; the money form has no
    // count and uses the tab's foot.
    const double underWords = titleNumber_ ? titleNumber_->frame().maxY() + kMarkGap : bounds().height();
    // A mark 6 high has its top at 47 in a tab 80 high; in a tab 40 high the foot wins and the top
    // is 34.
    const double top = std::min(underWords, bounds().height()) - size.height;
    selectedimage_->setFrame(gfx::Rect((bounds().width() - size.width) / 2 + 0.5, top, size.width, size.height));
  }
}
