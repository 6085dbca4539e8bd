/*
 * Draws the title row of a section that opens and closes: an arrow, a title, a right-aligned
 * number and an envelope picture over a background. `didInit` builds these once in the closed
 * look, and `setArrowWithOpen` switches arrow, title colour and background together. An extra
 * label is made on first request and placed by `layoutSubviews` just behind the title's text. The
 * open state itself isn't stored here, so the caller has to pass it.
 */
#include "UI/PersonalMessage/Views/StrangeSectionTitleCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(StrangeSectionTitleCell, ui::TableViewCell)

namespace {

// The envelope and the number are placed leftwards from this x, whatever the row's width.
constexpr double kTitleEnvelopeRight = 279;

std::shared_ptr<ui::View> sectionTitleBackground(const char* name) {
  return ui::ImageView::create(gfx::Image::named(name));
}

gfx::Size sectionTitleImageSize(const std::shared_ptr<gfx::Image>& image) {
  // A missing picture counts as zero size, so the frames can still be computed; the title would
  // then start at x 20.
  return image ? image->size() : gfx::Size();
}

}  // namespace

StrangeSectionTitleCell::StrangeSectionTitleCell() = default;
StrangeSectionTitleCell::StrangeSectionTitleCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
StrangeSectionTitleCell::~StrangeSectionTitleCell() = default;

void StrangeSectionTitleCell::didInit() {
  ui::TableViewCell::didInit();
  // Heights and centring come from the frame at this moment, so the cell needs its height before
  // `didInit` runs.
  const double h = frame().size.height;
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  setBackgroundView(sectionTitleBackground("pm_StrangeSectionTitileBackGroundClosed"));

  auto arrowImage = gfx::Image::named("pm_strangeTitleRightArrow");
  const gfx::Size arrowSize = sectionTitleImageSize(arrowImage);
  arrow_ = ui::ImageView::create(arrowImage);
  // Sits 3 points above the centre: in a row 40 high, an arrow 10 high gets y (40 - 10) / 2 - 3 =
  // 12.
  arrow_->setFrame(gfx::Rect(10, (h - arrowSize.height) / 2 - 3, arrowSize.width, arrowSize.height));
  contentView().addSubview(arrow_);

  title_ = ui::Label::create(gfx::Rect(10 + arrowSize.width + 10, 0, 245, h - 2));
  title_->setFont(gfx::Font::systemFont(14));
  title_->setBackgroundColor(gfx::Color::clear());
  title_->setTextColor(gfx::Color::darkGray());
  contentView().addSubview(title_);

  auto envelope = gfx::Image::named("pm_tip");
  const gfx::Size envelopeSize = sectionTitleImageSize(envelope);
  mailPic_ = ui::ImageView::create(envelope);
  // With an envelope 20 wide this is 279 - 10 - 20 = 249. The number's label then runs from -6 to
  // 239, and right alignment ends its text 10 points before the envelope.
  const double envelopeX = kTitleEnvelopeRight - 10 - envelopeSize.width;
  mailPic_->setFrame(gfx::Rect(envelopeX, (h - envelopeSize.height) / 2, envelopeSize.width,
                               envelopeSize.height));
  contentView().addSubview(mailPic_);

  number_ = ui::Label::create(gfx::Rect(envelopeX - 10 - 245, 0, 245, h - 3));
  number_->setFont(gfx::Font::systemFont(13));
  number_->setTextColor(gfx::Color::gray());
  number_->setTextAlignment(gfx::TextAlignment::Right);
  // This label lies over much of the title's, so an opaque background would cover the title.
  number_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(number_);
}

void StrangeSectionTitleCell::setArrowWithOpen(bool open) {
  if (open) {
    arrow_->setImage(gfx::Image::named("pm_strangeTitleDownArrow"));
    title_->setTextColor(gfx::Color::fromRGBA(0.191, 0.264, 0.446, 1));
    setBackgroundView(sectionTitleBackground("pm_StrangeSectionTitileBackGround"));
  } else {
    arrow_->setImage(gfx::Image::named("pm_strangeTitleRightArrow"));
    title_->setTextColor(gfx::Color::darkGray());
    setBackgroundView(sectionTitleBackground("pm_StrangeSectionTitileBackGroundClosed"));
  }
}

// Rows that never ask for this label don't get one, and `layoutSubviews` then skips its placing.
ui::Label& StrangeSectionTitleCell::additionLabel() {
  if (!additionLabel_) {
    additionLabel_ = ui::Label::create();
    additionLabel_->setBackgroundColor(gfx::Color::clear());
    additionLabel_->setTextColor(gfx::Color::fromRGBA(0.4, 0.4, 0.4, 1));
    additionLabel_->setFont(gfx::Font::systemFont(12));
    // Added to the cell and not to the content view, so its frame is in the cell's coordinates.
    addSubview(additionLabel_);
    setNeedsLayout();
  }
  return *additionLabel_;
}

void StrangeSectionTitleCell::layoutSubviews() {
  // The base class runs first because the content view's origin is read below.
  ui::TableViewCell::layoutSubviews();
  if (!additionLabel_) return;
  const gfx::Rect titleFrame = title_->frame();
  const gfx::Size fitted = title_->sizeThatFits(titleFrame.size);
  // Takes the end of the visible text, not of the label. With the content view at 0 and the title
  // at x 30, text 100 wide ends at 130 and the extra label starts at 133; text 400 wide is capped
  // at 245, giving 275 and 278.
  const double titleEnd = contentView().frame().origin.x + titleFrame.origin.x +
                          std::min(fitted.width, titleFrame.size.width);
  const gfx::Size own = additionLabel_->sizeThatFits(gfx::Size(320, bounds().height()));
  additionLabel_->setFrame(gfx::Rect(titleEnd + 3, (bounds().height() - own.height) / 2, own.width,
                                     own.height));
}
