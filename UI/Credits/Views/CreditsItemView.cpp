/*
 * Turns one good into a tile and a tap on it into a purchase dialog. create() makes the object and
 * hands over to initWithFrame(), which adds the rows from top to bottom while a running y adds up
 * the height, and applyLook() then dresses the button by the good's type. resetItemIcon() puts
 * another good into the rows already built. The button and the tile's own touch handling both end
 * in buyItem(), which reads whatever good item_ holds at that moment.
 */
#include "UI/Credits/Views/CreditsItemView.h"

#include <cmath>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Touch.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMCondition.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/MaskView.h"

BASE_REGISTER_CLASS(CreditsItemView, ui::View)

namespace {

// Row heights that tileLayout() adds up and initWithFrame() steps y by, so a change here moves
// both together. A gift with a picture comes to 25 + 50 + 25 + 25 = 125 points; a title with a
// picture and the days row comes to 155.
constexpr double kTitleRow = 25;
constexpr double kPictureRow = 50;
constexpr double kDaysRow = 30;
constexpr double kPriceRow = 25;
constexpr double kButtonRow = 25;
constexpr double kPictureSide = 45;

// A string that does not parse gives black, so a mistyped colour still shows readable ink.
gfx::Color hex(const char* text) { return gfx::Color::fromHex(text).value_or(gfx::Color::black()); }

// A button ground stretched across the tile from its middle: its round ends keep their size
// (scaled whole from its 40 points, they came out as long blurred curves).
gfx::ImagePtr buttonGround(const char* name) {
  // A missing picture gives null, which leaves the button without a ground, as the Plain look does
  // on purpose.
  const gfx::ImagePtr picture = gfx::Image::named(name);
  return picture ? picture->stretchable(picture->size().width / 2, picture->size().height / 2) : nullptr;
}

}  // namespace

CreditsItemView::Layout CreditsItemView::tileLayout(const CreditsItem& item) {
  Layout layout;
  layout.title = item.title;
  layout.picture = !item.icon.empty();
  // Both tests count: a gift or a prop with availableDays set still gets no days row.
  layout.remainingDays = item.availableDays != 0 && isTitle(item);
  layout.height = kTitleRow + (layout.picture ? kPictureRow : 0) + (layout.remainingDays ? kDaysRow : 0) + kPriceRow +
                  kButtonRow;
  return layout;
}

// The look does not follow the kinds of isTitle() and its siblings: types 3 to 10 are titles, yet
// they fall to Plain, while 2, 13 and 23 share the Special look across three kinds.
CreditsItemView::Look CreditsItemView::lookOf(int type) {
  switch (type) {
    case 0: case 1: case 11: case 12: case 14: case 21: case 22:
      return Look::Ordinary;
    case 2: case 13: case 23:
      return Look::Special;
    default:
      return Look::Plain;
  }
}

CreditsItemView::CreditsItemView() = default;
CreditsItemView::~CreditsItemView() {
  // icon_ is still null in a tile whose initWithFrame() never ran, hence the test before the
  // dereference.
  if (icon_) ButtonImageLoader::setImageWithURL(*icon_, "", nullptr);
}

// Built in two steps because initWithFrame() calls shared_from_this(), which needs a shared_ptr
// that already owns the view; the constructor could not do this work.
std::shared_ptr<CreditsItemView> CreditsItemView::create(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item) {
  auto view = base::make<CreditsItemView>();
  view->initWithFrame(frame, std::move(item));
  return view;
}

double CreditsItemView::cellHeight(const CreditsItem& item) { return tileLayout(item).height; }
bool CreditsItemView::isTitle(const CreditsItem& item) { return item.type >= 0 && item.type <= 10; }
bool CreditsItemView::isEmo(const CreditsItem& item) { return item.type >= 11 && item.type <= 20; }
bool CreditsItemView::isGift(const CreditsItem& item) { return item.type >= 21 && item.type <= 30; }

void CreditsItemView::initWithFrame(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item) {
  item_ = std::move(item);
  // A null good becomes a blank one, so everything below can dereference item_ without a test.
  if (!item_) item_ = base::make<CreditsItem>();
  const double width = frame.width();
  // The marks placed from the right edge need the width before the height is known.
  setFrame(gfx::Rect(0, 0, width, 0));
  // The same layout that cellHeight() reports decides the rows here. Each row moves y on by its
  // own constant, so y ends at layout.height.
  const Layout layout = tileLayout(*item_);
  double y = 0;

  // Created without a size because the height is not known yet, and added first so that it lies
  // beneath the other parts. It gets its frame on the last line.
  auto ground = ui::ImageView::create(gfx::Rect());
  // The white frame is filled white: the tile's name and price read on it wherever it lies,
  // the hot gifts' tiles on the store's landscape too.
  ground->setBackgroundColor(gfx::Color::white());
  ground->layer().setCornerRadius(6);
  ground->setClipsToBounds(true);
  if (auto picture = gfx::Image::named("Credits_item_background")) {
    ground->setImage(picture->stretchable(std::floor(picture->size().width / 2), std::floor(picture->size().height / 2)));
  }
  addSubview(ground);

  title_ = ui::Label::create(gfx::Rect(0, 5, width, 20));
  title_->setTextColor(hex("707070"));
  title_->setFont(gfx::Font::systemFont(13.5));
  title_->setTextAlignment(gfx::TextAlignment::Center);
  // The count shows from two pieces up: a count of 3 gives the name followed by "×3", a count of 1
  // the bare name.
  title_->setText(item_->count >= 2 ? base::format("%@×%d", layout.title, item_->count) : layout.title);
  addSubview(title_);
  y += kTitleRow;

  // The view is made even for a good without a picture, only hidden, because icon() and
  // loadPicture() dereference it. The 2.5 centres 45 points in the 50-point row; in a 92-point
  // tile x is 23.5.
  icon_ = ui::ImageView::create(gfx::Rect((width - kPictureSide) / 2, y + 2.5, kPictureSide, kPictureSide));
  icon_->setHidden(!layout.picture);
  addSubview(icon_);
  if (layout.picture) {
    loadPicture();
    y += kPictureRow;
  }

  if (layout.remainingDays) {
    auto mark = ui::ImageView::create(gfx::Image::named("Title_remainedDays"));
    const gfx::Size size = mark->bounds().size;
    // The mark starts a quarter of the way in, at 23 of 92 points, and is centred in its row by
    // its own height; the label then follows 5 points to its right.
    mark->setFrame(gfx::Rect(width / 4, y + (kDaysRow - size.height) / 2, size.width, size.height));
    addSubview(mark);
    days_ = ui::Label::create(gfx::Rect(mark->frame().maxX() + 5, mark->frame().minY(), 25, 11));
    days_->setFont(gfx::Font::systemFont(10.5));
    days_->setTextColor(hex("705C38"));
    days_->setText("永久");
    addSubview(days_);
    y += kDaysRow;
  }

  price_ = ui::Label::create(gfx::Rect());
  price_->setTextColor(hex("705C38"));
  price_->setFont(gfx::Font::systemFont(10.5));
  price_->setText(base::format("%d", item_->price));
  // Fitted first to learn the width of the digits, then framed again at the full row height. The
  // number alone is centred and the coin hangs to its left: digits 20 points wide in a 92-point
  // tile start at 36, so the coin ends at 31.
  price_->sizeToFit();
  const double priceWidth = price_->bounds().width();
  price_->setFrame(gfx::Rect((width - priceWidth) / 2, y, priceWidth, kPriceRow));
  addSubview(price_);
  coin_ = ui::ImageView::create(gfx::Image::named("credits_icon"));
  const gfx::Size coin = coin_->bounds().size;
  coin_->setFrame(gfx::Rect(price_->frame().minX() - 5 - coin.width, y + (kPriceRow - coin.height) / 2, coin.width,
                            coin.height));
  addSubview(coin_);
  y += kPriceRow;

  buy_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(1.5, y, width - 3, 22.5));
  buy_->setTitle("购买", ui::kControlStateNormal);
  buy_->titleLabel()->setFont(gfx::Font::boldSystemFont(12));
  // The tile owns the button and the button keeps this closure, so a strong pointer here would
  // form a cycle and the tile would never be freed.
  std::weak_ptr<CreditsItemView> self = std::static_pointer_cast<CreditsItemView>(shared_from_this());
  buy_->addTarget(self, [self](ui::Control&) {
    if (auto tile = self.lock()) tile->buyItem();
  }, ui::kControlEventTouchUpInside);
  addSubview(buy_);
  // Must exist before applyLook(), which starts by taking it out of its superview. It joins the
  // tile only for the Special look.
  spc_ = ui::ImageView::create(gfx::Image::named("credits_rare_mark"));
  applyLook(lookOf(item_->type), false);
  y += kButtonRow;

  // The width is the one set at the start, so the rare mark that applyLook() placed from the right
  // edge stays where it belongs.
  setFrame(gfx::Rect(0, 0, width, y));
  ground->setFrame(gfx::Rect(0, 0, width, y));
}

void CreditsItemView::loadPicture() {
  if (item_->icon.empty()) {
    ButtonImageLoader::setImageWithURL(*icon_, "", nullptr);
    // Reached through resetItemIcon(), as initWithFrame() calls in only for a good with a picture.
    // The picture of the good shown before must not stay on the tile.
    icon_->setImage(nullptr);
    return;
  }
  ButtonImageLoader::setImageWithURL(*icon_, base::format("%@/%@", base::Settings::getString("download_host"), item_->icon),
                                     nullptr);
}

// Starts from a common state, no rare mark and a white title, so a tile can change from one look
// to another. With keepPicturesOfPlain set, as on a reset, the Plain look changes the title colour
// and leaves the button's grounds as they are.
void CreditsItemView::applyLook(Look look, bool keepPicturesOfPlain) {
  spc_->removeFromSuperview();
  buy_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  switch (look) {
    case Look::Ordinary:
      // A dark brown title: white does not read on the button's orange.
      buy_->setTitleColor(gfx::Color::fromRGB255(74, 38, 0), ui::kControlStateNormal);
      buy_->setBackgroundImage(buttonGround("credits_buy_normal"), ui::kControlStateNormal);
      buy_->setBackgroundImage(buttonGround("credits_buy_normal_click"), ui::kControlStateHighlighted);
      break;
    case Look::Special: {
      buy_->setBackgroundImage(buttonGround("credits_btn_rare"), ui::kControlStateNormal);
      buy_->setBackgroundImage(buttonGround("credits_btn_rare_click"), ui::kControlStateHighlighted);
      const gfx::Size mark = spc_->bounds().size;
      // Placed in the top right corner from the current width, which is why the tile needs its
      // width before this runs. Being added last puts the mark above the other parts.
      spc_->setFrame(gfx::Rect(bounds().width() - mark.width, 0, mark.width, mark.height));
      addSubview(spc_);
      break;
    }
    case Look::Plain:
      // No button picture: the title is drawn on the white tile, so it takes the prices' ink.
      buy_->setTitleColor(hex("705C38"), ui::kControlStateNormal);
      if (!keepPicturesOfPlain) {
        buy_->setBackgroundImage(nullptr, ui::kControlStateNormal);
        buy_->setBackgroundImage(nullptr, ui::kControlStateHighlighted);
      }
      break;
  }
}

// Changes texts, picture and look, but neither the rows nor the height, so the new good should
// have the same tileLayout() as the one the tile was built for. A null good leaves the tile
// untouched.
void CreditsItemView::resetItemIcon(std::shared_ptr<CreditsItem> item) {
  if (!item) return;
  item_ = std::move(item);
  loadPicture();
  title_->setText(item_->title);
  price_->setText(base::format("%d", item_->price));
  applyLook(lookOf(item_->type), true);
  setNeedsLayout();
  layoutIfNeeded();
}

// The three ranges do not overlap, so the order of the tests is free. A type outside 0 to 30 has
// no title.
std::string CreditsItemView::dialogTitle(const CreditsItem& item) {
  if (isEmo(item)) return "购买道具";
  if (isTitle(item)) return "购买称号";
  if (isGift(item)) return "购买礼物";
  return "";
}

std::string CreditsItemView::dialogContent(const CreditsItem& item) {
  // The name is the server's text: escaped, so it can never become markup of the dialog.
  const std::string name = base::format("<span class=\"MainTitle\">%@</span>", base::escapeHtml(item.title));
  if (item.type == 0 || item.type == 1) return name + "<br><span class=\"SubTitle\">普通称号</span>";
  return name + item.generateConditionStr();
}

// Nothing is also the answer when the level is unknown, that is, when the session holds no summary
// of this class, and when the good asks for no level. With a good that asks for level 5, a student
// at 3 yields 3 and a student at 5 yields nothing.
std::optional<int> CreditsItemView::levelShortOf(const CreditsItem& item) {
  const auto info = std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
  if (!info || !item.condition || item.condition->level <= 0 || info->level >= item.condition->level) return std::nullopt;
  return info->level;
}

// Needs a good in item_, which initWithFrame() and resetItemIcon() see to.
void CreditsItemView::buyItem() {
  const gfx::Rect screen = gfx::Screen::bounds();
  auto dialog = CreditsAlertView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), true,
                                         dialogTitle(*item_), dialogContent(*item_));
  dialog->setDelegate(std::dynamic_pointer_cast<MaskViewDelegate>(item_->delegate()));
  // The good travels with the dialog as its data.
  dialog->setDataDic(base::Value(std::static_pointer_cast<base::Object>(item_)));
  if (lookOf(item_->type) == Look::Special) dialog->setIsSpecial(true);
  dialog->setPrice(base::format("-%d", item_->price));
  dialog->setConfirmButton("购买");
  // The server would refuse it ("条件不足" after the wait): said here, before anything is sent.
  if (const std::optional<int> level = levelShortOf(*item_)) {
    // Replaces the content given to create() by the same text plus the level line.
    dialog->setContent(dialogContent(*item_) + base::format(kLevelShortFormat, *level));
    dialog->showCancelOnly();
  }
  dialog->show();
}

// A tap is a finger that comes up inside the tile where it went down; one that travels, or
// leaves the tile, is a scroll or a change of mind and does nothing.
void CreditsItemView::touchesBegan(const ui::TouchSet& touches) {
  // A touch that begins with two fingers at once is never a tap.
  tracking_ = touches.size() == 1;
  if (tracking_) touchStart_ = touches.front()->locationInView(this);
}

void CreditsItemView::touchesMoved(const ui::TouchSet& touches) {
  if (!tracking_ || touches.empty()) return;
  const gfx::Point at = touches.front()->locationInView(this);
  // The distance is measured straight from the start: 3 points across and 3 down is about 4.24 and
  // ends the tap, 2 and 3 is about 3.6 and keeps it. Coming back to the start does not revive it.
  if (std::hypot(at.x - touchStart_.x, at.y - touchStart_.y) > kTapSlop) tracking_ = false;
}

void CreditsItemView::touchesEnded(const ui::TouchSet& touches) {
  // The finger may have travelled since the last move was reported, so the end point goes through
  // the same distance test first.
  touchesMoved(touches);
  const bool tap = tracking_ && !touches.empty() && bounds().contains(touches.front()->locationInView(this));
  // Cleared before buyItem() so that no touch state outlives the tap while the dialog comes up.
  tracking_ = false;
  if (tap) buyItem();
}

void CreditsItemView::touchesCancelled(const ui::TouchSet&) { tracking_ = false; }
