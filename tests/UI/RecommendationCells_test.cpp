// The recommendation rows: the entry row's names and descriptions by kind, the operation
// button table, the voice note shown or hidden (also on reuse) and played and paused, the
// delete, the hub row's avatars and badge, the action row's geometry, and renders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Views/CircularProgressView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/PersonalMessage/Views/FriendRecommendActionCell.h"
#include "UI/PersonalMessage/Views/RecommandTipCell.h"
#include "UI/PersonalMessage/Views/RecommandUserCell.h"
#include "UI/Space/Models/UserInfo.h"

namespace recommendation_cells_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;

// Exercises the recommendation cells without a table behind them: a test builds an entry in
// memory, hands it to a cell, then reads back texts, button states, frames or pixels. One cell is
// often given several entries in a row, because what an earlier entry leaves behind is part of
// what is checked. Voice notes play through a file-based audio backend that the fixture installs,
// and the players have to be reset before that backend is taken away. This handler records what a
// cell sends, so that a deletion can be checked by its type and argument.
class Bus : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, base::Value>> sent;
};

std::shared_ptr<DMPM> entry(int kind, int contentType = 0, bool sent = false, const std::string& text = "我是你同学") {
  auto m = base::make<DMPM>();
  // The id is made from the arguments: entry(1) gives "rec-1-0-r" and entry(0, 4, true) gives
  // "rec-0-4-s". Two entries built with the same arguments share an id.
  m->messageId = "rec-" + std::to_string(kind) + "-" + std::to_string(contentType) + (sent ? "-s" : "-r");
  m->recommType = kind;
  m->contentType = std::to_string(contentType);
  m->dir = sent ? "1" : "0";
  m->text = text;
  m->other = "60001";
  m->name = "陈晨";
  m->avatar = "files/avatars/60001.jpg";
  m->recommName = "晨晨微博";
  return m;
}

// The two states are the two sides of the friendship. The button tests treat "2" on both sides as
// friends and "2" with "0" as not friends yet.
std::shared_ptr<DMFriend> friendRow(const char* fstate, const char* ustate) {
  auto f = base::make<DMFriend>();
  f->serverId = "60001";
  f->fstate = fstate;
  f->ustate = ustate;
  return f;
}

class RecommendationCellsTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    backend_ = std::make_shared<media::FileAudioBackend>();
    // What is played goes to a file in the temporary folder. The backend is made current here,
    // before a test creates its cells.
    backend_->setPlaybackSink(base::AppFolders::tmp() + "/recommendation-played.pcm");
    media::AudioBackend::setCurrent(backend_);
  }
  void TearDown() override {
    // The players go first and the loop is run while the backend is still current, so that work
    // they left queued does not find the backend gone.
    AudioPlayerManager::resetAudioPlayerManagers();
    env_.runUntilIdle();
    media::AudioBackend::setCurrent(nullptr);
    Global::resetForTesting();
    ControlsTest::TearDown();
  }
  std::shared_ptr<RecommandUserCell> userCell() {
    // Sized by hand to the width and row height that the expected frames assume, as no table lays
    // it out.
    auto cell = base::make<RecommandUserCell>(ui::TableViewCellStyle::Default, "RecommandUserCell");
    cell->setFrame(gfx::Rect(0, 0, 320, RecommandUserCell::cellHeight()));
    return cell;
  }
  // A local voice clip of `frames` AMR frames (20 ms each).
  std::string localClip(const std::string& name, int frames) {
    // An AMR file is a six-byte mark followed by its frames. Here a frame is one header byte (type
    // 7 with the quality bit set, 7 << 3 | 4 = 60) and 31 bytes of speech, 32 in all. 150 frames
    // make 6 + 150 * 32 = 4806 bytes and 150 * 20 ms = 3 s.
    std::string bytes = "#!AMR\n";
    for (int i = 0; i < frames; ++i) bytes += std::string(1, char(7 << 3 | 4)) + std::string(31, char(i));
    const std::string path = base::AppFolders::tmp() + "/" + name + ".amr";
    EXPECT_TRUE(base::FileUtil::writeFile(path, bytes));
    return net::Url::fileUrl(path).absoluteString();
  }
  std::shared_ptr<media::FileAudioBackend> backend_;
};

TEST_F(RecommendationCellsTest, NamesAndDescriptionsByKind) {
  struct Case {
    int kind;
    const char* name;
    const char* desc;
  } cases[] = {
      {0, "陈晨", "我是你同学"},
      {1, "晨晨微博", "来自腾讯微博好友"},
      {2, "晨晨微博", "来自新浪微博好友"},
      {3, "晨晨微博", "来自人人好友"},
      {4, "陈晨", "手机联系人：晨晨微博"},
  };
  // One cell for the whole table and for the unknown kind after it. Kinds 1 to 3 show the
  // recommended name, kinds 0 and 4 the person's own. Kind 4 has to stay last, because kind 9 is
  // expected to keep its description.
  auto cell = userCell();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto m = entry(c.kind);
    cell->updateWithPM(m);
    EXPECT_EQ(cell->nameLabel()->text(), c.name);
    EXPECT_EQ(cell->descLabel()->text(), c.desc);
    EXPECT_EQ(cell->currentPM(), m);
    ASSERT_TRUE(cell->avatarBtn()->user());
    EXPECT_EQ(cell->avatarBtn()->user()->user_id, "60001") << "the avatar is always the other person";
  }
  // A kind of its own keeps the description the reused row had.
  cell->updateWithPM(entry(9));
  EXPECT_EQ(cell->nameLabel()->text(), "陈晨");
  EXPECT_EQ(cell->descLabel()->text(), "手机联系人：晨晨微博");
  EXPECT_DOUBLE_EQ(RecommandUserCell::cellHeight(), 62);
}

TEST_F(RecommendationCellsTest, OperationButtonTable) {
  struct Case {
    const char* name;
    std::shared_ptr<DMPM> entry;
    const char* title;
    bool enabled;
  };
  // Both entries have friendship on both sides. The second is also a received request, which would
  // give "接受" on its own, so it shows that the friendship is tested first.
  auto friendOfKind4 = entry(4);
  friendOfKind4->friendInfo = friendRow("2", "2");
  auto friendRequest = entry(0, 4, false);
  friendRequest->friendInfo = friendRow("2", "2");
  auto notYetFriend = entry(0, 4, false);
  notYetFriend->friendInfo = friendRow("2", "0");
  // The direction is first set to "1" by entry() and then replaced by "true", so both spellings of
  // a sent message are covered.
  auto textDir = entry(0, 36, true);
  textDir->dir = "true";
  const Case cases[] = {
      {"already a friend, any kind", friendOfKind4, "已添加", false},
      {"already a friend wins over a request", friendRequest, "已添加", false},
      {"friend request sent", entry(0, 4, true), "等待验证", false},
      {"close-friend request sent (dir as text)", textDir, "等待验证", false},
      {"friend request received", entry(0, 4, false), "接受", true},
      {"half a friendship is not a friend", notYetFriend, "接受", true},
      {"close-friend request received", entry(0, 36, false), "接受", true},
      {"refused, sent", entry(0, 38, true), "已忽略", false},
      {"refused, received", entry(0, 38, false), "已被忽略", false},
      {"kind 0 of another content type", entry(0, 5, false), "添加", true},
      {"a request of another kind", entry(4, 4, true), "添加", true},
      {"weibo friend", entry(1), "添加", true},
  };
  auto cell = userCell();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is checked twice, once through the static function and once through the cell, so a
    // difference between the rule and what the button shows would appear.
    const auto op = RecommandUserCell::operationFor(*c.entry);
    EXPECT_EQ(op.title, c.title);
    EXPECT_EQ(op.enabled, c.enabled);
    cell->updateWithPM(c.entry);
    EXPECT_EQ(cell->operationBtn()->titleForState(ui::kControlStateNormal), c.title);
    EXPECT_EQ(cell->operationBtn()->isEnabled(), c.enabled);
    const gfx::Color border = cell->operationBtn()->layer().borderColor();
    // The border's grey is the visible sign of the state: 192 when the button can be tapped, 217
    // when it cannot. The small tolerance covers the step from a fraction back to 0 to 255.
    const double level = c.enabled ? 192 : 217;
    EXPECT_NEAR(border.r() * 255, level, 0.6);
  }
}

TEST_F(RecommendationCellsTest, VoiceNoteShownPlayedAndPaused) {
  const std::string clip = localClip("recommendation-voice", 150);  // three seconds
  auto voiced = entry(0, 4, false);
  // Three items: a picture of type 3, then two voice items of type 6. The picture has to be passed
  // over and the first voice item taken, so the second url must never become the cell's
  // identifier.
  voiced->attachment = "[{\"contentType\":\"7\",\"item_fileType\":\"3\",\"item_url\":\"files/p.jpg\"},"
                       "{\"contentType\":\"7\",\"item_fileType\":\"6\",\"item_url\":\"" + clip + "\"},"
                       "{\"contentType\":\"7\",\"item_fileType\":\"6\",\"item_url\":\"files/second.amr\"}]";
  auto silent = entry(0, 4, false);
  silent->attachment = "[{\"contentType\":\"7\",\"item_fileType\":\"3\",\"item_url\":\"files/p.jpg\"}]";
  auto broken = entry(0, 4, false);
  // JSON cut off in the middle; the cell is expected to treat it as an entry without a voice note.
  broken->attachment = "[{\"item_fileType\":";

  auto cell = userCell();
  window_->addSubview(cell);
  struct Case {
    std::shared_ptr<DMPM> entry;
    bool voice;
  } cases[] = {{voiced, true}, {silent, false}, {voiced, true}, {broken, false}};
  // The order alternates on one cell, so the voice controls have to be hidden as well as shown
  // again on reuse; a cell that only ever showed them would fail at the second entry.
  for (const auto& c : cases) {
    cell->updateWithPM(c.entry);
    EXPECT_EQ(cell->audioContent() != nullptr, c.voice);
    EXPECT_EQ(cell->audioImage()->isHidden(), !c.voice);
    EXPECT_EQ(cell->progressView()->isHidden(), !c.voice);
    EXPECT_EQ(cell->playBtn()->isHidden(), !c.voice);
  }
  // Geometry: the ring 4 larger than the icon and centred on it; the play button on the ring.
  cell->layoutIfNeeded();
  // The icon's centre is (25 + 11, 35 + 11) = (36, 46), and so is the ring's, (23 + 13, 33 + 13).
  EXPECT_EQ(cell->audioImage()->frame(), gfx::Rect(25, 35, 22, 22));
  EXPECT_EQ(cell->progressView()->frame(), gfx::Rect(23, 33, 26, 26));
  EXPECT_EQ(cell->playBtn()->frame(), cell->progressView()->frame());
  // The ring has the same frame as the play button, so it must not take touches meant for the
  // button.
  EXPECT_FALSE(cell->progressView()->isUserInteractionEnabled());
  EXPECT_EQ(cell->avatarBtn()->frame(), gfx::Rect(3, 8, 44, 44));
  // The labels are 213 wide and end at 265, two short of the operation button, which starts at 320
  // - 53 = 267.
  EXPECT_EQ(cell->nameLabel()->frame(), gfx::Rect(52, 8, 320 - 107, 20));
  EXPECT_EQ(cell->descLabel()->frame(), gfx::Rect(52, 28, 320 - 107, 30));
  EXPECT_EQ(cell->operationBtn()->frame(), gfx::Rect(320 - 53, 17, 50, 25));

  // The loop ended on the broken entry, so the voiced one has to be set again before anything can
  // be played.
  cell->updateWithPM(voiced);
  EXPECT_EQ(cell->identifier(), clip) << "the first voice item";
  auto voice = AudioPlayerManager::defaultVoicePlayerManager();
  cell->playBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(cell->audioImage()->isAnimating());
  // A fifth of the three-second clip, so about 0.6 s has to be played before this passes. That
  // leaves enough of the clip for the pause below to catch it still playing.
  ASSERT_TRUE(env_.runUntil([&] { return cell->progressView()->progress() > 0.2; }));
  EXPECT_TRUE(voice->isUsingAudioDataSource(*cell));
  // A tap on the playing note pauses it and stops the animation.
  cell->playBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_FALSE(cell->audioImage()->isAnimating());
  env_.runUntilIdle();
  EXPECT_FALSE(voice->isPlaying());
  // Tapped again it plays again and animates; it runs to its end and the ring empties.
  cell->playBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(cell->audioImage()->isAnimating());
  // The three conditions are waited for together, since the player's end, the emptied ring and the
  // stopped animation need not come in the same turn of the loop.
  ASSERT_TRUE(env_.runUntil([&] {
    return !voice->isLoadingOrPlaying() && cell->progressView()->progress() == 0 && !cell->audioImage()->isAnimating();
  }));
  // A reused cell showing another entry no longer matches the player's item.
  cell->updateWithPM(silent);
  EXPECT_EQ(cell->identifier(), "");
  cell->removeFromSuperview();
}

TEST_F(RecommendationCellsTest, DeletingARowDeletesItsMessage) {
  auto cell = userCell();
  window_->addSubview(cell);
  cell->updateWithPM(entry(1));
  // After the session exists: making it installs its own message handler.
  auto bus = std::make_shared<Bus>();
  Global::registerMessageHandle(bus);
  cell->deleteCell();
  env_.runUntilIdle();
  ASSERT_EQ(bus->sent.size(), 1u);
  EXPECT_EQ(bus->sent[0].first, 100047);
  // The message carries nothing but the entry's id, in the form that entry(1) builds.
  EXPECT_EQ(bus->sent[0].second.stringValue(), "rec-1-0-r");
  cell->removeFromSuperview();
}

class TipDelegate : public RecommandTipCellDelegate {
 public:
  void didSelectRecommandUserAtIndex(int index) override { picked.push_back(index); }
  std::vector<int> picked;
};

TEST_F(RecommendationCellsTest, HubRowAvatarsAndBadge) {
  auto cell = base::make<RecommandTipCell>(ui::TableViewCellStyle::Default, "RecommandTipCell");
  cell->setFrame(gfx::Rect(0, 0, 320, RecommandTipCell::cellHeight()));
  auto records = [](int n) {
    base::Value out = base::Value::array();
    for (int i = 0; i < n; ++i) {
      auto m = entry(0);
      m->avatar = "files/avatars/" + std::to_string(i) + ".jpg";
      out.append(base::Value(std::static_pointer_cast<base::Object>(m)));
    }
    return out;
  };
  struct Case {
    int records;
    int count;
    int shown;
    const char* badge;  // "" none
  } cases[] = {{6, 7, 4, "7"}, {2, 1, 2, "1"}, {0, 0, 0, ""}, {4, 0, 4, ""}, {3, 120, 3, "120"}};
  // The avatars follow the records, at most four of them, and the badge follows the count,
  // independently: 2 records with a count of 1 show two avatars and "1", while 4 records with a
  // count of 0 show four avatars and no badge. A count of 120 is written out in full.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records);
    cell->updateWithDatas(records(c.records), c.count);
    for (int i = 0; i < RecommandTipCell::kAvatarCount; ++i) {
      EXPECT_EQ(cell->avatarBtn(i)->isHidden(), i >= c.shown) << i;
      EXPECT_EQ(cell->avatarFrame(i)->isHidden(), i >= c.shown) << i;
    }
    EXPECT_EQ(cell->countBtn()->isHidden(), std::string(c.badge).empty());
    if (!std::string(c.badge).empty()) {
      EXPECT_EQ(cell->countBtn()->titleForState(ui::kControlStateNormal), c.badge);
    }
  }
  cell->layoutIfNeeded();
  for (int i = 0; i < RecommandTipCell::kAvatarCount; ++i) {
    // Avatars are 54 apart, so the last spans 174 to 218. The badge is centred between that edge
    // and the row's end, (218 + 320) / 2 = 269, and at the avatars' middle, 39 + 22 = 61, which
    // puts its corner at (257, 49).
    const gfx::Rect frame(12 + 54 * i, 39, 44, 44);
    EXPECT_EQ(cell->avatarBtn(i)->frame(), frame);
    EXPECT_EQ(cell->avatarFrame(i)->frame(), frame.insetBy(-2, -2));
    EXPECT_EQ(cell->avatarBtn(i)->tag(), i);
    EXPECT_FALSE(cell->avatarBtn(i)->isUserInteractionEnabled());
  }
  EXPECT_EQ(cell->countBtn()->frame(), gfx::Rect((218 + 320) / 2.0 - 12, 61 - 12, 24, 24));
  EXPECT_EQ(cell->titleLabel()->frame(), gfx::Rect(12, 10, 160, 15));
  EXPECT_EQ(cell->titleLabel()->text(), "好友推荐");
  EXPECT_EQ(cell->lineView()->frame(), gfx::Rect(0, 31, cell->contentView().bounds().width(), 1));
  EXPECT_EQ(cell->backgroundView()->frame(), gfx::Rect(0, 3, 320, 89));
  // The avatars' action names its index to the delegate.
  auto delegate = std::make_shared<TipDelegate>();
  cell->setDelegate(delegate);
  // Called directly with the button, because the avatars take no touches themselves. The index
  // passed to the delegate is the button's tag.
  cell->actionSelect(*cell->avatarBtn(2));
  EXPECT_EQ(delegate->picked, std::vector<int>{2});

  cell->setBackgroundColor(gfx::Color::white());
  cell->updateWithDatas(records(3), 5);
  window_->addSubview(cell);
  env_.runUntilIdle();
  auto image = render(*cell, "recommend-tip-row");
  ASSERT_TRUE(image);
  const gfx::Rect badge = cell->countBtn()->frame();
  // Probed eight points left of the centre, to meet the badge's fill and not its digit.
  EXPECT_TRUE(probe(*image, badge.midX() - 8, badge.midY()).near(179, 90, 94, 20)) << probe(*image, badge.midX() - 8, badge.midY());
  EXPECT_TRUE(hasInk(*image, cell->titleLabel()->frame(), 134, 134, 134, 30));
  EXPECT_TRUE(probe(*image, 100, 31.5).near(206, 206, 206, 12)) << probe(*image, 100, 31.5);
  cell->removeFromSuperview();
}

TEST_F(RecommendationCellsTest, ActionRowGeometryAndRenders) {
  auto table = ui::TableView::create(gfx::Rect(0, 0, 320, 200), ui::TableViewStyle::Grouped);
  struct Case {
    double height;
  } cases[] = {{44}, {50}};
  // Two heights show that icon and text are centred and not fixed: at 44 the icon is at y 16 and
  // the text at 12, at 50 they move to 19 and 15.
  for (const auto& c : cases) {
    auto cell = base::make<FriendRecommendActionCell>(ui::TableViewCellStyle::Default, "FriendRecommendActionCell");
    cell->setFrame(gfx::Rect(0, 0, 300, c.height));
    cell->textLabel()->setText("通讯录好友");
    cell->imageView()->setImage(gfx::Image::named("defaultAvatar"));
    cell->configureWithTableView(*table, ui::IndexPath{0, 0});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->contentInsets(), gfx::EdgeInsets(0, 1, 0, 1));
    EXPECT_EQ(cell->imageView()->frame(), gfx::Rect(9, (c.height - 12) / 2, 12, 12));
    EXPECT_EQ(cell->textLabel()->frame(),
              gfx::Rect(31, (c.height - 20) / 2, cell->contentView().bounds().width() - 31 - 4, 20));
    window_->addSubview(cell);
    env_.runUntilIdle();
    auto image = render(*cell, "friend-recommend-action-" + std::to_string(static_cast<int>(c.height)));
    ASSERT_TRUE(image);
    // The label's frame is relative to the content view, but the image covers the whole cell, so
    // the frame is moved right by the content view's offset.
    EXPECT_TRUE(hasInk(*image, cell->textLabel()->frame().offsetBy(cell->contentView().frame().minX(), 0), 85, 85, 85, 30));
    cell->removeFromSuperview();
  }

  // The entry row rendered with a voice note and each button state.
  struct Row {
    const char* name;
    std::shared_ptr<DMPM> entry;
  };
  auto voiced = entry(0, 4, false);
  voiced->attachment = "[{\"contentType\":\"7\",\"item_fileType\":\"6\",\"item_url\":\"files/v.amr\"}]";
  const Row rows[] = {{"recommend-user-request-voice", voiced},
                      {"recommend-user-sent", entry(0, 4, true)},
                      {"recommend-user-weibo", entry(2)}};
  // A new cell for each row, so that no look carries over from the previous entry. The voiced
  // entry is drawn but never played, so its url need not lead to a clip.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    auto cell = userCell();
    cell->setBackgroundColor(gfx::Color::white());
    window_->addSubview(cell);
    cell->updateWithPM(r.entry);
    env_.runUntilIdle();
    auto image = render(*cell, r.name);
    ASSERT_TRUE(image);
    EXPECT_TRUE(hasInk(*image, cell->nameLabel()->frame(), 132, 132, 132, 30));
    EXPECT_TRUE(hasInk(*image, cell->descLabel()->frame(), 192, 192, 192, 20));
    const gfx::Rect button = cell->operationBtn()->frame();
    const double level = cell->operationBtn()->isEnabled() ? 192 : 217;
    // Half a point below the button's top edge lies inside its border, so this finds in the drawn
    // pixels the grey that the button table checks on the layer.
    EXPECT_TRUE(probe(*image, button.midX(), button.minY() + 0.5).near(level, level, level, 14))
        << probe(*image, button.midX(), button.minY() + 0.5);
    cell->removeFromSuperview();
  }
}

}  // namespace
}  // namespace recommendation_cells_test
