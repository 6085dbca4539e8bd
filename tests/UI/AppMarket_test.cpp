// The app market against the demo server: both market types from the home grid, a list reply
// replacing the stored apps (an empty one emptying the market, a failed one keeping it), the
// taps by kind of app with installed apps standing in as a settings table of recording
// programs (the partner app's sign-on hand-off, a guest's plain open), and the render.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/InstalledApps.h"
#include "Platform/Graphics/PangoTextMeasurer.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "UI/Common/Models/WebLinkOpener.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyCampus/AppMarket/Controllers/AppMarketController.h"
#include "UI/MyCampus/AppMarket/Models/DMApp.h"
#include "UI/MyCampus/AppMarket/Views/AppMarketListCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/AppMarketService.h"

namespace app_market_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

constexpr const char* kPartner = demo::AppMarketService::kPartnerScheme;

template <class T>
T* firstViewOf(ui::View& root) {
  if (auto* hit = dynamic_cast<T*>(&root)) return hit;
  for (const auto& sub : root.subviews()) {
    if (auto* hit = firstViewOf<T>(*sub)) return hit;
  }
  return nullptr;
}

std::vector<std::string> idsOf(const AppMarketController& market) {
  std::vector<std::string> ids;
  for (const auto& app : market.appArr()) ids.push_back(app->appId);
  return ids;
}

class AppMarketTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    recorded_ = core.task().appRoot() + "/opened";
    // A stand-in app: records the number of its arguments, each, then the line it reads on its
    // input, in one file per run.
    const std::string program = core.task().appRoot() + "/installed-app";
    std::ofstream(program) << "#!/bin/sh\n"
                           << "out=\"" << recorded_ << "\"\n"
                           << "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; IFS= read -r url; echo \"$url\"; } > \"$out.tmp\"\n"
                           << "mv \"$out.tmp\" \"$out\"\n";
    chmod(program.c_str(), 0700);
    base::Settings::set(ui::InstalledApps::kSettingName,
                        Value::dictionary({{kPartner, program}, {"cn.edu.campus.cet", program}, {"cn.edu.campus.library", program}}));
    ui::InstalledApps::install();
    downloadBase_ = core.server().downloadBase();
    // A test route takes the list's path from the demo's service: it answers as the service
    // does until a test switches it to another answer.
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/application",
                           [this](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                             switch (listMode_.load()) {
                               case 1:
                                 return demo::DemoReply::ok(Value::dictionary({{"appInfos", Value::dictionary({{"infos", replacement()}})}}));
                               case 2:
                                 return demo::DemoReply::json("<html>busy</html>", 500);
                               case 3:
                                 return demo::DemoReply::ok(Value::dictionary({{"appInfos", Value::dictionary({{"infos", Value::array()}})}}));
                               default:  // the demo's own list
                                 return demo::DemoReply::ok(Value::dictionary(
                                     {{"appInfos", Value::dictionary({{"infos", demo::AppMarketService::apps(downloadBase_)}})}}));
                             }
                           });
  }
  static Value replacement() {
    Value list = Value::array();
    list.append(Value::dictionary({{"id", "900"}, {"name", "新生指南"}, {"type", "1"}, {"link", "http://x.example/"}, {"disabled", "false"}}));
    // No "disabled" at all: never listed.
    list.append(Value::dictionary({{"id", "901"}, {"name", "未审核"}, {"type", "1"}, {"link", "http://y.example/"}}));
    return list;
  }
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  }
  std::shared_ptr<AppMarketController> openMarket(std::uint16_t component) {
    auto nav = home()->navigationController();
    nav->popToRootViewControllerAnimated(false);
    settle();
    home()->launcher()->launchAppComponent(component);
    EXPECT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<AppMarketController>(nav->topViewController()) != nullptr; }));
    return std::dynamic_pointer_cast<AppMarketController>(nav->topViewController());
  }
  void select(AppMarketController& market, const std::string& name) {
    for (std::size_t i = 0; i < market.appArr().size(); ++i) {
      if (market.appArr()[i]->name != name) continue;
      market.didSelectRowAtIndexPath(*market.loadMoreTableView(), ui::IndexPath(0, i));
      settle();
      return;
    }
    ADD_FAILURE() << "no app " << name;
  }
  std::string lastOpened() const {
    const auto& opened = ui::Application::sharedApplication().openedURLs();
    return opened.empty() ? std::string() : opened.back().url;
  }
  // What the stand-in app got, once it has run: its arguments, then the line of its input.
  std::vector<std::string> recordedArguments() {
    EXPECT_TRUE(waitFor([&] { return base::FileUtil::exists(recorded_); }));
    std::vector<std::string> lines;
    std::ifstream in(recorded_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    base::FileUtil::removeItem(recorded_);
    if (lines.empty() || lines[0] != std::to_string(lines.size() - 2)) return {"malformed"};
    return {lines.begin() + 1, lines.end()};
  }

  std::string recorded_;
  std::string downloadBase_;
  std::atomic<int> listMode_{0};
};

TEST_F(AppMarketTest, EachMarketTypeListsItsAppsAndAReplyReplacesThem) {
  logIn("20001");
  auto all = openMarket(19);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->marketType(), 2);
  EXPECT_EQ(all->tabrinNavigationItem()->title(), "应用市场");
  ASSERT_TRUE(waitFor([&] { return all->appArr().size() == 6; })) << all->appArr().size();
  const auto ids = idsOf(*all);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()),
            (std::set<std::string>{"101", "102", "103", "104", "105", "106"}))
      << "the disabled app is not listed";

  auto study = openMarket(20);
  ASSERT_TRUE(study);
  EXPECT_EQ(study->tabrinNavigationItem()->title(), "砚湖台");
  ASSERT_TRUE(waitFor([&] { return study->appArr().size() == 3; })) << study->appArr().size();
  for (const auto& app : study->appArr()) EXPECT_EQ(app->type, "1") << app->name;

  // A fresh list replaces the stored one whole; a row without "disabled" is never listed.
  listMode_ = 1;
  auto replaced = openMarket(19);
  ASSERT_TRUE(waitFor([&] { return idsOf(*replaced) == std::vector<std::string>{"900"}; })) << idsOf(*replaced).size();
  // A failed list keeps it.
  listMode_ = 2;
  const int failedBefore = watch->countFailed(kTaskMsgAppMarketList);
  auto kept = openMarket(20);
  ASSERT_TRUE(waitFor([&] { return watch->countFailed(kTaskMsgAppMarketList) > failedBefore; }));
  settle(1.0);
  EXPECT_EQ(idsOf(*kept), std::vector<std::string>{"900"});
  // An empty one empties the market.
  listMode_ = 3;
  auto emptied = openMarket(19);
  const int storedBefore = watch->count(kTaskMsgAppMarketStored);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgAppMarketStored) > storedBefore || emptied->appArr().empty(); }));
  ASSERT_TRUE(waitFor([&] { return emptied->appArr().empty(); }));
}

TEST_F(AppMarketTest, ATapOpensEachKindOfAppItsWay) {
  logIn("20001");
  auto market = openMarket(19);
  ASSERT_TRUE(market);
  ASSERT_TRUE(waitFor([&] { return market->appArr().size() == 6; }));
  auto linkOf = [&](const std::string& name) {
    for (const auto& app : market->appArr())
      if (app->name == name) return app->link;
    return std::string();
  };

  // A web app opens its link even with an app of its scheme installed; with no browser to take
  // it (this run has none), the student is told so.
  select(*market, "四六级备考");
  EXPECT_EQ(lastOpened(), linkOf("四六级备考"));
  EXPECT_TRUE(toasted(WebLinkOpener::kNoBrowserToast));
  ui::Application::sharedApplication().registerURLHandler("http", [](const std::string&) { return true; });
  app.toasts.clear();
  select(*market, "四六级备考");
  EXPECT_EQ(lastOpened(), linkOf("四六级备考"));
  EXPECT_FALSE(toasted(WebLinkOpener::kNoBrowserToast)) << "a browser took it";
  ui::Application::sharedApplication().registerURLHandler("http", nullptr);
  app.toasts.clear();
  // An installed app opens by its scheme: its program gets the URL on its input, no argument.
  select(*market, "图书馆");
  EXPECT_EQ(lastOpened(), "cn.edu.campus.library://");
  EXPECT_EQ(recordedArguments(), std::vector<std::string>{"cn.edu.campus.library://"});
  // Not installed: its link.
  select(*market, "失物招领");
  EXPECT_EQ(lastOpened(), linkOf("失物招领"));
  EXPECT_TRUE(toasted(WebLinkOpener::kNoBrowserToast));
  // A link that is no web link is only shown.
  const auto openedBefore = ui::Application::sharedApplication().openedURLs().size();
  select(*market, "校园跑腿");
  auto* notice = firstViewOf<MaskView>(*ui::Application::sharedApplication().keyWindow());
  ASSERT_TRUE(notice);
  EXPECT_EQ(ui::Application::sharedApplication().openedURLs().size(), openedBefore);
  notice->buttonCancel();
  settle(1.0);

  // The partner app: the signed record first, then the app with it.
  ASSERT_TRUE(requestsTo("/20001/campus/rsauser").empty());
  select(*market, "砚湖学堂");
  EXPECT_EQ(market->launchingApp()->packageName, kPartner);
  const auto arguments = recordedArguments();
  ASSERT_EQ(arguments.size(), 1u) << "no argument: the signed record is on the input, on no command line";
  EXPECT_EQ(requestsTo("/20001/campus/rsauser").size(), 1u);
  const std::string prefix = std::string(kPartner) + "://";
  ASSERT_EQ(arguments[0].rfind(prefix, 0), 0u) << arguments[0];
  const auto bytes = base::Crypto::base64Decode(arguments[0].substr(prefix.size()));
  ASSERT_TRUE(bytes);
  const Value record = base::Json::parse(std::string(bytes->begin(), bytes->end()));
  ASSERT_TRUE(record.isArray());
  ASSERT_EQ(record.count(), 2u);
  EXPECT_EQ(record[0]["user_id"].stringValue(), "20001");
  EXPECT_TRUE(core.server().appMarket().verify(record[0], record[1].stringValue()));
  EXPECT_FALSE(market->progressHUB()->isShowing());

  // The render: icons, names and descriptions on their cards.
  gfx::ScopedTextMeasurer pango(std::make_shared<gfx::PangoTextMeasurer>());
  market->loadMoreTableView()->reloadData();
  auto first = std::dynamic_pointer_cast<AppMarketListCell>(market->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  ASSERT_TRUE(waitFor([&] { return first->icon()->image() != nullptr; }));
  settle(4.0);
  ui::Application::sharedApplication().keyWindow()->layoutIfNeeded();
  auto shot = controls_test::renderScreen("app-market");
  ASSERT_TRUE(shot);
  for (std::size_t row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    auto cell = std::dynamic_pointer_cast<AppMarketListCell>(market->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(0, row)));
    ASSERT_TRUE(cell);
    auto onScreen = [](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
    const gfx::Rect icon = onScreen(*cell->icon());
    ASSERT_TRUE(waitFor([&] { return cell->icon()->image() != nullptr; }));
    EXPECT_FALSE(probe(*shot, icon.midX(), icon.midY() + 12).near(255, 255, 255, 30)) << "the icon's colour";
    EXPECT_TRUE(hasInk(*shot, onScreen(*cell->nameLB()), 124, 124, 124, 40));
    EXPECT_TRUE(hasInk(*shot, onScreen(*cell->descLB()), 181, 181, 181, 30));
  }
}

TEST_F(AppMarketTest, AGuestOpensThePartnerAppByItsSchemeAlone) {
  ASSERT_TRUE(CampusSingleton::sharedInstance()->isGuestUser());
  auto market = base::make<AppMarketController>();
  market->initWithMarketType(2);
  market->view();
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgAppMarketRead) > 0; }));
  settle();
  const Value rows = Value::array({Value::dictionary({{"_appMarkert_id", "101"},
                                                      {"_appMarkert_name", "砚湖学堂"},
                                                      {"_appMarkert_link", "http://x.example/"},
                                                      {"_appMarkert_package_name", kPartner},
                                                      {"_appMarkert_app_flag", "1"}})});
  market->handleMessage(kTaskMsgAppMarketRead, 0, rows);
  ASSERT_EQ(market->appArr().size(), 1u);
  EXPECT_TRUE(market->appArr()[0]->isInstalled);
  market->didSelectRowAtIndexPath(*market->loadMoreTableView(), ui::IndexPath(0, 0));
  EXPECT_EQ(recordedArguments(), std::vector<std::string>{std::string(kPartner) + "://"});
  EXPECT_FALSE(market->launchingApp());
  EXPECT_TRUE(requestsTo("/0/campus/rsauser").empty());
}

}  // namespace
}  // namespace app_market_test
