// A row of the theater's hot list: the card of a hot channel's current programme, with the
// programme's cover (the channel's when the video has none) and a tips badge, the video's
// name and length, the channel's viewer count and the video's summary. The card is 100 points
// high in a 105-point row, so the rows stand apart. Taps are the list's.
#pragma once

#include <memory>
#include <string>

#include "UI/Theater/Views/TheaterCardCell.h"

class DMChannel;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class TheaterLiveCell : public TheaterCardCell {
  BASE_DECLARE_CLASS(TheaterLiveCell)

 public:
  static constexpr const char* kIdentifier = "TheaterLiveCell";

  TheaterLiveCell();
  TheaterLiveCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TheaterLiveCell() override;
  void didInit() override;

  static double cellHeight() { return 105; }
  // A video's length (milliseconds as text) as "mm分ss秒"; from an hour on the hours lead and
  // the seconds go, "h小时mm分". Below a second is dropped; what is not a length reads as 0.
  static std::string programTimeText(const std::string& durationMilliseconds);

  // The card of `channel`'s first programme; the index is the row's and changes nothing.
  void updateWithData(const std::shared_ptr<DMChannel>& channel, std::size_t index);

  ui::ImageView* liveCover() const { return liveCover_.get(); }
  ui::ImageView* liveTipImage() const { return liveTipImage_.get(); }
  ui::Label* liveNameLab() const { return liveNameLab_.get(); }
  ui::Label* programTimeLong() const { return programTimeLong_.get(); }
  ui::Label* liveUserCount() const { return liveUserCount_.get(); }
  ui::Label* programSummary() const { return programSummary_.get(); }
  // The picture path the cover was last asked to show (before the download host is added).
  const std::string& coverPath() const { return coverPath_; }

 private:
  std::shared_ptr<ui::ImageView> liveCover_;
  std::shared_ptr<ui::ImageView> liveTipImage_;
  std::shared_ptr<ui::Label> liveNameLab_;
  std::shared_ptr<ui::Label> programTimeLong_;
  std::shared_ptr<ui::ImageView> viewerIcon_;
  std::shared_ptr<ui::Label> liveUserCount_;
  std::shared_ptr<ui::Label> programSummary_;
  std::string coverPath_;
};
