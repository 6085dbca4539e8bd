/*
 * Shows up to two news items in a left and a right slot and turns a tap on a picture into a call
 * on the delegate. updateView appends the items it accepts to news_; an item's place there chooses
 * its slot, and action gets the same place back from the picture's tag. The builder at the end
 * makes the slots, tags the pictures and sets the outlets. Only awakeFromNib empties news_, so a
 * second updateView goes on from where the first one stopped.
 */
#include "UI/DigPost/Views/AdditionalNewsView.h"

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMNews.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/DigPost/Views/AdditionalNewsDelegate.h"

BASE_REGISTER_CLASS(AdditionalNewsView, ui::View)

AdditionalNewsView::AdditionalNewsView() = default;
AdditionalNewsView::AdditionalNewsView(const gfx::Rect& frame) : ui::View(frame) {}
AdditionalNewsView::~AdditionalNewsView() = default;

std::shared_ptr<AdditionalNewsView> AdditionalNewsView::loadFromLayout() {
  return std::dynamic_pointer_cast<AdditionalNewsView>(ui::InterfaceRegistry::load(kLayout).root());
}

void AdditionalNewsView::awakeFromNib() { news_.clear(); }

std::string AdditionalNewsView::pictureURL(const DMNews& item) {
  // The limit itself counts as wide enough: a width of 286 takes "_sm", 285 takes "_md".
  const bool small = base::Value(item.sm_w).intValue() >= kSmallPictureMinWidth;
  return item.image() + (small ? "_sm" : "_md");
}

void AdditionalNewsView::updateView(const std::vector<std::shared_ptr<DMNews>>& items) {
  for (const auto& item : items) {
    // Counts accepted items only, so a skipped one uses up no slot: of {no picture, a, b}, a goes
    // left and b right.
    if (news_.size() >= static_cast<std::size_t>(kMaxShown)) break;
    if (!item || item->image().empty()) continue;
    // The slot follows the shown count, so a picture's tag always names its item.
    const bool left = news_.empty();
    auto picture = left ? leftImg() : rightImg();
    auto title = left ? leftTitle() : rightTitle();
    if (picture) {
      // The picture fills its slot and may be larger than it in one direction; without clipping it
      // would spill over the title or the other slot.
      picture->setContentMode(ui::ContentMode::ScaleAspectFill);
      picture->setClipsToBounds(true);
      ButtonImageLoader::setImageWithURL(*picture, pictureURL(*item), gfx::Image::named("common_pic_default"));
    }
    if (title) title->setText(item->title);
    // Appended last, because the slot above is chosen by whether news_ is empty; appending earlier
    // would send the first item to the right.
    news_.push_back(item);
  }
}

void AdditionalNewsView::action(ui::GestureRecognizer& gesture) {
  ui::View* view = gesture.view();
  if (!view) return;
  const int index = view->tag() - kPictureTagBase;
  // Tag 1001 gives index 1. When just one item is shown that is not below the size, so a tap on
  // the unfilled right slot ends here.
  if (index < 0 || static_cast<std::size_t>(index) >= news_.size()) return;
  if (auto listener = delegate()) listener->didSelectView(news_[static_cast<std::size_t>(index)]);
}

namespace {

// Two slots of 130 x 110 in a 280 x 130 block: the picture over a one-line title.
ui::Interface buildAdditionalNewsView() {
  auto block = base::make<AdditionalNewsView>(gfx::Rect(0, 0, 280, 130));
  block->setBackgroundColor(gfx::Color::white());
  // Weak, because the block keeps the pictures and they keep the recognizers whose handlers use
  // this pointer.
  const std::weak_ptr<base::Object> weakBlock = block->weak_from_this();
  std::shared_ptr<ui::ImageView> pictures[2];
  std::shared_ptr<ui::Label> titles[2];
  for (int i = 0; i < 2; ++i) {
    // The slots start at 10 and 145 and are 125 wide, so they end at 135 and 270, with 10 free at
    // both sides and between them.
    const double x = 10 + i * 135;
    auto picture = ui::ImageView::create(gfx::Rect(x, 8, 125, 90));
    picture->setTag(AdditionalNewsView::kPictureTagBase + i);
    picture->setUserInteractionEnabled(true);
    picture->setBackgroundColor(gfx::Color::fromRGB255(238, 238, 238));
    auto tap = base::make<ui::TapGestureRecognizer>(
        [weakBlock](ui::GestureRecognizer& gesture) {
          if (auto self = std::static_pointer_cast<AdditionalNewsView>(weakBlock.lock())) self->action(gesture);
        },
        weakBlock);
    picture->addGestureRecognizer(tap);
    auto title = ui::Label::create(gfx::Rect(x, 102, 125, 20));
    title->setFont(gfx::Font::systemFont(13));
    title->setTextColor(gfx::Color::fromRGB255(51, 51, 51));
    title->setBackgroundColor(gfx::Color::clear());
    block->addSubview(picture);
    block->addSubview(title);
    pictures[i] = picture;
    titles[i] = title;
  }
  block->setLeftImg(pictures[0]);
  block->setRightImg(pictures[1]);
  block->setLeftTitle(titles[0]);
  block->setRightTitle(titles[1]);
  block->awakeFromNib();
  ui::Interface layout;
  layout.topLevel.push_back(block);
  layout.outlets = {{"leftImg", pictures[0]}, {"rightImg", pictures[1]}, {"leftTitle", titles[0]}, {"rightTitle", titles[1]}};
  return layout;
}

const bool kAdditionalNewsViewRegistered =
    ui::InterfaceRegistry::registerInterface(AdditionalNewsView::kLayout, buildAdditionalNewsView);

}  // namespace
