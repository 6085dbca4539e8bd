#include "UI/Common/Controllers/StandInScreen.h"

#include "Platform/Base/StandIns.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

namespace {

// The screens the app opens whose features are still to come, each with the name of its
// feature, which the stand-in shows as its title.
constexpr base::StandIn kEntries[] = {
    // The app components (side menu and quick-launch grid).
    {"RealnameViewController", "实名认证"},
    {"AdviceViewController", "建议反馈"},
    {"SettingContainer", "系统设置"},
    {"AccountBindController", "账号绑定"},
    // The screens the home, its blackboard and its feeds open.
    {"GroupMainPageController", "群组"},
    // The owned titles and items the credits home opens.
    {"TitlesManagerContainer", "称号管理"},
    {"ItemsManagerContainer", "我的道具"},
    // The group-label picker the organisation editor opens.
};

}  // namespace

StandInScreen::StandInScreen(const base::Class* standsFor, std::string title)
    : standsFor_(standsFor), title_(std::move(title)) {}

const std::string& StandInScreen::standsForName() const {
  static const std::string none;
  return standsFor_ ? standsFor_->name() : none;
}

void StandInScreen::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(title_);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  const gfx::Rect area = contentView()->contentArea();
  caption_ = ui::Label::create(gfx::Rect(area.origin.x + 10, area.origin.y + area.size.height / 2 - 60,
                                         area.size.width - 20, 120));
  caption_->setFont(gfx::Font::systemFont(16));
  caption_->setTextColor(gfx::Color::darkGray());
  caption_->setTextAlignment(gfx::TextAlignment::Center);
  caption_->setNumberOfLines(0);
  caption_->setText(kComingSoon);
  contentView()->addSubview(caption_);
}

void StandInScreen::registerStandIns() {
  base::registerStandIns(kEntries, TabrinContainerController::staticClass(),
                         [](const std::string& name, const std::string& title) {
                           return base::make<StandInScreen>(base::Class::named(name), title);
                         });
}
