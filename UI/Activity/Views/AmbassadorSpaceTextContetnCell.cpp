#include "UI/Activity/Views/AmbassadorSpaceTextContetnCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(AmbassadorSpaceTextContetnCell, ui::TableViewCell)

AmbassadorSpaceTextContetnCell::AmbassadorSpaceTextContetnCell()
    : AmbassadorSpaceTextContetnCell(ui::TableViewCellStyle::Default, "AmbassadorSpaceTextContetnCell") {}
AmbassadorSpaceTextContetnCell::AmbassadorSpaceTextContetnCell(ui::TableViewCellStyle style,
                                                               std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
AmbassadorSpaceTextContetnCell::~AmbassadorSpaceTextContetnCell() = default;

void AmbassadorSpaceTextContetnCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  contentLB_ = TTTabrinStyledTextLabel::create();
  contentLB_->setFont(gfx::Font::systemFont(kFontSize));
  contentLB_->setTextAlignment(gfx::TextAlignment::Left);
  contentLB_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(contentLB_);
}

void AmbassadorSpaceTextContetnCell::loadData(const std::string& text) {
  if (!contentLB_) return;
  contentLB_->setText(TTTabrinStyledText::textFromTabrinText(std::string(kIndent) + text, true, false, false, {}));
}

void AmbassadorSpaceTextContetnCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (!contentLB_) return;
  const gfx::Rect bounds = contentView().bounds();
  contentLB_->setFrame(gfx::Rect(0, kTop, bounds.width(), bounds.height()));
  contentLB_->setBackgroundColor(gfx::Color::clear());
}

double AmbassadorSpaceTextContetnCell::GetCellHight(const DMPersonalSpace& post, double maxWidth) {
  const double measured = TTTabrinStyledTextLabel::getContentViewHeightWithContent(
      std::string(kIndent) + post.content(), maxWidth, kFontSize, 0, false, {});
  const double height = std::max(kMinTextHeight, std::floor(measured));
  return height + kExtraHeight;
}
