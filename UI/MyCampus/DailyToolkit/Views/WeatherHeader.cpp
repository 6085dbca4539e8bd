/*
 * Draws the weather card from a fixed plan of positions that is scaled to the real bounds.
 * awakeFromNib() creates the labels and pictures and must run before an update method touches
 * them. updateWithWeatherResult() works out which forecast entry belongs to today and fills three
 * slots from there on. A notice and the weather take turns: showNotice() switches between them,
 * and drawRect() looks at the notice's visibility to decide whether to paint the lower band.
 */
#include "UI/MyCampus/DailyToolkit/Views/WeatherHeader.h"

#include <cmath>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "Toolkit/DateExtends.h"
#include "UI/MyCampus/DailyToolkit/Models/WeatherInfo.h"
#include "UI/MyCampus/DailyToolkit/Models/WeatherResult.h"

BASE_REGISTER_CLASS(WeatherHeader, ui::View)

namespace {

constexpr double kWeatherDaySeconds = 86400;
// A second image code of 99 keeps the first one all day.
constexpr int kWeatherNoAfternoonCode = 99;
constexpr int kWeatherAfternoonHour = 12;

// The weekday names by the calendar's weekday field (1 is Sunday).
constexpr const char* kWeatherWeekdays[] = {"", "周日", "周一", "周二", "周三", "周四", "周五", "周六"};

// A long text shrinks to its label's width by default; the notice turns this off because it wraps
// instead.
std::shared_ptr<ui::Label> makeWeatherLabel(double size, bool bold, const gfx::Color& color,
                                     gfx::TextAlignment alignment = gfx::TextAlignment::Left) {
  auto label = ui::Label::create();
  label->setBackgroundColor(gfx::Color::clear());
  label->setFont(bold ? gfx::Font::boldSystemFont(size) : gfx::Font::systemFont(size));
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  label->setAdjustsFontSizeToFitWidth(true);
  return label;
}

std::shared_ptr<ui::ImageView> makeWeatherImageView() {
  auto view = ui::ImageView::create();
  view->setContentMode(ui::ContentMode::ScaleAspectFit);
  view->setBackgroundColor(gfx::Color::clear());
  return view;
}

INTERFACE_REGISTER(WeatherHeader, [] {
  ui::Interface ui;
  auto header = base::make<WeatherHeader>();
  // Must come before the outlets are filled, as it creates the views that the accessors hand out.
  header->awakeFromNib();
  ui.topLevel.push_back(header);
  ui.outlets["cityLabel"] = header->cityLabel();
  ui.outlets["date0Label"] = header->date0Label();
  ui.outlets["date1Label"] = header->date1Label();
  ui.outlets["date2Label"] = header->date2Label();
  ui.outlets["weather0ImageView"] = header->weather0ImageView();
  ui.outlets["weather1ImageView"] = header->weather1ImageView();
  ui.outlets["weather2ImageView"] = header->weather2ImageView();
  ui.outlets["weather0Label"] = header->weather0Label();
  ui.outlets["weather1Label"] = header->weather1Label();
  ui.outlets["weather2Label"] = header->weather2Label();
  ui.outlets["temp0Label"] = header->temp0Label();
  ui.outlets["temp1Label"] = header->temp1Label();
  ui.outlets["temp2Label"] = header->temp2Label();
  return ui;
})

}  // namespace

// Drops the first of two degree signs to save width: "25℃~18℃" becomes "25~18℃". A single
// temperature stays as it is.
std::string displayTemperature(const std::string& temp) { return base::replaceAll(temp, "℃~", "~"); }

WeatherHeader::WeatherHeader() : ui::View(gfx::Rect(0, 0, kPlanWidth, kPlanHeight)) {}
WeatherHeader::~WeatherHeader() = default;

// Null when the interface's last top-level object is not a WeatherHeader, so callers need to
// check.
std::shared_ptr<WeatherHeader> WeatherHeader::loadFromNib() {
  return std::dynamic_pointer_cast<WeatherHeader>(ui::InterfaceRegistry::load(kNibName).lastTopLevel());
}

// Records the view's rectangle in plan units for layoutSubviews() and adds it to the card. Views
// added later lie above earlier ones, which is why the notice is placed last.
void WeatherHeader::place(const std::shared_ptr<ui::View>& view, const gfx::Rect& plan) {
  plan_.emplace_back(view, plan);
  addSubview(view);
}

void WeatherHeader::awakeFromNib() {
  setBackgroundColor(gfx::Color::fromRGB255(64, 136, 214));
  const gfx::Color white = gfx::Color::white();
  const gfx::Color pale = gfx::Color::fromRGB255(224, 238, 252);
  // The city and today's date line, top left.
  cityLabel_ = makeWeatherLabel(22, true, white);
  place(cityLabel_, gfx::Rect(16, 12, 190, 28));
  date0Label_ = makeWeatherLabel(14, false, pale);
  place(date0Label_, gfx::Rect(16, 42, 190, 18));
  // Today: a big picture on the left, weather and temperature beside it.
  weather0ImageView_ = makeWeatherImageView();
  place(weather0ImageView_, gfx::Rect(22, 66, 92, 88));
  temp0Label_ = makeWeatherLabel(32, true, white);
  place(temp0Label_, gfx::Rect(128, 72, 170, 42));
  weather0Label_ = makeWeatherLabel(17, false, white);
  place(weather0Label_, gfx::Rect(130, 118, 168, 22));
  // The next two days, side by side under the divider.
  const char* captions[] = {"明天", "后天"};
  // Pointers to the members, so that the loop can create each column's views and store them in the
  // fields they belong to.
  std::shared_ptr<ui::Label>* dates[] = {&date1Label_, &date2Label_};
  std::shared_ptr<ui::ImageView>* images[] = {&weather1ImageView_, &weather2ImageView_};
  std::shared_ptr<ui::Label>* weathers[] = {&weather1Label_, &weather2Label_};
  std::shared_ptr<ui::Label>* temps[] = {&temp1Label_, &temp2Label_};
  for (int i = 0; i < 2; ++i) {
    // The left edge of the column: 0 for tomorrow, half the plan's width for the day after.
    const double x = i * kPlanWidth / 2;
    *dates[i] = makeWeatherLabel(13, false, pale);
    (*dates[i])->setText(captions[i]);
    place(*dates[i], gfx::Rect(x + 14, 170, 60, 16));
    *images[i] = makeWeatherImageView();
    place(*images[i], gfx::Rect(x + 12, 190, 44, 44));
    *weathers[i] = makeWeatherLabel(13, false, white);
    place(*weathers[i], gfx::Rect(x + 62, 192, 86, 18));
    *temps[i] = makeWeatherLabel(15, true, white);
    place(*temps[i], gfx::Rect(x + 62, 212, 86, 20));
  }
  // The notice sits over the whole card, centred.
  noticeLabel_ = makeWeatherLabel(16, false, white);
  // Zero lines means no limit, which the notices with a line break in them need.
  noticeLabel_->setNumberOfLines(0);
  noticeLabel_->setAdjustsFontSizeToFitWidth(false);
  noticeLabel_->setTextAlignment(gfx::TextAlignment::Center);
  noticeLabel_->setHidden(true);
  place(noticeLabel_, gfx::Rect(20, 60, kPlanWidth - 40, 110));
  // Starts the slots with empty texts until a forecast arrives.
  updateWeather0(nullptr);
  updateWeather1(nullptr);
  updateWeather2(nullptr);
  setNeedsLayout();
}

// An empty text takes the notice away and brings the captions back; any other text does the
// reverse.
void WeatherHeader::showNotice(const std::string& text) {
  if (!noticeLabel_) return;
  noticeLabel_->setText(text);
  noticeLabel_->setHidden(text.empty());
  // The next days' captions belong to weather shown; with a notice they would caption nothing.
  for (const auto& caption : {date1Label_, date2Label_}) caption->setHidden(!text.empty());
  // The band is painted in drawRect() and depends on the notice, so a changed notice needs a
  // repaint as well.
  setNeedsDisplay();
}

// Width and height scale separately. On a card twice as wide as the plan but of the same height,
// the city label goes from x 16, width 190 to x 32, width 380, with its y and height unchanged.
void WeatherHeader::layoutSubviews() {
  const gfx::Rect b = bounds();
  const double sx = b.width() / kPlanWidth, sy = b.height() / kPlanHeight;
  for (const auto& [weak, plan] : plan_) {
    // The plan does not own its views, so an entry whose view is gone is skipped.
    if (auto view = weak.lock())
      view->setFrame(gfx::Rect(plan.minX() * sx, plan.minY() * sy, plan.width() * sx, plan.height() * sy));
  }
}

void WeatherHeader::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  const gfx::Rect b = bounds();
  const double sy = b.height() / kPlanHeight;
  // A sky from deep to a lighter blue, dark enough everywhere for its white and pale words, and
  // the band of the next days a little darker.
  context.save();
  // The clip is meant for the gradient alone and is undone by the restore() after it.
  context.clipToRect(b);
  context.drawLinearGradient({{0, gfx::Color::fromRGB255(26, 82, 160)}, {1, gfx::Color::fromRGB255(40, 102, 182)}},
                             gfx::Point(0, 0), gfx::Point(0, b.height()));
  context.restore();
  // The band of the next days belongs to weather shown.
  if (noticeLabel_ && !noticeLabel_->isHidden()) return;
  context.setFillColor(gfx::Color::fromRGB255(20, 60, 120).withAlpha(0.18));
  // The band begins at plan height 162 and runs to the bottom edge; at twice the height it starts
  // at 324. The dividing lines move with the scale too, but stay 1 thick.
  context.fillRect(gfx::Rect(0, 162 * sy, b.width(), b.height() - 162 * sy));
  context.setFillColor(gfx::Color::white().withAlpha(0.45));
  context.fillRect(gfx::Rect(0, 162 * sy, b.width(), 1));
  context.fillRect(gfx::Rect(b.width() / 2, 172 * sy, 1, 60 * sy));
}

// Picks today's entry by counting whole days from the forecast's own date, so a cached forecast
// moves on by itself as days pass. A null result changes nothing.
void WeatherHeader::updateWithWeatherResult(const std::shared_ptr<WeatherResult>& result) {
  if (!result) return;
  cityLabel_->setText(result->city);
  base::DateFormatter formatter("yyyy年M月d日");
  const std::optional<double> parsed = formatter.dateFromString(result->date_y);
  // The city name is already set by now, but the notice is left alone, since there is no weather
  // to put in its place.
  if (result->weatherList.empty()) return;
  showNotice("");
  // Without a readable date the day is not known: the first entry shows, with no date line.
  const double base = parsed.value_or(0);
  // Network time is used rather than the phone's clock, so a wrongly set clock does not choose the
  // wrong day.
  const double elapsed = TabrinNetClock::networkTime() - base;
  std::size_t index = 0;
  // With 180000 seconds gone, 180000 / 86400 is 2.08, so entry 2 is today's. A date still ahead
  // gives a negative span, which must not be cast to an unsigned index, and entry 0 is used.
  if (parsed && elapsed >= 0) index = static_cast<std::size_t>(std::floor(elapsed / kWeatherDaySeconds));
  // A forecast that has run out shows its last entry: index 9 in a list of six becomes 5. The list
  // is known not to be empty here, so size() - 1 cannot wrap round.
  if (index >= result->weatherList.size()) index = result->weatherList.size() - 1;
  if (parsed) {
    // The date line is computed from the entry that is shown, not from the clock, so after the
    // clamp above it still names the day the weather belongs to.
    const base::DateComponents day = DateExtends::dateComponents(base + static_cast<double>(index) * kWeatherDaySeconds);
    // A weekday outside 1 to 7 falls back to the table's empty first name, which keeps the index
    // in bounds.
    const int weekday = day.weekday >= 1 && day.weekday <= 7 ? day.weekday : 0;
    date0Label_->setText(base::format("%d日 %@", day.day, kWeatherWeekdays[weekday]));
  } else {
    date0Label_->setText("");
  }
  updateWithWeatherList(result->weatherList, index);
}

void WeatherHeader::updateWithWeatherList(const std::vector<std::shared_ptr<WeatherInfo>>& list,
                                          std::size_t currentIndex) {
  // The bounds are tested for each slot because fewer than three days may be left: with index 4 of
  // six entries, the first two slots are filled and the third has no entry.
  if (currentIndex < list.size()) updateWeather0(list[currentIndex]);
  if (currentIndex + 1 < list.size()) updateWeather1(list[currentIndex + 1]);
  if (currentIndex + 2 < list.size()) updateWeather2(list[currentIndex + 2]);
}

void WeatherHeader::updateSlot(ui::ImageView& image, ui::Label& weather, ui::Label& temp,
                               const std::shared_ptr<WeatherInfo>& info, bool realtime) {
  if (!info) {
    weather.setText("");
    temp.setText("");
    return;
  }
  updateWeatherImageView(image, *info, realtime);
  weather.setText(info->weather);
  temp.setText(displayTemperature(info->temp));
}

void WeatherHeader::updateWeather0(const std::shared_ptr<WeatherInfo>& weather) {
  // Today's slot alone passes true, as the hour of the day matters just for its picture; the later
  // days keep their first one.
  updateSlot(*weather0ImageView_, *weather0Label_, *temp0Label_, weather, true);
}

void WeatherHeader::updateWeather1(const std::shared_ptr<WeatherInfo>& weather) {
  updateSlot(*weather1ImageView_, *weather1Label_, *temp1Label_, weather, false);
}

void WeatherHeader::updateWeather2(const std::shared_ptr<WeatherInfo>& weather) {
  updateSlot(*weather2ImageView_, *weather2Label_, *temp2Label_, weather, false);
}

// Takes the day's first picture, or from 12 o'clock network time the second one if there is one.
// With codes "1" and "7", today shows weather_cloud at 11 and weather_rain from 12 on; with "1"
// and "99" it stays weather_cloud.
void WeatherHeader::updateWeatherImageView(ui::ImageView& imageView, const WeatherInfo& weather, bool realtime) {
  std::string code = weather.imgFrom;
  if (realtime && base::Value(weather.imgTo).intValue() != kWeatherNoAfternoonCode) {
    const base::DateComponents now = DateExtends::dateComponents(TabrinNetClock::networkTime());
    if (now.hour >= kWeatherAfternoonHour) code = weather.imgTo;
  }
  const std::string name = imageNameForType(code);
  // A code without a picture clears the view, so the picture of an earlier forecast does not
  // remain.
  imageView.setImage(name.empty() ? nullptr : gfx::Image::named(name));
  // Remembers the picture's name per view, for imageNameOf(). An existing entry is overwritten, so
  // the list does not grow with repeated updates.
  for (auto& entry : shown_) {
    if (entry.first == &imageView) {
      entry.second = name;
      return;
    }
  }
  shown_.emplace_back(&imageView, name);
}

const std::string& WeatherHeader::imageNameOf(const ui::ImageView& imageView) const {
  // Static because the method returns a reference: a local string would be gone by the time the
  // caller reads it. It answers for a view that has had no picture chosen yet.
  static const std::string none;
  for (const auto& entry : shown_)
    if (entry.first == &imageView) return entry.second;
  return none;
}

// Groups the service's numeric codes into the few pictures there are; 13 and 28, for example, both
// give snow. A number outside the listed cases gives an empty name, which updateWeatherImageView()
// turns into no picture.
std::string WeatherHeader::imageNameForType(const std::string& type) {
  const int code = base::Value(type).intValue();
  switch (code) {
    case 0: return "weather_sun";
    case 1: case 2: return "weather_cloud";
    case 4: case 5: return "weather_thunder";
    case 6: return "weather_sleet";
    case 13: case 14: case 15: case 16: case 17: case 26: case 27: case 28: return "weather_snow";
    case 18: return "weather_fog";
    case 20: case 29: case 30: case 31: return "weather_wind";
    case 3: case 7: case 8: case 9: case 10: case 11: case 12: case 19: case 21: case 22: case 23: case 24:
    case 25:
      return "weather_rain";
    default: return "";
  }
}
