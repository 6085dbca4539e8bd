// The category picker: its one request, the reply read without the disabled categories (in
// reply order, never claimed, a failure changing nothing), three tiles a row filling the width,
// the logo and name centred as one pair with a reused tile showing no stale logo, a tap handing
// the category back once and closing the picker while the back item hands back nothing; and,
// against the demo server, the categories with their logos (a PNG with pixel probes).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/CollectionView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Group/Controllers/SelectCategoryViewController.h"
#include "UI/Group/Controllers/SelectCategoryViewDelegate.h"
#include "UI/Group/Controllers/TeamContainerController.h"
#include "UI/Group/Views/CategoryCollectionCell.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace select_category_test {
namespace {

using base::Value;
using controls_test::hasInk;

// Stands at the network's end in the fixture tests: it keeps the argument of each category request
// and returns an empty Value. No reply comes from it, so the tests call the picker's handleMessage
// themselves.
class SentHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgGroupTags) urls.push_back(arg.stringValue());
    return {};
  }
  std::vector<std::string> urls;
};

class Chooser : public SelectCategoryViewDelegate {
 public:
  void selectCategoryViewControllerDidSelectWithGroupTag(SelectCategoryViewController&,
                                                         const std::shared_ptr<GroupTag>& tag) override {
    // A null category is written as text, so it fails a comparison instead of crashing the run. Id
    // 2 with name 乙 becomes "2 乙".
    chosen.push_back(tag ? tag->id + " " + tag->name : "<null>");
  }
  std::vector<std::string> chosen;
};

Value tag(const char* id, const char* name, const char* logo, Value disabled = Value()) {
  auto entry = Value::dictionary({{"id", id}, {"name", name}, {"logo", logo}});
  // Without a flag the key is left out altogether; the missing-flag case depends on that.
  if (disabled.isPresent()) entry.set("disabled", disabled);
  return entry;
}

// Wraps the entries as groupOwnTags.list, where the picker looks for them. They go in unchecked,
// so a test can add one that isn't a dictionary.
Value reply(std::vector<Value> entries) {
  auto list = Value::array();
  for (auto& e : entries) list.append(e);
  return Value::dictionary({{"groupOwnTags", Value::dictionary({{"list", list}})}});
}

std::vector<std::string> namesOf(const std::vector<std::shared_ptr<GroupTag>>& tags) {
  std::vector<std::string> out;
  for (const auto& t : tags) out.push_back(t->name);
  return out;
}

class SelectCategoryTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    // Registered before a picker exists, so the request made on opening is caught.
    Global::registerMessageHandle(handle_);
  }
  // Pushes the picker on a container, so the stack holds two controllers and drops to one when the
  // picker closes. Settling and layout come last so that callers can read frames at once.
  std::shared_ptr<SelectCategoryViewController> open() {
    show(base::make<TabrinContainerController>());
    auto picker = base::make<SelectCategoryViewController>();
    picker->setDelegate(chooser_);
    nav_->pushViewController(picker, false);
    settle();
    picker->view()->layoutIfNeeded();
    return picker;
  }
  // Lays the grid out first, since layout makes the cells. Gives null when there is no such cell,
  // so callers assert before use. The pointer is borrowed from the grid and shouldn't be kept
  // across a reload.
  CategoryCollectionCell* tile(SelectCategoryViewController& picker, std::size_t item) {
    picker.collectionView()->layoutIfNeeded();
    return dynamic_cast<CategoryCollectionCell*>(picker.collectionView()->cellForItemAtIndexPath(ui::IndexPath(0, item)).get());
  }
  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
  std::shared_ptr<Chooser> chooser_ = std::make_shared<Chooser>();
};

TEST_F(SelectCategoryTest, AsksOnceAndListsTheEnabledCategoriesInReplyOrderWithoutClaimingTheReply) {
  auto picker = open();
  ASSERT_EQ(handle_->urls.size(), 1u);
  EXPECT_EQ(handle_->urls[0], ApiURL::user("/group/tag?after=%@", {"1"}));
  EXPECT_EQ(picker->tabrinNavigationItem()->title(), "选择分类");
  EXPECT_EQ(picker->promptLabel()->text(), "请选择您的小组分类\n有助于别人快速查找加入哦！");

  // One picker runs through the table, so the order matters: the failure needs the filled list
  // before it to prove that nothing changes. In the first case 乙 (true), 丁 ("true") and the bare
  // text fall out of six entries, leaving 甲, 丙 and 戊.
  struct Case {
    const char* what;
    int result;
    Value arg;
    std::vector<std::string> names;
  } cases[] = {
      {"flags as booleans and as text; a missing flag is enabled",
       0,
       reply({tag("1", "甲", "/a.png", Value(false)), tag("2", "乙", "", Value(true)), tag("3", "丙", "/c.png"),
              tag("4", "丁", "", Value("true")), Value("not a category"), tag("5", "戊", "", Value("false"))}),
       {"甲", "丙", "戊"}},
      {"a failure changes nothing", 1, reply({tag("7", "庚", "")}), {"甲", "丙", "戊"}},
      {"a good reply without a list empties the grid", 0, Value::dictionary({{"groupOwnTags", "x"}}), {}},
      {"a new reply replaces the list", 0, reply({tag("8", "辛", ""), tag("9", "壬", "")}), {"辛", "壬"}},
  };
  for (const Case& c : cases) {
    // False is expected even for a reply the picker has taken in.
    EXPECT_FALSE(picker->handleMessage(kTaskMsgGroupTags, c.result, c.arg)) << c.what;
    EXPECT_EQ(namesOf(picker->itemsArray()), c.names) << c.what;
    EXPECT_EQ(picker->collectionView()->numberOfItemsInSection(0), c.names.size()) << c.what;
  }
  // Still one after four replies, so neither the failure nor the empty list makes the picker ask
  // again.
  EXPECT_EQ(handle_->urls.size(), 1u) << "the picker asks once";
}

TEST_F(SelectCategoryTest, ThreeTilesFillARowAndTheLogoAndNameAreCentredTogetherWithNoStaleLogoOnReuse) {
  auto picker = open();
  std::vector<Value> entries;
  // Even tiles have a logo and a one-character name, odd ones no logo and two characters, so tiles
  // 0 and 1 cover both kinds.
  for (int i = 0; i < 30; ++i)
    entries.push_back(tag(std::to_string(i).c_str(), i % 2 ? "乙类" : "甲", i % 2 ? "" : "/logo.png"));
  picker->handleMessage(kTaskMsgGroupTags, 0, reply(entries));
  auto& grid = *picker->collectionView();
  grid.layoutIfNeeded();
  const double w = grid.bounds().width();
  const double rowTop = grid.frameForItemAtIndexPath(ui::IndexPath(0, 0))->minY();
  for (std::size_t i = 0; i < 3; ++i) {
    const gfx::Rect f = *grid.frameForItemAtIndexPath(ui::IndexPath(0, i));
    EXPECT_DOUBLE_EQ(f.minY(), rowTop) << i;
    // Two gaps take 10 points from the width. A grid 310 wide gives tiles of 100.
    EXPECT_NEAR(f.width(), (w - 10) / 3, 1e-9);
    EXPECT_EQ(f.height(), 40);
  }
  EXPECT_NEAR(grid.frameForItemAtIndexPath(ui::IndexPath(0, 2))->maxX(), w, 0.5) << "the row fills the width";
  // A row is 40 high with 5 below it, hence 45 from one top to the next.
  EXPECT_DOUBLE_EQ(grid.frameForItemAtIndexPath(ui::IndexPath(0, 3))->minY(), rowTop + 45) << "the fourth starts a row";
  EXPECT_DOUBLE_EQ(grid.frame().minY() - picker->promptLabel()->frame().minY(), 60);

  // Without a logo the icon keeps its space: the pair is centred, 10 apart.
  auto* plain = tile(*picker, 1);
  ASSERT_TRUE(plain);
  plain->layoutIfNeeded();
  const gfx::Rect icon = plain->imageView().frame();
  const gfx::Rect label = plain->titleLabel().frame();
  EXPECT_EQ(plain->titleLabel().text(), "乙类");
  EXPECT_EQ(icon.size, gfx::Size(16, 16));
  EXPECT_DOUBLE_EQ(label.minX() - icon.maxX(), 10);
  // The space left of the icon equals the space right of the name. In a tile 100 wide with a name
  // 28 wide the pair takes 16 + 10 + 28 = 54, so 23 stays on each side.
  EXPECT_NEAR(icon.minX() - 0, plain->bounds().width() - label.maxX(), 1e-9) << "centred as one pair";
  EXPECT_DOUBLE_EQ(icon.midY(), plain->bounds().height() / 2);
  EXPECT_FALSE(plain->imageView().image());

  // A tile that showed a logo and scrolls back in for a category without one shows none.
  auto* first = tile(*picker, 0);
  ASSERT_TRUE(first);
  // Set by hand, so the check doesn't hang on a logo being downloaded.
  first->imageView().setImage(controls_test::swatch(16, 16, gfx::Color::fromRGB255(200, 0, 0)));
  std::vector<Value> noLogos;
  for (int i = 0; i < 30; ++i) noLogos.push_back(tag(std::to_string(i).c_str(), "无图", ""));
  picker->handleMessage(kTaskMsgGroupTags, 0, reply(noLogos));
  grid.layoutIfNeeded();
  // The grid decides which cell serves which tile, so the one that held the swatch can turn up
  // anywhere; all visible cells are looked at.
  for (const auto& cell : grid.visibleCells()) {
    auto* t = dynamic_cast<CategoryCollectionCell*>(cell.get());
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->imageView().image()) << "a leftover logo";
    // The new name proves that the cell was filled again and not merely wiped.
    EXPECT_EQ(t->titleLabel().text(), "无图");
  }
}

TEST_F(SelectCategoryTest, ATapHandsTheCategoryBackOnceAndClosesAndTheBackItemHandsBackNothing) {
  struct Case {
    const char* what;
    bool tapTile;
    std::vector<std::string> chosen;
  } cases[] = {{"a tap on the second tile", true, {"2 乙"}}, {"the back item", false, {}}};
  for (const Case& c : cases) {
    // Both cases share the fixture's chooser, so a tap's entry would otherwise still be there for
    // the back item.
    chooser_->chosen.clear();
    auto picker = open();
    picker->handleMessage(kTaskMsgGroupTags, 0, reply({tag("1", "甲", ""), tag("2", "乙", ""), tag("3", "丙", "")}));
    window_->layoutIfNeeded();
    ASSERT_EQ(nav_->viewControllers().size(), 2u) << c.what;
    if (c.tapTile) {
      auto* second = tile(*picker, 1);
      ASSERT_TRUE(second) << c.what;
      // A null view converts to window coordinates, the space the driver taps in. It needs the
      // window laid out beforehand.
      const gfx::Rect r = second->convertRectToView(second->bounds(), nullptr);
      driver_->tap(gfx::Point(r.midX(), r.midY()));
    } else {
      // The item goes straight to the handler without a tap. The cast relies on the left bar item
      // being a TabrinBarActionItem.
      EXPECT_TRUE(picker->handleTabrinBarActionItem(
          *static_cast<TabrinBarActionItem*>(picker->tabrinNavigationItem()->leftBarItem().get())));
    }
    settle();
    EXPECT_EQ(chooser_->chosen, c.chosen) << c.what;
    EXPECT_EQ(nav_->viewControllers().size(), 1u) << c.what << ": the picker closes";
  }
}

// ---- against the demo server -------------------------------------------------------------

class SelectCategoryDemoTest : public apptest::DemoAppTest {
 protected:
  // Null until the home page can be found through Global, which the test waits for after logging
  // in.
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
};

TEST_F(SelectCategoryDemoTest, TheDemoCategoriesShowWithTheirLogosAndWithoutTheDisabledOne) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto nav = home()->navigationController();
  // Goes through the launcher so that the picker opens on the team screen, to which it must return
  // at the end.
  home()->launcher()->launchAppComponent(7);
  ASSERT_TRUE(waitFor([&] { return nav->topViewController()->className() == "TeamContainerController"; }));
  auto chooser = std::make_shared<Chooser>();
  auto picker = std::dynamic_pointer_cast<SelectCategoryViewController>(
      SelectCategoryViewController::staticClass()->createInstance());
  ASSERT_TRUE(picker) << "the picker is made by its class name";
  picker->setDelegate(chooser);
  nav->pushViewController(picker, false);
  ASSERT_TRUE(waitFor([&] { return picker->itemsArray().size() == 4; })) << picker->itemsArray().size();
  EXPECT_EQ(namesOf(picker->itemsArray()), (std::vector<std::string>{"兴趣爱好", "学习交流", "运动健身", "校园生活"}));
  EXPECT_EQ(picker->itemsArray()[0]->logo, "/files/group/logo1.png");
  auto& grid = *picker->collectionView();
  // The grid is laid out on each pass, and one missing cell or logo keeps the wait going.
  ASSERT_TRUE(waitFor([&] {
    grid.layoutIfNeeded();
    for (std::size_t i = 0; i < 4; ++i) {
      auto* t = dynamic_cast<CategoryCollectionCell*>(grid.cellForItemAtIndexPath(ui::IndexPath(0, i)).get());
      if (!t || !t->imageView().image()) return false;
    }
    return true;
  })) << "every logo arrives from the download host";
  settle();
  picker->view()->layoutIfNeeded();

  auto image = controls_test::renderScreen("group-category-picker");
  ASSERT_TRUE(image);
  // Areas are taken in window coordinates because the picture is of the whole screen.
  const gfx::Rect prompt = picker->promptLabel()->convertRectToView(picker->promptLabel()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, prompt, 128, 128, 128, 40)) << "the gray prompt";
  for (std::size_t i = 0; i < 4; ++i) {
    auto* t = dynamic_cast<CategoryCollectionCell*>(grid.cellForItemAtIndexPath(ui::IndexPath(0, i)).get());
    const gfx::Rect label = t->titleLabel().convertRectToView(t->titleLabel().bounds(), nullptr);
    EXPECT_TRUE(hasInk(*image, label, 0, 0, 0, 60)) << "the black name of " << i;
    const gfx::Rect icon = t->imageView().convertRectToView(t->imageView().bounds(), nullptr);
    bool coloured = false;
    for (double y = icon.minY(); y < icon.maxY() && !coloured; y += 1)
      for (double x = icon.minX(); x < icon.maxX() && !coloured; x += 1) {
        const auto c = controls_test::probe(*image, x, y);
        // Gray has equal channels, so a difference above 30 between two of them means colour:
        // (200, 0, 0) counts, (128, 128, 128) doesn't. The scan stops at the first hit.
        coloured = c.a > 0 && (std::abs(c.r - c.g) > 30 || std::abs(c.g - c.b) > 30 || std::abs(c.r - c.b) > 30);
      }
    EXPECT_TRUE(coloured) << "the logo of " << i;
  }
  // The fifth slot, the disabled category's, stays empty.
  EXPECT_FALSE(grid.frameForItemAtIndexPath(ui::IndexPath(0, 4)));

  const gfx::Rect third = *grid.frameForItemAtIndexPath(ui::IndexPath(0, 2));
  const gfx::Rect r = grid.convertRectToView(third, nullptr);
  driver->tap(gfx::Point(r.midX(), r.midY()));
  ASSERT_TRUE(waitFor([&] { return nav->topViewController()->className() == "TeamContainerController"; }));
  // Tile 2 is the third category, with id 3; a single entry shows it was handed back once.
  EXPECT_EQ(chooser->chosen, (std::vector<std::string>{"3 运动健身"}));
}

}  // namespace
}  // namespace select_category_test
