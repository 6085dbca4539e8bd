// The full-screen player's chat panel: the landscape box's states and the offsets it tells the
// overlay, the overlay's taps and sends, a guest sent to the login, the chat line's name (cut,
// escaped, host mark) and height, the picker's pages with and without gifts, and renders of the
// open overlay in a 480 x 320 picture and of a few chat lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/StyledNode.h"
#include "Platform/Graphics/StyledText.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/PageControl.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/Phiz/Phiz.h"
#include "UI/Common/Views/Phiz/PhizInputPictures.h"
#include "UI/Common/Views/Phiz/PhizView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Theater/Views/LanscapeTextSendBoxDelegate.h"
#include "UI/Theater/Views/MovieChatTableViewCell.h"
#include "UI/Theater/Views/MoviePlayChatInputView.h"
#include "UI/Theater/Views/PhizViewsLanscape.h"
#include "UI/Theater/Views/SendMessageBoxLanscape.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace landscape_chat_test {
namespace {

using base::Value;
using controls_test::probe;
using Strings = std::vector<std::string>;

constexpr const char* kMe = "50001";
constexpr const char* kHost = "50002";

// Answers the owned-gifts question with `gifts` rows.
class GiftsHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    (void)arg;
    if (type != kTaskMsgAllEmoticons) return {};
    Value rows = Value::array();
    for (int i = 1; i <= gifts; ++i) {
      rows.append(Value::dictionary({{"_goods_id", base::format("g%d", i)},
                                     {"_goods_name", base::format("礼物%d", i)},
                                     {"_goods_src", base::format("gift/%d.png", i)}}));
    }
    return rows;
  }
  int gifts = 0;
};

// Stands where the overlay stands: records what the box tells it.
class BoxListener : public LanscapeTextSendBoxDelegate {
 public:
  void didChangeStateWithOffset(SendMessageBoxLanscape&, float offset) override { offsets.push_back(offset); }
  void sendText(SendMessageBoxLanscape&, const std::string& text) override { sent.push_back(text); }
  std::vector<float> offsets;
  Strings sent;
};

// Stands where the player stands.
class Player : public moviePlaySendChatMessageDelegate {
 public:
  void sendChatMesaage(const std::string& text) override { sent.push_back(text); }
  Strings sent;
};

Value chatRow(const std::string& publisher, const std::string& name, const std::string& text,
              const std::string& specialEmo = "") {
  return Value::dictionary({{"_groups_chat_publisher", publisher},
                            {"_groups_chat_name", name},
                            {"_groups_chat_avatar", "avatar/1.png"},
                            {"_groups_chat_text", text},
                            {"_groups_chat_special_emo", specialEmo}});
}

// The element nodes of a styled text (depth first) that carry a style class.
void classesOf(const std::vector<std::shared_ptr<gfx::StyledNode>>& nodes, Strings& out) {
  for (const auto& node : nodes) {
    if (!node) continue;
    if (node->isElement() && !node->className.empty()) out.push_back(node->className);
    classesOf(node->children, out);
  }
}

class LandscapeChatTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    // The session first: making it registers the app's own handler, which the gifts' replaces.
    logIn(kMe);
    Global::registerMessageHandle(gifts_);
  }
  void TearDown() override {
    env_.runUntilIdle();
    CampusSingleton::sharedInstance()->specialEmo().dictionaryRef()->removeAll();
    Global::registerMessageHandle(nullptr);
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  static void logIn(const std::string& id) {
    auto account = base::make<DMAccount>();
    account->userID = id;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(id.empty() ? Value() : Value::dictionary({{"user_id", Value(id)}}));
  }
  // A box on a stand-in overlay in the window, its delegate the listener.
  std::shared_ptr<SendMessageBoxLanscape> box(double width = 320) {
    // The box where the overlay would have lifted it, bar and picker inside the stand.
    stand_ = ui::View::create(gfx::Rect(0, 20, width, 460));
    window_->addSubview(stand_);
    auto made = SendMessageBoxLanscape::create(gfx::Rect(0, 0, width, SendMessageBoxLanscape::viewHeight()));
    made->setDelegate(listener_);
    stand_->addSubview(made);
    return made;
  }
  // The overlay as the player makes it over a portrait-held content view.
  std::shared_ptr<MoviePlayChatInputView> overlay(const gfx::Rect& frame = gfx::Rect(0, 20, 320, 460)) {
    auto made = MoviePlayChatInputView::create(frame);
    made->setDelegate(player_);
    window_->addSubview(made);
    return made;
  }
  std::vector<int> guestPrompts() const { return rootResults(kTaskMsgGuestRefused); }

  std::shared_ptr<GiftsHandle> gifts_ = std::make_shared<GiftsHandle>();
  std::shared_ptr<BoxListener> listener_ = std::make_shared<BoxListener>();
  std::shared_ptr<Player> player_ = std::make_shared<Player>();
  std::shared_ptr<ui::View> stand_;
};

// ---- The box's states ---------------------------------------------------------------------

TEST_F(LandscapeChatTest, EachStateChangeTellsItsOffsetAndClosingTakesTheOverlayAway) {
  constexpr float kKeyboard = -static_cast<float>(ui::Keyboard::kHeight);
  struct Case {
    int from;
    int to;
    std::vector<float> offsets;  // told by the change itself and the keyboard it brings
    bool overlayStays;
    bool typing;
  };
  const Case cases[] = {
      {0, 1, {-205, kKeyboard}, true, true},
      {0, 2, {-160}, true, false},
      {1, 0, {45}, false, false},
      {1, 2, {-160}, true, false},
      {2, 0, {45}, false, false},
      {2, 1, {}, true, true},  // the state change itself tells nothing
      {1, 1, {}, true, true},
      {2, 2, {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::format("%d -> %d", c.from, c.to));
    auto b = box();
    if (c.from == 2) {
      b->switchToState(2);
    } else if (c.from == 1) {
      b->switchToState(1);
    }
    ASSERT_EQ(c.from, b->getSendBoxState());
    listener_->offsets.clear();
    if (c.from == 2 && c.to == 1) {
      // The keyboard button: the field takes the focus, whose callback switches to 1.
      ASSERT_TRUE(driver_->tap(*b->textIconButton()));
      EXPECT_EQ(std::vector<float>{kKeyboard}, listener_->offsets) << "only the keyboard's report";
      listener_->offsets.clear();
    } else {
      b->switchToState(c.to);
    }
    EXPECT_EQ(c.to, b->getSendBoxState());
    EXPECT_EQ(c.offsets, listener_->offsets);
    EXPECT_EQ(c.overlayStays, stand_->superview() != nullptr);
    EXPECT_EQ(c.typing, b->inputTextView()->isFirstResponder());
    EXPECT_EQ(c.to != 2, b->textIconButton()->isHidden());
    EXPECT_EQ(c.to == 2, b->emoIconButton()->isHidden());
    // The picker is made by the first visit to 2 and stays below the bar.
    if (c.from == 2 || c.to == 2) {
      ASSERT_TRUE(b->phizsViews());
      EXPECT_EQ(gfx::Rect(0, 45, 320, 160), b->phizsViews()->frame());
      EXPECT_EQ(b.get(), b->phizsViews()->superview());
    } else {
      EXPECT_FALSE(b->phizsViews());
    }
    b->inputTextView()->resignFirstResponder();
    stand_->removeFromSuperview();
    ui::Keyboard::shared().resetForTesting();
    env_.runUntilIdle();
  }
}

TEST_F(LandscapeChatTest, TheBarIsBuiltToTheBoxsWidth) {
  auto b = box(480);
  EXPECT_EQ(gfx::Rect(10, 0, 60, 45), b->emoIconButton()->frame());
  EXPECT_EQ(gfx::Rect(10, 0, 60, 45), b->textIconButton()->frame());
  EXPECT_EQ(gfx::Rect(420, 0, 60, 45), b->sendButton()->frame());
  const double boxHeight = b->textBackGoundView()->image()->size().height;
  EXPECT_EQ(gfx::Rect(80, (45 - boxHeight) / 2, 340, boxHeight), b->textBackGoundView()->frame());
  EXPECT_EQ(b->textBackGoundView()->frame(), b->inputTextView()->frame());
  EXPECT_EQ(205, SendMessageBoxLanscape::viewHeight());
  EXPECT_EQ(45, SendMessageBoxLanscape::barHeight());

  // A box made before its width was known takes its places when it gets one.
  auto late = base::make<SendMessageBoxLanscape>();
  late->setFrame(gfx::Rect(0, 0, 480, 45));
  EXPECT_EQ(gfx::Rect(420, 0, 60, 45), late->sendButton()->frame());
  EXPECT_EQ(340, late->inputTextView()->frame().width());
}

TEST_F(LandscapeChatTest, ReturnSendsAndClosesAndPickedCodesGoToTheEnd) {
  auto b = box();
  b->switchToState(1);
  ASSERT_TRUE(driver_->typeText("第一行"));
  // A pasted text with line breaks among other characters goes in as it is.
  ASSERT_TRUE(driver_->typeText("\n第二行"));
  EXPECT_EQ("第一行\n第二行", b->inputTextView()->text());
  // Emoticons go after the last character whatever the caret.
  b->inputTextView()->setSelectedRange(base::Utf16Range{0, 0});
  b->switchToState(2);
  ASSERT_TRUE(driver_->tap(*b->phizsViews()->cells()[0]->button()));
  ASSERT_TRUE(driver_->tap(*b->phizsViews()->cells()[1]->button()));
  EXPECT_EQ("第一行\n第二行[微笑][大笑]", b->inputTextView()->text());
  EXPECT_EQ(2u, b->inputTextView()->inlinePictures().size()) << "each code shows as its picture";
  EXPECT_EQ(2, b->getSendBoxState()) << "the picker stays open";

  // Back to the keyboard, and its Send key: the text goes, the box closes, the field empties.
  ASSERT_TRUE(driver_->tap(*b->textIconButton()));
  listener_->offsets.clear();
  EXPECT_FALSE(driver_->pressReturn()) << "the line break is never typed";
  EXPECT_EQ(Strings{"第一行\n第二行[微笑][大笑]"}, listener_->sent);
  EXPECT_EQ("", b->inputTextView()->text());
  EXPECT_EQ(0, b->getSendBoxState());
  EXPECT_EQ(std::vector<float>{45}, listener_->offsets);
  EXPECT_FALSE(stand_->superview());
  EXPECT_FALSE(b->inputTextView()->isFirstResponder());

  // The picker's own send button sends what is there, even nothing.
  window_->addSubview(stand_);
  b->switchToState(2);
  b->phizsViews()->sendButtons()[0]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ((Strings{"第一行\n第二行[微笑][大笑]", ""}), listener_->sent);
  EXPECT_EQ(0, b->getSendBoxState());
}

TEST_F(LandscapeChatTest, AnotherFieldsKeyboardDimsTheBoxWithoutMovingIt) {
  auto b = box();
  auto other = ui::TextView::create(gfx::Rect(0, 0, 100, 30));
  window_->addSubview(other);
  ASSERT_TRUE(other->becomeFirstResponder());
  EXPECT_DOUBLE_EQ(0.7, b->alpha());
  EXPECT_TRUE(listener_->offsets.empty());
  other->resignFirstResponder();
  env_.fastForwardBy(ui::Keyboard::kAnimationDuration + 0.05);
  EXPECT_DOUBLE_EQ(1.0, b->alpha());
}

// ---- A guest --------------------------------------------------------------------------------

TEST_F(LandscapeChatTest, AGuestIsSentToTheLoginInsteadOfTyping) {
  logIn("");
  ASSERT_TRUE(CampusSingleton::sharedInstance()->isGuestUser());
  auto b = box();
  b->switchToState(1);
  EXPECT_FALSE(b->inputTextView()->isFirstResponder());
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  env_.fastForwardBy(0.1);
  EXPECT_TRUE(guestPrompts().empty()) << "the prompt waits 0.2 s";
  env_.fastForwardBy(0.15);
  env_.runUntilIdle();
  ASSERT_EQ(std::vector<int>{0}, guestPrompts());
  EXPECT_EQ(b.get(), root_->results.back().arg.object().get());

  // Logged in before the 0.2 s are over: no prompt, and the next tap types.
  root_->results.clear();
  b->switchToState(2);
  ASSERT_TRUE(driver_->tap(*b->textIconButton()));
  logIn(kMe);
  env_.fastForwardBy(0.5);
  EXPECT_TRUE(guestPrompts().empty());
  ASSERT_TRUE(driver_->tap(*b->textIconButton()));
  EXPECT_TRUE(b->inputTextView()->isFirstResponder());
  EXPECT_EQ(1, b->getSendBoxState());
}

// ---- The overlay ---------------------------------------------------------------------------

TEST_F(LandscapeChatTest, TheOverlayMovesItsBoxAndClosesOnATapOutsideIt) {
  auto o = overlay();
  const auto& b = o->sendBox();
  ASSERT_TRUE(b);
  EXPECT_EQ(gfx::Rect(0, 460, 320, 45), b->frame()) << "just below the visible area";
  EXPECT_NEAR(0.6, o->backgroundColor().a(), 0.01);

  struct Step {
    int state;
    double y;  // 460 - 45 + offset
  };
  for (const Step s : {Step{2, 255}, Step{0, 460}}) {
    if (!o->superview()) window_->addSubview(o);
    b->switchToState(s.state);
    env_.fastForwardBy(MoviePlayChatInputView::kAnimationDuration);
    EXPECT_EQ(gfx::Rect(0, s.y, 320, 205), b->frame()) << s.state;
  }
  EXPECT_FALSE(o->superview()) << "state 0 takes the overlay off";

  // Opened as the player opens it: the keyboard's report puts the bar on the keyboard.
  window_->addSubview(o);
  b->switchToState(1);
  env_.fastForwardBy(MoviePlayChatInputView::kAnimationDuration);
  EXPECT_EQ(gfx::Rect(0, 460 - 45 - ui::Keyboard::kHeight, 320, 205), b->frame());
  ASSERT_TRUE(driver_->typeText("留着"));

  // Taps on the box are the box's: its emoticon button opens the picker, nothing closes.
  ASSERT_TRUE(driver_->tap(*b->emoIconButton()));
  EXPECT_EQ(2, b->getSendBoxState());
  EXPECT_TRUE(o->superview());
  // A tap on the dimmed picture closes; the typed text survives a close without a send.
  driver_->tap(gfx::Point(160, 100));
  EXPECT_FALSE(o->superview());
  EXPECT_EQ(0, b->getSendBoxState());
  EXPECT_EQ("留着", b->inputTextView()->text());
  EXPECT_TRUE(player_->sent.empty());

  // The send button hands the text to the player.
  window_->addSubview(o);
  b->switchToState(1);
  ASSERT_TRUE(driver_->tap(*b->sendButton()));
  EXPECT_EQ(Strings{"留着"}, player_->sent);
  EXPECT_FALSE(o->superview());
  EXPECT_EQ("", b->inputTextView()->text());
}

TEST_F(LandscapeChatTest, AnOverlaySizedAfterItWasMadeKeepsItsBoxBelowTheVisibleArea) {
  auto o = base::make<MoviePlayChatInputView>();
  o->setFrame(gfx::Rect(0, 20, 480, 300));
  EXPECT_EQ(gfx::Rect(0, 300, 480, 45), o->sendBox()->frame());
  EXPECT_EQ(gfx::Rect(420, 0, 60, 45), o->sendBox()->sendButton()->frame());
}

// ---- The chat line ------------------------------------------------------------------------

TEST_F(LandscapeChatTest, NamesAreCutAtTheirTenthUnitWithoutSplittingACharacter) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"", ""},
      {"一二三四五六七八九", "一二三四五六七八九"},         // 9 units: whole
      {"一二三四五六七八九十", "一二三四五六七八..."},      // 10 units: 8 and "..."
      {"abcdefghij", "abcdefgh..."},
      {"一二三四五六七😀", "一二三四五六七😀"},            // 9 units with a pair at the end
      {"一二三四五六七😀八", "一二三四五六七..."},          // the pair would be cut: it goes
      {"一二三四五六😀八九", "一二三四五六😀..."},          // the pair ends at the cut: it stays
      {"一二三四五六七e\u0301九", "一二三四五六七..."},      // "e" and its accent stay together
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = MovieChatTableViewCell::displayName(c.name);
    EXPECT_EQ(c.shown, shown);
    EXPECT_TRUE(base::isValidUtf8(shown));
  }
}

TEST_F(LandscapeChatTest, TheHostsLinesCarryTheRedBoxAndNamesStayText) {
  CampusSingleton::sharedInstance()->setRealNameDictionary(Value::dictionary({{kHost, "2"}}));
  struct Case {
    std::string publisher;
    std::string name;
    std::string host;
    std::string plain;
    Strings classes;
    bool badge;
  };
  const Case cases[] = {
      {kHost, "主持人", kHost, "主持人主播", {"redBox"}, true},
      {kHost, "主持人", "50009", "主持人", {}, true},      // the same user in another channel
      {"50003", "小明", kHost, "小明", {}, false},
      {"50003", "<b>&</b>", kHost, "<b>&</b>", {}, false},
      {"50003", "一二三四五六七八九十", kHost, "一二三四五六七八...", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " / " + c.host);
    auto cell = MovieChatTableViewCell::create();
    cell->updateWithPM(chatRow(c.publisher, c.name, "你好"), c.host);
    const auto& text = cell->nameLabel()->text();
    ASSERT_TRUE(text);
    EXPECT_EQ(c.plain, text->plainText());
    Strings classes;
    classesOf(text->rootNodes(), classes);
    EXPECT_EQ(c.classes, classes);
    const auto& first = text->rootNodes().front();
    EXPECT_EQ(c.badge, first->kind() == gfx::StyledNode::Kind::Image);
  }
}

TEST_F(LandscapeChatTest, TheRowIsTheMessagesHeightPlus35) {
  const Value gifts = Value("[{\"name\": \"玫瑰\", \"src\": \"gift/rose.png\", \"id\": \"g1\"}]");
  struct Case {
    std::string text;
    std::string specialEmo;
  };
  const Case cases[] = {
      {"你好", ""},
      {"[微笑]", ""},
      {"看[微笑]好看[大笑][:玫瑰]", gifts.stringValue()},
      {"一段很长的话，一段很长的话，一段很长的话，一段很长的话，一段很长的话。", ""},
      {"", ""},
  };
  double oneLine = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Value row = chatRow("50003", "小明", c.text, c.specialEmo);
    const double h = TTTabrinStyledTextLabel::getContentViewHeightWithContent(c.text, 140, 15, 1000);
    EXPECT_DOUBLE_EQ(h + 35, MovieChatTableViewCell::getCellHeight(row, 150));
    if (c.text == "你好") oneLine = h;
    if (c.text == "[微笑]") {
      EXPECT_GE(h, 25) << "the emoticon's picture sets the line";
    }
    if (c.text.size() > 60) {
      EXPECT_GT(h, 2 * oneLine) << "a long message wraps in the panel";
    }

    // The cell lays itself out to the same height.
    auto cell = MovieChatTableViewCell::create();
    cell->setFrame(gfx::Rect(0, 0, 150, h + 35));
    cell->updateWithPM(row, kHost);
    cell->layoutIfNeeded();
    EXPECT_EQ(gfx::Rect(5, 30, 140, h), cell->messageLabel()->frame());
    EXPECT_EQ(gfx::Rect(0, h + 34, 150, 1), cell->seperateLine()->frame());
    EXPECT_EQ(c.text, cell->messageLabel()->contentStr());
  }
}

// ---- The picker ----------------------------------------------------------------------------

TEST_F(LandscapeChatTest, PickerPagesHold26ItemsGiftsFirst) {
  struct Case {
    int gifts;
    std::vector<int> perPage;
    int page2Gifts;  // gifts at the start of the second page
  };
  const Case cases[] = {{0, {26, 26, 6}, 0}, {30, {26, 26, 26, 10}, 4}, {26, {26, 26, 26, 6}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gifts);
    gifts_->gifts = c.gifts;
    auto picker = PhizViewsLanscape::create(gfx::Rect(0, 45, 480, 160));
    const int pages = static_cast<int>(c.perPage.size());
    EXPECT_EQ(pages, picker->numberOfPages());
    EXPECT_EQ(pages, picker->pageControl()->numberOfPages());
    EXPECT_EQ(PhizViewsLanscape::kPageControlTag, picker->pageControl()->tag());
    EXPECT_EQ(gfx::Rect(0, 140, 480, 10), picker->pageControl()->frame());
    EXPECT_EQ(gfx::Rect(0, 0, 480, 160), picker->scrollView()->frame());
    EXPECT_EQ(gfx::Size(pages * 480.0, 160), picker->scrollView()->contentSize());

    std::vector<int> counted(pages, 0);
    const auto& cells = picker->cells();
    ASSERT_EQ(static_cast<std::size_t>(c.gifts + 58), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const int page = static_cast<int>(cells[i]->frame().minX() / 480);
      ASSERT_LT(page, pages);
      ++counted[page];
      // Rows of 9 from 12.5 points in, 50 x 48 each.
      const int slot = static_cast<int>(i % 26);
      EXPECT_EQ(gfx::Rect((slot % 9) * 50.0 + page * 480 + 12.5, (slot / 9) * 48.0, 50, 48), cells[i]->frame());
    }
    EXPECT_EQ(c.perPage, counted);
    for (int i = 0; i < c.gifts; ++i) {
      EXPECT_EQ(Phiz::kGift, cells[i]->phiz()->type);
      EXPECT_EQ(base::format("[:礼物%d]", i + 1), cells[i]->phiz()->phizMeaning);
    }
    // The second page: its leftover gifts, then the first emoticon.
    for (int i = 0; i < c.page2Gifts; ++i) EXPECT_EQ(Phiz::kGift, cells[26 + i]->phiz()->type);
    if (c.gifts < 52) {
      const auto& firstEmoji = *cells[c.gifts]->phiz();
      EXPECT_EQ("emo001", firstEmoji.phizImageName);
      EXPECT_EQ("[微笑]", firstEmoji.phizMeaning);
      EXPECT_EQ(Phiz::kEmoji, firstEmoji.type);
    }
    EXPECT_EQ("emo058", cells.back()->phiz()->phizImageName);

    // A send button on every page, where the 27th cell would be.
    ASSERT_EQ(static_cast<std::size_t>(pages), picker->sendButtons().size());
    for (int p = 0; p < pages; ++p) {
      EXPECT_EQ(gfx::Rect(p * 480 + 422.5, 96, 50, 48), picker->sendButtons()[p]->frame());
    }
  }
}

TEST_F(LandscapeChatTest, AGiftTapAddsItsNameAndRecordsTheGiftAndThePageFollowsTheOffset) {
  gifts_->gifts = 3;
  auto b = box();
  b->switchToState(2);
  const auto& picker = b->phizsViews();
  // The panel has the second gift's picture (downloaded for its cell), not the third's.
  const auto png = gfx::Image::blank(8, 8)->pngData();
  net::ImageCache::shared()->store(phiz_input::giftPictureURL("gift/2.png"), std::string(png.begin(), png.end()), false);
  ASSERT_TRUE(driver_->tap(*picker->cells()[1]->button()));
  EXPECT_EQ("[:礼物2]", b->inputTextView()->text());
  const Value chosen = CampusSingleton::sharedInstance()->specialEmo();
  ASSERT_EQ(1u, chosen.count());
  EXPECT_EQ("礼物2", chosen["g2"]["_goods_name"].stringValue());
  ASSERT_EQ(1u, b->inputTextView()->inlinePictures().size()) << "the code shows the gift's picture";
  EXPECT_EQ(0u, b->inputTextView()->inlinePictures()[0].start);
  ASSERT_TRUE(driver_->tap(*picker->cells()[2]->button()));
  EXPECT_EQ("[:礼物2][:礼物3]", b->inputTextView()->text());
  EXPECT_EQ(1u, b->inputTextView()->inlinePictures().size()) << "a picture not downloaded yet stays text";
  // A code naming no gift the student picked is text too.
  b->inputTextView()->setText("[:礼物1]");
  EXPECT_TRUE(b->inputTextView()->inlinePictures().empty());

  // The page shown is the one nearest to the offset, in the picker's width (320 here).
  struct Case {
    double x;
    int page;
  };
  for (const Case c : {Case{0, 0}, Case{159, 0}, Case{160, 1}, Case{480, 2}}) {
    SCOPED_TRACE(c.x);
    picker->scrollView()->setContentOffset(gfx::Point(c.x, 0));
    EXPECT_EQ(c.page, picker->currentPageIndex());
    EXPECT_EQ(c.page, picker->pageControl()->currentPage());
  }
  picker->pageControl()->setCurrentPage(0);
  picker->pageAction(*picker->pageControl());
  EXPECT_EQ(2, picker->pageControl()->currentPage());
}

// ---- Renders -------------------------------------------------------------------------------

TEST_F(LandscapeChatTest, RendersTheOpenOverlayOnALandscapePicture) {
  gifts_->gifts = 2;
  // The player's turned content: 480 x 320, a picture under the overlay.
  auto content = ui::View::create(gfx::Rect(0, 0, 480, 320));
  content->setBackgroundColor(gfx::Color::fromRGB255(40, 120, 200));
  auto o = MoviePlayChatInputView::create(gfx::Rect(0, 20, 480, 300));
  o->setDelegate(player_);
  content->addSubview(o);
  window_->addSubview(content);
  o->sendBox()->inputTextView()->setText("今晚的节目真好看[微笑]");
  o->sendBox()->switchToState(2);
  env_.runUntilIdle();
  EXPECT_EQ(gfx::Rect(0, 95, 480, 205), o->sendBox()->frame());

  auto image = controls_test::render(*content, "landscape-chat-overlay");
  ASSERT_TRUE(image);
  // The picture, dimmed: 40/120/200 under black at 0.6.
  EXPECT_TRUE(probe(*image, 240, 60).near(16, 48, 80)) << probe(*image, 240, 60);
  // The bar, the picker's ground and its first gift's cell, and the send button's place.
  EXPECT_TRUE(probe(*image, 75, 20 + 95 + 22).near(65, 86, 105)) << probe(*image, 75, 137);
  EXPECT_TRUE(probe(*image, 240, 20 + 95 + 45 + 150).near(244, 246, 245)) << probe(*image, 240, 310);
  EXPECT_FALSE(probe(*image, 447, 20 + 95 + 45 + 120).near(244, 246, 245)) << "the send button";
}

TEST_F(LandscapeChatTest, RendersChatLines) {
  CampusSingleton::sharedInstance()->setRealNameDictionary(Value::dictionary({{kHost, "2"}}));
  const Value rows[] = {
      chatRow(kHost, "频道主持人", "欢迎来到官方频道！"),
      chatRow("50003", "小明", "今晚的节目真好看[微笑][大笑]"),
      chatRow("50004", "一个名字很长很长的同学", "第一次来，想看一部很长很长的电影，一直看到天亮。"),
      chatRow("50005", "Tom & Jerry", "[:玫瑰]送你一朵", "[{\"name\": \"玫瑰\", \"src\": \"gift/rose.png\"}]"),
  };
  auto panel = ui::View::create(gfx::Rect(0, 0, 150, 0));
  panel->setBackgroundColor(gfx::Color(0, 0, 0, 1));
  double y = 0;
  std::vector<double> tops;
  for (const Value& row : rows) {
    const double h = MovieChatTableViewCell::getCellHeight(row, 150);
    auto cell = MovieChatTableViewCell::create();
    cell->setFrame(gfx::Rect(0, y, 150, h));
    cell->updateWithPM(row, kHost);
    cell->layoutIfNeeded();
    panel->addSubview(cell);
    tops.push_back(y);
    y += h;
  }
  panel->setFrame(gfx::Rect(0, 0, 150, y));
  window_->addSubview(panel);
  env_.runUntilIdle();
  auto image = controls_test::render(*panel, "landscape-chat-cells");
  ASSERT_TRUE(image);
  // White name ink on the first line, the host's red box after the host's name.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(5, tops[1] + 5, 60, 20), 255, 255, 255, 40));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(5, 5, 145, 20), 255, 0, 0, 40));
  EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(5, tops[1] + 5, 145, 20), 255, 0, 0, 40));
  // Grey message ink below, and the separator's light line at each row's foot.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(5, tops[1] + 30, 140, 20), 128, 128, 128, 40));
  EXPECT_TRUE(probe(*image, 75, tops[2] - 0.5).near(64, 64, 64, 16)) << probe(*image, 75, tops[2] - 0.5);
}

}  // namespace
}  // namespace landscape_chat_test
