/*
 * Turns an array of ContentInfo items into a stack of subviews and sets the view's own height to
 * match. updateWithAttachments clears the block, groups the items by type, keeps the lists in
 * attachmentSet_ and moves an x, y cursor down as it adds the parts. The lists are read again
 * later, when a tile is tapped and when the music bar asks for its data. The static height
 * functions work out a height from the array alone, so a change to the layout has to be weighed
 * against them too.
 */
#include "UI/Common/Views/AttachmentView.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Main/View/VoiceControl.h"

BASE_REGISTER_CLASS(AttachmentView, ui::View)

namespace {

using Item = std::shared_ptr<ContentInfo>;

int itemKind(const ContentInfo& item) { return base::Value(item.itemType).intValue(); }

// The items of the array, grouped by item type, and the letter-paper text part.
struct Grouped {
  std::array<base::Value, AttachmentView::kTypeCount> lists;
  Item letter;
};

// Keeps the array's order within a type, so index 0 of a list is the first such item in the
// message. Values that do not hold a ContentInfo are skipped, which is why later code can use the
// items of a list without a null test.
Grouped group(const base::Value& attachments) {
  Grouped g;
  attachments.forEachItem([&](const base::Value& value) {
    auto item = value.objectAs<ContentInfo>();
    if (!item) return;
    // Tested before the item type, so letter paper goes to its own slot and is not counted among
    // the tiles or players.
    if (item->contentKind() == ContentInfo::kLetterPaper) {
      g.letter = item;  // a later one replaces an earlier one
      return;
    }
    const int kind = itemKind(*item);
    // The kind indexes lists below, so a type outside this range has to be dropped first.
    if (kind < ContentInfo::kPicture || kind > ContentInfo::kVoice) return;
    // A list becomes an array with its first item; a type without items keeps a default Value,
    // which attachmentsOfType turns into an empty array.
    if (!g.lists[kind].isArray()) g.lists[kind] = base::Value::array();
    g.lists[kind].append(value);
  });
  return g;
}

std::size_t countOf(const Grouped& g, int kind) { return g.lists[kind].count(); }

Item itemAt(const base::Value& list, std::size_t index) {
  return list[index].objectAs<ContentInfo>();
}

std::shared_ptr<ui::Label> captionLabel(const gfx::Rect& frame, const std::string& text) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setTextColor(gfx::Color::gray());
  label->setFont(gfx::Font::systemFont(10));
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

AttachmentView::AttachmentView() = default;
AttachmentView::AttachmentView(const gfx::Rect& frame) : ui::View(frame) {}
AttachmentView::~AttachmentView() {
  // Pending thumbnail loads go with the block.
  for (const auto& sub : subviews()) {
    if (auto button = std::dynamic_pointer_cast<ui::Button>(sub)) {
      ButtonImageLoader::cancelCurrentImageLoad(*button);
    }
  }
}

std::shared_ptr<AttachmentView> AttachmentView::create(const gfx::Rect& frame) {
  return base::make<AttachmentView>(frame);
}

void AttachmentView::didInit() {
  ui::View::didInit();
  // Owners set the width and the block its height: the frame given is not used.
  setFrame(gfx::Rect(0, 0, 300, 200));
}

// Gives an array in every case, so callers can count or broadcast the result without checking the
// type or whether the block is filled.
base::Value AttachmentView::attachmentsOfType(int type) const {
  if (type < 0 || type >= kTypeCount || !attachmentSet_[type].isArray()) {
    return base::Value::array();
  }
  return attachmentSet_[type];
}

// The cursor starts at (0, 0); x moves only within the thumbnail row and goes back to 0 after it,
// while y gathers the height. An empty or non-array input stops after the clearing and leaves a
// block of height 0 with empty_ true.
void AttachmentView::updateWithAttachments(const base::Value& attachments,
                                           const std::string& messageID, int maxWidth) {
  clearAttachments();
  // The second-picture branch below switches captions off, and the cell may be filled again, so
  // each fill starts with them on. A value given to setNeedDesc before the fill is therefore
  // overwritten.
  needDesc_ = true;
  if (!attachments.isArray() || attachments.count() == 0) return;
  Grouped g = group(attachments);
  for (int kind = 0; kind < kTypeCount; ++kind) attachmentSet_[kind] = g.lists[kind];

  double x = 0, y = 0;
  if (g.letter) {
    empty_ = false;
    auto paper = DMLetterPager::convertJson(g.letter->object_data);
    textView_ = TextView::create(gfx::Rect(0, 0, maxWidth, 100), paper);
    textView_->setText(g.letter->contentMessage);
    addSubview(textView_);
    // The height is read after setText, not taken from the 100 passed at creation, so the next
    // part starts below the frame the text view has by then.
    y += textView_->frame().size.height + kSpacing;
  }

  const auto pictures = countOf(g, ContentInfo::kPicture);
  const auto videos = countOf(g, ContentInfo::kVideo);
  bool added = false;
  const auto defaultImage = gfx::Image::named("default_image");
  if (pictures > 0) {
    auto first = itemAt(g.lists[ContentInfo::kPicture], 0);
    auto button = addAttachmentViewDescription(
        base::format("共%d张图片", static_cast<int>(pictures)), ContentInfo::kPicture,
        gfx::Point(x, y));
    // The smaller address is preferred for the tile, and the full one stands in when it is empty.
    const std::string& address = first->itemSubURL.empty() ? first->itemURL : first->itemSubURL;
    ButtonImageLoader::setImageWithURL(
        *button, address.empty() ? std::string() : CampusSingleton::convertNeedPath(address),
        defaultImage);
    x += kThumbWidth_ + kSpacing;
    added = true;
  }
  if (videos > 0) {
    auto first = itemAt(g.lists[ContentInfo::kVideo], 0);
    auto button = addAttachmentViewDescription(
        base::format("共%d个视频", static_cast<int>(videos)), ContentInfo::kVideo,
        gfx::Point(x, y));
    // A cover is loaded as the button's background, with the play mark as a subview over it.
    // Without a cover the button shows the default video image and gets no mark.
    if (!first->itemSubURL.empty()) {
      ButtonImageLoader::setBackgroundImageWithURL(
          *button, CampusSingleton::convertNeedPath(first->itemSubURL), nullptr);
      auto mark = ui::ImageView::create(gfx::Rect(0, 0, 30, 30));
      mark->setImage(gfx::Image::named("video_mark"));
      mark->setContentMode(ui::ContentMode::ScaleAspectFit);
      mark->setBackgroundColor(gfx::Color::clear());
      // Uses the button's own coordinates: on an 80 x 80 tile the centre is (40, 40), so the 30 x
      // 30 mark starts at (25, 25).
      mark->setCenter(gfx::Point(button->bounds().size.width / 2,
                                 button->bounds().size.height / 2));
      button->addSubview(mark);
    } else {
      ButtonImageLoader::setImageWithURL(*button, std::string(),
                                         gfx::Image::named("default_video"));
    }
    x += kThumbWidth_ + kSpacing;
    added = true;
  } else if (pictures > 1) {
    // The first tile's caption already gives the total, so with three pictures the second tile
    // appears without repeating it. The text passed below is then unused. The flag stays off until
    // the next fill.
    needDesc_ = false;
    auto second = itemAt(g.lists[ContentInfo::kPicture], 1);
    auto button = addAttachmentViewDescription(
        base::format("共%d张图片", static_cast<int>(pictures)), ContentInfo::kPicture,
        gfx::Point(x, y));
    ButtonImageLoader::setImageWithURL(
        *button,
        second->itemSubURL.empty() ? std::string()
                                   : CampusSingleton::convertNeedPath(second->itemSubURL),
        defaultImage);
    x += kThumbWidth_;
  }
  // Both tiles share one y, so the row is added once, however many tiles it has: 80 + 20 = 100 at
  // the default size.
  if (added) {
    x = 0;
    y += kThumbHeight_ + kCaptionHeight;
  }

  if (countOf(g, ContentInfo::kMusic) > 0) {
    // Only the first song plays; the bar names itself after the message.
    empty_ = false;
    musicControl_ = base::make<TabrinMusicControl>();
    addSubview(musicControl_);
    // The type is appended to the message's id, so a song and a voice clip in the same message get
    // different identifiers.
    musicControl_->setIdentifier(base::format("%@_%d", messageID, ContentInfo::kMusic));
    // clearAttachments has set the height to 0, so the size offered here carries the owner's width
    // and no height.
    const gfx::Size size = musicControl_->sizeThatFits(frame().size);
    musicControl_->setFrame(gfx::Rect(x, y, size.width, size.height));
    const gfx::Color line = gfx::Color::fromRGB255(231, 227, 231);
    musicControl_->setLineColor(line);
    musicControl_->setBorderColor(line);
    musicControl_->setBackgroundColor(gfx::Color::fromRGB255(255, 251, 255));
    // This form of shared_ptr shares ownership with the view while pointing at its
    // TabrinMusicDataSource base. Wrapping the raw pointer by itself would start a second count
    // and delete the view twice.
    musicControl_->setDataSource(std::shared_ptr<TabrinMusicDataSource>(
        shared_from_this(), static_cast<TabrinMusicDataSource*>(this)));
    x = 0;
    y += musicControl_->frame().size.height;
  }

  if (const auto voices = countOf(g, ContentInfo::kVoice); voices > 0) {
    // Only the first clip plays; more are counted under it.
    empty_ = false;
    auto first = itemAt(g.lists[ContentInfo::kVoice], 0);
    voiceControl_ = base::make<VoiceControl>(gfx::Rect(x, y, 100, VoiceControl::viewHeight()));
    addSubview(voiceControl_);
    voiceControl_->configWithContentInfo(*first);
    voiceControl_->setIdentifier(base::format("%@_%d", messageID, ContentInfo::kVoice));
    const double seconds = base::Value(first->duration()).doubleValue();
    // Rounded up for the title only, so a clip of 3.2 seconds reads 4'' and a very short one does
    // not read 0''. The player below still gets the unrounded length.
    voiceControl_->titleLabel()->setText(
        base::format("%d''", static_cast<int>(std::ceil(seconds))));
    voiceControl_->setVoiceDuration(static_cast<float>(seconds));
    voiceControl_->setBackgroundColor(gfx::Color::fromRGB255(255, 251, 255));
    voiceControl_->layer().setCornerRadius(8);
    voiceControl_->layer().setBorderWidth(1);
    voiceControl_->layer().setBorderColor(gfx::Color::fromRGB255(231, 227, 231));
    x = 0;
    y += VoiceControl::viewHeight();
    if (voices > 1) {
      addSubview(captionLabel(gfx::Rect(x, y, kThumbWidth_, kCaptionHeight),
                              base::format("共%d个录音", static_cast<int>(voices))));
      y += kCaptionHeight;
    }
  }

  gfx::Rect frame = this->frame();
  // Only the height changes; the origin and width stay as the owner set them. At the default tile
  // size, one picture and two voice clips give 100 + VoiceControl::viewHeight() + 20.
  frame.size.height = y;
  setFrame(frame);
}

// Makes the button without adding it to the view, which is left to the caller. It also clears
// empty_, so a variant that builds its tiles here need not do so itself.
std::shared_ptr<ui::Button> AttachmentView::tileButton(const gfx::Rect& frame, int type) {
  empty_ = false;
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setTag(type + kButtonTagBase);
  // The view holds the button and the button holds this handler, so a strong pointer here would
  // form a cycle and keep the view alive.
  std::weak_ptr<AttachmentView> weak =
      std::static_pointer_cast<AttachmentView>(shared_from_this());
  button->addTarget(
      weak_from_this(),
      [weak](ui::Control& sender) {
        if (auto self = weak.lock()) self->actionAttachment(sender);
      },
      ui::kControlEventTouchUpInside);
  // Fill in both directions stretches the picture over the whole tile; what a scaled picture has
  // beyond the edges is clipped.
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Fill);
  button->setContentVerticalAlignment(ui::ContentVerticalAlignment::Fill);
  button->setClipsToBounds(true);
  return button;
}

// Returns the button already in the view, so the caller only has to load its picture. The caption
// lies outside the button, directly below it, so a tap on the text does not trigger the tile.
std::shared_ptr<ui::Button> AttachmentView::addAttachmentViewDescription(const std::string& desc,
                                                                         int type,
                                                                         gfx::Point origin) {
  auto button = tileButton(gfx::Rect(origin.x, origin.y, kThumbWidth_, kThumbHeight_), type);
  button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
  button->imageView()->setClipsToBounds(true);
  button->setBackgroundColor(gfx::Color::fromRGB255(237, 237, 237));
  button->layer().setBorderWidth(0.5);
  button->layer().setBorderColor(gfx::Color::fromRGB255(223, 223, 223));
  addSubview(button);
  if (needDesc_) {
    addSubview(captionLabel(
        gfx::Rect(origin.x, origin.y + kThumbHeight_, kThumbWidth_, kCaptionHeight), desc));
  }
  return button;
}

void AttachmentView::actionAttachment(ui::Control& sender) {
  // Undoes the offset set in tileButton: a tag of 100 + type gives the type back. A sender with
  // another tag ends up sending an empty array.
  const int type = sender.tag() - kButtonTagBase;
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, attachmentsOfType(type));
}

void AttachmentView::clearAttachments() {
  // A copy, since removing subviews changes the view's own list while the loops run. Every direct
  // subview goes, including one added from outside this class.
  const auto subs = subviews();
  for (const auto& sub : subs) {
    // A thumbnail still loading must not land on the next message's block.
    if (auto button = std::dynamic_pointer_cast<ui::Button>(sub)) {
      ButtonImageLoader::cancelCurrentImageLoad(*button);
    } else if (auto image = std::dynamic_pointer_cast<ui::ImageView>(sub)) {
      ButtonImageLoader::setImageWithURL(*image, std::string(), nullptr);
    }
  }
  for (const auto& sub : subs) sub->removeFromSuperview();
  for (auto& list : attachmentSet_) list = base::Value();
  voiceControl_.reset();
  musicControl_.reset();
  textView_.reset();
  empty_ = true;
  gfx::Rect frame = this->frame();
  frame.size.height = 0;
  setFrame(frame);
}

// Has to run before clearAttachments, which drops both players and would leave nothing here to
// stop.
void AttachmentView::willDeleteMessage() {
  if (voiceControl_) voiceControl_->stopPlayingIfNeeded();
  if (musicControl_) musicControl_->stopPlayingIfNeeded();
}

// Adds up one thumbnail row, the music bar, the voice part and the letter paper; their order does
// not matter to a sum. With a caption height of 20 and a thumbnail height of 80, one picture and
// two voice clips give 100 + 30 + 20 + 20 = 170. maxWidth affects the letter paper alone.
double AttachmentView::viewHeightForAttachments(const base::Value& attachments,
                                                double descHeight, double thumbHeight,
                                                double maxWidth) {
  if (!attachments.isArray() || attachments.count() == 0) return 0;
  // Counted, not grouped: a row's height builds nothing.
  std::array<int, kTypeCount> counts{};
  Item letter;
  attachments.forEachItem([&](const base::Value& value) {
    auto item = value.objectAs<ContentInfo>();
    if (!item) return;
    if (item->contentKind() == ContentInfo::kLetterPaper) {
      letter = item;
      return;
    }
    const int kind = itemKind(*item);
    // The test keeps the index inside counts. Types counted here but not read below add no height.
    if (kind >= 0 && kind < kTypeCount) ++counts[kind];
  });
  double height = 0;
  // Pictures and videos share a row, so having both adds the same height as having one.
  if (counts[ContentInfo::kPicture] > 0 || counts[ContentInfo::kVideo] > 0) {
    height += thumbHeight + descHeight;
  }
  if (counts[ContentInfo::kMusic] > 0) height += TabrinMusicControl::viewHeight();
  if (counts[ContentInfo::kVoice] > 0) {
    height += 30 + descHeight;
    if (counts[ContentInfo::kVoice] > 1) height += kCaptionHeight;
  }
  if (letter) {
    height += TextView::getViewHeight(letter->contentMessage, maxWidth,
                                      DMLetterPager::convertJson(letter->object_data));
  }
  return height;
}

// Uses the default tile and caption sizes; a block whose thumbnail size was changed needs the
// longer form with its own values.
double AttachmentView::viewHeightForAttachments(const base::Value& attachments) {
  return viewHeightForAttachments(attachments, kCaptionHeight, 80, 100);
}

// Looks the item up in the current lists on each call, so the music bar gets the data of the
// latest fill. Null means no music, which the three methods below answer with an empty string or
// Value.
Item AttachmentView::firstMusic() const {
  const auto list = attachmentsOfType(ContentInfo::kMusic);
  return list.count() ? itemAt(list, 0) : nullptr;
}

std::string AttachmentView::musicName(TabrinMusicControl&) {
  auto first = firstMusic();
  return first ? first->name : std::string();
}

std::string AttachmentView::musicURL(TabrinMusicControl&) {
  auto first = firstMusic();
  return first ? ResourceItem::resourceProxyURLWithContentInfo(*first) : std::string();
}

base::Value AttachmentView::musicMetaData(TabrinMusicControl&) {
  auto first = firstMusic();
  return first ? first->metaData : base::Value();
}
