/*
 * Builds the content of a level-up pop-up from top to bottom, measuring as it goes, and then sets
 * its own height to fit. The title's text and id are stored before building, because the use
 * button and the later check against the worn title depend on them. Applying the title only sends
 * a request; the button changes when disableButton() is called and compares the stored text with
 * the user's current credit info. A new store list replaces the tiles on the line remembered from
 * the build.
 */
#include "UI/Credits/Views/LevelUpView.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinNumberView.h"
#include "UI/Credits/Views/CreditsItemView.h"

BASE_REGISTER_CLASS(LevelUpView, ui::View)

namespace {

constexpr double kNumberHeight = 36;
// Centred in the view: with a width of 300 the button starts at x = 75.
constexpr double kUseWidth = 150;
constexpr double kUseHeight = 30;
constexpr double kTitleLineHeight = 24;

}  // namespace

LevelUpView::LevelUpView() = default;
LevelUpView::~LevelUpView() = default;

std::shared_ptr<LevelUpView> LevelUpView::create(const gfx::Rect& frame, std::optional<std::string> title,
                                                 const std::vector<std::shared_ptr<CreditsItem>>& items, int level,
                                                 int titleId) {
  auto view = base::make<LevelUpView>();
  view->titleid_ = titleId;
  view->getTitle_ = title.value_or("");
  view->build(frame, title, items, level);
  return view;
}

void LevelUpView::build(const gfx::Rect& frame, const std::optional<std::string>& title,
                        const std::vector<std::shared_ptr<CreditsItem>>& items, int level) {
  const double width = frame.width();
  setFrame(frame);
  setBackgroundColor(gfx::Color::white());

  icon_ = ui::ImageView::create(gfx::Image::named("Level_title_icon"));
  const gfx::Size iconSize = icon_->bounds().size;
  icon_->setFrame(gfx::Rect(kIconLeft, kIconTop, iconSize.width, iconSize.height));
  addSubview(icon_);
  // The number stands on the picture's upper half, beside its level mark.
  number_ = TabrinNumberView::create(level, kNumberHeight);
  const gfx::Size numberSize = number_->bounds().size;
  // The number is centred in the band between the icon's top (20) and the congratulation line
  // (145). A number view 36 high gets y = 20 + (145 - 20 - 36) / 2 = 64.5.
  number_->setFrame(gfx::Rect(kIconLeft + iconSize.width / 2, kIconTop + (kCongratsTop - kIconTop - numberSize.height) / 2,
                              numberSize.width, numberSize.height));
  addSubview(number_);

  congrats_ = ui::Label::create(gfx::Rect(0, kCongratsTop, width, kCongratsHeight));
  congrats_->setText(kCongrats);
  congrats_->setFont(gfx::Font::boldSystemFont(13));
  congrats_->setTextColor(gfx::Color::gray());
  congrats_->setTextAlignment(gfx::TextAlignment::Center);
  congrats_->setBackgroundColor(gfx::Color::clear());
  addSubview(congrats_);

  const double titleTop = kCongratsTop + kCongratsHeight;
  titleLabel_ = ui::Label::create(gfx::Rect(0, titleTop, width, kTitleLineHeight));
  titleLabel_->setText(title.value_or(""));
  titleLabel_->setFont(gfx::Font::boldSystemFont(18));
  titleLabel_->setTextColor(gfx::Color::fromRGB255(0xae, 0x57, 0x19));
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  addSubview(titleLabel_);

  useButton_ = ui::Button::create(ui::ButtonType::Custom,
                                  gfx::Rect((width - kUseWidth) / 2, titleTop + kTitleLineHeight, kUseWidth, kUseHeight));
  useButton_->setBackgroundImage(gfx::Image::named("level_use_title"), ui::kControlStateNormal);
  useButton_->setBackgroundImage(gfx::Image::named("level_use_title_click"), ui::kControlStateHighlighted);
  useButton_->setTitle(kUse, ui::kControlStateNormal);
  useButton_->setTitle(kUsed, ui::kControlStateDisabled);
  useButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  useButton_->setTitleColor(gfx::Color::white(), ui::kControlStateDisabled);
  useButton_->titleLabel()->setFont(gfx::Font::boldSystemFont(13));
  // The view owns the button and the button owns this handler, so a strong capture here would be a
  // cycle that keeps the view alive for good.
  std::weak_ptr<LevelUpView> self = std::static_pointer_cast<LevelUpView>(shared_from_this());
  useButton_->addTarget(self, [self](ui::Control&) {
    if (auto view = self.lock()) view->useAction();
  }, ui::kControlEventTouchUpInside);
  addSubview(useButton_);

  // Without a title the two labels and the button are still created and merely hidden, since the
  // accessors dereference them unconditionally.
  const bool hasTitle = title.has_value();
  congrats_->setHidden(!hasTitle);
  titleLabel_->setHidden(!hasTitle);
  useButton_->setHidden(!hasTitle);

  // For an icon 150 high the tiles start at 20 + 150 + 33 + 10 = 213 with a title, and at 180
  // without one.
  tilesTop_ = kIconTop + iconSize.height + (hasTitle ? kTitleBlock : 0) + kTilesGap;
  const double last = layoutItems(items, tilesTop_);
  // The height passed in is dropped here. With tiles starting at 213 and 100 high, the view
  // becomes 213 + 100 + 19 = 332 high.
  setFrame(gfx::Rect(frame.origin.x, frame.origin.y, width, tilesTop_ + last + kBottomGap));
}

double LevelUpView::layoutItems(const std::vector<std::shared_ptr<CreditsItem>>& items, double top) {
  double last = 0;
  const std::size_t n = std::min(items.size(), kMaxTiles);
  for (std::size_t i = 0; i < n; ++i) {
    // A null item leaves its place empty, because x is computed from the index and not from the
    // number of tiles laid: the places are x = 9, 104 and 199.
    if (!items[i]) continue;
    auto tile = CreditsItemView::create(gfx::Rect(0, 0, CreditsItemView::kTileWidth, 0), items[i]);
    // The tile is created with height 0 and its real height is read back from its frame, so it
    // must be read before the final frame is set.
    const double height = tile->frame().height();
    tile->setFrame(gfx::Rect(kTileLeft + kTileStep * static_cast<double>(i), top, CreditsItemView::kTileWidth, height));
    addSubview(tile);
    viewArray_.push_back(tile);
    last = height;
  }
  return last;
}

void LevelUpView::refreshView(const std::vector<std::shared_ptr<CreditsItem>>& items) {
  // The old tiles' line is the build's line (kept, so a view built without tiles still knows it).
  double top = tilesTop_;
  for (const auto& tile : viewArray_) {
    top = tile->frame().minY();
    tile->removeFromSuperview();
  }
  // layoutItems() appends to this list, so stale tiles would stay in it if it were not emptied
  // first.
  viewArray_.clear();
  tilesTop_ = top;
  layoutItems(items, top);
}

void LevelUpView::useAction() {
  auto action = base::make<CreditsAction>();
  // The id fills the placeholder: title id 12 gives "/commodity/12/put".
  action->initWithUrl(ApiURL::user("/commodity/%@/put", {std::to_string(titleid_)}), "PUT");
  Global::sendMessage(kTaskMsgLevelTitle, base::Value(std::static_pointer_cast<base::Object>(action)));
}

void LevelUpView::disableButton() {
  auto credits = std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
  // Missing credit info counts as an empty worn title, so a level with a non-empty title then
  // keeps its button enabled. The comparison is by text, not by id.
  const std::string worn = credits ? credits->levelTitle : std::string();
  useButton_->setEnabled(worn != getTitle_);
}
