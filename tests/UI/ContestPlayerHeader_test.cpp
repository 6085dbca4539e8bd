// The contestant page's base header alone, with a delegate that records the taps: the round
// mark, a long name giving way to the gender mark and the buttons, the zone strip, and tabs
// that report only a change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Views/PointerView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SingerDetailHeader.h"
#include "UI/SingerCompetition/Views/SingerInfoView.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace contest_player_header_test {
namespace {

// Each recorded callback appends one word to calls, so a test can compare both the order and the
// number of taps; manageWorks, shareActivity and setDefaultListType stay empty and leave no trace.
class RecordingHeaderDelegate : public SingerDetailHeaderDelegate {
 public:
  void didSelectTabAtIndex(int index) override { calls.push_back("tab" + std::to_string(index)); }
  void browsePhotos() override { calls.push_back("browse"); }
  void manageWorks() override {}
  void inviteFans() override { calls.push_back("invite"); }
  void canvassVotes() override { calls.push_back("canvass"); }
  void editSignature() override { calls.push_back("edit"); }
  void uploadNewSong() override { calls.push_back("upload"); }
  void popularityGuide() override { calls.push_back("guide"); }
  void watchSinger() override { calls.push_back("watch"); }
  void leaveMessage() override { calls.push_back("message"); }
  void voteSinger() override { calls.push_back("vote"); }
  void helpCanvassVote() override { calls.push_back("help"); }
  bool isMyself() const override { return myself; }
  bool shouldShowRegion() const override { return region; }
  void gotoRegion() override { calls.push_back("region"); }
  void shareActivity() override {}
  int defaultListType() const override { return 0; }
  void setDefaultListType(int) override {}
  bool myself = false;
  bool region = false;
  std::vector<std::string> calls;
};

class ContestPlayerHeaderTest : public controls_test::ControlsTest {
 protected:
  // Sets the delegate's answers before the header is initialised, so whatever the header asks
  // while it builds already gets this case's values.
  std::shared_ptr<SingerDetailHeader> build(bool myself, bool region) {
    delegate_->myself = myself;
    delegate_->region = region;
    auto header = base::make<SingerDetailHeader>();
    header->initWithTableView(*table_, 10, myself, delegate_);
    window_->addSubview(header);
    return header;
  }
  // The gender is 2 for every player made here, which the long-name test relies on for its
  // highlighted gender mark.
  static std::shared_ptr<DMTelecomUser> player(const std::string& name) {
    auto u = base::make<DMTelecomUser>();
    u->entity = UserInfo::userInfoWithUserID("20002", name, "");
    u->gender = 2;
    return u;
  }
  // The width of 300 is the w of the height sum in the last test; change the two together.
  std::shared_ptr<ui::TableView> table_ = ui::TableView::create(gfx::Rect(0, 0, 300, 400), ui::TableViewStyle::Plain);
  std::shared_ptr<RecordingHeaderDelegate> delegate_ = std::make_shared<RecordingHeaderDelegate>();
};

TEST_F(ContestPlayerHeaderTest, TheRoundMarkFollowsTheContestsRound) {
  struct Case {
    int round;
    int activityRound;
    bool shown;
    bool stillIn;
  };
  // One header serves all four cases, so the mark has to be set anew by each update: 3/2 leaves it
  // highlighted and 1/2 must then clear that.
  auto header = build(false, false);
  auto* mark = header->singerInfoView()->stateImageView();
  // The pairs are the player's round and the contest's. 1/1 shows nothing, the contest being in
  // round 1; 2/2 and 3/2 show the highlighted mark, the player having reached round 2; 1/2 shows
  // it plain, the player being behind.
  for (const Case& c : {Case{1, 1, false, false}, Case{2, 2, true, true}, Case{3, 2, true, true}, Case{1, 2, true, false}}) {
    SCOPED_TRACE(std::to_string(c.round) + "/" + std::to_string(c.activityRound));
    auto u = player("乙");
    u->round = c.round;
    u->activity_round = c.activityRound;
    header->updateWithTelecomUser(*u);
    EXPECT_EQ(!mark->isHidden(), c.shown);
    if (c.shown) {
      EXPECT_EQ(mark->isHighlighted(), c.stillIn);
    }
  }
}

TEST_F(ContestPlayerHeaderTest, ALongNameLeavesRoomForTheGenderMarkAndTheButtons) {
  auto header = build(false, false);
  auto* info = header->singerInfoView();
  // Forty wide letters ask for more than the row can hold, so the name has to shrink; the gender
  // mark starts exactly where the name ends and must finish before the follow button.
  header->updateWithTelecomUser(*player(std::string(40, 'W')));
  const gfx::Rect name = info->nameLabel()->frame();
  const gfx::Rect gender = info->genderView()->frame();
  const gfx::Rect button = info->watchBtn()->frame();
  EXPECT_GT(name.width(), 0);
  EXPECT_DOUBLE_EQ(gender.minX(), name.maxX());
  EXPECT_LE(gender.maxX(), button.minX());
  EXPECT_TRUE(info->genderView()->isHighlighted()) << "gender 2";
  header->updateWithTelecomUser(*player("乙"));
  EXPECT_LT(info->nameLabel()->frame().width(), name.width()) << "a short name keeps its own width";
}

TEST_F(ContestPlayerHeaderTest, TheZoneStripShowsOnlyANamedZone) {
  struct Case {
    bool region;
    const char* area;
    bool strip;
    bool visible;
  };
  // No zone wanted: the label is not even made. Wanted but unnamed: it exists and is hidden.
  // Wanted and named: it shows.
  for (const Case& c : {Case{false, "南京赛区", false, false}, Case{true, "", true, false}, Case{true, "南京赛区", true, true}}) {
    SCOPED_TRACE(std::string(c.area) + (c.region ? " with zone" : " without"));
    auto header = build(false, c.region);
    auto u = player("乙");
    u->area_name = c.area;
    header->updateWithTelecomUser(*u);
    EXPECT_EQ(header->areaLabel() != nullptr, c.strip);
    if (header->areaLabel()) {
      EXPECT_EQ(!header->areaLabel()->isHidden(), c.visible);
    }
    // The fixture's window lives through all three cases; without this each header would stay on
    // it beside the next.
    header->removeFromSuperview();
  }
}

TEST_F(ContestPlayerHeaderTest, TabsReportOnlyAChangeAndThePointerFollows) {
  // Built as the player's own page, which has the operation buttons and the edit button used
  // below.
  auto header = build(true, false);
  EXPECT_EQ(header->currentTabIndex(), 0);
  header->actionSwitch(*header->tabButton(0));
  EXPECT_TRUE(delegate_->calls.empty()) << "the selected tab again";
  header->actionSwitch(*header->tabButton(2));
  EXPECT_EQ(delegate_->calls, std::vector<std::string>{"tab2"});
  EXPECT_EQ(header->currentTabIndex(), 2);
  EXPECT_TRUE(header->tabButton(2)->isSelected());
  EXPECT_FALSE(header->tabButton(0)->isSelected());
  EXPECT_DOUBLE_EQ(header->pointerView()->pointX(), header->tabButton(2)->frame().midX());

  // The operations of the player's own page, in order, and the declaration's edit button.
  delegate_->calls.clear();
  // The recorded words follow the button order, so a swapped pair would show in the comparison
  // below.
  for (const auto& b : header->operationButtons()) b->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  header->editSignatureBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"canvass", "invite", "upload", "guide", "edit"}));
  // The edit button's touch area reaches 10 points past its edges.
  EXPECT_TRUE(header->editSignatureBtn()->pointInside(gfx::Point(-9, 25)));
  EXPECT_FALSE(header->editSignatureBtn()->pointInside(gfx::Point(-12, 5)));
  // The photo part is (300 + 20) / 1.2 = 266.67 high; with the gaps 5, 5 and 10 that makes 286.67
  // plus the two row heights.
  const double w = 300, m = 10;
  EXPECT_DOUBLE_EQ(header->frame().height(),
                   (w + 2 * m) / 1.2 + 5 + SingerDetailHeader::kOperationRowHeight + 5 +
                       SingerDetailHeader::kTabRowHeight + 10);
}

}  // namespace
}  // namespace contest_player_header_test
