/*
 * Builds a dimmed overlay with a menu panel and turns a tap into a pair of numbers for the
 * delegate. didInit installs the closing tap and lays out the rows; a choice row goes through
 * searchDisplayPerson, a tap elsewhere straight to clickToDisappear, and both end in the same fade
 * and in remove. A choice therefore reaches the delegate as selectDisplayType at once and is
 * followed by updatePhotoView after the fade. The button tags link the rows to the table of
 * choices.
 */
#include "UI/PhotoWall/Views/PhotoTypeView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"

BASE_REGISTER_CLASS(PhotoTypeView, ui::View)

namespace {

constexpr double kHeaderHeight = 32;
constexpr double kChoiceHeight = 28;
constexpr double kSeparatorAlpha = 0.3;

// Maps a row's tag to what the delegate gets: kNewestFemale, 6364, gives display type 1 and sex
// type 2. A new choice needs an entry here and a row with the same tag, since a tag that isn't
// listed is ignored.
struct PhotoTypeChoice {
  int tag;
  int displayType;
  int sexType;
};
constexpr PhotoTypeChoice kPhotoTypeChoices[] = {
    {PhotoTypeView::kNearbyMale, 0, 1},
    {PhotoTypeView::kNearbyFemale, 0, 2},
    {PhotoTypeView::kNewestMale, 1, 1},
    {PhotoTypeView::kNewestFemale, 1, 2},
};

}  // namespace

PhotoTypeView::PhotoTypeView() = default;
PhotoTypeView::PhotoTypeView(const gfx::Rect& frame) : ui::View(frame) {}
PhotoTypeView::~PhotoTypeView() = default;

std::shared_ptr<PhotoTypeView> PhotoTypeView::create(const gfx::Rect& frame) { return base::make<PhotoTypeView>(frame); }

void PhotoTypeView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::fromRGBA(0, 0, 0, 0.5));
  // A shared_ptr to this view can't be had in the constructor, so this wiring waits for didInit.
  // The closures hold the view weakly, as the view keeps the recognizer and an owning closure
  // would keep the view alive in a circle.
  auto self = std::static_pointer_cast<PhotoTypeView>(shared_from_this());
  std::weak_ptr<PhotoTypeView> weak = self;
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->clickToDisappear();
      },
      weak);
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  addGestureRecognizer(tap);
  createPhotoTypeView();
}

std::shared_ptr<ui::Button> PhotoTypeView::addRow(const gfx::Rect& frame, const char* title, bool header) {
  auto row = ui::Button::create(ui::ButtonType::Custom, frame);
  row->setBackgroundColor(gfx::Color::clear());
  row->setClipsToBounds(true);
  row->setUserInteractionEnabled(true);
  row->setTitle(title, ui::kControlStateNormal);
  if (auto* label = row->titleLabel()) label->setFont(gfx::Font::systemFont(14));
  row->setBackgroundImage(gfx::Image::named("setting_cell_bg"), ui::kControlStateHighlighted);
  std::weak_ptr<PhotoTypeView> weak = std::static_pointer_cast<PhotoTypeView>(shared_from_this());
  row->addTarget(weak, [weak](ui::Control& sender) {
    if (auto me = weak.lock()) {
      if (auto* button = dynamic_cast<ui::Button*>(&sender)) me->searchDisplayPerson(*button);
    }
  }, ui::kControlEventTouchUpInside);
  if (header) {
    // A heading row: a grey that still reads at 4.5:1 on the menu's white.
    const gfx::Color grey = gfx::Color::fromRGB255(112, 112, 112);
    row->setTitleColor(grey, ui::kControlStateNormal);
    row->setTitleColor(grey, ui::kControlStateDisabled);
    row->setTitleEdgeInsets(gfx::EdgeInsets(0, 42, 0, 0));
    row->setEnabled(false);
  } else {
    row->setTitleColor(gfx::Color::black(), ui::kControlStateNormal);
    row->setTitleEdgeInsets(gfx::EdgeInsets(0, 0, 0, 26));
    row->setEnabled(true);
  }
  menuBgImage_->addSubview(row);
  return row;
}

void PhotoTypeView::addSeparator(const gfx::Rect& frame, double alpha) {
  auto line = ui::ImageView::create(frame);
  line->setUserInteractionEnabled(false);
  line->setBackgroundColor(gfx::Color::fromRGB255(135, 135, 135, alpha));
  // The view's alpha multiplies the colour's own, so a line added with 0.8 shows at 0.8 * 0.3 =
  // 0.24.
  line->setAlpha(kSeparatorAlpha);
  menuBgImage_->addSubview(line);
}

void PhotoTypeView::createPhotoTypeView() {
  // addRow and addSeparator put their views into menuBgImage_, so the panel has to exist before
  // the first row; the same pointer marks the panel as built.
  if (menuBgImage_) return;
  menuBgImage_ = ui::ImageView::create(
      gfx::Rect((bounds().width() - kPanelWidth) / 2, kPanelTop, kPanelWidth, kPanelHeight));
  menuBgImage_->setBackgroundColor(gfx::Color::clear());
  menuBgImage_->setUserInteractionEnabled(true);
  if (auto bubble = gfx::Image::named("photo_wall_menu_tip_bg")) menuBgImage_->setImage(bubble->stretchable(60, 40));
  const double bw = kPanelWidth;

  struct Group {
    const char* title;
    const char* icon;
    double headerWidth;
    int maleTag;
    int femaleTag;
  };
  const Group groups[] = {{"附近的人", "photo_wall_nearBy_distance_image", bw - 8, kNearbyMale, kNearbyFemale},
                          {"最新的人", "photo_wall_new_person_image", bw - 6, kNewestMale, kNewestFemale}};
  // The lower edge reached so far, moved down with each row and line. The first header covers 20
  // to 52, its line lies at 53, and the choices cover 55 to 83 and 86 to 114 with a line at 84.
  // The second header starts at 114 and the last choice ends at 208, inside the 225-point panel.
  double bottom = 20 - 1;  // the first header's top is 20
  bool first = true;
  for (const Group& g : groups) {
    // The second header follows the choice above it directly.
    const double headerTop = first ? bottom + 1 : bottom;
    first = false;
    auto header = addRow(gfx::Rect(4, headerTop, g.headerWidth, kHeaderHeight), g.title, true);
    auto icon = ui::ImageView::create(gfx::Rect(30, 7, 18, 19));
    icon->setImage(gfx::Image::named(g.icon));
    icon->setUserInteractionEnabled(false);
    icon->setBackgroundColor(gfx::Color::clear());
    header->addSubview(icon);
    bottom = header->frame().maxY();
    addSeparator(gfx::Rect(12, bottom + 1, bw - 24, 1), 1.0);
    bottom += 2;
    auto male = addRow(gfx::Rect(52, bottom + 1, 85, kChoiceHeight), "帅哥", false);
    male->setTag(g.maleTag);
    bottom = male->frame().maxY();
    addSeparator(gfx::Rect(50, bottom + 1, 85, 1), 0.8);
    bottom += 2;
    auto female = addRow(gfx::Rect(52, bottom + 1, 85, kChoiceHeight), "美女", false);
    female->setTag(g.femaleTag);
    bottom = female->frame().maxY();
  }
  addSubview(menuBgImage_);
}

std::shared_ptr<ui::Button> PhotoTypeView::choiceWithTag(int tag) const {
  if (!menuBgImage_) return nullptr;
  for (const auto& view : menuBgImage_->subviews()) {
    auto button = std::dynamic_pointer_cast<ui::Button>(view);
    if (button && button->tag() == tag) return button;
  }
  return nullptr;
}

void PhotoTypeView::searchDisplayPerson(ui::Button& sender) {
  for (const PhotoTypeChoice& choice : kPhotoTypeChoices) {
    if (choice.tag != sender.tag()) continue;
    if (auto d = delegate()) d->selectDisplayType(choice.displayType, choice.sexType);
    clickToDisappear();
    return;
  }
}

void PhotoTypeView::clickToDisappear() {
  // closing_ is not reset, so a second tap during the fade starts no second animation and no
  // second updatePhotoView.
  if (closing_) return;
  closing_ = true;
  std::weak_ptr<PhotoTypeView> weak = std::static_pointer_cast<PhotoTypeView>(shared_from_this());
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  ui::View::animate(
      kFadeDuration, 0, options, [this] { setBackgroundColor(gfx::Color::fromRGBA(0, 0, 0, 0)); },
      [weak](bool) {
        if (auto me = weak.lock()) me->remove();
      });
}

void PhotoTypeView::remove() {
  // The superview may hold the last strong reference; keep holds the overlay until the delegate
  // has been told.
  auto keep = shared_from_this();
  removeFromSuperview();
  if (auto d = delegate()) d->updatePhotoView();
}

bool PhotoTypeView::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  // Just the touched view itself is tested, so a touch on the panel's bare background counts as
  // outside and closes the menu.
  return dynamic_cast<ui::Button*>(touch.view()) == nullptr;
}
