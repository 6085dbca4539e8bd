// A row of the theater's all-channels list: the channel's cover and name and its first two
// programmes, each as a line "HH:mm  <title>" in the device's time zone. The card is 80 points
// high in an 85-point row. Taps are the list's.
#pragma once

#include <memory>
#include <string>

#include "UI/Theater/Views/TheaterCardCell.h"

class DMChannel;
class DMSchedule;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class TheaterChanelCell : public TheaterCardCell {
  BASE_DECLARE_CLASS(TheaterChanelCell)

 public:
  static constexpr const char* kIdentifier = "TheaterChanelCell";

  TheaterChanelCell();
  TheaterChanelCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TheaterChanelCell() override;
  void didInit() override;

  static double cellHeight() { return 85; }
  // A programme's line: its start as "HH:mm", two blanks, its video's name; "" without a
  // video (the time is never shown alone).
  static std::string scheduleLine(const DMSchedule& schedule);

  // A null channel leaves the card as it was; the index changes nothing.
  void updateChannelWithData(const std::shared_ptr<DMChannel>& channel, std::size_t index);
  void setChannelName(ui::Label& label, const std::shared_ptr<DMSchedule>& schedule);

  ui::ImageView* channelCover() const { return channelCover_.get(); }
  ui::Label* channelNameLab() const { return channelNameLab_.get(); }
  ui::Label* channel1() const { return channel1_.get(); }
  ui::Label* channel2() const { return channel2_.get(); }

 private:
  std::shared_ptr<ui::ImageView> channelCover_;
  std::shared_ptr<ui::View> divider_;
  std::shared_ptr<ui::Label> channelNameLab_;
  std::shared_ptr<ui::Label> channel1_;
  std::shared_ptr<ui::Label> channel2_;
};
