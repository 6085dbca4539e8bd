#include "UI/Settings/DebugViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextView.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Settings/TextCell.h"

BASE_REGISTER_CLASS(DebugViewController, TabrinContainerController)

namespace {

constexpr const char* kTileTitles[] = {"服务器设置"};

#ifdef NDEBUG
constexpr bool kShowAccountKeys = false;
#else
constexpr bool kShowAccountKeys = true;
#endif

}  // namespace

DebugViewController::DebugViewController() = default;
DebugViewController::~DebugViewController() = default;

void DebugViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("调试");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void DebugViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  const gfx::Rect area = content->contentArea();
  const double half = area.height() / 2;

  auto grid = ui::View::create(gfx::Rect(area.x(), area.y(), area.width(), half));
  grid->setBackgroundColor(gfx::Color::clear());
  content->addSubview(grid);
  const double tileWidth = area.width() / 4;
  std::weak_ptr<DebugViewController> weakSelf = std::static_pointer_cast<DebugViewController>(shared_from_this());
  for (int i = 0; i < numberOfItemsInSection(0); ++i) {
    auto tile = base::make<TextCell>(gfx::Rect((i % 4) * tileWidth, (i / 4) * kTileHeight, tileWidth, kTileHeight));
    tile->textLabel()->setText(kTileTitles[i]);
    tile->addTarget(
        weakSelf,
        [weakSelf, i](ui::Control&) {
          if (auto me = weakSelf.lock()) me->didSelectItemAtIndexPath(i);
        },
        ui::kControlEventTouchUpInside);
    grid->addSubview(tile);
    tiles_.push_back(tile);
  }

  outputView_ = ui::TextView::create(gfx::Rect(area.x(), area.y() + half, area.width(), half));
  outputView_->setTextColor(gfx::Color::white());
  outputView_->setBackgroundColor(gfx::Color::black());
  outputView_->setFont(gfx::Font::systemFont(10));
  outputView_->setEditable(false);
  content->addSubview(outputView_);
}

int DebugViewController::numberOfItemsInSection(int) const {
  return static_cast<int>(std::size(kTileTitles));
}

void DebugViewController::didSelectItemAtIndexPath(int item) {
  if (item != 0 || !outputView_) return;
  auto record = CampusSingleton::sharedInstance()->appSenseInfo();
  outputView_->setText(record ? record->debugDescription(kShowAccountKeys) : std::string());
}
