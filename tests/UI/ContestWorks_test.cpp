// A contestant's works: the work row in its kinds and modes and the song row's buttons alone;
// then, against the demo server, a visitor playing (one play count, none for a pause and a
// resume), liking and forwarding works, and replies of the wrong shape or for another player
// changing nothing; and the contestant marking the title song, refused deleting it, and
// deleting another work after the question.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Views/TabrinLabel.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Media/FileAudioBackend.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinButton.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"
#include "UI/SingerCompetition/Controllers/TelecomWorkListTabController.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SongListCell.h"
#include "UI/SingerCompetition/Views/SongOperationView.h"
#include "UI/SingerCompetition/Views/ContestWorkRow.h"
#include "UI/SingerCompetition/Views/TelecomWorkCell.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Weibo/Models/ShareObject.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace contest_works_test {
namespace {

using base::Value;
using controls_test::probe;

// Builds a work with a single content part, the shape the row views are fed with. The id also
// gives the file id, so "901" carries "f901". The count of 7 is what the row test later finds as
// the like button's title, and the default name has an extension so that its removal can be seen.
std::shared_ptr<DMPersonalSpace> work(const std::string& id, const char* itemType, const std::string& owner = "20002",
                                      const char* name = "晴天.mp3") {
  auto part = base::make<ContentInfo>();
  part->itemType = itemType;
  part->name = name;
  part->contentItem = "f" + id;
  part->itemURL = "/files/contest/song1.mp3";
  auto w = base::make<DMPersonalSpace>();
  w->messageId = id;
  w->owner = owner;
  w->setTime("1700031900000");
  w->commendationCount = 7;
  w->contentArray = Value::array({Value(part)});
  return w;
}

// Compares the image set for the normal state with a fresh lookup by name, so a test can name the
// picture it expects without looking at pixels. Images set for other states are not looked at.
bool shows(const ui::Button& button, const char* image) {
  return button.imageForState(ui::kControlStateNormal) == gfx::Image::named(image);
}

// ---- the rows alone --------------------------------------------------------------------------

class RowDelegate : public TelecomWorkCellDelegate, public SongListCellDelegate {
 public:
  // The two delegate interfaces have methods of the same names that differ in the cell type alone,
  // so one object serves both kinds of row. Both sets write the same words, and a test compares
  // one string that holds which callbacks came and in what order.
  void didPressLoveButton(TelecomWorkCell&) override { log += "love;"; }
  void didPressForwardButton(TelecomWorkCell&) override { log += "forward;"; }
  void didPressExpandButton(TelecomWorkCell&) override { log += "expand;"; }
  void didPressMainSongButton(TelecomWorkCell&) override { log += "main;"; }
  void didPressDeleteButton(TelecomWorkCell&) override { log += "delete;"; }
  void didPressLoveButton(SongListCell&) override { log += "love;"; }
  void didPressForwardButton(SongListCell&) override { log += "forward;"; }
  void didPressExpandButton(SongListCell&) override { log += "expand;"; }
  void didPressMainSongButton(SongListCell&) override { log += "main;"; }
  void didPressDeleteButton(SongListCell&) override { log += "delete;"; }
  // Grows with each callback until a test clears it; the tests clear it before the presses they
  // check, because one delegate is shared by all cases of a table.
  std::string log;
};

using ContestWorkRowsTest = controls_test::ControlsTest;

// Edit mode and the singer flag are constructor arguments of the cell, so each case builds its own
// cell instead of updating a shared one.
TEST_F(ContestWorkRowsTest, TheWorkRowByKindAndMode) {
  struct Case {
    const char* itemType;
    bool edit, singer;
    // The expected row height in points: 67 for a song, 140 for a photo, a video or a file.
    double height;
    // A row shows either the play button or the thumbnail, so playShown decides the check of both.
    // The mark is expected on videos only.
    bool playShown, markShown;
    const char* kind;
    const char* expandImage;  // nullptr: a forward button instead
    const char* pressed;      // what the right-most button tells the delegate
  };
  // In view mode the right-most button forwards whatever the kind is. In edit mode it opens the
  // bubble for a song of a singer and deletes at once otherwise, so the same song "4" appears with
  // "expand;" and with "delete;".
  const Case cases[] = {
      {"4", false, true, 67, true, false, "歌曲", nullptr, "forward;"},
      {"3", false, true, 140, false, false, "照片", nullptr, "forward;"},
      {"5", false, false, 140, false, true, "视频", nullptr, "forward;"},
      {"7", false, true, 140, false, false, "文件", nullptr, "forward;"},
      {"4", true, true, 67, true, false, "歌曲", "tabrin_common_activity_extend_btn", "expand;"},
      {"4", true, false, 67, true, false, "歌曲", "tabrin_common_activity_content_delete_btn", "delete;"},
      {"5", true, true, 140, false, true, "视频", "tabrin_common_activity_content_delete_btn", "delete;"},
  };
  auto delegate = std::make_shared<RowDelegate>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.itemType) + (c.edit ? " edit" : "") + (c.singer ? " singer" : ""));
    auto w = work("901", c.itemType);
    auto cell = base::make<TelecomWorkCell>(c.edit, c.singer, 320, TelecomWorkCell::kIdentifier);
    cell->setDelegate(delegate);
    // The frame takes the height the class computes for this very work. The layout that follows
    // depends on it, and so do the button positions checked further down.
    cell->setFrame(gfx::Rect(0, 0, 320, TelecomWorkCell::cellHeight(*w)));
    cell->updateWithData(w, false, false);
    cell->layoutIfNeeded();
    EXPECT_EQ(TelecomWorkCell::cellHeight(*w), c.height);
    EXPECT_EQ(cell->playBtn()->isHidden(), !c.playShown);
    EXPECT_EQ(cell->thumbnailView()->isHidden(), c.playShown);
    EXPECT_EQ(cell->tagView()->isHidden(), !c.markShown);
    // Looks for the fragment alone, for example "上传了歌曲" for kind "4", so the rest of the label,
    // whatever it says about the time, does not matter here.
    EXPECT_EQ(cell->timeLabel()->text().find("上传了" + std::string(c.kind)) != std::string::npos, true)
        << cell->timeLabel()->text();
    EXPECT_EQ(cell->loveBtn()->titleForState(ui::kControlStateNormal), "7");
    EXPECT_EQ(cell->loveBtn()->isEnabled(), !c.edit) << "one's own works are not liked";
    // The bubble needs both flags. The last case, an edited video of a singer, therefore has one
    // as well, although its right-most button deletes instead of opening it.
    EXPECT_EQ(cell->operationView() != nullptr, c.edit && c.singer);
    // The expand and the forward button exclude each other. The assertion comes before the button
    // is used, since a missing one would be a null pointer.
    if (c.expandImage) {
      ASSERT_TRUE(cell->expandBtn());
      EXPECT_FALSE(cell->forwardBtn());
      EXPECT_TRUE(shows(*cell->expandBtn(), c.expandImage));
      delegate->log.clear();
      cell->expandBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    } else {
      ASSERT_TRUE(cell->forwardBtn());
      EXPECT_FALSE(cell->expandBtn());
      EXPECT_EQ(cell->forwardBtn()->titleForState(ui::kControlStateNormal), "转发");
      delegate->log.clear();
      cell->forwardBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    }
    // Comparing the whole log, not searching it, also shows that one press told the delegate one
    // thing and nothing more.
    EXPECT_EQ(delegate->log, c.pressed);
    if (c.playShown) {
      EXPECT_EQ(cell->playBtn()->titleForState(ui::kControlStateNormal), "晴天") << "the name without its extension";
      // The buttons stay in the first 67 points of a song row.
      EXPECT_EQ(cell->loveBtn()->frame().midY(), 32 + (67 - 32 - 6) / 2.0);
    }
  }
}

TEST_F(ContestWorkRowsTest, TheSongRowsButtonsByListAndTheBubble) {
  struct Case {
    // The two flags go to the cell's constructor: the list is being edited, and the works are the
    // viewer's own.
    bool edit, myself;
    bool forward, forwardEnabled, loveEnabled;
    // What the row's 320 points leave for the title once the buttons beside it are taken off.
    double playWidth;
  };
  // The widths come to 212, 220 and 240. Another person's row has live like and forward buttons,
  // one's own in view mode has both but disabled, and the edited row has no forward button and a
  // narrower one of 30 points in its place.
  const Case cases[] = {
      {false, false, true, true, true, 320 - 50 - 4 - 50 - 4},
      {false, true, true, false, false, 320 - 50 - 50},
      {true, true, false, false, false, 320 - 30 - 50},
  };
  auto delegate = std::make_shared<RowDelegate>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edit ? "edit" : "view") + (c.myself ? " own" : " other"));
    auto cell = base::make<SongListCell>(c.edit, c.myself, 320, SongListCell::kIdentifier);
    cell->setDelegate(delegate);
    // The selected height is used from the start, so the frame already has room for the bubble
    // that is opened below.
    cell->setFrame(gfx::Rect(0, 0, 320, SongListCell::cellSelectedHeight()));
    // The first flag says that the work is the title song. It selects the title and gives the
    // bubble's button the text kIsMainTitle; the later update with false must undo both.
    cell->updateWithData(work("902", "4"), true, false);
    EXPECT_EQ(cell->forwardBtn() != nullptr, c.forward);
    if (c.forward) {
      EXPECT_EQ(cell->forwardBtn()->isEnabled(), c.forwardEnabled);
    }
    EXPECT_EQ(cell->loveBtn()->isEnabled(), c.loveEnabled);
    EXPECT_EQ(cell->playBtn()->frame().width(), c.playWidth);
    EXPECT_TRUE(cell->playBtn()->isSelected()) << "the title song's title";
    EXPECT_EQ(cell->playBtn()->titleForState(ui::kControlStateNormal), "晴天");
    // Outside edit mode the cell has no bubble at all, so the checks that follow would work on a
    // null pointer.
    if (!c.edit) {
      EXPECT_FALSE(cell->operationView());
      continue;
    }
    ASSERT_TRUE(cell->operationView());
    EXPECT_TRUE(cell->operationView()->isHidden());
    EXPECT_EQ(cell->operationView()->mainSongBtn()->titleForState(ui::kControlStateNormal), SongOperationView::kIsMainTitle);
    delegate->log.clear();
    // One press has two effects to check: the delegate is told, and the cell shows its bubble by
    // itself, without waiting for a reload of the table.
    cell->expandBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    EXPECT_FALSE(cell->operationView()->isHidden()) << "the bubble opens at once";
    cell->operationView()->mainSongBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    cell->operationView()->deleteBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    // Three presses give three words in their order, so the bubble's two buttons are wired to
    // different callbacks and the expand button reported once.
    EXPECT_EQ(delegate->log, "expand;main;delete;");
    // Filling the same cell with another work stands for its reuse by the table. The bubble must
    // close and the title mark must go, or a recycled row would show the state of the row before
    // it.
    cell->updateWithData(work("903", "4"), false, false);
    EXPECT_TRUE(cell->operationView()->isHidden());
    EXPECT_EQ(cell->operationView()->mainSongBtn()->titleForState(ui::kControlStateNormal), SongOperationView::kSetMainTitle);
    EXPECT_FALSE(cell->playBtn()->isSelected());
  }
}

constexpr const char* kZone = "72073";    // a singer-contest zone
constexpr const char* kSinger = "20002";  // plays in it with three photos and two songs

// The page with the works list in its first slot.
class WorksPage : public SingerDetailViewController {
 public:
  // Handed out through the override below. open() sets it before the page is initialised, so a
  // read during set-up already gets the value the test wants.
  int capability = 0x1C00;
  int activityCapbility() const override { return capability; }
  // The tab class is looked up by its registered name. Any index but 0 gets null, so the works
  // list is the single tab class this page offers.
  const base::Class* tabControllerClassAtIndex(int index) const override {
    return index == 0 ? base::Class::named("TelecomWorkListTabController") : nullptr;
  }
};

// ---- the list with replies made here -----------------------------------------------------------

class RecordingHandle : public MessageHandle {
 public:
  // Keeps the request and returns an empty value without using the hook, so no reply comes by
  // itself. The tests play the server by calling handleMessage on the tab with results of their
  // own.
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  // Adds the comparison's result, 0 or 1, for each recorded request, and gives 0 when nothing of
  // that type was sent.
  int count(int type) const {
    int n = 0;
    for (const auto& s : sent) n += s.type == type;
    return n;
  }
  struct Sent {
    int type;
    base::Value arg;
  };
  // In the order of sending, which firstPageURL() relies on when it takes the first match.
  std::vector<Sent> sent;
};

// Runs the works list without a server: open() shows the page and waits for its first request,
// then a test hands replies straight to the tab. page() and post() build those replies.
class ContestWorksListTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    // Collects the results that reach the root; the guest test counts its login prompts there.
    root_ = base::make<controls_test::RecordingScreen>();
    // After the session, which brings the core's own handler.
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
  }
  // The test's own references to the page and the tab go first, and the tasks still waiting are
  // run out after that. The root, the globals and the session follow, so that the next test starts
  // from none of them.
  void TearDown() override {
    page_.reset();
    tab_.reset();
    env_.fastForwardUntilNoTasksRemain(60);
    root_.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  // The viewer, and the singer's page open on the works.
  void open(const std::string& viewer, int capability = 0x1C00) {
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", viewer}}));
    // Viewer "0" gets an account but no student. That is how the guest test reaches the state in
    // which a like leads to a login prompt instead of a request.
    if (viewer != "0") CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", viewer}, {"name", "看客"}}));
    auto player = base::make<DMTelecomUser>();
    // The page belongs to kSinger whoever looks at it. The viewer alone therefore decides whether
    // the list is one's own (viewer "20002") or another's (viewer "20001").
    player->entity = UserInfo::userInfoWithUserID(kSinger, "演示同学乙", "");
    player->activity_type = 207;
    page_ = base::make<WorksPage>();
    page_->capability = capability;
    page_->initWithTelecomUser(player, kZone);
    page_->view()->setFrame(window_->bounds());
    window_->addSubview(page_->view());
    // The tab is fetched after it was selected, and the cast gives null if the page made a tab of
    // another class; the assertion catches that.
    page_->didSelectTabAtIndex(0);
    tab_ = std::dynamic_pointer_cast<TelecomWorkListTabController>(page_->tabControllerAtIndex(0));
    ASSERT_TRUE(tab_);
    // The replies built by page() quote the URL of this request, so it must have been sent first.
    // A fatal assertion leaves this helper but not the test, which is why the callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(env_.runUntil([&] { return !firstPageURL().empty(); }, 10));
  }
  // Gives the first request for a page, not the latest, and an empty string while there is none. A
  // test that opens a second page has to clear the record before that.
  std::string firstPageURL() const {
    for (const auto& s : handle_->sent)
      if (s.type == kTaskMsgContestSisterWorks) return s.arg.stringValue();
    return {};
  }
  // A reply as the tab receives it: the URL of the request it answers, and the messages. With all
  // set to true the list takes it as the last page and reports noMoreData().
  Value page(const Value& messages, bool all = false) const {
    return Value::dictionary({{"VxUploadModule_url", firstPageURL()},
                              {"myspace", Value::dictionary({{"messages", messages}, {"all", all}})}});
  }
  // A post as the server sends it: the file is an item of kind 7 carrying its object.
  static Value post(const std::string& id, const char* itemType, int messageType = 201) {
    // The object travels as JSON text inside the item, not as a nested value. The kind is inserted
    // without quotes, so post("11", "4") has "file_id":"f11" and the number "type":4.
    const std::string object = base::format("{\"file_id\":\"f%@\",\"uri\":\"/files/a.mp3\",\"type\":%@,\"name\":\"a.mp3\"}", id, itemType);
    // No like count is given, so the works made from a post start at 0, which the like test relies
    // on. The default message type goes with songs; the photo posts pass 200.
    return Value::dictionary(
        {{"message", id},
         {"owner", kSinger},
         {"message_type", messageType},
         {"content", Value::dictionary({{"publisher", kSinger},
                                        {"time", "1700031900000"},
                                        {"content", Value::array({Value::dictionary(
                                                        {{"type", 7}, {"item", "f" + id}, {"object_data", object}})})}})}});
  }
  // The works are in section 0. The row that says the list is empty is in section 1 and does not
  // count here.
  std::size_t rows() const { return page_->tableView()->numberOfRowsInSection(0); }

  std::shared_ptr<RecordingHandle> handle_ = std::make_shared<RecordingHandle>();
  std::shared_ptr<controls_test::RecordingScreen> root_;
  std::shared_ptr<WorksPage> page_;
  std::shared_ptr<TelecomWorkListTabController> tab_;
};

// The page is opened twice in one test, first by the contestant and then by a visitor, and just
// the text of the empty row may differ.
TEST_F(ContestWorksListTest, AnEmptyListSaysWhoseItIsInOneShortRow) {
  const struct {
    const char* viewer;
    const char* text;
  } cases[] = {{kSinger, TelecomWorkListTabController::kOwnEmptyText}, {"20001", TelecomWorkListTabController::kOtherEmptyText}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewer);
    ASSERT_NO_FATAL_FAILURE(open(c.viewer));
    // The record is cleared at the end of each round, so the count is 1 for the second viewer too.
    EXPECT_EQ(handle_->count(kTaskMsgContestSisterWorks), 1) << "the first page is asked for once";
    EXPECT_TRUE(tab_->noMoreData()) << "until the first page answers";
    // A result other than 0 is a failure, and this reply brings the URL and no messages. The list
    // stays empty, but the tab must accept that the request is over.
    tab_->handleMessage(kTaskMsgContestSisterWorks, 1, Value::dictionary({{"VxUploadModule_url", firstPageURL()}}));
    EXPECT_FALSE(tab_->noMoreData()) << "a failed page lets the user pull again";
    EXPECT_EQ(tab_->dataEmptyString().value_or(""), c.text);
    // The empty text takes a single row of 60 points in section 1, lower than a work row of either
    // height.
    EXPECT_EQ(page_->tableView()->numberOfRowsInSection(1), 1u);
    EXPECT_EQ(page_->tableView()->rectForRowAtIndexPath(ui::IndexPath(1, 0)).height(), 60);
    // The old view leaves the window before the next page is added, and the record is emptied so
    // that firstPageURL() cannot return the previous viewer's request.
    page_->view()->removeFromSuperview();
    handle_->sent.clear();
  }
}

TEST_F(ContestWorksListTest, UploadsGoOnTopByCapabilityAndLikesCountOnce) {
  // Opened with a capability different from the other tests' default; under this one an uploaded
  // photo adds no row.
  ASSERT_NO_FATAL_FAILURE(open(kSinger, 0x800));
  tab_->handleMessage(kTaskMsgContestSisterWorks, 0, page(Value::array({post("11", "4"), post("12", "4")}), true));
  ASSERT_EQ(rows(), 2u);
  EXPECT_TRUE(tab_->noMoreData());
  // A photo does not count as a work of a songs-only template; a song goes on top.
  const struct {
    // The rows are the total after the upload, so they build on each other: 2 works from the page,
    // still 2 after the photo, 3 after the song.
    int type;
    Value post;
    std::size_t rows;
  } uploads[] = {{kTaskMsgUploadContestPhoto, post("13", "3", 200), 2},
                 {kTaskMsgUploadContestSong, post("14", "4", 201), 3}};
  for (const auto& u : uploads) {
    // The reply to an upload carries one post under its own key, not a list of messages as a page
    // does.
    tab_->handleMessage(u.type, 0, Value::dictionary({{"spacemessage", u.post}}));
    EXPECT_EQ(rows(), u.rows) << u.post.description();
  }
  EXPECT_EQ(std::dynamic_pointer_cast<DMPersonalSpace>(tab_->dataArray()[0])->messageId, "14");

  // A like's result raises the count of its work only; a title-song URL without digits changes nothing.
  auto liked = std::dynamic_pointer_cast<DMPersonalSpace>(tab_->dataArray()[1]);
  // After the upload the works stand in the order 14, 11, 12. Row 1 is thus work "11", the one the
  // praise URL below names.
  const int before = liked->commendationCount;
  // The reply has no count and no id of its own, so the work is found from the URL: the last part
  // of the path, "11", without the query after it.
  tab_->handleMessage(kTaskMsgContestPraise, 0,
                      Value::dictionary({{"VxUploadModule_url", "https://h/9/campus/myspace/praise/space_message/11?version=1"}}));
  EXPECT_EQ(liked->commendationCount, before + 1);
  EXPECT_EQ(liked->commendationFlag, "true");
  // Row 2 is work "12", whose post had no count. It must stay at 0, or the like was added to more
  // than its own work.
  EXPECT_EQ(std::dynamic_pointer_cast<DMPersonalSpace>(tab_->dataArray()[2])->commendationCount, 0);
  // A known title song is set first, so that a change would show. The reply's URL has "x1" where
  // the song's id belongs, and the value must stay "12".
  page_->telecomUser()->music_message_id = "12";
  tab_->handleMessage(kTaskMsgContestTitleSong, 0, Value::dictionary({{"VxUploadModule_url", "https://h/9/telecom/music/x1/titlesong"}}));
  EXPECT_EQ(page_->telecomUser()->music_message_id, "12");
}

TEST_F(ContestWorksListTest, AGuestsLikeAsksForALoginInstead) {
  ASSERT_NO_FATAL_FAILURE(open("0"));
  tab_->handleMessage(kTaskMsgContestSisterWorks, 0, page(Value::array({post("11", "3", 200)})));
  ASSERT_EQ(rows(), 1u);
  // The row needs to be laid out before its cell can be asked for and pressed.
  page_->tableView()->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<TelecomWorkCell>(page_->tableView()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  cell->loveBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  // Lets everything that the press queued run first. Without it the count of 0 below could hold
  // merely because the request was still on its way.
  env_.runUntilIdle();
  EXPECT_EQ(handle_->count(kTaskMsgContestPraise), 0);
  int prompts = 0;
  // The prompt arrives at the root screen as a result of its own type; one press must give exactly
  // one.
  for (const auto& r : root_->results) prompts += r.type == kTaskMsgGuestRefused;
  EXPECT_EQ(prompts, 1);
}

// ---- the list against the demo server --------------------------------------------------------

class ContestWorksTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoAppTest::SetUp());
    // Plays into a file in the app's own folder, so the test needs no sound device. It is made the
    // current backend before any test opens the page and starts a song.
    auto backend = std::make_shared<media::FileAudioBackend>();
    backend->setPlaybackSink(core.task().appRoot() + "/sink.pcm");
    media::AudioBackend::setCurrent(backend);
  }
  void TearDown() override {
    // The players are dropped while the backend they play through is still the current one. The
    // backend is cleared last, after the app is gone.
    AudioPlayerManager::resetAudioPlayerManagers();
    DemoAppTest::TearDown();
    media::AudioBackend::setCurrent(nullptr);
  }

  // Opens the singer's page on the works and waits for the first page of them.
  void openWorks() {
    auto player = base::make<DMTelecomUser>();
    player->entity = UserInfo::userInfoWithUserID(kSinger, "演示同学乙", "");
    player->activity_type = 207;
    player->activity_id = kZone;
    page = base::make<WorksPage>();
    page->initWithTelecomUser(player, kZone);
    app.navigation()->pushViewController(page, false);
    settle();
    page->didSelectTabAtIndex(0);
    tab = std::dynamic_pointer_cast<TelecomWorkListTabController>(page->tabControllerAtIndex(0));
    ASSERT_TRUE(tab);
    // The demo contestant has three photos and two songs, so five works mean that the first page
    // has arrived.
    ASSERT_TRUE(waitFor([&] { return tab->dataArray().size() >= 5; }));
    settle();
    table()->layoutIfNeeded();
  }
  LoadMoreFooteredView* table() const { return page->tableView(); }
  // Looks the work up again on each call. A row number is good only until the list changes: after
  // a deletion the same number can mean the next work.
  std::shared_ptr<DMPersonalSpace> workAt(std::size_t row) const {
    return std::dynamic_pointer_cast<DMPersonalSpace>(tab->dataArray()[row]);
  }
  // The kind is read from the last content part, so a work must have at least one. It is stored as
  // text and goes through Value to become a number, "4" giving 4.
  int typeAt(std::size_t row) const { return Value(workAt(row)->contentArray[workAt(row)->contentArray.count() - 1].objectAs<ContentInfo>()->itemType).intValue(); }
  // The rows come in ascending order. The tests find the songs and photos this way and do not
  // depend on how the server mixes them.
  std::vector<std::size_t> rowsOf(int itemType) const {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < tab->dataArray().size(); ++i)
      if (typeAt(i) == itemType) rows.push_back(i);
    return rows;
  }
  // The row's cell, scrolled into view.
  std::shared_ptr<TelecomWorkCell> cellAt(std::size_t row) {
    table()->scrollToRowAtIndexPath(ui::IndexPath(0, row), ui::TableViewScrollPosition::Middle, false);
    table()->layoutIfNeeded();
    // Scrolling and reloading can give a cell to another row, so a step that follows one of them
    // should ask again instead of keeping the pointer.
    return std::dynamic_pointer_cast<TelecomWorkCell>(table()->cellForRowAtIndexPath(ui::IndexPath(0, row)));
  }
  void press(ui::Button* button) {
    // On a null button this ends press() with a failure but lets the test run on, so the caller's
    // next wait is likely to fail as well.
    ASSERT_TRUE(button);
    button->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  }
  // The path starts with the viewer's id, not the owner's: user 20001 playing a song gives
  // "/20001/telecom/music/", then the song's id and "/playcount".
  std::string musicPath(const std::string& id, const char* what) const {
    return "/" + CampusSingleton::sharedInstance()->currentUserID() + "/telecom/music/" + id + "/" + what;
  }

  std::shared_ptr<WorksPage> page;
  std::shared_ptr<TelecomWorkListTabController> tab;
};

TEST_F(ContestWorksTest, AVisitorPlaysLikesAndForwardsAndStrayRepliesChangeNothing) {
  logIn("20001");
  // Drops the requests made by the launch and the login, so the counts below belong to the works
  // page alone.
  core.server().clearRequests();
  ASSERT_NO_FATAL_FAILURE(openWorks());
  // Kept for the end of the test as well, where its target is turned into the URLs of the stray
  // replies.
  const auto asked = requestsTo("/20001/telecom/72073/user/messages/20002");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("flag"), "1");
  EXPECT_EQ(asked[0].queryValue("activity_type"), "207");
  EXPECT_EQ(asked[0].queryValue("after"), "1");
  EXPECT_EQ(asked[0].queryValue("limit"), "24");
  const auto songs = rowsOf(ContentInfo::kMusic);
  const auto photos = rowsOf(ContentInfo::kPicture);
  ASSERT_EQ(songs.size(), 2u);
  ASSERT_EQ(photos.size(), 3u);

  // Heights by kind; the screen as the visitor sees it, with the first song's row on top.
  for (std::size_t row : {songs[0], photos[0]})
    EXPECT_EQ(table()->rectForRowAtIndexPath(ui::IndexPath(0, row)).height(), row == songs[0] ? 67 : 140);
  {
    table()->setContentOffset(gfx::Point(0, table()->rectForRowAtIndexPath(ui::IndexPath(0, songs[0])).minY()), false);
    table()->layoutIfNeeded();
    settle(5.0);  // the launch's news banner goes
    auto song = std::dynamic_pointer_cast<TelecomWorkCell>(table()->cellForRowAtIndexPath(ui::IndexPath(0, songs[0])));
    ASSERT_TRUE(song);
    auto image = controls_test::renderScreen("contest-works");
    ASSERT_TRUE(image);
    // A point 10 right and 40 down inside the row. Converting to a null view gives window
    // coordinates, which are those of the rendered picture.
    const gfx::Rect line = song->convertRectToView(gfx::Rect(10, 40, 1, 1), nullptr);
    EXPECT_TRUE(probe(*image, line.minX() + 0.5, line.minY()).near(238, 238, 238, 12))
        << "the timeline " << probe(*image, line.minX() + 0.5, line.minY());
    const gfx::Rect forward = song->forwardBtn()->convertRectToView(song->forwardBtn()->bounds(), nullptr);
    // Half a point in from the left edge, at half the height, lies on the button's thin frame and
    // away from its title.
    EXPECT_TRUE(probe(*image, forward.minX() + 0.5, forward.midY()).near(226, 207, 185, 30))
        << "the forward button's frame " << probe(*image, forward.minX() + 0.5, forward.midY());
    EXPECT_TRUE(controls_test::hasInk(*image, song->playBtn()->convertRectToView(song->playBtn()->bounds(), nullptr), 65, 65, 65, 40))
        << "the song's title";
  }

  // Playing another person's song counts once; a pause and a resume count nothing more.
  std::vector<Value> posted;
  // The handler writes into posted by reference. The vector is declared before the token, so the
  // token is destroyed first when the test ends.
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, AudioPlayerManager::kPlayMusicNotification, nullptr,
      [&](const base::Notification& n) { posted.push_back(n.userInfo); });
  auto song = cellAt(songs[0]);
  ASSERT_TRUE(song);
  // The identifier links the row with the player. The cell, the function that builds it from the
  // work and the posted notification must agree on it.
  const std::string playedIdentifier = song->identifier();
  EXPECT_EQ(playedIdentifier, contest_work_row::workIdentifier(*workAt(songs[0])));
  auto music = AudioPlayerManager::defaultMusicPlayerManager();
  const std::string counted = musicPath(workAt(songs[0])->messageId, "playcount");
  press(cellAt(songs[0])->playBtn());
  ASSERT_TRUE(waitFor([&] { return music->isPlaying(); }));
  // One message of this type is the play being reported; the number of requests is checked again
  // after the pause and the resume.
  EXPECT_TRUE(waitFor([&] { return watch->count(kTaskMsgContestWorkPlaying) == 1; }));
  ASSERT_EQ(posted.size(), 1u);
  for (const char* key : {"name", "identifier", "url", "disable_loop"}) EXPECT_TRUE(posted[0][key].isPresent()) << key;
  EXPECT_EQ(posted[0]["identifier"].stringValue(), playedIdentifier);
  // The row asks for a playback that does not loop.
  EXPECT_TRUE(posted[0]["disable_loop"].boolValue());
  EXPECT_TRUE(shows(*cellAt(songs[0])->playBtn(), "singer_songcell_stop"));
  // The second press on the same button pauses, and the row goes back to the play picture. The
  // cell is fetched again for each look.
  press(cellAt(songs[0])->playBtn());
  ASSERT_TRUE(waitFor([&] { return !music->isPlaying(); }));
  EXPECT_TRUE(shows(*cellAt(songs[0])->playBtn(), "singer_songcell_play"));
  press(cellAt(songs[0])->playBtn());
  ASSERT_TRUE(waitFor([&] { return music->isPlaying(); }));
  // Gives a second count request the time to arrive. Without the wait, the check for a single one
  // could pass too early.
  settle(1.0);
  EXPECT_EQ(requestsTo(counted).size(), 1u);

  // A like adds one at once, without a new page.
  const int likes = workAt(photos[0])->commendationCount;
  // The number of page requests before the like, so that a reload of the list, which would also
  // bring a new count, can be ruled out.
  const std::size_t pages = requestsTo("/20001/telecom/72073/user/messages/20002").size();
  press(cellAt(photos[0])->loveBtn());
  ASSERT_TRUE(waitFor([&] { return workAt(photos[0])->commendationCount == likes + 1; }));
  EXPECT_EQ(requestsTo("/20001/campus/myspace/praise/space_message/" + workAt(photos[0])->messageId).size(), 1u);
  EXPECT_EQ(cellAt(photos[0])->loveBtn()->titleForState(ui::kControlStateNormal), std::to_string(likes + 1));
  EXPECT_EQ(requestsTo("/20001/telecom/72073/user/messages/20002").size(), pages);

  // The first forward fetches the share text once; the next opens the share pad at once.
  const int pads = watch->count(kTaskMsgShowSharePad);
  // The pad opens after the share text has come from the server, so the test waits for the message
  // instead of expecting it at once. The baseline leaves out pads counted earlier.
  press(cellAt(songs[1])->forwardBtn());
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgShowSharePad) > pads; }));
  EXPECT_EQ(requestsTo("/20001/telecom/message/207").size(), 1u);
  ASSERT_TRUE(tab->shareText());
  auto share = tab->shareObject();
  ASSERT_TRUE(share);
  // Searching backwards from position 0 can match nowhere but at the start, so a result of 0 means
  // that the text begins with these words.
  EXPECT_EQ(share->shareText.rfind("分享音乐\"", 0), 0u) << share->shareText;
  // "{name}" is the one who shares.
  EXPECT_NE(share->shareText.find("，演示同学甲的参赛作品"), std::string::npos) << share->shareText;
  // Another work of another kind: the tab reuses the text it fetched, so the request count stays
  // at 1 while the opening words change from music to photo.
  press(cellAt(photos[1])->forwardBtn());
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgShowSharePad) > pads + 1; }));
  EXPECT_EQ(requestsTo("/20001/telecom/message/207").size(), 1u);
  EXPECT_EQ(tab->shareObject()->shareText.rfind("分享照片，", 0), 0u);

  // Pages of the wrong shape, or of another player's list, change no row.
  const std::size_t rows = tab->dataArray().size();
  // The tab's own address, so the first three replies can be turned down for their content alone.
  const std::string mine = ApiURL::base() + asked[0].target;
  // First the right URL with a string for the page, a dictionary for the messages, and messages
  // that are not dictionaries. Then a well-formed page for player 200021, whose id begins with
  // 20002, so comparing just the beginning would let it in. The last one has no URL at all.
  const Value stray[] = {
      Value::dictionary({{"VxUploadModule_url", mine}, {"myspace", "none"}}),
      Value::dictionary({{"VxUploadModule_url", mine}, {"myspace", Value::dictionary({{"messages", Value::dictionary()}})}}),
      Value::dictionary({{"VxUploadModule_url", mine}, {"myspace", Value::dictionary({{"messages", Value::array({"x", 3})}})}}),
      Value::dictionary({{"VxUploadModule_url", base::replaceAll(mine, "/messages/20002", "/messages/200021")},
                         {"myspace", Value::dictionary({{"messages", Value::array({Value::dictionary({{"id", "1"}})})}})}}),
      Value::dictionary({{"myspace", Value::dictionary({{"messages", Value::array({Value::dictionary({{"id", "1"}})})}})}}),
  };
  for (const auto& reply : stray) {
    // Sent as a successful older page, the kind of reply that would normally add rows at the end.
    tab->handleMessage(kTaskMsgContestSisterWorksOlder, 0, reply);
    EXPECT_EQ(tab->dataArray().size(), rows) << reply.description();
  }
}

TEST_F(ContestWorksTest, TheContestantMarksTheTitleSongAndDeletesAfterTheQuestion) {
  logIn(kSinger);
  core.server().clearRequests();
  ASSERT_NO_FATAL_FAILURE(openWorks());
  const auto songs = rowsOf(ContentInfo::kMusic);
  ASSERT_EQ(songs.size(), 2u);
  const std::string first = workAt(songs[0])->messageId;
  const std::string second = workAt(songs[1])->messageId;
  page->telecomUser()->music_message_id = second;  // what the header's real-time reply says
  // The rows take the title mark when they are filled, so the new title song shows after a reload.
  table()->reloadData();

  // The song row opens its bubble: 67 to 105 points; a tap on the bubble closes it.
  auto row = cellAt(songs[0]);
  ASSERT_TRUE(row && row->operationView());
  press(row->expandBtn());
  // The tab keeps one selected index, so a single row can be open at a time; its table height
  // follows from that index.
  EXPECT_EQ(tab->selectedIndex(), static_cast<int>(songs[0]));
  EXPECT_EQ(table()->rectForRowAtIndexPath(ui::IndexPath(0, songs[0])).height(), 105);
  // The change of height may have given the row another cell, so it is fetched again before its
  // bubble is read.
  row = cellAt(songs[0]);
  EXPECT_FALSE(row->operationView()->isHidden());
  EXPECT_EQ(row->operationView()->mainSongBtn()->titleForState(ui::kControlStateNormal), SongOperationView::kSetMainTitle);
  {
    settle(5.0);
    auto image = controls_test::renderScreen("contest-works-own");
    ASSERT_TRUE(image);
    const gfx::Rect bubble = row->operationView()->babbleView()->convertRectToView(row->operationView()->babbleView()->bounds(), nullptr);
    EXPECT_TRUE(probe(*image, bubble.midX(), bubble.maxY() - 4).near(0xf2, 0xf2, 0xf4, 12))
        << "the bubble " << probe(*image, bubble.midX(), bubble.maxY() - 4);
  }

  // Marking it moves "已是主打歌" to it.
  press(row->operationView()->mainSongBtn());
  // The mark moves in the player's model once the request is answered. The button titles checked
  // below are derived from it and not kept per row.
  ASSERT_TRUE(waitFor([&] { return page->telecomUser()->music_message_id == first; }));
  EXPECT_EQ(requestsTo(musicPath(first, "titlesong")).size(), 1u);
  EXPECT_EQ(cellAt(songs[0])->operationView()->mainSongBtn()->titleForState(ui::kControlStateNormal),
            SongOperationView::kIsMainTitle);
  // Opens the other song's row to read its button. The second song was the title song until now
  // and must offer to become it again.
  tab->expandAtIndexPath(ui::IndexPath(0, songs[1]));
  EXPECT_EQ(cellAt(songs[1])->operationView()->mainSongBtn()->titleForState(ui::kControlStateNormal),
            SongOperationView::kSetMainTitle);
  tab->expandAtIndexPath(ui::IndexPath(0, songs[0]));
  EXPECT_EQ(tab->selectedIndex(), static_cast<int>(songs[0]));

  // Marking it again or deleting it only says why not.
  const auto toast = [] { return TabrinToast::instance()->msgLabel().text(); };
  press(cellAt(songs[0])->operationView()->mainSongBtn());
  EXPECT_TRUE(waitFor([&] { return toast() == TelecomWorkListTabController::kAlreadyMainToast; })) << toast();
  press(cellAt(songs[0])->operationView()->deleteBtn());
  EXPECT_TRUE(waitFor([&] { return toast() == TelecomWorkListTabController::kMainNotDeletableToast; })) << toast();
  // Still the one request from the first marking, so the refused press sent nothing. No alert
  // either: the title song is turned down before the question is asked.
  EXPECT_EQ(requestsTo(musicPath(first, "titlesong")).size(), 1u);
  EXPECT_FALSE(ui::AlertPresenter::currentAlert());

  // Another work goes only after the question: "取消" keeps it, "删除" deletes it.
  const auto photos = rowsOf(ContentInfo::kPicture);
  ASSERT_FALSE(photos.empty());
  // The id is saved before the deletion, since the row number then belongs to another work.
  const std::string photo = workAt(photos[0])->messageId;
  const std::string deletePath = "/" + std::string(kSinger) + "/myspace/telecom/" + photo;
  const std::size_t rows = tab->dataArray().size();
  // On a photo row the right-most button in edit mode deletes, so this press leads to the question
  // and opens no bubble.
  press(cellAt(photos[0])->expandBtn());
  // The helper presses the named button and returns the alert's text, so one line checks the
  // question and answers it.
  EXPECT_EQ(dismissAlert(TelecomWorkListTabController::kDeleteCancel), TelecomWorkListTabController::kDeleteQuestion);
  // Gives a deletion sent by mistake time to reach the server before the check that there was
  // none.
  settle(1.0);
  EXPECT_TRUE(requestsTo(deletePath).empty());
  EXPECT_EQ(tab->dataArray().size(), rows);
  press(cellAt(photos[0])->expandBtn());
  EXPECT_EQ(dismissAlert(TelecomWorkListTabController::kDeleteConfirm), TelecomWorkListTabController::kDeleteQuestion);
  ASSERT_TRUE(waitFor([&] { return tab->dataArray().size() == rows - 1; }));
  EXPECT_EQ(requestsTo(deletePath).size(), 1u);
  // This is a change and not a total: -1 stands for one work fewer.
  EXPECT_EQ(page->updatedWorkCount(), -1) << "the works count goes down by one";
  // The size alone would not tell which work went, so the remaining ones are searched for the
  // deleted id.
  for (const auto& item : tab->dataArray())
    EXPECT_NE(std::dynamic_pointer_cast<DMPersonalSpace>(item)->messageId, photo);
}

}  // namespace
}  // namespace contest_works_test
