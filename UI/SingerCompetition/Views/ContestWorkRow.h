// What the contest's work rows share: the file part that stands for a work, the row's identity
// towards the shared music player, the like and forward buttons' style, the tint of the row the
// player is using, and starting a contest song on that player.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace base {
class Object;
}
namespace gfx {
class Color;
}
namespace ui {
class Button;
class Control;
}
class AudioDataSource;
class ContentInfo;
class DMPersonalSpace;
class DMSpace;
class LineBoundsCell;
class MusicPlayerManager;
class SongOperationView;

namespace contest_work_row {

// A control action that calls `action` on the row while the row lives.
template <class Row>
std::function<void(ui::Control&)> rowAction(const std::weak_ptr<Row>& row, void (Row::*action)()) {
  return [row, action](ui::Control&) {
    if (auto self = row.lock()) ((*self).*action)();
  };
}

// The last part of the work's contents (the file); null when there is none.
std::shared_ptr<ContentInfo> workPart(const DMSpace& work);
// The part's item type as a number (3 photo, 4 song, 5 video); 0 without a part.
int workItemType(const DMSpace& work);
// "<messageId>_<file id>".
std::string workIdentifier(const DMSpace& work);
// The part's file name without its extension.
std::string workTitle(const DMSpace& work);

// Like and forward buttons: disabled and clear when the viewer cannot use them; white with a
// beige frame otherwise; grey 10-point titles; a 4-point gap between picture and title when
// the button has a title.
void configRightItem(ui::Button& button, bool canSend, bool hasText);

// The tint of the row the shared music player is using.
gfx::Color playingRowColor();
// Tints the row (and its content view, which covers it) while the player uses it; otherwise
// gives back the row's own ground: clear in the clear style, else white.
void tintRow(LineBoundsCell& row, bool playing);

std::shared_ptr<MusicPlayerManager> musicPlayer();

// The row's tint and its play button's picture ("singer_songcell_stop" while the player plays
// the row, else "singer_songcell_play"), from the shared player's state; `hasWork` NO shows an
// idle row.
void showPlayState(LineBoundsCell& row, ui::Button& playButton, const AudioDataSource& source, bool hasWork);
void setPlayImage(ui::Button& playButton, bool playing);

// The bubble's title-song and delete buttons and a tap on the bubble itself.
void wireBubble(SongOperationView& bubble, const std::weak_ptr<const void>& owner, std::function<void()> onMain,
                std::function<void()> onDelete, std::function<void()> onTap);

// A press on a row's play button. Another person's song counts one play (2000038) unless the
// player is already on this row; a song the player is playing pauses when `pauseWhenPlaying`,
// else stays as it is; any other press announces the contest song (2000072), posts
// "kPlayMusicNotification" with the row as its object and plays the part's proxy URL.
// `row` is the cell, an AudioDataSource.
void pressPlay(const std::shared_ptr<DMPersonalSpace>& work, const std::shared_ptr<base::Object>& row,
               bool pauseWhenPlaying);

}  // namespace contest_work_row
