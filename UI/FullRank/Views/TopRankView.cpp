#include "UI/FullRank/Views/TopRankView.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(TopRankView, ui::View)

namespace {

// A half-width tile of a 320-point screen: the avatar down the left, the place's number beside
// it, and a dark strip along the bottom with the name and the count.
constexpr double kTileWidth = 150;
constexpr double kTileHeight = 96;
constexpr double kAvatarWidth = 46;
constexpr double kStripHeight = 24;
constexpr double kDescWidth = 64;
// The least width beside the avatar for the place's number; the first place's also holds "No.".
constexpr double kNumberRoom = 48;
constexpr double kFirstNumberRoom = 104;
// Hand-holding posts sent: the first place spells the count out.
constexpr int kHandHoldingKind = 7;

ui::Interface buildTopRankView() {
  ui::Interface layout;
  auto view = base::make<TopRankView>();
  view->setFrame(gfx::Rect(0, 0, kTileWidth, kTileHeight));
  view->setClipsToBounds(true);
  const double top = kTileHeight - kStripHeight;

  auto avatar = ui::ImageView::create(gfx::Rect(0, 0, kAvatarWidth, top));
  avatar->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatar->setClipsToBounds(true);
  avatar->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  view->addSubview(avatar);

  auto number = ui::ImageView::create(gfx::Rect(kAvatarWidth, 0, kTileWidth - kAvatarWidth, top));
  number->setContentMode(ui::ContentMode::Center);
  number->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  view->addSubview(number);

  auto strip = ui::View::create(gfx::Rect(0, top, kTileWidth, kStripHeight));
  strip->setBackgroundColor(gfx::Color::black().withAlpha(0.25));
  strip->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleTopMargin);
  view->addSubview(strip);

  auto name = TabrinNameLabel::create(gfx::Rect(6, 0, kTileWidth - kDescWidth - 10, kStripHeight));
  name->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  strip->addSubview(name);

  auto desc = ui::Label::create(gfx::Rect(kTileWidth - kDescWidth - 4, 0, kDescWidth, kStripHeight));
  desc->setFont(gfx::Font::systemFont(12));
  desc->setTextColor(gfx::Color::fromRGB255(234, 234, 234));
  desc->setTextAlignment(gfx::TextAlignment::Right);
  desc->setBackgroundColor(gfx::Color::clear());
  desc->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
  strip->addSubview(desc);

  view->setOutlets(avatar.get(), number.get(), name.get(), desc.get());
  view->awakeFromNib();
  layout.topLevel.push_back(view);
  layout.outlets = {{"avatarView", avatar}, {"numberView", number}, {"nameLabel", name}, {"descLabel", desc}};
  return layout;
}

const bool kLayoutRegistered = ui::InterfaceRegistry::registerInterface(TopRankView::kLayout, buildTopRankView);

}  // namespace

TopRankView::TopRankView() = default;
TopRankView::~TopRankView() = default;

std::shared_ptr<TopRankView> TopRankView::load() {
  (void)kLayoutRegistered;
  return std::dynamic_pointer_cast<TopRankView>(ui::InterfaceRegistry::load(kLayout).lastTopLevel());
}

void TopRankView::setOutlets(ui::ImageView* avatar, ui::ImageView* number, TabrinNameLabel* name, ui::Label* desc) {
  avatarView_ = avatar;
  numberView_ = number;
  nameLabel_ = name;
  descLabel_ = desc;
}

void TopRankView::awakeFromNib() {
  if (!nameLabel_) return;
  if (auto* text = nameLabel_->textLabel()) {
    text->setFont(gfx::Font::systemFont(14));
    text->setTextColor(gfx::Color::fromRGB255(234, 234, 234));
  }
  nameLabel_->setBackgroundColor(gfx::Color::clear());
}

ui::ImageView* TopRankView::avatarView() const { return avatarView_; }
ui::ImageView* TopRankView::numberView() const { return numberView_; }
TabrinNameLabel* TopRankView::nameLabel() const { return nameLabel_; }
ui::Label* TopRankView::descLabel() const { return descLabel_; }

void TopRankView::updateWithRank(const std::shared_ptr<DMRank>& rank, int rankType, unsigned index) {
  if (avatarView_) {
    ButtonImageLoader::setImageWithURL(*avatarView_, rank ? CampusSingleton::convertNeedPath(rank->avatar) : std::string(),
                                       gfx::Image::named("defaultAvatar"));
  }
  mrank_ = rank;
  if (nameLabel_) nameLabel_->setUser(rank ? rank->convertToUserInfo() : nullptr);
  if (descLabel_) {
    const int count = rank ? base::Value(rank->praiseNum).intValue() : 0;
    descLabel_->setText(rankDescriptionForType(rankType, count, index));
  }
  index_ = index;
  setBackgroundColor(placeColour(index));
  if (numberView_) numberView_->setImage(gfx::Image::named(base::format("fullrank_top_%u", index + 1)));
  setNeedsLayout();
  setNeedsDisplay();
}

gfx::Color TopRankView::placeColour(unsigned index) {
  // Blue, gold and rose, each deep enough for the white names and counts laid on it (4.5:1).
  switch (index) {
    case 0: return gfx::Color::fromRGB255(39, 126, 155);
    case 1: return gfx::Color::fromRGB255(146, 112, 0);
    default: return gfx::Color::fromRGB255(206, 69, 69);
  }
}

std::string TopRankView::rankDescriptionForType(int rankType, int count, unsigned index) const {
  if (rankType == kHandHoldingKind) return base::format(index == 0 ? "已发%d张牵手帖" : "牵手帖%d", count);
  return base::format("%d", count);
}

void TopRankView::layoutSubviews() {
  ui::View::layoutSubviews();
  if (!avatarView_ || !numberView_) return;
  const ui::View* strip = nameLabel_ ? nameLabel_->superview() : nullptr;
  const double h = bounds().height() - (strip ? strip->frame().height() : 0);
  // The avatar is a square of the picture area's height (leaving the number its room), so that
  // on the first place's large tile the face is not a sliver and "No." stands beside the
  // number rather than at the other end of the tile.
  const double room = index_ == 0 ? kFirstNumberRoom : kNumberRoom;
  const double avatarWidth = std::max(0.0, std::min(h, bounds().width() - room));
  avatarView_->setFrame(gfx::Rect(0, 0, avatarWidth, h));
  numberView_->setFrame(gfx::Rect(avatarWidth, 0.2 * h, bounds().width() - avatarWidth, 0.6 * h));
  if (strip) {
    // The name's line in the middle of the strip, on a level with the count: a name line
    // stands on its view's bottom, and a strip-high one would sit it on the tile's edge.
    const gfx::Rect frame = nameLabel_->frame();
    const double line = std::min(strip->bounds().height(), nameLabel_->sizeThatFits(frame.size).height);
    nameLabel_->setFrame(gfx::Rect(frame.minX(), (strip->bounds().height() - line) / 2, frame.width(), line));
  }
}

void TopRankView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  ui::View::drawRect(context, rect);
  if (index_ != 0 || !avatarView_ || !numberView_) return;
  // "No." before the first place's number, standing on the number's baseline.
  const gfx::Font font = gfx::Font::systemFont(20);
  const gfx::Size size = gfx::TextMeasurer::current().sizeOfText("No.", font);
  context.drawTextLine("No.", gfx::Point(avatarView_->frame().width() + 10, numberView_->frame().maxY() - size.height),
                       font, gfx::Color::white());
}
