// The two ball editors: the text and photo checks (and the clip a caught ball asks for), the
// content items and address of a thrown ball and of a hand-holding post, the avatar rows of
// mentioned friends, the voice row, the rule that only the app's own files are photos, the
// range the ball editor opens with, and renders of both forms.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "Platform/Kit/TableView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Views/LimitedTextView.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Xiuqiu/Controllers/EditCouplePostController.h"
#include "UI/Xiuqiu/Controllers/EditXiuqiuController.h"
#include "UI/Xiuqiu/Views/AddPhotoView.h"
#include "UI/Xiuqiu/Views/CouplePhotoView.h"
#include "UI/Xiuqiu/Views/PartnerInfoView.h"
#include "UI/Xiuqiu/Views/XiuqiuNumberView.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "UI/Xiuqiu/Controllers/XiuqiuEditorOpener.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace ball_editors_test {
namespace {

using base::Value;
using controls_test::probe;

// Stands in for the publishing side: it keeps the argument of each kTaskMsgHomePageShowPosted
// message and answers with an empty value. Other message types are ignored, so an empty list means
// that no post was handed over.
class SentMessages : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgHomePageShowPosted) sent.push_back(arg);
    return {};
  }
  std::vector<Value> sent;
};

// Draws a 60 by 40 picture in one colour and saves it as JPEG. The compression is lossy, so the
// render checks compare colours with a tolerance. The path is returned so that the call can be
// used as an argument.
std::string pictureFile(const std::string& path, const gfx::Color& color) {
  gfx::ImageContext context(gfx::Size(60, 40), false, 1.0);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, 60, 40));
  const auto jpeg = context.image()->jpegData(0.9);
  base::FileUtil::writeFile(path, std::string(jpeg.begin(), jpeg.end()));
  return path;
}

// The id goes into serverId, which is the value that appears in the mention item and in the text
// as name(id).
std::shared_ptr<DMFriend> friendNamed(const std::string& name, const std::string& id) {
  auto f = base::make<DMFriend>();
  f->name = name;
  f->serverId = id;
  return f;
}

// "7/itemType(/duration)" for files, "40:n", "23:id,id", "0:text".
std::vector<std::string> itemsOf(const DMSpace& post) {
  // Turns a post into short strings so that a whole post can be compared at once, order included.
  // A photo gives "7/3", a clip of 4.5 seconds "7/6/4.5" and a lucky number "40:27". Entries that
  // are not ContentInfo are skipped.
  std::vector<std::string> out;
  for (std::size_t i = 0; i < post.contentArray.count(); ++i) {
    auto c = post.contentArray[i].objectAs<ContentInfo>();
    if (!c) continue;
    if (c->contentType == "7") out.push_back("7/" + c->itemType + (c->itemType == "6" ? "/" + c->duration() : ""));
    else if (c->contentType == "40") out.push_back("40:" + c->contentItem);
    else if (c->contentType == "23") {
      // The mentioned ids are held as JSON text under "ids", so they are parsed and joined with
      // commas: 11, 12 and 13 become "23:11,12,13".
      const Value ids = base::Json::parse(c->object_data)["ids"];
      std::string joined;
      for (std::size_t k = 0; k < ids.count(); ++k) joined += (k ? "," : "") + ids[k].description();
      out.push_back("23:" + joined);
    }
    else out.push_back(c->contentType + ":" + c->contentMessage);
  }
  return out;
}

// Runs the editors in a test navigation stack with a signed-in user, with published posts and
// toasts caught in sent_ and toasts. Nothing here needs a server.
class BallEditorsTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // A fixed base address lets the test compare the full URL that a hand-holding post is written
    // to.
    base::Settings::set("api_base", Value("http://api.test"));
    // The old session is dropped before the account is built, so nothing from an earlier test's
    // user survives. The account supplies the owner of a post, and the student record the user's
    // name and avatar.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary({{"user_id", Value("20001")}, {"name", Value("小林")}, {"avatar", Value("")}}));
    sent_ = std::make_shared<SentMessages>();
    Global::registerMessageHandle(sent_);
    // Installing a presenter returns the previous one, which is kept for TearDown. The lambda
    // holds this, so it must be replaced before the fixture is destroyed.
    savedToasts_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts.push_back(text); });
    // An empty screen lies under the editors, so an editor that closes itself has something to
    // return to and onScreen() can tell the difference.
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    ResourceHandler::setToastPresenter(std::move(savedToasts_));
    base::Settings::reset();
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }

  // Pushes without animation and lets the loop settle, so the form is loaded and laid out by the
  // time the caller touches its views.
  template <typename Editor>
  std::shared_ptr<Editor> push(std::shared_ptr<Editor> editor) {
    nav_->pushViewController(editor, false);
    settle();
    return editor;
  }
  // The arguments are handed over before the push, because the push loads the form and the range
  // must be known by then.
  std::shared_ptr<EditXiuqiuController> ballEditor(const Value& args = Value::dictionary()) {
    auto editor = base::make<EditXiuqiuController>();
    editor->initWithJS(args);
    return push(editor);
  }
  // A caught ball by 20002 with a photo and, when asked, a clip; its text ends in a mention.
  static std::shared_ptr<DMPersonalSpace> caughtBall(bool withClip) {
    auto ball = base::make<DMPersonalSpace>();
    ball->messageId = "880001";
    ball->owner = "20002";
    ball->name = "阿青";
    ball->setTime("1700000000000");
    // The mention at the end is there so that a test can check that the partner box shows the text
    // without it.
    ball->setContent("想找个人一起去看海@小林(20001)");
    Value items = Value::array();
    // Item type "3" is the photo and "6" the clip, whose duration is 3.2. The clip is what makes
    // the couple editor ask for a recording in return.
    items.append(Value(ContentInfo::generateContentWithItem("", "/upload/ball.jpg", "/upload/ball_s.jpg", "", "3")));
    if (withClip) items.append(Value(ContentInfo::generateContentWithItem("", "/upload/ball.amr", "", "3.2", "6")));
    items.append(Value(ContentInfo::generateContentWithMessage(ball->content())));
    ball->contentArray = items;
    return ball;
  }
  // The ball travels as a generic object inside the argument dictionary, hence the cast to
  // base::Object before it is wrapped in a Value.
  std::shared_ptr<EditCouplePostController> coupleEditor(bool ballHasClip) {
    auto editor = base::make<EditCouplePostController>();
    editor->initWithJS(Value::dictionary({{"spaceMessage", Value(std::static_pointer_cast<base::Object>(caughtBall(ballHasClip)))}}));
    return push(editor);
  }
  // The file lies in the app's own image folder, which is what makes passSyncFile accept it; the
  // same picture elsewhere is refused.
  std::string photo(const std::string& name, const gfx::Color& color = gfx::Color::fromRGB255(220, 60, 40)) {
    return pictureFile(PersistentDirectory::persistentDirectory("image") + "/" + name, color);
  }
  // Begins with the AMR file marker and is padded with filler bytes. It is enough for a file to
  // exist at the path, since the duration is passed separately to didRecordFinish.
  std::string clip(const std::string& name) {
    const std::string path = PersistentDirectory::persistentDirectory("voice") + "/" + name;
    base::FileUtil::writeFile(path, std::string("#!AMR\n") + std::string(600, '\x3c'));
    return path;
  }
  // Sets the text directly, without focus or a keyboard. The tests about typing use a touch driver
  // instead.
  static void type(XiuqiuEditorBase& editor, const std::string& text) { editor.textView()->textView()->setText(text); }
  // The slots of the form are table sections, so a section with 0 rows is a part that is not shown
  // at present.
  static std::size_t rows(XiuqiuEditorBase& editor, std::size_t slot) {
    return editor.editTable()->numberOfRowsInSection(slot);
  }
  // True while the controller is on top of the stack. An editor covered by another screen also
  // counts as not on screen.
  bool onScreen(const std::shared_ptr<ui::ViewController>& c) const { return nav_->topViewController() == c; }
  // The photo menu, wherever its pop-up put it.
  static bool photoMenuShown(XiuqiuEditorBase& editor) {
    // Held in a std::function because the search calls itself for each subview. A menu counts only
    // if its titles match both entries in this order; another menu found on the way ends that
    // branch with false.
    std::function<bool(const ui::View&)> holds = [&](const ui::View& v) {
      if (auto menu = dynamic_cast<const MenuAlertView*>(&v)) return menu->menuTitles() == std::vector<std::string>{"从相册选取", "拍照片"};
      for (const auto& sub : v.subviews())
        if (holds(*sub)) return true;
      return false;
    };
    if (holds(*editor.view())) return true;
    for (const auto& w : ui::Application::sharedApplication().windows())
      if (holds(*w)) return true;
    return false;
  }

  // Shared with the global message registry, so the test can still read it after the editor has
  // sent its message.
  std::shared_ptr<SentMessages> sent_;
  ResourceHandler::ToastPresenter savedToasts_;
  std::vector<std::string> toasts;
};

TEST_F(BallEditorsTest, ChecksStopPublishingInTheirOrderAndKeepEverything) {
  // Which editor, what is typed, whether the user picked a photo and recorded a clip, whether
  // the caught ball carried one, and the toast (none: the editor goes on).
  struct Case {
    const char* name;
    bool couple;
    std::string text;
    bool photo;
    bool ownClip;
    bool ballClip;
    std::string toast;
  };
  // The order of the checks is text, length, photo, clip. "abc" without a photo reports the short
  // text, not the photo. Length counts characters, so seven Chinese characters are too short
  // although they take 21 bytes. Blanks count towards the length: "  abcd  " has eight and passes,
  // while text made of blanks alone is treated as empty.
  const std::vector<Case> cases = {
      {"ball: nothing typed", false, "", true, false, false, XiuqiuEditorBase::kEmptyText},
      {"ball: blanks and line breaks", false, "  \n \t\n ", true, false, false, XiuqiuEditorBase::kEmptyText},
      {"ball: seven characters", false, "一二三四五六七", true, false, false, XiuqiuEditorBase::kShortText},
      {"ball: short text and no photo", false, "abc", false, false, false, XiuqiuEditorBase::kShortText},
      {"ball: eight with blanks, no photo", false, "  abcd  ", false, false, false, XiuqiuEditorBase::kNoPhoto},
      {"ball: eight and a photo", false, "abcdefgh", true, false, false, ""},
      {"couple: blanks", true, "   ", true, false, false, XiuqiuEditorBase::kEmptyText},
      {"couple: seven characters", true, "abcdefg", true, false, true, XiuqiuEditorBase::kShortText},
      {"couple: no own photo", true, "abcdefgh", false, false, true, XiuqiuEditorBase::kNoPhoto},
      {"couple: the ball's clip is owed", true, "abcdefgh", true, false, true, EditCouplePostController::kVoiceOwed},
      {"couple: clip owed and recorded", true, "abcdefgh", true, true, true, ""},
      {"couple: no clip owed", true, "abcdefgh", true, false, false, ""},
  };
  // Each case gets a new editor, and the toasts and sent posts are cleared first, so a result
  // cannot come from the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    toasts.clear();
    sent_->sent.clear();
    std::shared_ptr<XiuqiuEditorBase> editor;
    if (c.couple) editor = coupleEditor(c.ballClip);
    else editor = ballEditor();
    type(*editor, c.text);
    // The second argument is the item type, 3 for a picture, the same value that later appears as
    // "7/3" in the post.
    if (c.photo) editor->passSyncFile(photo("p.jpg"), 3, 0);
    if (c.ownClip) editor->didRecordFinish(clip("own.amr"), 2.5F);
    editor->publish();
    settle();
    if (c.toast.empty()) {
      EXPECT_TRUE(toasts.empty());
      if (!c.couple) {
        // The ball goes on to the lucky-number pop-up; nothing is sent before a number.
        auto ball = std::static_pointer_cast<EditXiuqiuController>(editor);
        ASSERT_TRUE(ball->numberView());
        EXPECT_EQ(ball->numberView()->beginN(), 1);
        EXPECT_EQ(ball->numberView()->endN(), 100);
        EXPECT_TRUE(sent_->sent.empty());
        EXPECT_TRUE(onScreen(editor));
      } else {
        // The couple editor has no number step, so publishing sends the post at once and closes
        // the form.
        EXPECT_EQ(sent_->sent.size(), 1u);
        EXPECT_FALSE(onScreen(editor));
      }
    } else {
      // Comparing the whole list also proves that one failed check is reported and not followed by
      // a second toast.
      EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
      EXPECT_TRUE(sent_->sent.empty());
      EXPECT_TRUE(onScreen(editor));
      EXPECT_EQ(editor->typedText(), c.text);
    }
    // A refused editor, or a ball waiting for its number, is still on the stack and would lie
    // under the next case's editor.
    if (onScreen(editor)) nav_->popViewControllerAnimated(false);
    settle();
  }
}

// The order is fixed because the receiver gets the items as a list. Without a clip or friends
// those entries are left out, not sent empty.
TEST_F(BallEditorsTest, ABallCarriesPhotoClipNumberMentionsAndTextInThatOrder) {
  struct Case {
    const char* name;
    bool clip;
    std::vector<std::pair<std::string, std::string>> friends;
    std::vector<std::string> items;  // after the photo
  };
  const std::vector<Case> cases = {
      {"clip and three friends", true, {{"A", "11"}, {"B", "12"}, {"C", "13"}},
       {"7/6/4.5", "40:27", "23:11,12,13", "0:abcdefgh@A(11)@B(12)@C(13)"}},
      {"neither clip nor friends", false, {}, {"40:27", "0:abcdefgh"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent_->sent.clear();
    auto editor = ballEditor();
    type(*editor, "abcdefgh");
    const std::string picture = photo("ball.jpg");
    editor->passSyncFile(picture, 3, 0);
    std::string voicePath;
    // The path is kept while it is passed on, so that the clip item in the post can be compared
    // with the very file that was recorded.
    if (c.clip) editor->didRecordFinish(voicePath = clip("ball.amr"), 4.5F);
    // Friends are added straight to the list, which does not update the form; refreshAtView then
    // rebuilds the avatar row from it.
    for (const auto& [name, id] : c.friends) editor->atFrindsArr.push_back(friendNamed(name, id));
    editor->refreshAtView();
    editor->publish();
    ASSERT_TRUE(editor->numberView());
    // Takes the place of the number card's answer. The roll is skipped so that the number in the
    // post is known to be 27.
    editor->getMyXiuQiuNumber(27);
    settle();

    ASSERT_EQ(sent_->sent.size(), 1u);
    auto post = sent_->sent[0].objectAs<DMSpace>();
    ASSERT_TRUE(post) << "the ball goes to the default publish path: the argument is the bare record";
    // The photo is required, so each expected list starts with it and the case adds the rest.
    std::vector<std::string> expected = {"7/3"};
    expected.insert(expected.end(), c.items.begin(), c.items.end());
    EXPECT_EQ(itemsOf(*post), expected);
    auto first = post->contentArray[0].objectAs<ContentInfo>();
    EXPECT_EQ(first->itemURL, picture);
    if (c.clip) {
      EXPECT_EQ(post->contentArray[1].objectAs<ContentInfo>()->itemURL, voicePath);
    }
    // A thrown ball has message type 14, while the hand-holding post in the next test has 13. The
    // message id must be filled in before the post leaves the editor.
    EXPECT_EQ(post->messageType, 14);
    EXPECT_EQ(post->spaceType, 0);
    EXPECT_EQ(post->owner, "20001");
    EXPECT_FALSE(post->messageId.empty());
    EXPECT_FALSE(onScreen(editor)) << "the editor closes at once";
  }
}

// The caught ball has a clip, so the form must offer a record box, and its button sends the post.
// The record box and the footer button exclude each other.
TEST_F(BallEditorsTest, AHandHoldingPostGoesToTheCaughtBallWithoutANumber) {
  auto editor = coupleEditor(true);
  ASSERT_TRUE(editor->recordBox()) << "a ball with a clip asks for one: the record box";
  EXPECT_EQ(editor->recordBox()->publishBtn()->titleForState(ui::kControlStateNormal), "发送");
  EXPECT_FALSE(editor->footerButton());
  EXPECT_TRUE(editor->partnerInfoView()->voiceControl()) << "the thrower's clip plays in the partner box";
  EXPECT_EQ(editor->partnerInfoView()->textView()->text(), "想找个人一起去看海") << "without the mentions";
  // Exactly eight characters, the shortest text that passes the check.
  type(*editor, "我也想去看海啊啊");
  const std::string picture = photo("mine.jpg");
  editor->passSyncFile(picture, 3, 0);
  EXPECT_FALSE(editor->couplePhotoView()->delBtn()->isHidden());
  editor->didRecordFinish(clip("mine.amr"), 3);
  editor->atFrindsArr.push_back(friendNamed("A", "11"));
  editor->refreshAtView();
  // Goes through the button instead of calling publish(), so the wiring of the record box is
  // covered too.
  editor->recordBox()->publishBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  ASSERT_EQ(sent_->sent.size(), 1u);
  const Value arg = sent_->sent[0];
  // A ball is sent as a bare record, but this post is a pair of address and record, because it is
  // written to the caught ball and not to the default address.
  ASSERT_TRUE(arg.isArray());
  ASSERT_EQ(arg.count(), 2u);
  // Made of the base address, the signed-in user 20001 and the caught ball's message id 880001.
  EXPECT_EQ(arg[0].stringValue(), "http://api.test/20001/myspace/880001/break");
  auto post = arg[1].objectAs<DMSpace>();
  ASSERT_TRUE(post);
  EXPECT_EQ(post->messageType, 13);
  EXPECT_EQ(itemsOf(*post), (std::vector<std::string>{"7/3", "7/6/3", "23:11", "0:我也想去看海啊啊@A(11)"}));
  EXPECT_FALSE(onScreen(editor));
}

// Without a clip in the ball no recording is owed, so the form has the plain footer button and the
// partner box has no player.
TEST_F(BallEditorsTest, ABallWithoutAClipHasAPublishButtonAndTheOwnPhotoCanBeTakenBack) {
  auto editor = coupleEditor(false);
  EXPECT_FALSE(editor->recordBox());
  ASSERT_TRUE(editor->footerButton());
  EXPECT_EQ(editor->footerButton()->titleForState(ui::kControlStateNormal), "发布");
  EXPECT_FALSE(editor->partnerInfoView()->voiceControl());
  type(*editor, "abcdefgh");
  editor->passSyncFile(photo("mine.jpg"), 3, 0);
  ASSERT_TRUE(editor->myPhotoContent);
  // Taking the photo back clears the content, hides the delete button and puts the empty-state
  // background on the right picture again, so the form is as it was before a photo was picked.
  editor->couplePhotoView()->delBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_FALSE(editor->myPhotoContent);
  EXPECT_TRUE(editor->couplePhotoView()->delBtn()->isHidden());
  EXPECT_TRUE(editor->couplePhotoView()->rightImageView()->backgroundImageForState(ui::kControlStateNormal));
  editor->footerButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  // The text is long enough, so the missing photo is what stops the post. This shows that the
  // removal reached the data and not just the picture.
  EXPECT_EQ(toasts, std::vector<std::string>{XiuqiuEditorBase::kNoPhoto});
  // Without an own photo the right picture opens the photo menu.
  editor->showRightPhoto();
  settle();
  EXPECT_TRUE(photoMenuShown(*editor));
}

// The second file really exists and is a valid picture, so it can be refused only because of where
// it lies.
TEST_F(BallEditorsTest, OnlyAPictureAmongTheAppsOwnFilesBecomesThePhoto) {
  // A server path and a picture outside the app's folders are never read as the user's file.
  const std::string outside = pictureFile(std::string(::testing::TempDir()) + "ball-editors-outside.jpg",
                                          gfx::Color::fromRGB255(0, 0, 255));
  // Both editors are pushed, so the ball editor lies beneath the couple editor. Picking a file
  // does not depend on being on top.
  auto ball = ballEditor();
  auto couple = coupleEditor(false);
  for (const std::string& path : {std::string("/upload/ball.jpg"), outside}) {
    SCOPED_TRACE(path);
    ball->passSyncFile(path, 3, 0);
    EXPECT_TRUE(ball->photoPath.empty());
    EXPECT_TRUE(ball->addPhotoView()->imageView()->isHidden());
    couple->passSyncFile(path, 3, 0);
    EXPECT_FALSE(couple->myPhotoContent);
  }
  const std::string mine = photo("mine.jpg");
  ball->passSyncFile(mine, 3, 0);
  EXPECT_EQ(ball->photoPath, mine);
  EXPECT_FALSE(ball->addPhotoView()->imageView()->isHidden());
  // The file lies outside the app's folders and would otherwise stay in the temporary directory.
  base::FileUtil::removeItem(outside);
}

TEST_F(BallEditorsTest, MentionedFriendsLieInRowsOfSix) {
  auto editor = ballEditor();
  auto table = editor->editTable();
  const std::size_t slot = EditXiuqiuController::kAtSlot;
  EXPECT_EQ(rows(*editor, slot), 0u);
  // Friends mentioned, the avatar area's height, its row's, and the tops of the avatars.
  struct Case {
    std::size_t friends;
    double height;
    std::vector<double> tops;
  };
  // Six avatars fit in a row. One row needs a height of 66 and each further row adds 45, so 7
  // friends need 66 + 45 = 111 and 13 need 66 + 90 = 156. The tops of the rows move by the same
  // 45: 21, 66, 111.
  const std::vector<Case> cases = {{1, 66, {21}}, {6, 66, {21}}, {7, 111, {21, 66}}, {12, 111, {21, 66}}, {13, 156, {21, 66, 111}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.friends);
    Value chosen = Value::array();
    for (std::size_t i = 0; i < c.friends; ++i) chosen.append(Value(friendNamed("F" + std::to_string(i), std::to_string(100 + i))));
    // Confirming a choice replaces the earlier list and does not add to it: after the case with
    // one friend, the next expects 6 avatars and not 7.
    editor->confirmInviteFriend(Value::dictionary({{"FriendArr", chosen}}));
    settle();
    ASSERT_EQ(rows(*editor, slot), 1u);
    EXPECT_EQ(editor->atView()->frame().height(), c.height);
    // The table row is 10 points taller than the avatar area.
    EXPECT_EQ(editor->heightForRowAtIndexPath(*table, ui::IndexPath(slot, 0)), c.height + 10);
    std::vector<double> tops;
    std::vector<int> tags;
    for (const auto& v : editor->atView()->subviews())
      if (auto b = std::dynamic_pointer_cast<ui::Button>(v)) {
        // Notes a top only when it differs from the last one, which gives one entry per row. This
        // relies on the avatars being subviews in reading order.
        if (tops.empty() || tops.back() != b->frame().y()) tops.push_back(b->frame().y());
        tags.push_back(b->tag());
      }
    EXPECT_EQ(tops, c.tops);
    ASSERT_EQ(tags.size(), c.friends);
    // Tags start at 300 and follow the position in the list, so with 13 friends the last avatar
    // has tag 312. removeFriend turns a tag back into a position in this way.
    EXPECT_EQ(tags.back(), 300 + static_cast<int>(c.friends) - 1);
  }
  // Seven again; removing the second re-lays the rest with new tags in one row.
  Value seven = Value::array();
  for (int i = 0; i < 7; ++i) seven.append(Value(friendNamed("F" + std::to_string(i), std::to_string(100 + i))));
  editor->confirmInviteFriend(Value::dictionary({{"FriendArr", seven}}));
  editor->removeFriend(301);
  ASSERT_EQ(editor->atFrindsArr.size(), 6u);
  // Tag 301 was the second friend, id 101. After the removal id 102 has moved up to position 1.
  EXPECT_EQ(editor->atFrindsArr[1]->serverId, "102");
  EXPECT_EQ(editor->atView()->frame().height(), 66);
  // The same tag works five times because the avatars are numbered again after each removal, so
  // 300 is the first of those left. Six friends become one, and the row stays.
  for (int i = 0; i < 5; ++i) editor->removeFriend(300);
  EXPECT_EQ(rows(*editor, slot), 1u);
  editor->removeFriend(300);
  settle();
  EXPECT_TRUE(editor->atFrindsArr.empty());
  EXPECT_EQ(rows(*editor, slot), 0u) << "the last friend takes the avatar row along";
  editor->removeFriend(300);  // nothing left to remove
  EXPECT_EQ(rows(*editor, slot), 0u);
}

// Both editors share the behaviour but keep the voice row in different slots, so the slot is part
// of the case.
TEST_F(BallEditorsTest, TheVoiceRowComesAndGoesWithTheClip) {
  struct Case {
    const char* name;
    bool couple;
    std::size_t slot;
  };
  for (const Case& c : {Case{"ball", false, EditXiuqiuController::kVoiceSlot},
                        Case{"couple", true, EditCouplePostController::kVoiceSlot}}) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<XiuqiuEditorBase> editor;
    if (c.couple) editor = coupleEditor(true);
    else editor = ballEditor();
    EXPECT_EQ(rows(*editor, c.slot), 0u);
    editor->didRecordFinish(clip("a.amr"), 2.2F);
    settle();
    ASSERT_EQ(rows(*editor, c.slot), 1u);
    // The label shows whole seconds rounded up: 2.2 becomes 3'', and 5 stays 5''.
    EXPECT_EQ(editor->voiceControl()->titleLabel()->text(), "3''");
    EXPECT_EQ(editor->heightForRowAtIndexPath(*editor->editTable(), ui::IndexPath(c.slot, 0)), VoiceControl::viewHeight() + 10);
    // A new recording replaces the clip in the same row.
    const std::string second = clip("b.amr");
    editor->didRecordFinish(second, 5);
    // Still one row: a second recording must update the row in place, since inserting another
    // would show two clips while the post carries one.
    EXPECT_EQ(rows(*editor, c.slot), 1u);
    EXPECT_EQ(editor->voiceContent->itemURL, second);
    EXPECT_EQ(editor->voiceControl()->titleLabel()->text(), "5''");
    // The row's delete button.
    auto del = std::dynamic_pointer_cast<ui::Button>(editor->voiceControl()->accessoryView());
    ASSERT_TRUE(del);
    del->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    EXPECT_FALSE(editor->voiceContent);
    EXPECT_EQ(rows(*editor, c.slot), 0u);
    // Recording after a deletion must bring the row back, which would fail if the deletion left
    // the form believing that the row was still there.
    editor->didRecordFinish(clip("c.amr"), 1);
    settle();
    EXPECT_EQ(rows(*editor, c.slot), 1u);
    if (!c.couple) {
      // The section starts right below the table header, so no other row lies above it.
      EXPECT_EQ(editor->editTable()->rectForSection(c.slot).y(), editor->editTable()->tableHeaderView()->frame().height())
          << "the clip's row is the first of the form";
    }
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(BallEditorsTest, TheBallEditorOpensWithItsRange) {
  struct Case {
    const char* name;
    Value args;
    int begin;
    int end;
  };
  // Equal ends are a valid range of a single number. Without arguments the range is 1 to 100.
  const std::vector<Case> cases = {
      {"nothing given", Value::dictionary(), 1, 100},
      {"a single number", Value::dictionary({{"begin", Value(7)}, {"end", Value(7)}}), 7, 7},
      {"a range", Value::dictionary({{"begin", Value(5)}, {"end", Value(60)}}), 5, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto editor = ballEditor(c.args);
    EXPECT_EQ(editor->beginNumber, c.begin);
    EXPECT_EQ(editor->endNumber, c.end);
    type(*editor, "abcdefgh");
    editor->passSyncFile(photo("r.jpg"), 3, 0);
    editor->publish();
    ASSERT_TRUE(editor->numberView());
    // The range has to reach the card as well as the editor's own fields, because the card is what
    // draws the number.
    EXPECT_EQ(editor->numberView()->beginN(), c.begin);
    EXPECT_EQ(editor->numberView()->endN(), c.end);
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

// A finger on the text must give it the keyboard: the form's tap that ends editing leaves the
// text (and the controls) alone and ends editing anywhere else.
TEST_F(BallEditorsTest, AFingerOnTheTextTypesAndATapBesideItEndsEditing) {
  auto editor = ballEditor();
  ui::TouchDriver finger(window_);
  ui::TextView* text = editor->textView()->textView();
  ASSERT_TRUE(finger.tap(*text));
  settle();
  EXPECT_TRUE(text->isFirstResponder());
  ASSERT_TRUE(finger.typeText("抛个绣球"));
  EXPECT_EQ(text->text(), "抛个绣球");
  // Both rectangles are converted to window coordinates, because the finger taps in the window and
  // the form may be scrolled.
  const gfx::Rect table = editor->editTable()->convertRectToView(editor->editTable()->bounds(), nullptr);
  // Beside the text, inside the form: the keyboard may have scrolled the form to show the text.
  const gfx::Rect typed = text->convertRectToView(text->bounds(), nullptr);
  // Uses the middle of the gap below the text if that gap is more than 10 points high, otherwise
  // the middle of the gap above. With the text ending at 200 and the table at 500 the tap lands at
  // 350. The following assertion stops the test if neither place is clear of the text.
  const double y = typed.maxY() < table.maxY() - 10 ? (typed.maxY() + table.maxY()) / 2
                                                     : (table.minY() + std::max(table.minY(), typed.minY())) / 2;
  ASSERT_TRUE(y < typed.minY() || y > typed.maxY()) << "a place beside the text";
  finger.tap(gfx::Point(table.midX(), y));
  settle();
  EXPECT_FALSE(text->isFirstResponder());
}

// 抛吧 while the text is being typed: the keyboard goes down before the number card rises, so
// the card's lower half ("确定") is not under the keyboard, and the ball's tap stops the number.
TEST_F(BallEditorsTest, PublishingWhileTypingLowersTheKeyboardBeforeTheCardRises) {
  auto editor = ballEditor();
  ui::TouchDriver finger(window_);
  ui::TextView* text = editor->textView()->textView();
  ASSERT_TRUE(finger.tap(*text));
  settle();
  // Makes sure that the keyboard really was up, since otherwise its absence after publishing would
  // prove nothing.
  ASSERT_TRUE(ui::Keyboard::shared().isVisible());
  ASSERT_TRUE(finger.typeText("我在图书馆等一个你"));
  // The photo and the nine typed characters satisfy the checks, so the button leads on to the
  // number card and not to a toast.
  editor->passSyncFile(photo("typing.jpg"), 3, 0);
  ASSERT_TRUE(finger.tap(*editor->recordBox()->publishBtn()));
  settle();
  EXPECT_FALSE(text->isFirstResponder());
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  ASSERT_TRUE(editor->numberView());
  // The roll has begun although no number was asked for, so the card starts by itself when it
  // rises.
  EXPECT_TRUE(editor->numberView()->isRolling());
}

TEST_F(BallEditorsTest, BothFormsRender) {
  auto ball = ballEditor();
  type(*ball, "周末一起去爬山吧，山顶的风景很好");
  ball->passSyncFile(photo("render.jpg"), 3, 0);
  ball->didRecordFinish(clip("render.amr"), 6);
  // Seven friends give two rows of avatars, so the render covers the taller layout.
  for (int i = 0; i < 7; ++i) ball->atFrindsArr.push_back(friendNamed("F", std::to_string(i)));
  ball->refreshAtView();
  settle();
  // Scrolls back to the top, because filling the form may have moved it and the picked photo has
  // to be inside the rendered area.
  ball->editTable()->setContentOffset(gfx::Point(0, 0), false);
  auto image = controls_test::render(*ball->view(), "ball-editor");
  ASSERT_TRUE(image);
  // Converts a view's bounds to the coordinates of the editor's view, which is what is rendered,
  // so the results can be used directly as pixel positions.
  auto inView = [](ui::View& v, const std::shared_ptr<ui::ViewController>& screen) {
    return v.convertRectToView(v.bounds(), screen->view().get());
  };
  const gfx::Rect photoBox = inView(*ball->addPhotoView()->imageView(), ball);
  EXPECT_TRUE(probe(*image, photoBox.midX(), photoBox.midY()).near(220, 60, 40, 30)) << "the picked photo";
  const gfx::Rect box = ball->recordBox()->frame();
  EXPECT_FALSE(probe(*image, box.midX(), box.midY()).clear()) << "the record box";
  const gfx::Rect clipRow = inView(*ball->voiceControl(), ball);
  // Half a point inside the left edge hits the one-sided border line instead of the row's filling.
  EXPECT_TRUE(probe(*image, clipRow.minX() + 0.5, clipRow.midY()).near(231, 227, 231, 30)) << "the clip row's border";

  auto couple = coupleEditor(true);
  // The two photos have different colours, so the checks can also tell whether left and right were
  // swapped.
  type(*couple, "绣球到手啦，一起去看海");
  couple->passSyncFile(photo("mine.jpg", gfx::Color::fromRGB255(40, 120, 220)), 3, 0);
  // The thrower's picture as it shows once downloaded.
  couple->couplePhotoView()->loadLeftImageWithURL(CampusSingleton::convertNeedPath(photo("theirs.jpg", gfx::Color::fromRGB255(240, 180, 30))));
  // The left picture loads through its address, so the loop has to run before the render or its
  // place would still be empty.
  settle();
  couple->editTable()->setContentOffset(gfx::Point(0, 0), false);
  image = controls_test::render(*couple->view(), "couple-editor");
  ASSERT_TRUE(image);
  const gfx::Rect frame = inView(*couple->couplePhotoView(), couple);
  EXPECT_TRUE(probe(*image, frame.minX() + 4, frame.minY() + 4).near(248, 230, 228, 12)) << "the photos' background";
  const gfx::Rect mine = inView(*couple->couplePhotoView()->rightImageView(), couple);
  // Looks for the colour anywhere in the right picture, because the delete button lies over part
  // of it and a single probe could hit that.
  EXPECT_TRUE(controls_test::hasInk(*image, mine, 40, 120, 220)) << "the own photo on the right";
  const gfx::Rect theirs = inView(*couple->couplePhotoView()->leftImageView(), couple);
  EXPECT_TRUE(probe(*image, theirs.midX(), theirs.midY()).near(240, 180, 30, 30)) << "the thrower's photo on the left";
  EXPECT_LE(mine.maxX(), frame.maxX()) << "both photos inside the box";
  const gfx::Rect partner = inView(*couple->partnerInfoView(), couple);
  EXPECT_TRUE(probe(*image, partner.maxX() - 3, partner.midY()).near(230, 230, 230, 12)) << "the partner box";
}


// ---- on the app, against the demo server ----

class BallEditorsOnTheAppTest : public apptest::DemoAppTest {
 protected:
  // Null when the home page has not been created or is not in a navigation controller, so callers
  // assert it before use.
  std::shared_ptr<ui::NavigationController> homeNav() {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
    return home ? home->navigationController() : nullptr;
  }
  // Waits until the top screen is an editor of the wanted type and keeps it in the same step, then
  // gives the push time to finish. Null if the wait runs out or another screen stays on top.
  template <typename Editor>
  std::shared_ptr<Editor> topEditor() {
    auto nav = homeNav();
    std::shared_ptr<Editor> editor;
    if (!nav || !waitFor([&] { return (editor = std::dynamic_pointer_cast<Editor>(nav->topViewController())) != nullptr; }))
      return nullptr;
    settle(1.0);
    return editor;
  }
  // The app's own files: a picture and a clip in its folders.
  std::string appPhoto(const std::string& name) {
    return pictureFile(PersistentDirectory::persistentDirectory("image") + "/" + name, gfx::Color::fromRGB255(30, 160, 60));
  }
  std::string appClip(const std::string& name) {
    const std::string path = PersistentDirectory::persistentDirectory("voice") + "/" + name;
    base::FileUtil::writeFile(path, std::string("#!AMR\n") + std::string(1200, '\x3c'));
    return path;
  }
  // Packs the friends as the friend picker would, under "FriendArr", so that confirmInviteFriend
  // can be used as in the app.
  static Value threeFriends() {
    Value list = Value::array();
    for (const auto& [name, id] : std::vector<std::pair<std::string, std::string>>{{"A", "11"}, {"B", "12"}, {"C", "13"}})
      list.append(Value(friendNamed(name, id)));
    return Value::dictionary({{"FriendArr", list}});
  }
  // The outbox task whose main job writes to a URL ending in `path`, and that job's status.
  static std::pair<std::string, std::string> mainJobTo(const std::string& path) {
    // Reads the outbox tables directly, so the result shows what is stored and not what a live
    // object remembers. Only main jobs are selected, which leaves out the uploads belonging to the
    // same task.
    const Value rows = DataBaseManager::sharedInstance()->query(
        base::format("SELECT %@, %@ FROM %@ WHERE %@ = '1'", JobInfoEntity::kColTaskId, JobInfoEntity::kColUrl,
                     JobInfoEntity::kTable, JobInfoEntity::kColIsMainJob),
        Value(), 0, true);
    for (std::size_t i = 0; i < rows.count(); ++i) {
      if (!rows[i][JobInfoEntity::kColUrl].stringValue().ends_with(path)) continue;
      const std::string task = rows[i][JobInfoEntity::kColTaskId].stringValue();
      const Value status = DataBaseManager::sharedInstance()->query(
          base::format("SELECT %@ FROM %@ WHERE %@ = :id", TaskEntity::kColStatus, TaskEntity::kTable, TaskEntity::kColId),
          Value::dictionary({{"id", Value(task)}}), 0, true);
      // The status is empty if the job has no task row, and both parts are empty if no main job
      // has that address. Waiting for a certain status therefore works from before the task is
      // stored.
      return {task, status.count() ? status[0][TaskEntity::kColStatus].stringValue() : std::string()};
    }
    return {};
  }
  // The files uploaded, in their order: a clip or a picture.
  std::vector<std::string> uploadedKinds() {
    std::vector<std::string> out;
    // Tells the files apart by their first bytes, as the clips in these tests begin with the AMR
    // marker. Requests without a file part are left out.
    for (const auto& r : requestsTo("/20001/file"))
      if (auto file = r.part("file")) out.push_back(file->content.starts_with("#!AMR") ? "amr" : "picture");
    return out;
  }
  // A post's items as the server got them: a file item names its upload only ("7").
  static std::vector<std::string> sentItems(const demo::RecordedRequest& request) {
    // The items lie two levels deep, under "content" twice. Types without a rule here, such as the
    // mention item "23", appear as the bare type.
    const Value items = base::Json::parse(request.body)["content"]["content"];
    std::vector<std::string> out;
    for (std::size_t i = 0; i < items.count(); ++i) {
      const Value item = items[i];
      const std::string type = item["type"].description();
      if (type == "7") out.push_back("7");
      else if (type == "40") out.push_back("40:" + item["item"].description());
      else if (type == "0") out.push_back("0:" + item["message"].stringValue());
      else out.push_back(type);
    }
    return out;
  }
};

TEST_F(BallEditorsOnTheAppTest, AThrownBallIsPostedInItsOrderAndItsOutboxTaskOutlivesARestart) {
  // Reports the network as reachable whatever the machine's state, so the outbox sends without
  // waiting for a connection.
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  logIn("20001");
  // The first try is refused by the server, so the task waits in the outbox.
  core.server().addRoute(demo::DemoServer::Host::Api, "POST", "/{uid}/myspace/page",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           // The server answers, but with a status that means refusal, so the
                           // failure comes from the reply and not from the transport.
                           return demo::DemoReply::json(R"({"status":"5"})");
                         });
  auto nav = homeNav();
  ASSERT_TRUE(nav);
  // The game's range is the single number 27: the draw can only give 27.
  ASSERT_TRUE(xiuqiu::showXiuqiueEditViewWithRange("27", nav->topViewController()));
  auto editor = topEditor<EditXiuqiuController>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->beginNumber, 27);
  EXPECT_EQ(editor->endNumber, 27);
  editor->textView()->textView()->setText("abcdefgh");
  editor->passSyncFile(appPhoto("ball.jpg"), 3, 0);
  editor->didRecordFinish(appClip("ball.amr"), 4.5F);
  editor->confirmInviteFriend(threeFriends());
  editor->recordBox()->publishBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  // Holds the card by a shared pointer, since the editor may let go of it once the number is
  // handed over while the test is still using its button.
  auto numbers = editor->numberView() ? std::static_pointer_cast<XiuqiuNumberView>(editor->numberView()->shared_from_this()) : nullptr;
  ASSERT_TRUE(numbers);
  // Lets the roll run for a moment before it is stopped, as a player would.
  settle(0.2);
  // The ball stops the roll, and "确定" hands its number to the editor.
  numbers->actionStopTimer();
  ASSERT_TRUE(numbers->doneBtn()->isEnabled());
  numbers->doneBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(waitFor([&] { return nav->topViewController() != editor; })) << "the editor closes";
  // Drops the test's own reference so that the closed editor is not kept alive across the restart
  // below.
  editor.reset();

  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/myspace/page").empty(); }));
  // The post can name its files only once they are uploaded, so both uploads must come before it,
  // in the order of its items.
  EXPECT_EQ(uploadedKinds(), (std::vector<std::string>{"picture", "amr"})) << "the photo and the clip go up first";
  const auto first = requestsTo("/20001/myspace/page")[0];
  EXPECT_EQ(sentItems(first), (std::vector<std::string>{"7", "7", "40:27", "23", "0:abcdefgh@A(11)@B(12)@C(13)"}));
  EXPECT_EQ(base::Json::parse(first.body)["message_type"].intValue(), 14);
  std::string task;
  // The task id is kept from the same lookup that sees status 1004, so that it can be compared
  // after the restart.
  ASSERT_TRUE(waitFor([&] {
    const auto job = mainJobTo("/20001/myspace/page");
    task = job.first;
    return job.second == "1004";
  })) << "the refused task is kept as failed";

  // The app ends and starts again on the same store: the task is still there and, asked to
  // resend, posts the same ball without uploading again.
  driver.reset();
  // The helpers belonging to the running app are released before it stops, and new ones are made
  // once it is up again, because they refer to its windows and screens.
  watch.reset();
  app.stop();
  // Removes the refusing route, so the server's normal handler can accept the second try.
  core.server().clearRoutes();
  app.launch();
  ASSERT_TRUE(waitFor([&] { return app.topClass() == "RevealController"; }));
  watch = base::make<coretest::WatchScreen>();
  driver = std::make_unique<ui::TouchDriver>(ui::Application::sharedApplication().keyWindow());
  logIn("20001");
  // The same id is found again after the restart, which shows that the task was read from the
  // store and not created anew.
  EXPECT_EQ(mainJobTo("/20001/myspace/page").first, task);
  Global::sendMessage(kTaskMsgResendTask, Value::array({Value(task), Value(0)}));
  // The recorded requests are kept across the restart, so the refused post is number one and the
  // resent one makes two.
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/myspace/page").size() == 2; }));
  EXPECT_EQ(sentItems(requestsTo("/20001/myspace/page")[1]), sentItems(first));
  // The file references obtained in the first try are stored with the task and used again, so the
  // count of uploads stays at two.
  EXPECT_EQ(uploadedKinds().size(), 2u) << "nothing uploaded twice";
  EXPECT_TRUE(waitFor([&] { return mainJobTo("/20001/myspace/page").second == "1002"; }));
}

// Goes through the whole path from the form to the server. The first press is refused because the
// ball carries a clip and none was recorded; the same form, completed with a clip, is then
// accepted.
TEST_F(BallEditorsOnTheAppTest, AHandHoldingPostIsWrittenToTheCaughtBallsBreakAddress) {
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  logIn("20001");
  auto nav = homeNav();
  ASSERT_TRUE(nav);
  auto ball = base::make<DMPersonalSpace>();
  ball->messageId = "50100";
  ball->owner = "20002";
  ball->name = "阿青";
  ball->setTime("1700000000000");
  ball->setContent("一起去看海吧朋友们");
  ball->contentArray = Value::array({Value(ContentInfo::generateContentWithItem("", "/upload/ball.jpg", "/upload/ball.jpg", "", "3")),
                                     Value(ContentInfo::generateContentWithItem("", "/upload/ball.amr", "", "2", "6"))});
  auto editor = base::make<EditCouplePostController>();
  editor->initWithJS(Value::dictionary({{"spaceMessage", Value(std::static_pointer_cast<base::Object>(ball))}}));
  nav->pushViewController(editor, false);
  settle(1.0);
  editor->textView()->textView()->setText("我接住你的绣球啦");
  editor->passSyncFile(appPhoto("mine.jpg"), 3, 0);
  editor->recordBox()->publishBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(waitFor([&] { return toasted(EditCouplePostController::kVoiceOwed); }));
  // The refusal leaves the editor open with its text and photo, which is why the second press
  // needs nothing but the recording.
  EXPECT_EQ(nav->topViewController(), editor);
  editor->didRecordFinish(appClip("mine.amr"), 3);
  editor->recordBox()->publishBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(waitFor([&] { return nav->topViewController() != editor; }));
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/myspace/50100/break").empty(); }));
  const auto sent = requestsTo("/20001/myspace/50100/break")[0];
  // The photo and the clip both show as "7" here, so the upload check that follows is what tells
  // their order.
  EXPECT_EQ(sentItems(sent), (std::vector<std::string>{"7", "7", "0:我接住你的绣球啦"}));
  EXPECT_EQ(uploadedKinds(), (std::vector<std::string>{"picture", "amr"}));
  EXPECT_EQ(base::Json::parse(sent.body)["message_type"].intValue(), 13);
  EXPECT_FALSE(mainJobTo("/20001/myspace/50100/break").first.empty()) << "the outbox task carries the address";
}

}  // namespace
}  // namespace ball_editors_test
