/*
 * Builds the attachment block of a post from separate parts: a picture, a video cover, music and
 * voice players, a note, styled text and a two-sided comparison, each made when its update method
 * first needs it. The update methods take their widths from the bounds less the insets, so both
 * should be set before them. They give each part its size and a provisional origin; relayout, run
 * afterwards, stacks the parts and sets the view's height. The video update looks at whether a
 * picture view exists, so the photo update goes first when a post has both.
 */
#include "UI/DigPost/Views/AttachmentDetailView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TabrinMusicDataSource.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/DigPost/Views/AttachmentDetailViewDelegate.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/PK/Views/PKCompareView.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Xiuqiu/Views/BreakPhotosView.h"

BASE_REGISTER_CLASS(AttachmentDetailView, ui::View)

namespace {

const gfx::Color& playerLine() {
  static const gfx::Color color = gfx::Color::fromRGB255(231, 227, 231);
  return color;
}

const gfx::Color& playerBackground() {
  static const gfx::Color color = gfx::Color::fromRGB255(255, 251, 255);
  return color;
}

// An empty address stays empty and never reaches the path conversion, so it cannot turn into a
// path of its own.
std::string fullURL(const std::string& address) {
  return address.empty() ? std::string() : CampusSingleton::convertNeedPath(address);
}

// The picture the image cache keeps for the address; null when none.
std::shared_ptr<gfx::Image> cachedPicture(const std::string& address) {
  return ButtonImageLoader::cachedImageForURL(fullURL(address));
}

struct PictureSize {
  double width;
  double height;
};

// A width and height pair of the item's sizes, only when both are real sizes of a point or
// more: a zero, missing, negative or non-finite size can never be divided by.
std::optional<PictureSize> sizePair(const base::Value& meta, const char* widthKey, const char* heightKey) {
  if (!meta.isDictionary()) return std::nullopt;
  const double width = meta[widthKey].doubleValue();
  const double height = meta[heightKey].doubleValue();
  // The finite check is needed beside the comparisons: NaN is not below 1, so they alone would let
  // it through.
  if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1) return std::nullopt;
  return PictureSize{width, height};
}

std::optional<PictureSize> storedSize(const ContentInfo& info) {
  // Width and height come from the same pair, never one from each, so the proportions are those of
  // one picture. A source of 800 x 0 is refused as a whole and a thumbnail of 200 x 150 is used
  // instead.
  if (auto size = sizePair(info.metaData, "srcWidth", "srcHeight")) return size;
  return sizePair(info.metaData, "thumbnailWidth", "thumbnailHeight");
}

// Shared by the voice list and the comparison, so the players look the same in both.
void styleVoice(VoiceControl& control) {
  control.setBackgroundColor(playerBackground());
  control.layer().setCornerRadius(8);
  control.layer().setBorderWidth(1);
  control.layer().setBorderColor(playerLine());
}

// The bounds less the insets, by plain arithmetic: a view still 0 high gives a negative height
// here, where only the origin and the width are used, not an empty rectangle.
gfx::Rect insetArea(const gfx::Rect& bounds, const gfx::EdgeInsets& insets) {
  return gfx::Rect(bounds.origin.x + insets.left, bounds.origin.y + insets.top,
                   bounds.size.width - insets.left - insets.right,
                   bounds.size.height - insets.top - insets.bottom);
}

// The duration followed by two single quotes as the sign for seconds: 12 gives 12''.
std::string durationTitle(const ContentInfo& info) { return base::format("%@''", info.duration()); }

}  // namespace

AttachmentDetailView::AttachmentDetailView() = default;
AttachmentDetailView::AttachmentDetailView(const gfx::Rect& frame) : ui::View(frame) {}
AttachmentDetailView::~AttachmentDetailView() = default;

std::shared_ptr<AttachmentDetailView> AttachmentDetailView::create(const gfx::Rect& frame) {
  return base::make<AttachmentDetailView>(frame);
}

// ---- made on first use ----

std::shared_ptr<ui::ImageView> AttachmentDetailView::makePictureView(int tag) {
  auto view = ui::ImageView::create(gfx::Rect());
  view->setTag(tag);
  view->setContentMode(ui::ContentMode::ScaleAspectFill);
  view->setClipsToBounds(true);
  view->setUserInteractionEnabled(true);
  // Loaded pictures are cut to the view's proportions from their top edge.
  view->setExtraContentMode(ButtonImageLoader::kClipToSize);
  // Weak, because this view keeps the picture view and its recognizer. The pointer is empty while
  // the object is still being constructed, and the tap would then do nothing, so the picture views
  // are made on demand and not in the constructor.
  const std::weak_ptr<base::Object> weakSelf = weak_from_this();
  view->addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer& gesture) {
        if (auto self = std::static_pointer_cast<AttachmentDetailView>(weakSelf.lock())) {
          self->actionImageView(gesture);
        }
      },
      weakSelf));
  addSubview(view);
  return view;
}

// Asking for the view makes it and adds it. Code that only wants to know whether there is a
// picture tests imageView_ instead, or an empty picture would appear and take the count and the
// mark.
const std::shared_ptr<ui::ImageView>& AttachmentDetailView::imageView() {
  if (!imageView_) imageView_ = makePictureView(0);
  return imageView_;
}

const std::shared_ptr<ui::ImageView>& AttachmentDetailView::videoView() {
  if (!videoView_) videoView_ = makePictureView(kVideoTag);
  return videoView_;
}

// The view that carries the count and the video mark: the picture when there is one, else the
// video cover, else null. The pointer is borrowed from the member that owns the view.
ui::View* AttachmentDetailView::markHost() const {
  if (imageView_) return imageView_.get();
  return videoView_.get();
}

// Null as long as there is neither a picture nor a cover; a later call tries again. Once made, the
// label stays on the host it was first added to.
const std::shared_ptr<TabrinLabel>& AttachmentDetailView::countLabel() {
  ui::View* host = markHost();
  if (!countLabel_ && host) {
    // Sits half above the picture's top edge, so only its lower half shows.
    countLabel_ = TabrinLabel::create(gfx::Rect(40, -15, 60, 30));
    // The label runs from -15 to 15 in the host, which clips to its bounds. The top inset of 15
    // pushes the text down into the half that can be seen.
    countLabel_->setTextEdgeInsets(gfx::EdgeInsets(15, 0, 0, 0));
    countLabel_->setTextAlignment(gfx::TextAlignment::Center);
    countLabel_->setTextColor(gfx::Color::white());
    countLabel_->setFont(gfx::Font::boldSystemFont(10));
    // A red deep enough for the white count to read over a white photo.
    countLabel_->setBackgroundColor(gfx::Color::fromRGB255(173, 0, 0, 0.7));
    countLabel_->layer().setCornerRadius(3);
    countLabel_->layer().setMasksToBounds(true);
    host->addSubview(countLabel_);
  }
  return countLabel_;
}

// Unlike the count label, the mark is not added to its host here; the two update methods add and
// centre it, since its place depends on the frame they set.
const std::shared_ptr<ui::ImageView>& AttachmentDetailView::videoMark() {
  ui::View* host = markHost();
  if (!videoMark_ && host) {
    videoMark_ = ui::ImageView::create(gfx::Rect(0, 0, 40, 40));
    videoMark_->setImage(gfx::Image::named("show_main_video_btn"));
    videoMark_->setContentMode(ui::ContentMode::ScaleAspectFit);
    videoMark_->setBackgroundColor(gfx::Color::clear());
  }
  return videoMark_;
}

const std::shared_ptr<TTTabrinStyledTextLabel>& AttachmentDetailView::textLabel() {
  if (!textLabel_) {
    textLabel_ = TTTabrinStyledTextLabel::create();
    textLabel_->setFont(gfx::Font::systemFont(16));
    textLabel_->setTextColor(gfx::Color::gray());
    textLabel_->setBackgroundColor(gfx::Color::clear());
    textLabel_->setPreHitTest(true);
    addSubview(textLabel_);
  }
  return textLabel_;
}

// ---- updates ----

gfx::Rect AttachmentDetailView::imageRectWithInfo(const ContentInfo& info) const {
  // Only the origin and the width of this area are kept; the height is replaced below. With a
  // width of 300 a stored size of 600 x 400 gives 400 * 300 / 600 = 200; without a usable size the
  // default height is taken.
  gfx::Rect rect = insetArea(bounds(), imageEdgeInsets_);
  const auto size = storedSize(info);
  rect.size.height = size ? size->height * rect.size.width / size->width : kDefaultPictureHeight;
  return rect;
}

// The format must hold one integer place, which the cast to int matches. A count of 0 or 1 shows
// no label: one made earlier is hidden, and none is made just to be hidden.
void AttachmentDetailView::setCount(const std::string& format, unsigned count) {
  if (count > 1) {
    if (auto label = countLabel()) {
      label->setText(base::format(format.c_str(), static_cast<int>(count)));
      label->setHidden(false);
    }
  } else if (countLabel_) {
    countLabel_->setHidden(true);
  }
}

void AttachmentDetailView::updateWithPhotoInfo(const ContentInfo& info, unsigned count, bool videoCover) {
  auto picture = imageView();
  picture->setFrame(imageRectWithInfo(info));
  setCount("组图(%d张)", count);
  // Whatever the cache already holds for itemSubURL stands in while the picture at itemURL loads;
  // the common default picture is used when it holds nothing.
  auto placeholder = cachedPicture(info.itemSubURL);
  if (!placeholder) placeholder = gfx::Image::named("common_pic_default");
  ButtonImageLoader::setImageWithURL(*picture, fullURL(info.itemURL), placeholder);
  if (videoCover) {
    auto mark = videoMark();
    picture->addSubview(mark);
    // The mark is a child of the picture, so its centre is given in the picture's own coordinates:
    // (150, 100) in one of 300 x 200. The frame has to be set before this.
    mark->setCenter(gfx::Point(picture->bounds().width() / 2, picture->bounds().height() / 2));
  }
}

void AttachmentDetailView::updateWithVideoInfo(const ContentInfo& info, unsigned count) {
  // Made before the mark is asked for: without a picture this cover is the host, and videoMark()
  // would find none.
  auto cover = videoView();
  cover->setFrame(imageRectWithInfo(info));
  ButtonImageLoader::setImageWithURL(*cover, fullURL(info.itemSubURL), gfx::Image::named("common_pic_default"));
  // A cover without a picture above it carries the mark and the count itself: it is the only
  // sign that the block is a video.
  auto mark = imageView_ ? videoMark_ : videoMark();
  // With a picture present the member is read as it stands, so it is null unless a photo update
  // asked for a video cover. If it exists, it is added to this cover.
  if (mark) {
    cover->addSubview(mark);
    mark->setCenter(gfx::Point(cover->bounds().width() / 2, cover->bounds().height() / 2));
  }
  if (!imageView_) {
    setCount("视频(%d个)", count);
  } else if (count > 1 && countLabel_) {
    // The label was made for the picture here. It changes to the number of videos only from two
    // on; calling setCount with a single video would hide the photo count.
    setCount("视频(%d个)", count);
  }
}

void AttachmentDetailView::updateWithMusicInfos(const std::vector<std::shared_ptr<ContentInfo>>& infos) {
  // The players are made once: when there are some already, a later call changes nothing, whatever
  // it brings.
  if (infos.empty() || !musicControlArray_.empty()) return;
  musicControlArray_.reserve(infos.size());
  const gfx::Rect area = insetArea(bounds(), contentEdgeInsets_);
  // Counts the players made, not the places in infos: a null entry uses up no number, so {a, null,
  // b} gives the tags kMusicTagBase and kMusicTagBase + 1.
  int index = 0;
  for (const auto& info : infos) {
    if (!info) continue;
    auto control = base::make<TabrinMusicControl>();
    addSubview(control);
    control->setIdentifier(base::format("%@_%d", info->itemURL, ContentInfo::kMusic));
    const gfx::Size size = control->sizeThatFits(area.size);
    // All the players start at the same origin; relayout moves them apart and keeps the size given
    // here.
    control->setFrame(gfx::Rect(area.origin.x, area.origin.y, size.width, size.height));
    control->setLineColor(playerLine());
    control->setBorderColor(playerLine());
    control->setBackgroundColor(playerBackground());
    // Each control names its own part to the data source.
    control->setTag(kMusicTagBase + index++);
    control->setDataSource(dataSource());
    musicControlArray_.push_back(control);
  }
}

void AttachmentDetailView::updateWithVoiceInfos(const std::vector<std::shared_ptr<ContentInfo>>& infos) {
  // Made once, like the music players.
  if (infos.empty() || !voiceControlArray_.empty()) return;
  voiceControlArray_.reserve(infos.size());
  const gfx::Rect area = insetArea(bounds(), contentEdgeInsets_);
  for (const auto& info : infos) {
    if (!info) continue;
    auto control =
        base::make<VoiceControl>(gfx::Rect(area.origin.x, area.origin.y, 100, VoiceControl::viewHeight()));
    control->configWithContentInfo(*info);
    // Named like the music players (kind 4): the URL alone tells the clips apart.
    control->setIdentifier(base::format("%@_%d", info->itemURL, 4));
    control->titleLabel()->setText(durationTitle(*info));
    control->setVoiceDuration(base::Value(info->duration()).floatValue());
    styleVoice(*control);
    addSubview(control);
    voiceControlArray_.push_back(control);
  }
}

void AttachmentDetailView::updateWithNoteInfo(const ContentInfo& info, const std::string& text) {
  // Made once; a later note or text is ignored while this one stands.
  if (textView_) return;
  auto paper = DMLetterPager::convertJson(info.object_data);
  gfx::Rect area = insetArea(bounds(), imageEdgeInsets_);
  // The note uses the height of the area too, so a negative one is raised to zero: bounds 0 high
  // with insets of 10 above and below would give -20.
  area.size.height = std::max(0.0, area.size.height);
  textView_ = TextView::create(area, paper);
  textView_->setUserInteractionEnabled(false);
  textView_->setText(text);
  addSubview(textView_);
}

void AttachmentDetailView::updateWithText(const std::string& text, const TTTabrinStyledText::Gifts& emoArray) {
  const gfx::Rect area = insetArea(bounds(), contentEdgeInsets_);
  auto label = textLabel();
  // The width is fixed and the height left at 0, so that sizeToFit finds the height the text needs
  // at this width. The last setFrame puts the full width back, since fitting may have changed it,
  // and keeps the height found.
  label->setFrame(gfx::Rect(label->frame().origin.x, label->frame().origin.y, area.size.width, 0));
  label->setText(TTTabrinStyledText::textFromTabrinText(text, true, false, false, emoArray));
  label->sizeToFit();
  label->setFrame(gfx::Rect(area.origin.x, area.origin.y, area.size.width, label->frame().height()));
}

// ---- the couple-post comparison ----

void AttachmentDetailView::updateWithBreakInfo(const base::Value& breakInfo,
                                               const std::shared_ptr<UserInfo>& leftUser,
                                               const std::shared_ptr<UserInfo>& rightUser) {
  // Built once, in two stages: the shared contents are first sorted by author into side 0 (left)
  // and side 1 (right), then photos, voices and texts are placed from top to bottom, with y as the
  // height used so far.
  if (breakView_ || !breakInfo.isDictionary()) return;
  const std::string leftId = leftUser ? leftUser->user_id : std::string();
  const std::string rightId = rightUser ? rightUser->user_id : std::string();
  // Which side an author is on: -1 for neither.
  auto sideOf = [&](const std::string& author) {
    // The check for an empty author matters because a missing user has an empty id: without it an
    // entry that names no author would land on that user's side.
    if (!author.empty() && author == leftId) return 0;
    if (!author.empty() && author == rightId) return 1;
    return -1;
  };
  std::string messages[2];
  std::shared_ptr<ContentInfo> photos[2];
  std::shared_ptr<ContentInfo> voices[2];
  breakInfo["sharedContents"].forEachItem([&](const base::Value& entry) {
    if (!entry.isDictionary() || !entry["type"].isPresent()) return;
    const int side = sideOf(entry["item"].stringValue());
    switch (entry["type"].intValue()) {
      case ContentInfo::kText:
        // Each side holds one text, one photo and one voice; a later entry of the same author and
        // kind replaces the earlier one.
        if (side >= 0) messages[side] = entry["message"].stringValue();
        break;
      case ContentInfo::kFile: {
        if (side < 0) break;
        // The file's description is itself text inside the entry and is parsed on its own; an
        // entry whose text does not give a dictionary is passed over.
        const base::Value file = ContentInfo::parseContentFile(entry["object_data"].stringValue());
        if (!file.isDictionary()) break;
        auto info = base::make<ContentInfo>();
        info->convertFromDic(file);
        const int kind = base::Value(info->itemType).intValue();
        if (kind == ContentInfo::kPicture) photos[side] = info;
        if (kind == ContentInfo::kVoice) voices[side] = info;
        break;
      }
      default:
        break;
    }
  });

  breakView_ = ui::View::create(gfx::Rect());
  breakView_->setBackgroundColor(gfx::Color::clear());
  addSubview(breakView_);
  const gfx::Rect area = insetArea(bounds(), imageEdgeInsets_);
  const double width = area.size.width;

  // The left photo alone sets the height of both halves. When it is missing, the height starts
  // from that of a square.
  const double photoHeight = computeBreakPhotoHeightWithWidth(width / 2, photos[0].get());
  // Kept for actionTappedLeft, which is told only the side and needs the photo that belongs to it.
  leftPhotoContent_ = photos[0];
  rightPhotoContent_ = photos[1];
  auto photosView = BreakPhotosView::create(gfx::Rect(0, 0, width, photoHeight));
  if (photos[0]) photosView->updateLeftWithContentInfo(*photos[0]);
  if (photos[1]) photosView->updateRightWithContentInfo(*photos[1]);
  breakView_->addSubview(photosView);
  // This pointer shares ownership with the view itself but points at its BreakPhotosViewDelegate
  // part. The view must already be owned by a shared_ptr, or shared_from_this fails.
  photosView->setDelegate(std::shared_ptr<BreakPhotosViewDelegate>(
      shared_from_this(), static_cast<BreakPhotosViewDelegate*>(this)));
  double y = photoHeight;

  // The row of voices needs both sides; with one voice or none it is left out and takes no height.
  if (voices[0] && voices[1]) {
    y += 5;
    auto compare = PKCompareView::create(gfx::Rect(0, y, width, VoiceControl::viewHeight()));
    compare->setShowSeperator(false);
    compare->setupLeftView(voiceControl(width, *voices[0]), voiceControl(width, *voices[1]));
    breakView_->addSubview(compare);
    y += VoiceControl::viewHeight();
  }

  y += 5;
  auto label = [&](const std::shared_ptr<UserInfo>& user, const std::string& message) {
    // A missing user leaves the name and the id empty but keeps the form: "@name(7) : hi" becomes
    // "@() : hi".
    const std::string text = base::format("@%@(%@) : %@", user ? user->name : std::string(),
                                          user ? user->user_id : std::string(), message);
    // Each label gets at most half of the width less 10, so a row of 300 allows 145 for each and
    // at least 10 stay free between them.
    auto made = breakLabelWithText(text, (width - 10) / 2);
    breakView_->addSubview(made);
    return made;
  };
  auto left = label(leftUser, messages[0]);
  auto right = label(rightUser, messages[1]);
  const double leftWidth = left->frame().width();
  const double rightWidth = right->frame().width();
  // Both labels take the height of the taller one, so their borders end on the same line.
  const double height = std::max(left->frame().height(), right->frame().height());
  // The two labels mirror each other about the middle, each keeping its own width.
  left->setFrame(gfx::Rect(0, y, leftWidth, height));
  right->setFrame(gfx::Rect(width - rightWidth, y, rightWidth, height));
  y += height;
  // Set last, when y has reached the full height; relayout reads this height to place what follows
  // and to size the whole view.
  breakView_->setFrame(gfx::Rect(area.origin.x, area.origin.y, width, y));
}

// The height at the photo's proportions, kept between two thirds of the width and a limit from the
// screen. At width 150 a 600 x 200 photo gives 50 and is raised to 100; a 300 x 900 one gives 450,
// which a screen 568 high cuts to 444. The upper limit is applied last, so it wins if the two ever
// cross.
double AttachmentDetailView::computeBreakPhotoHeightWithWidth(double width, const ContentInfo* photo) {
  const double minimum = width * 2 / 3;
  const double maximum = gfx::Screen::bounds().height() - 20 - 44 - 60;
  std::optional<PictureSize> size;
  if (photo) size = storedSize(*photo);
  // Without sizes the photo counts as square.
  const double height = size ? width * size->height / size->width : width;
  return std::min(std::max(height, minimum), maximum);
}

std::shared_ptr<TTTabrinStyledTextLabel> AttachmentDetailView::breakLabelWithText(const std::string& text,
                                                                                  double maxWidth) {
  // maxWidth is the width offered for wrapping; sizeToFit settles the final size, which is why the
  // caller reads it back from the frame.
  auto label = TTTabrinStyledTextLabel::create(gfx::Rect(0, 0, maxWidth, 0));
  label->layer().setBorderWidth(1);
  label->layer().setBorderColor(gfx::Color::fromRGB255(180, 180, 180, 0.8));
  label->layer().setCornerRadius(3);
  label->setBackgroundColor(gfx::Color::white());
  label->setContentInset(gfx::EdgeInsets(5, 5, 5, 5));
  label->setTextColor(gfx::Color::fromRGB255(90, 90, 90));
  label->setPreHitTest(true);
  label->setText(TTTabrinStyledText::textFromTabrinText(text, true, false, false, {}));
  label->sizeToFit();
  return label;
}

// The width is that of the whole row, not of one player: the player takes half of it less 10, so
// 300 gives 145.
std::shared_ptr<VoiceControl> AttachmentDetailView::voiceControl(double width, const ContentInfo& voice) {
  auto control = base::make<VoiceControl>(gfx::Rect(0, 0, (width - 10) / 2, VoiceControl::viewHeight()));
  styleVoice(*control);
  control->configWithContentInfo(voice);
  // The content item comes before the URL, so the same clip under two items still gets two
  // identifiers.
  control->setIdentifier(base::format("%@_%@", voice.contentItem, voice.itemURL));
  control->titleLabel()->setText(durationTitle(voice));
  control->setVoiceDuration(base::Value(voice.duration()).floatValue());
  return control;
}

// ---- taps ----

void AttachmentDetailView::actionImageView(ui::GestureRecognizer& gesture) {
  ui::View* view = gesture.view();
  if (!view) return;
  // The tag given in makePictureView tells the two apart: 0 is the picture, and any other tag is
  // reported as the video cover.
  if (auto listener = delegate()) listener->didTapImageOnAttachmentDetailView(*this, view->tag() != 0);
}

void AttachmentDetailView::actionTappedLeft(bool left) {
  const auto& photo = left ? leftPhotoContent_ : rightPhotoContent_;
  // A side without a photo sends nothing. Otherwise the photo goes out as a list of one, the form
  // in which the message carries its resources.
  if (!photo) return;
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, base::Value::array({base::Value(photo)}));
}

// ---- stacking ----

double AttachmentDetailView::relayoutSubview(ui::View* view, const gfx::EdgeInsets& insets, double top) {
  // A part that was never made takes no room, not even its insets. For one 200 high with insets of
  // 10 above and 5 below, a top of 0 places it at 10 and returns 215, where the next part begins.
  if (!view) return top;
  const gfx::Size size = view->frame().size;
  view->setFrame(gfx::Rect(insets.left, top + insets.top, size.width, size.height));
  return top + insets.top + size.height + insets.bottom;
}

// The order of the calls is the order on screen. Each part keeps its size and only its origin
// changes, so sizes must be final by now. Positions are counted from 0 each time, so this can be
// repeated after another update.
void AttachmentDetailView::relayout() {
  double top = 0;
  top = relayoutSubview(imageView_.get(), imageEdgeInsets_, top);
  top = relayoutSubview(videoView_.get(), imageEdgeInsets_, top);
  top = relayoutSubview(textView_.get(), imageEdgeInsets_, top);
  for (const auto& control : musicControlArray_) top = relayoutSubview(control.get(), contentEdgeInsets_, top);
  for (const auto& control : voiceControlArray_) top = relayoutSubview(control.get(), contentEdgeInsets_, top);
  top = relayoutSubview(textLabel_.get(), contentEdgeInsets_, top);
  top = relayoutSubview(breakView_.get(), contentEdgeInsets_, top);
  // The origin and the width stay as they were; the height becomes the bottom of the last part, or
  // 0 when there are no parts.
  const gfx::Rect frame = this->frame();
  setFrame(gfx::Rect(frame.origin.x, frame.origin.y, frame.size.width, top));
}
