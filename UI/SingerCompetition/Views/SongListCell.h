// One song of a list of a contestant's songs: the play button with the title (in the title
// song's colour when it is the title song), a like button with the count, and a forward button
// or, on the contestant's own list, an expand button that opens the title-song and delete
// bubble. It plays on the shared music player; a press on the song that plays leaves it
// playing. Everything else goes to the delegate.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/SingerCompetition/Views/LineBoundsCell.h"

namespace ui {
class Button;
}  // namespace ui
class DMPersonalSpace;
class SongListCell;
class SongOperationView;
class TabrinButton;
class TabrinHorizontalButton;

class SongListCellDelegate {
 public:
  virtual ~SongListCellDelegate() = default;
  virtual void didPressMainSongButton(SongListCell& cell) = 0;
  virtual void didPressDeleteButton(SongListCell& cell) = 0;
  virtual void didPressExpandButton(SongListCell& cell) = 0;
  virtual void didPressForwardButton(SongListCell& cell) = 0;
  virtual void didPressLoveButton(SongListCell& cell) = 0;
};

class SongListCell : public LineBoundsCell, public AudioDataSource {
  BASE_DECLARE_CLASS(SongListCell)

 public:
  static constexpr const char* kIdentifier = "SongListCell";

  SongListCell();
  // initWithEditMode:isMyself:width:reuseIdentifier:
  SongListCell(bool editMode, bool isMyself, double width, std::string reuseIdentifier);
  ~SongListCell() override;
  void didInit() override;

  static double cellNormalHeight() { return 50; }
  static double cellSelectedHeight() { return 85; }

  void updateWithData(const std::shared_ptr<DMPersonalSpace>& song, bool isMainSong, bool expanded);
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

  std::shared_ptr<SongListCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SongListCellDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<DMPersonalSpace>& musicSpace() const { return musicSpace_; }
  void setMusicSpace(std::shared_ptr<DMPersonalSpace> song) { musicSpace_ = std::move(song); }

  TabrinHorizontalButton* playBtn() const { return playBtn_.get(); }
  SongOperationView* operationView() const { return operationView_.get(); }
  TabrinButton* loveBtn() const { return loveBtn_.get(); }
  TabrinButton* forwardBtn() const { return forwardBtn_.get(); }
  ui::Button* expandBtn() const { return expandBtn_.get(); }

 private:
  bool editMode_ = false;
  bool isMyself_ = false;
  double width_ = 320;
  std::shared_ptr<TabrinHorizontalButton> playBtn_;
  std::shared_ptr<SongOperationView> operationView_;
  std::shared_ptr<TabrinButton> loveBtn_;
  std::shared_ptr<TabrinButton> forwardBtn_;
  std::shared_ptr<ui::Button> expandBtn_;
  std::weak_ptr<SongListCellDelegate> delegate_;
  std::shared_ptr<DMPersonalSpace> musicSpace_;
};
