// The header of a personal space: the two modes, the photo area for 0 to many photos, the name
// row's layout, the level icons, one avatar picture and badge across updates, the presses it
// reports, the avatar change it sends, and renders of both modes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Views/SpaceHeaderView.h"
#include "UI/Space/Views/SpaceHeaderViewDelegate.h"
#include "tests/UI/ControlsTestSupport.h"

namespace space_header_view_test {
namespace {

using base::Value;
using controls_test::probe;

// Records a name for each callback. The plain photo wall and the one opened at an index get
// different names, so a test can tell them apart; the index itself is not kept.
class RecordingPage : public SpaceHeaderViewDelegate {
 public:
  void showPhotoWall() override { events.push_back("photoWall"); }
  void showPhotoWallFromPhotoIndex(int) override { events.push_back("photoAt"); }
  void editAlias() override { events.push_back("editAlias"); }
  void recordVoice() override { events.push_back("recordVoice"); }
  void praiseMe() override { events.push_back("praiseMe"); }
  void ProfileSetting() override { events.push_back("settings"); }
  void viewSignature() override { events.push_back("signature"); }
  std::vector<std::string> events;
};

// Ends each task message here: it stores the type and argument, returns an empty value and never
// runs the hook, so no reply comes back to the sender.
class SentMessages : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
};

// Builds n rows with distinct paths, wall_0.jpg up to wall_(n-1).jpg; n = 0 gives an empty array,
// not a null value.
Value photoWall(int n) {
  Value rows = Value::array();
  for (int i = 0; i < n; ++i)
    rows.append(Value::dictionary({{"_photo_wall_sub_uri", "/photo/wall_" + std::to_string(i) + ".jpg"}}));
  return rows;
}

// Besides building the record, this sets the shared real-name dictionary, so the verified state
// belongs to the latest call. Pass the result to the header before making another student.
const DMStudent& student(const std::string& name, bool verified, bool friendOf, int gender) {
  // Owns the records for the rest of the run, so the returned reference stays valid. The vector
  // holds pointers, so its growth does not move a student.
  static std::vector<std::shared_ptr<DMStudent>> kept;
  kept.push_back(base::make<DMStudent>());
  DMStudent& s = *kept.back();
  s.user_id = "30007";
  s.name = name;
  s.avatar = "/avatar/30007.jpg";
  if (friendOf) s.friend_id = "88";
  // Gender 0 leaves data unset, which takes away the constellation as well as the gender.
  if (gender) s.data = "{\"gender\":" + std::to_string(gender) + ",\"constellation\":\"4\"}";
  if (verified) {
    CampusSingleton::sharedInstance()->setRealNameDictionary(Value::dictionary({{"30007", "2"}}));
  } else {
    // The singleton outlives this call, so an entry left by a verified student has to be cleared
    // explicitly.
    CampusSingleton::sharedInstance()->setRealNameDictionary(Value());
  }
  return s;
}

class SpaceHeaderViewTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    // The logged-in user is 20001 while student() builds 30007, so the displayed record is not the
    // user's own.
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}}));
    page = std::make_shared<RecordingPage>();
  }
  void TearDown() override {
    // The header and the handler are released before the globals they work with are reset. Both
    // are null in a test that did not create them.
    if (header) header->removeFromSuperview();
    header.reset();
    handler.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  // The mode is fixed at construction, so switching it takes a new header, and the reference from
  // an earlier call must not be used afterwards. The controller pointer is empty; presses are
  // observed through the delegate.
  SpaceHeaderView& make(bool mine) {
    if (header) header->removeFromSuperview();
    header = base::make<SpaceHeaderView>(gfx::Rect(0, 0, 320, 267), mine, std::weak_ptr<ui::ViewController>());
    header->setDelegate(page);
    window_->addSubview(header);
    env_.runUntilIdle();
    return *header;
  }

  std::shared_ptr<RecordingPage> page;
  std::shared_ptr<SpaceHeaderView> header;
  std::shared_ptr<SentMessages> handler;
};

TEST_F(SpaceHeaderViewTest, TheTwoModesDifferOnlyWhereTheyShould) {
  struct Case {
    bool mine;
    bool rightImage, credits, starSign, crushShown, avatarPressable, photoTapsWithoutPhotos;
  };
  for (const Case& c : {Case{true, true, true, false, true, true, true},
                        Case{false, false, false, true, false, false, false}}) {
    SCOPED_TRACE(c.mine ? "own" : "other");
    SpaceHeaderView& h = make(c.mine);
    EXPECT_EQ(h.rightBtn()->imageForState(ui::kControlStateNormal) != nullptr, c.rightImage);
    // The credit and constellation labels are null in the mode that lacks them, while the relation
    // label exists in both modes and is only hidden. Code that touches the first two needs a null
    // check.
    EXPECT_EQ(h.creditLabel() != nullptr, c.credits);
    EXPECT_EQ(h.constellationLabel() != nullptr, c.starSign);
    EXPECT_EQ(!h.relationLabel()->isHidden(), c.crushShown);
    EXPECT_EQ(h.avatarView()->isUserInteractionEnabled(), c.avatarPressable);
    // With no photos, only one's own header still takes taps on the photo area.
    h.updateWithPhotoList(Value::array());
    EXPECT_EQ(h.photoAreaAcceptsTaps(), c.photoTapsWithoutPhotos);
    // From here on the expectations are the same for both modes. The avatar spans y 142 to 202 and
    // the cover starts at 172, so the avatar stands half above it.
    EXPECT_EQ(h.avatarView()->frame(), gfx::Rect(10, 142, 60, 60));
    EXPECT_EQ(h.coverView()->frame(), gfx::Rect(0, 172, 320, 35));
    EXPECT_EQ(h.signatureBtn()->frame(), gfx::Rect(8, 230, 264, 34));
    h.updateWithPraiseFlag(true, 12);
    EXPECT_TRUE(h.rightBtn()->isSelected());
    EXPECT_EQ(h.rightBtn()->titleForState(ui::kControlStateNormal), "12");
    h.updateWithPraiseCount(13);
    EXPECT_TRUE(h.rightBtn()->isSelected()) << "the count alone leaves the flag";
  }
}

TEST_F(SpaceHeaderViewTest, PhotoAreaShowsOneOrThreeDistinctPhotos) {
  struct Case {
    int photos;
    bool sides;
  };
  for (bool mine : {true, false}) {
    SpaceHeaderView& h = make(mine);
    // All counts run on one header, with 0 last, so the default picture and the full width must
    // come back after photos were shown. Two photos still use the single wide view; the side views
    // start at three.
    for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{7, true}, Case{0, false}}) {
      SCOPED_TRACE(std::to_string(c.photos) + (mine ? " own" : " other"));
      h.updateWithPhotoList(photoWall(c.photos));
      EXPECT_EQ(h.mainBgView()->frame(), gfx::Rect(0, 0, c.sides ? 220 : 320, 212));
      EXPECT_EQ(h.photoAreaAcceptsTaps(), c.photos > 0 || mine);
      if (c.photos == 0) {
        EXPECT_EQ(h.mainBgView()->image(), gfx::Image::named("space_wallpage_default.jpg"));
      } else {
        // The tag serves as the index of the shown photo. Only its range is checked, so the test
        // does not depend on which photo is picked.
        EXPECT_LT(h.mainBgView()->tag(), c.photos);
      }
      if (c.sides) {
        const std::set<int> tags{h.mainBgView()->tag(), h.photo1View()->tag(), h.photo2View()->tag()};
        EXPECT_EQ(tags.size(), 3u) << "three different photos";
        // The last element of the ordered set is the largest tag, so this bounds all three indices
        // at once.
        EXPECT_LT(*tags.rbegin(), c.photos);
      }
    }
  }
}

TEST_F(SpaceHeaderViewTest, NameRowPlacesTheVisibleViewsFrom78) {
  struct Case {
    std::string name;
    bool verified, friendOf;
    int gender;
    double nameX;  // where the name starts
    bool sexShown, female;
  };
  // The verified badge moves the name from 78 to 101. Gender 1 shows the plain icon and 2 the
  // highlighted one; 0 and 3 show none. The 60 letters force the name to be narrowed so that the
  // views after it still fit.
  const std::vector<Case> cases = {
      {"李雷", false, false, 1, 78, true, false},
      {"李雷", true, false, 2, 101, true, true},
      {"李雷", true, true, 0, 101, false, false},
      {"李雷", false, true, 3, 78, false, false},
      {std::string(60, 'W'), true, true, 1, 101, true, false},
  };
  // One header serves all the cases, so each update must also undo the last one: the highlight set
  // for gender 2 has to be gone for gender 0.
  SpaceHeaderView& h = make(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 8) + " verified " + std::to_string(c.verified) + " friend " +
                 std::to_string(c.friendOf) + " gender " + std::to_string(c.gender));
    h.updateWithStudent(student(c.name, c.verified, c.friendOf, c.gender));
    EXPECT_EQ(h.nameLabel()->text(), c.name);
    EXPECT_EQ(h.realnameVerifiedView()->isHidden(), !c.verified);
    EXPECT_EQ(h.editBtn()->isHidden(), !c.friendOf);
    EXPECT_EQ(h.sexView()->isHidden(), !c.sexShown);
    EXPECT_EQ(h.sexView()->isHighlighted(), c.female);
    const gfx::Rect name = h.nameLabel()->frame();
    EXPECT_DOUBLE_EQ(name.origin.x, c.nameX);
    EXPECT_DOUBLE_EQ(name.origin.y, 7.5);
    double x = name.maxX();
    for (ui::View* after : {static_cast<ui::View*>(h.editBtn()), static_cast<ui::View*>(h.sexView())}) {
      // A hidden view takes no room: x stays at the end of the last visible view, so the gender
      // icon directly follows the name when the edit button is hidden.
      if (after->isHidden()) continue;
      EXPECT_DOUBLE_EQ(after->frame().origin.x, x + 3) << "3 pt after the view before it";
      x = after->frame().maxX();
    }
    // The room ends at x 250, and the long name has to keep to it even with the badge, the edit
    // button and the gender icon all visible.
    EXPECT_LE(x, 320 - 70) << "the row stays inside its room";
    // The constellation depends on the data being present and not on a known gender, so gender 3
    // still shows it.
    EXPECT_TRUE(h.constellationLabel()->isHidden() == (c.gender == 0));
  }
}

TEST_F(SpaceHeaderViewTest, LevelIconsFollowTheLevel) {
  struct Case {
    int level;
    std::string first, second;  // icon names, "" for none
  };
  SpaceHeaderView& h = make(true);
  // Level 29 has one icon and comes after level 4 with two, so the second icon must be cleared on
  // update. Levels 30, 31 and 45 expect the same pair: the icons no longer change there.
  for (const Case& c : {Case{0, "level_icon_0", ""}, Case{1, "level_icon_0", "level_icon_0"},
                        Case{4, "level_icon_1", "level_icon_1"}, Case{29, "level_icon_10", ""},
                        Case{30, "level_icon_10", "level_icon_10"}, Case{31, "level_icon_10", "level_icon_10"},
                        Case{45, "level_icon_10", "level_icon_10"}}) {
    SCOPED_TRACE(c.level);
    h.updateWithCreditInfo(DMCreditsInfo("学霸", 321, c.level));
    EXPECT_EQ(h.levelLabel()->text(), "Lv" + std::to_string(c.level));
    EXPECT_EQ(h.levelNameLabel()->text(), "学霸");
    EXPECT_EQ(h.creditLabel()->text(), "321");
    EXPECT_EQ(h.levelIcon1()->image(), c.first.empty() ? nullptr : gfx::Image::named(c.first));
    EXPECT_EQ(h.levelIcon2()->image(), c.second.empty() ? nullptr : gfx::Image::named(c.second));
  }
  // An empty value gives no image, in contrast to level 0, which has an icon.
  EXPECT_EQ(SpaceHeaderView::imageWithLevel(Value()), nullptr);
}

TEST_F(SpaceHeaderViewTest, RepeatedUpdatesKeepOneAvatarPictureAndBadge) {
  SpaceHeaderView& h = make(false);
  h.updateWithStudent(student("韩梅梅", false, false, 2));
  // The baseline is taken after the first update, so views created on first use are allowed; later
  // updates must reuse them.
  const std::size_t inAvatar = h.avatarView()->subviews().size();
  const std::size_t inHeader = h.subviews().size();
  // The verified and friend states differ from the first update, so views that become visible now
  // must not add to the counts either.
  for (int i = 0; i < 3; ++i) h.updateWithStudent(student("韩梅梅", true, true, 2));
  EXPECT_EQ(h.avatarView()->subviews().size(), inAvatar);
  EXPECT_EQ(h.subviews().size(), inHeader);
  EXPECT_TRUE(h.officialBadge()->isHidden()) << "no friends row marks her as an official account";
  // The avatar ends at x 70 and y 202, so the badge, from 61 to 76 and 192 to 207, overlaps its
  // lower right corner.
  EXPECT_EQ(h.officialBadge()->frame(), gfx::Rect(61, 192, 15, 15));
}

TEST_F(SpaceHeaderViewTest, PressesReachThePage) {
  struct Case {
    bool mine;
    std::vector<std::string> expected;
  };
  // Only the right button reports something different in the two modes; the other three presses
  // give the same events.
  for (const Case& c : {Case{true, {"recordVoice", "signature", "photoWall", "editAlias"}},
                        Case{false, {"praiseMe", "signature", "photoWall", "editAlias"}}}) {
    SCOPED_TRACE(c.mine ? "own" : "other");
    page->events.clear();
    SpaceHeaderView& h = make(c.mine);
    // The other person's header ignores taps on the photo area without photos, so this has to come
    // before the tap at (150, 60).
    h.updateWithPhotoList(photoWall(3));
    // The friend flag makes the edit button visible, which the last tap needs.
    h.updateWithStudent(student("李雷", false, true, 1));
    env_.runUntilIdle();
    driver_->tap(*h.rightBtn());
    driver_->tap(*h.signatureBtn());
    // With three photos the main picture is 220 wide, so this point lies on it and above the
    // avatar. It must open the wall without an index.
    driver_->tap(gfx::Point(150, 60));
    driver_->tap(*h.editBtn());
    env_.runUntilIdle();
    EXPECT_EQ(page->events, c.expected);
  }
}

TEST_F(SpaceHeaderViewTest, PickedAvatarGoesOutAsAProfileUpdate) {
  SpaceHeaderView& h = make(true);
  // Has to exist before the file is passed on; making it is all the test does to receive the
  // messages.
  handler = base::make<SentMessages>();
  h.passSyncFile("/tmp/avatar_cropped.jpg", 3, 0);
  h.passSyncFile("", 3, 0);
  env_.runUntilIdle();
  ASSERT_EQ(handler->sent.size(), 1u) << "an empty path sends nothing";
  EXPECT_EQ(handler->sent[0].first, kTaskMsgUpdateStudent);
  // The image field carries this fixed text, and the path of the picked file travels separately
  // under the URL key.
  EXPECT_EQ(handler->sent[0].second["basicInfAvtarImg"].stringValue(), "[%fd]");
  EXPECT_EQ(handler->sent[0].second["basicInfAvtarURL"].stringValue(), "/tmp/avatar_cropped.jpg");
}

TEST_F(SpaceHeaderViewTest, RendersBothModes) {
  for (bool mine : {true, false}) {
    SpaceHeaderView& h = make(mine);
    // The friend flag is the reverse of the mode, so the edit button is drawn only in the other
    // person's header.
    h.updateWithStudent(student("李雷", true, !mine, 1));
    h.updateWithCreditInfo(DMCreditsInfo("学霸", 321, 7));
    h.updateWithRelationCount(5);
    h.updateWithPraiseFlag(false, 9);
    h.updateWithSignature("今天天气不错，出去走走");
    h.updateWithPhotoList(Value::array());
    env_.runUntilIdle();
    auto image = controls_test::render(h, mine ? "space_header_own" : "space_header_other");
    ASSERT_TRUE(image);
    EXPECT_TRUE(probe(*image, 100, 226).near(59, 159, 196, 8)) << "separator";
    // The header is 267 high, so y 266.5 falls in its last row of points.
    EXPECT_TRUE(probe(*image, 300, 266.5).near(170, 170, 170, 8)) << "bottom line";
    EXPECT_TRUE(probe(*image, 300, 180).near(255, 255, 255, 4)) << "white band";
    // Half a point inside the avatar's left edge at x 10, with a wider tolerance than the flat
    // areas get.
    EXPECT_TRUE(probe(*image, 10.5, 170).near(255, 255, 255, 30)) << "avatar border";
    // The student is verified, so the name starts at 101 as in the name row test; the rectangle
    // runs to 118 and takes in its beginning.
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(78, 179, 40, 20), 51, 51, 51, 60)) << "name";
  }
}

}  // namespace
}  // namespace space_header_view_test
