/*
 * Shared behaviour for rows that show a contest work: reading the file out of a work, styling
 * buttons and driving the one shared music player. Identity, title and item type are all derived
 * from workPart, so they agree on which content entry stands for the work. A press goes through
 * pressPlay, which hands the row to the player as its audio source. showPlayState later asks the
 * same player about that source to choose tint and picture, so no play state is stored here.
 */
#include "UI/SingerCompetition/Views/ContestWorkRow.h"

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Views/TabrinButton.h"
#include "UI/SingerCompetition/Views/LineBoundsCell.h"
#include "UI/SingerCompetition/Views/SongOperationView.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "UI/Space/Models/DMPersonalSpace.h"

namespace contest_work_row {

// Picks the last entry: with three parts, index 2. The array check comes first because the
// contents may hold no array, and the count check keeps count() - 1 from running below zero.
// Callers must test the result for null.
std::shared_ptr<ContentInfo> workPart(const DMSpace& work) {
  const base::Value& parts = work.contentArray;
  if (!parts.isArray() || parts.count() == 0) return nullptr;
  return parts[parts.count() - 1].objectAs<ContentInfo>();
}

// The item type goes through base::Value so that its intValue yields the number.
int workItemType(const DMSpace& work) {
  auto part = workPart(work);
  return part ? base::Value(part->itemType).intValue() : 0;
}

// Message id "81" with content item "f5" gives "81_f5". Without a part the underscore stays,
// giving "81_".
std::string workIdentifier(const DMSpace& work) {
  auto part = workPart(work);
  return work.messageId + "_" + (part ? part->contentItem : std::string());
}

// A part named "song.mp3" gives "song"; a work without a part gives an empty title.
std::string workTitle(const DMSpace& work) {
  auto part = workPart(work);
  return part ? base::stringByDeletingPathExtension(part->name) : std::string();
}

// Sets both the enabled and the disabled look, so a row can call it again when its work changes.
// Title colour and font are set last because they are the same in either case.
void configRightItem(ui::Button& button, bool canSend, bool hasText) {
  const gfx::Color frame = gfx::Color::fromRGB255(226, 207, 185);
  if (!canSend) {
    button.setBackgroundColor(gfx::Color::clear());
    button.setEnabled(false);
  } else {
    // A TabrinButton takes a ground per control state, so it can turn beige while pressed. A plain
    // button has a single ground and stays white.
    if (auto* stated = dynamic_cast<TabrinButton*>(&button)) {
      stated->setBackgroundColor(gfx::Color::white(), ui::kControlStateNormal);
      stated->setBackgroundColor(frame, ui::kControlStateHighlighted);
    } else {
      button.setBackgroundColor(gfx::Color::white());
    }
    button.setEnabled(true);
    button.layer().setCornerRadius(4);
    button.layer().setBorderWidth(1);
    button.layer().setBorderColor(frame);
  }
  button.setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
  button.titleLabel()->setFont(gfx::Font::systemFont(10));
  if (hasText) button.setTitleEdgeInsets(gfx::EdgeInsets(0, 4, 0, 0));
}

gfx::Color playingRowColor() { return gfx::Color::fromRGB255(234, 243, 246); }

// Playing wins over the row's own style. The style is read back from the side line that
// userClearStyle hides or shows, so that line must not be hidden for another purpose. Since
// userClearStyle paints the same two grounds, call it before tinting, or the tint is lost.
void tintRow(LineBoundsCell& row, bool playing) {
  // The clear style hides the side lines.
  const gfx::Color ground = playing ? playingRowColor() : row.leftLine().isHidden() ? gfx::Color::clear() : gfx::Color::white();
  row.setBackgroundColor(ground);
  row.contentView().setBackgroundColor(ground);
}

std::shared_ptr<MusicPlayerManager> musicPlayer() { return AudioPlayerManager::defaultMusicPlayerManager(); }

void setPlayImage(ui::Button& playButton, bool playing) {
  playButton.setImage(gfx::Image::named(playing ? "singer_songcell_stop" : "singer_songcell_play"), ui::kControlStateNormal);
}

// Using and playing are separate questions: a paused song still belongs to its row, which keeps
// the tint but shows the play picture. Without a work the player's answers are not asked for and
// both come out false.
void showPlayState(LineBoundsCell& row, ui::Button& playButton, const AudioDataSource& source, bool hasWork) {
  auto player = musicPlayer();
  tintRow(row, hasWork && player->isUsingAudioDataSource(source));
  setPlayImage(playButton, hasWork && player->isPlayingAudioDataSource(source));
}

// The two buttons are registered with a weak owner, but the tap recognizer takes none. An onTap
// that touches the row must therefore hold it weakly itself.
void wireBubble(SongOperationView& bubble, const std::weak_ptr<const void>& owner, std::function<void()> onMain,
                std::function<void()> onDelete, std::function<void()> onTap) {
  bubble.mainSongBtn()->addTarget(owner, [onMain](ui::Control&) { onMain(); }, ui::kControlEventTouchUpInside);
  bubble.deleteBtn()->addTarget(owner, [onDelete](ui::Control&) { onDelete(); }, ui::kControlEventTouchUpInside);
  bubble.addGestureRecognizer(base::make<ui::TapGestureRecognizer>([onTap](ui::GestureRecognizer&) { onTap(); }));
}

// The row must also be an AudioDataSource; if the cast fails, or there is no work, the press does
// nothing. The play count is decided before playback starts, because starting makes the player use
// this row and the test for a first play would then fail.
void pressPlay(const std::shared_ptr<DMPersonalSpace>& work, const std::shared_ptr<base::Object>& row,
               bool pauseWhenPlaying) {
  auto source = std::dynamic_pointer_cast<AudioDataSource>(row);
  if (!work || !source) return;
  auto player = musicPlayer();
  // Only other people's first plays count, not resumes and not the contestant's own plays.
  if (work->owner != CampusSingleton::sharedInstance()->currentUserID() && !player->isUsingAudioDataSource(*source))
    Global::sendMessage(kTaskMsgContestPlayCount, base::Value(work->messageId));
  // A row that is in use but paused does not enter here. It goes on to the play call below,
  // without having been counted again.
  if (player->isPlayingAudioDataSource(*source)) {
    if (pauseWhenPlaying) player->pausePlaying();
    return;
  }
  auto part = workPart(*work);
  const std::string url = part ? ResourceItem::resourceProxyURLWithContentInfo(*part) : std::string();
  // The identifier comes from the same source that is handed to the player, so listeners and
  // player name the song alike.
  base::Value info = base::Value::dictionary({{"name", base::Value(part ? part->name : std::string())},
                                              {"identifier", base::Value(source->identifier())},
                                              {"url", base::Value(url)},
                                              {"disable_loop", base::Value(true)}});
  base::NotificationCenter::defaultCenter().post(AudioPlayerManager::kPlayMusicNotification, row, info);
  player->playAudioWithURL(url, source);
  // The page hears of the song once it plays: showing its music control lays the table out
  // again, after which this row may stand for another work.
  Global::sendMessageToControllers(kTaskMsgContestWorkPlaying, 0, base::Value(work));
}

}  // namespace contest_work_row
