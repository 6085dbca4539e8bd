// The post composer on screen: every space kind and message type gives its record and task
// message; a group post gathers a photo, a song exported from the music folder and a voice clip
// in the order they were added, and a second clip is refused; blank drafts send nothing; cloud
// files and song exports attach what they should; the emoji pad takes the keyboard's place and
// its send button publishes; the screen with its strip and toolbar is rendered and probed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Responder.h"
#include "Platform/Media/MusicLibrary.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Controllers/StroageControllerDelegate.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/Phiz/PhizsViews.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"
#include "UI/Common/Views/SpaceMessageToolBarView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/MusicPickerController.h"
#include "UI/Space/Controllers/WriteSpaceController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Storage/Controllers/SharedStorageContainerController.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace write_space_controller_test {
namespace {

using base::Value;
using controls_test::probe;

// Records every message, reads included, and answers each with an empty value. No gift is ever
// offered to the composer, so the item counts in these tests cover only the text and files a test
// adds itself.
class SentMessages : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
};

// A solid picture file with its thumbnail beside it, as the picker leaves them.
std::string pictureFile(const std::string& path, const gfx::Color& color) {
  gfx::ImageContext context(gfx::Size(60, 40), false, 1.0);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, 60, 40));
  // JPEG is lossy, so the rendered colour may differ slightly from the one filled in. The probes
  // on the rendered strip have to allow for that.
  const auto jpeg = context.image()->jpegData(0.9);
  const std::string bytes(jpeg.begin(), jpeg.end());
  base::FileUtil::writeFile(path, bytes);
  // The thumbnail holds the same bytes as the picture, under the same path with "_thumbnail"
  // added. A probe on the strip therefore finds the same colour whichever of the two files is
  // drawn.
  base::FileUtil::writeFile(path + "_thumbnail", bytes);
  return path;
}

// A flat copy of the ContentInfo fields that these tests compare, so that expectations can be
// written as plain strings.
struct Item {
  std::string type;
  std::string text;
  std::string url;
  std::string itemType;
  std::string duration;
};

std::vector<Item> itemsOf(const DMSpace& post) {
  std::vector<Item> out;
  for (std::size_t i = 0; i < post.contentArray.count(); ++i) {
    auto c = post.contentArray[i].objectAs<ContentInfo>();
    // Entries of another class are skipped, which makes them show up as a wrong item count in the
    // tests.
    if (!c) continue;
    out.push_back({c->contentType, c->contentMessage, c->itemURL, c->itemType, c->duration()});
  }
  return out;
}

// Gives the composer a signed-in student, a recording message handle and a captured toast list.
// Tests open a composer with a space kind and an owner, act on it, and read the outcome from
// published(), toasts and the navigation stack.
class WriteSpaceControllerTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary(
        {{"user_id", Value("20001")}, {"name", Value("小林")}, {"avatar", Value("/avatar/20001.jpg")}}));
    // Two study records are given on purpose. The campus posts must carry "物理系" and "演示大学" from
    // the last one, so a post showing "旧系" would mean that the first record was read.
    session->setBasicInfoDic(Value::dictionary(
        {{"sdatas", Value::array({Value::dictionary({{"depart_name", Value("旧系")}}),
                                  Value::dictionary({{"depart_name", Value("物理系")},
                                                     {"school_name", Value("演示大学")}})})}}));
    sent_ = std::make_shared<SentMessages>();
    Global::registerMessageHandle(sent_);
    // The previous presenter is kept so that TearDown can put it back. The replacement captures
    // this fixture, so it must not stay installed after the fixture is gone.
    savedToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool) { toasts.push_back(text); });
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    // The presenter is restored first, while toasts still exists. The settings are reset as well,
    // because one test points the music library at a folder of its own.
    ResourceHandler::setToastPresenter(std::move(savedToasts_));
    base::Settings::reset();
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }

  std::shared_ptr<WriteSpaceController> open(int kind, const std::string& owner, int messageType = 0,
                                             const std::string& activity = "") {
    auto composer = base::make<WriteSpaceController>(kind, owner);
    // Message type and activity id are set before the push, so they are in place by the time the
    // composer comes on screen.
    composer->setSpaceMessageType(messageType);
    composer->setActivityId(activity);
    nav_->pushViewController(composer, false);
    settle();
    return composer;
  }
  // The task messages the composer sent (the reads of the special emoji and of the pad's gifts
  // left out).
  std::vector<std::pair<int, Value>> published() const {
    // Filters a copy and leaves sent_ as it is. Opening the composer or its emoji pad may cause
    // reads, and these must not count as publishing when a test expects one message or none.
    std::vector<std::pair<int, Value>> out;
    for (const auto& m : sent_->sent)
      if (m.first != kTaskMsgTakePickedSpecialEmo && m.first != kTaskMsgAllEmoticons) out.push_back(m);
    return out;
  }
  // Calls the composer's handler with the first right bar item, then lets the run loop settle,
  // since the pop comes on a later turn. A failed ASSERT ends only this helper, not the test that
  // called it.
  void tapSend(WriteSpaceController& composer) {
    auto* item = dynamic_cast<TabrinBarActionItem*>(composer.tabrinNavigationItem()->rightBarItems().front().get());
    ASSERT_NE(nullptr, item);
    composer.handleTabrinBarActionItem(*item);
    settle();
  }
  std::string imagePath(const std::string& name) { return PersistentDirectory::persistentDirectory("image") + "/" + name; }

  std::shared_ptr<SentMessages> sent_;
  ResourceHandler::ToastPresenter savedToasts_;
  // Texts of the toasts in the order shown. The flag passed along with each text is ignored.
  std::vector<std::string> toasts;
};

TEST_F(WriteSpaceControllerTest, EachKindAndMessageTypeGivesItsRecordAndTaskMessage) {
  // The first three fields and the activity flag describe the input and the shape of the argument;
  // the rest is the expected record. Kind and message type can change on the way: kind 12 with
  // type 0 is expected as space type 4 with message type 1706, and kind 5 with type 0 as message
  // type 2004.
  struct Case {
    int kind;
    const char* owner;
    int messageType;
    int task;
    bool withActivity;     // the argument is [post, activity id]
    const char* cls;
    int postMessageType;
    int postKind;
    const char* publisher;
    const char* depart;
  } cases[] = {
      {0, "", 0, kTaskMsgPostShownInOwnSpace, false, "DMPersonalSpace", 0, 0, "20001", ""},
      {0, "30002", 12, 200034, false, "DMPersonalSpace", 12, 0, "30002", ""},
      {0, "30003", 202, kTaskMsgContestantMessage207, true, "DMPersonalSpace", 202, 0, "30003", ""},
      {0, "30003", 204, kTaskMsgContestantMessage, true, "DMPersonalSpace", 204, 0, "30003", ""},
      {4, "1001", 0, kTaskMsgPublishCampusPost, false, "DMCampusSpace", 0, 4, "20001", "物理系"},
      {5, "g77", 0, kTaskMsgPublishGroupPost, false, "DMGroupSpace", 2004, 5, "20001", ""},
      {12, "a9", 0, kTaskMsgPublishCampusPost, false, "DMCampusSpace", 1706, 4, "20001", "物理系"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.messageType));
    sent_->sent.clear();
    // Every row gets the activity id "act5", also those that must not send it. Only the rows
    // marked withActivity may wrap the post in an array with it.
    auto composer = open(c.kind, c.owner, c.messageType, "act5");
    composer->spaceTextContentTextView()->setText("你好");
    tapSend(*composer);
    const auto out = published();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].first, c.task);
    const Value arg = out[0].second;
    std::shared_ptr<DMSpace> post;
    // With an activity the argument is a two-element array, the post first and the id second.
    // Otherwise the post itself is the argument.
    if (c.withActivity) {
      ASSERT_TRUE(arg.isArray());
      ASSERT_EQ(arg.count(), 2u);
      post = arg[0].objectAs<DMSpace>();
      EXPECT_EQ(arg[1].stringValue(), "act5");
    } else {
      post = arg.objectAs<DMSpace>();
    }
    ASSERT_TRUE(post);
    EXPECT_EQ(post->getClass()->name(), c.cls);
    EXPECT_EQ(post->messageType, c.postMessageType);
    EXPECT_EQ(post->spaceType, c.postKind);
    // An empty owner stands for the user's own space and must come out as the session's user
    // "20001". The test looks at the first character of c.owner to recognise that case.
    EXPECT_EQ(post->owner, std::string(*c.owner ? c.owner : "20001"));
    // In the personal rows that name an owner, the publisher is that owner and not the session's
    // user: "30002" gives "30002". The campus and group rows keep "20001".
    EXPECT_EQ(post->publisher, c.publisher);
    EXPECT_EQ(post->messageId.size(), 36u) << "a new UUID";
    // Only the campus rows enter here. For the others the cast gives null, and their empty depart
    // column is not compared.
    if (auto campus = std::dynamic_pointer_cast<DMCampusSpace>(post)) {
      EXPECT_EQ(campus->departName, c.depart);
      EXPECT_EQ(campus->schoolName, "演示大学");
      EXPECT_EQ(campus->name, "小林");
    }
    ASSERT_EQ(itemsOf(*post).size(), 1u);
    EXPECT_EQ(itemsOf(*post)[0].text, "你好");
    EXPECT_NE(nav_->topViewController(), composer) << "popped on the next turn";
  }
  // A kind the composer does not publish to sends nothing and keeps the draft.
  sent_->sent.clear();
  // The kind is the only unusual input: the text is valid, so the refusal cannot come from a blank
  // draft.
  auto other = open(7, "x");
  other->spaceTextContentTextView()->setText("你好");
  tapSend(*other);
  EXPECT_TRUE(published().empty());
  EXPECT_EQ(nav_->topViewController(), other);
}

TEST_F(WriteSpaceControllerTest, AGroupPostCarriesTextPhotoSongAndOneVoiceClipInOrder) {
  const std::string music = env_.appRoot() + "/music";
  ASSERT_TRUE(base::FileUtil::createDirectory(music));
  // Makes a two-second tone with a title tag, so the test needs ffmpeg on the path. Input comes
  // from /dev/null to keep ffmpeg from reading the terminal, and any exit code other than 0 stops
  // the test here.
  ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i sine=duration=2 -metadata title='晚风' '" + music +
                         "/wind.mp3' </dev/null").c_str()), 0);
  // Points the music library at the folder just made. It has to be set before the picker opens and
  // loads its list; TearDown resets it.
  base::Settings::set(media::MusicLibrary::kSettingName, Value(music));
  auto composer = open(5, "g77");
  composer->spaceTextContentTextView()->setText("周末活动");

  // A photo from the picker.
  const std::string photo = pictureFile(imagePath("20261219080000"), gfx::Color::fromRGB255(220, 30, 30));
  composer->passSyncFile(photo, 3, 0);
  // A song from the music library, through the music button and the picker's list (given up
  // once first: nothing is attached).
  ASSERT_TRUE(driver_->tap(*composer->toolBar()->musicButton()));
  settle();
  auto given = std::dynamic_pointer_cast<MusicPickerController>(nav_->presentedViewController());
  ASSERT_TRUE(given);
  ASSERT_TRUE(driver_->tap(given->cancelButton()));
  settle();
  EXPECT_FALSE(nav_->presentedViewController());
  // Still only the photo: giving up the picker must neither add a song nor drop what was attached
  // before.
  EXPECT_EQ(composer->thumbToolBar()->getThumbnailCount(), 1);
  ASSERT_TRUE(driver_->tap(*composer->toolBar()->musicButton()));
  settle();
  auto picker = std::dynamic_pointer_cast<MusicPickerController>(nav_->presentedViewController());
  ASSERT_TRUE(picker);
  // The list loads asynchronously, so the run loop is turned until the picker reports that it is
  // done. Reading items() earlier could find the list still empty.
  ASSERT_TRUE(env_.runUntil([&] { return picker->loaded(); }, 60));
  ASSERT_EQ(picker->items().size(), 1u);
  EXPECT_EQ(picker->items()[0].title, "晚风");
  settle();
  auto list = controls_test::renderScreen("music_picker");
  ASSERT_TRUE(list);
  const double rowY = MusicPickerController::kBarHeight + 20;
  EXPECT_TRUE(controls_test::hasInk(*list, gfx::Rect(0, rowY, 200, MusicPickerController::kRowHeight), 0, 0, 0, 60))
      << "the song's title and length";
  // Lays the table out first, so that the cell for the first row exists when it is asked for.
  picker->tableView().layoutIfNeeded();
  auto cell = picker->tableView().cellForRowAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver_->tap(*cell));
  // The tap only starts the export. The second thumbnail is the sign that it has finished and the
  // song is attached; sending before that would lose the song or change the order.
  ASSERT_TRUE(env_.runUntil([&] { return composer->thumbToolBar()->getThumbnailCount() == 2; }, 60));
  settle();
  EXPECT_FALSE(nav_->presentedViewController());
  // A voice clip from the toolbar; a second one is refused before recording starts.
  ASSERT_TRUE(composer->canAddNewFileWithType(6));
  const std::string voice = PersistentDirectory::persistentDirectory("voice") + "/clip.amr";
  ASSERT_TRUE(base::FileUtil::writeFile(voice, "#!AMR\n"));
  // Attaches the clip directly, as the recorder would hand it over: type 6, three seconds. From
  // here on the limit of one voice clip applies.
  composer->passSyncFile(voice, 6, 3);
  EXPECT_FALSE(composer->canAddNewFileWithType(6));
  // Exactly one toast: the query made before the clip was attached was accepted silently, and only
  // the second one was refused with a message.
  EXPECT_EQ(toasts, std::vector<std::string>{"最多只能包含一个语音"});
  EXPECT_TRUE(composer->canAddNewFileWithType(3)) << "pictures are not limited";

  tapSend(*composer);
  const auto out = published();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].first, kTaskMsgPublishGroupPost);
  auto post = out[0].second.objectAs<DMGroupSpace>();
  ASSERT_TRUE(post);
  // The export keeps the extension but takes its name from the library's id for "wind.mp3", not
  // from the file name or the title "晚风".
  const std::string song = PersistentDirectory::persistentDirectory("Export") + "/" +
                           media::MusicLibrary::idForFileName("wind.mp3") + ".mp3";
  EXPECT_EQ(base::FileUtil::readFile(song), base::FileUtil::readFile(music + "/wind.mp3")) << "named by its id";
  const auto items = itemsOf(*post);
  // The ASSERT guards the indexing below. Four items are the text and the three files, in the
  // order in which they were added.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].type, "0");
  EXPECT_EQ(items[0].text, "周末活动");
  // Content type, item type and path are joined into one string: "7" for a file, "3" for a
  // picture, then the path. The song below gives "74" and the voice clip "76" in the same way.
  EXPECT_EQ(items[1].type + items[1].itemType + items[1].url, "73" + photo);
  EXPECT_EQ(items[2].type + items[2].itemType + items[2].url, "74" + song);
  // Only the first digit is compared, because an encoded MP3 need not last exactly two seconds and
  // the duration may carry a fraction.
  EXPECT_EQ(items[2].duration.substr(0, 1), "2");
  EXPECT_EQ(items[3].type + items[3].itemType + items[3].url + "|" + items[3].duration, "76" + voice + "|3");
  EXPECT_EQ(post->publisher, "20001");
  EXPECT_EQ(post->name, "小林");
  EXPECT_EQ(post->avatar, "/avatar/20001.jpg");
}

TEST_F(WriteSpaceControllerTest, ABlankDraftSendsNothingAndSpacesWithAPictureGoAsWritten) {
  auto composer = open(0, "");
  composer->spaceTextContentTextView()->setText(" \n  ");
  tapSend(*composer);
  EXPECT_TRUE(published().empty());
  // The refusal is silent: no message goes out, no toast appears, and the composer stays open with
  // its draft. The second half of the test relies on that and goes on with the same composer.
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(nav_->topViewController(), composer);

  // Spaces alone would be refused again. The picture added next is what makes the draft sendable,
  // and the spaces must then go out untrimmed as the first item.
  composer->spaceTextContentTextView()->setText("   ");
  composer->passSyncFile(pictureFile(imagePath("p1"), gfx::Color::white()), 3, 0);
  tapSend(*composer);
  ASSERT_EQ(published().size(), 1u);
  const auto items = itemsOf(*published()[0].second.objectAs<DMSpace>());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "   ");
  EXPECT_EQ(items[1].itemType, "3");
}

TEST_F(WriteSpaceControllerTest, CloudFilesAndSongExportsAttachWhatTheyShould) {
  auto composer = open(0, "");
  // A cloud file kept on the phone goes with its local path and no id; one only in the cloud
  // keeps its id and URI.
  composer->passFile(Value::dictionary({{"_sync_files_file_id", Value("f1")}, {"_sync_files_uri", Value("/cloud/a.jpg")},
                                        {"_sync_files_type", Value("3")}, {"_sync_files_locate", Value("local")},
                                        {"_sync_files_local_uri", Value("/var/phone/a.jpg")},
                                        {"_sync_files_sub_uri", Value("/cloud/a_s.jpg")}}));
  composer->passFile(Value::dictionary({{"_sync_files_file_id", Value("f2")}, {"_sync_files_uri", Value("/cloud/b.mp4")},
                                        {"_sync_files_type", Value("5")}, {"_sync_files_locate", Value("cloud")},
                                        {"_sync_files_sub_uri", Value("/cloud/b_s.jpg")}}));
  auto files = composer->attachedFiles();
  ASSERT_EQ(files.size(), 2u);
  // File id, path and type joined by bars. The file on the phone starts with a bar because its id
  // must be empty, although the dictionary held "f1"; the cloud file keeps "f2".
  EXPECT_EQ(files[0]->fileId + "|" + files[0]->fileUrl + "|" + std::to_string(files[0]->fileType), "|/var/phone/a.jpg|3");
  EXPECT_EQ(files[1]->fileId + "|" + files[1]->fileUrl + "|" + std::to_string(files[1]->fileType), "f2|/cloud/b.mp4|5");

  // A song whose export is already there is attached at once; one whose file went away fails
  // with its toast and leaves nothing behind.
  const std::string exportDir = PersistentDirectory::persistentDirectory("Export");
  media::MusicLibrary::Item there{"00aa11bb22cc33dd", "老歌", 180, env_.appRoot() + "/old.m4a"};
  // Only the export is written; this test does not create the source old.m4a. The song can
  // therefore be attached only if the existing export, found by id and extension, is used as it
  // is.
  ASSERT_TRUE(base::FileUtil::writeFile(exportDir + "/00aa11bb22cc33dd.m4a", "song"));
  composer->exportMusic(there);
  // Read straight after the call, with no wait in between, which shows that an existing export is
  // attached synchronously.
  files = composer->attachedFiles();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[2]->fileUrl, exportDir + "/00aa11bb22cc33dd.m4a");
  EXPECT_EQ(files[2]->fileType, 4);
  // The length is taken from the library item. The export holds the text "song", so no duration
  // could be read from it.
  EXPECT_EQ(files[2]->duration, 180);

  // No file is written at this path, so the export has to fail.
  media::MusicLibrary::Item gone{"ffee0011ffee0011", "新歌", 60, env_.appRoot() + "/gone.mp3"};
  composer->exportMusic(gone);
  ASSERT_TRUE(env_.runUntil([&] { return !toasts.empty(); }, 60));
  // The toast names the song by its title and extension, "新歌.mp3", and not by the id that its
  // export would have been named after.
  EXPECT_EQ(toasts, std::vector<std::string>{"新歌.mp3 导出失败"});
  EXPECT_EQ(composer->attachedFiles().size(), 3u);
  // The folder still holds just the earlier song, so the failed export left no partial file that a
  // later call could mistake for a finished one.
  EXPECT_EQ(base::FileUtil::contentsOfDirectory(exportDir), std::vector<std::string>{"00aa11bb22cc33dd.m4a"});
}

TEST_F(WriteSpaceControllerTest, TheCloudFilesButtonOpensThePickerWithTheComposerAsItsDelegate) {
  auto composer = open(0, "");
  composer->selectFilesInStorage();
  settle();
  auto picker = std::dynamic_pointer_cast<SharedStorageContainerController>(nav_->topViewController());
  ASSERT_TRUE(picker) << "the cloud-store picker";
  // The composer is cast to its delegate base so that both sides are pointers of the same type.
  // The picker reports the chosen files through this delegate.
  EXPECT_EQ(picker->delegate().get(), static_cast<StroageControllerDelegate*>(composer.get()));
}

TEST_F(WriteSpaceControllerTest, EveryPickerThatCoversTheComposerClosesTheKeyboardFirst) {
  // The keyboard stays up while its text view is focused; a picker covering the composer would
  // otherwise open under it, its own buttons hidden.
  const std::vector<std::pair<std::string, std::function<void(WriteSpaceController&)>>> pickers = {
      {"photo library", [](WriteSpaceController& c) { c.openCameraWithType("localPic"); }},
      {"video library", [](WriteSpaceController& c) { c.openCameraWithType("localMov"); }},
      {"music", [](WriteSpaceController& c) { c.selectMusic(); }},
      {"cloud files", [](WriteSpaceController& c) { c.selectFilesInStorage(); }},
  };
  for (const auto& [name, openPicker] : pickers) {
    // A new composer for every picker, so each one starts with the keyboard open.
    auto composer = open(0, "");
    // Without this precondition the checks after the picker opens would also pass for a composer
    // that had never taken the focus.
    ASSERT_TRUE(composer->spaceTextContentTextView()->isEditing()) << name;
    openPicker(*composer);
    settle();
    EXPECT_FALSE(composer->spaceTextContentTextView()->isEditing()) << name;
    // Stronger than the check before it: the focus must be gone altogether, not just moved to
    // another view that would keep the keyboard up.
    EXPECT_EQ(ui::Responder::currentFirstResponder(), nullptr) << name;
    // Some pickers are presented over the composer, such as the music list, and others are pushed,
    // such as the cloud files. Dismissing and then popping to the root clears both kinds before
    // the next round.
    if (composer->presentedViewController()) composer->dismissViewControllerAnimated(false);
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(WriteSpaceControllerTest, ADragOpeningTheSideMenuClosesTheKeyboardOnlyWhileTyping) {
  auto composer = open(0, "");
  ASSERT_TRUE(composer->spaceTextContentTextView()->isEditing()) << "the keyboard opens with the screen";
  // The result tells whether the composer acted on the drag. The first call finds the text being
  // edited, ends that and gives true; the second finds nothing to close and gives false.
  EXPECT_TRUE(composer->handleMessage(kTaskMsgRevealDragBeganRight, 0, Value()));
  EXPECT_FALSE(composer->spaceTextContentTextView()->isEditing());
  EXPECT_FALSE(composer->handleMessage(kTaskMsgRevealDragBeganRight, 0, Value()));
}

TEST_F(WriteSpaceControllerTest, TheComposerShowsItsStripAboveTheToolbarOverTheKeyboard) {
  auto composer = open(5, "g77");
  composer->spaceTextContentTextView()->setText("说点什么吧");
  composer->passSyncFile(pictureFile(imagePath("red"), gfx::Color::fromRGB255(220, 30, 30)), 3, 0);
  composer->passSyncFile(pictureFile(imagePath("blue"), gfx::Color::fromRGB255(30, 60, 220)), 3, 0);
  settle();
  auto strip = composer->thumbToolBar();
  auto bar = composer->toolBar();
  EXPECT_EQ(strip->alpha(), 1);
  EXPECT_TRUE(bar->thumbFlag());
  EXPECT_EQ(bar->frame().height(), 110);
  // The strip lies inside the toolbar's 110-point height, starting 30 points below its top. The
  // text view must end where the strip starts, so that no text runs beneath the thumbnails.
  EXPECT_EQ(strip->frame().y(), bar->frame().y() + 30);
  EXPECT_EQ(composer->spaceTextContentTextView()->frame().maxY(), strip->frame().y());
  auto image = controls_test::renderScreen("write_space_strip_toolbar");
  ASSERT_TRUE(image);
  // The rendered image covers the whole screen, so the strip's origin is converted to window
  // coordinates before the probe areas are worked out.
  const gfx::Point origin = strip->convertPointToView(gfx::Point(0, 0), nullptr);
  // The probes use a band 30 points high around the strip's middle, 15 to either side, which keeps
  // them clear of whatever is drawn above and below it.
  const double stripY = origin.y + strip->bounds().height() / 2;
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(0, stripY - 15, 160, 30), 220, 30, 30, 40)) << "the red photo";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(0, stripY - 15, 200, 30), 30, 60, 220, 40)) << "the blue photo";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(250, 25, 60, 40), 255, 255, 255, 10)) << "the send item";
  const gfx::Point barOrigin = bar->convertPointToView(gfx::Point(0, 0), nullptr);
  // The bar's lower edge must equal the screen height less the keyboard's height, which leaves
  // neither a gap nor an overlap.
  EXPECT_EQ(barOrigin.y + bar->bounds().height(), gfx::Screen::bounds().height() - ui::Keyboard::kHeight)
      << "on the keyboard's top";

  // The strip emptied: the text takes its place again and the toolbar its short form.
  composer->thumbToolBar()->cleanAll();
  composer->thumbToolBar()->showView();
  settle();
  // Without thumbnails the bar shrinks from 110 to 70 points, and the text view reaches down to
  // the bar's own top instead of the strip's.
  EXPECT_EQ(bar->frame().height(), 70);
  EXPECT_FALSE(bar->thumbFlag());
  EXPECT_EQ(composer->spaceTextContentTextView()->frame().maxY(), bar->frame().y());
}

TEST_F(WriteSpaceControllerTest, TheEmojiPadTakesTheKeyboardsPlaceAndItsSendButtonPublishes) {
  auto composer = open(0, "");
  composer->spaceTextContentTextView()->setText("今天");
  // The caret goes to the very start on purpose. An insertion at the caret would give "[微笑]今天",
  // which the later check tells apart from the expected "今天[微笑]".
  composer->spaceTextContentTextView()->setSelectedRange(base::Utf16Range{0, 0});
  ASSERT_TRUE(driver_->tap(*composer->toolBar()->faceButton()));
  settle();
  auto pad = composer->phizsViews();
  ASSERT_TRUE(pad && pad->superview());
  EXPECT_FALSE(composer->spaceTextContentTextView()->isEditing()) << "the keyboard gives way";
  // Frames are compared in window coordinates because the pad and the toolbar need not share a
  // parent. The pad must end at the bottom of the screen, and the toolbar must sit right on top of
  // it.
  const gfx::Rect padFrame = pad->convertRectToView(pad->bounds(), nullptr);
  EXPECT_EQ(padFrame.maxY(), gfx::Screen::bounds().height());
  EXPECT_EQ(composer->toolBar()->convertRectToView(composer->toolBar()->bounds(), nullptr).maxY(), padFrame.minY());
  // Calls the pad's callback directly with an emoji code, so the check does not depend on which
  // page or cell holds that emoji.
  composer->aPhizMeaning(*pad, "[微笑]");
  EXPECT_EQ(composer->spaceTextContentTextView()->text(), "今天[微笑]") << "at the end, wherever the caret is";
  // The text keeps the code "[微笑]", which is what gets sent, while the view draws one picture in
  // its place.
  EXPECT_EQ(1u, composer->spaceTextContentTextView()->inlinePictures().size()) << "the code shows as its picture";
  // The keyboard button closes the pad and brings the keyboard back.
  ASSERT_TRUE(driver_->tap(*composer->toolBar()->keyBoardBtn()));
  settle();
  EXPECT_FALSE(pad->superview());
  EXPECT_TRUE(composer->spaceTextContentTextView()->isEditing());
  // Opened again, its send button publishes.
  ASSERT_TRUE(driver_->tap(*composer->toolBar()->faceButton()));
  settle();
  // The pad taken at the first opening is used again here, so reopening has to bring back the same
  // object. The check for an empty list guards the call to front().
  ASSERT_FALSE(pad->sendButtons().empty());
  ASSERT_TRUE(driver_->tap(*pad->sendButtons().front()));
  settle();
  // Opening the pad may ask for its gifts. published() leaves that read out, so the single message
  // counted here is the post itself.
  ASSERT_EQ(published().size(), 1u);
  EXPECT_EQ(published()[0].first, kTaskMsgPostShownInOwnSpace);
}

}  // namespace
}  // namespace write_space_controller_test
