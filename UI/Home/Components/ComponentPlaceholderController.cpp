/*
 * Puts a titled placeholder screen behind each class name in a fixed table, so a component can be
 * opened by name before its feature exists. Registration hands over the table with a factory; when
 * the factory runs, it looks up the class for the requested name and builds a controller holding
 * that class and the table's title. The controller reports that class as its own, and its set-up
 * shows the title in the navigation bar and again, with the class name, in a centred caption.
 */
#include "UI/Home/Components/ComponentPlaceholderController.h"

#include "Platform/Base/StandIns.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

namespace {

// The screens of components that belong to features still to come, with the title each
// placeholder shows.
constexpr base::StandIn kEntries[] = {
    {"FindFriendController", "学友圈"},
    {"PMContainerController", "消息"},
    {"PMContainerFriendController", "好友"},
    {"Push2TalkController", "对讲"},
    {"SpaceContainerController", "我的空间"},
    {"FriendNewsController", "朋友新事"},
    {"TeamContainerController", "小组"},
    {"GameMainController", "趣味测试"},
    {"MasterDiscipleController", "抢学妹"},
    {"TheaterMainController", "微电影"},
    {"EntertainmentController", "大千世界"},
    {"QingAoController", "我和青奥"},
    {"CreditsManagerContainer", "礼物商城"},
    {"ClassListContainerController", "课程表"},
    {"NewsListController", "校园新闻"},
    {"CampusSpaceController", "校园大厅"},
    {"ActivityViewController", "活动天地"},
    {"DailyToolkitController", "生活助手"},
    {"AppMarketController", "应用推荐"},
    {"PartTimeJobController", "找兼职"},
    {"RealnameViewController", "实名认证"},
    {"InviteFriendContainer", "邀请加入"},
    {"AdviceViewController", "建议反馈"},
    {"SettingContainer", "系统设置"},
    {"NovelThingsViewController", "淘帖"},
    {"PhotoWallController", "附近的人"},
    {"SearchFriendController", "校海找TA"},
    {"AccountBindController", "账号绑定"},
    {"XiuqiuMapController", "牵Ta手"},
    {"MobileInfoViewController", "电信掌厅"},
    {"PKPageController", "玩家擂台"},
    {"SchoolWiFiViewController", "校园宽带"},
    {"MyGroupContainerController", "社团"},
    {"MyClassController", "我的班级"},
    {"ZaZaPayParentController", "消费查询"},
    {"ZaZaCheckInParentController", "考勤查询"},
    {"FullRankViewController", "热门排行"},
    {"RelationController", "暗恋"},
    {"VisitorContainerController", "访客"},
    {"WriteTopicController", "话题投稿"},
    {"ShowMainPageController", "Show帖"},
};

}  // namespace

// The class pointer is kept raw and not owned, so the class must outlive the controller. Null is
// accepted here, but getClass() then returns null too.
ComponentPlaceholderController::ComponentPlaceholderController(const base::Class* standsFor,
                                                               std::string title)
    : standsFor_(standsFor), title_(std::move(title)) {}

// Returns a reference, so the null case needs a string that outlives the call; the function-local
// static provides it.
const std::string& ComponentPlaceholderController::standsForName() const {
  static const std::string none;
  return standsFor_ ? standsFor_->name() : none;
}

void ComponentPlaceholderController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(title_);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  const gfx::Rect area = contentView()->contentArea();
  // Ten points are left free on each side, and the 120-point height is centred by starting 60
  // above the middle: an area at y 64 with height 480 gives y 244 to 364, around the middle at
  // 304.
  caption_ = ui::Label::create(gfx::Rect(area.origin.x + 10, area.origin.y + area.size.height / 2 - 60,
                                         area.size.width - 20, 120));
  caption_->setFont(gfx::Font::systemFont(16));
  caption_->setTextColor(gfx::Color::darkGray());
  caption_->setTextAlignment(gfx::TextAlignment::Center);
  // Zero lifts the line limit; with the default of one, the class name after the line break would
  // not show.
  caption_->setNumberOfLines(0);
  caption_->setText(title_ + "\n(" + standsForName() + ")");
  contentView()->addSubview(caption_);
}

void ComponentPlaceholderController::registerPlaceholders() {
  base::registerStandIns(kEntries, TabrinContainerController::staticClass(),
                         [](const std::string& name, const std::string& title) {
                           // The class is looked up by name on each call, not captured at
                           // registration, so one factory serves the whole table.
                           return base::make<ComponentPlaceholderController>(base::Class::named(name), title);
                         });
}
