// The theater's lists, editor and uploads against the demo server's own theater service (no
// routes of the test's): the home opened from "微电影" fills both lists from the service, a row
// opens its channel, and a refresh that comes back empty clears that kind; the second sample
// account creates its channel in the editor and edits it without a new picture; the owner of
// "9001" uploads a video with a cover and a start time, follows it in the my-videos list, meets
// a clash, and cancels programmes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cmath>
#include <memory>
#include "Platform/Base/StdRegex.h"
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Testing/WaitCeiling.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/ResourceProgress.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Views/FileUploadProgressView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Common/Views/TabrinRadioGroup.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Theater/Controllers/ChanelViewController.h"
#include "UI/Theater/Controllers/ChannelDetailController.h"
#include "UI/Theater/Controllers/CreateLiveVIewController.h"
#include "UI/Theater/Controllers/CreateMyChannelController.h"
#include "UI/Theater/Controllers/HotChanelController.h"
#include "UI/Theater/Controllers/MyTheaterController.h"
#include "UI/Theater/Controllers/TheaterMainController.h"
#include "UI/Theater/Controllers/VideoListViewController.h"
#include "UI/Theater/Views/TheaterChanelCell.h"
#include "UI/Theater/Views/VideoListCell.h"
#include "UI/Theater/Views/VideoTimeSheet.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/TheaterHomeSupport.h"
#include "tests/UI/TheaterUploadsSupport.h"
#include "tools/demo-server/TheaterService.h"

namespace theater_demo_test {
namespace {

using base::Value;
using Host = demo::DemoServer::Host;

// Fixture that drives the app's theater screens against the demo server. A test logs in first,
// then calls openHome() or openMyTheater(); top() and onTop() work only after that, because they
// find the navigation stack through home_.
class TheaterDemoTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp runs, so that the value is already in place during it.
    reachabilityAtLaunch = net::Reachability::Status::Reachable;
    // A fatal failure inside the base SetUp returns from that function alone; the macro makes this
    // one stop as well.
    ASSERT_NO_FATAL_FAILURE(DemoAppTest::SetUp());
  }

  // Polls until loadedHome() gives a home whose view is loaded. A timeout is recorded as a failure
  // and null is returned, so callers check the result before using it.
  std::shared_ptr<TheaterMainController> openHome() {
    AppComponentManager::launch(10);
    std::shared_ptr<TheaterMainController> home;
    EXPECT_TRUE(waitFor([&] { return (home = theater_home_support::loadedHome()) != nullptr; }));
    settle();
    home_ = home;
    return home;
  }
  // Returns void because the ASSERT macros need that; a missing tab ends this helper and marks the
  // test as failed.
  void selectTab(TheaterMainController& home, int index) {
    ASSERT_TRUE(theater_home_support::selectTab(home, index));
    settle(1.0);
  }
  // The home's "我的" tab once its channel request has been answered.
  std::shared_ptr<MyTheaterController> openMyTheater() {
    auto home = openHome();
    if (!home) return nullptr;
    // ASSERT cannot be used in a function that returns a value, so the expectation records the
    // failure and the test below it leaves with null.
    EXPECT_TRUE(home->myTheaterController());
    if (!home->myTheaterController()) return nullptr;
    selectTab(*home, 2);
    settle(8.0);  // the login's notices slide away
    auto mine = home->myTheaterController();
    EXPECT_TRUE(waitFor([&] { return mine->myChannelState() != MyTheaterController::kUnknown; }));
    return mine;
  }
  // Null before openHome() has run, once the home is gone, or when it has no navigation
  // controller.
  std::shared_ptr<ui::ViewController> top() {
    auto home = home_.lock();
    auto nav = home ? home->navigationController() : nullptr;
    return nav ? nav->topViewController() : nullptr;
  }
  // Waits until the top screen is a T, or a subclass of it, so it can be called right after the
  // tap that pushes the screen. On a timeout it records a failure and returns null.
  template <class T>
  std::shared_ptr<T> onTop() {
    std::shared_ptr<T> screen;
    EXPECT_TRUE(waitFor([&] { return (screen = std::dynamic_pointer_cast<T>(top())) != nullptr; }));
    settle();
    return screen;
  }
  static std::vector<std::string> ids(const TheaterChannelListController& list) { return theater_home_support::ids(list); }
  // Returns copies in the order requestsTo() gives them, so index 0 is the first matching request.
  // The method matters because one path may be asked with several.
  std::vector<demo::RecordedRequest> requests(const std::string& method, const std::string& path) {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : requestsTo(path))
      if (r.method == method) out.push_back(r);
    return out;
  }
  // An exact match on the text the shared toast's label holds, whether or not the toast is on
  // screen. The uploads test uses toasted() instead.
  static bool toastShows(const std::string& text) { return TabrinToast::instance()->msgLabel().text() == text; }

  // The service inside the running server. Changing it directly alters the server's data without
  // the client hearing of it.
  demo::TheaterService& theater() { return *core.server().theater(); }
  // Waits for `condition` without moving the clock on (a request held at the server keeps
  // within its time limit), with a generous ceiling of real time.
  bool waitWithoutTime(const std::function<bool()>& condition) {
    const double ceiling = base::test::waitCeiling(30.0);
    // Time is counted in sleeps of 0.02 s, so a ceiling of 30 allows about 1500 rounds; time spent
    // in the loop or the condition is not counted.
    for (double waited = 0; waited < ceiling; waited += 0.02) {
      // Queued main loop work runs before the check, since the screens change there.
      base::MainLoop::current().runUntilIdle();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
  }
  // Broadcasts of `type` that reported a failure.
  int failures(int type) const { return watch->count(type) - watch->count(type, 0); }
  // Weak, so the fixture does not keep the home alive after the app has let it go.
  std::weak_ptr<TheaterMainController> home_;
};

// ---- the home -----------------------------------------------------------------------------

TEST_F(TheaterDemoTest, HomeListsComeFromTheServiceARowOpensItsChannelAndAnEmptyRefreshClearsThatKind) {
  logIn("20002");
  auto home = openHome();
  ASSERT_TRUE(home);
  auto hot = home->hotController();
  auto all = home->channelController();
  ASSERT_TRUE(waitFor([&] { return hot->channels().size() == 7 && all->channels().size() == 7; }));
  settle();
  // "13" leads by popularity yet comes last by update time, so the two expected orders show that
  // the lists are sorted differently.
  EXPECT_EQ((std::vector<std::string>{"13", "9001", "9002", "9003", "9004", "9005", "9006"}), ids(*hot))
      << "most popular first";
  EXPECT_EQ((std::vector<std::string>{"9001", "9002", "9003", "9004", "9005", "9006", "13"}), ids(*all))
      << "last updated first";
  for (const auto& c : hot->channels()) EXPECT_EQ(1u, c->schedule_list.size()) << c->channel_id;
  for (const auto& c : all->channels()) {
    EXPECT_GE(c->schedule_list.size(), 1u) << c->channel_id;
    EXPECT_LE(c->schedule_list.size(), 2u) << c->channel_id;
  }
  EXPECT_TRUE(hot->noMoreData()) << "one page holds them all";
  EXPECT_TRUE(all->noMoreData());

  selectTab(*home, 1);
  // Section 0, row 1: the second entry of the all list, which the order above fixes as "9002".
  auto row = std::dynamic_pointer_cast<TheaterChanelCell>(all->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  ASSERT_TRUE(row);
  EXPECT_EQ(all->channels()[1]->channel_name, row->channelNameLab()->text());
  ASSERT_TRUE(driver->tap(*row));
  auto page = onTop<ChannelDetailController>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->channel());
  EXPECT_EQ("9002", page->channel()->channel_id);
  EXPECT_FALSE(page->channel()->group_id.empty());
  // Back to the home without animation, so that the refresh below starts from the lists again.
  home->navigationController()->popViewControllerAnimated(false);
  settle(1.0);

  // Every programme of the service is over: the hot list, asked afresh, comes back empty.
  for (const char* channel : {"13", "9001", "9002", "9003", "9004", "9005", "9006"}) theater().setProgrammes(channel, {});
  const std::size_t asked = requestsTo("/20002/movie/channel/hot").size();
  // Calls the refresh header's delegate method directly instead of dragging the table; the count
  // taken before it shows that exactly one request follows.
  hot->egoRefreshTableHeaderDidTriggerRefresh(*hot->refreshHeaderView());
  ASSERT_TRUE(waitFor([&] { return hot->channels().empty(); }));
  EXPECT_EQ(asked + 1, requestsTo("/20002/movie/channel/hot").size());
  settle();
  EXPECT_FALSE(hot->reloading());
  EXPECT_EQ(7u, all->channels().size()) << "the other kind stays";
  // The all list, asked afresh, still lists every channel, now without programmes.
  all->requestLatestData();
  // The size was 7 before the refresh too, so only the empty programme lists tell that the new
  // answer has arrived.
  ASSERT_TRUE(waitFor([&] {
    return all->channels().size() == 7 &&
           std::all_of(all->channels().begin(), all->channels().end(), [](const auto& c) { return c->schedule_list.empty(); });
  }));
}

// ---- the editor ---------------------------------------------------------------------------

TEST_F(TheaterDemoTest, TheSecondAccountCreatesItsChannelAndEditsItWithoutANewPicture) {
  logIn("20002");
  auto mine = openMyTheater();
  ASSERT_TRUE(mine);
  ASSERT_EQ(MyTheaterController::kNoChannel, mine->myChannelState());
  ASSERT_TRUE(mine->createButton());
  ASSERT_TRUE(driver->tap(*mine->createButton()));
  auto editor = onTop<CreateMyChannelController>();
  ASSERT_TRUE(editor);
  // The picture is handed straight to the editor; the POST checked below must carry it as its
  // "cover" part.
  editor->passSyncFile(theater_uploads_support::pictureFile("channel-cover.png", gfx::Color::fromRGB255(220, 90, 40)), 3, 0);
  // The name through its one-field screen.
  editor->didSelectRowAtIndexPath(*editor->channelInfoTable(), ui::IndexPath(0, 1));
  auto field = onTop<FieldInputController>();
  ASSERT_TRUE(field);
  field->field()->setText("放映社");
  // Finishing hands the text back and closes the field screen, so the same editor object has to be
  // on top again.
  field->actionFinishEditing();
  settle(1.0);
  ASSERT_EQ(editor, top());
  ASSERT_TRUE(driver->tap(*editor->createBtn()));
  // The second tap comes while the creation is under way and must not send another request; the
  // single POST below proves it.
  ASSERT_TRUE(driver->tap(*editor->createBtn()));
  ASSERT_TRUE(waitFor([&] { return toastShows(CreateMyChannelController::kCreated); }));
  settle(2.0);
  EXPECT_NE(editor, top()) << "closed";
  const auto posts = requests("POST", "/20002/movie/channel");
  ASSERT_EQ(1u, posts.size()) << "one channel";
  ASSERT_TRUE(posts[0].part("cover"));
  // The second argument narrows the count to broadcasts with that result. 0 is success, and
  // failures() is the total minus these.
  EXPECT_EQ(1, watch->count(kTaskMsgCreateChannel, 0));
  EXPECT_EQ(0, failures(kTaskMsgCreateChannel)) << "a write with its own file part is done once answered";

  ASSERT_TRUE(waitFor([&] { return mine->myChannelState() == MyTheaterController::kHasChannel; }));
  ASSERT_TRUE(mine->myChannel());
  const std::string made = mine->myChannel()->channel_id;
  EXPECT_EQ("9101", made) << "the service's new channel";
  EXPECT_EQ("放映社", mine->myChannel()->channel_name);
  EXPECT_FALSE(mine->noChannelView()) << "never \"创建我的频道\" again";
  // The id kept for the current student has to follow the creation, not just the screen's own
  // channel.
  EXPECT_EQ(made, DMStudent::currentChannelId());
  // Asked again, the service answers the same channel.
  mine->requestMyChannel();
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20002/movie/channel/my").size() >= 2; }));
  settle(1.0);
  // A repeated answer must leave the state as it was and not bring back the view for having no
  // channel.
  EXPECT_EQ(MyTheaterController::kHasChannel, mine->myChannelState());
  EXPECT_FALSE(mine->noChannelView());

  // The edit: a new description, the old picture.
  ASSERT_TRUE(mine->myTheaterTable());
  mine->didSelectRowAtIndexPath(*mine->myTheaterTable(), ui::IndexPath(2, 0));
  auto edit = onTop<CreateMyChannelController>();
  ASSERT_TRUE(edit);
  // The name is already filled in, which shows that the editor was opened on the existing channel.
  EXPECT_EQ("放映社", edit->channelName()->text());
  edit->didSelectRowAtIndexPath(*edit->channelInfoTable(), ui::IndexPath(1, 0));
  auto description = onTop<FieldInputController>();
  ASSERT_TRUE(description);
  description->field()->setText("周末放映");
  description->actionFinishEditing();
  settle(1.0);
  ASSERT_EQ(edit, top());
  tap(*edit->createBtn());
  ASSERT_TRUE(waitFor([&] { return toastShows(CreateMyChannelController::kUpdated); }));
  settle(2.0);
  // An edit is a PUT to a path ending in the channel's id, while the creation was a POST to the
  // path without one.
  const auto puts = requests("PUT", "/20002/movie/channel/" + made);
  ASSERT_EQ(1u, puts.size());
  EXPECT_EQ(nullptr, puts[0].part("cover")) << "no new picture, no cover part";
  EXPECT_EQ("周末放映", mine->myChannel()->channel_description);
  EXPECT_NE(std::string::npos, mine->myChannel()->cover.find("/files/theater/upload/channel_" + made))
      << "the picture of the creation stays: " << mine->myChannel()->cover;
}

// ---- uploads ------------------------------------------------------------------------------

TEST_F(TheaterDemoTest, TheOwnerUploadsAVideoWithACoverAndAStartAndManagesItsProgrammes) {
  logIn("20001");
  auto mine = openMyTheater();
  ASSERT_TRUE(mine);
  ASSERT_EQ(MyTheaterController::kHasChannel, mine->myChannelState());
  EXPECT_EQ("9001", mine->myChannel()->channel_id);
  EXPECT_EQ("9001", DMStudent::currentChannelId());
  ASSERT_TRUE(mine->myTheaterTable());

  // Emptied first, so that a "VideoSend" entry found below can only come from opening the form.
  AnalyticsTracker::resetForTesting();
  mine->didSelectRowAtIndexPath(*mine->myTheaterTable(), ui::IndexPath(1, 0));
  auto form = onTop<CreateLiveVIewController>();
  ASSERT_TRUE(form);
  const auto screens = AnalyticsTracker::screens();
  EXPECT_NE(std::find(screens.begin(), screens.end(), "VideoSend"), screens.end()) << "the form's analytics name";

  const std::string clip = base::AppFolders::caches() + "/clip.3gp";
  // The clip is 4096 filler bytes. A picture is also written under the clip's file name with
  // "_thumbnail" added.
  ASSERT_TRUE(base::FileUtil::writeFile(clip, std::string(4096, 'v')));
  theater_uploads_support::pictureFile("clip.3gp_thumbnail", gfx::Color::fromRGB255(40, 120, 200));
  form->passSyncFile(clip, 5, 90);
  form->passSyncFile(theater_uploads_support::pictureFile("cover.png", gfx::Color::fromRGB255(230, 90, 60)), 3, 0);
  form->videoName()->setText("迎新晚会");
  form->titleView()->setText("新生的第一场");
  // Five hours on by the server's clock (the test's own clock runs from another day): clear of
  // every programme of "9001".
  const double start = std::floor(theater().nowMillis() / 1000.0) + 5 * 3600;
  form->actionModifyVideoTime();
  settle();
  ASSERT_TRUE(form->actionSheet());
  // The date is set on the sheet's picker and done() takes it over; the sheet must be gone
  // afterwards.
  form->actionSheet()->datePicker().setDate(start);
  form->done();
  settle();
  ASSERT_FALSE(form->actionSheet());

  // The upload is held at the server while the list shows the row uploading. No settling
  // meanwhile: a settle would wait out the request's own time limit.
  core.server().holdReplies(Host::Api, "POST", "/{uid}/movie/video");
  // Holding the replies before publishing keeps the upload unanswered, while the server has
  // already recorded the request and its body can be read.
  form->publishSpace();
  std::shared_ptr<VideoListViewController> list;
  // onTop() is no use here, because it settles and would move the clock on while the reply is
  // held.
  ASSERT_TRUE(waitWithoutTime([&] { return (list = std::dynamic_pointer_cast<VideoListViewController>(top())) != nullptr; }));
  ASSERT_TRUE(waitWithoutTime([&] { return !requests("POST", "/20001/movie/video").empty(); }));
  // The request is copied out, as the vector returned by requests() is gone at the end of this
  // statement.
  const auto upload = requests("POST", "/20001/movie/video")[0];
  ASSERT_TRUE(upload.part("json"));
  const Value json = base::Json::parse(upload.part("json")->content);
  // The client makes this id itself. It names the row and the progress messages until the server's
  // answer replaces it with "8901".
  const std::string localId = json["id"].stringValue();
  EXPECT_TRUE(std::regex_match(localId, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"))) << localId;
  EXPECT_EQ(upload.body.find(base::AppFolders::caches()), std::string::npos) << "no device path";
  ASSERT_TRUE(upload.part("cover"));
  ASSERT_TRUE(upload.part("file"));
  ASSERT_TRUE(waitWithoutTime([&] {
    return std::any_of(list->videoListArr().begin(), list->videoListArr().end(),
                       [&](const auto& v) { return v->video_id == localId; });
  }));
  // Each video is a section of its own with its cell at row 0, so the index in the list is the
  // section. The layout is brought up to date before the cell is asked for. Null means that the
  // video is not listed or has no such cell.
  auto rowOf = [&](const std::string& videoId) -> std::shared_ptr<VideoListCell> {
    const auto& videos = list->videoListArr();
    auto it = std::find_if(videos.begin(), videos.end(), [&](const auto& v) { return v->video_id == videoId; });
    if (it == videos.end()) return nullptr;
    list->tableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<VideoListCell>(list->tableView()->cellForRowAtIndexPath(
        ui::IndexPath(static_cast<std::size_t>(it - videos.begin()), 0)));
  };
  for (int percent : {10, 55, 100}) {
    // Progress is broadcast by the test itself, as no reply comes from the held server.
    // "_job_task_id" ties the message to the row, which then reads "10%", "55%" and "100%".
    Global::sendMessageToControllers(ResourceProgress::kUploadProgressType, percent,
                                     Value::dictionary({{"_job_task_id", localId}}));
    base::MainLoop::current().runUntilIdle();
    // The row is looked up anew in each round, so a table that reloads on progress cannot leave
    // the test with an old cell.
    auto row = rowOf(localId);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->progressView()->scaleLable()->text(), base::format("%d%%", percent));
  }

  // The server has it: the list reads again and the programme is asked for at the start.
  core.server().releaseHeldReplies();
  // With the replies released, waitFor() may move the clock again. The programme is requested only
  // after the upload's answer, since it needs the server's video id.
  ASSERT_TRUE(waitFor([&] { return !requests("POST", "/20001/movie/schedule/9001").empty(); }));
  const auto asked = requests("POST", "/20001/movie/schedule/9001")[0];
  EXPECT_EQ(asked.queryValue("video_id"), "8901") << "the server's id";
  // The start was rounded down to whole seconds, so its milliseconds print exactly: 1700018000 s
  // gives "1700018000000".
  EXPECT_EQ(asked.queryValue("start_time"), base::format("%.0f", start * 1000));
  ASSERT_TRUE(waitFor([&] { return rowOf("8901") != nullptr; })) << "the row under the server's id";
  ASSERT_TRUE(waitFor([&] { return list->schedulesOfVideo("8901").size() == 1; })) << "the programme is stored";
  settle(1.0);
  EXPECT_EQ(0, failures(kTaskMsgUploadVideo)) << "a write with its own file parts is done once answered";

  // The server's programmes change behind the client's back: the one asked for is gone and
  // another fills the hour after it.
  const auto first = list->schedulesOfVideo("8901")[0];
  const long long hour = static_cast<long long>(start * 1000) + 3'600'000;
  // Replaces all programmes of "9001" with one from start + 1 h to start + 2 h. The client's list
  // still holds the old one at start.
  theater().setProgrammes("9001", {{"8101", hour, hour + 3'600'000}});
  // Worked out on each call, because the video's place can change when the list is read again.
  const auto section = [&] {
    const auto& videos = list->videoListArr();
    return static_cast<int>(std::find_if(videos.begin(), videos.end(), [](const auto& v) { return v->video_id == "8901"; }) -
                            videos.begin());
  };
  // Asks for a programme of the video through the row's time sheet.
  auto askFor = [&](double at) {
    // A failed ASSERT in a lambda leaves just the lambda, so the calls below are wrapped in
    // ASSERT_NO_FATAL_FAILURE to end the test too.
    list->modifyVideoShowTime(section());
    settle();
    ASSERT_TRUE(list->actionSheet());
    list->actionSheet()->datePicker().setDate(at);
    list->dateChanged(at);
    list->done();
    settle();
    // The sheet closes only if the client finds no clash in its own list, so from here the
    // decision is the server's.
    ASSERT_FALSE(list->actionSheet()) << "no clash the client knows of";
  };
  // Old messages are dropped, so that toasted() answers for this step alone.
  app.toasts.clear();
  const std::size_t before = requests("POST", "/20001/movie/schedule/9001").size();
  ASSERT_NO_FATAL_FAILURE(askFor(start + 3600 + 600));
  // The time asked for, start + 1 h 10 min, falls inside "8101", which the client has not seen.
  // One request therefore goes out and the server refuses it.
  ASSERT_TRUE(waitFor([&] { return requests("POST", "/20001/movie/schedule/9001").size() == before + 1; }));
  ASSERT_TRUE(waitFor([&] { return toasted("设定的该时间段已被占用"); })) << "the server's 417";
  settle();
  // The refused programme must not be stored; the one left is the old entry.
  EXPECT_EQ(list->schedulesOfVideo("8901").size(), 1u);

  // Cancelling the programme the server no longer has: it stays, with an error.
  list->refreshVideoTimeList(first);
  ASSERT_TRUE(waitFor([&] { return toasted(VideoListViewController::kCancelFailedText); }));
  EXPECT_FALSE(toasted(VideoListViewController::kCancelledText));
  // A failed cancellation leaves the entry in the list, although the server has already lost it.
  ASSERT_EQ(list->schedulesOfVideo("8901").size(), 1u);
  EXPECT_EQ(list->schedulesOfVideo("8901")[0]->schedule_id, first->schedule_id);

  // A free time: the programme is made, stored, and its cancellation answered 0 removes it.
  ASSERT_NO_FATAL_FAILURE(askFor(start + 3 * 3600));
  // Start + 3 h is an hour clear of the end of "8101", so the server accepts it. The count is 2
  // because the old entry is still listed.
  ASSERT_TRUE(waitFor([&] { return list->schedulesOfVideo("8901").size() == 2; }));
  std::shared_ptr<DMSchedule> made;
  // With two entries held, the one whose id differs from the old entry's is the new programme.
  for (const auto& s : list->schedulesOfVideo("8901"))
    if (s->schedule_id != first->schedule_id) made = s;
  ASSERT_TRUE(made);
  // Cleared again, as the failed cancellation left its own message there.
  app.toasts.clear();
  list->refreshVideoTimeList(made);
  ASSERT_TRUE(waitFor([&] { return toasted(VideoListViewController::kCancelledText); }));
  ASSERT_TRUE(waitFor([&] { return list->schedulesOfVideo("8901").size() == 1; }));
  EXPECT_EQ(list->schedulesOfVideo("8901")[0]->schedule_id, first->schedule_id);
  // The cancellation goes out once, as a DELETE naming both the channel and the programme.
  EXPECT_EQ(1u, requests("DELETE", "/20001/movie/schedule/9001/" + made->schedule_id).size());
}

}  // namespace
}  // namespace theater_demo_test
