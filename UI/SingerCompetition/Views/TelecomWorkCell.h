// One work of a contestant's works list: a timeline line and dot with "于<time> 上传了<kind>",
// then a song's play button with its title, or a photo's or video's thumbnail; on the right a
// like button with the count and "转发", or on the contestant's own page an expand button (a
// singer-contest song row opens the title-song and delete bubble below it; every other row
// deletes at once). The row plays songs on the shared music player itself and leaves likes,
// forwards, title-song changes and deletes to its delegate.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"
#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/SingerCompetition/Views/LineBoundsCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class DMPersonalSpace;
class SongOperationView;
class TabrinButton;
class TabrinHorizontalButton;
class TelecomWorkCell;

class TelecomWorkCellDelegate {
 public:
  virtual ~TelecomWorkCellDelegate() = default;
  virtual void didPressLoveButton(TelecomWorkCell& cell) = 0;
  virtual void didPressForwardButton(TelecomWorkCell& cell) = 0;
  virtual void didPressExpandButton(TelecomWorkCell& cell) = 0;
  virtual void didPressMainSongButton(TelecomWorkCell& cell) = 0;
  virtual void didPressDeleteButton(TelecomWorkCell& cell) = 0;
};

class TelecomWorkCell : public LineBoundsCell, public AudioDataSource {
  BASE_DECLARE_CLASS(TelecomWorkCell)

 public:
  static constexpr const char* kIdentifier = "TelecomWorkCell";
  static constexpr double kSongHeight = 67;
  static constexpr double kMediaHeight = 140;
  static constexpr double kExtendHeight = 105;

  TelecomWorkCell();
  // initWithEditMode:mainMusicControl:width:reuseIdentifier:
  TelecomWorkCell(bool editMode, bool mainMusicControl, double width, std::string reuseIdentifier);
  ~TelecomWorkCell() override;
  void didInit() override;

  static double cellHeight(const DMPersonalSpace& work);
  static double cellExtendHeight() { return kExtendHeight; }
  double leftMargin() const override { return 16; }

  void updateWithWork(const std::shared_ptr<DMPersonalSpace>& work) { (void)work; }
  void updateWithData(const std::shared_ptr<DMPersonalSpace>& work, bool isMainSong, bool expanded);
  void setMainMusic(bool isMain);
  void setPlaying(bool playing);
  void updatePlayState();

  // AudioDataSource
  std::string identifier() const override;
  void playStateChanged(AudioPlayerManager& player) override;
  void playFinished(AudioPlayerManager& player, bool successfully, float duration) override;

  void actionPlay();
  void actionLove();
  void actionForward();
  void actionExpand();
  void actionMain();
  void actionDelete();
  void actionTap();

  void layoutSubviews() override;

  std::shared_ptr<TelecomWorkCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TelecomWorkCellDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<DMPersonalSpace>& curSpace() const { return curSpace_; }
  void setCurSpace(std::shared_ptr<DMPersonalSpace> space) { curSpace_ = std::move(space); }
  bool editingMode() const { return editingMode_; }
  int attachmentType() const { return attachmentType_; }

  TabrinHorizontalButton* playBtn() const { return playBtn_.get(); }
  SongOperationView* operationView() const { return operationView_.get(); }
  TabrinButton* loveBtn() const { return loveBtn_.get(); }
  TabrinButton* forwardBtn() const { return forwardBtn_.get(); }
  ui::Button* expandBtn() const { return expandBtn_.get(); }
  ui::Label* timeLabel() const { return timeLabel_.get(); }
  ui::ImageView* thumbnailView() const { return imageView_.get(); }
  ui::ImageView* tagView() const { return tagView_.get(); }

 private:
  bool editingMode_ = false;
  bool mainMusicControl_ = false;
  double width_ = 320;
  std::shared_ptr<TabrinHorizontalButton> playBtn_;
  std::shared_ptr<SongOperationView> operationView_;
  std::shared_ptr<TabrinButton> loveBtn_;
  std::shared_ptr<TabrinButton> forwardBtn_;
  std::shared_ptr<ui::Button> expandBtn_;
  std::weak_ptr<TelecomWorkCellDelegate> delegate_;
  std::shared_ptr<ui::View> leftView_;
  std::shared_ptr<ui::ImageView> circleView_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::ImageView> tagView_;
  int attachmentType_ = 0;
  std::shared_ptr<DMPersonalSpace> curSpace_;
};
