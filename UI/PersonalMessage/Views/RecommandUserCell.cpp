/*
 * Shows one recommended person in a reusable row and plays the voice note attached to the entry,
 * if there is one. updateWithPM stores the entry, fills the labels, asks operationFor for the
 * button's state and picks the clip out of the attachment; currentPM_ and audioContent_ then steer
 * the later calls. actionTap starts or pauses that clip on the shared voice player, which reports
 * back through playStateChanged, playFinished and playProgressChanged. The row registers with the
 * player while it is in a window, and deleteCell posts the stored entry's message id.
 */
#include "UI/PersonalMessage/Views/RecommandUserCell.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Views/CircularProgressView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(RecommandUserCell, TabrinBaseCell)

namespace {

// Against the avatar at (3, 8, 44, 44) the voice icon covers the lower right corner: both end at x
// = 47, and the icon hangs 5 points below, at y = 57 against 52.
constexpr double kVoiceX = 25, kVoiceY = 35, kVoiceSide = 22;
constexpr double kRing = 4;

gfx::Color rowGrey(double level) { return gfx::Color::fromRGB255(level, level, level); }

}  // namespace

RecommandUserCell::RecommandUserCell() : RecommandUserCell(ui::TableViewCellStyle::Default, "RecommandUserCell") {}
RecommandUserCell::RecommandUserCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TabrinBaseCell(style, std::move(reuseIdentifier)) {}
// The player holds its observers weakly: a cell that goes away drops out by itself.
RecommandUserCell::~RecommandUserCell() = default;

void RecommandUserCell::didInit() {
  TabrinBaseCell::didInit();
  ui::View& content = contentView();
  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect(3, 8, 44, 44));
  content.addSubview(avatarBtn_);
  avatarBtn_->custominit();

  nameLabel_ = ui::Label::create();
  nameLabel_->setFont(gfx::Font::systemFont(14));
  nameLabel_->setTextColor(rowGrey(102));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(nameLabel_);

  descLabel_ = ui::Label::create();
  descLabel_->setFont(gfx::Font::systemFont(10));
  descLabel_->setTextColor(rowGrey(102));
  descLabel_->setNumberOfLines(2);
  descLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(descLabel_);

  const gfx::Rect voice(kVoiceX, kVoiceY, kVoiceSide, kVoiceSide);
  audioImage_ = ui::ImageView::create(voice);
  audioImage_->setImage(gfx::Image::named("space_self_audio_play"));
  audioImage_->setHighlightedImage(gfx::Image::named("space_self_audio_play_focus"));
  audioImage_->setAnimationImages({gfx::Image::named("space_self_audio_playing1"),
                                   gfx::Image::named("space_self_audio_playing2"),
                                   gfx::Image::named("space_self_audio_play")});
  audioImage_->setAnimationDuration(1.0);
  content.addSubview(audioImage_);

  // The ring is 2 points larger than the icon on each side: (23, 33, 26, 26). The clear play
  // button takes the same rectangle and is added after it, so it lies on top and receives the
  // taps.
  const gfx::Rect ring = voice.insetBy(-kRing / 2, -kRing / 2);
  progressView_ = CircularProgressView::create(ring, gfx::Color::white(), gfx::Color::fromRGB255(255, 128, 0), 4);
  progressView_->setUserInteractionEnabled(false);
  content.addSubview(progressView_);

  playBtn_ = ui::Button::create(ui::ButtonType::Custom, ring);
  playBtn_->setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<RecommandUserCell> weak = std::static_pointer_cast<RecommandUserCell>(shared_from_this());
  playBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->actionTap();
  }, ui::kControlEventTouchUpInside);
  content.addSubview(playBtn_);
  showVoice(false);

  operationBtn_ = ui::Button::create();
  operationBtn_->setTitle("添加", ui::kControlStateNormal);
  operationBtn_->setTitleColor(rowGrey(102), ui::kControlStateNormal);
  // "已添加" is a word to read: a lighter grey than the live button's, yet 4.5:1 on the row.
  operationBtn_->setTitleColor(rowGrey(111), ui::kControlStateDisabled);
  operationBtn_->titleLabel()->setFont(gfx::Font::systemFont(11));
  operationBtn_->setBackgroundColor(gfx::Color::clear());
  operationBtn_->layer().setCornerRadius(6);
  operationBtn_->layer().setBorderWidth(1);
  operationBtn_->layer().setBorderColor(rowGrey(192));
  content.addSubview(operationBtn_);
}

void RecommandUserCell::layoutSubviews() {
  TabrinBaseCell::layoutSubviews();
  const double w = bounds().width();
  // At a width of 320 both labels run from x = 52 to 265 and the button from 267 to 317, so a long
  // name stops 2 points short of it.
  nameLabel_->setFrame(gfx::Rect(52, 8, w - 107, 20));
  descLabel_->setFrame(gfx::Rect(52, 28, w - 107, 30));
  operationBtn_->setFrame(gfx::Rect(w - 53, 17, 50, 25));
}

// The friend test comes first, so an old request from someone who is now a friend still reads
// "已添加". Request and refusal types count for kind 0 alone: a kind 1 entry with content type 4
// gives "添加". A null friendInfo counts as not being a friend.
RecommandUserCell::Operation RecommandUserCell::operationFor(const DMPM& entry) {
  if (entry.friendInfo && entry.friendInfo->isFriend()) return {"已添加", false};
  if (entry.recommType == 0) {
    const int type = base::Value(entry.contentType).intValue();
    const bool sent = base::Value(entry.dir).boolValue();
    if (type == ContentInfo::kFriendRequest || type == ContentInfo::kCloseFriendRequest) {
      return sent ? Operation{"等待验证", false} : Operation{"接受", true};
    }
    if (type == ContentInfo::kCloseFriendRefused) {
      return sent ? Operation{"已忽略", false} : Operation{"已被忽略", false};
    }
  }
  return {"添加", true};
}

// The old clip is dropped before anything else, so a reused row does not play the previous entry's
// note. With a null entry the labels and button keep their last look, while actionTap returns at
// once and deleteCell posts nothing.
void RecommandUserCell::updateWithPM(const std::shared_ptr<DMPM>& entry) {
  audioContent_.reset();
  currentPM_ = entry;
  if (!entry) return;
  auto person = entry->otherUserInfo();
  avatarBtn_->setUser(person);
  nameLabel_->setText(person ? person->name : std::string());
  switch (entry->recommType) {
    case 0:
      descLabel_->setText(entry->text);
      break;
    // Kinds 1 to 3 replace the account's name with recommName; kind 4 keeps it and puts recommName
    // in the description instead.
    case 1:
      nameLabel_->setText(entry->recommName);
      descLabel_->setText(kTencentWeiboText);
      break;
    case 2:
      nameLabel_->setText(entry->recommName);
      descLabel_->setText(kSinaWeiboText);
      break;
    case 3:
      nameLabel_->setText(entry->recommName);
      descLabel_->setText(kRenrenText);
      break;
    case 4:
      descLabel_->setText(base::format(kContactFormat, entry->recommName));
      break;
    default:
      break;  // no description of its own: the row keeps the one it had
  }

  const Operation op = operationFor(*entry);
  operationBtn_->setTitle(op.title, ui::kControlStateNormal);
  operationBtn_->setEnabled(op.enabled);
  operationBtn_->layer().setBorderColor(rowGrey(op.enabled ? 192 : 217));

  const base::Value items = base::Json::parse(entry->attachment);
  // The return inside the lambda just skips one item, so the audioContent_ test is what makes the
  // first voice item win: picture, voice A, voice B leaves A.
  items.forEachItem([&](const base::Value& item) {
    if (audioContent_ || !item.isDictionary()) return;
    if (item["item_fileType"].intValue() != ContentInfo::kVoice) return;
    auto voice = base::make<ContentInfo>();
    voice->convertFromDic(item);
    audioContent_ = voice;
  });
  showVoice(audioContent_ != nullptr);
  setNeedsLayout();
}

void RecommandUserCell::showVoice(bool shown) {
  audioImage_->setHidden(!shown);
  progressView_->setHidden(!shown);
  playBtn_->setHidden(!shown);
}

std::string RecommandUserCell::identifier() const { return audioContent_ ? audioContent_->itemURL : std::string(); }

void RecommandUserCell::actionTap() {
  if (!audioContent_) return;
  auto player = AudioPlayerManager::defaultVoicePlayerManager();
  // The player is shared between rows, so without the first test a tap here would pause a clip
  // begun by another row.
  if (player->isUsingAudioDataSource(*this) && player->isLoadingOrPlaying()) {
    player->pausePlaying();
    audioImage_->stopAnimating();
    return;
  }
  player->playAudioWithURL(CampusSingleton::convertNeedPath(audioContent_->itemURL),
                           std::static_pointer_cast<RecommandUserCell>(shared_from_this()));
  audioImage_->startAnimating();
}

void RecommandUserCell::playStateChanged(AudioPlayerManager& player) {
  // Changes for another row's clip are ignored; a start needs nothing here because actionTap
  // begins the animation itself.
  if (player.isUsingAudioDataSource(*this) && !player.isLoadingOrPlaying()) {
    progressView_->updateProgressCircle(0);
    audioImage_->stopAnimating();
  }
}

void RecommandUserCell::playFinished(AudioPlayerManager&, bool, float) { progressView_->updateProgressCircle(0); }

// A clip of 12 seconds at second 3 gives 0.25; the test also keeps a zero duration out of the
// division.
void RecommandUserCell::playProgressChanged(AudioPlayerManager&, double duration, double currentTime) {
  // A clip whose length is not known yet shows no progress.
  progressView_->updateProgressCircle(duration > 0 ? currentTime / duration : 0);
}

void RecommandUserCell::willMoveToWindow(ui::Window* newWindow) {
  TabrinBaseCell::willMoveToWindow(newWindow);
  auto player = AudioPlayerManager::defaultVoicePlayerManager();
  // Joining and leaving here ties the registration to the window; newWindow is null when the row
  // is being taken out of one.
  if (newWindow) {
    player->registerObserverWithAudioDataSource(std::static_pointer_cast<RecommandUserCell>(shared_from_this()));
  } else {
    player->unregisterObserverWithAudioDataSource(this);
  }
}

void RecommandUserCell::deleteCell() {
  TabrinBaseCell::deleteCell();
  if (currentPM_) Global::sendMessage(kTaskMsgDeleteRecommandPM, base::Value(currentPM_->messageId));
}
