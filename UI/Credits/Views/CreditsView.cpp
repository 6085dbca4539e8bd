/*
 * Builds the strip once, from left to right, and later changes only its texts and what is hidden.
 * In didInit() each piece starts from the right edge of the one before, so a wider level picture
 * pushes everything after it along. update() then writes a credits record into the labels, which
 * the badge holds weakly.
 */
#include "UI/Credits/Views/CreditsView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"

BASE_REGISTER_CLASS(CreditsView, ui::ImageView)

namespace {

// White stands in if the hex text does not parse.
gfx::Color textColour() { return gfx::Color::fromHex("d9c5c5").value_or(gfx::Color::white()); }

std::shared_ptr<ui::Label> badgeLabel(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& colour) {
  auto label = ui::Label::create(frame);
  label->setFont(font);
  label->setTextColor(colour);
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextAlignment(gfx::TextAlignment::Center);
  return label;
}

// A separator picture centred on the badge's height, starting at x; answers its right edge.
double addSeparator(ui::View& badge, double x) {
  auto sep = ui::ImageView::create(gfx::Image::named("space_head_sep"));
  gfx::Rect frame = sep->frame();
  frame.origin = {x, (badge.bounds().height() - frame.height()) / 2};
  sep->setFrame(frame);
  sep->setAlpha(CreditsView::kSeparatorAlpha);
  badge.addSubview(sep);
  return frame.maxX();
}

}  // namespace

CreditsView::CreditsView() = default;
CreditsView::CreditsView(const gfx::Rect& frame) : ui::ImageView(frame) {}
CreditsView::~CreditsView() = default;

std::shared_ptr<CreditsView> CreditsView::create(const gfx::Rect& frame) { return base::make<CreditsView>(frame); }

void CreditsView::didInit() {
  ui::ImageView::didInit();
  setImage(gfx::Image::named("space_credit_background"));
  setBackgroundColor(gfx::Color::fromRGB255(57, 51, 50));
  // Every piece is centred on, or as tall as, this one reading of the height, so the frame must be
  // set before didInit() runs.
  const double h = bounds().height();

  auto levelPicture = gfx::Image::named("space_level");
  // Without the picture a 28 x 14 slot is kept: scaled by 1.2 it is 33.6 wide and runs from 12 to
  // 45.6, so the first separator starts at 47.6.
  const gfx::Size levelSize = levelPicture ? levelPicture->size() : gfx::Size(28, 14);
  const gfx::Rect levelFrame(kLevelLeft, (h - levelSize.height) / 2, levelSize.width * kLevelScale, levelSize.height);
  auto level = ui::ImageView::create(levelFrame);
  level->setImage(levelPicture);
  addSubview(level);
  // The text takes the picture's own frame and is added after it, so that it is drawn on top.
  auto levelText = badgeLabel(levelFrame, gfx::Font::systemFont(8), gfx::Color::white());
  addSubview(levelText);
  // Only a weak reference is kept, so addSubview() has to come first: once didInit() returns, the
  // view tree is what keeps the label alive.
  levelLabel_ = levelText;

  // x is the right edge of the last separator; the name's column begins there and the next
  // separator ends it.
  double x = addSeparator(*this, levelFrame.maxX() + kSeparatorGap);
  auto name = badgeLabel(gfx::Rect(x, 0, kNameWidth, h), gfx::Font::systemFont(10.5), textColour());
  addSubview(name);
  levelName_ = name;
  x = addSeparator(*this, x + kNameWidth);

  creditImage_ = ui::ImageView::create(gfx::Image::named("space_credit"));
  gfx::Rect icon = creditImage_->frame();
  icon.origin = {x + kSeparatorGap, (h - icon.height()) / 2};
  creditImage_->setFrame(icon);
  addSubview(creditImage_);
  auto credits = badgeLabel(gfx::Rect(icon.maxX(), 0, kCreditsWidth, h), gfx::Font::systemFont(10.5), textColour());
  addSubview(credits);
  creditLable_ = credits;
  addSeparator(*this, credits->frame().maxX() + kSeparatorGap);
}

void CreditsView::update(const DMCreditsInfo& info) {
  auto credits = creditLable_.lock();
  // Zero is a known count and shows as "0"; -1 hides both the number and the icon.
  const bool known = info.currentCredits() >= 0;
  if (credits && known) credits->setText(base::format("%d", info.currentCredits()));
  if (credits) credits->setHidden(!known);
  creditImage_->setHidden(!known);
  if (auto name = levelName_.lock()) name->setText(info.levelTitle);
  if (auto level = levelLabel_.lock()) level->setText(base::format("Lv.%d", info.level));
  setNeedsLayout();
}
