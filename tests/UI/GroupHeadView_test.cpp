// The group header: its three behaviours by the viewer's role, the texts it fills from a group
// (missing name, long name, missing school), the hint of a manager's group without a cover, and
// a render of the header as the profile pages, the info row and the search tiles show it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/MyGroup/Views/GroupHeadView.h"
#include "UI/MyGroup/Views/GroupHeadViewDelegate.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace group_head_view_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// The user id that SetUp stores in the session account, so a group made with it as manager id
// counts as the viewer's own.
constexpr const char* kMe = "1001";

// Notes each delegate call by name in order of arrival. Comparing the whole list catches a call
// that is missing, repeated or sent to the wrong method.
struct TapRecorder : GroupHeadViewDelegate {
  std::vector<std::string> heard;
  void clicHeadView() override { heard.push_back("clic"); }
  void editHeadView() override { heard.push_back("edit"); }
};

// The manager's display name is fixed, which is why the creator line in these tests reads 林老师
// whatever the id.
std::shared_ptr<DMGroup> makeGroup(const std::string& name, const std::string& managerId, int verify = 1,
                                   const std::string& school = "南山大学", const std::string& cover = "") {
  auto group = base::make<DMGroup>();
  group->groupId = "g1";
  group->name = name;
  group->verify = verify;
  group->schoolName = school;
  group->cover = cover;
  group->manager = UserInfo::userInfoWithUserID(managerId, "林老师", "");
  return group;
}

int subviewsOfClass(const ui::View& view, const base::Class* cls) {
  int n = 0;
  for (const auto& sub : view.subviews())
    if (sub->isKindOfClass(cls)) ++n;
  return n;
}

class GroupHeadViewTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The account has to be in place before a group is loaded, since the hint and the cover depend
    // on whether the manager's id is the viewer's.
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", Value(kMe)}, {"name", Value("我")}}));
  }
  void TearDown() override {
    // The session singleton outlives the fixture, so it is emptied here; otherwise the next test
    // would start with 1001 logged in.
    Global::resetForTesting();
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary());
    ControlsTest::TearDown();
  }
  // Sets delegate, type and group in that order and hangs the header in the window, where the
  // driver's taps can reach it. Tests that just read labels or images create the view themselves.
  std::shared_ptr<GroupHeadView> header(int type, const DMGroup& group, double y = 0) {
    auto view = GroupHeadView::create(gfx::Rect(0, y, 300, 124));
    view->setDelegate(recorder);
    view->configViewWithType(type);
    view->loadGroupHeadData(group);
    window_->addSubview(view);
    return view;
  }
  std::shared_ptr<TapRecorder> recorder = std::make_shared<TapRecorder>();
};

TEST_F(GroupHeadViewTest, TheTypeDecidesWhichTapsReachTheDelegate) {
  struct Case {
    const char* what;
    int type;
    const char* manager;
    bool editParts;                        // hint and edit button made
    std::vector<std::string> coverTap;     // heard after a tap high on the cover
    std::vector<std::string> editTap;      // heard after a tap on the edit strip
  };
  // Types 1 and 2 come with both kinds of manager to show that the role in the group has no say
  // here. Type 0 has no edit strip, so a tap low on the header counts as one on the cover.
  const Case cases[] = {
      {"editable, the manager's own group", 1, kMe, true, {"clic"}, {"edit"}},
      {"editable, somebody else's group", 1, "2002", true, {"clic"}, {"edit"}},
      {"display only, a member", 2, "2002", false, {}, {}},
      {"display only, the manager", 2, kMe, false, {}, {}},
      {"read-only tile", 0, "2002", false, {"clic"}, {"clic"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    recorder->heard.clear();
    auto view = header(c.type, *makeGroup("摄影协会", c.manager));
    EXPECT_EQ(c.editParts, view->editBtn() != nullptr);
    EXPECT_EQ(c.editParts, view->centerDefaultView() != nullptr);
    // The edit strip begins at y = 124 - 60 = 64, so y = 20 is above it and y = 110 inside. The
    // point (150, 20) also lies within the hint's frame, x 110 to 185 and y 17 to 55, so in the
    // first case it shows that a tap on the visible hint still reaches clicHeadView.
    driver_->tap(gfx::Point(150, 20));
    env_.runUntilIdle();
    EXPECT_EQ(c.coverTap, recorder->heard);
    recorder->heard.clear();
    driver_->tap(gfx::Point(150, 110));
    env_.runUntilIdle();
    EXPECT_EQ(c.editTap, recorder->heard) << "the edit strip is the bottom 60 points";
    // The cases put their headers at the same place. One left behind would lie under the next,
    // where a tap that a display-only header lets through could reach it and be recorded.
    view->removeFromSuperview();
  }
}

TEST_F(GroupHeadViewTest, WithoutADelegateATapDoesNothingAndAGoneDelegateIsNotCalled) {
  auto view = header(1, *makeGroup("摄影协会", kMe));
  // Drops the last owner of the recorder while the header is still on screen. The taps must then
  // pass quietly, and an empty delegate() proves that the view held only a weak reference.
  recorder.reset();
  driver_->tap(gfx::Point(150, 20));
  driver_->tap(gfx::Point(150, 110));
  env_.runUntilIdle();
  EXPECT_FALSE(view->delegate());
}

TEST_F(GroupHeadViewTest, EditableTwiceMakesOneHintAndOneEditButton) {
  auto view = header(1, *makeGroup("摄影协会", kMe));
  const std::size_t before = view->subviews().size();
  view->configViewWithType(1);
  view->configViewWithType(2);
  view->configViewWithType(1);
  EXPECT_EQ(before, view->subviews().size());
  EXPECT_EQ(1, subviewsOfClass(*view, ui::Button::staticClass()));
  EXPECT_TRUE(view->isUserInteractionEnabled()) << "1 after 2 takes touches again";
  const gfx::Rect hint = view->centerDefaultView()->frame();
  // The hint is placed from the header's centre, (150, 62): 40 to the left and 45 up give its
  // origin (110, 17). The button spans the full width from y = 64 to the bottom edge.
  EXPECT_EQ(gfx::Rect(150 - 40, 62 - 45, 75, 38), hint);
  EXPECT_EQ(gfx::Rect(0, 124 - 60, 300, 60), view->editBtn()->frame());
}

TEST_F(GroupHeadViewTest, TextsFromTheGroup) {
  const std::string longName = "南山大学青年志愿者协会摄影与数字艺术创作分会第二届";
  struct Case {
    const char* what;
    std::string name;
    int verify;
    std::string school;
    std::string shownName;
    std::string shownSchool;
  };
  const Case cases[] = {
      {"organisation without a name", "", 1, "南山大学", "社团名称", "学校:南山大学"},
      {"interest group without a name", "", 0, "南山大学", "小组名称", "学校:南山大学"},
      {"long name kept whole in the label", longName, 1, "南山大学", longName, "学校:南山大学"},
      {"missing school keeps the line's text", "摄影协会", 1, "", "摄影协会", "学校:北岭学院"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto view = GroupHeadView::create(gfx::Rect(0, 0, 300, 124));
    view->configViewWithType(0);
    // The first load leaves known texts behind, so the second shows what gets replaced and what is
    // kept: an empty name gives way to the placeholder for its verify value, while an empty school
    // leaves 北岭学院 standing.
    view->loadGroupHeadData(*makeGroup("先前", "2002", 1, "北岭学院"));
    view->loadGroupHeadData(*makeGroup(c.name, "2002", c.verify, c.school));
    EXPECT_EQ(c.shownName, view->groupName().text());
    EXPECT_EQ("创建者:林老师", view->groupCreaterLB().text());
    EXPECT_EQ(c.shownSchool, view->schoolLB().text());
  }
  // Anything but a group changes nothing.
  auto view = GroupHeadView::create(gfx::Rect(0, 0, 300, 124));
  view->loadGroupHeadData(*makeGroup("摄影协会", "2002"));
  // An object of another class, then a null pointer: both must be ignored, leaving the name from
  // the load before.
  view->loadGroupHeadData(base::make<UserInfo>());
  view->loadGroupHeadData(std::shared_ptr<base::Object>());
  EXPECT_EQ("摄影协会", view->groupName().text());
}

TEST_F(GroupHeadViewTest, PicturesAndTheHintByWhoManagesTheGroup) {
  struct Case {
    const char* what;
    const char* manager;
    std::string cover;
    bool defaultCover;  // the default cover shows (else the plain background)
    double hintAlpha;
  };
  // An empty manager id is treated like the viewer's own: the hint shows and the default cover
  // does not.
  const Case cases[] = {
      {"the manager's group without a cover", kMe, "", false, 1},
      {"the manager's group with a cover", kMe, "files/group/cover1.png", false, 0},
      {"a manager without an id", "", "", false, 1},
      {"somebody else's group", "2002", "", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto view = GroupHeadView::create(gfx::Rect(0, 0, 300, 124));
    view->configViewWithType(1);
    view->loadGroupHeadData(*makeGroup("摄影协会", c.manager, 1, "南山大学", c.cover));
    EXPECT_EQ(c.defaultCover, view->groupBgImage().image() == gfx::Image::named(GroupHeadView::kDefaultCover));
    // The image is empty even for the case with a cover path, since the check comes straight after
    // the load without running the event loop.
    if (!c.defaultCover) {
      EXPECT_FALSE(view->groupBgImage().image());
    }
    EXPECT_EQ(gfx::Image::named(GroupHeadView::kDefaultLogo), view->groupAvatar().image());
    EXPECT_DOUBLE_EQ(c.hintAlpha, view->centerDefaultView()->alpha());
  }
}

TEST_F(GroupHeadViewTest, Render) {
  auto board = ui::View::create(gfx::Rect(0, 0, 320, 430));
  board->setBackgroundColor(gfx::Color::white());
  window_->addSubview(board);
  // A manager's new organisation (hint, edit mark), a member's view of a long-named one, and a
  // search tile of a group without a school.
  auto own = header(1, *makeGroup("", kMe));
  auto member = header(2, *makeGroup("南山大学青年志愿者协会摄影与数字艺术创作分会", "2002", 1, "南山大学"), 140);
  auto tile = GroupHeadView::create(gfx::Rect(10, 0, 140, 140));
  tile->configViewWithType(0);
  tile->loadGroupHeadData(*makeGroup("桌游小组", "2002", 0, ""));
  tile->groupName().setFrame(gfx::Rect(56, 0, 80, 25));
  // header() hung both in the window; they move to the board so that one render holds all three
  // without overlap, at y 0 to 124, 140 to 264 and 280 to 420.
  own->removeFromSuperview();
  member->removeFromSuperview();
  own->setFrame(gfx::Rect(10, 0, 300, 124));
  member->setFrame(gfx::Rect(10, 140, 300, 124));
  tile->setFrame(gfx::Rect(10, 280, 140, 140));
  board->addSubview(own);
  board->addSubview(member);
  board->addSubview(tile);
  board->layoutIfNeeded();
  auto image = controls_test::render(*board, "group-header");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 20, 10).near(124, 159, 159)) << "the manager's plain cover";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(10 + 56, 124 - 55 + 2, 120, 22), 255, 255, 255)) << "社团名称 in the strip";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(12, 124 - 25 + 4, 130, 18), 255, 255, 255)) << "the creator line";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(10 + 110, 62 - 45, 75, 38), 0x3c, 0x4a, 0x4a, 30)) << "the hint";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(10 + 200, 124 - 60, 100, 30), 0xad, 0x63, 0x1a, 40)) << "the edit mark";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(10 + 9 + 6, 124 - 72 + 6, 28, 28), 0x6f, 0xa8, 0xd3, 30)) << "the default logo";
  EXPECT_FALSE(hasInk(*image, gfx::Rect(10 + 200, 140 + 124 - 60, 100, 30), 0xf0, 0x8a, 0x24, 40))
      << "no edit mark for a member";
  EXPECT_TRUE(probe(*image, 10 + 150, 140 + 10).near(0xe4, 0xe7, 0xeb, 12)) << "the default cover, a quiet grey tile";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(10 + 140, 140 + 124 - 25 + 4, 150, 18), 255, 255, 255)) << "the school";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(10 + 56, 280 + 140 - 55 + 2, 80, 22), 255, 255, 255)) << "the tile's name";
}

}  // namespace
}  // namespace group_head_view_test
