/*
 * Lays out a dialog for picking teaching weeks: a grid of weeks above a cancel and a confirm
 * button, with a row of three shortcut buttons between them in the multiple choice. The factory
 * called sets the mode in _isSingleTap, which then governs the layout, the first selection and the
 * final callback. Grid and shortcuts keep in step both ways: a tapped shortcut fills the grid
 * through selectWeekButton, and the grid reports its state to weekButtonState, which marks the
 * fitting button or none.
 */
#include "UI/ClassList/Views/ChooseWeeksAlert.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/ClassList/Views/TouchLabel.h"
#include "UI/Common/Views/TabrinButton.h"

BASE_REGISTER_CLASS(ChooseWeeksAlert, MaskView)

namespace {

// The order is fixed: index i gets the tag kOddWeeksTag + i and stands for grid state i + 1.
constexpr const char* kSetTitles[3] = {"单周", "双周", "全选"};
constexpr const char* kBottomTitles[2] = {"取消", "确定"};
const char* const kBottomImages[2] = {ControlAdditions::kBtnCyanBgImageName, ControlAdditions::kBtnOrangeBgImageName};
const gfx::EdgeInsets kRowInsets{8, 20, 8, 20};
constexpr double kSetGap = 10;
constexpr double kBottomGap = 20;

}  // namespace

ChooseWeeksAlert::ChooseWeeksAlert() = default;
ChooseWeeksAlert::~ChooseWeeksAlert() = default;

// Without a weeksStr the first layout selects all weeks. The grid gets a weak pointer back, since
// the alert owns the grid and a strong one would keep both alive.
std::shared_ptr<ChooseWeeksAlert> ChooseWeeksAlert::createWithWeeksStr(const gfx::Rect& frame,
                                                                       std::optional<std::string> weeksStr) {
  auto alert = base::make<ChooseWeeksAlert>();
  alert->setFrame(frame);
  alert->_weeksStr = std::move(weeksStr);
  alert->weeksChooseView_ = WeekChooseView::create();
  alert->weeksChooseView_->setDelegete(std::weak_ptr<weekButtonStateDelegete>(alert));
  return alert;
}

// No delegate is set on the grid, as this mode has no shortcut buttons to mark.
std::shared_ptr<ChooseWeeksAlert> ChooseWeeksAlert::createWithCurrentWeek(const gfx::Rect& frame,
                                                                          const std::string& currentWeek) {
  auto alert = base::make<ChooseWeeksAlert>();
  alert->setFrame(frame);
  alert->_isSingleTap = true;
  alert->currentWeek_ = currentWeek;
  alert->weeksChooseView_ = WeekChooseView::createWithCurrentWeek(currentWeek);
  return alert;
}

// Disabled is the state of the chosen set, so it carries the marked colours. The handler holds the
// alert weakly because the alert keeps the button in btnArray.
std::shared_ptr<TabrinButton> ChooseWeeksAlert::makeSetButton(int index) {
  auto button = TabrinButton::create();
  button->setTag(kOddWeeksTag + index);
  button->setTitle(kSetTitles[index], ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(14));
  // A leaf green deep enough to read on white; the chosen set is white on the marks' green.
  button->setTitleColor(gfx::Color::fromRGB255(102, 124, 67), ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::white(), ui::kControlStateDisabled);
  button->setBackgroundColor(gfx::Color::white(), ui::kControlStateNormal);
  button->setBackgroundColor(TouchLabel::markedGreen(), ui::kControlStateHighlighted);
  button->setBackgroundColor(TouchLabel::markedGreen(), ui::kControlStateDisabled);
  ControlAdditions::centerImageAndTitleWithSpacing(*button, 5);
  std::weak_ptr<ChooseWeeksAlert> weak = std::static_pointer_cast<ChooseWeeksAlert>(shared_from_this());
  button->addTarget(weak, [weak](ui::Control& control) {
    if (auto self = weak.lock()) self->selectWeekButton(static_cast<TabrinButton&>(control));
  }, ui::kControlEventTouchUpInside);
  return button;
}

std::shared_ptr<TabrinButton> ChooseWeeksAlert::makeBottomButton(int index) {
  auto button = TabrinButton::create();
  button->setTag(kCancelTag + index);
  ControlAdditions::applyStdButtonStyle(*button, kBottomTitles[index], kBottomImages[index]);
  button->titleLabel()->setFont(gfx::Font::systemFont(16));
  std::weak_ptr<ChooseWeeksAlert> weak = std::static_pointer_cast<ChooseWeeksAlert>(shared_from_this());
  button->addTarget(weak, [weak](ui::Control& control) {
    if (auto self = weak.lock()) self->confimOrCancelButton(static_cast<TabrinButton&>(control));
  }, ui::kControlEventTouchUpInside);
  return button;
}

// Can run repeatedly: grid and buttons are made once and then reused. Returns the lower edge of
// the last row, which is y + kRowTop + kRowHeight in the single choice and one kRowHeight more
// with the shortcut row.
double ChooseWeeksAlert::LayOutContentView(ui::ImageView& contentView) {
  const gfx::Rect area = contentView.bounds();
  const double x = area.minX();
  const double y = area.minY();
  const double width = area.width();
  if (!weeksChooseView_) weeksChooseView_ = _isSingleTap ? WeekChooseView::createWithCurrentWeek(currentWeek_)
                                                         : WeekChooseView::create();
  weeksChooseView_->setFrame(gfx::Rect(x, y, width, kGridHeight));
  contentView.addSubview(weeksChooseView_);

  double rowTop = y + kRowTop;
  if (!_isSingleTap) {
    ViewAdditions::addSubviewsLinedLayout(contentView, gfx::Rect(x, rowTop, width, kRowHeight), kRowInsets, kSetGap, 3,
                                          [this](int i, const gfx::Rect&, bool&) -> std::shared_ptr<ui::View> {
      // Appending is right as long as i comes in as 0, 1, 2, so that button i lands at place i.
      if (btnArray.size() <= static_cast<std::size_t>(i)) btnArray.push_back(makeSetButton(i));
      return btnArray[static_cast<std::size_t>(i)];
    });
    rowTop += kRowHeight;
  }
  ViewAdditions::addSubviewsLinedLayout(contentView, gfx::Rect(x, rowTop, width, kRowHeight), kRowInsets, kBottomGap, 2,
                                        [this](int i, const gfx::Rect&, bool&) -> std::shared_ptr<ui::View> {
    auto& button = bottomButtons_[i];
    if (!button) button = makeBottomButton(i);
    return button;
  });

  // The starting selection is applied on the first layout alone, so a later one keeps what the
  // user has picked. It comes after the rows because btnArray[2] must exist by then.
  if (!bodyLaidOut_) {
    bodyLaidOut_ = true;
    if (_isSingleTap) {
      weeksChooseView_->showCurrentWeek();
    } else if (_weeksStr) {
      weeksChooseView_->showSelectedWithString(*_weeksStr);
    } else {
      weeksChooseView_->selectAllWeeks();
      chooseSetButton(btnArray[2].get());
    }
  }
  return rowTop + kRowHeight;
}

// Being disabled shows the choice and also stops a second tap on it. A null button leaves none
// chosen.
void ChooseWeeksAlert::chooseSetButton(TabrinButton* button) {
  if (selectedWeeksButton) selectedWeeksButton->setEnabled(true);
  selectedWeeksButton = button ? std::static_pointer_cast<TabrinButton>(button->shared_from_this()) : nullptr;
  if (selectedWeeksButton) selectedWeeksButton->setEnabled(false);
}

void ChooseWeeksAlert::weekButtonState(int state) {
  if (state >= kWeekSetOdd && state <= kWeekSetAll) {
    // The shortcut buttons are made during layout, so an earlier report has nothing to mark. State
    // 2 picks btnArray[1], the even weeks.
    if (btnArray.size() < 3) return;
    TabrinButton* button = btnArray[static_cast<std::size_t>(state - 1)].get();
    if (button != selectedWeeksButton.get()) chooseSetButton(button);
  } else if (state == kWeekSetOther) {
    chooseSetButton(nullptr);
  }
}

void ChooseWeeksAlert::selectWeekButton(TabrinButton& button) {
  if (!weeksChooseView_) return;
  switch (button.tag()) {
    case kOddWeeksTag: weeksChooseView_->selectOddWeeks(); break;
    case kEvenWeeksTag: weeksChooseView_->selectEvenWeeks(); break;
    case kAllWeeksTag: weeksChooseView_->selectAllWeeks(); break;
    default: return;
  }
  chooseSetButton(&button);
}

void ChooseWeeksAlert::confimOrCancelButton(TabrinButton& button) {
  // Keeps the alert alive to the end of the method, in case the delegate lets go of it during the
  // callback.
  auto hold = std::static_pointer_cast<ChooseWeeksAlert>(shared_from_this());
  if (button.tag() == kConfirmTag && weeksChooseView_) {
    if (auto delegate = confirmDelegete()) {
      if (_isSingleTap) {
        delegate->confirmButton(weeksChooseView_->getCurrentWeek());
      } else {
        delegate->confirmButtonEvent(weeksChooseView_->getWeekNum());
      }
    }
  }
  // Reached by cancel and confirm alike, with or without a delegate.
  dismissView();
}
