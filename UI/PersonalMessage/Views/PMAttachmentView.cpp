/*
 * Sorts a message's attachments by kind and stacks one piece for each kind present, from the top
 * down. updateWithAttachments stores rewritten copies in attachmentSet_, builds the pieces from
 * the first copy of a kind or, for music, with this view as the player's data source, and finally
 * sizes itself to fit. viewHeightForAttachments predicts the height from the raw list without
 * views. The two share kindOf and tileSize, so a change to which kinds are shown or how they are
 * sized has to reach both.
 */
#include "UI/PersonalMessage/Views/PMAttachmentView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Main/View/VoiceControl.h"

BASE_REGISTER_CLASS(PMAttachmentView, AttachmentView)

namespace {

using Item = std::shared_ptr<ContentInfo>;

int kindOf(const ContentInfo& item) { return base::Value(item.itemType).intValue(); }

// Kinds outside these four are dropped before they reach attachmentSet_, just as the default case
// in viewHeightForAttachments gives them no height.
bool shown(int kind) {
  return kind == ContentInfo::kPicture || kind == ContentInfo::kMusic ||
         kind == ContentInfo::kVideo || kind == ContentInfo::kVoice;
}

// An empty list gives null, which lets the callers skip a kind with a plain if.
Item firstOf(const base::Value& list) {
  return list.count() ? list[std::size_t{0}].objectAs<ContentInfo>() : nullptr;
}

// A chat's attachment as its tile, its player and the media browser fetch it: from the API
// host, where only the chat's readers get it (songs and videos through the media proxy, which
// fetches them from there too).
base::Value chatCopy(const ContentInfo& item) {
  // Works on a clone so that the message's own item keeps its original addresses; rewriting it in
  // place would change the caller's data and feed an already rewritten address back in at the next
  // update.
  auto copy = item.clone();
  copy->itemURL = CampusSingleton::chatMediaURL(item.itemURL);
  copy->itemSubURL = CampusSingleton::chatMediaURL(item.itemSubURL);
  return base::Value(std::static_pointer_cast<base::Object>(copy));
}

// A 100 x 80 thumbnail stays 100 x 80, while 380 x 200 is scaled by 190 / 380 to 190 x 100.
// Metadata without a width gives the 120 x 120 square.
gfx::Size tileSize(const base::Value& metaData) {
  const double tw = metaData["thumbnailWidth"].doubleValue();
  const double th = metaData["thumbnailHeight"].doubleValue();
  // Has to come before the division below. Written as a negation, it also catches a width that is
  // not a number.
  if (!(tw > 0)) return gfx::Size(PMAttachmentView::kTileSide, PMAttachmentView::kTileSide);
  if (tw < PMAttachmentView::kMaxTileWidth) return gfx::Size(tw, th);
  return gfx::Size(PMAttachmentView::kMaxTileWidth, th * PMAttachmentView::kMaxTileWidth / tw);
}

}  // namespace

PMAttachmentView::PMAttachmentView() = default;
PMAttachmentView::PMAttachmentView(const gfx::Rect& frame) : AttachmentView(frame) {}
PMAttachmentView::~PMAttachmentView() = default;

std::shared_ptr<PMAttachmentView> PMAttachmentView::create(const gfx::Rect& frame) {
  return base::make<PMAttachmentView>(frame);
}

// Goes through the same tileSize as getContentSize, so the height predicted for a row and the
// height of the tile built in it agree.
double PMAttachmentView::getFileHeight(const base::Value& metaData) {
  return tileSize(metaData).height;
}

gfx::Size PMAttachmentView::getContentSize(const ContentInfo& item) {
  return tileSize(item.metaData);
}

// Returns the button so that the caller can resize it and give it a picture. The button and the
// caption are separate subviews of the strip.
std::shared_ptr<ui::Button> PMAttachmentView::addAttachmentViewDescription(
    const std::string& desc, int type, gfx::Point origin) {
  auto button = tileButton(gfx::Rect(origin.x, origin.y, kTileSide, kTileSide), type);
  addSubview(button);
  auto caption = ui::Label::create(gfx::Rect(origin.x, origin.y + kTileSide, kTileSide, 20));
  caption->setTextAlignment(gfx::TextAlignment::Center);
  caption->setFont(gfx::Font::systemFont(14));
  caption->setBackgroundColor(gfx::Color::clear());
  caption->setText(desc);
  addSubview(caption);
  return button;
}

void PMAttachmentView::updateWithAttachments(const base::Value& attachments,
                                             const std::string& messageID, int) {
  clearAttachments();
  if (!attachments.isArray() || attachments.count() == 0) return;
  attachments.forEachItem([&](const base::Value& value) {
    auto item = value.objectAs<ContentInfo>();
    if (!item) return;
    const int kind = kindOf(*item);
    if (!shown(kind)) return;
    // A kind's slot becomes an array when its first item arrives. Later items are kept too,
    // although only the first picture or video gets a tile, because the full-screen browser shows
    // them all.
    if (!attachmentSet_[kind].isArray()) attachmentSet_[kind] = base::Value::array();
    attachmentSet_[kind].append(chatCopy(*item));
  });

  gfx::Point origin(0, 0);
  double width = 0;
  // Moves a piece to the running origin, keeping its size, then advances the origin by its height.
  // A 190 x 100 picture followed by a 180 x 79 player puts the player at y 100 and leaves a strip
  // 190 wide and 179 high.
  auto place = [&](ui::View& view) {
    gfx::Rect frame = view.frame();
    frame.origin = origin;
    view.setFrame(frame);
    origin.y += frame.size.height;
    width = std::max(width, frame.size.width);
  };

  if (auto picture = firstOf(attachmentsOfType(ContentInfo::kPicture))) {
    auto button = addAttachmentViewDescription(std::string(), ContentInfo::kPicture, origin);
    const gfx::Size size = getContentSize(*picture);
    // The button arrives as a 120 x 120 square; its real size must be set before place() reads its
    // height.
    button->setFrame(gfx::Rect(origin.x, origin.y, size.width, size.height));
    if (!picture->itemSubURL.empty()) {
      ButtonImageLoader::setBackgroundImageWithURL(
          *button, CampusSingleton::convertNeedPath(picture->itemSubURL), nullptr);
    } else {
      button->setImage(gfx::Image::named("default_image"), ui::kControlStateNormal);
    }
    place(*button);
  }

  if (auto video = firstOf(attachmentsOfType(ContentInfo::kVideo))) {
    auto button = addAttachmentViewDescription(std::string(), ContentInfo::kVideo, origin);
    const gfx::Size size = getContentSize(*video);
    button->setFrame(gfx::Rect(origin.x, origin.y, size.width, size.height));
    if (!video->itemSubURL.empty()) {
      ButtonImageLoader::setBackgroundImageWithURL(
          *button, CampusSingleton::convertNeedPath(video->itemSubURL), nullptr);
      auto mark = ui::ImageView::create(gfx::Rect(0, 0, 30, 30));
      mark->setImage(gfx::Image::named("video_mark"));
      mark->setBackgroundColor(gfx::Color::clear());
      // The centre is in the button's own coordinates, so a 190 x 100 tile has its mark at (95,
      // 50).
      mark->setCenter(gfx::Point(size.width / 2, size.height / 2));
      button->addSubview(mark);
    } else {
      button->setImage(gfx::Image::named("default_video"), ui::kControlStateNormal);
    }
    place(*button);
  }

  if (attachmentsOfType(ContentInfo::kMusic).count() > 0) {
    empty_ = false;
    musicControl_ = base::make<TabrinMusicControl>();
    addSubview(musicControl_);
    musicControl_->setIdentifier(messageID);
    musicControl_->setFrame(gfx::Rect(0, 0, kMusicWidth, TabrinMusicControl::viewHeight()));
    musicControl_->setLineColor(gfx::Color::lightGray());
    musicControl_->setBorderColor(gfx::Color::clear());
    musicControl_->setBackgroundColor(gfx::Color::clear());
    // The aliasing constructor exposes this view as a data source while sharing its existing
    // ownership count. A shared_ptr made straight from the raw pointer would start a second count
    // and destroy the view twice. This view must therefore already be owned by a shared_ptr, as
    // create() arranges.
    musicControl_->setDataSource(std::shared_ptr<TabrinMusicDataSource>(
        shared_from_this(), static_cast<TabrinMusicDataSource*>(this)));
    place(*musicControl_);
  }

  if (auto voice = firstOf(attachmentsOfType(ContentInfo::kVoice))) {
    empty_ = false;
    voiceControl_ =
        base::make<VoiceControl>(gfx::Rect(0, 0, kVoiceWidth, VoiceControl::viewHeight()));
    addSubview(voiceControl_);
    voiceControl_->configWithContentInfo(*voice);
    // The suffix keeps the voice clip's identifier distinct from the music player's, which is the
    // bare messageID, when one message holds both.
    voiceControl_->setIdentifier(base::format("%@_%d", messageID, ContentInfo::kVoice));
    // The label rounds up, so 3.2 seconds reads 4'', while the control receives the unrounded
    // duration.
    const double seconds = base::Value(voice->duration()).doubleValue();
    voiceControl_->titleLabel()->setText(
        base::format("%d''", static_cast<int>(std::ceil(seconds))));
    voiceControl_->setBackgroundColor(gfx::Color::clear());
    voiceControl_->setVoiceDuration(static_cast<float>(seconds));
    place(*voiceControl_);
  }

  // The strip takes the size of what it holds: resizing it must not stretch or squeeze the
  // pieces it was measured from (the music control grows with its superview otherwise).
  gfx::Rect frame = this->frame();
  frame.size = gfx::Size(width, origin.y);
  // The previous setting is saved and put back, so the strip resizes its subviews as before once
  // this update is done.
  const bool resizes = autoresizesSubviews();
  setAutoresizesSubviews(false);
  setFrame(frame);
  setAutoresizesSubviews(resizes);
}

double PMAttachmentView::viewHeightForAttachments(const base::Value& attachments) {
  if (!attachments.isArray() || attachments.count() == 0) return 0;
  // The first item of each kind decides, as in the strip; nothing is built.
  Item picture, video;
  // Flags are enough here: music and voice have a fixed height whatever the item holds, whereas a
  // picture or video needs its metadata. A 380 x 200 picture and a video without a thumbnail width
  // add up to 100 + 120 = 220.
  bool music = false, voice = false;
  attachments.forEachItem([&](const base::Value& value) {
    auto item = value.objectAs<ContentInfo>();
    if (!item) return;
    switch (kindOf(*item)) {
      case ContentInfo::kPicture:
        if (!picture) picture = item;
        break;
      case ContentInfo::kVideo:
        if (!video) video = item;
        break;
      case ContentInfo::kMusic:
        music = true;
        break;
      case ContentInfo::kVoice:
        voice = true;
        break;
      default:
        break;
    }
  });
  double height = 0;
  if (picture) height += getFileHeight(picture->metaData);
  if (video) height += getFileHeight(video->metaData);
  if (music) height += kMusicRuleHeight;
  if (voice) height += VoiceControl::viewHeight();
  return height;
}

// Reaches the buttons that are direct subviews at the time of the call. An update builds new
// tiles, so call this after updateWithAttachments.
void PMAttachmentView::disableResourceBrowser(bool disable) {
  for (const auto& sub : subviews()) {
    if (auto button = std::dynamic_pointer_cast<ui::Button>(sub)) {
      button->setUserInteractionEnabled(!disable);
    }
  }
}
