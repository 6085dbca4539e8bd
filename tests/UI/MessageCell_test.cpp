/*
 * Drives a message cell with hand-built records and checks its state line, its text, its
 * attachment block and what a tap broadcasts. A test wraps items in an MContent, passes it to
 * loadData, and calls place before it taps or renders, since those steps need known frames.
 * Thumbnails are fetched from a loopback server that answers with plain coloured images, so pixels
 * can tell a picture from a video cover. Taps are observed through a recording screen registered
 * with Global. Global, the settings and the campus singleton outlive a test, so the fixture resets
 * them around it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include "Platform/Base/StdRegex.h"
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/ImageDownloader.h"
#include "Platform/Net/LoopbackServer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Cells/MsgContentCell.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Main/View/VoiceControl.h"
#include "tests/UI/ControlsTestSupport.h"

namespace message_cell_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::RecordingScreen;
using controls_test::render;
using Item = std::shared_ptr<ContentInfo>;

constexpr const char* kPaper = R"({"name":"default3","fontSize":14,"textColor":"333333"})";

// Builds a file attachment; the tests use type 3 for pictures, 4 for songs, 5 for videos and 6 for
// voice clips. An empty duration skips setDuration, so the item keeps its initial state, which the
// voice test expects to read as 0 seconds.
Item file(int type, const std::string& url, const std::string& sub = "",
          const std::string& duration = "", const std::string& name = "") {
  auto item = base::make<ContentInfo>();
  item->contentType = "7";
  item->itemType = std::to_string(type);
  item->itemURL = url;
  item->itemSubURL = sub;
  item->name = name;
  if (!duration.empty()) item->setDuration(duration);
  return item;
}

// A letter is recognised by its content type 28, not by an itemType, and carries its paper style
// as JSON text in object_data.
Item letter(const std::string& text) {
  auto item = base::make<ContentInfo>();
  item->contentType = "28";
  item->contentMessage = text;
  item->object_data = kPaper;
  return item;
}

// A plain text part has no itemType set, so it lies in the attachment list without giving the
// block anything to show.
Item textPart(const std::string& text) {
  auto item = base::make<ContentInfo>();
  item->contentType = "0";
  item->contentMessage = text;
  return item;
}

// The list refers to the given objects themselves, which lets the tap test compare the broadcast
// items with the originals by pointer.
base::Value listOf(const std::vector<Item>& items) {
  base::Value list = base::Value::array();
  for (const auto& item : items) list.append(item);
  return list;
}

// The 60 by 40 size matters: the rendering tests wait for an image of exactly this size to know
// that a thumbnail has its downloaded picture.
std::string png(const gfx::Color& color) {
  gfx::ImageContext context(gfx::Size(60, 40), true, 1.0);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, 60, 40));
  const base::Bytes bytes = context.image()->pngData();
  return std::string(bytes.begin(), bytes.end());
}

// Holds the server, the recording screen and the cell under test, together with the helpers that
// lay the cell out and look into its block.
class MessageCellTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    const std::string orange = png(gfx::Color::fromRGB255(240, 140, 20));
    const std::string teal = png(gfx::Color::fromRGB255(20, 150, 150));
    // The handler outlives SetUp, so it captures the encoded images by value. Paths containing
    // "/cover" get the teal image; any other path, such as "/pics/p1", gets the orange one.
    server_ = std::make_unique<net::LoopbackServer>([orange, teal](const net::LoopbackRequest& r) {
      if (r.path.find("/cover") != std::string::npos) {
        return net::LoopbackResponse::text(200, teal, "image/png");
      }
      return net::LoopbackResponse::text(200, orange, "image/png");
    });
    // A failed start ends SetUp here and the test body is skipped, but TearDown still runs;
    // server_ is already set by then, so its stop() call has an object to work on.
    ASSERT_TRUE(server_->start(47300, 47399));
    // Items carry paths without a host, so downloads reach the loopback server through this
    // setting. The address is known only once the server has started.
    base::Settings::set("download_host", base::Value(server_->baseUrl()));
    screen_ = base::make<RecordingScreen>();
    Global::addController(screen_);
  }
  void TearDown() override {
    cell_.reset();
    // Pending work is drained while the server still runs and the settings still point at it;
    // stopping the server first would leave late downloads without an answer.
    env_.runUntilIdle();
    server_->stop();
    base::Settings::reset();
    screen_.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }

  // A message cell as a row lays it out: 320 wide, the block under the text.
  std::shared_ptr<MsgContentCell> makeCell() {
    cell_ = base::make<MsgContentCell>(ui::TableViewCellStyle::Default, "msg");
    cell_->setFrame(gfx::Rect(0, 0, 320, 480));
    cell_->setBackgroundColor(gfx::Color::white());
    // The fraction is deliberate input: the letter paper must come out 300 wide, and 300.7 tells
    // cutting (300) from rounding (301).
    cell_->setCellWidth(300.7);
    window_->addSubview(cell_);
    return cell_;
  }
  // Gives the parts fixed frames: the block starts at (10, 52) and keeps the height loadData gave
  // it, and the date line follows 4 points below. The pixel probes add these same offsets, so a
  // change here has to be repeated there. Outstanding layout is run first so that it does not come
  // after these frames.
  void place(MsgContentCell& cell) {
    cell.layoutIfNeeded();
    cell.contentMsgView()->setFrame(gfx::Rect(10, 8, 300, 40));
    auto block = cell.attachmentView();
    block->setFrame(gfx::Rect(10, 52, 300, block->frame().size.height));
    cell.dateLabel()->setFrame(gfx::Rect(10, block->frame().maxY() + 4, 300, 18));
  }
  // The thumbnail buttons of the block, left to right.
  static std::vector<std::shared_ptr<ui::Button>> thumbnails(const AttachmentView& block) {
    // Looks at direct subviews only, so buttons nested inside the music bar or the voice strip are
    // not counted as thumbnails.
    std::vector<std::shared_ptr<ui::Button>> out;
    for (const auto& sub : block.subviews())
      if (auto b = std::dynamic_pointer_cast<ui::Button>(sub)) out.push_back(b);
    return out;
  }
  // Returns the count labels in subview order; the expected lists therefore check their order as
  // well as their texts.
  static std::vector<std::string> captions(const AttachmentView& block) {
    std::vector<std::string> out;
    for (const auto& sub : block.subviews())
      if (auto l = std::dynamic_pointer_cast<ui::Label>(sub)) out.push_back(l->text());
    return out;
  }
  // Lets queued work finish, then returns the browse broadcasts and clears the whole record, other
  // types included. A second call thus reports just what happened since the first.
  std::vector<RecordingScreen::Result> browsed() {
    env_.runUntilIdle();
    std::vector<RecordingScreen::Result> out;
    for (const auto& r : screen_->results)
      if (r.type == kTaskMsgBrowseResource) out.push_back(r);
    screen_->results.clear();
    return out;
  }
  // The tap is given in window coordinates, so the view must already be in the window and have its
  // final frame.
  void tapCentre(const ui::View& view) {
    const gfx::Rect r = view.convertRectToView(view.bounds(), window_.get());
    driver_->tap(gfx::Point(r.midX(), r.midY()));
  }
  std::string pic(int n) const { return "/pics/p" + std::to_string(n); }

  std::unique_ptr<net::LoopbackServer> server_;
  // Registered as a controller with Global, it collects the task results that browsed() filters.
  std::shared_ptr<RecordingScreen> screen_;
  std::shared_ptr<MsgContentCell> cell_;
};

// Every row: the line under the message, the text shown, the block's touches and spinner, and
// the block's height against the class height a list sizes its row by.
TEST_F(MessageCellTest, EachRowShowsItsStateTextAndBlockAtTheClassHeight) {
  const double now = base::Clock::now();
  // The clock counts seconds, while a message stores its time as a text of whole milliseconds.
  // Thirty seconds ago yields a relative phrase, two days ago the full date.
  const std::string recent = std::to_string(static_cast<long long>((now - 30) * 1000));
  const std::string twoDays = std::to_string(static_cast<long long>((now - 2 * 86400) * 1000));
  const std::string mention = "@小林(10086)";
  struct Row {
    const char* what;
    std::string status;
    std::string time;
    std::string content;
    std::vector<Item> items;
    std::string line;  // "" = the date pattern
    // Touches are off while a message is being sent or deleted, and the spinner runs only during
    // deletion; the failed states 201 and 202 behave like a stored message here.
    bool touches;
    bool spinner;
    std::string label;
    // In these rows a single video gets a count label but a single voice clip does not; two clips
    // do. Songs are never counted in a label.
    std::vector<std::string> captions;
    // Three pictures give two thumbnails, while two pictures and a video give one for each kind.
    // The label carries the full number of pictures in both cases.
    std::size_t thumbs;
    double delta;  // built block − class height
  };
  // The status decides the line under the message: 1, 2, 201 and 202 have fixed texts, while "0"
  // and the empty status fall through to the time. With letter paper the label keeps just the
  // leading mention, and without one it stays empty.
  const std::vector<Row> rows = {
      {"sending, three pictures", "1", recent, "看[微笑]", {file(3, pic(1), pic(1) + "_thumbnail"), file(3, pic(2)), file(3, pic(3))},
       "发送中...", false, false, "看[微笑]", {"共3张图片"}, 2, 0},
      {"deleting, two pictures and a video", "2", recent, "视频", {file(3, pic(1)), file(5, "/v.mp4", "/cover.jpg"), file(3, pic(2))},
       "删除中...", false, true, "视频", {"共2张图片", "共1个视频"}, 2, 0},
      {"send failed, a video without a cover", "201", recent, "", {file(5, "/v.mp4")},
       "发送失败", true, false, "", {"共1个视频"}, 1, 0},
      {"delete failed, one picture", "202", recent, "一张", {file(3, pic(1))},
       "删除失败", true, false, "一张", {"共1张图片"}, 1, 0},
      {"stored 30 s ago, only other items", "0", recent, "文字", {textPart("x")},
       DateExtends::prettyDateWithReference(now - 30, now), true, false, "文字", {}, 0, 0},
      {"stored two days ago, no items", "", twoDays, "旧的", {},
       "", true, false, "旧的", {}, 0, 0},
      {"letter paper led by a mention", "0", twoDays, mention + " 今天天气真好",
       {letter(mention + " 今天天气真好"), file(3, pic(1))}, "", true, false, mention, {"共1张图片"}, 1, 5},
      {"stored, a song", "0", twoDays, "歌", {file(4, "/songs/a.mp3", "", "", "a.mp3")},
       "", true, false, "歌", {}, 0, 0},
      {"stored, pictures and two songs", "0", twoDays, "", {file(4, "/songs/a.mp3"), file(3, pic(1)), file(4, "/songs/b.mp3")},
       "", true, false, "", {"共1张图片"}, 1, 0},
      {"sending, one voice clip", "1", recent, "听", {file(6, "/voices/a.amr", "", "12.3")},
       "发送中...", false, false, "听", {}, 0, -1},
      {"stored, a song and two voice clips", "0", twoDays, "", {file(6, "/voices/a.amr", "", "3"), file(4, "/songs/a.mp3"), file(6, "/voices/b.amr")},
       "", true, false, "", {"共2个录音"}, 0, -1},
      {"letter paper without a mention", "0", twoDays, "今天天气真好", {letter("今天天气真好")},
       "", true, false, "", {}, 0, 5},
  };
  // Matching the shape and not a fixed date keeps the rows independent of the day and the time
  // zone they run in.
  const std::regex pattern(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2})");
  // One cell serves all rows, as in a scrolling list, so anything left from the row before fails
  // the next: the spinner started by the deleting row must be still in the row after it.
  auto cell = makeCell();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto m = base::make<MContent>();
    m->content = row.content;
    m->attachmentArr = listOf(row.items);
    m->status = row.status;
    m->time = row.time;
    m->contentId = "m1";
    cell->loadData(*m, false, {});

    if (row.line.empty()) {
      EXPECT_TRUE(std::regex_match(cell->dateLabel()->text(), pattern)) << cell->dateLabel()->text();
    } else {
      EXPECT_EQ(cell->dateLabel()->text(), row.line);
    }
    EXPECT_EQ(cell->attachmentView()->isUserInteractionEnabled(), row.touches);
    EXPECT_EQ(cell->indicator()->isAnimating(), row.spinner);
    EXPECT_EQ(cell->contentMsgView()->contentStr(), row.label);
    // An empty message leaves no text object at all, not an object with an empty string.
    EXPECT_EQ(cell->contentMsgView()->text() != nullptr, !row.label.empty());
    EXPECT_EQ(captions(*cell->attachmentView()), row.captions);
    EXPECT_EQ(thumbnails(*cell->attachmentView()).size(), row.thumbs);
    EXPECT_EQ(cell->contentId(), "m1");
    // The press gesture follows the same two states as the touches: blocked during sending and
    // deleting, available again after a failure.
    const bool statusForbidsPress = row.status == "1" || row.status == "2";
    EXPECT_EQ(cell->gestureFlag(), !statusForbidsPress);

    const double built = cell->attachmentView()->frame().size.height;
    // This height is computed from the list alone, without building a view. A positive delta means
    // the built block is taller (5 points with letter paper), a negative one that it is shorter (1
    // point with voice clips).
    const double classHeight = AttachmentView::viewHeightForAttachments(m->attachmentArr, 20, 80, 300);
    EXPECT_DOUBLE_EQ(built - classHeight, row.delta) << built << " vs " << classHeight;
    // The types are compared as texts, which works because they are single digits; "35" would also
    // fall between "3" and "6". A text part with its empty type sorts below "3" and so does not
    // count as shown.
    const bool shows = std::any_of(row.items.begin(), row.items.end(), [](const Item& item) {
      return item->contentKind() == 28 || (item->itemType >= "3" && item->itemType <= "6");
    });
    EXPECT_EQ(cell->attachmentView()->empty(), !shows);
    if (auto paper = cell->attachmentView()->textView()) {
      EXPECT_EQ(paper->frame().size.width, 300) << "the cell's width, cut to whole points";
    }

    // The caller's record is as it was: the text split happened on the cell's copy.
    EXPECT_EQ(m->content, row.content);
    EXPECT_EQ(m->attachmentArr.count(), row.items.size());
    EXPECT_EQ(m->status, row.status);
  }
}

TEST_F(MessageCellTest, AThumbnailTapBroadcastsEveryItemOfItsKind) {
  auto cell = makeCell();
  const std::vector<Item> pictures = {file(3, pic(1)), file(3, pic(2)), file(3, pic(3))};
  auto m = base::make<MContent>();
  m->attachmentArr = listOf(pictures);
  m->status = "0";
  cell->loadData(*m, true, {});
  // Tapping needs the thumbnails at known places in the window, so this follows every loadData in
  // this test.
  place(*cell);
  auto buttons = thumbnails(*cell->attachmentView());
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1]->frame().minX() - buttons[0]->frame().minX(), 85);
  // Two buttons stand for three pictures, and either one sends the complete list in its original
  // order, including the third picture that has no thumbnail.
  for (const auto& button : buttons) {
    tapCentre(*button);
    auto sent = browsed();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].result, 0);
    ASSERT_EQ(sent[0].arg.count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sent[0].arg[i].objectAs<ContentInfo>(), pictures[i]);
  }

  // Two pictures and a video: the video's thumbnail sends the video alone.
  const Item video = file(5, "/v.mp4", "/cover.jpg");
  // The video lies between the pictures in the list, yet its thumbnail comes second: the block
  // groups by kind and does not follow list order.
  m->attachmentArr = listOf({pictures[0], video, pictures[1]});
  cell->loadData(*m, true, {});
  place(*cell);
  // Loading rebuilds the block's subviews, so the buttons found earlier are no longer the ones on
  // show.
  buttons = thumbnails(*cell->attachmentView());
  ASSERT_EQ(buttons.size(), 2u);
  tapCentre(*buttons[1]);
  auto sent = browsed();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].arg.count(), 1u);
  EXPECT_EQ(sent[0].arg[0].objectAs<ContentInfo>(), video);

  // While it is being sent, its attachments do not open.
  m->status = "1";
  cell->loadData(*m, true, {});
  place(*cell);
  // The thumbnail is still drawn while sending; it is the block's disabled interaction that keeps
  // the tap from being broadcast.
  tapCentre(*thumbnails(*cell->attachmentView())[0]);
  EXPECT_TRUE(browsed().empty());
}

TEST_F(MessageCellTest, TheMusicBarPlaysTheFirstSongAndIsNamedAfterTheMessage) {
  auto cell = makeCell();
  auto song = file(4, "/songs/first.mp3", "", "", "first.mp3");
  song->metaData = base::Value::dictionary({{"duration", 185000}});
  auto m = base::make<MContent>();
  m->contentId = "4711";
  // A picture precedes the songs, so the bar has to pick the first song, not the first item, and
  // sit below the thumbnail row.
  m->attachmentArr = listOf({file(3, pic(1)), song, file(4, "/songs/second.mp3", "", "", "second.mp3")});
  cell->loadData(*m, false, {});
  auto block = cell->attachmentView();
  auto bar = block->musicControl();
  ASSERT_TRUE(bar);
  // The identifier joins the message id and the item type, here 4711 and 4 for songs; the voice
  // player of the same message ends in _6, so the two stay distinct.
  EXPECT_EQ(bar->identifier(), "4711_4");
  EXPECT_EQ(bar->frame(), gfx::Rect(0, 100, 300, TabrinMusicControl::viewHeight()));
  // 100 points of thumbnail row plus the bar: nothing is added below it.
  EXPECT_EQ(block->frame().size.height, 100 + TabrinMusicControl::viewHeight());
  EXPECT_EQ(block->musicName(*bar), "first.mp3");
  EXPECT_EQ(block->musicMetaData(*bar)["duration"].intValue(), 185000);
  const std::string url = block->musicURL(*bar);
  // The item's path has no such segment, so the block must have put it in when it built the full
  // address.
  EXPECT_NE(url.find("/tabrin_server/"), std::string::npos) << url;
  EXPECT_NE(url.find("first.mp3"), std::string::npos) << url;

  // A message without songs drops the bar.
  m->attachmentArr = listOf({file(3, pic(1))});
  cell->loadData(*m, false, {});
  EXPECT_FALSE(block->musicControl());
  // The local pointer keeps the old bar alive, so the block can still be asked about it and must
  // answer with an empty address, not with the song of the earlier message.
  EXPECT_EQ(block->musicURL(*bar), "");
}

TEST_F(MessageCellTest, TheVoicePlayerShowsTheFirstClipsLengthRoundedUp) {
  struct Case {
    const char* duration;
    const char* title;
  };
  auto cell = makeCell();
  // 12.3 is rounded up to 13, a whole 4 stays 4, and a clip without a duration shows 0. The second
  // clip's 30 seconds must not appear in the title, nor be added to it.
  for (const Case& c : {Case{"12.3", "13''"}, Case{"4", "4''"}, Case{"", "0''"}}) {
    SCOPED_TRACE(c.duration);
    auto m = base::make<MContent>();
    m->contentId = "4711";
    m->attachmentArr = listOf({file(3, pic(1)), file(6, "/voices/first.amr", "", c.duration),
                               file(6, "/voices/second.amr", "", "30")});
    cell->loadData(*m, false, {});
    auto voice = cell->attachmentView()->voiceControl();
    ASSERT_TRUE(voice);
    // The strip starts right under the 100 point thumbnail row and does not fill the block's 300
    // points.
    EXPECT_EQ(voice->frame(), gfx::Rect(0, 100, 100, 49));
    EXPECT_EQ(voice->titleLabel()->text(), c.title);
    EXPECT_EQ(voice->identifier(), "4711_6");
    EXPECT_NE(voice->voiceURL().find("/voices/first.amr"), std::string::npos) << voice->voiceURL();
    EXPECT_EQ(captions(*cell->attachmentView()),
              (std::vector<std::string>{"共1张图片", "共2个录音"}));
  }
}

TEST_F(MessageCellTest, AReloadLeavesNothingOfTheEarlierMessage) {
  auto cell = makeCell();
  auto m = base::make<MContent>();
  m->content = "第一条";
  m->status = "2";
  // One item of each kind, so that every optional part of the block exists before the reload that
  // must remove it.
  m->attachmentArr = listOf({file(3, pic(1)), file(5, "/v.mp4", "/cover.jpg"),
                             file(4, "/songs/a.mp3"), file(6, "/voices/a.amr", "", "2")});
  cell->loadData(*m, false, {});
  EXPECT_TRUE(cell->indicator()->isAnimating());

  m->content = "";
  // Going from deleting to delete failed has to stop the spinner as well as change the line.
  m->status = "202";
  m->attachmentArr = base::Value::array();
  cell->loadData(*m, false, {});
  EXPECT_FALSE(cell->attachmentView()->voiceControl());
  EXPECT_FALSE(cell->attachmentView()->musicControl());
  EXPECT_FALSE(cell->indicator()->isAnimating());
  EXPECT_EQ(cell->dateLabel()->text(), "删除失败");
  EXPECT_EQ(cell->contentMsgView()->contentStr(), "");
  EXPECT_FALSE(cell->contentMsgView()->text());
  EXPECT_TRUE(cell->attachmentView()->subviews().empty());
  EXPECT_TRUE(cell->attachmentView()->empty());
  EXPECT_EQ(cell->attachmentView()->frame().size.height, 0);
  // The height for a list does not depend on the cell just emptied: one picture still needs 100
  // points, the offset at which the music bar and the voice strip start in the tests above.
  EXPECT_EQ(AttachmentView::viewHeightForAttachments(listOf({file(3, pic(1))})), 100);
}

TEST_F(MessageCellTest, AMessageWithPicturesMusicAndVoiceLooksRight) {
  auto cell = makeCell();
  cell->setFrame(gfx::Rect(0, 0, 320, 340));
  auto song = file(4, "/songs/walk.mp3", "", "", "校园漫步.mp3");
  song->metaData = base::Value::dictionary({{"duration", 185000}});
  auto m = base::make<MContent>();
  m->content = "下午的合唱排练[微笑]";
  m->status = "0";
  m->time = std::to_string(static_cast<long long>(base::Clock::now() * 1000));
  m->attachmentArr = listOf({file(3, pic(1)), file(3, pic(2), pic(2) + "_thumbnail"), song,
                             file(6, "/voices/a.amr", "", "7.2")});
  cell->loadData(*m, false, {});
  place(*cell);
  // Downloads finish asynchronously. The buttons are looked up anew in each pass, and the size
  // check keeps the probes from running before the served images have arrived.
  ASSERT_TRUE(env_.runUntil([&] {
    auto b = thumbnails(*cell->attachmentView());
    return b.size() >= 2 && b[0]->currentImage() && b[0]->currentImage()->size() == gfx::Size(60, 40) &&
           b[1]->currentImage() && b[1]->currentImage()->size() == gfx::Size(60, 40);
  }));
  cell->layoutIfNeeded();
  auto image = render(*cell, "message-cell-pictures-music-voice");
  ASSERT_TRUE(image);
  // The block's top edge as set by place(); the 10 in the x values below is its left edge.
  const double top = 52;
  // Two orange picture thumbnails side by side, 85 points apart.
  EXPECT_TRUE(probe(*image, 10 + 40, top + 40).near(240, 140, 20)) << probe(*image, 50, top + 40);
  EXPECT_TRUE(probe(*image, 10 + 85 + 40, top + 40).near(240, 140, 20));
  // The music bar's ground under the thumbnails and the voice strip's under it, both the pale
  // pink of the block, and the song's title in the bar.
  EXPECT_TRUE(probe(*image, 10 + 290, top + 100 + 3).near(255, 251, 255, 4)) << probe(*image, 300, top + 103);
  // The title is looked for as grey ink in the bar's upper 30 points, since exact glyph pixels
  // would depend on the font.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(10, top + 100, 300, 30), 128, 128, 128, 40));
  // Thumbnails, then the music bar, then 25 points down, about the middle of the 49 point high
  // voice strip.
  const double strip = top + 100 + TabrinMusicControl::viewHeight() + 25;
  EXPECT_TRUE(probe(*image, 10 + 95, strip).near(255, 251, 255, 2)) << probe(*image, 105, strip);
  // x = 160 lies past the strip's right edge at 110. The pale pink has a green value of 251, so a
  // full 255 shows the cell's white ground.
  EXPECT_EQ(probe(*image, 10 + 150, strip).g, 255) << "the strip is 100 points wide";
}

TEST_F(MessageCellTest, AMessageWithPicturesAndAVideoLooksRight) {
  auto cell = makeCell();
  cell->setFrame(gfx::Rect(0, 0, 320, 200));
  auto m = base::make<MContent>();
  m->content = "周末的照片和视频";
  m->status = "0";
  m->time = std::to_string(static_cast<long long>(base::Clock::now() * 1000));
  m->attachmentArr = listOf({file(3, pic(1)), file(3, pic(2)), file(5, "/v.mp4", "/cover.jpg")});
  cell->loadData(*m, false, {});
  place(*cell);
  // The picture arrives as the button's image, the video's cover as its background image, so the
  // two are awaited in different properties.
  ASSERT_TRUE(env_.runUntil([&] {
    auto b = thumbnails(*cell->attachmentView());
    return b.size() == 2 && b[0]->currentImage() && b[0]->currentImage()->size() == gfx::Size(60, 40) &&
           b[1]->currentBackgroundImage();
  }));
  auto image = render(*cell, "message-cell-pictures-video");
  ASSERT_TRUE(image);
  // The picture thumbnail (orange), the video's cover (teal) with its play mark in the middle.
  EXPECT_TRUE(probe(*image, 10 + 40, 52 + 10).near(240, 140, 20)) << probe(*image, 50, 62);
  // Taken 8 points in from the corner, clear of the play mark, so the plain colour of the cover
  // shows.
  EXPECT_TRUE(probe(*image, 10 + 85 + 8, 52 + 8).near(20, 150, 150)) << probe(*image, 103, 60);
  EXPECT_FALSE(probe(*image, 10 + 85 + 40, 52 + 40).near(20, 150, 150)) << "the play mark";
}

}  // namespace
}  // namespace message_cell_test
