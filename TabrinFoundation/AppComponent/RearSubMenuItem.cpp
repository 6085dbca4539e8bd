/*
 * Looks up app components in one constant table and makes a fresh menu record from the row it
 * finds. All factories go through the same single-type lookup, so a type without a row is dropped
 * in the same way everywhere. The records carry only the names of their icons; an image is asked
 * for when one of the image getters is called.
 */
#include "TabrinFoundation/AppComponent/RearSubMenuItem.h"

#include "Platform/Graphics/Image.h"

BASE_REGISTER_CLASS(RearSubMenuItem, base::Object)

namespace {

struct Record {
  std::uint16_t type;
  const char* title;
  // Must not be null, since the factory assigns it to a std::string.
  const char* sideIcon;  // "" when none
  const char* gridIcon;
};

// Rows are found by comparing the type, so gaps in the numbers do no harm and the order is not
// relied on; of two rows with one type, the first would win. No row may use 0, because a
// zero-terminated list stops there and would never reach it.
constexpr Record kRecords[] = {
    {1, "学友圈", "appcom_rear_menu_schoolmate", "appcom_quickLaunch_schoolMate"},
    {2, "消息", "appcomp_rear_menu_PM", "appcomp_quicklaunch_PM"},
    {3, "好友", "appcomp_rear_menu_Friend", "appcomp_quicklaunch_Friend"},
    {4, "对讲", "appcomp_rear_menu_Push2Talk", "appcomp_quicklaunch_Push2Talk"},
    {5, "我的空间", "appcomp_rear_menu_MySpace", "appcomp_quicklaunch_MySpace"},
    {6, "朋友新事", "appcomp_rear_menu_FriendNews", "appcomp_quicklaunch_FriendNews"},
    {7, "小组", "appcomp_rear_menu_MyGroup", "appcomp_quicklaunch_MyGroup"},
    {8, "趣味测试", "appcomp_rear_menu_InterestingTest", "appcomp_quicklaunch_InterestingTest"},
    {9, "抢学妹", "appcomp_rear_menu_GrabDisciple", "appcomp_quicklaunch_GrabDisciple"},
    {10, "微电影", "appcomp_rear_menu_Theater", "appcomp_quicklaunch_Theater"},
    {11, "大千世界", "appcomp_rear_menu_WorldThings", "appcomp_quicklaunch_WorldThings"},
    {12, "我和青奥", "appcomp_rear_menu_Qingao", "appcomp_quicklaunch_Qingao"},
    {13, "礼物商城", "appcomp_rear_menu_GiftStore", "appcomp_quicklaunch_GiftStore"},
    {14, "课程表", "appcomp_rear_menu_CourseSchedule", "appcomp_quicklaunch_CourseSchedule"},
    {15, "校园新闻", "appcomp_rear_menu_SchoolNews", "appcomp_quicklaunch_SchoolNews"},
    {16, "校园大厅", "appcomp_rear_menu_CampusSpace", "appcomp_quicklaunch_CampusSpace"},
    {17, "活动天地", "appcomp_rear_menu_Activity", "appcomp_quicklaunch_Activity"},
    {18, "生活助手", "appcomp_rear_menu_DailyToolkit", "appcomp_quicklaunch_DailyToolkit"},
    {19, "应用推荐", "appcomp_rear_menu_AppRecommand", "appcomp_quicklaunch_AppRecommand"},
    {21, "找兼职", "appcomp_rear_menu_PartTimeJob", "appcomp_quicklaunch_PartTimeJob"},
    {22, "新人宝典", "appcomp_rear_menu_NewComerGuide", "appcomp_quicklaunch_NewComerGuide"},
    {23, "实名认证", "appcomp_rear_menu_RealNameVerify", "appcomp_quicklaunch_RealNameVerify"},
    {24, "邀请加入", "appcomp_rear_menu_Invite", "appcomp_quicklaunch_Invite"},
    {25, "流量统计", "appcomp_rear_menu_NetworkFlow", "appcomp_quicklaunch_NetworkFlow"},
    {26, "建议反馈", "appcomp_rear_menu_Support", "appcomp_quicklaunch_Support"},
    {27, "系统设置", "appcomp_rear_menu_SystemSettings", "appcomp_quicklaunch_SystemSettings"},
    {28, "淘帖", "appcomp_rear_menu_TaoTie", "appcomp_quicklaunch_TaoTie"},
    {29, "四方校园", "main_page_menu_myCampus", "main_page_menu_myCampus"},
    {30, "附近的人", "appcomp_rear_menu_NearbyUser", "appcomp_quicklaunch_NearbyUser"},
    {31, "校海找TA", "appcom_rear_menu_find_schoolmate", "appcom_quickLaunch_find_schoolmate"},
    {32, "账号绑定", "appcomp_rear_menu_AccountBind", "appcomp_quicklaunch_AccountBind"},
    {33, "牵Ta手", "appcom_rear_menu_qianshou", "appcom_quickLaunch_qianshou"},
    {35, "电信掌厅", "appcomp_rear_menu_MobileInfo", "appcomp_quicklaunch_MobileInfo"},
    {36, "玩家擂台", "appcomp_rear_menu_PKArea", "appcomp_quicklaunch_PKArea"},
    {37, "校园宽带", "appcomp_rear_menu_schoolWiFi", "appcomp_quicklaunch_schoolWiFi"},
    {41, "购买Q币", "appcom_rear_menu_QCoinPurchase", "appcom_quickLaunch_QCoinPurchase"},
    {42, "社团", "appcomp_rear_menu_SocialGroup", "appcomp_quicklaunch_SocialGroup"},
    {108, "我的班级", "appcomp_rear_menu_MyClass", "appcomp_quicklaunch_MyClass"},
    {30001, "消费查询", "", "appcom_quickLaunch_ShoppingSearch"},
    {30002, "考勤查询", "", "appcom_quickLaunch_CheckIn"},
    {65535, "注销登录", "appcomp_rear_menu_Logout", "appcomp_quicklaunch_Logout"},
};

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed.
const Record* recordFor(std::uint16_t type) {
  for (const Record& r : kRecords) {
    if (r.type == type) return &r;
  }
  return nullptr;
}

// An empty name gives null without asking the image loader, which is how a component such as 30001
// ends up with no side-menu image.
std::shared_ptr<gfx::Image> imageNamed(const std::string& name) {
  return name.empty() ? nullptr : gfx::Image::named(name);
}

}  // namespace

std::shared_ptr<gfx::Image> RearSubMenuItem::normalImage() const {
  return imageNamed(normalImageName);
}

std::shared_ptr<gfx::Image> RearSubMenuItem::quickLaunchImage() const {
  return imageNamed(quickLaunchImageName);
}

bool RearSubMenuItem::hasRecordForComponentType(std::uint16_t type) {
  return recordFor(type) != nullptr;
}

// The strings are copied into a new object on each call, so a caller may change its record, for
// instance the title or isNew, without affecting the table or other records.
std::shared_ptr<RearSubMenuItem> RearSubMenuItem::makeRearSubMenuItemWithComponentType(
    std::uint16_t type) {
  const Record* r = recordFor(type);
  if (!r) return nullptr;
  auto item = base::make<RearSubMenuItem>();
  item->appComponentType = r->type;
  item->title = r->title;
  item->normalImageName = r->sideIcon;
  item->quickLaunchImageName = r->gridIcon;
  return item;
}

std::vector<std::shared_ptr<RearSubMenuItem>> RearSubMenuItem::makeRearSubMenuItemWithComponentTypes(
    const std::uint16_t* types, int count) {
  std::vector<std::shared_ptr<RearSubMenuItem>> items;
  if (!types) return items;
  // A negative count is raised to 0 before the cast; -1 turned into std::size_t would be a huge
  // number and make reserve throw. The loop below then runs zero times for it.
  items.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    // Skipped types leave no hole, so positions in the result need not match the input: {2, 20, 7}
    // with count 3 gives 消息 at 0 and 小组 at 1. A 0 does not end this list; it has no row and is
    // skipped like 20.
    if (auto item = makeRearSubMenuItemWithComponentType(types[i])) items.push_back(std::move(item));
  }
  return items;
}

std::vector<std::shared_ptr<RearSubMenuItem>> RearSubMenuItem::makeRearSubMenuItemWithComponentTypes(
    const std::uint16_t* zeroTerminatedTypes) {
  std::vector<std::shared_ptr<RearSubMenuItem>> items;
  if (!zeroTerminatedTypes) return items;
  // Only a starting capacity; longer lists still grow as needed.
  items.reserve(10);
  // The caller must supply the closing 0, as nothing else stops the loop. {2, 0, 7} gives 消息 alone
  // here, while the counted overload with count 3 gives 消息 and 小组.
  for (const std::uint16_t* t = zeroTerminatedTypes; *t != 0; ++t) {
    if (auto item = makeRearSubMenuItemWithComponentType(*t)) items.push_back(std::move(item));
  }
  return items;
}
