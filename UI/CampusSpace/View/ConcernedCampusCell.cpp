/*
 * Shows a school on a picture card whose content view and both backgrounds share one frame.
 * updateWithData sets the texts and requests a layout; layoutSubviews then measures the labels,
 * because the positions depend on the text widths. The picture is set separately through
 * setBackgroundImageWithName. Editing shifts the card through cardFrame, while
 * willTransitionToState only changes the opacity of the right-hand parts.
 */
#include "UI/CampusSpace/View/ConcernedCampusCell.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMConcernedSchool.h"

BASE_REGISTER_CLASS(ConcernedCampusCell, ui::TableViewCell)

namespace {

constexpr double kSchoolCardInset = 10;
constexpr double kSchoolCardEditShift = 40;
constexpr int kSchoolCardOwnType = 2;

std::shared_ptr<ui::Label> schoolCardLabel(double size, const gfx::Color& color) {
  auto label = ui::Label::create();
  label->setFont(gfx::Font::systemFont(size));
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

gfx::Color schoolCardGrey() { return gfx::Color::fromRGB255(90, 90, 90); }

}  // namespace

ConcernedCampusCell::ConcernedCampusCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "campusCellIdentifier") {}
ConcernedCampusCell::ConcernedCampusCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
ConcernedCampusCell::~ConcernedCampusCell() = default;

void ConcernedCampusCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  background_ = ui::ImageView::create();
  selectedBackground_ = ui::ImageView::create();
  setBackgroundView(background_);
  setSelectedBackgroundView(selectedBackground_);

  auto& content = contentView();
  schoolDescLabel_ = schoolCardLabel(15, gfx::Color::white());
  studentCountLabel_ = schoolCardLabel(15, gfx::Color::white());
  studentCountLabel_->setTextAlignment(gfx::TextAlignment::Right);
  countLabel_ = schoolCardLabel(22, schoolCardGrey());
  unreadDescLabel_ = schoolCardLabel(15, schoolCardGrey());
  approachLabel_ = schoolCardLabel(15, schoolCardGrey());
  approachImageView_ = ui::ImageView::create(gfx::Image::named("common_arrow"));
  // The labels sit in the content view, so their coordinates are relative to the card and they
  // move with it when editing shifts it.
  for (const auto& label : {schoolDescLabel_, studentCountLabel_, countLabel_, unreadDescLabel_, approachLabel_})
    content.addSubview(label);
  content.addSubview(approachImageView_);
}

// Null leaves the previous texts in place. The own school drops the brackets when its name is
// empty. A nonzero field switches both the unit and the link text: a message_count of 3 with field
// 0 reads "3", "条未读消息" and "去大厅".
void ConcernedCampusCell::updateWithData(const std::shared_ptr<DMConcernedSchool>& school) {
  if (!school) return;
  if (school->type == kSchoolCardOwnType) {
    schoolDescLabel_->setText(school->school_name.empty() ? std::string("我的校园")
                                                          : base::format("我的校园(%@)", school->school_name));
  } else {
    schoolDescLabel_->setText(base::format("%@ %@", school->province_name, school->school_name));
  }
  studentCountLabel_->setText(base::format("%d人", school->student_count));
  countLabel_->setText(std::to_string(school->message_count));
  const bool activities = school->field != 0;
  unreadDescLabel_->setText(activities ? "个活动" : "条未读消息");
  approachLabel_->setText(activities ? "去看看" : "去大厅");
  setNeedsLayout();
}

// Both pictures are looked up from the one name, so an image set needs the plain and the "_touch"
// variant.
void ConcernedCampusCell::setBackgroundImageWithName(const std::string& name) {
  backgroundImageName_ = name;
  background_->setImage(gfx::Image::named(name));
  selectedBackground_->setImage(gfx::Image::named(name + "_touch"));
}

// A cell of 320 by 90 gives a card at (0, 10) of 320 by 70. While editing it becomes (40, 10) of
// 280 by 70: the left edge moves and the right edge stays at 320.
gfx::Rect ConcernedCampusCell::cardFrame() const {
  gfx::Rect card(0, kSchoolCardInset, bounds().width(), bounds().height() - 2 * kSchoolCardInset);
  if (isEditing()) card = gfx::Rect(card.x() + kSchoolCardEditShift, card.y(), card.width() - kSchoolCardEditShift, card.height());
  return card;
}

// The base layout runs first so that the frames set here are the ones that remain.
void ConcernedCampusCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect card = cardFrame();
  contentView().setFrame(card);
  background_->setFrame(card);
  selectedBackground_->setFrame(card);
  const double width = card.width();

  studentCountLabel_->sizeToFit();
  const gfx::Rect count = studentCountLabel_->frame();
  studentCountLabel_->setFrame(gfx::Rect(width - 10 - count.width(), 10, count.width(), count.height()));
  // The title gets what the count leaves over: with a card 320 wide and a count of 50, the count
  // starts at 260 and the title runs from 10 to 250. The 30 is two margins of 10 plus the gap, and
  // the floor of 0 keeps a narrow card from giving a negative width.
  schoolDescLabel_->setFrame(gfx::Rect(10, 10, std::max(0.0, width - count.width() - 30), count.height()));

  countLabel_->sizeToFit();
  countLabel_->setFrame(gfx::Rect(10, 40, countLabel_->frame().width(), countLabel_->frame().height()));
  unreadDescLabel_->sizeToFit();
  unreadDescLabel_->setFrame(gfx::Rect(countLabel_->frame().maxX() + 5, 45, unreadDescLabel_->frame().width(),
                                       unreadDescLabel_->frame().height()));

  // The arrow is placed before its label, which is measured back from it: on a 320 card the arrow
  // starts at 290, so a label 45 wide starts at 235.
  approachImageView_->setFrame(gfx::Rect(width - 20 - 10, 48, 10, 13));
  approachLabel_->sizeToFit();
  const gfx::Rect approach = approachLabel_->frame();
  approachLabel_->setFrame(gfx::Rect(approachImageView_->frame().x() - 10 - approach.width(), 45, approach.width(),
                                     approach.height()));
}

// Fades the right-hand parts out when the coming state includes the delete confirmation, and back
// in otherwise. The early return skips transitions with no editing and no confirmation before or
// after. A confirmation still showing must pass it, or the parts would stay invisible once the
// button goes away.
void ConcernedCampusCell::willTransitionToState(unsigned state) {
  ui::TableViewCell::willTransitionToState(state);
  const bool deleting = state & ui::kTableViewCellStateShowingDeleteConfirmationMask;
  // A swipe puts this one row into editing for its delete button.
  if (!isEditing() && !deleting && !showingDeleteConfirmation()) return;
  const double alpha = deleting ? 0 : 1;
  ui::View::beginAnimations(kFadeAnimation);
  ui::View::setAnimationDuration(kFadeDuration);
  // A fade that interrupts another starts from the opacity on screen, so a quick reversal does not
  // jump.
  ui::View::setAnimationBeginsFromCurrentState(true);
  studentCountLabel_->setAlpha(alpha);
  approachLabel_->setAlpha(alpha);
  approachImageView_->setAlpha(alpha);
  ui::View::commitAnimations();
}
