// A new user's walk through the real program, started headless as scripts/run starts it (its
// demo server, push server and STUN/TURN server as children), on one app folder over three
// starts:
//   1. a guest's first start shows no error toast; the program logs in with the sample
//      account; after 10 idle seconds the refresh button brings no false network error; every
//      side-menu entry and every grid tile opens a screen whose back item returns home; the user
//      logs out and registers a new account through the login page;
//   2. the next start logs the new account in by itself; it changes its password in the
//      settings;
//   3. the start after logs in by itself with the new password.
// The runs' logs name every toast shown ("toast: ...") and every screen reached.
#include <gtest/gtest.h>

#include <fstream>
#include "Platform/Base/StdRegex.h"
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "tests/support/ProgramWalk.h"
#include "tools/demo-server/DemoServer.h"

namespace new_user_walk_test {

// What a network failure says; none may show while the demo server is up.
constexpr const char* kNetworkErrorTexts[] = {"无法连接到网络", "网络超时", "网络请求超时", "网络错误", "网络异常",
                                              "请检查你的网络"};

// The side menu's groups with their entries as a user logged in with a plain account sees them
// (注销 is walked last, on its own).
struct MenuGroup {
  const char* title;
  std::vector<const char*> entries;
};
const std::vector<MenuGroup>& menuGroups() {
  static const std::vector<MenuGroup> groups = {
      {"社交圈子", {"好友", "消息", "我的空间", "活动天地", "小组", "社团", "附近的人", "校海找TA", "对讲", "学友圈",
                    "朋友新事"}},
      {"娱乐休闲", {"抢学妹", "牵Ta手", "趣味测试", "玩家擂台", "微电影", "淘帖", "大千世界", "礼物商城"}},
      {"学习生活", {"课程表", "我的班级", "找兼职", "校园大厅", "校园新闻", "生活助手", "我和青奥", "应用推荐"}},
      // The sample account is on a Jiangsu telecom line: the carrier's hall and the broadband.
      {"用户服务", {"新人宝典", "实名认证", "邀请加入", "电信掌厅", "校园宽带", "建议反馈", "系统设置", "账号绑定"}},
  };
  return groups;
}

// The home's title bar: the side-menu button at the left, the refresh button at the right.
constexpr const char* kSideMenuButton = "tap 25 42";
constexpr const char* kRefreshButton = "tap 290 42";

class NewUserWalkTest : public testsupport::ProgramWalkTest {
 protected:
  // The toasts a run's log names, in order.
  std::vector<std::string> toasts(const std::string& name) const {
    std::vector<std::string> out;
    const std::string all = text(name);
    static const std::regex line("toast: ([^\n]*)");
    for (auto it = std::sregex_iterator(all.begin(), all.end(), line); it != std::sregex_iterator(); ++it)
      out.push_back((*it)[1]);
    return out;
  }
  void expectNoNetworkError(const std::string& name) const {
    for (const std::string& toast : toasts(name)) {
      for (const char* error : kNetworkErrorTexts) {
        EXPECT_EQ(toast.find(error), std::string::npos) << name << ": a network error toast: " << toast;
      }
    }
  }
};

// The steps that walk every side-menu entry and grid tile from the home and back.
std::string walkOfTheMainPage() {
  std::string steps;
  for (const MenuGroup& group : menuGroups()) {
    for (const char* entry : group.entries) {
      steps += std::string("# the side menu: ") + group.title + " / " + entry + "\n";
      steps += std::string(kSideMenuButton) + "\n";
      steps += std::string("tap-title ") + group.title + "\n";
      steps += std::string("tap-title ") + entry + "\n";
      // One's own space lays its first-visit tip over the screen; a tap on the bar's title
      // takes it away (and does nothing without it).
      if (std::string(entry) == "我的空间") steps += "tap 160 52\n";
      steps += "back\nexpect-screen HomePageViewController\n";
    }
  }
  // The grid's tiles, the latest visitor (by name), 暗恋 and 赞.
  for (const char* tile : {"消息", "活动天地", "新人宝典", "热门排行", "暗恋", "赞", "林晓雨"}) {
    steps += std::string("# the grid: ") + tile + "\ntap-title " + tile + "\nback\nexpect-screen HomePageViewController\n";
  }
  // The sample account studies at the college of the campus card, so its two queries take
  // places in the grid; each first asks for the student number, which the walk declines.
  for (const char* tile : {"消费查询", "考勤查询"}) {
    steps += std::string("# the grid: ") + tile + "\ntap-title " + tile +
             "\nawait-title 请填写学号\ntap-title 取消\nexpect-screen HomePageViewController\n";
  }
  // The school's tile opens the campus menu first.
  steps += "# the grid: the school\ntap-title 演示大学\ntap-title 校园大厅\nback\nexpect-screen HomePageViewController\n";
  return steps;
}

// A new account: 注销 in the side menu, then the guest's 点击登录 and the login page's 注册 (the
// number, the SMS code, a name and a password; then sex, kind and school).
std::string logOutAndRegister(const std::string& mobile, const std::string& password) {
  return std::string(kSideMenuButton) + "\n"
         "tap-title 用户服务\ntap-title 注销\ntap-title 确定\n"
         "tap-title 点击登录\ntap-title 注册\n"
         "tap-title 输入手机号\ntype " + mobile + "\n"
         "tap-title 获取验证码\n"
         "tap-title 输入验证码\ntype " + demo::DemoServer::kSmsCode + "\n"
         "tap-title 输入用户名\ntype 新同学\n"
         "tap-title 输入长度为6到16位的密码\ntype " + password + "\n"
         "tap-title 下一步\n"
         "# the second card: 男 and 大学 are pictures beside their names\n"
         "await-title 立即注册\ntap 102 255\ntap 102 297\n"
         "tap-title 请选择您就读的学校\ntap-title 北京大学\n"
         "tap-title 立即注册\n"
         "expect-screen HomePageViewController\n";
}

// The password changed in the settings.
std::string changePassword(const std::string& from, const std::string& to) {
  return std::string(kSideMenuButton) + "\n"
         "tap-title 用户服务\ntap-title 系统设置\ntap-title 修改密码\n"
         "tap-title 输入原密码\ntype " + from + "\n"
         "tap-title 设置长度为6到16位的密码\ntype " + to + "\n"
         "tap-title 确认密码\ntype " + to + "\n"
         "tap-title 修改\n"
         "# once the server took it, the form gives way to the settings\n"
         "expect-screen SettingContainer\n";
}

// The user id a run ended with ("user: <id>").
std::string endUser(const std::string& log) {
  std::smatch match;
  static const std::regex line("\nuser: ([^\n]*)\n");
  return std::regex_search(log, match, line) ? match[1].str() : std::string();
}

TEST_F(NewUserWalkTest, ANewUserWalksEveryEntryRegistersAndChangesThePasswordAcrossRestarts) {
  const std::string mobile = "13900000777";
  // The first start: a guest, then the sample login; the first-visit tip over the home goes at
  // a tap; 10 idle seconds, the refresh button, the walk, then the new account.
  std::string first = "tap-title 下次不再显示\nexpect-screen HomePageViewController\nwait 10\n";
  first += std::string("# refresh\n") + kRefreshButton + "\nexpect-screen HomePageViewController\n";
  first += walkOfTheMainPage();
  first += logOutAndRegister(mobile, "reg-pass-77");
  ASSERT_EQ(run("first", first), 0) << text("first");
  const std::string firstLog = text("first");
  // The guest's start, up to the sample login, shows no toast at all.
  const std::size_t login = firstLog.find("\nlogging in as 13900000001\n");
  ASSERT_NE(login, std::string::npos) << firstLog;
  EXPECT_EQ(firstLog.substr(0, login).find("toast: "), std::string::npos) << firstLog.substr(0, login);
  expectNoNetworkError("first");
  const std::string newUser = endUser(firstLog);
  ASSERT_FALSE(newUser.empty()) << firstLog;
  EXPECT_NE(newUser, "guest") << firstLog;
  EXPECT_NE(newUser, "20001") << "the run ends with the new account\n" << firstLog;

  // The next start: the new account logs in by itself (its first-visit tip shows again), then
  // changes its password.
  ASSERT_EQ(run("second", "tap-title 下次不再显示\n" + changePassword("reg-pass-77", "new-pass-88")), 0) << text("second");
  const std::string secondLog = text("second");
  EXPECT_EQ(secondLog.find("logging in as"), std::string::npos) << "the new account logs in by itself\n" << secondLog;
  EXPECT_EQ(endUser(secondLog), newUser) << secondLog;
  expectNoNetworkError("second");

  // The start after: the new password, kept on the device and by the demo server, logs in.
  ASSERT_EQ(run("third", ""), 0) << text("third");
  const std::string thirdLog = text("third");
  EXPECT_EQ(thirdLog.find("logging in as"), std::string::npos) << "the new password logs in by itself\n" << thirdLog;
  EXPECT_EQ(endUser(thirdLog), newUser) << thirdLog;
  expectNoNetworkError("third");
}

}  // namespace new_user_walk_test
