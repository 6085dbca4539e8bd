/*
 * Measures the description with one helper in two places: the static height method, which needs no
 * cell, and layoutSubviews, which places the text area and the counter under it. The text area
 * reports back through its delegate calls, which update the counter and pass height changes to the
 * host's block. loadData writes to subviews made in didInit, so it has to come after it.
 */
#include "UI/Group/Views/GroupDescCell.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroup.h"

BASE_REGISTER_CLASS(GroupDescCell, GroupBgCell)

namespace {

constexpr double kDescFontSize = 14;
constexpr double kDescTextTop = 9;
constexpr double kDescTextLeft = 3;

// The text area's height for `text` at `width`: measured as the text area measures itself.
double groupDescTextHeight(double width, const std::string& text) {
  auto scratch = UIPlaceHolderTextView::create(gfx::Rect(0, 0, width, 99999));
  // Has to be the font didInit gives the real text area, or the row height and the drawn text
  // would drift apart.
  scratch->setFont(gfx::Font::systemFont(kDescFontSize));
  return std::max(GroupDescCell::kMinTextHeight, UIPlaceHolderTextView::heightForTextView(*scratch, text));
}

}  // namespace

GroupDescCell::GroupDescCell() = default;
GroupDescCell::GroupDescCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GroupBgCell(style, std::move(reuseIdentifier)) {}
GroupDescCell::~GroupDescCell() = default;

void GroupDescCell::didInit() {
  GroupBgCell::didInit();
  textView_ = UIPlaceHolderTextView::create();
  textView_->setFont(gfx::Font::systemFont(kDescFontSize));
  textView_->setTextColor(gfx::Color::fromRGB255(117, 117, 117));  // 4.5:1 on its white card
  textView_->setCornerRadius(6);
  textView_->setNormalBolderColor(gfx::Color::clear());
  textView_->setHighlightedBolderColor(gfx::Color::clear());
  textView_->setPlaceholder(kPlaceholder);
  textView_->maxLength = kMaxLength;
  // Held weakly because the cell owns the text area. shared_from_this needs an existing shared
  // owner, so this cannot move into the constructor.
  textView_->setCustomDelegate(std::weak_ptr<UIPlaceHolderTextViewDelegate>(
      std::static_pointer_cast<GroupDescCell>(shared_from_this())));
  contentBg().addSubview(textView_);

  wordsCount_ = ui::Label::create();
  wordsCount_->setFont(gfx::Font::systemFont(10));
  wordsCount_->setTextColor(gfx::Color::fromRGB255(255, 255, 255, 0.75));
  wordsCount_->setBackgroundColor(gfx::Color::clear());
  wordsCount_->setText(base::format(kWordsLeftFormat, kMaxLength));
  contentBg().addSubview(wordsCount_);
}

double GroupDescCell::getCellHeihtWithMaxCellWidth(double width, const std::string& desc, bool showWordsLimit) {
  const gfx::EdgeInsets panel = contentBgViewEdgeInsets();
  // The text area is the panel less its own insets (left 3, right 5).
  const double textWidth = width - panel.left - panel.right - 8;
  // At width 320 the text gets 302 points. Short text gives 30 + 30 + 5 + 9 + 5 = 79, or 99 with
  // the counter.
  double height = groupDescTextHeight(textWidth, desc) + panel.top + panel.bottom + kDescTextTop + 5;
  if (showWordsLimit) height += kCounterHeight;
  return height;
}

void GroupDescCell::loadData(const DMGroup& group, bool showWordsLimit) {
  const bool mine = isManagedBySignedInUser(group);
  textView_->setUserInteractionEnabled(mine);
  // Alpha follows who is looking, hidden follows the host's wish; the counter shows only when both
  // allow it.
  wordsCount_->setAlpha(mine ? 1 : 0);
  wordsCount_->setHidden(!showWordsLimit);
  textView_->setText(group.desc);
}

void GroupDescCell::layoutSubviews() {
  GroupBgCell::layoutSubviews();
  // Reads the panel's width, so the base layout must already have run; the 8 matches the one in
  // the height method.
  const double width = contentBg().bounds().width() - 8;
  const double height = groupDescTextHeight(width, textView_->text());
  textView_->setFrame(gfx::Rect(kDescTextLeft, kDescTextTop, width, height));
  textView_->setScrollEnabled(false);
  wordsCount_->setFrame(gfx::Rect(8, textView_->frame().maxY(), 100, kCounterHeight));
}

// The reported height is ignored: the host gets the text area itself to work from.
void GroupDescCell::refrsehSelfHight(float) {
  if (updateCellContentBlock_) updateCellContentBlock_(*textView_);
}

// Takes the characters used, not those left: 25 shows 115.
void GroupDescCell::wordsCount(int count) {
  wordsCount_->setText(base::format(kWordsLeftFormat, kMaxLength - count));
}

void GroupDescCell::beginEditing(UIPlaceHolderTextView&) { wordsCount_->setAlpha(1); }
