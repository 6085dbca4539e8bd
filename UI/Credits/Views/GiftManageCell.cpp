/*
 * Builds, fills and lays out a row for a received gift. The builder function is registered under
 * the layout's name, and loadFromNib() asks the registry for it, so a cell obtained that way
 * already has its outlets and button action. updateData() then keeps the gift and writes it into
 * the views, layoutSubviews() fits them to the real width, and a press on the button passes the
 * kept gift to the delegate.
 */
#include "UI/Credits/Views/GiftManageCell.h"

#include <algorithm>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Credits/Views/GiftManageDelegate.h"

BASE_REGISTER_CLASS(GiftManageCell, ui::TableViewCell)

namespace {

// The width the row is built at; layoutSubviews() later refits the gift's column and the widths of
// the name and words to the actual content view.
constexpr double kGiftWidth = 320;
constexpr double kGiftAvatarSide = 50;
constexpr double kGiftTextX = 70;
constexpr double kGiftIconSide = 50;
constexpr double kGiftRight = 10;

std::shared_ptr<ui::Label> label(const gfx::Rect& frame, double size, bool bold, const gfx::Color& colour) {
  auto l = ui::Label::create(frame);
  l->setFont(bold ? gfx::Font::boldSystemFont(size) : gfx::Font::systemFont(size));
  l->setTextColor(colour);
  l->setBackgroundColor(gfx::Color::clear());
  return l;
}

// Stands in for a layout file: it makes the cell with its subviews, hands them to setOutlets(),
// and also lists them by name for whoever reads the loaded interface.
ui::Interface buildGiftManageCell() {
  ui::Interface layout;
  auto cell = base::make<GiftManageCell>();
  cell->setFrame(gfx::Rect(0, 0, kGiftWidth, GiftManageCell::kRowHeight));
  ui::View& content = cell->contentView();
  auto avatar = TabrinAvatarButton::create(gfx::Rect(10, 12, kGiftAvatarSide, kGiftAvatarSide));
  content.addSubview(avatar);
  avatar->custominit();
  // 320 - 70 - 50 - 20 leaves 180 points for the first layout.
  const double textWidth = kGiftWidth - kGiftTextX - kGiftIconSide - 2 * kGiftRight;
  auto name = label(gfx::Rect(kGiftTextX, 12, textWidth, 20), 13, true, gfx::Color::fromRGB255(60, 60, 60));
  auto words = label(gfx::Rect(kGiftTextX, 36, textWidth, 48), 13, false, gfx::Color::fromRGB255(110, 110, 110));
  words->setNumberOfLines(3);
  words->setLineBreakMode(gfx::LineBreakMode::WordWrap);
  auto time = label(gfx::Rect(kGiftTextX, 95, 120, 18), 11, false, gfx::Color::gray());
  auto icon = ui::ImageView::create(gfx::Rect(kGiftWidth - kGiftRight - kGiftIconSide, 12, kGiftIconSide, kGiftIconSide));
  icon->setContentMode(ui::ContentMode::ScaleAspectFit);
  auto giftName = label(gfx::Rect(kGiftWidth - kGiftRight - 80, 64, 80, 18), 12, true, gfx::Color::fromRGB255(194, 67, 48));
  giftName->setTextAlignment(gfx::TextAlignment::Center);
  auto send = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(kGiftWidth - kGiftRight - 60, 88, 60, 28),
                                                         GiftManageCell::kGiveBackTitle,
                                                         ControlAdditions::kBtnCyanBgImageName);
  for (const std::shared_ptr<ui::View>& v : std::initializer_list<std::shared_ptr<ui::View>>{name, words, time, icon, giftName, send}) {
    content.addSubview(v);
  }
  // The cell owns the button and the button keeps this handler, so capturing the cell strongly
  // would form a cycle that keeps both alive.
  std::weak_ptr<GiftManageCell> weak = cell;
  send->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->sendGiftBack();
  }, ui::kControlEventTouchUpInside);
  cell->setOutlets(avatar, name, words, time, giftName, icon, send);
  layout.topLevel.push_back(cell);
  layout.outlets = {{"avatarButton", avatar}, {"name", name},         {"content", words}, {"time", time},
                    {"giftName", giftName},   {"giftIcon", icon},     {"sendBtn", send}};
  return layout;
}

// Registration happens as a side effect of initialising this constant, which therefore has to stay
// even though its value is not otherwise needed.
const bool kLayoutRegistered = ui::InterfaceRegistry::registerInterface(GiftManageCell::kNibName, buildGiftManageCell);

}  // namespace

GiftManageCell::GiftManageCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
GiftManageCell::~GiftManageCell() = default;

std::shared_ptr<GiftManageCell> GiftManageCell::loadFromNib() {
  (void)kLayoutRegistered;
  // Gives null when the loaded root is not a GiftManageCell.
  return std::dynamic_pointer_cast<GiftManageCell>(ui::InterfaceRegistry::load(kNibName).root());
}

// The cell shares ownership of these views with its view tree. All of them are set together, which
// lets layoutSubviews() test just one.
void GiftManageCell::setOutlets(std::shared_ptr<TabrinAvatarButton> avatar, std::shared_ptr<ui::Label> name,
                                std::shared_ptr<ui::Label> content, std::shared_ptr<ui::Label> time,
                                std::shared_ptr<ui::Label> giftName, std::shared_ptr<ui::ImageView> giftIcon,
                                std::shared_ptr<ui::Button> sendBtn) {
  avatarButton_ = std::move(avatar);
  name_ = std::move(name);
  content_ = std::move(content);
  time_ = std::move(time);
  giftName_ = std::move(giftName);
  giftIcon_ = std::move(giftIcon);
  sendBtn_ = std::move(sendBtn);
}

void GiftManageCell::updateData(const std::shared_ptr<DMGift>& gift) { updateData(gift, base::Clock::now()); }

void GiftManageCell::updateData(const std::shared_ptr<DMGift>& gift, double now) {
  // The gift is stored even when null: the old texts then stay on the row, but sendGiftBack() has
  // nothing to send. A reused row thus does not give back its former gift.
  item_ = gift;
  if (!gift) return;
  giftName_->setText(gift->name);
  // A gift without a message shows the stock wording instead of an empty space.
  content_->setText(gift->message.empty() ? DMGift::kNoWords : gift->message);
  // The gift's time is in milliseconds and `now` in seconds, hence the division: 1500000 becomes
  // 1500.
  time_->setText(DateExtends::prettyDateWithReference(base::Value(gift->time).doubleValue() / 1000, now));
  avatarButton_->setUser(gift->student);
  avatarButton_->setIsOnline(false);
  ButtonImageLoader::setImageWithURL(*giftIcon_, CampusSingleton::convertNeedPath(gift->src),
                                     gfx::Image::named("default_gift"));
  // With no giver on record the line is the suffix alone.
  name_->setText((gift->student ? gift->student->name : std::string()) + kGiverSuffix);
}

void GiftManageCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // A cell made without the builder, or laid out before setOutlets(), has no views to place yet.
  if (!giftIcon_) return;
  const double width = contentView().bounds().width();
  const double column = 80;  // the gift's column: picture, name, button
  // At a width of 320 the column starts at 230, the picture at 245 and the button at 240. The
  // words then get 230 - 5 - 70 = 155 points and the name 245 - 5 - 70 = 170.
  const double columnX = width - kGiftRight - column;
  giftIcon_->setFrame(gfx::Rect(columnX + (column - kGiftIconSide) / 2, 12, kGiftIconSide, kGiftIconSide));
  giftName_->setFrame(gfx::Rect(columnX, 64, column, 18));
  sendBtn_->setFrame(gfx::Rect(columnX + (column - 60) / 2, 88, 60, 28));
  // The words stop at the gift's column; the giver's name, on the picture's row only, may run
  // up to the picture.
  const double textWidth = std::max(0.0, columnX - 5 - kGiftTextX);
  // This reads the picture's frame, so it must follow the placing above. The lower bound of 0
  // keeps a very narrow row from giving a negative width.
  const double nameWidth = std::max(0.0, giftIcon_->frame().minX() - 5 - kGiftTextX);
  // Only the widths change; positions and heights stay as the builder set them.
  const gfx::Rect n = name_->frame(), c = content_->frame();
  name_->setFrame(gfx::Rect(n.minX(), n.minY(), nameWidth, n.height()));
  content_->setFrame(gfx::Rect(c.minX(), c.minY(), textWidth, c.height()));
}

void GiftManageCell::sendGiftBack() {
  // The delegate is held weakly: if it has gone, or the row has no gift, the press does nothing.
  if (auto d = delegate(); d && item_) d->sendGiftBack(item_);
}
