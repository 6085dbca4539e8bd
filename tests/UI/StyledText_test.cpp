// Message markup read into styled-text nodes, and the styled label that lays them out, draws
// them, measures them and reports taps on mentions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/StyledNode.h"
#include "Platform/Graphics/StyledText.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/TTStyledAtNode.h"
#include "UI/Common/Views/TTTabrinStyleImageNode.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "tests/UI/ControlsTestSupport.h"

namespace styled_text_test {
namespace {

using controls_test::ControlsTest;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;
using Gifts = TTTabrinStyledText::Gifts;

// "T:text", "BR", "L:url", "I:reference" (+"*" for a gift), "@id:shown text".
std::string describe(const std::shared_ptr<gfx::StyledText>& text) {
  if (!text) return "(none)";
  std::string out;
  for (const auto& node : text->rootNodes()) {
    if (!out.empty()) out += "|";
    switch (node->kind()) {
      case gfx::StyledNode::Kind::Text:
        out += "T:" + node->text;
        break;
      case gfx::StyledNode::Kind::LineBreak:
        out += "BR";
        break;
      case gfx::StyledNode::Kind::Link:
        out += "L:" + node->url;
        break;
      case gfx::StyledNode::Kind::Image: {
        auto image = std::dynamic_pointer_cast<TTTabrinStyleImageNode>(node);
        out += "I:" + node->imageReference + (image && image->gift ? "*" : "");
        EXPECT_EQ(gfx::Size(25, 25), node->imageSize);
        break;
      }
      case gfx::StyledNode::Kind::Element: {
        auto at = std::dynamic_pointer_cast<TTStyledAtNode>(node);
        out += at ? "@" + at->userId + ":" + node->plainText() : "E:" + node->className;
        break;
      }
    }
  }
  return out;
}

class StyledTextTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    session_ = CampusSingleton::sharedInstance();
    session_->setAliasDictionary(base::Value::dictionary({{"55", "阿五"}}));
    // A code of 12 units between its brackets, the longest one that can be looked up.
    session_->emoDictionary().set("[abcdefghijkl]", "emo002");
    session_->emoDictionary().set("[abcdefghijklm]", "emo003");
  }
  void TearDown() override {
    session_->setAliasDictionary(base::Value());
    ControlsTest::TearDown();
  }
  std::shared_ptr<CampusSingleton> session_;
};

TEST_F(StyledTextTest, MarkupBecomesTheExpectedNodes) {
  struct Case {
    std::string markup;
    std::string nodes;
    bool lineBreaks = false;
    bool urls = false;
  };
  const std::string name19 = "abcdefghijklmnopqrs";
  const std::string id19 = "1234567890123456789";
  const Case cases[] = {
      {"", "(none)"},
      {"hi[微笑]", "T:hi|I:emo001"},
      {"hi[nope]!", "T:hi[nope]!"},
      // The verified mark is never taken from what a user wrote.
      {"hi[_r_v_]", "T:hi[_r_v_]"},
      // 12 units between the brackets are looked up; 13 stay text.
      {"<[abcdefghijkl]>", "T:<|I:emo002|T:>"},
      {"<[abcdefghijklm]>", "T:<[abcdefghijklm]>"},
      // A later "[" replaces an unclosed one.
      {"a[b[微笑]c", "T:a[b|I:emo001|T:c"},
      // An unknown code keeps its bracket open: a later "]" within the limit closes it.
      {"[微笑x][微笑]", "T:[微笑x]|I:emo001"},
      {"x]y", "T:x]y"},
      // Mentions: the session's name for the id, else the written one.
      {"hi @Tom(1234) yo", "T:hi |@1234:@Tom|T: yo"},
      {"@Tom(55)", "@55:@阿五"},
      {"@(12)", "T:@(12)"},
      {"@Tom()", "T:@Tom()"},
      {"@Tom(12a4)", "T:@Tom(12a4)"},
      {"@Tom(1a(99)", "@99:@Tom(1a"},
      {"@" + name19 + "(7)", "@7:@" + name19},
      {"@" + name19 + "t(7)", "T:@" + name19 + "t(7)"},
      {"@x(" + id19 + ")", "@" + id19 + ":@x"},
      {"@x(" + id19 + "0)", "T:@x(" + id19 + "0)"},
      {"@a@b(3)", "@3:@a@b"},
      // Codes inside a mention's name.
      {"@to[xx]m(12)", "T:@to|@12:@to[xx]m"},
      {"@a[微笑]b(12)", "T:@a|I:emo001|@12:@a[微笑]b"},
      // A non-BMP emoji counts two units: 9 of them fit in a name, 10 do not.
      {"@😀bob(77)", "@77:@😀bob"},
      {"@😀😀😀😀😀😀😀😀😀(8)", "@8:@😀😀😀😀😀😀😀😀😀"},
      {"@😀😀😀😀😀😀😀😀😀😀(8)", "T:@😀😀😀😀😀😀😀😀😀😀(8)"},
      // Line breaks and links as the flags say.
      {"a\nb", "T:a|BR|T:b", true, false},
      {"a\nb", "T:a\nb", false, false},
      {"see http://x.cn/a now", "T:see |L:http://x.cn/a|T: now", false, true},
      {"HTTPS://X.CN", "L:HTTPS://X.CN", false, true},
      {"see http://x.cn/a now", "T:see http://x.cn/a now", false, false},
      {"1\n@Tom(5) http://a", "T:1|BR|@5:@Tom|T: |L:http://a", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(c.nodes,
              describe(TTTabrinStyledText::textFromTabrinText(c.markup, c.lineBreaks, c.urls)));
    // The own-post flag changes nothing.
    EXPECT_EQ(c.nodes, describe(TTTabrinStyledText::textFromTabrinText(c.markup, c.lineBreaks,
                                                                       c.urls, true)));
  }
}

TEST_F(StyledTextTest, GiftCodesMatchTheMessagesGiftsByName) {
  auto rose = DMEmo::initwithName("rose", "gift/rose.png");
  auto rose2 = DMEmo::initwithName("rose", "gift/rose2.png");
  auto empty = DMEmo::initwithName("", "gift/empty.png");
  auto eleven = DMEmo::initwithName("abcdefghijk", "gift/11.png");
  auto twelve = DMEmo::initwithName("abcdefghijkl", "gift/12.png");
  auto wide = DMEmo::initwithName("😀😀😀😀😀x", "gift/wide.png");
  for (auto& gift : {rose, rose2, empty, eleven, twelve, wide}) gift->type = 7;
  const Gifts gifts = {rose, rose2, empty, eleven, twelve, wide};
  struct Case {
    std::string markup;
    std::string nodes;
  };
  const Case cases[] = {
      {"a[:rose]b", "T:a|I:gift/rose.png*|T:b"},
      {"[:tulip]", "T:[:tulip]"},
      {"[:]", "I:gift/empty.png*"},
      {"[:abcdefghijk]", "I:gift/11.png*"},
      {"[:abcdefghijkl]", "T:[:abcdefghijkl]"},
      {"[:😀😀😀😀😀x]", "I:gift/wide.png*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    auto text = TTTabrinStyledText::textFromTabrinText(c.markup, true, false, false, gifts);
    EXPECT_EQ(c.nodes, describe(text));
  }
  EXPECT_EQ(0, rose->type) << "a matched gift is marked";
  EXPECT_EQ(7, rose2->type) << "the first record of a name gives the node";
  EXPECT_EQ(7, twelve->type);
  // The node holds its gift; a remote path has no picture of its own.
  auto text = TTTabrinStyledText::textFromTabrinText("[:rose]", true, false, false, gifts);
  auto node = std::dynamic_pointer_cast<TTTabrinStyleImageNode>(text->rootNodes().front());
  ASSERT_TRUE(node);
  EXPECT_EQ(rose, node->gift);
  EXPECT_FALSE(node->image);
}

TEST_F(StyledTextTest, PictureReferencesResolveFromTheAppsResources) {
  EXPECT_TRUE(TTTabrinStyleImageNode::make("emo001")->image);
  EXPECT_TRUE(TTTabrinStyleImageNode::make("bundle://realname_verified@2x.png")->image);
  EXPECT_TRUE(TTTabrinStyleImageNode::verifiedMark()->image);
  for (const char* outside : {"bundle://../CMakeLists.txt", "bundle:///etc/passwd", "gift/a.png"}) {
    SCOPED_TRACE(outside);
    EXPECT_FALSE(TTTabrinStyleImageNode::make(outside)->image);
  }

  // An <img> of markup is such a picture, at the size it names (none named: the node's own).
  struct Case {
    const char* markup;
    std::size_t nodes;
    bool resolved;
    gfx::Size size;
  };
  const Case cases[] = {
      {R"(a <img src="bundle://realname_verified@2x.png" width="35" height="15"/> b)", 3, true, {35, 15}},
      {R"(<img src="emo001" />)", 1, true, {25, 25}},
      {R"(<img src="bundle:///etc/passwd" width="9" height="9"/>)", 1, false, {9, 9}},
      {R"(<img width="9" height="9"/>x)", 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    auto text = TTTabrinStyledTextLabel::textFromXHTML(c.markup);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->rootNodes().size(), c.nodes);
    const auto& picture = text->rootNodes()[c.nodes == 3 ? 1 : 0];
    if (picture->kind() != gfx::StyledNode::Kind::Image) {
      EXPECT_TRUE(c.size.width == 0) << "no source: no picture";
      continue;
    }
    EXPECT_EQ(static_cast<bool>(picture->image), c.resolved);
    EXPECT_EQ(picture->imageSize, c.size);
  }
}

// Layout and measurement with the deterministic measurer: at 10 points an ASCII letter is 5
// wide, an ideograph 10, a line 12 high; a picture line is 25 high.
class StyledLabelTest : public StyledTextTest {
 protected:
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
};

TEST_F(StyledLabelTest, MeasuredHeightIsTheHeightItDrawsAt) {
  // Five lines at width 100: a picture line, then four text lines.
  const std::string markup = "[微笑] @Tom(9) says\n一二三四五六七八\naaaa bbbb\ncccc\ndddd";
  struct Case {
    int maxLines;
    double height;
  };
  for (const Case c : {Case{0, 25 + 4 * 12}, Case{2, 25 + 12}, Case{1, 25}}) {
    SCOPED_TRACE(c.maxLines);
    const double measured =
        TTTabrinStyledTextLabel::getContentViewHeightWithContent(markup, 100, 10, c.maxLines);
    EXPECT_EQ(c.height, measured);
    auto label = TTTabrinStyledTextLabel::create(gfx::Rect(0, 0, 100, 200));
    label->setFont(gfx::Font::systemFont(10));
    label->setMaxnumOfLines(c.maxLines);
    label->setText(TTTabrinStyledText::textFromTabrinText(markup, true, false));
    label->sizeToFit();
    EXPECT_EQ(gfx::Size(100, measured), label->bounds().size);
    // The text's own frames end where the measurement says.
    double bottom = 0;
    for (const auto& frame : label->text()->frames()) {
      bottom = std::max(bottom, frame.rect.maxY());
    }
    EXPECT_EQ(measured, bottom);
    // Drawn on a label taller than the text, nothing is drawn below the measured height.
    label->setFrame(gfx::Rect(0, 0, 100, measured + 20));
    label->setBackgroundColor(gfx::Color::white());
    label->setTextColor(gfx::Color::black());
    auto image = render(*label, "styled-height-" + std::to_string(c.maxLines));
    ASSERT_TRUE(image);
    EXPECT_FALSE(hasInk(*image, gfx::Rect(0, measured + 0.5, 100, 19), 0, 0, 0, 120));
    EXPECT_TRUE(hasInk(*image, gfx::Rect(0, measured - 12, 100, 12), 0, 0, 0, 120) ||
                !probe(*image, 12, measured - 2).near(255, 255, 255, 2));
  }
  // No text measures 0.
  EXPECT_EQ(0, TTTabrinStyledTextLabel::getContentViewHeightWithContent("", 100, 10, 0));
  // One plain run is measured by the text measurer in one step.
  EXPECT_EQ(12 * 3, TTTabrinStyledTextLabel::getContentViewHeightWithContent(
                        "aaaa bbbb cccc dddd eeee ffff gggg", 60, 10, 3));
}

TEST_F(StyledLabelTest, FirstLineWidthAndOneLineDrawing) {
  auto label = TTTabrinStyledTextLabel::create(gfx::Rect(0, 0, 100, 40));
  label->setFont(gfx::Font::systemFont(10));
  label->setText(TTTabrinStyledText::textFromTabrinText("ab[微笑]", true, false));
  EXPECT_EQ(10 + 25 + 1, label->calculateFirstLineWith());
  EXPECT_EQ(10 + 25, label->firstLineWith());
  label->setText(TTTabrinStyledText::textFromTabrinText("abc [微笑][微笑][微笑][微笑]", true, false));
  EXPECT_EQ(101, label->calculateFirstLineWith());

  // With one line allowed, drawing stops before the first part that would pass maxWith.
  auto text = TTTabrinStyledText::textFromTabrinText("[微笑][微笑][微笑]", true, false);
  text->setMaxnumOfLines(1);
  text->setMaxWith(60);
  gfx::ImageContext context(gfx::Size(100, 30), false, 2.0);
  context.setFillColor(gfx::Color::white());
  context.fillRect(gfx::Rect(0, 0, 100, 30));
  text->draw(context, gfx::Point(0, 0), gfx::Color::black());
  auto image = context.image();
  ASSERT_TRUE(image);
  // The badge pictures' edges (their middles hold a white letter).
  EXPECT_FALSE(probe(*image, 3, 12).near(255, 255, 255, 2)) << probe(*image, 3, 12);
  EXPECT_FALSE(probe(*image, 28, 12).near(255, 255, 255, 2)) << probe(*image, 28, 12);
  EXPECT_TRUE(probe(*image, 53, 12).near(255, 255, 255, 2)) << probe(*image, 53, 12);
}

TEST_F(StyledLabelTest, TappingAMentionPostsItsUserAndTheHighlightGoesAfterHalfASecond) {
  auto label = TTTabrinStyledTextLabel::create(gfx::Rect(10, 100, 200, 40));
  label->setFont(gfx::Font::systemFont(10));
  label->setText(TTTabrinStyledText::textFromTabrinText("hi @Tom(1234) yo", true, false));
  window_->addSubview(label);
  std::vector<base::Value> posted;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, "ATTTNodeNotification", nullptr,
      [&](const base::Notification& note) { posted.push_back(note.userInfo); });

  std::optional<gfx::StyledFrame> mention;
  for (const auto& frame : label->text()->frames()) {
    if (frame.element) mention = frame;
  }
  ASSERT_TRUE(mention);
  const gfx::Point onMention(10 + mention->rect.midX(), 100 + mention->rect.midY());
  driver_->tap(onMention);
  ASSERT_EQ(1u, posted.size());
  EXPECT_EQ(base::Value::dictionary({{"name", "Tom"}, {"userId", "1234"}}), posted[0]);
  ASSERT_TRUE(label->highlightedNode());
  // Highlighted: a cyan box behind blue text.
  auto image = render(*label, "styled-mention-highlighted");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, mention->rect, 0, 255, 255, 20));
  env_.fastForwardBy(0.49);
  EXPECT_TRUE(label->highlightedNode());
  env_.fastForwardBy(0.02);
  EXPECT_FALSE(label->highlightedNode());
  image = render(*label, "styled-mention-normal");
  EXPECT_FALSE(hasInk(*image, mention->rect, 0, 255, 255, 20));
  EXPECT_TRUE(hasInk(*image, mention->rect, 0, 0, 255, 90)) << "mentions are blue";

  // A finger that moves off clears the highlight 0.1 s later; lifted after that, nothing runs.
  driver_->drag(onMention, gfx::Point(onMention.x + 30, onMention.y), 0.1, 0.2);
  EXPECT_EQ(1u, posted.size());
  EXPECT_FALSE(label->highlightedNode());
}

TEST_F(StyledLabelTest, TouchesOffMentionsGoToTheViewsBehind) {
  struct Recorder : ui::View {
    int began = 0;
    void touchesBegan(const ui::TouchSet&) override { ++began; }
  };
  auto cell = base::make<Recorder>();
  cell->setFrame(gfx::Rect(0, 0, 320, 200));
  window_->addSubview(cell);
  auto label = TTTabrinStyledTextLabel::create(gfx::Rect(10, 10, 200, 60));
  label->setFont(gfx::Font::systemFont(10));
  label->setText(TTTabrinStyledText::textFromTabrinText("plain http://x.cn", false, true));
  cell->addSubview(label);
  // Plain text and links pass the touch on to the cell.
  driver_->tap(gfx::Point(12, 15));
  driver_->tap(gfx::Point(10 + 40, 15));
  EXPECT_EQ(2, cell->began);
  EXPECT_FALSE(label->highlightedNode());
  // With preHitTest, a point over no laid-out part is not the label's.
  EXPECT_EQ(label.get(), label->hitTest(gfx::Point(150, 50)));
  label->setPreHitTest(true);
  EXPECT_EQ(nullptr, label->hitTest(gfx::Point(150, 50)));
  EXPECT_EQ(label.get(), label->hitTest(gfx::Point(2, 5)));
}

TEST_F(StyledLabelTest, RemotePicturesGetOneImageViewEachReusedAcrossDrawings) {
  base::Settings::set("download_host", base::Value("http://127.0.0.1:1/"));
  const Gifts gifts = {DMEmo::initwithName("rose", "gift/rose.png")};
  auto label = TTTabrinStyledTextLabel::create(gfx::Rect(0, 0, 200, 40));
  label->setFont(gfx::Font::systemFont(10));
  auto text = TTTabrinStyledText::textFromTabrinText("a[:rose]b[微笑]", true, false, false, gifts);
  label->setText(text);
  for (int i = 0; i < 3; ++i) render(*label, "styled-remote");
  ASSERT_EQ(1u, label->remoteImageViewCount());
  ASSERT_EQ(1u, label->subviews().size());
  EXPECT_EQ(gfx::Rect(5, 0, 25, 25), label->subviews().front()->frame());
  // The same text again changes nothing; another one removes the views.
  label->setText(text);
  EXPECT_EQ(1u, label->subviews().size());
  label->setText(TTTabrinStyledText::textFromTabrinText("b", true, false));
  EXPECT_EQ(0u, label->subviews().size());
  EXPECT_EQ(0u, label->remoteImageViewCount());
}

TEST_F(StyledLabelTest, DialogMarkupTakesItsSpanStyle) {
  auto label = TTTabrinStyledTextLabel::create(gfx::Rect(0, 0, 200, 0));
  label->setHtml("<span class=\"DefaultTitle\">ab<br/>cd</span>");
  EXPECT_EQ("ab\ncd", label->plainText());
  EXPECT_EQ(16, label->font().pointSize());
  EXPECT_EQ(gfx::TextAlignment::Center, label->textAlignment());
  label->sizeToFit();
  EXPECT_EQ(2 * 19.5, label->bounds().height());
  // Centred lines.
  const auto& frames = label->text()->frames();
  ASSERT_EQ(2u, frames.size());
  EXPECT_EQ(gfx::Rect((200 - 16) / 2, 0, 16, 19.5), frames[0].rect);
  EXPECT_EQ(39, TTTabrinStyledTextLabel::getContentViewHeightWithXHTML(
                    "<span class=\"DefaultTitle\">ab<br/>cd</span>", 200, 14, 0));
  EXPECT_EQ(0, TTTabrinStyledTextLabel::getContentViewHeightWithXHTML("<span>", 200, 14, 0));
  // The purchase dialog's texts break lines with HTML's bare <br>.
  for (const char* markup : {"<span class=\"MainTitle\">学霸</span><br><span class=\"SubTitle\">普通称号</span>",
                             "<span class=\"MainTitle\">学霸</span><BR ><span class=\"SubTitle\">普通称号</span>"}) {
    label->setHtml(markup);
    EXPECT_EQ("学霸\n普通称号", label->plainText()) << markup;
  }
  label->setHtml("<span class=\"MainTitle\">a<brx>b</span>");
  EXPECT_EQ("", label->plainText()) << "only a whole <br> tag is a line break";
}

// With the app's own measurer and font: a message with pictures and a mention, as a user sees it.
TEST_F(StyledTextTest, RendersAMessageWithEmojiAndAMention) {
  auto label = TTTabrinStyledTextLabel::create(gfx::Rect(0, 0, 240, 80));
  label->setFont(gfx::Font::systemFont(14));
  label->setTextColor(gfx::Color::fromRGB255(57, 57, 57));
  label->setText(TTTabrinStyledText::textFromTabrinText(
      "今天天气真好[微笑][鲜花] 一起去图书馆吗 @小明(1234) 回复一下[点赞]", true, false));
  auto image = render(*label, "styled-message");
  ASSERT_TRUE(image);
  std::optional<gfx::StyledFrame> mention;
  std::optional<gfx::StyledFrame> picture;
  for (const auto& frame : label->text()->frames()) {
    if (frame.element && !mention) mention = frame;
    if (frame.kind == gfx::StyledFrame::Kind::Image && !picture) picture = frame;
  }
  ASSERT_TRUE(mention && picture);
  EXPECT_TRUE(hasInk(*image, mention->rect, 0, 0, 255, 90)) << "the mention is blue";
  const auto edge = probe(*image, picture->rect.minX() + 3, picture->rect.midY());
  EXPECT_TRUE(edge.near(0xf8, 0xc3, 0x2b, 16)) << "the emoji picture (a yellow face) is drawn: " << edge;
  EXPECT_TRUE(hasInk(*image, gfx::Rect(0, 0, 80, 25), 57, 57, 57, 40)) << "the text is drawn";
}

}  // namespace
}  // namespace styled_text_test
