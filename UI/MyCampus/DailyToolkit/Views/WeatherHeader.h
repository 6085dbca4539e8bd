// The weather at the top of the life-helper board: the city, today's big slot (date line,
// picture, weather and temperature) and the two following days in two small slots. Built in
// code under the interface name "WeatherHeader" (INTERFACE_REGISTER), with its thirteen
// outlets; the layout is drawn on a 310 x 243 plan and scales with the header's frame.
//
// From a result: the day the header treats as today is the one the network clock is in,
// counted in whole days from the result's "date_y" (never before the first entry, never after
// the last); slot 0 shows that day, slots 1 and 2 the next two where the list has them. Slot
// 0's picture follows the hour: the morning code before 12, the afternoon code from 12 on,
// unless the afternoon code is 99.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}
class WeatherInfo;
class WeatherResult;

class WeatherHeader : public ui::View {
  BASE_DECLARE_CLASS(WeatherHeader)

 public:
  static constexpr const char* kNibName = "WeatherHeader";
  static constexpr double kPlanWidth = 310;
  static constexpr double kPlanHeight = 243;

  WeatherHeader();
  ~WeatherHeader() override;

  // A fresh header through the interface registry (the file's last top-level object).
  static std::shared_ptr<WeatherHeader> loadFromNib();
  // Makes the subviews and empties the three slots.
  void awakeFromNib();
  // While there is no weather to show: a line or two over the card saying why (and what to
  // do), in place of the empty slots; "" takes it away. A result with weather takes it away too.
  void showNotice(const std::string& text);
  const std::shared_ptr<ui::Label>& noticeLabel() const { return noticeLabel_; }

  void updateWithWeatherResult(const std::shared_ptr<WeatherResult>& result);
  void updateWithWeatherList(const std::vector<std::shared_ptr<WeatherInfo>>& list, std::size_t currentIndex);
  void updateWeather0(const std::shared_ptr<WeatherInfo>& weather);
  void updateWeather1(const std::shared_ptr<WeatherInfo>& weather);
  void updateWeather2(const std::shared_ptr<WeatherInfo>& weather);
  void updateWeatherImageView(ui::ImageView& imageView, const WeatherInfo& weather, bool realtime);
  // The picture of a weather code; "" for none (below 0, above 31, or not a number: 0).
  static std::string imageNameForType(const std::string& type);

  void layoutSubviews() override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

  const std::shared_ptr<ui::Label>& cityLabel() const { return cityLabel_; }
  const std::shared_ptr<ui::Label>& date0Label() const { return date0Label_; }
  const std::shared_ptr<ui::Label>& date1Label() const { return date1Label_; }
  const std::shared_ptr<ui::Label>& date2Label() const { return date2Label_; }
  const std::shared_ptr<ui::ImageView>& weather0ImageView() const { return weather0ImageView_; }
  const std::shared_ptr<ui::ImageView>& weather1ImageView() const { return weather1ImageView_; }
  const std::shared_ptr<ui::ImageView>& weather2ImageView() const { return weather2ImageView_; }
  const std::shared_ptr<ui::Label>& weather0Label() const { return weather0Label_; }
  const std::shared_ptr<ui::Label>& weather1Label() const { return weather1Label_; }
  const std::shared_ptr<ui::Label>& weather2Label() const { return weather2Label_; }
  const std::shared_ptr<ui::Label>& temp0Label() const { return temp0Label_; }
  const std::shared_ptr<ui::Label>& temp1Label() const { return temp1Label_; }
  const std::shared_ptr<ui::Label>& temp2Label() const { return temp2Label_; }
  // The picture each slot shows now, by name ("" for none), for tests and logs.
  const std::string& imageNameOf(const ui::ImageView& imageView) const;

 private:
  void place(const std::shared_ptr<ui::View>& view, const gfx::Rect& plan);
  void updateSlot(ui::ImageView& image, ui::Label& weather, ui::Label& temp,
                  const std::shared_ptr<WeatherInfo>& info, bool realtime);

  std::shared_ptr<ui::Label> cityLabel_, date0Label_, date1Label_, date2Label_;
  std::shared_ptr<ui::ImageView> weather0ImageView_, weather1ImageView_, weather2ImageView_;
  std::shared_ptr<ui::Label> weather0Label_, weather1Label_, weather2Label_;
  std::shared_ptr<ui::Label> temp0Label_, temp1Label_, temp2Label_;
  std::shared_ptr<ui::Label> noticeLabel_;
  std::vector<std::pair<std::weak_ptr<ui::View>, gfx::Rect>> plan_;
  std::vector<std::pair<const ui::ImageView*, std::string>> shown_;
};

// Every "℃~" turned into "~": "25℃~18℃" reads "25~18℃".
std::string displayTemperature(const std::string& temp);
