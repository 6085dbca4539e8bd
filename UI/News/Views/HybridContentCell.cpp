/*
 * Puts two news items side by side in one table row, as a pair of text halves or a pair of picture
 * halves. loadHybridData drives it: it stores the display type, has createTwoView put the matching
 * views into the content view, then writes the items into them. The labels and pictures held in
 * members outlive a load, so a set of halves is built when first needed and only added again
 * later. Separately, a touch going down records its side in clickType_, which stays until the next
 * touch or setClickType.
 */
#include "UI/News/Views/HybridContentCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Touch.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/News/Views/PicContentCell.h"
#include "UI/News/Views/TextContentCell.h"

BASE_REGISTER_CLASS(HybridContentCell, ui::TableViewCell)

namespace {

// Line count 0 sets no limit on lines; the picture titles lower it to 1 afterwards. Without
// wordWrap the label keeps its default line break mode.
std::shared_ptr<ui::Label> halfLabel(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& color,
                                     bool wordWrap) {
  auto label = ui::Label::create(frame);
  label->setTextAlignment(gfx::TextAlignment::Left);
  label->setNumberOfLines(0);
  if (wordWrap) label->setLineBreakMode(gfx::LineBreakMode::WordWrap);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

std::shared_ptr<ui::ImageView> halfPicture(const gfx::Rect& frame) {
  auto picture = ui::ImageView::create(frame);
  picture->setBackgroundColor(gfx::Color::white());
  // The photo fills its half, cropped to the tile's shape rather than shrunk between white bands.
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Aspect fill can draw beyond the frame, so without clipping a wide photo would spill into the
  // other half.
  picture->setClipsToBounds(true);
  return picture;
}

std::shared_ptr<ui::ImageView> captionStrip(const gfx::Rect& frame) {
  auto strip = ui::ImageView::create(frame);
  strip->setImage(gfx::Image::named(PicContentCell::kCaptionImage));
  return strip;
}

// Indexes both items unchecked: the caller must already know that there are two and that neither
// is null. A "4" beside any other show type gives false.
bool bothPictures(const std::vector<std::shared_ptr<DMNews>>& items) {
  return items[0]->showType == "4" && items[1]->showType == "4";
}

}  // namespace

HybridContentCell::HybridContentCell() = default;
// The type given here holds only until loadHybridData, which overwrites it.
HybridContentCell::HybridContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier, int type)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), displayType_(type) {}
HybridContentCell::~HybridContentCell() = default;

void HybridContentCell::createTextHalves() {
  auto& content = contentView();
  // The four labels are made together, so leftTitle_ alone tells whether the set exists. The left
  // half's text spans x 5 to 138 and the right half's 148 to 281, with the divider at 142 between
  // them.
  if (!leftTitle_) {
    leftTitle_ = halfLabel(gfx::Rect(5, 12, 133, 40), gfx::Font::boldSystemFont(16), gfx::Color::black(), true);
    leftUpdateTime_ = halfLabel(gfx::Rect(5, 55, 133, 40), gfx::Font::systemFont(12), gfx::Color::gray(), false);
    rightTitle_ = halfLabel(gfx::Rect(148, 12, 133, 40), gfx::Font::boldSystemFont(16), gfx::Color::black(), true);
    rightUpdateTime_ = halfLabel(gfx::Rect(148, 55, 133, 40), gfx::Font::systemFont(12), gfx::Color::gray(), false);
  }
  // Runs on every load, not just the first: the kept labels have to go back into a content view
  // that was emptied.
  content.addSubview(TextContentCell::separator(gfx::Rect(0, 0, 143, 1)));
  content.addSubview(leftTitle_);
  content.addSubview(leftUpdateTime_);
  auto divider = ui::View::create(gfx::Rect(142, 0, 1, 100));
  divider->setBackgroundColor(gfx::Color::fromWhite(0.5));
  divider->setAlpha(0.4);
  content.addSubview(divider);
  content.addSubview(TextContentCell::separator(gfx::Rect(142, 0, 143, 1)));
  content.addSubview(rightTitle_);
  content.addSubview(rightUpdateTime_);
}

void HybridContentCell::createPictureHalves() {
  auto& content = contentView();
  if (!leftPic_) {
    leftPic_ = halfPicture(gfx::Rect(0, 2, 142, 98));
    leftPicTitle_ = halfLabel(gfx::Rect(4, 70, 134, 30), gfx::Font::systemFont(12), gfx::Color::white(), true);
    // Replaces halfLabel's unlimited line count, as the title has to stay on a strip 30 points
    // high (70 to 100, the row's bottom edge).
    leftPicTitle_->setNumberOfLines(1);
    rightPic_ = halfPicture(gfx::Rect(144, 2, 142, 98));
    rightPicTitle_ = halfLabel(gfx::Rect(147, 70, 134, 30), gfx::Font::systemFont(12), gfx::Color::white(), true);
    rightPicTitle_->setNumberOfLines(1);
  }
  // The order of adding is the stacking order: picture, then strip, then title. Adding a picture
  // last would hide its caption.
  content.addSubview(TextContentCell::separator(gfx::Rect(0, 0, 143, 1)));
  content.addSubview(leftPic_);
  content.addSubview(captionStrip(gfx::Rect(0, 70, 142, 30)));
  content.addSubview(leftPicTitle_);
  content.addSubview(TextContentCell::separator(gfx::Rect(144, 0, 142, 1)));
  content.addSubview(rightPic_);
  content.addSubview(captionStrip(gfx::Rect(144, 70, 142, 30)));
  content.addSubview(rightPicTitle_);
}

// A type other than the three named ones adds no views at all.
void HybridContentCell::createTwoView() {
  if (displayType_ == kTextHalves || displayType_ == kTextHalvesToo) {
    createTextHalves();
  } else if (displayType_ == kPictureHalves) {
    createPictureHalves();
  }
}

void HybridContentCell::loadHybridData(const std::vector<std::shared_ptr<DMNews>>& items, int type) {
  // Must come before createTwoView, which chooses the halves by displayType_.
  displayType_ = type;
  createTwoView();
  // Checked after the halves are built, so a list of one item still gets its views, but this load
  // sets no text or picture. The check also protects the indexing in bothPictures and below.
  if (items.size() < 2 || !items[0] || !items[1]) return;
  // Two "4" items with type 1 load pictures; the same two with type 0 get titles and time lines.
  // The type test also guarantees that leftPic_ and rightPic_ exist, since createPictureHalves has
  // just run.
  if (bothPictures(items) && displayType_ == kPictureHalves) {
    const auto placeholder = gfx::Image::named(PicContentCell::kPlaceholderImage);
    ButtonImageLoader::setImageWithURL(*leftPic_, CampusSingleton::convertNeedPath(items[0]->image()), placeholder);
    ButtonImageLoader::setImageWithURL(*rightPic_, CampusSingleton::convertNeedPath(items[1]->image()), placeholder);
    leftPicTitle_->setText(items[0]->title);
    rightPicTitle_->setText(items[1]->title);
    return;
  }
  // Both "2", or any mixture. Halves without text labels (pictures of a mixed pair) show nothing.
  if (!leftTitle_) return;
  leftTitle_->setText(items[0]->title);
  leftUpdateTime_->setText(TextContentCell::timeLine(items[0]->time));
  rightTitle_->setText(items[1]->title);
  rightUpdateTime_->setText(TextContentCell::timeLine(items[1]->time));
}

void HybridContentCell::setSelected(bool selected, bool animated) {
  ui::TableViewCell::setSelected(selected, animated);
}

void HybridContentCell::touchesBegan(const ui::TouchSet& touches) {
  ui::TableViewCell::touchesBegan(touches);
  // front() needs a touch to return; with an empty set the side noted earlier stands.
  if (touches.empty()) return;
  const gfx::Point at = touches.front()->locationInView(this);
  // In a row 286 wide the middle is 143: a touch at x 143 counts as left, one at 144 as right.
  clickType_ = at.x > frame().size.width / 2 ? kRight : kLeft;
}
