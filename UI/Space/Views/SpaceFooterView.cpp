/*
 * Builds the footer's two layouts in code and fills their components with counts, titles and
 * highlighted pictures. The builders are registered by name during static initialisation, and
 * loadFromLayout fetches a footer by that name. Tags are the only link between the builders and
 * the setters: addComponent assigns them, and the setters look views up by them. A press travels
 * from the tagged control through actionComponent to the delegate.
 */
#include "UI/Space/Views/SpaceFooterView.h"

#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "UI/Space/Models/DMSpaceInfo.h"
#include "UI/Space/Views/SpaceFooterViewDelegate.h"

SpaceFooterView::SpaceFooterView(const gfx::Rect& frame) : ui::View(frame) {}
SpaceFooterView::~SpaceFooterView() = default;

std::shared_ptr<SpaceFooterView> SpaceFooterView::loadFromLayout(const std::string& name) {
  return std::dynamic_pointer_cast<SpaceFooterView>(ui::InterfaceRegistry::load(name).lastTopLevel());
}

ui::View* SpaceFooterView::componentViewForType(int type) const { return viewWithTag(type); }

void SpaceFooterView::setComponentTitle(const std::string& title, int type) {
  // The cast gives null both for a missing view and for one that is not a label, so one check
  // covers both. Types must stay below 1000, or a control's tag could run into the title tags.
  auto* label = dynamic_cast<ui::Label*>(viewWithTag(type + kTitleTagOffset));
  if (!label) {
    TLOG_DEBUG("无法找到类型为%d的title label", type);
    return;
  }
  label->setText(title);
}

void SpaceFooterView::setComponentFieldText(const std::string& text, int type) {
  auto* label = dynamic_cast<ui::Label*>(viewWithTag(type + kFieldTagOffset));
  if (!label) {
    TLOG_DEBUG("无法找到类型为%d的field label", type);
    return;
  }
  label->setText(text);
}

void SpaceFooterView::setComponentImageHighlighted(bool highlighted, int type) {
  auto* image = dynamic_cast<ui::ImageView*>(viewWithTag(type + kImageTagOffset));
  if (!image) {
    TLOG_DEBUG("无法找到类型为%d的image view", type);
    return;
  }
  image->setHighlighted(highlighted);
}

void SpaceFooterView::setComponentFieldValue(int value, int type) {
  setComponentFieldText(base::format("%d", value), type);
}

void SpaceFooterView::actionComponent(const ui::Control& sender) {
  // The tag equals the component type because the sender is the control itself, not one of its
  // labels or its picture.
  if (auto d = delegate_.lock()) d->handlePressWithComponentType(sender.tag());
}

void SpaceFooterView::updateWithSpaceInfo(const DMSpaceInfo& info) {
  // Praise is only in the layout for another's space; the check avoids a debug line in one's own.
  // Types 3 to 6 are in both layouts and need none.
  if (componentViewForType(2)) setComponentFieldValue(info.praise_count, 2);
  setComponentFieldValue(info.group_count, 3);
  setComponentFieldValue(info.self_message_count, 4);
  setComponentFieldValue(info.gift_count, 5);
  setComponentFieldValue(info.leave_message_count, 6);
}

void SpaceFooterView::updateWithRelated(bool related, bool isFriend) {
  // Types 7 and 8 exist only in the layout for another's space. Picture and title change together,
  // so a friend gets the message picture along with the message title.
  setComponentImageHighlighted(related, 7);
  setComponentImageHighlighted(isFriend, 8);
  setComponentTitle(related ? "解暗恋" : "暗恋Ta", 7);
  setComponentTitle(isFriend ? "发消息" : "加好友", 8);
}

void SpaceFooterView::updateWithPraiseFlag(bool praised, int praiseCount) {
  // Looks the label up directly, so a layout without praise is passed over without a debug line
  // for the count.
  if (auto* field = dynamic_cast<ui::Label*>(viewWithTag(2 + kFieldTagOffset)))
    field->setText(base::format("%d", praiseCount));
  // Only a true flag touches the title; false leaves it as it stands.
  if (praised) setComponentTitle("已赞", 2);
}

// The type of the second argument selects the overload: a bool means friendship, an int the count.
// Passing 0 or 1 for the friend flag would land here and overwrite the count. The picture's
// highlight is left unchanged.
void SpaceFooterView::updateWithRelated(bool related, int relationCount) {
  setComponentTitle(related ? "解暗恋" : "暗恋Ta", 7);
  setComponentFieldValue(relationCount, 7);
}

namespace {

// One component: a control tagged with its type holding its picture, its count and its title
// (stacked when `stacked`, else picture on the left and title beside it).
struct ComponentSpec {
  int type;
  const char* title;
  const char* image;
  // Null when the component has no second picture.
  const char* highlightedImage;
  // When false, no label is tagged type + 2000, and count updates for this type are dropped.
  bool hasField;
};

std::shared_ptr<ui::ImageView> addComponent(SpaceFooterView& footer, const ComponentSpec& spec,
                                            const gfx::Rect& frame, bool stacked) {
  auto control = ui::Button::create(ui::ButtonType::Custom, frame);
  control->setTag(spec.type);
  control->setBackgroundColor(gfx::Color::white());
  // Needs a footer already owned by a shared_ptr, as makeFooter provides. The weak reference also
  // avoids a cycle through the footer's own child control.
  const std::weak_ptr<base::Object> weakFooter = footer.weak_from_this();
  control->addTarget(
      weakFooter,
      [weakFooter](ui::Control& sender) {
        if (auto f = std::static_pointer_cast<SpaceFooterView>(weakFooter.lock())) f->actionComponent(sender);
      },
      ui::kControlEventTouchUpInside);
  const double w = frame.size.width;
  const double h = frame.size.height;
  // Stacked, in a cell 63 high, the picture takes 6 to 28, the count 31 to 45 and the title 45 to
  // 59. Side by side, in a cell 106 wide, the picture starts at 15 and the title at 41.
  auto image = ui::ImageView::create(stacked ? gfx::Rect((w - 22) / 2, 6, 22, 22)
                                             : gfx::Rect(w / 2 - 38, (h - 22) / 2, 22, 22));
  image->setContentMode(ui::ContentMode::ScaleAspectFit);
  image->setImage(gfx::Image::named(spec.image));
  if (spec.highlightedImage) image->setHighlightedImage(gfx::Image::named(spec.highlightedImage));
  image->setTag(spec.type + SpaceFooterView::kImageTagOffset);
  auto title = ui::Label::create(stacked ? gfx::Rect(0, h - 18, w, 14) : gfx::Rect(w / 2 - 12, (h - 18) / 2, 60, 18));
  title->setText(spec.title);
  title->setFont(gfx::Font::systemFont(stacked ? 11 : 14));
  title->setTextColor(gfx::Color::fromRGB255(104, 104, 104));
  title->setTextAlignment(stacked ? gfx::TextAlignment::Center : gfx::TextAlignment::Left);
  title->setTag(spec.type + SpaceFooterView::kTitleTagOffset);
  std::vector<std::shared_ptr<ui::View>> parts{image, title};
  if (spec.hasField) {
    // Side by side, the count starts 40 points right of the middle and ends 2 points before the
    // cell's right edge.
    auto field = ui::Label::create(stacked ? gfx::Rect(0, h - 32, w, 14)
                                           : gfx::Rect(w / 2 + 40, (h - 14) / 2, w / 2 - 42, 14));
    field->setText("0");
    field->setFont(gfx::Font::boldSystemFont(12));
    field->setTextColor(gfx::Color::fromRGB255(47, 127, 157));
    field->setTextAlignment(stacked ? gfx::TextAlignment::Center : gfx::TextAlignment::Left);
    field->setTag(spec.type + SpaceFooterView::kFieldTagOffset);
    parts.push_back(field);
  }
  for (const auto& part : parts) {
    part->setBackgroundColor(gfx::Color::clear());
    // The parts ignore touches, so a tap on a picture or label reaches the control that carries
    // the type and the action.
    part->setUserInteractionEnabled(false);
    control->addSubview(part);
  }
  footer.addSubview(control);
  return image;
}

// A row of components of equal width, 1 pt apart, over the footer's grey.
void addRow(SpaceFooterView& footer, const std::vector<ComponentSpec>& specs, double y, double height,
            bool stacked, std::vector<std::shared_ptr<ui::ImageView>>* images = nullptr) {
  const double W = footer.bounds().size.width;
  const double n = static_cast<double>(specs.size());
  // The n - 1 gaps come off first. Five components in 320 points are (320 - 4) / 5 = 63.2 wide and
  // start 64.2 apart, so the last one runs from 256.8 to 320.
  const double width = (W - (n - 1)) / n;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    auto image = addComponent(footer, specs[i], gfx::Rect(i * (width + 1), y, width, height), stacked);
    if (images) images->push_back(image);
  }
}

std::shared_ptr<SpaceFooterView> makeFooter(double height) {
  auto footer = base::make<SpaceFooterView>(gfx::Rect(0, 0, 320, height));
  // The components are white, so this grey shows in the gaps between them as separator lines.
  footer->setBackgroundColor(gfx::Color::fromRGB255(225, 225, 225));
  return footer;
}

// One's own space: what the owner has, and the way to the profile settings.
ui::Interface buildMySpaceFooterView() {
  // One point more than the row's 63, which leaves a grey line at the bottom.
  auto footer = makeFooter(64);
  addRow(*footer,
         {{3, "群组", "space_footer_group", nullptr, true},
          {4, "心情", "space_footer_post", nullptr, true},
          {5, "礼物", "space_footer_gift", nullptr, true},
          {6, "留言", "space_footer_guestbook", nullptr, true},
          {10, "资料", "space_footer_setting", nullptr, false}},
         0, 63, true);
  footer->awakeFromNib();
  ui::Interface layout;
  // loadFromLayout takes the last top-level view, so the footer must stay last if others are
  // added.
  layout.topLevel.push_back(footer);
  return layout;
}

// Another's space: the counters, then praise, crush, friend and gift as actions.
ui::Interface buildOtherSpaceFooterView() {
  // The first row covers 0 to 63 and the second 64 to 135, with a grey line after each.
  auto footer = makeFooter(136);
  addRow(*footer,
         {{2, "赞", "space_footer_praise", nullptr, true},
          {3, "群组", "space_footer_group", nullptr, true},
          {4, "心情", "space_footer_post", nullptr, true},
          {5, "礼物", "space_footer_gift", nullptr, true},
          {6, "留言", "space_footer_guestbook", nullptr, true}},
         0, 63, true);
  std::vector<std::shared_ptr<ui::ImageView>> images;
  addRow(*footer,
         {{7, "暗恋Ta", "space_footer_crush", "space_footer_crush_on", true},
          {8, "加好友", "space_footer_add_friend", "space_footer_message", false},
          {9, "送礼物", "space_footer_send_gift", nullptr, false}},
         64, 71, false, &images);
  // The pictures arrive in the order of the specs above: index 0 is type 7, index 1 type 8.
  // Reordering that row means changing these indexes and the outlets too. The footer keeps only
  // weak references; the view tree holds the pictures.
  footer->setLoveImg(images[0]);
  footer->setAddFriendImg(images[1]);
  footer->awakeFromNib();
  ui::Interface layout;
  layout.topLevel.push_back(footer);
  layout.outlets = {{"loveImg", images[0]}, {"addFriendImg", images[1]}};
  return layout;
}

// These constants exist for their initialisers, which register the builders under the names that
// loadFromLayout expects.
const bool kMyFooterRegistered =
    ui::InterfaceRegistry::registerInterface(SpaceFooterView::kMySpaceLayout, buildMySpaceFooterView);
const bool kOtherFooterRegistered =
    ui::InterfaceRegistry::registerInterface(SpaceFooterView::kOtherSpaceLayout, buildOtherSpaceFooterView);

}  // namespace
