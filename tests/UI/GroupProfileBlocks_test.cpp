/*
 * Exercises the three blocks of a group page, each built on its own: the property block, the
 * member strip and the introduction editor. Data goes in through refreshView, loadData and
 * configView, while presses, height changes and text growth come back to one recording holder.
 * Avatars are fetched from a local picture host whose address SetUp puts into the settings, so the
 * tests that look at pictures wait for the downloads. The last test stacks the blocks as a page
 * and checks the drawn pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/ImageDownloader.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/DateExtends.h"
#include "UI/MyGroup/Views/GroupDescriptionView.h"
#include "UI/MyGroup/Views/GroupMembersPhotoView.h"
#include "UI/MyGroup/Views/GroupPropertyView.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/PictureHost.h"

namespace group_profile_blocks_test {
namespace {

using base::Value;
using controls_test::ControlsTest;

// What the blocks told their holder.
class Holder : public GroupPropertyViewDelegate,
               public GroupMembersPhotoViewDelegate,
               public GroupDescriptionViewDeleaget {
 public:
  // Keeps the button's address next to the label, so a test can check that the very button pressed
  // was handed over. The pointer owns nothing and is good only while the block lives.
  void selectTag(ui::Button& sender) override { presses.push_back({"tag", &sender}); }
  void selectProperty(ui::Button& sender) override { presses.push_back({"type", &sender}); }
  void selectGroupMaxCount(ui::Button& sender) override { presses.push_back({"members", &sender}); }
  // The strip passes no data with its request, so a nil argument is part of the contract.
  void viewMemberList(const Value& sender) override {
    EXPECT_TRUE(sender.isNil());
    ++memberListAsks;
  }
  void membersPhotoViewHeightChanged(GroupMembersPhotoView&, double height) override { wallHeights.push_back(height); }
  void refrsehSelfHight(float extra) override { growths.push_back(extra); }

  std::vector<std::pair<std::string, ui::Button*>> presses;
  int memberListAsks = 0;
  std::vector<double> wallHeights;
  std::vector<float> growths;
};

// A download host that serves "/ok/..." avatars in one blue and refuses everything else.
class GroupProfileBlocksTest : public ControlsTest {
 protected:
  // The host must be running before its address goes into the settings. Failed addresses are
  // forgotten because the downloader is shared by the whole process and would otherwise remember
  // failures from earlier tests.
  void SetUp() override {
    ControlsTest::SetUp();
    host_ = std::make_unique<picture_host::PictureHost>(47400, 47499);
    ASSERT_TRUE(host_->started());
    host_->serve("/ok/", picture_host::pngOf(gfx::Color::fromRGB255(30, 90, 220), 40, 40), "image/png");
    base::Settings::set("download_host", Value(host_->baseUrl()));
    net::ImageDownloader::shared().forgetFailedUrls();
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}}));
  }
  // The clock runs on while the host is still up, so downloads in progress can end before it
  // stops. The settings and the session are dropped only after that.
  void TearDown() override {
    env_.fastForwardBy(1);
    env_.runUntilIdle();
    host_->stop();
    base::Settings::reset();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  // A path of this test alone, so the process-wide image cache never answers.
  std::string unique(const std::string& name) const {
    return std::string("/") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/" + name;
  }
  // Makes n rows whose avatars the host serves. Row 0 gets "/ok/", the test's name and "/m0.png",
  // so two loads within one test ask for the same pictures while another test never shares them.
  Value members(int n, const std::string& prefix = "/ok") const {
    Value rows = Value::array();
    for (int i = 0; i < n; ++i) {
      rows.append(Value::dictionary({{"_group_members_id", std::to_string(1000 + i)},
                                     {"_group_members_avatar", prefix + unique("m" + std::to_string(i) + ".png")}}));
    }
    return rows;
  }

  std::unique_ptr<picture_host::PictureHost> host_;
  std::shared_ptr<Holder> holder_ = std::make_shared<Holder>();
};

// Tags are passed as the text of a JSON array and the numbers as strings, the forms in which the
// model holds them.
std::shared_ptr<DMGroup> group(const std::string& managerName, const std::string& tags, const std::string& type,
                               const std::string& count, const std::string& limit) {
  auto g = base::make<DMGroup>();
  g->groupId = "7001";
  g->name = "摄影小组";
  g->manager->name = managerName;
  g->createTime = "1709614800000";  // 2024-03-05 13:00 in Shanghai
  g->tags = tags;
  g->type = type;
  g->memberCount = count;
  g->max_member = limit;
  return g;
}

TEST_F(GroupProfileBlocksTest, PropertyBlockFillsFromTheGroup) {
  struct Case {
    const char* what;
    std::shared_ptr<DMGroup> group;
    std::string creator, tags, type, members;
  };
  // The tag texts are joined with a space, and both "[]" and an empty string fall back to the
  // prompt. An empty manager name leaves the creator blank, without even the "(组长)" suffix.
  const Case cases[] = {
      {"stored limit", group("老王", R"(["摄影","旅行"])", "0", "12", "50"), "老王(组长)", "摄影 旅行", "完全公开", "12/50"},
      {"no stored limit means the default 20", group("老王", R"(["摄影"])", "1", "12", ""), "老王(组长)", "摄影", "半公开",
       "12/20"},
      {"manager without a name, no tags", group("", "[]", "2", "3", "30"), "", "请选择标签", "私密", "3/30"},
      {"no tags text at all", group("老王", "", "0", "1", "20"), "老王(组长)", "请选择标签", "完全公开", "1/20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case loads a new block, so no text from the case before can pass for a filled one.
    auto block = GroupPropertyView::loadFromInterface();
    ASSERT_TRUE(block);
    block->refreshView(*c.group);
    EXPECT_EQ(c.creator, block->creatPeple->text());
    EXPECT_EQ("2024.03.05", block->creatTime->text());
    EXPECT_EQ(c.tags, block->lable->titleForState(ui::kControlStateNormal));
    EXPECT_EQ(c.type, block->property->titleForState(ui::kControlStateNormal));
    EXPECT_EQ(c.members, block->modifyGroupMax->text());
  }
}

TEST_F(GroupProfileBlocksTest, FreshPropertyBlockShowsTheStudentAndTodayAndReportsPresses) {
  // Checks the outlet names in the layout itself, so a missing one is reported by name.
  auto layout = ui::InterfaceRegistry::load(GroupPropertyView::kInterfaceName);
  for (const char* outlet : {"creatPeple", "creatTime", "lable", "lableMark", "property", "propertyMark", "GroupMaxCount",
                             "modifyGroupMax", "addMemberImage"}) {
    EXPECT_TRUE(layout.outlet(outlet)) << outlet;
  }
  auto block = GroupPropertyView::loadFromInterface();
  ASSERT_TRUE(block);
  // Until refreshView is called the block shows the session's student, without the suffix that a
  // loaded group's manager gets.
  EXPECT_EQ("小明", block->creatPeple->text());
  EXPECT_EQ(DateExtends::parseDateWithFormat(base::Clock::now(), "yyyy.MM.dd"), block->creatTime->text());
  block->setDelegate(holder_);
  window_->addSubview(block);
  ASSERT_TRUE(driver_->tap(*block->lable));
  ASSERT_TRUE(driver_->tap(*block->property));
  ASSERT_TRUE(driver_->tap(*block->GroupMaxCount));
  // The holder may switch the member row off (a member's page): then nothing is reported.
  block->GroupMaxCount->setEnabled(false);
  driver_->tap(*block->GroupMaxCount);
  // Three presses for four taps: the one on the disabled button added nothing. The order of the
  // entries is the order of the taps.
  ASSERT_EQ(3u, holder_->presses.size());
  EXPECT_EQ((std::pair<std::string, ui::Button*>("tag", block->lable.get())), holder_->presses[0]);
  EXPECT_EQ((std::pair<std::string, ui::Button*>("type", block->property.get())), holder_->presses[1]);
  EXPECT_EQ((std::pair<std::string, ui::Button*>("members", block->GroupMaxCount.get())), holder_->presses[2]);
}

TEST_F(GroupProfileBlocksTest, MemberStripLaysOutRowsByMemberCount) {
  struct Case {
    const char* what;
    int members;
    std::string count;  // after loading (the strip starts at "(1)")
    int slots;
    double area, background;
    gfx::Rect lastSlot;
  };
  // A row holds five slots, each 52 wide and 54 from the next, starting at x 1, so the fifth is at
  // 1 + 4 * 54 = 217 and the sixth begins the second row at y 54. The background is 20 higher than
  // the avatar area: 56 gives 76 and 108 gives 128. More than ten members change the count but not
  // the layout.
  const Case cases[] = {
      {"no members: one default slot, count untouched", 0, "(1)", 1, 56, 76, gfx::Rect(1, 0, 52, 52)},
      {"five: one row", 5, "(5)", 5, 56, 76, gfx::Rect(217, 0, 52, 52)},
      {"six: two rows", 6, "(6)", 6, 108, 128, gfx::Rect(1, 54, 52, 52)},
      {"eleven: ten shown, all counted", 11, "(11)", 10, 108, 128, gfx::Rect(217, 54, 52, 52)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto strip = base::make<GroupMembersPhotoView>(gfx::Rect(0, 0, 320, 108));
    strip->conigViewWithFrame(gfx::Rect(0, 0, 320, 108));
    // Before any data the background already has the height of one row, whatever height the frame
    // was given.
    EXPECT_EQ(gfx::Rect(0, 22, 320, 76), strip->photoWallBg->frame());
    strip->loadData(members(c.members));
    EXPECT_EQ(c.count, strip->membersCount->text());
    EXPECT_EQ(gfx::Rect(0, 22, 320, c.background), strip->photoWallBg->frame());
    // Fetched after loadData, since loading may replace the container. Its width of 304 leaves 8
    // on either side of the 320 wide strip.
    ui::View* avatars = strip->avatars();
    ASSERT_TRUE(avatars);
    EXPECT_EQ(gfx::Rect(8, 36, 304, c.area), avatars->frame());
    ASSERT_EQ(static_cast<std::size_t>(c.slots), avatars->subviews().size());
    EXPECT_EQ(c.lastSlot, avatars->subviews().back()->frame());
    if (c.members == 0) {
      auto slot = std::dynamic_pointer_cast<ui::ImageView>(avatars->subviews().front());
      ASSERT_TRUE(slot);
      EXPECT_EQ(gfx::Image::named("defaultAvatar"), slot->image());
    }
  }
}

TEST_F(GroupProfileBlocksTest, MemberStripRebuildsAndReportsWhenASixthMemberArrives) {
  auto strip = base::make<GroupMembersPhotoView>(gfx::Rect(0, 0, 320, 108));
  strip->conigViewWithFrame(gfx::Rect(0, 0, 320, 108));
  strip->setDelegate(holder_);
  strip->loadData(members(5));
  // Kept only to be compared with the later container. It must not be dereferenced, because the
  // strip may have discarded the view by then.
  ui::View* first = strip->avatars();
  strip->loadData(members(5));
  EXPECT_TRUE(holder_->wallHeights.empty()) << "the same row count changes no height";
  strip->loadData(members(6));
  ASSERT_NE(first, strip->avatars());
  EXPECT_EQ(1, [&] {
    int containers = 0;
    // Each comparison adds 0 or 1, so the sum is the number of avatar containers still in the
    // strip.
    for (const auto& view : strip->subviews()) containers += view->tag() == GroupMembersPhotoView::kAvatarsTag;
    return containers;
  }()) << "the old avatars leave";
  EXPECT_EQ(6u, strip->avatars()->subviews().size());
  strip->loadData(members(4));
  // Only a change in the number of rows is reported: the step from five to six gives 128 and the
  // step from six to four gives 76. The first load of five reports nothing, because the strip
  // starts at the height of one row.
  EXPECT_EQ((std::vector<double>{128, 76}), holder_->wallHeights);
  EXPECT_EQ("(4)", strip->membersCount->text());
}

TEST_F(GroupProfileBlocksTest, MemberAvatarsArriveAndAFailedOneKeepsTheDefault) {
  auto strip = base::make<GroupMembersPhotoView>(gfx::Rect(0, 0, 320, 108));
  strip->conigViewWithFrame(gfx::Rect(0, 0, 320, 108));
  Value rows = members(1);
  rows.append(Value::dictionary({{"_group_members_avatar", "/gone" + unique("x.png")}}));  // a 404
  strip->loadData(rows);
  auto arrived = std::dynamic_pointer_cast<ui::ImageView>(strip->avatars()->subviews()[0]);
  auto failed = std::dynamic_pointer_cast<ui::ImageView>(strip->avatars()->subviews()[1]);
  const auto placeholder = gfx::Image::named("defaultAvatar");
  const std::string gone = "/gone" + unique("x.png");
  // The downloader is asked about the full address, so the relative path has to be converted in
  // the same way as for the session.
  const std::string goneUrl = CampusSingleton::convertNeedPath(gone);
  // Both results are awaited. Checking the default picture before the failure is known would prove
  // nothing, since every slot shows it at the start.
  ASSERT_TRUE(env_.runUntil([&] {
    return arrived->image() != placeholder && net::ImageDownloader::shared().hasFailed(goneUrl);
  }));
  env_.runUntilIdle();
  EXPECT_EQ(placeholder, failed->image());
}

TEST_F(GroupProfileBlocksTest, TouchAnywhereOnTheStripAsksForTheMemberList) {
  auto strip = base::make<GroupMembersPhotoView>(gfx::Rect(0, 40, 320, 160));
  strip->conigViewWithFrame(gfx::Rect(0, 40, 320, 160));
  strip->setDelegate(holder_);
  strip->loadData(members(7));
  window_->addSubview(strip);
  // The strip begins at y 40, so the two taps fall 25 and 5 points below its top edge.
  driver_->tap(gfx::Point(30, 65));    // the first avatar
  driver_->tap(gfx::Point(300, 45));   // the title line
  EXPECT_EQ(2, holder_->memberListAsks);
  // The join page switches the strip off for groups that are not fully public.
  strip->setUserInteractionEnabled(false);
  driver_->tap(gfx::Point(30, 65));
  EXPECT_EQ(2, holder_->memberListAsks);
}

TEST_F(GroupProfileBlocksTest, IntroductionEditorByRole) {
  // The role's mode and its touch setting are two separate calls by the holder, so a case carries
  // both.
  struct Case {
    const char* what;
    int mode;          // what the holder chooses for the role
    bool touches;      // the holder lets the view take touches
    bool edits;        // a tap on the pencil starts editing
  };
  const Case cases[] = {
      {"manager: editable", GroupDescriptionView::kModeEditable, true, true},
      {"member: display only", GroupDescriptionView::kModeDisplay, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto box = base::make<GroupDescriptionView>(gfx::Rect(0, 0, 320, 99));
    box->setDelegate(holder_);
    window_->addSubview(box);
    box->configView(c.mode);
    box->setUserInteractionEnabled(c.touches);
    EXPECT_EQ(c.edits ? 1.0 : 0.0, box->editBtn->alpha());
    EXPECT_EQ(0.0, box->wordsCountLabel->alpha());
    // Tapped by position because in display mode the button is fully transparent, yet the same
    // spot must stay without effect.
    driver_->tap(gfx::Point(246, 59));  // the pencil
    EXPECT_EQ(c.edits, box->descripView->isFirstResponder());
    if (c.edits) {
      // Pencil and counter change places: once editing begins the pencil disappears and the
      // counter becomes visible.
      EXPECT_EQ(0.0, box->editBtn->alpha());
      EXPECT_EQ(1.0, box->wordsCountLabel->alpha());
      EXPECT_EQ(gfx::Color::white(), box->descripView->backgroundColor());
      EXPECT_EQ(76, box->textViewBg->frame().height()) << "an empty introduction opens the box";
      EXPECT_EQ(gfx::Rect(8, 52, 100, 20), box->wordsCountLabel->frame());
      // Ends the editing before the view is taken out, so the next case starts without a first
      // responder.
      box->descripView->resignFirstResponder();
    }
    box->removeFromSuperview();
  }
}

TEST_F(GroupProfileBlocksTest, IntroductionEditorReportsGrowthAndCharactersLeft) {
  auto box = base::make<GroupDescriptionView>(gfx::Rect(0, 0, 320, 99));
  box->setDelegate(holder_);
  window_->addSubview(box);
  EXPECT_EQ("还剩140字", box->wordsCountLabel->text());
  ASSERT_TRUE(driver_->tap(*box->editBtn));
  ASSERT_TRUE(box->descripView->isFirstResponder());
  // Guards the next line, as back() on an empty vector is undefined.
  ASSERT_FALSE(holder_->growths.empty());
  EXPECT_EQ(0.f, holder_->growths.back()) << "an empty introduction reports the resting size";

  // 140 - 37 = 103 characters left.
  ASSERT_TRUE(driver_->typeText(std::string(37, 'a')));
  EXPECT_EQ("还剩103字", box->wordsCountLabel->text());
  // Several lines: the box and the text grow by what the text needs beyond one line.
  ASSERT_TRUE(driver_->typeText("\n\n\n"));
  const double content = box->descripView->contentSize().height;
  const float growth = holder_->growths.back();
  // One line needs 34, so the reported growth is the content height less 34. The box and the text
  // view both take this same growth on top of their resting heights of 76 and 36, and the counter
  // moves down with the text's lower edge.
  EXPECT_FLOAT_EQ(static_cast<float>(content - 34), growth);
  EXPECT_GT(growth, 30.f);
  EXPECT_DOUBLE_EQ(76 + growth, box->textViewBg->frame().height());
  EXPECT_DOUBLE_EQ(36 + growth, box->descripView->frame().height());
  EXPECT_DOUBLE_EQ(box->descripView->frame().maxY(), box->wordsCountLabel->frame().minY());

  // Typing past 140 characters is cut back; the counter ends at 0.
  ASSERT_TRUE(driver_->typeText(std::string(120, 'b')));
  EXPECT_EQ(140u, base::utf16Length(box->descripView->text()));
  EXPECT_EQ("还剩0字", box->wordsCountLabel->text());
  box->descripView->resignFirstResponder();
}

TEST_F(GroupProfileBlocksTest, LongIntroductionShownWholeForReading) {
  auto box = base::make<GroupDescriptionView>(gfx::Rect(0, 0, 320, 99));
  box->setDelegate(holder_);
  std::string text;
  // The limit holds for typing, not for text set by code. 140 - 192 would be -52, which the
  // counter must show as 0.
  for (int i = 0; i < 12; ++i) text += "我们每周六去郊外拍照，欢迎加入。";  // 192 characters
  box->descripView->setText(text);
  box->configView(GroupDescriptionView::kModeDisplay);
  EXPECT_EQ(text, box->descripView->text()) << "a text set by the page is kept whole";
  EXPECT_EQ("还剩0字", box->wordsCountLabel->text()) << "never a negative count";
  // In display mode the box is the text height plus 18.
  EXPECT_DOUBLE_EQ(box->descripView->frame().height() + 18, box->textViewBg->frame().height());
  EXPECT_GT(box->textViewBg->frame().height(), 100);
  EXPECT_EQ(0.0, box->editBtn->alpha());
  EXPECT_EQ(0.0, box->wordsCountLabel->alpha());
  box->descripView->setText("短");
  // Configured again after the text changed, so the box can shrink from the long text back to its
  // resting 56, which is 20 less than when it is open for editing.
  box->configView(GroupDescriptionView::kModeDisplay);
  EXPECT_EQ(56, box->textViewBg->frame().height()) << "never below the resting box";
}

TEST_F(GroupProfileBlocksTest, RendersTheThreeBlocks) {
  auto page = base::make<ui::View>(gfx::Rect(0, 0, 320, 460));
  page->setBackgroundColor(gfx::Color::fromRGB255(250, 246, 238));
  auto block = GroupPropertyView::loadFromInterface();
  ASSERT_TRUE(block);
  // The empty limit makes the block show the default, hence the "12/20" looked for below.
  block->refreshView(*group("老王", R"(["摄影","旅行"])", "1", "12", ""));
  page->addSubview(block);
  // The blocks are stacked from here: the introduction takes 99 points and the strip starts right
  // under it, so all later checks count from y1.
  const double y1 = block->frame().maxY();
  auto box = base::make<GroupDescriptionView>(gfx::Rect(0, y1, 320, 99));
  box->descripView->setText("我们每周六去郊外拍照，欢迎喜欢摄影的同学加入。");
  box->configView(GroupDescriptionView::kModeDisplay);
  page->addSubview(box);
  auto strip = base::make<GroupMembersPhotoView>(gfx::Rect(0, y1 + 99, 320, 160));
  strip->conigViewWithFrame(gfx::Rect(0, y1 + 99, 320, 160));
  strip->loadData(members(7));
  page->addSubview(strip);
  auto last = std::dynamic_pointer_cast<ui::ImageView>(strip->avatars()->subviews()[6]);
  // The default picture marks a slot still waiting for its download; drawing before all seven have
  // arrived would miss the blue that the pixel checks need.
  ASSERT_TRUE(env_.runUntil([&] { return last->image() != gfx::Image::named("defaultAvatar"); }));
  for (const auto& slot : strip->avatars()->subviews()) {
    ASSERT_TRUE(env_.runUntil([&] {
      return std::static_pointer_cast<ui::ImageView>(slot)->image() != gfx::Image::named("defaultAvatar");
    }));
  }

  auto image = controls_test::render(*page, "group-profile-blocks");
  ASSERT_TRUE(image);
  using controls_test::hasInk;
  using controls_test::probe;
  // The captions' ink, the member row's text, the avatars' blue, the strip's ground.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(10, 26 + 30 * 4, 40, 30), 175, 154, 120)) << "the 成员 caption";
  // Rows are 30 high and start at 26, so the fifth lies at 26 + 30 * 4 = 146.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(80, 26 + 30 * 4, 40, 30), 80, 80, 80)) << "12/20";
  // The avatar area begins 36 below the top of the strip.
  const double avatarsTop = y1 + 99 + 36;
  // The middle of the first slot: 8 for the area, 1 for the slot's inset and 26 for half its
  // width. Adding 54 to y gives the same column in the second row.
  EXPECT_TRUE(probe(*image, 8 + 1 + 26, avatarsTop + 26).near(30, 90, 220)) << "first avatar";
  EXPECT_TRUE(probe(*image, 8 + 1 + 26, avatarsTop + 54 + 26).near(30, 90, 220)) << "second row";
  // Seven members fill five slots and then two, so the third place in the second row must show no
  // avatar.
  EXPECT_FALSE(probe(*image, 8 + 54 * 2 + 26, avatarsTop + 54 + 26).near(30, 90, 220)) << "no eighth avatar";
  // The background starts at 22 and the avatars at 36, so 5 points into it there is nothing but
  // the ground colour.
  EXPECT_TRUE(probe(*image, 300, y1 + 99 + 22 + 5).near(0xf3, 0xed, 0xe2, 8)) << "the strip's ground";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(215, y1 + 6, 80, 20), 175, 154, 120)) << "小组介绍";
}

}  // namespace
}  // namespace group_profile_blocks_test
