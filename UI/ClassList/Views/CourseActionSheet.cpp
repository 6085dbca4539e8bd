/*
 * Lets the user pick a start time and a duration on a two-wheel picker inside an action sheet.
 * Times come in and go out as milliseconds; in between, the state is just the two row numbers
 * startRow_ and lastRow_. build turns the given times into rows, didSelectRow updates them and the
 * title, and done turns them back into times for the delegate. Sheets are to be made through
 * create, which runs build once a shared pointer exists.
 */
#include "UI/ClassList/Views/CourseActionSheet.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(CourseActionSheet, ui::ActionSheet)

namespace {

// Row 0 of the wheels stands for 06:00 and 30 minutes, and each further row adds 5 minutes. The
// conversions in build, the row titles and done share these values and must stay inverse to each
// other.
constexpr int kFirstStartMinute = 360;
constexpr int kFirstDurationMinutes = 30;
constexpr int kStep = 5;
constexpr double kMinute = 60 * 1000;

// Drops a started minute: 29,130,000 ms is 485.5 minutes and gives 485.
long long wholeMinutes(double milliseconds) { return static_cast<long long>(std::trunc(milliseconds / 1000 / 60)); }

}  // namespace

// Takes minutes since midnight: 485 and 580 give 08:05 and 09:40. Hours do not wrap, so 1450 reads
// 24:10.
std::string CourseActionSheet::spanText(long long startMinutes, long long endMinutes, const char* separator) {
  return base::format("%02d:%02d%s%02d:%02d", static_cast<int>(startMinutes / 60), static_cast<int>(startMinutes % 60),
                      separator, static_cast<int>(endMinutes / 60), static_cast<int>(endMinutes % 60));
}

CourseActionSheet::CourseActionSheet() = default;
CourseActionSheet::CourseActionSheet(std::string title, std::weak_ptr<ui::ActionSheetDelegate> delegate,
                                     const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                                     const std::vector<std::string>& otherButtonTitles)
    : ui::ActionSheet(std::move(title), std::move(delegate), cancelButtonTitle, destructiveButtonTitle,
                      otherButtonTitles) {}
CourseActionSheet::~CourseActionSheet() = default;

std::shared_ptr<CourseActionSheet> CourseActionSheet::create(std::string title,
                                                             std::weak_ptr<ui::ActionSheetDelegate> delegate,
                                                             const std::string& cancelButtonTitle,
                                                             const std::string& destructiveButtonTitle,
                                                             const std::vector<std::string>& otherButtonTitles,
                                                             double startTime, double continueTime) {
  auto sheet = base::make<CourseActionSheet>(std::move(title), std::move(delegate), cancelButtonTitle,
                                             destructiveButtonTitle, otherButtonTitles);
  // Separate from the constructor because build calls shared_from_this().
  sheet->build(startTime, continueTime);
  return sheet;
}

void CourseActionSheet::build(double startTime, double continueTime) {
  startTimeValue_ = startTime;
  continueTimeValue_ = continueTime;
  // Both times must be above zero to count as given; a start of 0 leaves the rows as they were and
  // the title at its initial text.
  const bool given = startTime > 0 && continueTime > 0;
  if (given) {
    // A start of 28,800,000 ms (480 minutes) gives (480 - 360) / 5 = row 24; a duration of
    // 5,700,000 ms (95 minutes) gives 19 - 6 = row 13.
    startRow_ = static_cast<int>(std::trunc((startTime - kFirstStartMinute * kMinute) / (kStep * kMinute)));
    lastRow_ = static_cast<int>(std::trunc(continueTime / 1000 / 60 / kStep - kFirstDurationMinutes / kStep));
  }
  const bool onWheels = startRow_ >= 0 && startRow_ < kStartRows && lastRow_ >= 0 && lastRow_ < kDurationRows;
  // Rows beside the wheels would make Done report a time the wheels do not show.
  if (!onWheels) startRow_ = lastRow_ = 0;

  auto self = std::static_pointer_cast<CourseActionSheet>(shared_from_this());
  beginTimePiker_ = ui::PickerView::create(gfx::Rect());
  beginTimePiker_->setDataSource(std::weak_ptr<ui::PickerViewDataSource>(self));
  beginTimePiker_->setDelegate(std::weak_ptr<ui::PickerViewDelegate>(self));
  beginTimePiker_->setShowsSelectionIndicator(true);
  const gfx::Size size = beginTimePiker_->sizeThatFits(gfx::Size());
  beginTimePiker_->setFrame(gfx::Rect(0, kToolbarHeight, size.width, size.height));
  // The rows must be loaded from the data source before selectRow can turn to one of them.
  beginTimePiker_->reloadAllComponents();

  // The toolbar belongs to the sheet, so its handlers hold the sheet weakly to avoid a cycle.
  std::weak_ptr<CourseActionSheet> weak = self;
  setCancelDoneToolbar(
      [weak] {
        if (auto me = weak.lock()) me->cancelSelectTime();
      },
      [weak] {
        if (auto me = weak.lock()) me->done();
      });
  // Created without a size; buildFace places it once the toolbar's width is known.
  titleLabel_ = ui::Label::create(gfx::Rect());
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  // A red light enough to read at 4.5:1 on the sheet's dark bar.
  titleLabel_->setTextColor(gfx::Color::fromRGB255(255, 110, 110));
  titleLabel_->setFont(gfx::Font::systemFont(14));
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  titleLabel_->setText(kInitialSpan);
  toolbar()->addSubview(titleLabel_);

  // Times that fall outside the wheels are not shown in the title either, so it cannot contradict
  // the rows reset to 0.
  if (given && onWheels) {
    beginTimePiker_->selectRow(startRow_, 0, false);
    beginTimePiker_->selectRow(lastRow_, 1, false);
    titleLabel_->setText(spanText(wholeMinutes(startTime), wholeMinutes(startTime + continueTime)));
  }
  addAccessoryView(beginTimePiker_);
}

void CourseActionSheet::buildFace(const gfx::Rect& bounds) {
  // The base class lays out first, because the title's width is taken from the toolbar: 320 points
  // wide leaves 220, with 50 free on either side.
  ui::ActionSheet::buildFace(bounds);
  if (toolbar() && titleLabel_) titleLabel_->setFrame(gfx::Rect(50, 13, toolbar()->bounds().width() - 100, 15));
}

std::string CourseActionSheet::startRowTitle(int row) {
  const int minutes = kFirstStartMinute + kStep * row;
  return base::format("%02d:%02d", minutes / 60, minutes % 60);
}

// Row 0 reads 30分钟, row 6 (60 minutes) 1小时 and row 13 (95 minutes) 1小时35分钟.
std::string CourseActionSheet::durationRowTitle(int row) {
  const int minutes = kFirstDurationMinutes + kStep * row;
  if (minutes < 60) return base::format("%d分钟", minutes);
  if (minutes % 60 == 0) return base::format("%d小时", minutes / 60);
  return base::format("%d小时%d分钟", minutes / 60, minutes % 60);
}

int CourseActionSheet::numberOfComponentsInPickerView(ui::PickerView&) { return 2; }

// Component 0 is the start wheel, component 1 the duration wheel; titleForRow and didSelectRow
// follow the same order.
int CourseActionSheet::numberOfRowsInComponent(ui::PickerView&, int component) {
  return component == 0 ? kStartRows : kDurationRows;
}

double CourseActionSheet::widthForComponent(ui::PickerView&, int) { return kComponentWidth; }

double CourseActionSheet::rowHeightForComponent(ui::PickerView&, int) { return kRowHeight; }

std::string CourseActionSheet::titleForRow(ui::PickerView&, int row, int component) {
  return component == 0 ? startRowTitle(row) : durationRowTitle(row);
}

void CourseActionSheet::didSelectRow(ui::PickerView&, int row, int component) {
  if (component == 0) {
    startRow_ = row;
  } else {
    lastRow_ = row;
  }
  // Computed from both rows, since moving either wheel shifts the end: rows 24 and 13 give 480 and
  // 575, shown as 08:00 and 09:35.
  const long long start = kFirstStartMinute + kStep * startRow_;
  titleLabel_->setText(spanText(start, start + kFirstDurationMinutes + kStep * lastRow_));
}

// Reports start, end and duration in that order: rows 24 and 13 give 28,800,000, 34,500,000 and
// 5,700,000 ms.
void CourseActionSheet::done() {
  const long long start = (kStep * startRow_ + kFirstStartMinute) * 60LL * 1000;
  const long long duration = (kStep * lastRow_ + kFirstDurationMinutes) * 60LL * 1000;
  // Keeps the sheet alive to the end of the method even if the delegate drops its last reference
  // during confirm.
  auto hold = std::static_pointer_cast<CourseActionSheet>(shared_from_this());
  if (auto delegate = actionSheetDelegete_.lock()) {
    delegate->confirm(static_cast<double>(start), static_cast<double>(start + duration), static_cast<double>(duration));
  }
  dismissWithClickedButtonIndex(kCloseIndex, true);
}

// Closes with the same index as done, so the call to confirm is what tells a choice from a cancel.
void CourseActionSheet::cancelSelectTime() { dismissWithClickedButtonIndex(kCloseIndex, true); }
