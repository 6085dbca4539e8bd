/*
 * Builds the introduction panel in code and registers the builder under a layout name, so
 * loadFromLayout can ask the registry for a finished panel. The builder makes the views, hands
 * them over with setOutlets and then calls awakeFromNib, which styles what it was given. Later
 * updateWithChannelInfo copies a channel into those same views. Each outlet is checked before use,
 * so a panel made straight from a constructor, with none set, can still take both calls.
 */
#include "UI/Theater/Views/ChannelIntroduceView.h"

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ChannelIntroduceView, ui::View)

namespace {

// The Chinese words are literal text inside the date pattern, so one formatting call gives the
// whole line, such as 创建于2014-05-13.
constexpr const char* kIntroduceCreationPattern = "创建于yyyy-MM-dd";

std::shared_ptr<ui::Label> introduceLabel(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& color) {
  auto label = ui::Label::create(frame);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

// The panel, 296 x 179 (the head insets it by 12 on each side): the cover at the upper left
// with the name beside it, the description below, and a 30-point bottom band with the owner
// and the creation date.
ui::Interface buildChannelIntroduceView() {
  // The frames are worked out for this width and the autoresizing masks adapt them to others: in a
  // panel 80 points wider the name grows from 166 to 246, while the creation date keeps its width
  // and moves from x 168 to 248.
  const double w = 296;
  const double h = ChannelIntroduceView::kPanelHeight;
  auto panel = base::make<ChannelIntroduceView>(gfx::Rect(0, 0, w, h));
  panel->setBackgroundColor(gfx::Color::white());
  panel->setClipsToBounds(true);

  auto cover = ui::ImageView::create(gfx::Rect(10, 10, 100, 70));
  cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  cover->setClipsToBounds(true);
  cover->setBackgroundColor(gfx::Color::fromRGB255(238, 238, 238));
  panel->addSubview(cover);
  auto name = introduceLabel(gfx::Rect(120, 10, w - 130, 22), gfx::Font::boldSystemFont(16),
                             gfx::Color::fromRGB255(51, 51, 51));
  name->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  panel->addSubview(name);
  // Ends at 34 + 112 = 146, three points above the bottom band, which starts at 179 - 30 = 149.
  auto description = ui::TextView::create(gfx::Rect(115, 34, w - 120, 112));
  description->setEditable(false);
  description->setFont(gfx::Font::systemFont(13));
  description->setTextColor(gfx::Color::fromRGB255(102, 102, 102));
  description->setBackgroundColor(gfx::Color::clear());
  description->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  panel->addSubview(description);

  auto bottom = ui::View::create(gfx::Rect(0, h - 30, w, 30));
  bottom->setBackgroundColor(gfx::Color::fromRGB255(246, 246, 246));
  bottom->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleTopMargin);
  auto avatar = TabrinAvatarButton::create(gfx::Rect(8, 3, 24, 24));
  bottom->addSubview(avatar);
  auto userName = introduceLabel(gfx::Rect(38, 0, 130, 30), gfx::Font::systemFont(13),
                                 gfx::Color::fromRGB255(51, 51, 51));
  bottom->addSubview(userName);
  auto creation = introduceLabel(gfx::Rect(w - 128, 0, 120, 30), gfx::Font::systemFont(12),
                                 gfx::Color::gray());
  creation->setTextAlignment(gfx::TextAlignment::Right);
  creation->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
  bottom->addSubview(creation);
  panel->addSubview(bottom);

  // The outlets go in first: awakeFromNib reaches the avatar and the band through these members
  // and skips any that are null, so in the other order both would silently miss their set-up.
  panel->setOutlets(cover, name, description, avatar, userName, creation, bottom);
  panel->awakeFromNib();
  ui::Interface layout;
  layout.topLevel.push_back(panel);
  layout.outlets = {{"coverView", cover},         {"channelNameLabel", name}, {"channelDescriptionLabel", description},
                    {"avatarView", avatar},       {"userNameLabel", userName}, {"creationLabel", creation},
                    {"bottomView", bottom}};
  return layout;
}

// Nothing reads this value; initialising it is what runs the registration that loadFromLayout
// depends on.
const bool kChannelIntroduceViewRegistered =
    ui::InterfaceRegistry::registerInterface(ChannelIntroduceView::kLayout, buildChannelIntroduceView);

}  // namespace

ChannelIntroduceView::ChannelIntroduceView() = default;
ChannelIntroduceView::ChannelIntroduceView(const gfx::Rect& frame) : ui::View(frame) {}
ChannelIntroduceView::~ChannelIntroduceView() = default;

// The builder puts the panel alone at the top level, so the last top-level object is the panel.
// The cast gives null for an object of another type.
std::shared_ptr<ChannelIntroduceView> ChannelIntroduceView::loadFromLayout() {
  return std::dynamic_pointer_cast<ChannelIntroduceView>(ui::InterfaceRegistry::load(kLayout).lastTopLevel());
}

void ChannelIntroduceView::setOutlets(std::shared_ptr<ui::ImageView> cover, std::shared_ptr<ui::Label> name,
                                      std::shared_ptr<ui::TextView> description,
                                      std::shared_ptr<TabrinAvatarButton> avatar, std::shared_ptr<ui::Label> userName,
                                      std::shared_ptr<ui::Label> creation, std::shared_ptr<ui::View> bottom) {
  coverView_ = std::move(cover);
  channelNameLabel_ = std::move(name);
  channelDescriptionLabel_ = std::move(description);
  avatarView_ = std::move(avatar);
  userNameLabel_ = std::move(userName);
  creationLabel_ = std::move(creation);
  bottomView_ = std::move(bottom);
}

void ChannelIntroduceView::awakeFromNib() {
  if (avatarView_) avatarView_->custominit();
  const gfx::Color border = gfx::Color::fromRGB255(219, 219, 219);
  // The cast gives both entries one type, which the braced list needs to deduce its element type.
  // The band reaches the panel's sides and lower edge, so its upper border shows as a dividing
  // line.
  for (ui::View* view : {static_cast<ui::View*>(this), bottomView_.get()}) {
    if (!view) continue;
    view->layer().setBorderWidth(1);
    view->layer().setBorderColor(border);
  }
  // Only the panel is rounded; because it clips to its bounds, the band's square lower corners
  // follow the same curve.
  layer().setCornerRadius(4);
}

void ChannelIntroduceView::updateWithChannelInfo(const std::shared_ptr<DMChannel>& channel) {
  if (!channel) return;
  if (coverView_) {
    ButtonImageLoader::setImageWithURL(
        *coverView_, channel->cover.empty() ? channel->cover : CampusSingleton::convertNeedPath(channel->cover), nullptr);
  }
  if (channelNameLabel_) channelNameLabel_->setText(channel->channel_name);
  if (channelDescriptionLabel_) channelDescriptionLabel_->setText(channel->channel_description);
  if (avatarView_ && channel->owner) avatarView_->setUser(channel->owner);
  // A channel without an owner gets an empty name, so the label does not keep the one shown
  // before.
  if (userNameLabel_) userNameLabel_->setText(channel->owner ? channel->owner->displayName() : std::string());
  if (creationLabel_) {
    const double made = base::Value(channel->time).doubleValue() / 1000;
    creationLabel_->setText(channel->time.empty() ? std::string()
                                                  : base::DateFormatter::cached(kIntroduceCreationPattern)->stringFromDate(made));
  }
}
