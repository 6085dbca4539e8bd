/*
 * Fills a channel card with a cover, a name and up to two programme lines. The views are built
 * once in didInit at fixed positions, and updateChannelWithData rewrites their contents whenever
 * the row is given a channel. Programme text passes through setChannelName to scheduleLine, which
 * formats the start time and title.
 */
#include "UI/Theater/Views/TheaterChanelCell.h"

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(TheaterChanelCell, TheaterCardCell)

namespace {

std::shared_ptr<ui::Label> channelLineLabel(const gfx::Rect& frame, const gfx::Font& font, double grey) {
  auto label = ui::Label::create(frame);
  label->setFont(font);
  label->setTextColor(gfx::Color::fromRGB255(grey, grey, grey));
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

TheaterChanelCell::TheaterChanelCell() : TheaterCardCell(ui::TableViewCellStyle::Default, kIdentifier) {}
TheaterChanelCell::TheaterChanelCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TheaterCardCell(style, std::move(reuseIdentifier)) {}
TheaterChanelCell::~TheaterChanelCell() = default;

void TheaterChanelCell::didInit() {
  TheaterCardCell::didInit();
  // An 80-point card in a light grey of 241; the positions below are measured inside it.
  setUpCard(80, 241);
  ui::View& content = contentView();
  // Inset by 1 so the card's border stays visible: the cover spans 1 to 89 across and 1 to 79
  // down, and the divider takes the next point.
  channelCover_ = ui::ImageView::create(gfx::Rect(1, 1, 88, 78));
  channelCover_->setContentMode(ui::ContentMode::ScaleAspectFill);
  channelCover_->setClipsToBounds(true);
  channelCover_->setBackgroundColor(gfx::Color::fromWhite(0.5));
  content.addSubview(channelCover_);
  divider_ = ui::View::create(gfx::Rect(89, 1, 1, 78));
  divider_->setBackgroundColor(gfx::Color::fromRGB255(120, 120, 120, 0.2));
  content.addSubview(divider_);
  channelNameLab_ = channelLineLabel(gfx::Rect(104, 5, 150, 20), gfx::Font::boldSystemFont(16), 100);
  // The two lines are 30 high but start 23 apart, so they overlap by 7 points (50 to 57). Their
  // clear backgrounds keep the second from covering the first.
  channel1_ = channelLineLabel(gfx::Rect(104, 27, 185, 30), gfx::Font::systemFont(13), 108);
  channel2_ = channelLineLabel(gfx::Rect(104, 50, 185, 30), gfx::Font::systemFont(13), 108);
  content.addSubview(channelNameLab_);
  content.addSubview(channel1_);
  content.addSubview(channel2_);
}

std::string TheaterChanelCell::scheduleLine(const DMSchedule& schedule) {
  if (!schedule.video) return {};
  // start_time is in milliseconds and the formatter is given seconds: 5400000 becomes 5400.0.
  // Dividing as a double keeps the fraction.
  const double start = static_cast<double>(base::Value(schedule.start_time).longLongValue()) / 1000.0;
  return base::format("%@  %@", base::DateFormatter::cached("HH:mm")->stringFromDate(start), schedule.video->name);
}

// A null entry in the list gives an empty line instead of being dereferenced.
void TheaterChanelCell::setChannelName(ui::Label& label, const std::shared_ptr<DMSchedule>& schedule) {
  label.setText(schedule ? scheduleLine(*schedule) : std::string());
}

void TheaterChanelCell::updateChannelWithData(const std::shared_ptr<DMChannel>& channel, std::size_t) {
  if (!channel) return;
  ButtonImageLoader::setImageWithURL(*channelCover_, CampusSingleton::convertNeedPath(channel->cover),
                                     gfx::Image::named("common_pic_default"));
  channelNameLab_->setText(channel->channel_name);
  // Both lines are blanked first because a row may be reused: a channel with one programme must
  // not keep the previous channel's second line.
  channel1_->setText({});
  channel2_->setText({});
  const auto& list = channel->schedule_list;
  if (!list.empty()) setChannelName(*channel1_, list[0]);
  if (list.size() > 1) setChannelName(*channel2_, list[1]);
}
