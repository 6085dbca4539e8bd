/*
 * Adds an icon and a stretched picture to the base toast. show hands the base's deliver a way to
 * get the shared instance, along with the text. The overrides of didInit, updateLabel and fadeOut
 * each run the base version first and then adjust the box and label, so that order must stay.
 */
#include "UI/Common/Views/TabrinCreditsToast.h"

#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Window.h"
#include "UI/Common/Views/TabrinLabel.h"

BASE_REGISTER_CLASS(TabrinCreditsToast, TabrinToast)

namespace {
constexpr double kSideGap = 8;
constexpr double kLowerBy = 35;
constexpr double kDriftUp = 15;
}  // namespace

TabrinCreditsToast::TabrinCreditsToast() = default;
TabrinCreditsToast::~TabrinCreditsToast() = default;

std::shared_ptr<TabrinCreditsToast> TabrinCreditsToast::instance() {
  // Made on the first call and kept until the program ends.
  static const std::shared_ptr<TabrinCreditsToast> shared = base::make<TabrinCreditsToast>();
  return shared;
}

void TabrinCreditsToast::show(const std::string& text, bool immediately) {
  deliver([] { return std::static_pointer_cast<TabrinToast>(instance()); }, text, immediately);
}

void TabrinCreditsToast::didInit() {
  TabrinToast::didInit();
  frameView_->layer().setShadowOffset(gfx::Size(0, 0));
  frameView_->layer().setShadowOpacity(0);
  frameView_->layer().setShadowRadius(0);
  msgLabel_->setFont(gfx::Font::systemFont(12));

  backgroundImg_ = ui::ImageView::create();
  if (auto picture = gfx::Image::named("credits_toast_backGround")) {
    // Half the size, rounded down, becomes the cap: a picture 31 wide gets a left cap of 15.
    backgroundImg_->setImage(picture->stretchable(std::floor(picture->size().width / 2),
                                                  std::floor(picture->size().height / 2)));
  }
  frameView_->addSubview(backgroundImg_);
  // The picture goes to the back first, then the icon directly above it, so the picture can't
  // cover the icon.
  frameView_->sendSubviewToBack(backgroundImg_.get());
  addimg_ = ui::ImageView::create(gfx::Image::named("Credits_add"));
  frameView_->insertSubviewAbove(addimg_, backgroundImg_.get());
}

void TabrinCreditsToast::updateLabel(const std::string& text, ui::Window& window) {
  TabrinToast::updateLabel(text, window);
  const double iconWidth = addimg_->bounds().width();
  gfx::Rect box = frameView_->frame();
  // An icon 20 wide widens the box by 36 and moves the label right by 28, leaving 8 points before
  // the icon, 8 after it and 8 more at the right end.
  box.size.width += iconWidth + 2 * kSideGap;
  frameView_->setFrame(box);
  msgLabel_->setBackgroundColor(gfx::Color::clear());
  gfx::Rect label = msgLabel_->frame();
  label.origin.x += iconWidth + kSideGap;
  msgLabel_->setFrame(label);
  msgLabel_->layer().setBorderWidth(0);
  const gfx::Size icon = addimg_->bounds().size;
  addimg_->setFrame(gfx::Rect(kSideGap, (box.height() - icon.height) / 2, icon.width, icon.height));
  // In a window 600 high this passes 600 * 0.75 + 35 = 485.
  placeBox(window, window.bounds().height() * 0.75 + kLowerBy);
  backgroundImg_->setFrame(gfx::Rect(0, 0, box.width(), box.height()));
}

void TabrinCreditsToast::fadeOut() {
  TabrinToast::fadeOut();
  const gfx::Point centre = frameView_->center();
  // Y grows downwards, so subtracting moves the box up from wherever the base fade left it.
  frameView_->setCenter(gfx::Point(centre.x, centre.y - kDriftUp));
}
