/*
 * Shows one result as a card in a table cell. didInit() creates the views once, updateResultCell()
 * puts the class's sample texts into the labels, and layoutSubviews() sets the frames by hand. The
 * frames form a chain: the measured name width places the sex picture, which places the song
 * title, so a text change has to be followed by a new layout.
 */
#include "UI/SingerCompetition/Views/CompetitionResultCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(CompetitionResultCell, ui::TableViewCell)

namespace {

std::shared_ptr<ui::Label> resultCellLabel(const gfx::Font& font, gfx::TextAlignment alignment, const gfx::Color& color) {
  auto label = ui::Label::create();
  label->setFont(font);
  label->setTextAlignment(alignment);
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

CompetitionResultCell::CompetitionResultCell()
    : CompetitionResultCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
CompetitionResultCell::CompetitionResultCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
CompetitionResultCell::~CompetitionResultCell() = default;

void CompetitionResultCell::didInit() {
  ui::TableViewCell::didInit();
  bgImage_ = ui::ImageView::create();
  bgImage_->setBackgroundColor(gfx::Color::clear());
  // Fixed 20-point edges let the picture stretch from its middle with the corners unchanged; when
  // it cannot be found the card stays clear.
  if (auto image = gfx::Image::named("telecom_activity_result_cell_bg_image"))
    bgImage_->setImage(image->resizable(gfx::EdgeInsets(20, 20, 20, 20)));
  contentView().addSubview(bgImage_);

  // The pictures of the sample card are not drawn yet: placeholder colours show their places.
  avatarImage_ = ui::ImageView::create();
  avatarImage_->setBackgroundColor(gfx::Color::purple());
  avatarImage_->layer().setCornerRadius(3);
  avatarImage_->setClipsToBounds(true);
  bgImage_->addSubview(avatarImage_);
  sexImage_ = ui::ImageView::create();
  sexImage_->setBackgroundColor(gfx::Color::orange());
  bgImage_->addSubview(sexImage_);
  rankImage_ = ui::ImageView::create();
  rankImage_->setBackgroundColor(gfx::Color::green());
  bgImage_->addSubview(rankImage_);

  nameLabel_ = resultCellLabel(gfx::Font::systemFont(12), gfx::TextAlignment::Left, gfx::Color(0.827, 0.678, 0.384, 1));
  bgImage_->addSubview(nameLabel_);
  songNameL_ = resultCellLabel(gfx::Font::fontWithName("Arial-BoldMT", 14), gfx::TextAlignment::Left, gfx::Color::black());
  bgImage_->addSubview(songNameL_);
  collegeL_ = resultCellLabel(gfx::Font::systemFont(9), gfx::TextAlignment::Left, gfx::Color::fromWhite(0.588, 1));
  bgImage_->addSubview(collegeL_);
  rankLabel_ = resultCellLabel(gfx::Font::systemFont(13), gfx::TextAlignment::Center, gfx::Color::white());
  rankLabel_->setBackgroundColor(gfx::Color::cyan());
  rankImage_->addSubview(rankLabel_);
}

void CompetitionResultCell::updateResultCell(const base::Value&) {
  ButtonImageLoader::setImageWithURL(*avatarImage_, CampusSingleton::convertNeedPath(""), nullptr);
  nameLabel_->setText(kSampleName);
  songNameL_->setText(kSampleSong);
  collegeL_->setText(kSampleCollege);
  rankLabel_->setText(kSampleRank);
  // The name's width depends on its text, and with it the frames to its right.
  setNeedsLayout();
}

void CompetitionResultCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect card = contentView().bounds().insetBy(roundRectEdgeInsets());
  // Both background views are optional and take the whole card; the picture view is inset once
  // more.
  if (auto* background = backgroundView()) background->setFrame(card);
  if (auto* selected = selectedBackgroundView()) selected->setFrame(card);
  bgImage_->setFrame(card.insetBy(roundRectInnerEdgeInsets()));
  const double width = bgImage_->bounds().width();

  avatarImage_->setFrame(gfx::Rect(6, 6, 42, 42));
  // The font must match the one given to nameLabel_ in didInit(), or the measured width would not
  // fit the text drawn.
  const double nameWidth =
      gfx::TextMeasurer::current().sizeOfText(nameLabel_->text(), gfx::Font::systemFont(12), gfx::Size(100, 20)).width;
  // The avatar ends at 48, so the name starts at 57; a 40-point name puts the sex picture at 97
  // and the song at 117.
  nameLabel_->setFrame(gfx::Rect(avatarImage_->frame().maxX() + 9, 5, nameWidth, 20));
  const gfx::Rect name = nameLabel_->frame();
  sexImage_->setFrame(gfx::Rect(name.maxX(), name.midY() - 5, 10, 10));
  songNameL_->setFrame(gfx::Rect(sexImage_->frame().maxX() + 10, 4, 90, 20));
  // With a 200-point bgImage_ this is 200 - 48 - 16 = 136 wide. Below 64 points the width is held
  // at 0 instead of going negative.
  collegeL_->setFrame(gfx::Rect(name.x(), name.maxY() + 2, std::max(0.0, width - avatarImage_->frame().maxX() - 16), 18));
  rankImage_->setFrame(gfx::Rect(width - 26, 0, 18, 22));
  // The negative inset widens the label by 2 points on each side, from 18 to 22.
  rankLabel_->setFrame(rankImage_->bounds().insetBy(-2, 0));
}
