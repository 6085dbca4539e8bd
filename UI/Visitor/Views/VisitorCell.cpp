#include "UI/Visitor/Views/VisitorCell.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/VisitorInfo.h"

BASE_REGISTER_CLASS(VisitorCell, ui::TableViewCell)

namespace {

constexpr double kVisitorRowWidth = 320;

// The layout: the avatar at the left with the online mark on its corner, the name above the
// time to its right.
ui::Interface buildVisitorCell() {
  ui::Interface layout;
  auto cell = base::make<VisitorCell>(ui::TableViewCellStyle::Default, VisitorCell::kReuseIdentifier);
  cell->setFrame(gfx::Rect(0, 0, kVisitorRowWidth, VisitorCell::cellHeight()));
  ui::View& content = cell->contentView();
  auto avatar = TabrinAvatarButton::create(gfx::Rect(10, 9, 46, 46));
  content.addSubview(avatar);
  avatar->custominit();
  auto online = ui::ImageView::create(gfx::Rect(46, 45, 12, 12));
  online->setImage(gfx::Image::named("online"));
  online->setHidden(true);
  auto name = TabrinNameLabel::create(gfx::Rect(68, 12, 230, 22));
  name->setBackgroundColor(gfx::Color::clear());
  auto time = ui::Label::create(gfx::Rect(68, 36, 230, 16));
  time->setFont(gfx::Font::systemFont(12));
  time->setTextColor(gfx::Color::gray());
  time->setBackgroundColor(gfx::Color::clear());
  content.addSubview(online);
  content.addSubview(name);
  content.addSubview(time);
  cell->setOutlets(avatar, online, name, time);
  cell->awakeFromNib();
  layout.topLevel.push_back(cell);
  layout.outlets = {{"avatarBtn", avatar}, {"onlineView", online}, {"nameLabel", name}, {"timeLabel", time}};
  return layout;
}

BASE_REGISTER_AT_START(ui::InterfaceRegistry::registerInterface("VisitorCell", buildVisitorCell));

}  // namespace

VisitorCell::VisitorCell() = default;
VisitorCell::VisitorCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
VisitorCell::~VisitorCell() = default;

std::shared_ptr<VisitorCell> VisitorCell::initWithStyle(ui::TableViewCellStyle style, std::string reuseIdentifier) {
  TLOG_ERROR("VisitorCell should be create with nib file");
  return base::make<VisitorCell>(style, std::move(reuseIdentifier));
}

std::shared_ptr<VisitorCell> VisitorCell::loadFromInterface() {
  return std::dynamic_pointer_cast<VisitorCell>(ui::InterfaceRegistry::load("VisitorCell").lastTopLevel());
}

void VisitorCell::setOutlets(const std::shared_ptr<TabrinAvatarButton>& avatar,
                             const std::shared_ptr<ui::ImageView>& online, const std::shared_ptr<TabrinNameLabel>& name,
                             const std::shared_ptr<ui::Label>& time) {
  avatarBtn_ = avatar;
  onlineView_ = online;
  nameLabel_ = name;
  timeLabel_ = time;
}

void VisitorCell::awakeFromNib() {
  if (auto name = nameLabel(); name && name->textLabel()) {
    name->textLabel()->setTextColor(gfx::Color::black());
    name->textLabel()->setFont(gfx::Font::systemFont(17));
  }
}

double VisitorCell::timeIntervalOf(const VisitorInfo& info) { return base::Value(info.time).doubleValue() / 1000; }

void VisitorCell::updateWithData(const std::shared_ptr<VisitorInfo>& info, bool online) {
  if (auto avatar = avatarBtn()) avatar->setUser(info);
  if (auto name = nameLabel()) name->setUser(info);
  if (auto mark = onlineView()) mark->setHidden(!online);
  if (auto time = timeLabel()) time->setText(info ? DateExtends::parseDateWithFormat(timeIntervalOf(*info), kTimeFormat) : "");
}

std::shared_ptr<VisitorCell> VisitorCell::dequeueFilled(ui::TableView& tableView, const std::shared_ptr<VisitorInfo>& info) {
  auto cell = std::dynamic_pointer_cast<VisitorCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) cell = loadFromInterface();
  if (cell && info) cell->updateWithData(info, false);
  return cell;
}
