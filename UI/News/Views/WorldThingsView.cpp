/*
 * Builds a panel of ten channel buttons in two headed rows from a constant table and registers the
 * builder under the panel's layout name. loadFromLayout asks the registry for that layout and gets
 * the finished panel back. Each button carries its channel's tag, and the tag, not the position,
 * identifies it both in channelButton and in the layout's outlet names.
 */
#include "UI/News/Views/WorldThingsView.h"

#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(WorldThingsView, ui::View)

namespace {

// The tag is the channel's identity and must be unique across both rows, because lookups and
// outlet names are made from it.
struct ChannelEntry {
  int tag;
  const char* icon;
  const char* caption;
};

// The fixed five matches kChannelCellWidth, a fifth of the panel. Changing one without the other
// would leave a gap or push buttons past the edge.
struct ChannelRow {
  const char* heading;
  ChannelEntry entries[5];
};

// Table order is screen order, and tags need not follow it: tag 9 closes the first row, while the
// second starts at 4.
constexpr ChannelRow kChannelRows[] = {
    {"新闻频道",
     {{0, "worldthings_xyxy", "星语心愿"},
      {1, "worldthings_event", "天下大事"},
      {2, "worldthings_yulebagua", "娱乐八卦"},
      {3, "worldthings_sport", "体坛快讯"},
      {9, "worldthings_funny", "开心一刻"}}},
    {"趣味专区",
     {{4, "worldthings_huisheng", "绘声绘影"},
      {5, "worldthings_mtshow", "美图"},
      {6, "worldthings_pet", "萌物"},
      {7, "worldthings_lq", "猎奇"},
      {8, "worldthings_parttime", "找兼职"}}},
};

// One top for each entry of kChannelRows, read by the same index, so a further row needs a further
// value here. The first row's cells span y 36 to 132 (6 + 30, then 96 high) and the second row's
// 176 to 272.
constexpr double kChannelRowTop[] = {6, 146};
constexpr double kChannelHeadingHeight = 24;
constexpr double kChannelCellWidth = WorldThingsView::kWidth / 5;
constexpr double kChannelCellTop = 30;  // below the heading
constexpr double kChannelCellHeight = 96;
constexpr double kChannelIconSize = 54;
constexpr double kChannelIconTop = 8;
constexpr double kChannelCaptionHeight = 20;

std::shared_ptr<ui::Label> channelHeadingLabel(const gfx::Rect& frame, const char* text) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setFont(gfx::Font::boldSystemFont(13));
  label->setTextColor(gfx::Color::fromRGB255(90, 90, 90));
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

// One channel: a button over the whole cell holding the icon and, below it, the caption; the
// icon and caption take no touches, so a tap anywhere on the cell is the button's.
std::shared_ptr<ui::Button> makeChannelButton(const ChannelEntry& entry, const gfx::Rect& frame) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setTag(entry.tag);
  button->setBackgroundColor(gfx::Color::clear());
  button->setBackgroundImage(gfx::Image::named("worldthings_cell_touch"), ui::kControlStateHighlighted);
  // Five to a row, whatever width the owner gives the panel.
  button->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleWidth |
                              ui::kAutoresizingFlexibleRightMargin);
  auto icon = ui::ImageView::create(gfx::Image::named(entry.icon));
  // Centred across the cell. The icon takes y 8 to 62 and the caption 68 to 88, inside the cell's
  // 96.
  icon->setFrame(gfx::Rect((frame.width() - kChannelIconSize) / 2, kChannelIconTop, kChannelIconSize, kChannelIconSize));
  icon->setUserInteractionEnabled(false);
  // Only the margins flex, so the icon keeps its size and stays centred when the cell is widened.
  icon->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  button->addSubview(icon);
  auto caption = ui::Label::create(gfx::Rect(0, kChannelIconTop + kChannelIconSize + 6, frame.width(), kChannelCaptionHeight));
  caption->setText(entry.caption);
  caption->setFont(gfx::Font::systemFont(12));
  caption->setTextAlignment(gfx::TextAlignment::Center);
  caption->setTextColor(gfx::Color::fromRGB255(70, 70, 70));
  caption->setBackgroundColor(gfx::Color::clear());
  caption->setUserInteractionEnabled(false);
  caption->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  button->addSubview(caption);
  return button;
}

// Makes a new panel on each call. The buttons are recorded three times: as subviews, as outlets
// and in the list given to setChannelButtons, which channelButton searches.
ui::Interface buildWorldThingsView() {
  auto panel = base::make<WorldThingsView>(gfx::Rect(0, 0, WorldThingsView::kWidth, WorldThingsView::kHeight));
  panel->setBackgroundColor(gfx::Color::clear());
  ui::Interface layout;
  std::vector<std::shared_ptr<ui::Button>> buttons;
  for (std::size_t row = 0; row < std::size(kChannelRows); ++row) {
    const double top = kChannelRowTop[row];
    auto mark = ui::View::create(gfx::Rect(8, top + 5, 3, kChannelHeadingHeight - 10));
    mark->setBackgroundColor(gfx::Color::fromRGB255(222, 77, 77));
    panel->addSubview(mark);
    panel->addSubview(channelHeadingLabel(gfx::Rect(16, top, 200, kChannelHeadingHeight), kChannelRows[row].heading));
    // The dividing line belongs between rows, so the first has none. For the second it lies at y
    // 138, between the cells above (ending at 132) and the heading at 146.
    if (row > 0) {
      auto line = ui::ImageView::create(gfx::Image::named("worldthings_line"));
      line->setFrame(gfx::Rect(8, top - 8, WorldThingsView::kWidth - 16, 1));
      line->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
      panel->addSubview(line);
    }
    for (std::size_t i = 0; i < std::size(kChannelRows[row].entries); ++i) {
      const ChannelEntry& entry = kChannelRows[row].entries[i];
      auto button = makeChannelButton(entry, gfx::Rect(i * kChannelCellWidth, top + kChannelCellTop, kChannelCellWidth, kChannelCellHeight));
      panel->addSubview(button);
      // The name is built from the tag, so the fifth button of the first row is "channelButton9".
      layout.outlets[base::format("channelButton%d", entry.tag)] = button;
      buttons.push_back(button);
    }
  }
  panel->setChannelButtons(std::move(buttons));
  // The panel is the only top-level object, which is why loadFromLayout can take the last one.
  layout.topLevel.push_back(panel);
  return layout;
}

// The initializer does the registering, as the program's static objects are set up; the constant
// itself only gives that call a place to run.
const bool kWorldThingsViewRegistered =
    ui::InterfaceRegistry::registerInterface(WorldThingsView::kLayout, buildWorldThingsView);

}  // namespace

WorldThingsView::WorldThingsView() = default;
WorldThingsView::WorldThingsView(const gfx::Rect& frame) : ui::View(frame) {}
WorldThingsView::~WorldThingsView() = default;

// Gives null when the layout's last top-level object is not a WorldThingsView, so callers should
// test the result.
std::shared_ptr<WorldThingsView> WorldThingsView::loadFromLayout() {
  return std::dynamic_pointer_cast<WorldThingsView>(ui::InterfaceRegistry::load(kLayout).lastTopLevel());
}

// Searches by tag: 4 finds the sixth button, not the fifth. An unknown tag gives null. The pointer
// is not an owning one and is valid only while the button lives.
ui::Button* WorldThingsView::channelButton(int tag) const {
  for (const auto& button : channelButtons_)
    if (button->tag() == tag) return button.get();
  return nullptr;
}
