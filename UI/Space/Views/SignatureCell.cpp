/*
 * Fills a row from one post and lays it out as a text area above a 28-point strip, with the counts
 * on the left and the time on the right. updateWithData sets the contents and asks for layout, and
 * layoutSubviews does the placing, since the date's width depends on its text. cellHeightForData
 * is the matching measure, and its font must stay the one signatureLabel_ uses.
 */
#include "UI/Space/Views/SignatureCell.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/DateExtends.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Views/AttentionRateView.h"

BASE_REGISTER_CLASS(SignatureCell, ui::TableViewCell)

SignatureCell::SignatureCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
SignatureCell::~SignatureCell() = default;

std::shared_ptr<SignatureCell> SignatureCell::create() { return base::make<SignatureCell>(); }

void SignatureCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  auto selected = ui::View::create();
  selected->setBackgroundColor(gfx::Color::fromRGB255(234, 243, 246));
  setSelectedBackgroundView(selected);

  signatureLabel_ = ui::Label::create();
  signatureLabel_->setFont(gfx::Font::systemFont(14));
  // Zero lifts the limit on lines, so the text wraps as far as its frame allows.
  signatureLabel_->setNumberOfLines(0);
  signatureLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(signatureLabel_);

  dateLabel_ = ui::Label::create();
  dateLabel_->setFont(gfx::Font::systemFont(12));
  dateLabel_->setTextColor(gfx::Color::fromRGB255(110, 110, 110));
  dateLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(dateLabel_);

  ccsView_ = AttentionRateView::create(AttentionRateView::kFull);
  ccsView_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(ccsView_);
}

void SignatureCell::updateWithData(const DMPersonalSpace& post) {
  signatureLabel_->setText(post.content());
  // The time is text holding milliseconds: "1500" becomes 1.5 seconds. Text that does not scan as
  // a number counts as 0.
  const double seconds = static_cast<double>(base::scanLongLong(post.time()).value_or(0)) / 1000;
  dateLabel_->setText(DateExtends::prettyDateWithReference(seconds, base::Clock::now()));
  ccsView_->setShareCount(post.shareCount, post.commentCount, post.commendationCount);
  setNeedsLayout();
}

void SignatureCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect b = contentView().bounds();
  ccsView_->sizeToFitWithSize(gfx::Size(120, kStripHeight));
  ccsView_->setFrame(gfx::Rect(10, b.height() - kStripHeight, 120, kStripHeight));
  // Fitted first to learn the text's width, then stretched to the strip's height and set against
  // the right edge.
  dateLabel_->sizeToFit();
  const double dw = dateLabel_->frame().width();
  dateLabel_->setFrame(gfx::Rect(b.width() - dw, b.height() - kStripHeight, dw, kStripHeight));
  // The text takes what the strip leaves; in a row under 28 high that is 0, not a negative height.
  signatureLabel_->setFrame(gfx::Rect(0, 0, b.width(), std::max(0.0, b.height() - kStripHeight)));
}

double SignatureCell::cellHeightForData(const DMPersonalSpace& post, double maxWidth) {
  const std::string text = post.content().empty() ? std::string("X") : post.content();
  const gfx::Size size =
      gfx::TextMeasurer::current().sizeOfText(text, gfx::Font::systemFont(14), gfx::Size(maxWidth, 100));
  // 38 is the 28 of the strip and 10 to spare, so a text 17 high makes a row of 55 and the tallest
  // possible row is 138.
  return 38 + size.height;
}
