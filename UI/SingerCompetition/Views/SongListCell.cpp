/*
 * Builds a table row once in didInit() for a fixed mode and width, then refills it through
 * updateWithData() for each song it shows. Button presses pass through contest_work_row helpers to
 * the action methods, which call the weakly held delegate, except for play, which goes to the
 * shared music player. The row is also an observer of that player from didInit() until its
 * destructor, and the player's callbacks end in the same updatePlayState() that a refill uses. The
 * bubble exists in edit mode only, so code that touches it tests the pointer first.
 */
#include "UI/SingerCompetition/Views/SongListCell.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Views/TabrinButton.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "UI/SingerCompetition/Views/ContestWorkRow.h"
#include "UI/SingerCompetition/Views/SongOperationView.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(SongListCell, LineBoundsCell)

namespace song_list_cell {
namespace {
constexpr double kButtonY = 15;
constexpr double kButtonHeight = 20;
constexpr double kGap = 4;
}  // namespace
}  // namespace song_list_cell

using namespace song_list_cell;

SongListCell::SongListCell() : SongListCell(false, false, 320, kIdentifier) {}
SongListCell::SongListCell(bool editMode, bool isMyself, double width, std::string reuseIdentifier)
    : LineBoundsCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)),
      editMode_(editMode),
      isMyself_(isMyself),
      width_(width) {}

// Counterpart of the registration at the end of didInit(). It passes the plain pointer because
// shared_from_this() no longer works during destruction.
SongListCell::~SongListCell() { contest_work_row::musicPlayer()->unregisterObserverWithAudioDataSource(this); }

void SongListCell::didInit() {
  LineBoundsCell::didInit();
  auto weak = std::weak_ptr<SongListCell>(std::static_pointer_cast<SongListCell>(shared_from_this()));
  ui::View& content = contentView();
  // x is the right edge of the space still free. Buttons are placed from right to left and the
  // play button takes what remains. At width 320 on another person's row: forward at 270, like at
  // 216, play 212 wide. In edit mode: expand at 290, like at 240, play 240 wide.
  double x = width_;
  bool canSend = !isMyself_;
  if (!editMode_) {
    forwardBtn_ = TabrinButton::create(gfx::Rect(x - 50, kButtonY, 50, kButtonHeight));
    forwardBtn_->setImage(gfx::Image::named("singer_songcell_forward"), ui::kControlStateNormal);
    forwardBtn_->addTarget(weak, contest_work_row::rowAction(weak, &SongListCell::actionForward), ui::kControlEventTouchUpInside);
    contest_work_row::configRightItem(*forwardBtn_, canSend, false);
    content.addSubview(forwardBtn_);
    x -= 50 + (canSend ? kGap : 0);
  } else {
    expandBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x - 30, kButtonY, 30, kButtonHeight));
    expandBtn_->setImage(gfx::Image::named("singer_songcell_expand"), ui::kControlStateNormal);
    expandBtn_->addTarget(weak, contest_work_row::rowAction(weak, &SongListCell::actionExpand), ui::kControlEventTouchUpInside);
    content.addSubview(expandBtn_);
    x -= 30;
    // Edit mode drops the sending look whatever isMyself_ says, so the like button sits flush
    // against the expand button without the 4-point gap.
    canSend = false;
  }
  loveBtn_ = TabrinButton::create(gfx::Rect(x - 50, kButtonY, 50, kButtonHeight));
  loveBtn_->setImage(gfx::Image::named("singer_songcell_love"), ui::kControlStateNormal);
  loveBtn_->addTarget(weak, contest_work_row::rowAction(weak, &SongListCell::actionLove), ui::kControlEventTouchUpInside);
  contest_work_row::configRightItem(*loveBtn_, canSend, true);
  content.addSubview(loveBtn_);
  x -= 50 + (canSend ? kGap : 0);

  playBtn_ = TabrinHorizontalButton::create(gfx::Rect(0, kButtonY, x, kButtonHeight));
  playBtn_->setTextAreaWidth(x - 23);
  playBtn_->titleLabel()->setFont(gfx::Font::systemFont(13));
  playBtn_->titleLabel()->setTextAlignment(gfx::TextAlignment::Left);
  playBtn_->setTitleColor(gfx::Color::fromRGB255(65, 65, 65), ui::kControlStateNormal);
  // The selected state marks the title song, not the song that is playing; updateWithData() sets
  // it from isMainSong.
  playBtn_->setTitleColor(gfx::Color::fromRGB255(221, 159, 89), ui::kControlStateSelected);
  playBtn_->setImage(gfx::Image::named("singer_songcell_play"), ui::kControlStateNormal);
  playBtn_->addTarget(weak, contest_work_row::rowAction(weak, &SongListCell::actionPlay), ui::kControlEventTouchUpInside);
  content.addSubview(playBtn_);

  if (editMode_) {
    // This frame is provisional; layoutSubviews() replaces it.
    operationView_ = SongOperationView::create(gfx::Rect(0, 50, width_, 35));
    operationView_->setBackgroundColor(gfx::Color::clear());
    operationView_->setHidden(true);
    contest_work_row::wireBubble(
        *operationView_, weak, [weak] { if (auto self = weak.lock()) self->actionMain(); },
        [weak] { if (auto self = weak.lock()) self->actionDelete(); },
        [weak] { if (auto self = weak.lock()) self->actionTap(); });
    content.addSubview(operationView_);
  }
  // Comes last because a player callback leads to updatePlayState(), which dereferences playBtn_.
  contest_work_row::musicPlayer()->registerObserverWithAudioDataSource(
      std::static_pointer_cast<SongListCell>(shared_from_this()));
}

void SongListCell::updateWithData(const std::shared_ptr<DMPersonalSpace>& song, bool isMainSong, bool expanded) {
  if (operationView_) {
    operationView_->setIsMainSong(isMainSong);
    // Set on every refill, so a reused row does not keep the open bubble of the song it showed
    // before.
    operationView_->setHidden(!expanded);
  }
  playBtn_->setSelected(isMainSong);
  // Must be stored before updatePlayState() below, which reads musicSpace_ and hands this row over
  // as the audio source. A null song is allowed: it gives an empty title and a count of 0.
  musicSpace_ = song;
  playBtn_->setTitle(song ? contest_work_row::workTitle(*song) : std::string(), ui::kControlStateNormal);
  loveBtn_->setTitle(base::format("%d", song ? song->commendationCount : 0), ui::kControlStateNormal);
  updatePlayState();
}

// Derived from the song and not from the row, so it changes when the row is refilled. It is empty
// while there is no song.
std::string SongListCell::identifier() const {
  return musicSpace_ ? contest_work_row::workIdentifier(*musicSpace_) : std::string();
}

void SongListCell::setPlaying(bool playing) { contest_work_row::setPlayImage(*playBtn_, playing); }

void SongListCell::updatePlayState() { contest_work_row::showPlayState(*this, *playBtn_, *this, musicSpace_ != nullptr); }

void SongListCell::playStateChanged(AudioPlayerManager&) { updatePlayState(); }

void SongListCell::playFinished(AudioPlayerManager& player, bool successfully, float) {
  // Reacts only to a failed end of this row's own playback; a successful end changes nothing here.
  if (musicSpace_ && player.isUsingAudioDataSource(*this) && !successfully) contest_work_row::tintRow(*this, false);
}

void SongListCell::actionPlay() { contest_work_row::pressPlay(musicSpace_, shared_from_this(), false); }

void SongListCell::actionLove() {
  if (auto d = delegate()) d->didPressLoveButton(*this);
}

void SongListCell::actionForward() {
  if (auto d = delegate()) d->didPressForwardButton(*this);
}

void SongListCell::actionExpand() {
  // Opens the bubble at once, ahead of the delegate. The next updateWithData() has the last word
  // through its expanded argument.
  if (operationView_) operationView_->setHidden(false);
  if (auto d = delegate()) d->didPressExpandButton(*this);
}

void SongListCell::actionMain() {
  if (auto d = delegate()) d->didPressMainSongButton(*this);
}

void SongListCell::actionDelete() {
  if (auto d = delegate()) d->didPressDeleteButton(*this);
}

// Sends the same message as the expand button but leaves the bubble's visibility alone, so the
// delegate has to know from its own state whether the row is opening or closing.
void SongListCell::actionTap() {
  if (auto d = delegate()) d->didPressExpandButton(*this);
}

void SongListCell::layoutSubviews() {
  LineBoundsCell::layoutSubviews();
  // From 40 down for 45 points, the bubble ends at 85, which is cellSelectedHeight(), and clears
  // the buttons, which end at 15 + 20 = 35. A change to one of these numbers needs the others
  // checked.
  if (operationView_) operationView_->setFrame(gfx::Rect(0, 40, bounds().width(), 45));
}
