// The show-post composer on screen: refusals keep the screen and everything attached; the post's
// content items and their order; the task message and address of every destination; the song
// slot through an export that completes, fails, is deleted or outlived by the screen; the
// layout's geometry; and renders of the picture, music, voice, video and letter-paper layouts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Media/MusicExportSession.h"
#include "Platform/Media/MusicLibrary.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/BundledLetterPapers.h"
#include "Toolkit/PersistentDirectory.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/PageScanAndAddView.h"
#include "UI/Common/Views/PreviewThumbItem.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"
#include "UI/Main/Controller/ShowMainPageController.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Main/View/MusicControl.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Main/View/MusicExportControl.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/PK/Views/PKBetAlertView.h"
#include "UI/Space/Controllers/MusicPickerController.h"
#include "Platform/Net/Reachability.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Home/Components/HomePublishMenu.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace show_main_page_controller_test {
namespace {

using base::Value;
using controls_test::probe;
using Composer = ShowMainPageController;
using Prep = std::function<void(Composer&)>;

class SentMessages : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
};

std::string pictureFile(const std::string& path, const gfx::Color& color) {
  gfx::ImageContext context(gfx::Size(60, 40), false, 1.0);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, 60, 40));
  const auto jpeg = context.image()->jpegData(0.9);
  const std::string bytes(jpeg.begin(), jpeg.end());
  base::FileUtil::writeFile(path, bytes);
  base::FileUtil::writeFile(path + "_thumbnail", bytes);
  return path;
}

std::shared_ptr<DMFriend> friendNamed(const std::string& name, const std::string& id) {
  auto f = base::make<DMFriend>();
  f->name = name;
  f->serverId = id;
  return f;
}

// "type:message" or "type:itemType" (files) or "type:object" per item.
std::string itemsOf(const DMSpace& post) {
  std::string out;
  for (std::size_t i = 0; i < post.contentArray.count(); ++i) {
    auto c = post.contentArray[i].objectAs<ContentInfo>();
    if (!c) continue;
    if (!out.empty()) out += " | ";
    out += c->contentType + ":";
    if (c->contentType == "7") out += c->itemType + (c->itemType == "4" ? "/" + c->duration() : "");
    else if (c->contentType == "23") out += c->object_data;
    else if (c->contentType == "28") out += "paper";
    else out += c->contentType == "16" ? c->contentItem : c->contentMessage;
  }
  return out;
}

// The photo or video sheet opens with a picture or video post; the tests choose for it.
void closeSheets(ui::View& root) {
  const auto subviews = root.subviews();
  for (const auto& v : subviews)
    if (dynamic_cast<MenuAlertView*>(v.get())) v->removeFromSuperview();
}

class ShowMainPageControllerTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    base::Settings::set("api_base", Value("http://api.test"));
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary({{"user_id", Value("20001")}, {"name", Value("小林")},
                                           {"avatar", Value("/avatar/20001.jpg")}, {"verifyState", Value("1")}}));
    sent_ = std::make_shared<SentMessages>();
    Global::registerMessageHandle(sent_);
    savedToasts_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool at) {
      toasts.push_back(text);
      immediate.push_back(at);
    });
    BundledLetterPapers::copyInBackground();
    BundledLetterPapers::waitForCopy();
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    ResourceHandler::setToastPresenter(std::move(savedToasts_));
    base::Settings::reset();
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }

  std::shared_ptr<Composer> open(const Prep& setup) {
    auto composer = base::make<Composer>();
    if (setup) setup(*composer);
    nav_->pushViewController(composer, false);
    settle();
    closeSheets(*composer->view());
    return composer;
  }
  bool onScreen(const std::shared_ptr<Composer>& c) const { return nav_->topViewController() == c; }
  std::string photo(const std::string& name) {
    return pictureFile(PersistentDirectory::persistentDirectory("image") + "/" + name, gfx::Color::fromRGB255(220, 60, 40));
  }
  std::vector<std::pair<int, Value>> published() const {
    std::vector<std::pair<int, Value>> out;
    for (const auto& m : sent_->sent)
      if (m.first != kTaskMsgTakePickedSpecialEmo && m.first != kTaskMsgAllEmoticons) out.push_back(m);
    return out;
  }
  // The post of the one message sent, and its type and address ("" when the argument is the post).
  std::shared_ptr<DMSpace> onlyPost(int* type, std::string* url) const {
    const auto sent = published();
    if (sent.size() != 1) return nullptr;
    *type = sent[0].first;
    const Value arg = sent[0].second;
    if (arg.isArray()) {
      *url = arg[0].stringValue();
      return arg[1].objectAs<DMSpace>();
    }
    url->clear();
    return arg.objectAs<DMSpace>();
  }

  std::shared_ptr<SentMessages> sent_;
  ResourceHandler::ToastPresenter savedToasts_;
  std::vector<std::string> toasts;
  std::vector<bool> immediate;
};

TEST_F(ShowMainPageControllerTest, RefusedPostsKeepTheScreenAndEverythingAttached) {
  struct Case {
    const char* name;
    int kind;
    std::string text;
    bool photo;
    Prep extra;  // run after the screen is up
    std::string toast;  // "" : the caller's block speaks for itself
    bool atOnce;
  };
  const std::vector<Case> cases = {
      {"nine characters", 4, "123456789", false, nullptr, "文字帖内容不能少于10个字~", true},
      {"ten blanks", 4, "          ", false, nullptr, "文字帖内容不能为空~", true},
      {"blanks and breaks", 4, " \n \n ", false, nullptr, "文字帖内容不能为空~", true},
      {"picture without photo", 0, "hi", false, nullptr, "请添加至少一张图片", false},
      {"music with a song, no photo", 1, "", false, [](Composer& c) { c.musicPath = "/tmp/x.mp3"; }, "请添加至少一张图片", false},
      {"voice without clip", 2, "", true, nullptr, "请说点什么吧，亲~~", false},
      {"video without video", 3, "", false, nullptr, "您还没有添加视频，亲~~", false},
      {"music without song", 1, "", true, nullptr, "您还没有添加音乐，亲~~", false},
      {"no tag", 0, "hi", true, nullptr, "请选择标签！", false},
      {"caller's block says no", 0, "hi", true,
       [](Composer& c) { c.limitValidateBlock = [](const std::string&, const std::vector<std::shared_ptr<FileData>>&) { return false; }; },
       "", false},
      {"activity without group", 0, "hi", true, [](Composer& c) { c.isMajorActiv = true; }, Composer::kNoRouteText, false},
      {"place outside 0 to 2", 0, "hi", true, [](Composer& c) { c.uploadPlace = 7; c.tagId = "690"; }, Composer::kNoRouteText, false},
      {"text post for the theater", 4, "0123456789ab", false, [](Composer& c) { c.uploadPlace = 2; }, Composer::kNoRouteText, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    toasts.clear();
    immediate.clear();
    sent_->sent.clear();
    auto composer = open([&](Composer& s) { s.showMainPageType = c.kind; });
    composer->titleView()->setText(c.text);
    if (c.photo) composer->passPickedPhotoList({photo("a.jpg")});
    composer->atFrindsArr = {friendNamed("A", "1001")};
    if (c.extra) c.extra(*composer);
    const std::size_t photos = composer->photoList().size();
    composer->publishSpace();
    settle();
    EXPECT_TRUE(published().empty());
    EXPECT_TRUE(onScreen(composer));
    EXPECT_EQ(toasts, c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    if (!immediate.empty()) {
      EXPECT_EQ(immediate.front(), c.atOnce);
    }
    EXPECT_EQ(composer->titleView()->text(), c.text);
    EXPECT_EQ(composer->photoList().size(), photos);
    EXPECT_EQ(composer->atFrindsArr.size(), 1u);
    const bool picker = composer->tagView() && composer->tagView()->superview();
    EXPECT_EQ(picker, std::string(c.name) == "no tag") << "a missing tag opens the tag picker with its word";
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ShowMainPageControllerTest, ContentItemsComeInTheirOrder) {
  struct Case {
    const char* name;
    int kind;
    std::string text;
    std::vector<std::string> friends;  // names; ids 1001, 1002, ...
    Prep attach;
    std::string items;
  };
  const std::vector<Case> cases = {
      {"text and one friend", 0, "hi", {"A"}, [this](Composer& c) { c.passPickedPhotoList({photo("p1.jpg")}); },
       "23:{\"ids\":[\"1001\"]} | 0: hi@A(1001) | 16:690 | 7:3"},
      {"mentions without text", 0, "", {"A", "B"},
       [this](Composer& c) { c.passPickedPhotoList({photo("p1.jpg"), photo("p2.jpg")}); },
       "23:{\"ids\":[\"1001\",\"1002\"]} | 0:@A(1001)@B(1002) | 16:690 | 7:3 | 7:3"},
      {"no text, no friend", 0, "", {}, [this](Composer& c) { c.passPickedPhotoList({photo("p1.jpg")}); }, "16:690 | 7:3"},
      {"music", 1, "听", {},
       [this](Composer& c) {
         c.passPickedPhotoList({photo("p1.jpg")});
         c.musicPath = "/songs/s.mp3";
         c.duration = 180;
       },
       "0: 听 | 16:690 | 7:3 | 7:4/180"},
      {"voice", 2, "", {},
       [this](Composer& c) {
         c.passPickedPhotoList({photo("p1.jpg")});
         c.didRecordFinish("/voice/v.amr", 3.5);
       },
       "16:690 | 7:3 | 7:6"},
      {"video with a cover", 3, "", {},
       [this](Composer& c) {
         c.passSyncFile("/movies/m.mp4", 5, 12);
         c.passSyncFile(photo("cover.jpg"), 3, 0);
       },
       "16:690 | 7:3 | 7:5"},
      {"text on paper with a clip", 4, "0123456789", {"A"}, [](Composer& c) { c.didRecordFinish("/voice/v.amr", 2); },
       "23:{\"ids\":[\"1001\"]} | 0: 0123456789@A(1001) | 28:paper | 16:690 | 7:6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent_->sent.clear();
    auto composer = open([&](Composer& s) { s.showMainPageType = c.kind; });
    composer->titleView()->setText(c.text);
    for (std::size_t i = 0; i < c.friends.size(); ++i)
      composer->atFrindsArr.push_back(friendNamed(c.friends[i], std::to_string(1001 + i)));
    composer->didSelected(0, *MainPageTagView::create(gfx::Rect()));
    c.attach(*composer);
    composer->publishSpace();
    settle();
    int type = 0;
    std::string url;
    auto post = onlyPost(&type, &url);
    ASSERT_TRUE(post);
    EXPECT_EQ(itemsOf(*post), c.items);
    EXPECT_EQ(post->owner, "20001");
    EXPECT_FALSE(onScreen(composer)) << "the screen closes after sending";
  }
}

TEST_F(ShowMainPageControllerTest, EachDestinationHasItsMessageAndAddress) {
  struct Case {
    const char* name;
    Prep options;
    Prep before;  // after the screen is up, before publishing
    int type;
    std::string url;
    int messageType;
  };
  auto picture = [this](Composer& c) { c.passPickedPhotoList({photo("p.jpg")}); };
  const std::vector<Case> cases = {
      {"home picture", [](Composer& c) { c.tagId = "690"; }, picture, kTaskMsgHomePageShowPosted, "", 0},
      {"home text", [](Composer& c) { c.showMainPageType = 4; c.tagId = "442"; }, nullptr, kTaskMsgPostShownInOwnSpace, "", 0},
      {"campaign text", [](Composer& c) { c.showMainPageType = 4; c.tagType = 1; c.tagId = "740"; c.labelBtnEnable = false; c.isOlympicActivity = true; },
       nullptr, kTaskMsgDuelPosted, "", 6202},
      {"new duel", [](Composer& c) { c.uploadPlace = 1; c.MType = 7; }, picture, kTaskMsgHomePageShowPosted,
       "http://api.test/20001/myspace/page?bet_score=1000", 4000},
      {"duel answer after the bet", [](Composer& c) { c.initWithPKMessageID("p9"); },
       [picture](Composer& c) {
         picture(c);
         // The stake popup, its "5000" chosen.
         c.showBetAlert();
         PKBetAlertView* popup = nullptr;
         for (const auto& window : ui::Application::sharedApplication().windows())
           if (auto* v = ViewAdditions::subviewOfClass(*window, PKBetAlertView::staticClass())) popup = static_cast<PKBetAlertView*>(v);
         ASSERT_TRUE(popup);
         EXPECT_FALSE(popup->shouldBetOnWhich());
         popup->actionBetScoreSelect(popup->betScoreButton(1));
         popup->buttonSend();
       },
       kTaskMsgPersonalPostAtURL, "http://api.test/20001/pk/p9/enter?bet_score=5000", 4000},
      {"activity", [](Composer& c) { c.initWithFile(nullptr, 1707, 4, true); c.activity_groupId = "g5"; }, picture,
       kTaskMsgPersonalPostAtURL266, "http://api.test/20001/campus/myspace/g5", 1707},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent_->sent.clear();
    auto composer = open(c.options);
    composer->titleView()->setText("0123456789 今天");
    if (c.before) c.before(*composer);
    composer->publishSpace();
    settle();
    int type = 0;
    std::string url;
    auto post = onlyPost(&type, &url);
    ASSERT_TRUE(post);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(url, c.url);
    EXPECT_EQ(post->messageType, c.messageType);
    EXPECT_FALSE(onScreen(composer));
  }

  // A theater video goes as a video record.
  sent_->sent.clear();
  auto theater = open([](Composer& c) { c.showMainPageType = 3; c.uploadPlace = 2; });
  theater->titleView()->setText("片子");
  theater->passSyncFile("/movies/t.mp4", 5, 30);
  theater->publishSpace();
  settle();
  ASSERT_EQ(published().size(), 1u);
  EXPECT_EQ(published()[0].first, kTaskMsgUploadVideo);
  auto video = published()[0].second.objectAs<DMVideo>();
  ASSERT_TRUE(video);
  EXPECT_EQ(video->local_path + "|" + video->name + "|" + video->user_id, "/movies/t.mp4|片子|20001");
  EXPECT_FALSE(video->video_id.empty()) << "the upload is keyed by it";

  // A student not yet verified confirms the school first; the post waits in the screen.
  sent_->sent.clear();
  auto form = open([](Composer& c) {
    c.initWithFile(nullptr, 1712, 4, true);
    c.activity_groupId = "g6";
    c.isNeedFillStudentInfo = true;
  });
  form->passPickedPhotoList({photo("f.jpg")});
  form->publishSpace();
  settle();
  EXPECT_TRUE(published().empty());
  EXPECT_TRUE(onScreen(form));
  form->schoolDone();
  settle();
  ASSERT_EQ(published().size(), 1u);
  EXPECT_EQ(published()[0].first, kTaskMsgPersonalPostAtURL266);
  EXPECT_EQ(published()[0].second[0].stringValue(), "http://api.test/20001/campus/myspace/g6");
  EXPECT_FALSE(onScreen(form));
}

TEST_F(ShowMainPageControllerTest, EveryInitialiserAppliesTheDefaults) {
  auto a = base::make<Composer>();
  a->betScore = 5;
  a->labelBtnEnable = false;
  a->initWithMessageType(1707);
  EXPECT_EQ(a->betScore, 1000);
  EXPECT_TRUE(a->labelBtnEnable);
  EXPECT_EQ(a->MType, 1707);
  auto b = base::make<Composer>();
  b->initWithFile(FileData::create(FileData::kVideo, "/m/v.mp4", 8), 1707, 4, true);
  ASSERT_TRUE(b->fileContent);
  EXPECT_EQ(b->fileContent->itemType + "|" + b->fileContent->itemURL + "|" + b->fileContent->duration(), "5|/m/v.mp4|8");
  EXPECT_FALSE(b->file);
}

TEST_F(ShowMainPageControllerTest, TheTagMenuSetsTheTagAndTheCampaignType) {
  struct Case {
    int tagType;
    int index;
    std::string tagId;  // after the choice ("" : none)
    int messageType;
    std::string title;
  };
  const std::vector<Case> cases = {
      {0, 4, "680", 0, "跳蚤市场"}, {0, 8, "610", 0, "搞笑"},     {0, 9, "", 0, "打个标签"},
      {1, 0, "770", 6205, "报名志愿者"}, {1, 4, "760", 6204, "青春飞Young"}, {1, 5, "", 0, "打个标签"},
      {2, 1, "", 0, ""},  // the empty menu has four empty names
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tagType) + "/" + std::to_string(c.index));
    auto composer = open([&](Composer& s) { s.showMainPageType = 4; s.tagType = c.tagType; });
    composer->showTag();
    ASSERT_TRUE(composer->tagView());
    EXPECT_EQ(composer->tagView()->tagArr().size(), c.tagType == 0 ? 9u : c.tagType == 1 ? 5u : 0u);
    composer->didSelected(c.index, *composer->tagView());
    EXPECT_EQ(composer->tagId, c.tagId);
    EXPECT_EQ(composer->MType, c.messageType);
    EXPECT_EQ(composer->labelBtn()->titleForState(ui::kControlStateNormal), c.title);
    EXPECT_EQ(composer->labelBtn()->frame().maxX(), composer->bgScrollView()->frame().width() - 5) << "the row is spread again";
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ShowMainPageControllerTest, TheLetterPaperChooserTogglesAndAPaperLaysTheTextOnIt) {
  auto composer = open([](Composer& c) { c.showMainPageType = 4; });
  ASSERT_TRUE(composer->mpaperview() && composer->recordBox());
  EXPECT_TRUE(composer->mpaperview()->isHidden());
  composer->selectXinZi();
  EXPECT_FALSE(composer->mpaperview()->isHidden());
  EXPECT_TRUE(composer->recordBox()->isHidden());
  EXPECT_EQ(composer->xinZiBtn()->titleForState(ui::kControlStateNormal), "确认信纸");
  DMLetterPager paper;
  paper.name = "default5";
  paper.fontsize = "18.000000";
  paper.colorvalue = "ff0000";
  composer->selectPaper(paper);
  EXPECT_EQ(composer->letterPagerName->name, "default5");
  EXPECT_EQ(composer->titleView()->font().pointSize(), 18);
  composer->selectXinZi();
  EXPECT_TRUE(composer->mpaperview()->isHidden());
  EXPECT_FALSE(composer->recordBox()->isHidden());
  EXPECT_EQ(composer->xinZiBtn()->titleForState(ui::kControlStateNormal), "选择信纸");
}

class SongTest : public ShowMainPageControllerTest {
 protected:
  std::string slotTitle(Composer& c) {
    for (const auto& v : c.musicView()->subviews())
      if (auto l = dynamic_cast<ui::Label*>(v.get()); l && !l->text().empty()) return l->text();
    return "";
  }
  std::vector<std::string> partFiles() {
    std::vector<std::string> out;
    for (const auto& n : base::FileUtil::contentsOfDirectory(PersistentDirectory::persistentDirectory("Export")))
      if (n.find("part") != std::string::npos) out.push_back(n);
    return out;
  }
};

TEST_F(SongTest, TheSongSlotFollowsTheExport) {
  const std::string source = env_.appRoot() + "/wind.mp3";
  ASSERT_TRUE(base::FileUtil::writeFile(source, std::string(300000, 'x')));
  media::MusicLibrary::Item song{"00aa11bb22cc33dd", "风 / 雨", 181.7, source};
  media::MusicLibrary::Item gone{"ffee0011ffee0011", "新歌", 60, env_.appRoot() + "/gone.mp3"};
  auto composer = open([](Composer& c) { c.showMainPageType = 1; });
  EXPECT_EQ(composer->showAudioState, Composer::kSlotAddMusic);
  EXPECT_EQ(slotTitle(*composer), "添加背景音乐");

  // Picked: exporting, then ready, named by the library id; a new layout keeps it ready.
  composer->exportMusic(song);
  EXPECT_EQ(composer->showAudioState, Composer::kSlotExporting);
  EXPECT_TRUE(dynamic_cast<MusicExportControl*>(composer->musicView().get()));
  ASSERT_TRUE(env_.runUntil([&] { return composer->showAudioState == Composer::kSlotMusicReady; }, 60));
  EXPECT_EQ(composer->musicPath, PersistentDirectory::persistentDirectory("Export") + "/00aa11bb22cc33dd.mp3");
  EXPECT_EQ(composer->duration, 181);
  composer->updateScorollContent();
  EXPECT_EQ(composer->showAudioState, Composer::kSlotMusicReady);
  EXPECT_TRUE(dynamic_cast<MusicControl*>(composer->musicView().get()));
  EXPECT_EQ(composer->musicView()->frame(), gfx::Rect(3, 206, composer->bgScrollView()->frame().width() - 6, 39));

  // Deleted: back to the add button.
  composer->actionDeleteMusic();
  EXPECT_EQ(composer->showAudioState, Composer::kSlotAddMusic);
  EXPECT_TRUE(composer->musicPath.empty());

  // A failed export comes back to the add button and forgets the song.
  composer->exportMusic(gone);
  ASSERT_TRUE(env_.runUntil([&] { return !composer->exportJob(); }, 60));
  EXPECT_EQ(composer->showAudioState, Composer::kSlotAddMusic);
  EXPECT_TRUE(composer->musicPath.empty());

  // Deleted while copying: the job is cancelled and its end reports to nobody.
  ASSERT_TRUE(base::FileUtil::removeItem(PersistentDirectory::persistentDirectory("Export") + "/00aa11bb22cc33dd.mp3"));
  composer->exportMusic(song);
  auto job = composer->exportJob();
  ASSERT_TRUE(job);
  composer->actionDeleteMusic();
  EXPECT_FALSE(composer->exportJob());
  ASSERT_TRUE(env_.runUntil([&] { return job->status() == media::MusicExportSession::Status::Cancelled ||
                                         job->status() == media::MusicExportSession::Status::Completed; }, 60));
  settle();
  EXPECT_EQ(composer->showAudioState, Composer::kSlotAddMusic);
  EXPECT_TRUE(composer->btn()->isEnabled());
  EXPECT_TRUE(partFiles().empty());
}

TEST_F(SongTest, TheExportingSlotShowsHowMuchIsCopied) {
  const std::string source = env_.appRoot() + "/rain.mp3";
  ASSERT_TRUE(base::FileUtil::writeFile(source, std::string(400000, 'z')));
  auto composer = open([](Composer& c) { c.showMainPageType = 1; });
  composer->exportMusic({"99aa88bb77cc66dd", "雨", 90, source});
  auto job = composer->exportJob();
  ASSERT_TRUE(job);
  ASSERT_TRUE(composer->exportTimer() && composer->exportTimer()->isValid()) << "ticking while exporting";
  auto* control = dynamic_cast<MusicExportControl*>(composer->musicView().get());
  ASSERT_NE(control, nullptr);
  // The copy ends on its worker; its report waits for the main loop, which is not run here, so
  // the slot still shows the exporting strip when the tick reads the finished copy.
  for (int i = 0; i < 60000 && job->status() != media::MusicExportSession::Status::Completed; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(job->status(), media::MusicExportSession::Status::Completed);
  composer->showExportProgress();
  EXPECT_EQ(control->progressLabel()->text(), "100%");
  ASSERT_TRUE(env_.runUntil([&] { return composer->showAudioState == Composer::kSlotMusicReady; }, 60));
  EXPECT_FALSE(composer->exportTimer()) << "stopped when the export ends";

  // A deleted song stops the timer with its export.
  ASSERT_TRUE(base::FileUtil::removeItem(composer->musicPath));
  composer->exportMusic({"99aa88bb77cc66dd", "雨", 90, source});
  ASSERT_TRUE(composer->exportTimer());
  composer->actionDeleteMusic();
  EXPECT_FALSE(composer->exportTimer());
}

TEST_F(SongTest, LeavingTheScreenCancelsTheExport) {
  const std::string source = env_.appRoot() + "/long.mp3";
  ASSERT_TRUE(base::FileUtil::writeFile(source, std::string(300000, 'y')));
  auto composer = open([](Composer& c) { c.showMainPageType = 1; });
  composer->exportMusic({"1122334455667788", "长歌", 200, source});
  auto job = composer->exportJob();
  ASSERT_TRUE(job);
  nav_->popViewControllerAnimated(false);
  settle();
  EXPECT_FALSE(composer->exportJob());
  ASSERT_TRUE(env_.runUntil([&] { return job->status() == media::MusicExportSession::Status::Cancelled ||
                                         job->status() == media::MusicExportSession::Status::Completed; }, 60));
  EXPECT_TRUE(partFiles().empty());
}

TEST_F(ShowMainPageControllerTest, LayoutGeometry) {
  struct Area {
    std::size_t friends;
    double height;
  };
  for (const Area& a : std::vector<Area>{{0, 0}, {1, 66}, {6, 66}, {7, 111}, {12, 111}, {13, 156}})
    EXPECT_EQ(Composer::mentionAreaHeight(a.friends), a.height) << a.friends;
  struct Paper {
    double ornament;
    gfx::Rect text;
  };
  for (const Paper& p : std::vector<Paper>{{80, {0, 35, 300, 110}}, {40, {0, 25, 300, 120}}, {0, {0, 5, 300, 140}}})
    EXPECT_EQ(Composer::textPostTextFrame(300, p.ornament), p.text) << p.ornament;
  EXPECT_EQ(Composer::editingScrollHeight(400, 216), 199);

  // On screen: 7 friends make two rows; the text box starts 10 below the area, the publish
  // button 20 below the box and the content ends 10 below it.
  auto composer = open([](Composer& c) { c.showMainPageType = 1; });
  std::vector<Value> friends;
  for (int i = 0; i < 7; ++i) friends.emplace_back(friendNamed("F" + std::to_string(i), std::to_string(2000 + i)));
  composer->confirmInviteFriend(Value::dictionary({{"FriendArr", Value::array(std::move(friends))}}));
  const gfx::Rect area = composer->atView()->frame();
  EXPECT_EQ(area.height(), 111);
  EXPECT_FALSE(composer->atView()->isHidden());
  EXPECT_EQ(composer->titleView()->frame().y(), area.maxY());
  EXPECT_EQ(composer->btn()->frame().y(), composer->titleView()->frame().maxY() + 20);
  EXPECT_EQ(composer->bgScrollView()->contentSize().height, composer->btn()->frame().maxY() + 10);
  auto* seventh = dynamic_cast<ui::Button*>(composer->atView()->viewWithTag(306));
  ASSERT_TRUE(seventh);
  EXPECT_EQ(seventh->frame(), gfx::Rect(10, 66, 40, 40));
  // Removing friends compares positions; the last one lays the screen out again.
  composer->removeFriend(300);
  EXPECT_EQ(composer->atFrindsArr.front()->serverId, "2001");
  composer->atFrindsArr.resize(1);
  composer->removeFriend(300);
  EXPECT_TRUE(composer->atView()->isHidden());
  EXPECT_EQ(composer->atView()->frame().height(), 0);

  // The tag button ends 5 inside the area and the mention button sits 7 before it.
  const double w = composer->bgScrollView()->frame().width();
  composer->calculatelabelBtnFrameAndSetTiltle("跳蚤市场");
  EXPECT_EQ(composer->labelBtn()->frame().maxX(), w - 5);
  EXPECT_EQ(composer->labelBtn()->frame().x() - composer->atBtn()->frame().maxX(), 7);
  composer->calculatelabelBtnFrameAndSetTiltle(std::string(60, 'W'));
  EXPECT_LE(composer->labelBtn()->frame().width(), 140) << "the title is cut at 100 points";
  EXPECT_GE(composer->labelBtn()->frame().width(), 130);

  // The text post's row spreads evenly from 5 to 5.
  auto text = open([](Composer& c) { c.showMainPageType = 4; });
  const gfx::Rect a = text->xinZiBtn()->frame(), b = text->atBtn()->frame(), c = text->labelBtn()->frame();
  EXPECT_EQ(a.x(), 5);
  EXPECT_EQ(c.maxX(), text->bgScrollView()->frame().width() - 5);
  EXPECT_NEAR(b.x() - a.maxX(), c.x() - b.maxX(), 0.01);
  EXPECT_EQ(a.y(), b.y());
}

// A text post on each kind of paper (a top band, a corner, a bottom band): the band lies whole
// across the paper, the text starts below it inside the paper, the paper's rules come a line of
// the text apart with every line ending on one, and the panel ends below what it holds.
TEST_F(ShowMainPageControllerTest, ATextPostsLinesSitOnThePapersRulesBelowItsBand) {
  for (const char* name : {"default4", "default3", "default2"}) {
    SCOPED_TRACE(name);
    auto composer = open([name](Composer& c) {
      c.showMainPageType = 4;
      c.letterPagerName = base::make<DMLetterPager>();
      c.letterPagerName->name = name;
      c.letterPagerName->fontsize = "14";
      c.letterPagerName->colorvalue = "000000";
    });
    composer->titleView()->setText("今天的信纸写满了字");
    settle();
    auto paper = composer->titleViewBg();
    ASSERT_TRUE(paper);
    const gfx::Rect sheet = paper->frame();
    const gfx::Rect text = composer->titleView()->frame();
    const double inset = ui::TextView::kTextInset;
    EXPECT_GE(text.minY() + inset, sheet.minY() + (paper->topView() ? paper->topView()->frame().maxY() : 0))
        << "the text starts below the band";
    EXPECT_LE(text.maxY(), sheet.maxY());
    EXPECT_GE(text.minX(), sheet.minX());
    EXPECT_LE(text.maxX(), sheet.maxX());

    auto shot = controls_test::render(*paper, std::string("composer-paper-") + name);
    ASSERT_TRUE(shot);
    // The band's right end is rounded as its left one is (a repeated band shows a second
    // band's square start there).
    if (paper->topView()) {
      const double w = sheet.width();
      const auto left = probe(*shot, 0.5, 0.5), right = probe(*shot, w - 0.5, 0.5);
      EXPECT_TRUE(right.near(left.r, left.g, left.b, 10)) << left << " " << right;
    }
    // The rules, found in a column the text leaves alone over the text's height: a line of the
    // text apart, and each line of the text (its foot a line height below its top) ends on one.
    const double line = gfx::TextMeasurer::current().lineHeight(composer->titleView()->font());
    const double x = sheet.width() - 12;
    const double from = text.minY() - sheet.minY();
    const double to = std::min(text.maxY() - sheet.minY(), paper->bottomView() ? paper->bottomView()->frame().minY() : 1e9) - 2;
    int brightest = 0;
    for (double y = from; y < to; y += 0.5) {
      const auto c = probe(*shot, x, y);
      brightest = std::max(brightest, c.r + c.g + c.b);
    }
    std::vector<double> rules;  // where each rule starts
    bool wasDark = true;
    for (double y = from; y < to; y += 0.5) {
      const auto c = probe(*shot, x, y);
      const bool dark = c.r + c.g + c.b < brightest - 24;
      if (dark && !wasDark) rules.push_back(y);
      wasDark = dark;
    }
    ASSERT_GE(rules.size(), 3u);
    for (std::size_t i = 1; i < rules.size(); ++i) EXPECT_NEAR(rules[i] - rules[i - 1], line, 1.0) << i;
    for (int n = 0; n < 3; ++n) {
      const double foot = text.minY() + inset + (n + 1) * line - sheet.minY();
      const bool onRule =
          std::any_of(rules.begin(), rules.end(), [&](double r) { return r <= foot + 0.5 && r >= foot - 3; });
      EXPECT_TRUE(onRule) << "line " << n << " ends at " << foot;
    }
    // The panel holds the paper, the row under it and its margins, no empty frame below.
    const gfx::Rect panel = composer->contentView()->frame();
    const double held = composer->bgScrollView()->contentSize().height;
    EXPECT_LE(panel.height(), held + 2 * composer->panelArea().minY() + 1);
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ShowMainPageControllerTest, TheKeyboardShrinksTheScrollAreaWhileTyping) {
  auto composer = open([](Composer& c) { c.showMainPageType = 4; });
  const double panel = composer->panelArea().height();
  EXPECT_EQ(composer->bgScrollView()->frame().height(), panel - 30) << "the record box takes its place";
  composer->showKeyboard(216);
  EXPECT_EQ(composer->bgScrollView()->frame().height(), panel - 30) << "not typing: nothing moves";
  composer->textViewDidBeginEditing(*composer->titleView());
  composer->showKeyboard(216);
  EXPECT_EQ(composer->bgScrollView()->frame().height(), panel + 15 - 216);
  composer->dismissKeyboard();
  EXPECT_EQ(composer->bgScrollView()->frame().height(), panel - 30);
  EXPECT_TRUE(composer->handleMessage(kTaskMsgRevealDragBeganRight, 0, Value())) << "typing: the drag is taken";
  EXPECT_FALSE(composer->handleMessage(kTaskMsgRevealDragBeganRight, 0, Value()));
  EXPECT_FALSE(composer->shouldChangeTextInRange(*composer->titleView(), {}, "\n"));

  // A tap on the scroll area ends typing; one on the text box does not.
  auto centre = [&](const ui::View& v) {
    const gfx::Rect r = v.convertRectToView(v.bounds(), nullptr);
    return gfx::Point(r.midX(), r.midY());
  };
  ASSERT_TRUE(composer->titleView()->becomeFirstResponder());
  driver_->tap(centre(*composer->titleView()));
  settle();
  EXPECT_TRUE(composer->titleView()->isFirstResponder());
  const gfx::Rect area = composer->atView()->convertRectToView(composer->atView()->bounds(), nullptr);
  driver_->tap(gfx::Point(area.midX(), area.minY() + 40));
  settle();
  EXPECT_FALSE(composer->titleView()->isFirstResponder());
}

TEST_F(ShowMainPageControllerTest, TheLayoutsRender) {
  struct Case {
    const char* name;
    Prep options;
    Prep attach;
  };
  const std::vector<Case> cases = {
      {"composer_picture", [](Composer& c) { c.showMainPageType = 0; },
       [this](Composer& c) {
         c.passPickedPhotoList({photo("r1.jpg"), photo("r2.jpg")});
         c.atFrindsArr = {friendNamed("A", "1001"), friendNamed("B", "1002")};
         c.refreshAtView();
       }},
      {"composer_music", [](Composer& c) { c.showMainPageType = 1; },
       [this](Composer& c) {
         c.passPickedPhotoList({photo("m1.jpg")});
         c.musicPath = env_.appRoot() + "/song.mp3";
         c.showMusicViewInRect(c.musicView()->frame(), Composer::kSlotMusicReady);
       }},
      {"composer_voice", [](Composer& c) { c.showMainPageType = 2; },
       [this](Composer& c) {
         c.passPickedPhotoList({photo("v1.jpg")});
         c.didRecordFinish("/voice/clip.amr", 4.2);
       }},
      {"composer_video", [](Composer& c) { c.showMainPageType = 3; }, [](Composer& c) { c.passSyncFile("/movies/m.mp4", 5, 9); }},
      {"composer_letter_paper", [](Composer& c) { c.showMainPageType = 4; },
       [](Composer& c) { c.titleView()->setText("今天的信纸写满了字"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto composer = open(c.options);
    c.attach(*composer);
    settle();
    // Without the record box the publish button ends the content: scroll it into view.
    auto scroll = composer->bgScrollView();
    if (composer->btn())
      scroll->setContentOffset(gfx::Point(0, std::max(0.0, scroll->contentSize().height - scroll->frame().height())), false);
    auto image = controls_test::render(*composer->view(), c.name);
    ASSERT_TRUE(image);
    const gfx::Point top = scroll->convertPointToView(gfx::Point(0, 0), composer->view().get());
    const gfx::Point origin(top.x - scroll->contentOffset().x, top.y - scroll->contentOffset().y);
    auto at = [&](const gfx::Rect& r) { return probe(*image, origin.x + r.midX(), origin.y + r.midY()); };
    if (composer->btn()) {
      EXPECT_FALSE(at(composer->btn()->frame()).clear()) << "publish button";
    }
    if (composer->recordBox()) {
      const gfx::Rect box = composer->recordBox()->frame();
      EXPECT_FALSE(probe(*image, box.midX(), box.midY()).clear()) << "record box";
    }
    const std::string name = c.name;
    if (name == "composer_picture") {
      EXPECT_FALSE(composer->atView()->isHidden());
      EXPECT_FALSE(at(composer->atView()->frame()).clear()) << "mention area";
      gfx::Rect strip = composer->scanView()->frame();
      strip.origin.x += origin.x;
      strip.origin.y += origin.y;
      EXPECT_TRUE(controls_test::hasInk(*image, strip, 220, 60, 40)) << "the photo in the strip";
      // Scrolled to its end, the strip shows its add tile whole, inside the photos' frame.
      auto& thumbs = *composer->scanView()->thumbView();
      ui::ScrollView& list = *thumbs.scrollView();
      const auto& add = thumbs.thumbItemArr().back();
      ASSERT_EQ(add->type(), PreviewThumbItem::kAddCellType);
      list.setContentOffset(gfx::Point(std::max(0.0, list.contentSize().width - list.bounds().width()), 0));
      const ui::View& frame = *thumbs.superview();
      const gfx::Rect tile = add->convertRectToView(add->bounds(), &frame);
      const gfx::Rect shown = list.convertRectToView(list.bounds(), &frame);
      EXPECT_LE(tile.maxX(), shown.maxX()) << "the add tile cut at the strip's end";
      EXPECT_GE(tile.minX(), shown.minX());
      EXPECT_LE(shown.maxX(), frame.bounds().maxX());
    }
    if (name == "composer_music" || name == "composer_voice") {
      EXPECT_TRUE(probe(*image, origin.x + composer->musicView()->frame().minX() + 0.5, origin.y + composer->musicView()->frame().midY())
                      .near(231, 227, 231, 30))
          << "slot border";
    }
    if (name == "composer_video") {
      EXPECT_EQ(composer->videoCoverView()->videoCoverPath(), "/movies/m.mp4_thumbnail");
    }
    if (name == "composer_letter_paper") {
      EXPECT_FALSE(at(composer->titleViewBg()->frame()).clear()) << "paper";
    }
  }
}

class ComposerOnTheAppTest : public apptest::DemoAppTest {
 protected:
  // Opens the composer from the home's publish menu entry with that title.
  std::shared_ptr<Composer> openFromMenu(const std::string& title) {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
    if (!home) return nullptr;
    home->publishMenu()->showPanMenu(1);
    settle();
    auto menu = home->publishMenu()->panMenu();
    if (!menu) return nullptr;
    std::shared_ptr<ui::Button> entry;
    for (const auto& sub : menu->currentContentView()->subviews())
      if (auto b = std::dynamic_pointer_cast<ui::Button>(sub); b && b->titleForState(ui::kControlStateNormal) == title) entry = b;
    if (!entry) return nullptr;
    tap(*entry);
    auto nav = home->navigationController();
    std::shared_ptr<Composer> composer;
    waitFor([&] { return (composer = std::dynamic_pointer_cast<Composer>(nav->topViewController())) != nullptr; });
    settle(1.0);
    return composer;
  }
};

TEST_F(ComposerOnTheAppTest, PostsFromThePublishMenuReachTheServerAndTheScreenCloses) {
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  logIn("20001");

  // A picture post: the photo, a tag, the record box's publish button; the upload comes first.
  auto picture = openFromMenu("分享图片");
  ASSERT_TRUE(picture);
  for (const auto& w : ui::Application::sharedApplication().windows()) closeSheets(*w);
  closeSheets(*picture->view());
  const std::string path = core.task().appRoot() + "/shot.jpg";
  pictureFile(path, gfx::Color::fromRGB255(30, 160, 60));
  picture->passPickedPhotoList({path});
  picture->titleView()->setText("操场");
  picture->didSelected(1, *MainPageTagView::create(gfx::Rect()));
  picture->recordBox()->publishBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/myspace/page").empty(); }));
  EXPECT_EQ(requestsTo("/20001/file").size(), 1u);
  Value body = base::Json::parse(requestsTo("/20001/myspace/page")[0].body);
  Value items = body["content"]["content"];
  std::vector<int> types;
  for (std::size_t i = 0; i < items.count(); ++i) types.push_back(static_cast<int>(items[i]["type"].intValue()));
  EXPECT_EQ(types, (std::vector<int>{0, 16, 7}));
  auto nav = picture->navigationController();
  ASSERT_TRUE(nav);
  EXPECT_TRUE(waitFor([&] { return nav->topViewController() != picture; })) << "the screen closed";

  // A text post on letter paper goes to the personal space after the server allows text.
  auto text = openFromMenu("分享文字");
  ASSERT_TRUE(text);
  ASSERT_EQ(text->showMainPageType, Composer::kText);
  text->titleView()->setText("今天天气真好，出去走走吧");
  text->didSelected(2, *MainPageTagView::create(gfx::Rect()));
  text->recordBox()->publishBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/myspace/personal").empty(); }));
  body = base::Json::parse(requestsTo("/20001/myspace/personal")[0].body);
  items = body["content"]["content"];
  types.clear();
  for (std::size_t i = 0; i < items.count(); ++i) types.push_back(static_cast<int>(items[i]["type"].intValue()));
  EXPECT_EQ(types, (std::vector<int>{0, 28, 16}));
  EXPECT_TRUE(waitFor([&] { return nav->topViewController() != text; })) << "the screen closed";
  ASSERT_TRUE(waitFor([&] { return toasted("帖子成功show到个人空间"); }));
}

TEST_F(ComposerOnTheAppTest, TheMenusMusicEntryOpensTheComposerUnderTheMusicPicker) {
  const std::string music = core.task().appRoot() + "/music";
  ASSERT_TRUE(base::FileUtil::createDirectory(music));
  base::Settings::set(media::MusicLibrary::kSettingName, Value(music));
  logIn("20001");
  auto composer = openFromMenu("分享音乐");
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->showMainPageType, Composer::kMusic);
  EXPECT_EQ(composer->uploadPlace, Composer::kHomePage);
  auto nav = composer->navigationController();
  ASSERT_TRUE(nav);
  std::shared_ptr<MusicPickerController> picker;
  ASSERT_TRUE(waitFor([&] {
    picker = std::dynamic_pointer_cast<MusicPickerController>(
        ui::Application::sharedApplication().keyWindow()->rootViewController()->presentedViewController());
    return picker != nullptr;
  })) << "the picker comes at once, over the composer";
  EXPECT_FALSE(composer->audioLibraryPresented) << "presented by the menu, not by the slot";
  settle();
  ASSERT_TRUE(controls_test::renderScreen("composer_music_from_menu"));
  // Cancelling the menu's picker closes the composer as well.
  ASSERT_TRUE(driver->tap(picker->cancelButton()));
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() != composer; })) << "the composer closed";
}

TEST_F(ComposerOnTheAppTest, ADuelTakesItsBetAndAnAnswerTheUserCannotPayIsRefused) {
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  logIn("20001");
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto nav = home->navigationController();
  const std::string path = core.task().appRoot() + "/duel.jpg";
  pictureFile(path, gfx::Color::fromRGB255(30, 60, 200));

  // A new picture duel with the bet of 1000 (of the sample user's 1200).
  home->handleShowMainPageWithIndex(0, true);
  std::shared_ptr<Composer> duel;
  ASSERT_TRUE(waitFor([&] { return (duel = std::dynamic_pointer_cast<Composer>(nav->topViewController())) != nullptr; }));
  settle(1.0);
  for (const auto& w : ui::Application::sharedApplication().windows()) closeSheets(*w);
  closeSheets(*duel->view());
  EXPECT_EQ(duel->labelBtn()->titleForState(ui::kControlStateNormal), "1000");
  duel->passPickedPhotoList({path});
  duel->recordBox()->publishBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/myspace/page").empty(); }));
  const auto sent = requestsTo("/20001/myspace/page")[0];
  EXPECT_EQ(sent.queryValue("bet_score"), "1000");
  EXPECT_EQ(base::Json::parse(sent.body)["message_type"].intValue(), 4000);
  EXPECT_TRUE(waitFor([&] { return nav->topViewController() != duel; }));

  // Answering a duel with another 1000: the 200 left do not reach.
  auto answer = base::make<Composer>();
  answer->initWithPKMessageID("50006");
  nav->pushViewController(answer, false);
  settle(1.0);
  for (const auto& w : ui::Application::sharedApplication().windows()) closeSheets(*w);
  closeSheets(*answer->view());
  EXPECT_FALSE(answer->recordBox()) << "a picture answer records no voice";
  answer->passPickedPhotoList({path});
  answer->btn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/pk/50006/enter").empty(); }));
  EXPECT_EQ(requestsTo("/20001/pk/50006/enter")[0].queryValue("bet_score"), "1000");
  ASSERT_TRUE(waitFor([&] { return toasted("积分不够，应战失败"); }));
}

TEST_F(ComposerOnTheAppTest, AnActivityPostAndATheaterVideoReachTheServer) {
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  logIn("20001");
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto nav = home->navigationController();
  auto push = [&](const std::shared_ptr<Composer>& c) {
    nav->pushViewController(c, false);
    settle(1.0);
    for (const auto& w : ui::Application::sharedApplication().windows()) closeSheets(*w);
    closeSheets(*c->view());
  };

  // An activity post goes into the activity's group space.
  auto activity = base::make<Composer>();
  activity->initWithFile(nullptr, 1707, 4, true);
  activity->activity_groupId = "30001";
  activity->isNOtShowAtFriends = activity->isNotShowTag = true;
  push(activity);
  const std::string photoPath = core.task().appRoot() + "/act.jpg";
  pictureFile(photoPath, gfx::Color::fromRGB255(200, 160, 30));
  activity->passPickedPhotoList({photoPath});
  activity->titleView()->setText("报名啦");
  activity->recordBox()->publishBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/campus/myspace/30001").empty(); }));
  EXPECT_EQ(base::Json::parse(requestsTo("/20001/campus/myspace/30001")[0].body)["message_type"].intValue(), 1707);
  EXPECT_TRUE(waitFor([&] { return nav->topViewController() != activity; }));

  // A theater video is uploaded with its record.
  auto theater = base::make<Composer>();
  theater->showMainPageType = Composer::kVideo;
  theater->uploadPlace = Composer::kTheater;
  push(theater);
  const std::string clip = core.task().appRoot() + "/clip.mp4";
  ASSERT_TRUE(base::FileUtil::writeFile(clip, std::string(4096, 'v')));
  theater->passSyncFile(clip, 5, 7);
  theater->titleView()->setText("毕业短片");
  theater->btn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/movie/video").empty(); }));
  EXPECT_TRUE(waitFor([&] { return nav->topViewController() != theater; }));
  EXPECT_TRUE(waitFor([&] { return toasted("上传视频成功"); }));
}

}  // namespace
}  // namespace show_main_page_controller_test
