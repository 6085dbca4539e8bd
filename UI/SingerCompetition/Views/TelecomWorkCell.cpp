#include "UI/SingerCompetition/Views/TelecomWorkCell.h"

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Views/TabrinButton.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "UI/SingerCompetition/Views/ContestWorkRow.h"
#include "UI/SingerCompetition/Views/SongOperationView.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(TelecomWorkCell, LineBoundsCell)

namespace telecom_work_cell {
namespace {

constexpr double kTopInset = 32;
constexpr double kLeftInset = 20;
constexpr double kBottomInset = 6;
constexpr double kRightInset = 5;
constexpr double kButtonGap = 4;

const char* kindName(int itemType) {
  switch (itemType) {
    case ContentInfo::kMusic: return "歌曲";
    case ContentInfo::kPicture: return "照片";
    case ContentInfo::kVideo: return "视频";
    default: return "文件";
  }
}

}  // namespace
}  // namespace telecom_work_cell

using namespace telecom_work_cell;
using contest_work_row::workPart;

TelecomWorkCell::TelecomWorkCell() : TelecomWorkCell(false, false, 320, kIdentifier) {}
TelecomWorkCell::TelecomWorkCell(bool editMode, bool mainMusicControl, double width, std::string reuseIdentifier)
    : LineBoundsCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)),
      editingMode_(editMode),
      mainMusicControl_(mainMusicControl),
      width_(width) {}

TelecomWorkCell::~TelecomWorkCell() { contest_work_row::musicPlayer()->unregisterObserverWithAudioDataSource(this); }

void TelecomWorkCell::didInit() {
  LineBoundsCell::didInit();
  auto weak = std::weak_ptr<TelecomWorkCell>(std::static_pointer_cast<TelecomWorkCell>(shared_from_this()));
  ui::View& content = contentView();

  leftView_ = ui::View::create();
  leftView_->setBackgroundColor(gfx::Color::fromRGB255(238, 238, 238));
  content.addSubview(leftView_);
  circleView_ = ui::ImageView::create(gfx::Image::named("tabrin_common_activity_time_tips_image"));
  content.addSubview(circleView_);
  timeLabel_ = ui::Label::create(gfx::Rect());
  timeLabel_->setBackgroundColor(gfx::Color::clear());
  timeLabel_->setFont(gfx::Font::systemFont(11));
  timeLabel_->setTextColor(gfx::Color::gray());
  content.addSubview(timeLabel_);
  imageView_ = ui::ImageView::create(gfx::Rect());
  imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  imageView_->setClipsToBounds(true);
  content.addSubview(imageView_);

  playBtn_ = TabrinHorizontalButton::create();
  playBtn_->titleLabel()->setFont(gfx::Font::systemFont(13));
  playBtn_->titleLabel()->setTextAlignment(gfx::TextAlignment::Left);
  playBtn_->setImage(gfx::Image::named("singer_songcell_play"), ui::kControlStateNormal);
  playBtn_->addTarget(weak, contest_work_row::rowAction(weak, &TelecomWorkCell::actionPlay), ui::kControlEventTouchUpInside);
  content.addSubview(playBtn_);

  if (!editingMode_) {
    forwardBtn_ = TabrinButton::create();
    forwardBtn_->setImage(gfx::Image::named("tabrin_common_activity_content_forward_btn"), ui::kControlStateNormal);
    contest_work_row::configRightItem(*forwardBtn_, true, true);
    forwardBtn_->setTitle("转发", ui::kControlStateNormal);
    forwardBtn_->addTarget(weak, contest_work_row::rowAction(weak, &TelecomWorkCell::actionForward), ui::kControlEventTouchUpInside);
    content.addSubview(forwardBtn_);
  } else {
    expandBtn_ = ui::Button::create();
    expandBtn_->addTarget(weak, contest_work_row::rowAction(weak, &TelecomWorkCell::actionExpand), ui::kControlEventTouchUpInside);
    content.addSubview(expandBtn_);
  }
  loveBtn_ = TabrinButton::create();
  loveBtn_->setImage(gfx::Image::named("tabrin_common_activity_content_zan_btn"), ui::kControlStateNormal);
  contest_work_row::configRightItem(*loveBtn_, !editingMode_, true);
  loveBtn_->addTarget(weak, contest_work_row::rowAction(weak, &TelecomWorkCell::actionLove), ui::kControlEventTouchUpInside);
  content.addSubview(loveBtn_);

  if (editingMode_ && mainMusicControl_) {
    operationView_ = SongOperationView::create(gfx::Rect(0, 57, width_, 48));
    operationView_->setBackgroundColor(gfx::Color::clear());
    operationView_->setHidden(true);
    contest_work_row::wireBubble(
        *operationView_, weak, [weak] { if (auto self = weak.lock()) self->actionMain(); },
        [weak] { if (auto self = weak.lock()) self->actionDelete(); },
        [weak] { if (auto self = weak.lock()) self->actionTap(); });
    content.addSubview(operationView_);
  }

  tagView_ = ui::ImageView::create(gfx::Image::named("storage_video_mark"));
  tagView_->setFrame(gfx::Rect(32, 32, 25, 25));
  tagView_->setHidden(true);
  imageView_->addSubview(tagView_);

  contest_work_row::musicPlayer()->registerObserverWithAudioDataSource(
      std::static_pointer_cast<TelecomWorkCell>(shared_from_this()));
}

double TelecomWorkCell::cellHeight(const DMPersonalSpace& work) {
  return contest_work_row::workItemType(work) == ContentInfo::kMusic ? kSongHeight : kMediaHeight;
}

void TelecomWorkCell::setMainMusic(bool isMain) {
  const gfx::Color ink = isMain ? gfx::Color::fromRGB255(156, 97, 32) : gfx::Color::fromRGB255(65, 65, 65);
  playBtn_->setTitleColor(ink, ui::kControlStateNormal);
  if (operationView_) operationView_->setIsMainSong(isMain);
}

void TelecomWorkCell::updateWithData(const std::shared_ptr<DMPersonalSpace>& work, bool isMainSong, bool expanded) {
  setMainMusic(isMainSong);
  if (operationView_) operationView_->setHidden(!expanded);
  curSpace_ = work;
  attachmentType_ = work ? contest_work_row::workItemType(*work) : 0;
  const bool song = attachmentType_ == ContentInfo::kMusic;
  if (expandBtn_) {
    expandBtn_->setImage(gfx::Image::named(song && operationView_ ? "tabrin_common_activity_extend_btn"
                                                                  : "tabrin_common_activity_content_delete_btn"),
                         ui::kControlStateNormal);
  }
  tagView_->setHidden(true);
  auto part = work ? workPart(*work) : nullptr;
  if (song) {
    playBtn_->setHidden(false);
    playBtn_->setTitle(contest_work_row::workTitle(*work), ui::kControlStateNormal);
    imageView_->setHidden(true);
  } else {
    playBtn_->setHidden(true);
    imageView_->setHidden(false);
    tagView_->setHidden(attachmentType_ != ContentInfo::kVideo);
    const std::string thumbnail = part && !part->itemSubURL.empty() ? CampusSingleton::convertNeedPath(part->itemSubURL) : "";
    ButtonImageLoader::setImageWithURL(*imageView_, thumbnail, gfx::Image::named("default_image"));
  }
  std::string when;
  if (work) {
    const double seconds = base::Value(work->time()).doubleValue() / 1000;
    when = base::DateFormatter::cached("yyyy-MM-dd HH:mm")->stringFromDate(seconds);
  }
  timeLabel_->setText(base::format("于%@ 上传了%@", when, kindName(attachmentType_)));
  loveBtn_->setTitle(base::format("%d", work ? work->commendationCount : 0), ui::kControlStateNormal);
  updatePlayState();
  setNeedsLayout();
}

std::string TelecomWorkCell::identifier() const {
  return curSpace_ ? contest_work_row::workIdentifier(*curSpace_) : std::string();
}

void TelecomWorkCell::setPlaying(bool playing) { contest_work_row::setPlayImage(*playBtn_, playing); }

void TelecomWorkCell::updatePlayState() { contest_work_row::showPlayState(*this, *playBtn_, *this, curSpace_ != nullptr); }

void TelecomWorkCell::playStateChanged(AudioPlayerManager&) { updatePlayState(); }

void TelecomWorkCell::playFinished(AudioPlayerManager& player, bool successfully, float) {
  if (curSpace_ && player.isUsingAudioDataSource(*this) && !successfully) contest_work_row::tintRow(*this, false);
}

void TelecomWorkCell::actionPlay() {
  contest_work_row::pressPlay(curSpace_, shared_from_this(), true);
}

void TelecomWorkCell::actionLove() {
  if (auto d = delegate()) d->didPressLoveButton(*this);
}

void TelecomWorkCell::actionForward() {
  if (auto d = delegate()) d->didPressForwardButton(*this);
}

void TelecomWorkCell::actionExpand() {
  if (attachmentType_ == ContentInfo::kMusic && operationView_) {
    operationView_->setHidden(false);
    if (auto d = delegate()) d->didPressExpandButton(*this);
    return;
  }
  actionDelete();
}

void TelecomWorkCell::actionMain() {
  if (auto d = delegate()) d->didPressMainSongButton(*this);
}

void TelecomWorkCell::actionDelete() {
  if (auto d = delegate()) d->didPressDeleteButton(*this);
}

void TelecomWorkCell::actionTap() {
  if (auto d = delegate()) d->didPressExpandButton(*this);
}

void TelecomWorkCell::layoutSubviews() {
  LineBoundsCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  leftView_->setFrame(gfx::Rect(10, 0, 1, bounds.height()));
  circleView_->setFrame(gfx::Rect(5, 10, 11, 11));
  timeLabel_->setFrame(gfx::Rect(circleView_->frame().maxX() + 8, 5.5, 200, 20));
  const gfx::Rect area(bounds.minX() + kLeftInset, bounds.minY() + kTopInset,
                       bounds.width() - kLeftInset - kRightInset, bounds.height() - kTopInset - kBottomInset);
  const bool song = attachmentType_ == ContentInfo::kMusic;
  // A song's buttons sit in the middle of the row's first 67 points, whatever the bubble adds.
  const gfx::Rect thumb(area.minX(), area.minY() + (area.height() - 95) / 2, 90, 95);
  const double y = song ? kTopInset + (kSongHeight - kTopInset - kBottomInset - 20) / 2 : thumb.maxY() - 20;
  double x = area.maxX();
  if (forwardBtn_) {
    forwardBtn_->setFrame(gfx::Rect(x - 50, y, 50, 20));
    x -= 50;
  } else if (expandBtn_) {
    expandBtn_->setFrame(gfx::Rect(x - 30, y, 30, 20));
    x -= 30;
  }
  x -= kButtonGap;
  loveBtn_->setFrame(gfx::Rect(x - 50, y, 50, 20));
  x -= 50 + kButtonGap;
  playBtn_->setFrame(gfx::Rect(area.minX(), y, x - area.minX(), 20));
  playBtn_->setTextAreaWidth(x - area.minX() - 23);
  imageView_->setFrame(thumb);
}
