/*
 * Builds the contestant page's header once and then refreshes it from the user's data.
 * initWithTableView must run first: it creates the views from the table's width, and the update
 * methods use them without checking. Subviews are added from back to front, so a later one covers
 * an earlier one. Taps go to the weakly held delegate and are dropped once it is gone. The tab
 * strip keeps its choice in selectedButton_, which the pointer follows, and layoutNameInfo
 * rearranges the name row whenever its texts change.
 */
#include "UI/SingerCompetition/Views/TelecomUserDetailHeader.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "UI/Common/Views/AnimatedImageView.h"
#include "UI/Common/Views/RollingLabel.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinTitleButton.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(TelecomUserDetailHeader, ui::View)

namespace telecom_header {
namespace {

// One colour shared by the rule under the action row and the separators between its buttons.
const gfx::Color& ruleColor() {
  static const gfx::Color color = gfx::Color::fromRGB255(231, 224, 209);
  return color;
}

struct ActionFace {
  const char* title;
  const char* image;
};

// Tags 0-3 on the player's own page and on anybody else's.
constexpr ActionFace kOwnActions[] = {
    {"一键拉票", "telecomuser_detail_head_item_canvass"},
    {"邀请粉丝", "telecomuser_detail_head_item_invite"},
    {"上传作品", "telecomuser_detail_head_item_upload"},
    {"人气指南", "telecomuser_detail_head_item_populargide"},
};
// The order is a contract with actionItem, which switches on the same index. The follow entry must
// stay at 3, where buildActionRow gives it its selected face.
constexpr ActionFace kVisitorActions[] = {
    {"投Ta票", "telecomuser_detail_head_item_vote"},
    {"帮Ta拉票", "telecomuser_detail_head_item_canvass"},
    {"给Ta留言", "telecomuser_detail_head_item_leave"},
    {"关注Ta", "telecomuser_detail_head_item_watch"},
};

struct TabFace {
  const char* title;
  int r, g, b;
};
// Each tab's colour while chosen, deep enough for its words on the strip's grey (4.5:1).
constexpr TabFace kTabs[] = {
    {"作品", 215, 30, 52},
    {"粉丝", 103, 116, 51},
    {"礼物", 32, 117, 162},
    {"留言", 160, 95, 6},
};

std::shared_ptr<gfx::Image> imageNamed(const std::string& name) { return gfx::Image::named(name); }

}  // namespace
}  // namespace telecom_header

TelecomUserDetailHeader::TelecomUserDetailHeader() = default;
TelecomUserDetailHeader::~TelecomUserDetailHeader() = default;

void TelecomUserDetailHeader::initWithTableView(const ui::View& tableView, double photoOutMargin, bool editMode,
                                                std::weak_ptr<SingerDetailHeaderDelegate> delegate) {
  using namespace telecom_header;
  // Stored before anything is built, because buildTabStrip asks the delegate which tab to open
  // with.
  delegate_ = std::move(delegate);
  const double w = tableView.bounds().width();
  const double m = photoOutMargin;
  // The photo is wider than the table by the margin on both sides. With w 320 and a margin of 10,
  // W is 340 and H about 283.3.
  const double W = w + 2 * m;
  const double H = W / kPhotoRatio;
  // The 120 below the photo is the tab strip's offset of 82 plus its height of 38.
  setFrame(gfx::Rect(0, 0, w, H + 120));
  // The photo starts at -m and the edit button at -5, so clipping to the bounds would cut both.
  setClipsToBounds(false);
  setBackgroundColor(gfx::Color::clear());
  // The avatar's 65 points and a gap of 5 are taken off; the action row and the name row share
  // what is left. Both are laid out later in this method, so it must be set by now.
  midAreaWidth_ = w - 70;
  // shared_from_this needs a shared_ptr that already owns the header, so this setup cannot move
  // into the constructor. The handlers capture weakly because the header owns the views that keep
  // them.
  std::weak_ptr<TelecomUserDetailHeader> weak = std::static_pointer_cast<TelecomUserDetailHeader>(shared_from_this());

  // The white ground of the action row, under the photo and over the strip.
  auto ground = ui::View::create(gfx::Rect(0, H, w, kActionRowHeight + 1));
  ground->setBackgroundColor(gfx::Color::white());
  addSubview(ground);

  photoView_ = AnimatedImageView::create(gfx::Rect(-m, 0, W, H));
  photoView_->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  photoView_->setUserInteractionEnabled(true);
  photoView_->addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer&) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate_.lock()) d->browsePhotos();
      },
      weak));
  addSubview(photoView_);

  auto shade = imageNamed("singer_detailheader_shadow");
  auto topShade = ui::ImageView::create(gfx::Rect(-m, 0, W, kShadeHeight));
  // The same shade serves both ends of the photo; here it is flipped top to bottom.
  topShade->setImage(shade ? shade->withOrientation(gfx::ImageOrientation::DownMirrored) : nullptr);
  // With touches off, a tap on the shade reaches the photo beneath it and still opens the browser.
  topShade->setUserInteractionEnabled(false);
  addSubview(topShade);

  // In edit mode the text stops short of the pencil. At w 320 it ends at 298, while the button
  // spans 290 to 330 and its insets of 10 leave the picture at 300 to 320.
  signatureLabel_ = RollingLabel::create(gfx::Rect(0, 5, editMode ? w - 22 : w, 20));
  signatureLabel_->setBackgroundColor(gfx::Color::clear());
  signatureLabel_->setFont(gfx::Font::systemFont(14));
  signatureLabel_->configureLabelWithBlock([](ui::Label& label) {
    label.setTextColor(gfx::Color::white());
    label.setBackgroundColor(gfx::Color::clear());
  });
  addSubview(signatureLabel_);
  if (editMode) {
    editButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(w - 30, -5, 40, 40));
    editButton_->setImage(imageNamed("space_edit_alias"), ui::kControlStateNormal);
    editButton_->setImageEdgeInsets(gfx::EdgeInsets(10, 10, 10, 10));
    editButton_->setBackgroundColor(gfx::Color::clear());
    editButton_->addTarget(weak, [weak](ui::Control&) {
      auto self = weak.lock();
      if (!self) return;
      if (auto d = self->delegate_.lock()) d->editSignature();
    }, ui::kControlEventTouchUpInside);
    addSubview(editButton_);
  }

  auto bottomShade = ui::ImageView::create(gfx::Rect(-m, H - kShadeHeight, W, kShadeHeight));
  bottomShade->setImage(shade);
  bottomShade->setUserInteractionEnabled(false);
  addSubview(bottomShade);

  // The avatar's top 25 points lie over the photo and the other 40 over the white row, ending 2
  // points above the vote count.
  avatarBtn_ = RoundAvatarView::create(gfx::Rect(0, H - 25, 65, 65));
  avatarBtn_->setBackgroundColor(gfx::Color::clear());
  addSubview(avatarBtn_);
  const gfx::Rect avatar = avatarBtn_->frame();
  // Half of 25 is 12.5, so the mark is centred 8 points in from the avatar's right edge and 5 down
  // from its top.
  stateImageView_ = ui::ImageView::create(gfx::Rect(avatar.maxX() - 8 - 12.5, avatar.minY() + 5 - 12.5, 25, 25));
  // Both outcomes are loaded once, and updateWithTelecomUser switches between them with the
  // highlighted flag. The gender mark works the same way.
  stateImageView_->setImage(imageNamed("singer_cell_state_failed"));
  stateImageView_->setHighlightedImage(imageNamed("singer_cell_state_success"));
  stateImageView_->setHidden(true);
  addSubview(stateImageView_);

  // The width of 0 is a placeholder for layoutNameInfo, but the x of 70 is kept, as that method
  // reads it back as the row's start.
  nameLabel_ = TabrinNameLabel::create(gfx::Rect(70, H - 25, 0, 25));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  if (auto* text = nameLabel_->textLabel()) {
    text->setFont(gfx::Font::boldSystemFont(16));
    text->setTextColor(gfx::Color::white());
  }
  addSubview(nameLabel_);
  genderView_ = ui::ImageView::create(gfx::Rect(70, H - 20, 15, 15));
  genderView_->setImage(imageNamed("common_male_clear"));
  genderView_->setHighlightedImage(imageNamed("common_female_clear"));
  addSubview(genderView_);
  schoolLabel_ = ui::Label::create(gfx::Rect(90, H - 25, 0, 25));
  schoolLabel_->setFont(gfx::Font::systemFont(12));
  schoolLabel_->setTextColor(gfx::Color::white());
  schoolLabel_->setBackgroundColor(gfx::Color::clear());
  addSubview(schoolLabel_);

  // The 70 here is the same 70 taken off midAreaWidth_, so the four buttons end exactly at the
  // table's right edge.
  buildActionRow(70, H, editMode);

  voteCountLabel_ = ui::Label::create(gfx::Rect(0, H + 42, 65, 20));
  voteCountLabel_->setFont(gfx::Font::systemFont(12));
  voteCountLabel_->setTextColor(gfx::Color::black());
  voteCountLabel_->setTextAlignment(gfx::TextAlignment::Center);
  voteCountLabel_->setAdjustsFontSizeToFitWidth(true);
  voteCountLabel_->setBackgroundColor(gfx::Color::clear());
  addSubview(voteCountLabel_);

  // The rule covers the last point of the white ground, which is kActionRowHeight + 1 high for
  // that reason.
  auto rule = ui::View::create(gfx::Rect(0, H + 72, w, 1));
  rule->setBackgroundColor(ruleColor());
  addSubview(rule);

  buildTabStrip(H + 82, w);
  layoutNameInfo();
}

void TelecomUserDetailHeader::buildActionRow(double x0, double y, bool editMode) {
  using namespace telecom_header;
  std::weak_ptr<TelecomUserDetailHeader> weak = std::static_pointer_cast<TelecomUserDetailHeader>(shared_from_this());
  // At a table width of 320 the row has 250 points, 62.5 for each button.
  const double step = midAreaWidth_ / 4;
  const ActionFace* faces = editMode ? kOwnActions : kVisitorActions;
  for (int i = 0; i < kTabCount; ++i) {
    auto button = TabrinVerticalButton::create(gfx::Rect(x0 + i * step, y, step, kActionRowHeight));
    button->setTag(i);
    button->setTitle(faces[i].title, ui::kControlStateNormal);
    button->setImage(imageNamed(faces[i].image), ui::kControlStateNormal);
    // The pressed picture is found by name, so every face needs a partner with the "_touch"
    // ending.
    button->setImage(imageNamed(std::string(faces[i].image) + "_touch"), ui::kControlStateHighlighted);
    button->setTitleColor(gfx::Color::fromRGB255(104, 105, 116), ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(10));
    button->setTextAreaHeight(25);
    button->setTextAlignmentTop(true);
    button->setBackgroundColor(gfx::Color::clear());
    button->addTarget(weak, [weak](ui::Control& c) { if (auto self = weak.lock()) self->actionItem(c); },
                      ui::kControlEventTouchUpInside);
    // Only a visitor can follow, so watchBtn_ stays null on the player's own page and users of it
    // must test for that.
    if (!editMode && i == 3) {
      button->setTitle("已关注", ui::kControlStateSelected);
      button->setImage(imageNamed("telecomuser_detail_head_item_watch_selected"), ui::kControlStateSelected);
      watchBtn_ = button;
    }
    addSubview(button);
    actionButtons_[static_cast<std::size_t>(i)] = button;
    if (i > 0) {
      auto separator = ui::View::create(gfx::Rect(x0 + i * step, y + 20, 1, 10));
      separator->setBackgroundColor(ruleColor());
      addSubview(separator);
    }
  }
}

void TelecomUserDetailHeader::buildTabStrip(double y, double w) {
  using namespace telecom_header;
  std::weak_ptr<TelecomUserDetailHeader> weak = std::static_pointer_cast<TelecomUserDetailHeader>(shared_from_this());
  auto strip = ui::ImageView::create(gfx::Rect(0, y, w, 38));
  auto frame = imageNamed("telecomuser_detail_head_circle_up");
  strip->setImage(frame ? frame->resizable(gfx::EdgeInsets(8, 10, 4, 10), gfx::ImageResizingMode::Stretch) : nullptr);
  // The tab buttons are children of this image view, so it has to accept touches for them to get
  // any.
  strip->setUserInteractionEnabled(true);
  addSubview(strip);
  const double step = w / 4;
  for (int i = 1; i < kTabCount; ++i) {
    auto separator = ui::ImageView::create(gfx::Rect(step * i, 11, 1, 15));
    separator->setImage(imageNamed("singer_main_logoheader_seperator"));
    strip->addSubview(separator);
  }
  // Falls back to the first tab when the delegate is gone or its wish is outside 0 to 3; a wish of
  // 4 opens tab 0.
  int chosen = 0;
  if (auto d = delegate_.lock()) {
    const int wanted = d->defaultListType();
    if (wanted >= 0 && wanted < kTabCount) chosen = wanted;
  }
  for (int i = 0; i < kTabCount; ++i) {
    const TabFace& face = kTabs[i];
    const gfx::Color colour = gfx::Color::fromRGB255(face.r, face.g, face.b);
    auto button = TabrinTitleButton::create(gfx::Rect(step * i, 0, step, 34));
    button->setTag(i);
    button->titleLabel()->setText(face.title);
    button->titleLabel()->setFont(gfx::Font::systemFont(13));
    button->subtitleLabel()->setFont(gfx::Font::systemFont(10));
    button->setTitleColor(gfx::Color::fromRGB255(103, 103, 103), ui::kControlStateNormal);
    button->setSubtitleColor(gfx::Color::fromRGB255(110, 110, 110), ui::kControlStateNormal);
    button->setTitleColor(colour, ui::kControlStateSelected);
    button->setSubtitleColor(colour, ui::kControlStateSelected);
    // Each counter reads 0 until the first update brings its number.
    setValue(0, *button);
    button->addTarget(weak, [weak](ui::Control& c) {
      // The cast holds because this handler is attached to TabrinTitleButton objects only.
      if (auto self = weak.lock()) self->actionSwitch(static_cast<TabrinTitleButton&>(c));
    }, ui::kControlEventTouchUpInside);
    strip->addSubview(button);
    tabButtons_[static_cast<std::size_t>(i)] = button;
  }
  // A plain pointer is enough, as tabButtons_ owns the button. The opening tab is selected without
  // calling didSelectTabAtIndex.
  selectedButton_ = tabButtons_[static_cast<std::size_t>(chosen)].get();
  selectedButton_->setSelected(true);
  pointerView_ = ui::ImageView::create(gfx::Rect(0, 32, step, 6));
  pointerView_->setImage(imageNamed("telecomuser_detail_head_switch_pointer"));
  // Only the x moves. With tabs 80 wide, tab 2 has its centre at 200, and so has the pointer.
  pointerView_->setCenter(gfx::Point(selectedButton_->center().x, pointerView_->center().y));
  strip->addSubview(pointerView_);
}

TabrinVerticalButton* TelecomUserDetailHeader::actionButton(int index) const {
  return index >= 0 && index < kTabCount ? actionButtons_[static_cast<std::size_t>(index)].get() : nullptr;
}

TabrinTitleButton* TelecomUserDetailHeader::tabButton(int index) const {
  return index >= 0 && index < kTabCount ? tabButtons_[static_cast<std::size_t>(index)].get() : nullptr;
}

void TelecomUserDetailHeader::actionItem(ui::View& button) {
  auto d = delegate_.lock();
  if (!d) return;
  // Asked at each tap, while the words on the buttons were picked by editMode at build time. The
  // page must keep the two in agreement, or a button would do something other than it says.
  const bool own = d->isMyself();
  switch (button.tag()) {
    case 0: own ? d->canvassVotes() : d->voteSinger(); break;
    case 1: own ? d->inviteFans() : d->helpCanvassVote(); break;
    case 2: own ? d->manageWorks() : d->leaveMessage(); break;
    case 3: own ? d->popularityGuide() : d->watchSinger(); break;
    default: break;
  }
}

void TelecomUserDetailHeader::actionSwitch(TabrinTitleButton& button) {
  // A second tap on the chosen tab stops here, so the delegate hears of changes only.
  if (&button == selectedButton_) return;
  if (selectedButton_) selectedButton_->setSelected(false);
  selectedButton_ = &button;
  button.setSelected(true);
  // The new button is already recorded, so currentTabIndex gives the new tab if the delegate asks
  // during this call. The pointer moves after it returns.
  if (auto d = delegate_.lock()) d->didSelectTabAtIndex(button.tag());
  if (pointerView_) pointerView_->setCenter(gfx::Point(button.center().x, pointerView_->center().y));
}

int TelecomUserDetailHeader::currentTabIndex() const { return selectedButton_ ? selectedButton_->tag() : 0; }

void TelecomUserDetailHeader::setValue(int value, TabrinTitleButton& button) {
  button.subtitleLabel()->setText(base::format("%d", value));
  // A longer or shorter number changes the room the text needs, so the button is laid out again.
  button.setNeedsLayout();
}

std::string TelecomUserDetailHeader::schoolString(const std::string& school, const std::string& depart) {
  return school + depart;
}

void TelecomUserDetailHeader::updateWithTelecomUser(const DMTelecomUser& user) {
  signatureLabel_->setText(user.declaration);
  avatarBtn_->setUser(user.entity);
  // Below round 2 there is no result to show. From then on the mark compares the rounds:
  // activity_round 3 with round 3 shows success, with round 2 failure.
  if (user.activity_round < 2) {
    stateImageView_->setHidden(true);
  } else {
    stateImageView_->setHidden(false);
    stateImageView_->setHighlighted(user.activity_round <= user.round);
  }
  nameLabel_->setUser(user.entity);
  // Only the value 2 picks the female mark; every other value shows the male one.
  genderView_->setHighlighted(user.gender == 2);
  schoolLabel_->setText(schoolString(user.school_name, user.depart_name));
  voteCountLabel_->setText(base::format("%d票", user.vote_count));
  // Must follow the name and school texts above, because it measures them.
  layoutNameInfo();
  // Tabs 1 to 3 are counted from the user record; the works on tab 0 arrive separately through
  // updateWithWorkCount.
  setValue(user.follow_count, *tabButtons_[1]);
  setValue(user.gift_count, *tabButtons_[2]);
  setValue(user.leave_count, *tabButtons_[3]);
  if (watchBtn_) watchBtn_->setSelected(user.follow_flag);
}

void TelecomUserDetailHeader::updateWithImage(const std::shared_ptr<gfx::Image>& image, bool isVideo) {
  photoView_->setImage(image, isVideo);
}

void TelecomUserDetailHeader::updateWithWorkCount(int count) { setValue(count, *tabButtons_[0]); }

void TelecomUserDetailHeader::layoutNameInfo() {
  const double x0 = nameLabel_->frame().minX();
  // The top is read from the avatar and not from the name label, whose own y is moved by the
  // centring below. That keeps repeated calls from drifting.
  const double y0 = avatarBtn_->frame().minY();
  const gfx::Size box(midAreaWidth_, 25);
  gfx::Size name = nameLabel_->sizeThatFits(box);
  const gfx::Size school = schoolLabel_->sizeThatFits(box);
  name.width = std::min(name.width, midAreaWidth_);
  // The row needs the name, 5, the 15-point mark, 5 and the school. With 250 available, a name of
  // 180 and a school of 100 need 305, so the name is cut to 132; a name of 120 is never cut here.
  if (midAreaWidth_ < name.width + 5 + 15 + 5 + school.width && name.width > kLongNameWidth) name.width = kLongNameWidth;
  nameLabel_->setFrame(gfx::Rect(x0, y0 + (25 - name.height) / 2, name.width, name.height));
  genderView_->setFrame(gfx::Rect(x0 + name.width + 5, y0 + 5, 15, 15));
  const double x = x0 + name.width + 5 + 20;
  // The school line takes all the remaining width, not just its own. After a cut to 132 it starts
  // 157 in and gets 93 of 250. The maximum keeps the width from turning negative on a very narrow
  // table.
  schoolLabel_->setFrame(gfx::Rect(x, y0 + (25 - school.height) / 2, std::max(0.0, midAreaWidth_ - (x - x0)), school.height));
}
