// The tabbed contestant page on its own (the bus answered by a recorder): the header's player
// line, marks and counters, the tab the opener asks for, the upload kinds a template allows and
// their pickers, picked files published with the kind's post type and owner, the fan-message
// counter that counts only this player's messages, and the zone button. The declaration editor
// and the contestant's photo manager beside it: the declaration as one escaped query value,
// the refusal to delete every photo, the paging that stops, the grid's reloads and the upload
// overlay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TextView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/URLComponents.h"
#include "UI/Common/Views/RollingLabel.h"
#include "UI/Common/Views/TabrinBarItem.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinTitleButton.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/SingerCompetition/Controllers/SingerCompetitionMainController.h"
#include "UI/SingerCompetition/Controllers/SingerPhotoManageController.h"
#include "UI/SingerCompetition/Controllers/TelecomUserDetailController.h"
#include "UI/SingerCompetition/Controllers/WriteDeclarationController.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SingerRecordUploadView.h"
#include "UI/SingerCompetition/Views/TelecomUserDetailHeader.h"
#include "UI/Space/Controllers/WriteSpaceController.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace contest_tabbed_page_test {
namespace {

using base::Value;
// The signed-in user. A page opened for this id is the user's own and comes up in edit mode; the
// tests use 27120 for somebody else's page.
constexpr const char* kMe = "20001";
// The contest zone. It is passed in as the activity id and expected back in request addresses and
// as the second argument of uploads and deletions.
constexpr const char* kZone = "72080";

// The bus as the contest plug-in's place: every message recorded, the synchronous reads of a
// contestant's photos answered from `stored`.
class Bus : public MessageHandle {
 public:
  // The hook is ignored and nothing is reported back later: a test that wants a server reply sends
  // it to the controllers itself. Types other than the two photo reads get an empty value.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    if (type == kTaskMsgReadContestPhotos || type == kTaskMsgReadContestSisterMedia) return stored;
    return {};
  }
  // Returns the arguments of all messages of one type in the order they were sent, so tests can
  // count them and check their sequence.
  std::vector<Value> of(int type) const {
    std::vector<Value> out;
    for (const auto& [t, arg] : sent)
      if (t == type) out.push_back(arg);
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
  // An empty array by default, so a photo manager opened without preparation finds no stored
  // photos.
  Value stored = Value::array();
};

std::shared_ptr<DMTelecomUser> player(const std::string& id, int activityType) {
  auto p = base::make<DMTelecomUser>();
  p->entity = UserInfo::userInfoWithUserID(id, "林小歌", "");
  // Made to differ from the user id (20001 becomes 920001), so the two ids are never equal in a
  // test.
  p->activity_user_id = "9" + id;
  p->activity_type = activityType;
  p->school_name = "演示大学";
  p->depart_name = "音乐系";
  p->declaration = "唱给你听";
  return p;
}

// A stored photo (or video) post whose last part is the picture.
Value photoPost(const std::string& id, bool video = false) {
  // Wraps one post as the bus would return it. The file names are built from the id,
  // "/files/p1.jpg" and "/files/p1_s.jpg" for p1, and item type "5" marks a video where "3" marks
  // a photo.
  auto post = base::make<DMSpace>();
  post->messageId = id;
  auto part = ContentInfo::generateContentWithItem("", "/files/" + id + ".jpg", "/files/" + id + "_s.jpg", "",
                                                   video ? "5" : "3");
  post->contentArray = Value::array({Value(std::static_pointer_cast<base::Object>(part))});
  return Value(std::static_pointer_cast<base::Object>(post));
}

// Gives the pages a signed-in user, the recording bus and a picture for the camera, above an empty
// root page to which the tests pop back between rounds.
class ContestTabbedPageTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Drops any session left by an earlier test, so that the account set below goes into a fresh
    // one.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("小林")}}));
    bus_ = std::make_shared<Bus>();
    // Registered before any page is opened, because pages send requests while they are being
    // created.
    Global::registerMessageHandle(bus_);
    // Fills two lists in step: `immediate[i]` belongs to `toasts[i]`. A test that clears one and
    // then reads by index has to clear the other too.
    savedToasts_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool now) {
      toasts.push_back(text);
      immediate.push_back(now);
    });
    // The cameras the pickers open.
    camera_ = std::string(::testing::TempDir()) + "contest-tabbed-camera.png";
    gfx::ImageContext context(gfx::Size(40, 40), false, 1.0);
    context.setFillColor(gfx::Color::fromRGB255(200, 40, 40));
    context.fillRect(gfx::Rect(0, 0, 40, 40));
    // When the picture cannot be written, the assertion leaves SetUp here, before the settings
    // point to it and before the root page is shown.
    ASSERT_TRUE(context.writePng(camera_));
    base::Settings::set("camera_image", Value(camera_));
    // The video camera gets the still picture as well. The test that needs a real video sets this
    // again before it opens the page.
    base::Settings::set(DLCImagePickerController::kCameraVideoSetting, Value(camera_));
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    // Removes an alert that a test left open, since the presenter is shared and the next test
    // would find it as the current one.
    ui::AlertPresenter::resetForTesting();
    // The presenter set in SetUp captures `this` and must not outlive the fixture.
    ResourceHandler::setToastPresenter(std::move(savedToasts_));
    base::Settings::reset();
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }

  std::shared_ptr<TelecomUserDetailController> open(const Value& argument) {
    auto page = base::make<TelecomUserDetailController>();
    // The argument is applied before the page is pushed, so it is in place when the page appears.
    page->initWithJS(argument);
    nav_->pushViewController(page, false);
    settle();
    // No server answers here: the real-time request fails, as offline, and its loading
    // overlay (which holds the window's touches) goes.
    page->handleMessage(kTaskMsgContestPlayerRealtime, 1, Value::dictionary());
    settle();
    return page;
  }
  // Opens the page with a complete player record, so nothing has to be loaded first. The page
  // keeps working on the object passed in: tests change `p` or read its counters afterwards. No
  // `showRegion` is given, so the page has no zone button.
  std::shared_ptr<TelecomUserDetailController> openPlayer(const std::shared_ptr<DMTelecomUser>& p,
                                                          const std::string& activityTemplate = "26") {
    return open(Value::dictionary({{"telecomUser", Value(std::static_pointer_cast<base::Object>(p))},
                                   {"activityID", Value(kZone)},
                                   {"activityTemplate", Value(activityTemplate)}}));
  }
  // The cast result is used unchecked, so the page must already have a header of this type; that
  // holds after `open`.
  static TelecomUserDetailHeader& headerOf(const TelecomUserDetailController& page) {
    return *dynamic_cast<TelecomUserDetailHeader*>(page.singerDetailHeader());
  }
  // Null both when nothing is shown and when the current alert is not an action sheet, so it also
  // serves to check that no sheet came up.
  std::shared_ptr<ui::ActionSheet> sheet() const {
    return std::dynamic_pointer_cast<ui::ActionSheet>(ui::AlertPresenter::currentAlert());
  }
  // Lists the buttons by index, the cancel button included, so a comparison checks the wording and
  // the order together.
  static std::vector<std::string> titlesOf(const ui::ModalPanel& panel) {
    std::vector<std::string> out;
    for (int i = 0; i < panel.numberOfButtons(); ++i) out.push_back(panel.buttonTitleAtIndex(i));
    return out;
  }
  // Tells only that the text was shown at some time since the list was last cleared, not how often
  // or in what order.
  bool toasted(const std::string& text) const {
    return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
  }

  std::shared_ptr<Bus> bus_;
  std::vector<std::string> toasts;
  std::vector<bool> immediate;
  ResourceHandler::ToastPresenter savedToasts_;
  std::string camera_;
};

// ---- the page ----------------------------------------------------------------------------------

TEST_F(ContestTabbedPageTest, TheOwnPagesUploadButtonOffersTheKindsOfTheTemplate) {
  struct Case {
    const char* activityTemplate;    // its works: 26 photo+video+song, 10 song, 9 photo, 999 none
    std::vector<std::string> sheet;  // empty: no sheet
    bool camera;                     // the photo camera opened at once
  };
  // One allowed kind needs no question: "9" goes straight to the camera. With more than one choice
  // a sheet appears. "999" allows nothing, so neither may come up.
  const Case cases[] = {
      {"26", {"上传照片", "上传视频", "上传音乐", "上传语音", "取消"}, false},
      {"10", {"上传音乐", "上传语音", "取消"}, false},
      {"9", {}, true},
      {"999", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.activityTemplate);
    auto page = openPlayer(player(kMe, 208), c.activityTemplate);
    auto& header = headerOf(*page);
    ASSERT_TRUE(page->editMode());
    // The third button depends on who is looking: the owner sees the upload button, a visitor sees
    // the one for leaving a message.
    ASSERT_EQ(header.actionButton(2)->titleForState(ui::kControlStateNormal), "上传作品");
    header.actionItem(*header.actionButton(2));
    settle();
    auto shown = sheet();
    if (c.sheet.empty()) {
      EXPECT_FALSE(shown);
    } else {
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->title(), "选择类型");
      EXPECT_EQ(shown->tag(), TelecomUserDetailController::kWorkSheetTag);
      EXPECT_EQ(titlesOf(*shown), c.sheet);
      // "取消" picks nothing.
      EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("取消"));
      settle();
    }
    // Looked up in every round, so for the sheet rows it also proves that cancelling opened no
    // picker.
    auto picker = std::dynamic_pointer_cast<DLCImagePickerController>(nav_->presentedViewController());
    EXPECT_EQ(picker != nullptr, c.camera);
    if (picker) {
      EXPECT_EQ(picker->pickerType(), DLCImagePickerController::kCameraPhoto);
      EXPECT_FLOAT_EQ(picker->whRatio(), 1.2f);
      // The picker is closed before the page is popped; otherwise the next round would still find
      // it presented.
      nav_->dismissViewControllerAnimated(false);
      settle();
    }
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ContestTabbedPageTest, TheSheetsSongKindsOpenTheSongUploaderInTheirForm) {
  struct Case {
    const char* button;
    bool musicForm;  // the music-library form, else the recorder
  };
  // Template "10" allows songs only, and its sheet offers two ways to supply one. Both use the
  // same uploader, which differs just in the form it opens with.
  const Case cases[] = {{"上传音乐", true}, {"上传语音", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    auto page = openPlayer(player(kMe, 208), "10");
    // Called directly, without the header button, since the way from the button to the sheet is
    // covered by the test above.
    page->manageWorks();
    settle();
    ASSERT_TRUE(ui::AlertPresenter::tapAlertButton(c.button));
    settle();
    const auto& view = page->singerRecordUploadController()->recordView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isUploadMusic(), c.musicForm);
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ContestTabbedPageTest, AVideoFromTheSheetsCameraGoesUpAsTheContestsVideoWork) {
  // Replaces the still picture from SetUp with a real clip. TABRIN_SOURCE_DIR has to be set in the
  // environment, because a std::string cannot be made from a null pointer.
  base::Settings::set(DLCImagePickerController::kCameraVideoSetting,
                      Value(std::string(std::getenv("TABRIN_SOURCE_DIR")) +
                            "/tools/demo-server/fixtures/files/files/media/video.mp4"));
  auto page = openPlayer(player(kMe, 208), "26");
  page->manageWorks();
  settle();
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("上传视频"));
  // The camera and the hand-over run on their own after the tap, so the test waits for the upload
  // message to reach the bus.
  ASSERT_TRUE(env_.runUntil([&] { return !bus_->of(kTaskMsgUploadContestSisterWork).empty(); }));
  auto post = bus_->of(kTaskMsgUploadContestSisterWork).front()[0].objectAs<DMSpace>();
  ASSERT_TRUE(post);
  // The same values as the row {208, 5} in the table of the next test, here reached through the
  // sheet and the camera instead of a direct call.
  EXPECT_EQ(post->messageType, 212);
  EXPECT_EQ(post->owner, "208");
  EXPECT_EQ(post->contentArray[0].objectAs<ContentInfo>()->itemType, "5");
}

TEST_F(ContestTabbedPageTest, APickedFileIsPublishedWithTheContestsPostTypeAndOwner) {
  struct Case {
    int activityType;
    int itemType;
    int message;
    int postType;
    std::string owner;
  };
  // Activity type 207 publishes under its own message with the user's id as owner, while 208 uses
  // another message and the activity type itself as owner. Item type 3 is a photo and 5 a video,
  // and each pair has its own post type.
  const Case cases[] = {
      {207, 3, kTaskMsgUploadContestPhoto, 200, kMe},
      {207, 5, kTaskMsgUploadContestPhoto, 205, kMe},
      {208, 3, kTaskMsgUploadContestSisterWork, 210, "208"},
      {208, 5, kTaskMsgUploadContestSisterWork, 212, "208"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.postType);
    bus_->sent.clear();
    auto page = openPlayer(player(kMe, c.activityType));
    // Hands over a path as a picker would. No file is made at that path: only the message is
    // looked at.
    page->passSyncFile("/tmp/picked.file", c.itemType, 0);
    const auto sent = bus_->of(c.message);
    // Exactly one message, so a pick that published twice would fail here.
    ASSERT_EQ(sent.size(), 1u);
    // The argument is a pair: the post first, then the zone.
    ASSERT_EQ(sent[0].count(), 2u);
    EXPECT_EQ(sent[0][1].stringValue(), kZone);
    auto post = sent[0][0].objectAs<DMSpace>();
    ASSERT_TRUE(post);
    EXPECT_EQ(post->messageType, c.postType);
    EXPECT_EQ(post->owner, c.owner);
    ASSERT_EQ(post->contentArray.count(), 1u);
    auto item = post->contentArray[0].objectAs<ContentInfo>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemURL, "/tmp/picked.file");
    EXPECT_EQ(item->itemType, std::to_string(c.itemType));
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ContestTabbedPageTest, TheHeaderShowsThePlayersLineMarksAndCounters) {
  auto p = player("27120", 208);
  auto page = openPlayer(p);
  auto& header = headerOf(*page);
  EXPECT_FALSE(page->editMode());
  const std::vector<std::string> visitor = {"投Ta票", "帮Ta拉票", "给Ta留言", "关注Ta"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(header.actionButton(i)->titleForState(ui::kControlStateNormal), visitor[i]);
  EXPECT_FALSE(header.editButton()) << "only the owner edits the declaration";

  struct Case {
    int activityRound, round, gender;
    bool markShown, success, female;
  };
  // No mark in the first round. In round 3 a player who stands at 2 gets the plain mark, and one
  // who stands at 3 the highlighted one. Only gender 2 highlights the gender icon; 0 and 1 both
  // leave it plain.
  const Case marks[] = {
      {1, 0, 1, false, false, false},
      {3, 2, 2, true, false, true},
      {3, 3, 0, true, true, false},
  };
  for (const auto& c : marks) {
    p->activity_round = c.activityRound;
    p->round = c.round;
    p->gender = c.gender;
    // The header copies the values when it is called, so every change to `p` has to be followed by
    // another update before it can be seen.
    header.updateWithTelecomUser(*p);
    EXPECT_EQ(!header.stateImageView()->isHidden(), c.markShown) << c.activityRound << "/" << c.round;
    // The highlight is compared only when the mark is visible, as it means nothing on a hidden
    // one.
    if (c.markShown) {
      EXPECT_EQ(header.stateImageView()->isHighlighted(), c.success);
    }
    EXPECT_EQ(header.genderView()->isHighlighted(), c.female) << c.gender;
  }

  // All counters differ from each other, so two of them swapped in the header would be noticed.
  p->vote_count = 42;
  p->follow_count = 7;
  p->gift_count = 3;
  p->leave_count = 11;
  p->follow_flag = true;
  header.updateWithTelecomUser(*p);
  // The number of works is not taken from the player record but passed separately. It goes to the
  // first tab, ahead of the follow, gift and message counts.
  header.updateWithWorkCount(5);
  EXPECT_EQ(header.voteCountLabel()->text(), "42票");
  // School and department are joined with nothing between them.
  EXPECT_EQ(header.schoolLabel()->text(), "演示大学音乐系");
  EXPECT_EQ(header.signatureLabel()->text(), "唱给你听");
  const std::vector<std::string> counts = {"5", "7", "3", "11"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(header.tabButton(i)->subtitleLabel()->text(), counts[i]);
  EXPECT_TRUE(header.watchBtn()->isSelected());
  EXPECT_EQ(header.watchBtn()->titleForState(ui::kControlStateSelected), "已关注");

  // A name too long to sit beside the school line stops at 132 points; a short one keeps its own.
  struct Name {
    std::string name;
    bool cut;
  };
  const Name names[] = {{"林小歌", false}, {"林小歌林小歌林小歌林小歌", true}};
  for (const auto& n : names) {
    // A new entity in each round, because the name lives there and not on the player.
    p->entity = UserInfo::userInfoWithUserID("27120", n.name, "");
    header.updateWithTelecomUser(*p);
    const gfx::Rect name = header.nameLabel()->frame();
    if (n.cut) {
      EXPECT_DOUBLE_EQ(name.width(), TelecomUserDetailHeader::kLongNameWidth);
    } else {
      // A short name must be narrower than the limit yet not empty: a label of zero width would
      // also pass the first check.
      EXPECT_LT(name.width(), TelecomUserDetailHeader::kLongNameWidth);
      EXPECT_GT(name.width(), 0);
    }
    // The icon and the school line are placed from the right edge of the name, 5 and 25 points
    // further on, so both move along when the name is cut.
    EXPECT_DOUBLE_EQ(header.genderView()->frame().minX(), name.maxX() + 5);
    EXPECT_DOUBLE_EQ(header.schoolLabel()->frame().minX(), name.maxX() + 25);
  }
}

TEST_F(ContestTabbedPageTest, TheOpenersListTypeChoosesTheTabAndTheChosenTabIgnoresATap) {
  // Opened with a user id alone, without a player record. The template comes as a number here and
  // as a string elsewhere in these tests; the page has to read both.
  auto page = open(Value::dictionary({{"userID", Value("27120")},
                                      {"activityID", Value(kZone)},
                                      {"activityTemplate", Value(26)},
                                      {"defaultListType", Value(2)},
                                      {"showRegion", Value(true)}}));
  auto& header = headerOf(*page);
  EXPECT_EQ(page->activityCapbility(), 0x1C03);
  EXPECT_EQ(header.currentTabIndex(), 2);
  EXPECT_TRUE(header.tabButton(2)->isSelected());
  // The pointer is expected centred on the chosen tab from the start, without any tap.
  EXPECT_DOUBLE_EQ(header.pointerView()->center().x, header.tabButton(2)->center().x);
  // Loading the tab must not send the page back to its first one.
  page->loadCurrentTab();
  EXPECT_EQ(page->currentTabIndex(), 2);

  ASSERT_TRUE(driver_->tap(*header.tabButton(2)));
  settle();
  EXPECT_EQ(page->currentTabIndex(), 2);
  // The tap on another tab shows that the header does react to touches, so the unchanged tab above
  // was a decision and not a lost touch.
  ASSERT_TRUE(driver_->tap(*header.tabButton(1)));
  settle();
  EXPECT_EQ(header.currentTabIndex(), 1);
  EXPECT_EQ(page->currentTabIndex(), 1);
  EXPECT_FALSE(header.tabButton(2)->isSelected());
  EXPECT_DOUBLE_EQ(header.pointerView()->center().x, header.tabButton(1)->center().x);
}

TEST_F(ContestTabbedPageTest, TheZoneButtonWaitsForThePlayersRecordThenOpensTheZone) {
  // Only the user id is known here, so the page has no player record to open the zone from. The
  // button is there, but using it gives a toast and leaves the page on top.
  auto bare = open(Value::dictionary({{"userID", Value("27120")}, {"activityID", Value(kZone)},
                                      {"activityTemplate", Value("26")}, {"showRegion", Value(true)}}));
  const auto& items = bare->tabrinNavigationItem()->rightBarItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->title(), "Ta的赛区");
  bare->gotoRegion();
  // An ASSERT, because `immediate.back()` on the next line needs at least one entry.
  ASSERT_TRUE(toasted("数据加载中，请稍后..."));
  EXPECT_TRUE(immediate.back());
  EXPECT_EQ(nav_->topViewController(), bare);
  nav_->popToRootViewControllerAnimated(false);
  settle();

  auto p = player("27120", 208);
  // This page has both the flag and a loaded record with a zone name, and the same call now leads
  // to the contest's main page.
  p->show_name = "全国赛区";
  auto loaded = open(Value::dictionary({{"telecomUser", Value(std::static_pointer_cast<base::Object>(p))},
                                        {"activityID", Value(kZone)}, {"activityTemplate", Value("26")},
                                        {"showRegion", Value(true)}}));
  loaded->gotoRegion();
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<SingerCompetitionMainController>(nav_->topViewController()));
  nav_->popToRootViewControllerAnimated(false);
  settle();

  // Without the flag the opener gets no button, even though the record is complete.
  auto withoutZone = openPlayer(player("27120", 208));
  EXPECT_TRUE(withoutZone->tabrinNavigationItem()->rightBarItems().empty());
}

TEST_F(ContestTabbedPageTest, AFanMessageCountsOnlyWhenItsURLNamesThisPlayer) {
  auto p = player("27120", 208);
  p->leave_count = 4;
  auto page = openPlayer(p);
  struct Case {
    int type;
    int result;
    std::string owner;
    int count;
  };
  // Starting from 4, the two message types each add one, giving 5 and then 6. A message for 27121
  // and a failed one (result 1) leave it at 6. The expected counts build on each other, so the
  // order of the rows matters.
  const Case cases[] = {
      {kTaskMsgContestantMessage, 0, "27120", 5},
      {kTaskMsgContestantMessage207, 0, "27120", 6},
      {kTaskMsgContestantMessage, 0, "27121", 6},
      {kTaskMsgContestantMessage, 1, "27120", 6},
  };
  for (const auto& c : cases) {
    // The player is recognised by the id between "/user/" and "/personal" in the address of the
    // finished request. The other id differs only in its last digit.
    const std::string url = "https://api.example/20001/telecom/72080/user/" + c.owner + "/personal?x=1";
    Global::sendMessageToControllers(c.type, c.result, Value::dictionary({{"VxUploadModule_url", Value(url)}}));
    settle();
    // Checked in both places: the player record, which the page shares with this test, and the
    // text of the header's fourth tab.
    EXPECT_EQ(p->leave_count, c.count) << c.owner << " " << c.result;
    EXPECT_EQ(headerOf(*page).tabButton(3)->subtitleLabel()->text(), std::to_string(c.count));
  }

  // The message button opens the composer for this player's wall in this zone.
  page->leaveMessage();
  settle();
  auto composer = std::dynamic_pointer_cast<WriteSpaceController>(nav_->topViewController());
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->spaceMessageType(), 204);
  EXPECT_EQ(composer->activityId(), kZone);
}

// ---- the declaration ---------------------------------------------------------------------------

TEST_F(ContestTabbedPageTest, TheDeclarationTravelsAsOneQueryValueAndTheEditorAlwaysLeaves) {
  struct Case {
    std::string typed;
    std::string sent;  // "" : nothing sent
  };
  const std::string ninety(90, 'x');
  // Sent unescaped, the first text would end at "&" and read back as "a". The second loses the
  // space and line breaks at its ends but keeps the space inside. The third is empty after
  // trimming and sends nothing. Ninety units are exactly the limit and pass uncut.
  const Case cases[] = {
      {"a&b=c #1", "a&b=c #1"},
      {"  \n 唱+歌?好 \n", "唱+歌?好"},
      {" \n  ", ""},
      {ninety, ninety},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    bus_->sent.clear();
    auto editor = base::make<WriteDeclarationController>();
    editor->initWithJS(Value::dictionary({{"activityID", Value(kZone)}, {"declarationType", Value(0)}}));
    nav_->pushViewController(editor, false);
    settle();
    EXPECT_EQ(editor->maxLength(), 90);
    EXPECT_EQ(editor->tabrinNavigationItem()->title(), "我的宣言");
    EXPECT_TRUE(editor->tabrinNavigationItem()->rightBarItems().empty());
    auto& text = *editor->spaceTextContentTextView();
    text.setText(c.typed);
    // A typed line break is the send command here. Returning false keeps it out of the text, and
    // the rest of the round checks what was sent.
    EXPECT_FALSE(editor->shouldChangeTextInRange(text, {0, 0}, "\n"));
    settle();
    const auto sent = bus_->of(kTaskMsgContestDeclaration);
    if (c.sent.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      // Parsed back into parts, so the comparison is with the text a receiver would read, whatever
      // the escaping looks like in the raw address.
      URLComponents url(sent[0].stringValue());
      EXPECT_NE(url.relativePath().find("/20001/telecom/72080/user/update"), std::string::npos) << url.relativePath();
      // The fallback text keeps an absent parameter apart from one that is present but empty.
      EXPECT_EQ(url.paramaterValueForKey("declaration").value_or("<none>"), c.sent);
    }
    // Holds for the blank text as well: with nothing to send the editor still closes.
    EXPECT_NE(nav_->topViewController(), editor) << "the editor leaves";
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ContestTabbedPageTest, TypingPastNinetyUnitsCutsOnACharacterBoundary) {
  auto editor = base::make<WriteDeclarationController>();
  // The second way to set the editor up, with the zone alone instead of an argument dictionary.
  editor->initWithActivityID(kZone);
  nav_->pushViewController(editor, false);
  settle();
  auto& text = *editor->spaceTextContentTextView();
  text.setText(std::string(89, 'x') + "😀");  // 91 units: the emoji's two halves straddle the limit
  // The callback is called by hand, since the text was set by code and not typed. A cut at 90
  // units would leave half of the emoji, so all of it goes and 89 remain.
  editor->textViewDidChange(text);
  EXPECT_EQ(text.text(), std::string(89, 'x'));
}

// ---- the photo manager -------------------------------------------------------------------------

class ContestPhotoManagerTest : public ContestTabbedPageTest {
 protected:
  // The stored photos are read while the screen opens, so `bus_->stored` has to be filled before
  // this is called.
  std::shared_ptr<SingerPhotoManageController> openManager(int activityType) {
    auto screen = base::make<SingerPhotoManageController>();
    screen->initWithJS(Value::dictionary({{"activityID", Value(kZone)}, {"activityType", Value(activityType)}}));
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  // Acts on a tile as a touch would. It chooses the photo only while the screen is in edit mode,
  // so editMyPics has to come first.
  void choose(SingerPhotoManageController& screen, std::size_t index) {
    ASSERT_TRUE(screen.tileButton(index));
    screen.clickToDetailView(*screen.tileButton(index));
  }
  // Builds a server reply for one page of the list: the messages, and the `all` flag with which
  // the server says that nothing older is left.
  static Value page(std::initializer_list<const char*> ids, bool all) {
    Value messages = Value::array();
    for (const char* id : ids) messages.append(Value::dictionary({{"id", Value(id)}, {"message_type", Value(210)}}));
    return Value::dictionary({{"myspace", Value::dictionary({{"messages", messages}, {"all", Value(all)}})}});
  }
};

TEST_F(ContestPhotoManagerTest, DeletingNeedsAChoiceAndNeverTakesEveryPhoto) {
  bus_->stored = Value::array({photoPost("p1"), photoPost("p2"), photoPost("p3")});
  auto screen = openManager(208);
  ASSERT_EQ(screen->picArray().count(), 3u);
  // Edit mode stays on for all the rounds below; only the choice is reset between them.
  screen->editMyPics();
  struct Case {
    std::vector<std::size_t> chosen;
    std::string toast;                // "" none
    std::vector<std::string> deleted;  // message ids sent
  };
  // Three photos are stored. Choosing none and choosing all three both stop with a toast and
  // delete nothing. Choosing two sends one message for each, in the order they were chosen and not
  // in the order of the grid.
  const Case cases[] = {
      {{}, "亲,请选择要删除的照片!", {}},
      {{0, 1, 2}, "请确保至少有一张选手图片", {}},
      {{2, 0}, "", {"p3", "p1"}},
  };
  for (const auto& c : cases) {
    // The accessor gives a reference, so the assignment empties the screen's own list of chosen
    // photos.
    screen->selectPicArray() = Value::array();
    for (std::size_t i : c.chosen) choose(*screen, i);
    toasts.clear();
    immediate.clear();
    bus_->sent.clear();
    screen->commitDelete();
    if (c.toast.empty()) {
      EXPECT_TRUE(toasts.empty());
    } else {
      ASSERT_EQ(toasts.size(), 1u);
      EXPECT_EQ(toasts[0], c.toast);
      EXPECT_TRUE(immediate[0]);
    }
    std::vector<std::string> deleted;
    for (const auto& arg : bus_->of(kTaskMsgDeleteContestSisterWork)) {
      // Every deletion carries the message id first and the zone second.
      EXPECT_EQ(arg[1].stringValue(), kZone);
      deleted.push_back(arg[0].stringValue());
    }
    EXPECT_EQ(deleted, c.deleted);
    // Activity type 208 has its own delete message, so the one of the other contest must not be
    // sent.
    EXPECT_TRUE(bus_->of(kTaskMsgDeleteContestPhoto).empty());
  }

  // The server's refusal of the last photo says the same.
  toasts.clear();
  // Here the refusal comes from the server as a result code and not from the screen's own count,
  // for the case that its list is no longer up to date.
  Global::sendMessageToControllers(kTaskMsgDeleteContestPhoto, SingerPhotoManageController::kRefusedLastPhoto, Value());
  settle();
  EXPECT_TRUE(toasted("请确保至少有一张选手图片"));
}

TEST_F(ContestPhotoManagerTest, PagingGoesOnUntilTheListIsWholeOrAPageBringsNothingNew) {
  auto screen = openManager(208);
  // Nothing was stored, and opening the screen alone sends this request. It starts at 0, with
  // nothing known yet, and asks for 24 entries.
  auto asked = bus_->of(kTaskMsgContestSisterMediaOlder);
  ASSERT_EQ(asked.size(), 1u) << "the first page is asked at creation";
  URLComponents first(asked[0].stringValue());
  EXPECT_NE(first.relativePath().find("/20001/telecom/72080/user/messages/20001"), std::string::npos);
  EXPECT_EQ(first.paramaterValueForKey("flag").value_or(""), "0");
  EXPECT_EQ(first.paramaterValueForKey("activity_type").value_or(""), "208");
  EXPECT_EQ(first.paramaterValueForKey("before").value_or(""), "0");
  EXPECT_EQ(first.paramaterValueForKey("limit").value_or(""), "24");

  struct Case {
    int type;
    int result;
    Value reply;
    bool asksAgain;
  };
  // All rows go to one screen, so what earlier pages brought still counts: after a, b and then b,
  // c the page a, c holds nothing new and the asking stops. Without that rule a server that
  // repeats itself would be asked forever. The last row shows that a reply to the other request
  // type asks on even with a known id.
  const Case cases[] = {
      {kTaskMsgContestSisterMediaOlder, 0, page({"a", "b"}, false), true},
      {kTaskMsgContestSisterMediaOlder, 0, page({"b", "c"}, false), true},
      {kTaskMsgContestSisterMediaOlder, 0, page({"a", "c"}, false), false},  // nothing new
      {kTaskMsgContestSisterMediaOlder, 0, page({"d"}, true), false},        // the server says all
      {kTaskMsgContestSisterMediaOlder, 0, Value(), false},                  // the engine knows it is whole
      {kTaskMsgContestSisterMediaOlder, 1, page({"e"}, false), false},
      {kTaskMsgContestSisterMedia, 0, page({"a"}, false), true},             // the page's first page
  };
  for (const auto& c : cases) {
    bus_->sent.clear();
    Global::sendMessageToControllers(c.type, c.result, c.reply);
    settle();
    // The size is compared rather than just tested for emptiness, so one reply causing two
    // requests would fail as well.
    EXPECT_EQ(bus_->of(kTaskMsgContestSisterMediaOlder).size(), c.asksAgain ? 1u : 0u) << c.reply.description();
  }
}

TEST_F(ContestPhotoManagerTest, TheGridIsReadAgainWhenTheStoredListChanges) {
  struct Case {
    int activityType;
    int message;
    bool reloads;
  };
  // A 208 screen ignores the stored-photos message of the 207 contest, but a 207 screen reacts to
  // the media message of the other as well.
  const Case cases[] = {
      {208, kTaskMsgContestSisterMediaStored, true},
      {208, kTaskMsgContestSisterWorksStored, true},
      {208, kTaskMsgContestPhotosStored, false},
      {207, kTaskMsgContestPhotosStored, true},
      {207, kTaskMsgContestSisterMediaStored, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    bus_->stored = Value::array({photoPost("p1"), photoPost("p2")});
    auto screen = openManager(c.activityType);
    ASSERT_EQ(screen->picArray().count(), 2u);
    // Changing the stored list does not tell the screen anything. Only the message can make it
    // read again, so a count that falls from 2 to 1 proves the reload.
    bus_->stored = Value::array({photoPost("p1")});
    Global::sendMessageToControllers(c.message, 0, Value());
    settle();
    EXPECT_EQ(screen->picArray().count(), c.reloads ? 1u : 2u);
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ContestPhotoManagerTest, TilesMarkVideosAndTheViewerGetsEveryPicture) {
  bus_->stored = Value::array({photoPost("p1"), photoPost("v1", true)});
  auto screen = openManager(208);
  // Finds the video mark by comparing the image of each subview with the named one. The index must
  // belong to an existing tile, as the button is used unchecked.
  auto markOn = [&](std::size_t index) {
    for (const auto& sub : screen->tileButton(index)->subviews())
      if (auto image = std::dynamic_pointer_cast<ui::ImageView>(sub);
          image && image->image() == gfx::Image::named("storage_video_mark"))
        return true;
    return false;
  };
  EXPECT_FALSE(markOn(0));
  EXPECT_TRUE(markOn(1));

  struct Case {
    std::size_t index;
    const char* shownDefault;  // nullptr: none
  };
  // Index 1 is the second of the two posts. Index 5 lies past the end: the viewer still opens with
  // both pictures, but with none preselected.
  const Case cases[] = {{1, "/files/v1.jpg"}, {5, nullptr}};
  for (const auto& c : cases) {
    // Emptied in each round, so the last entry is the one caused by the call below.
    root_->results.clear();
    screen->browsePhotoFromIndex(c.index);
    settle();
    ASSERT_FALSE(root_->results.empty());
    const auto& shown = root_->results.back();
    EXPECT_EQ(shown.type, kTaskMsgBrowseResource);
    EXPECT_EQ(shown.arg["resources"].count(), 2u);
    if (c.shownDefault) {
      EXPECT_EQ(shown.arg["default"].objectAs<ContentInfo>()->itemURL, c.shownDefault);
    } else {
      EXPECT_FALSE(shown.arg["default"].isPresent());
    }
  }
}

TEST_F(ContestPhotoManagerTest, AddingFollowsTheContestAndWaitsForEditModeToEnd) {
  auto sister = openManager(208);
  sister->editMyPics();
  // While editing, adding is refused with a toast.
  sister->clickToAddNewPic();
  EXPECT_TRUE(toasted("亲,添加照片或视频需先取消编辑状态哦!"));
  // In edit mode, going back ends the editing and keeps the screen, which is why the add tile can
  // be tapped right after.
  sister->backToSetting();
  ASSERT_TRUE(driver_->tap(*sister->addTile()));
  settle();
  auto shown = sheet();
  ASSERT_TRUE(shown);
  EXPECT_EQ(titlesOf(*shown), (std::vector<std::string>{"上传照片", "上传视频", "取消"}));
  // The highlighted button is the cancel button, the third of the three.
  EXPECT_EQ(shown->destructiveButtonIndex(), 2);
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("取消"));
  settle();
  nav_->popToRootViewControllerAnimated(false);
  settle();

  // Only photos can be added here, so there is no choice of kinds to offer and the action sheet
  // must not appear.
  auto singer = openManager(207);
  singer->clickToAddNewPic();
  settle();
  EXPECT_FALSE(sheet()) << "the singer contest takes photos only: the camera-or-album menu";
}

TEST_F(ContestPhotoManagerTest, ASisterUploadShowsItsPercentAndTheSingersShowsNone) {
  struct Case {
    int activityType;
    int message;
    bool overlay;
  };
  const Case cases[] = {{208, kTaskMsgUploadContestSisterWork, true}, {207, kTaskMsgUploadContestPhoto, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.activityType);
    auto screen = openManager(c.activityType);
    screen->sendPhotoWithFilePath("/tmp/picked.jpg", 3);
    // The list of sent messages is not cleared between the rounds. The two rows use different
    // message types, so each finds only its own.
    const auto sent = bus_->of(c.message);
    ASSERT_FALSE(sent.empty());
    auto post = sent.back()[0].objectAs<DMSpace>();
    ASSERT_TRUE(post);
    EXPECT_EQ(post->messageType, c.activityType == 207 ? 200 : 210);
    EXPECT_EQ(screen->uploading(), c.overlay);
    EXPECT_EQ(!screen->progressHUD()->isHidden(), c.overlay);

    // Progress arrives with the percentage in the result code and the task id in the argument. The
    // 208 screen takes over both, while the 207 screen has to ignore the message, as it tracks no
    // upload.
    Global::sendMessageToControllers(54, 42, Value::dictionary({{"_job_task_id", Value("task-7")}}));
    settle();
    if (c.overlay) {
      EXPECT_EQ(screen->progressHUD()->labelText(), "已上传42%");
      EXPECT_EQ(screen->uploadingTaskID(), "task-7");
      // Leaving asks first; waiting keeps the screen.
      screen->backToSetting();
      settle();
      auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
      ASSERT_TRUE(alert);
      EXPECT_EQ(alert->message(), "您确定要取消上传吗？");
      EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("继续等待"));
      settle();
      EXPECT_EQ(nav_->topViewController(), screen);
    } else {
      EXPECT_TRUE(screen->uploadingTaskID().empty());
    }
    toasts.clear();
    // A result of 0 under the same message that started the upload ends it. Both contests then
    // show a single toast, and the uploading state is off before the screen is popped.
    Global::sendMessageToControllers(c.message, 0, Value());
    settle();
    EXPECT_EQ(toasts, std::vector<std::string>{"上传成功！"});
    EXPECT_FALSE(screen->uploading());
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

}  // namespace
}  // namespace contest_tabbed_page_test
