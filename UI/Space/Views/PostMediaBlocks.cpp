/*
 * Builds the blocks of a post's detail header one by one, each function making a view, styling it
 * and appending it to the container, so the order of the calls is the order on screen. For
 * pictures, choosePicture settles the size and which address to load, displayHeight turns that
 * size into a row height, and addPictureBlock uses both. Music controls carry their part's index
 * in the tag, which musicPartOf reads back. Nothing is kept here between calls apart from two
 * constant colours.
 */
#include "UI/Space/Views/PostMediaBlocks.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Main/View/VoiceControl.h"

namespace post_media {
namespace {

const gfx::Color& mediaFrameGrey() {
  static const gfx::Color color = gfx::Color::fromRGB255(231, 227, 231);
  return color;
}
const gfx::Color& mediaPanelColour() {
  static const gfx::Color color = gfx::Color::fromRGB255(255, 251, 255);
  return color;
}
gfx::Color mediaLineGrey(double alpha) { return gfx::Color::fromRGB255(209, 209, 209, alpha); }

// An empty address stays empty and is not run through the path conversion, which could make it
// look like a real one.
std::string mediaPictureURL(const std::string& address) {
  return address.empty() ? std::string() : CampusSingleton::convertNeedPath(address);
}

bool mediaPictureCached(const std::string& address) {
  // Looks under the converted address, the same form addPictureBlock loads by; the raw one would
  // be a different key.
  return !address.empty() && net::ImageCache::shared()->isCached(mediaPictureURL(address));
}

// A size of the server that may take part in the layout: a real, finite, positive number.
double usableMediaSize(const base::Value& meta, const char* key) {
  // Metadata that is not a dictionary counts as having no sizes. The 0 returned here means
  // "missing" to choosePicture, which tests for > 0.
  if (!meta.isDictionary()) return 0;
  const double value = meta[key].doubleValue();
  return std::isfinite(value) && value > 0 ? value : 0;
}

}  // namespace

// Picks between thumbnail and source. A 200 x 150 thumbnail with an 800 x 600 source gives the
// source, since the thumbnail is no wider than 286; a 400 x 300 thumbnail is wide enough to be
// used itself.
PictureChoice choosePicture(const ContentInfo& info) {
  const double tw = usableMediaSize(info.metaData, "thumbnailWidth");
  const double th = usableMediaSize(info.metaData, "thumbnailHeight");
  const double sw = usableMediaSize(info.metaData, "srcWidth");
  const double sh = usableMediaSize(info.metaData, "srcHeight");
  PictureChoice choice;
  if (th <= 0 || tw <= 0) {
    // No thumbnail pair: the source pair, each size on its own default when it is missing.
    choice.width = sw > 0 ? sw : kDefaultPictureWidth;
    // The two defaults are independent, so a source with a height of 500 and no width becomes 286
    // x 500.
    choice.height = sh > 0 ? sh : kDefaultPictureHeight;
    choice.fullPicture = true;
  } else if (tw <= kMaxPictureWidth && sw > 0 && sh > 0) {
    choice.width = sw;
    choice.height = sh;
    // Needs the whole source pair; with one of its sizes missing the small thumbnail is used after
    // all.
    choice.fullPicture = true;
  } else {
    choice.width = tw;
    choice.height = th;
  }
  return choice;
}

// Scales wide pictures down to 286 across and leaves narrower ones at their own height: 800 x 600
// gives 600 * 286 / 800 = 214.5, while 200 x 150 stays 150.
double displayHeight(const PictureChoice& choice) {
  // Only a width of 286 or more is divided by, so never a zero.
  double height = choice.width < kMaxPictureWidth ? choice.height : choice.height * kMaxPictureWidth / choice.width;
  // Written as a negation so that a NaN height lands here too, as it would pass a plain <= 0 test.
  if (!(height > 0)) height = kEmptyDisplayHeight;
  if (height > kMaxDisplayHeight) height = kMaxDisplayHeight;
  return height;
}

std::shared_ptr<ui::ImageView> addPictureBlock(TabrinScrollableContainer& header, const ContentInfo& info, int count,
                                               std::weak_ptr<base::Object> owner, std::function<void()> onTap) {
  auto view = ui::ImageView::create(gfx::Rect());
  view->setContentMode(ui::ContentMode::ScaleAspectFill);
  view->setUserInteractionEnabled(true);
  view->setClipsToBounds(true);
  view->setExtraContentMode(ButtonImageLoader::kClipToSize);

  const PictureChoice choice = choosePicture(info);
  std::string url = choice.fullPicture ? info.itemURL : info.itemSubURL;
  // Appended before the video mark is made: the view starts with an empty rect, and the mark is
  // centred on the bounds it has afterwards.
  header.addSubView(view, gfx::EdgeInsets(0, 0, 10, 0), displayHeight(choice));

  const bool picture = base::Value(info.itemType).intValue() == ContentInfo::kPicture;
  // What shows until the load ends: the cached thumbnail or cover if there is one, else a stock
  // image for the kind. Any type other than a picture is handled as a video.
  std::shared_ptr<gfx::Image> placeholder =
      mediaPictureCached(info.itemSubURL) ? ButtonImageLoader::cachedImageForURL(mediaPictureURL(info.itemSubURL))
                                          : gfx::Image::named(picture ? "default_image" : "default_video");
  if (picture) {
    // A full picture already on disk shows whatever the size rule chose.
    if (mediaPictureCached(info.itemURL)) url = info.itemURL;
  } else {
    auto mark = ui::ImageView::create(gfx::Rect(0, 0, 30, 30));
    mark->setImage(gfx::Image::named("video_mark"));
    mark->setContentMode(ui::ContentMode::ScaleAspectFit);
    mark->setBackgroundColor(gfx::Color::clear());
    mark->setCenter(gfx::Point(view->bounds().width() / 2, view->bounds().height() / 2));
    view->addSubview(mark);
  }
  view->addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
      [owner, onTap = std::move(onTap)](ui::GestureRecognizer&) {
        // The weak owner is checked at the time of the tap, so a view that outlives its screen
        // does nothing; an empty onTap is allowed as well.
        if (owner.lock() && onTap) onTap();
      },
      owner));
  ButtonImageLoader::setImageWithURL(*view, mediaPictureURL(url), placeholder);

  if (count > 1) {
    // The badge starts 15 above the picture and the picture clips, so the lower half of its 30
    // points is what shows, with square top corners. The top inset of 15 moves the text down into
    // that visible half.
    auto badge = TabrinLabel::create(gfx::Rect(40, -15, 60, 30));
    badge->setTextAlignment(gfx::TextAlignment::Center);
    badge->layer().setCornerRadius(3);
    badge->setTextEdgeInsets(gfx::EdgeInsets(15, 0, 0, 0));
    badge->setTextColor(gfx::Color::white());
    badge->setFont(gfx::Font::boldSystemFont(10));
    // A red deep enough for the white count to read over a white photo.
    badge->setBackgroundColor(gfx::Color::fromRGB255(173, 0, 0, 0.7));
    badge->setText(base::format(picture ? "组图(%d张)" : "视频(%d个)", count));
    view->addSubview(badge);
  }
  return view;
}

const ContentInfo* musicPartOf(const std::vector<std::shared_ptr<ContentInfo>>& music, const TabrinMusicControl& control) {
  // Reverses the tag set in addMusicControl: 3002 is index 2, and with three parts 2999 or 3003
  // gives null. The pointer is borrowed from the list and lasts as long as the part does.
  const int index = control.tag() - kMusicTagBase;
  if (index < 0 || static_cast<std::size_t>(index) >= music.size()) return nullptr;
  return music[static_cast<std::size_t>(index)].get();
}

std::shared_ptr<TabrinMusicControl> addMusicControl(TabrinScrollableContainer& header, const std::string& postId,
                                                    int index, const std::shared_ptr<TabrinMusicDataSource>& source) {
  auto control = base::make<TabrinMusicControl>();
  control->setIdentifier(base::format("%@_%d_%d", postId, ContentInfo::kMusic, index));
  control->setLineColor(mediaFrameGrey());
  control->setBorderColor(mediaFrameGrey());
  control->setBackgroundColor(mediaPanelColour());
  // The index must be the part's position in the list later given to musicPartOf, or the control
  // resolves to another part.
  control->setTag(kMusicTagBase + index);
  control->setDataSource(source);
  header.addSubView(control, gfx::EdgeInsets(0, 0, 10, 0), TabrinMusicControl::viewHeight());
  return control;
}

std::shared_ptr<VoiceControl> addVoiceControl(TabrinScrollableContainer& header, const std::string& postId,
                                              ContentInfo& voice) {
  // duration() falls back to the part's metadata and keeps what it found.
  const double seconds = base::Value(voice.duration()).doubleValue();
  auto control = base::make<VoiceControl>(gfx::Rect(0, 0, 100, VoiceControl::viewHeight()));
  header.addSubView(control, gfx::EdgeInsets(0, 0, 10, 180), VoiceControl::viewHeight());
  control->configWithContentInfo(voice);
  control->setIdentifier(base::format("%@_%d_%d", postId, ContentInfo::kVoice, 0));
  // A clip of 3.2 seconds is titled 4'', while setVoiceDuration below gets the unrounded 3.2.
  control->titleLabel()->setText(base::format("%d''", static_cast<int>(std::ceil(seconds))));
  control->setVoiceDuration(static_cast<float>(seconds));
  control->setBackgroundColor(mediaPanelColour());
  control->layer().setCornerRadius(8);
  control->layer().setBorderWidth(1);
  control->layer().setBorderColor(mediaFrameGrey());
  return control;
}

std::shared_ptr<TTTabrinStyledTextLabel> addPostText(TabrinScrollableContainer& header, const std::string& text,
                                                     const base::Value& emoArray, double width) {
  TTTabrinStyledText::Gifts gifts;
  emoArray.forEachItem([&gifts](const base::Value& item) {
    // Entries that are not a DMEmo are skipped, so a mixed or empty array is fine.
    if (auto emo = item.objectAs<DMEmo>()) gifts.push_back(emo);
  });
  auto label = TTTabrinStyledTextLabel::create(gfx::Rect(0, 0, width, 0));
  label->setFont(gfx::Font::systemFont(16));
  label->setTextColor(gfx::Color::gray());
  label->setTextAlignment(gfx::TextAlignment::Left);
  label->setBackgroundColor(gfx::Color::clear());
  label->setText(TTTabrinStyledText::textFromTabrinText(text, true, false, false, gifts));
  // The label starts with no height. It must have its font and text before it is fitted, and be
  // fitted before its height is handed to the header.
  label->sizeToFit();
  header.addSubView(label, gfx::EdgeInsets(0, 5, 8, 5), label->frame().height());
  return label;
}

void addAuthorLine(TabrinScrollableContainer& header) {
  auto line = ui::View::create(gfx::Rect());
  line->setBackgroundColor(mediaLineGrey(0.5));
  header.addSubView(line, gfx::EdgeInsets(0, 0, 12, 0), 1);
}

void addClosingSeparator(TabrinScrollableContainer& header) {
  // One point high, with 12 above and 10 below; the side insets of 5 match those of the post text.
  auto bottom = ui::Label::create(gfx::Rect());
  bottom->setBackgroundColor(mediaLineGrey(0.3));
  bottom->setUserInteractionEnabled(true);
  header.addSubView(bottom, gfx::EdgeInsets(12, 5, 10, 5), 1);
}

}  // namespace post_media
