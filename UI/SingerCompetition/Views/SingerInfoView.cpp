/*
 * Lays out the contestant block once and refreshes its content on demand. initWithFrame asks the
 * delegate whether the viewer is the contestant, creates the subviews at fixed places and adds the
 * three action buttons for a visitor. updateWithTelecomUser then writes a contestant into those
 * views, so it must come after initWithFrame. Taps travel from a button through a weak delegate to
 * the member function chosen when the button was made.
 */
#include "UI/SingerCompetition/Views/SingerInfoView.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SingerDetailHeaderDelegate.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(SingerInfoView, ui::ImageView)

namespace singer_info_view {
namespace {
constexpr double kTop = 6;
constexpr double kLeft = 5;
constexpr double kBottom = 6;
constexpr double kAvatar = 60;
constexpr double kGender = 15;
constexpr double kRightGap = 6;

gfx::Color infoGrey(double level) { return gfx::Color::fromRGB255(level, level, level); }

std::shared_ptr<ui::Label> infoLabel(double size, const gfx::Color& ink, bool bold = false) {
  auto l = ui::Label::create(gfx::Rect());
  l->setBackgroundColor(gfx::Color::clear());
  l->setFont(bold ? gfx::Font::boldSystemFont(size) : gfx::Font::systemFont(size));
  l->setTextColor(ink);
  return l;
}

// The "0" given with the icon stands until the first updateWithTelecomUser; that method sets icon
// and text again together.
std::shared_ptr<TabrinImagedLabel> countLabel(const char* icon, const gfx::Rect& frame) {
  auto l = TabrinImagedLabel::create(frame);
  l->setBackgroundColor(gfx::Color::clear());
  l->textLabel()->setFont(gfx::Font::systemFont(10));
  l->textLabel()->setTextColor(infoGrey(102));
  auto image = gfx::Image::named(icon);
  l->setImage(image, "0", false);
  return l;
}
}  // namespace
}  // namespace singer_info_view

using namespace singer_info_view;

SingerInfoView::SingerInfoView() = default;
SingerInfoView::~SingerInfoView() = default;

void SingerInfoView::initWithFrame(const gfx::Rect& frame, std::weak_ptr<SingerDetailHeaderDelegate> delegate) {
  setFrame(frame);
  delegate_ = std::move(delegate);
  auto owner = delegate_.lock();
  // A delegate that is empty or already gone counts as a visitor, so the buttons are built. The
  // answer is kept, and a later change in the delegate neither adds nor removes them.
  isMyself_ = owner && owner->isMyself();
  auto background = gfx::Image::named("singer_detailheader_user_bg");
  setImage(background ? background->resizable(gfx::EdgeInsets(10, 12, 15, 24)) : nullptr);
  // The buttons are subviews of this image view, so touches reach them only while the view itself
  // accepts touches.
  setUserInteractionEnabled(true);
  setBackgroundColor(gfx::Color::clear());

  const double w = frame.width();
  const double h = frame.height();
  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect(kLeft, kTop, kAvatar, kAvatar));
  addSubview(avatarBtn_);
  const double stateSize = 25;
  // Centred on a point near the avatar's top right corner: the avatar ends at x = 65, so the
  // centre is (57, 11) and the mark hangs partly outside the picture.
  stateImageView_ = ui::ImageView::create(
      gfx::Rect(avatarBtn_->frame().maxX() - 8 - stateSize / 2, kTop + 5 - stateSize / 2, stateSize, stateSize));
  stateImageView_->setImage(gfx::Image::named("singer_cell_state_failed"));
  // The view holds both outcomes, and updateWithTelecomUser picks one through the highlighted
  // flag: normal is failed, highlighted is passed.
  stateImageView_->setHighlightedImage(gfx::Image::named("singer_cell_state_success"));
  stateImageView_->setHidden(true);
  addSubview(stateImageView_);

  const double x = avatarBtn_->frame().maxX() + 8;
  // The width starts at 0 because it depends on the name; updateWithTelecomUser sets it and moves
  // the gender mark to its end.
  nameLabel_ = TabrinNameLabel::create(gfx::Rect(x, kTop + 2, 0, 20));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  nameLabel_->textLabel()->setFont(gfx::Font::boldSystemFont(14));
  nameLabel_->textLabel()->setTextColor(gfx::Color::black());
  addSubview(nameLabel_);
  genderView_ = ui::ImageView::create(gfx::Rect(x, kTop + 4, kGender, kGender));
  genderView_->setImage(gfx::Image::named("common_male_clear"));
  genderView_->setHighlightedImage(gfx::Image::named("common_female_clear"));
  addSubview(genderView_);

  // A visitor's text stops 5 points short of the button column. In a frame 320 wide x is 73, so
  // the text gets 161 points and ends at 234, with the buttons from 239; the contestant's own view
  // has no column and gets 241.
  const double textWidth = w - x - kRightGap - (isMyself_ ? 0 : kButtonWidth + 5);
  schoolLabel_ = infoLabel(12, infoGrey(102));
  schoolLabel_->setFrame(gfx::Rect(x, kTop + 24, textWidth, 16));
  addSubview(schoolLabel_);
  departmentLabel_ = infoLabel(12, infoGrey(102));
  departmentLabel_->setFrame(gfx::Rect(x, kTop + 40, textWidth, 16));
  addSubview(departmentLabel_);
  // Measured from the bottom edge, unlike the lines above. At the standard height of 84 this is
  // 64, just under the department line, which ends at 62; a lower frame would make them overlap.
  const double countsY = h - kBottom - 14;
  watchCountLabel_ = countLabel("singer_detailheader_watch_label", gfx::Rect(x, countsY, 60, 12));
  addSubview(watchCountLabel_);
  voteCountLabel_ = countLabel("singer_detailheader_vote_label", gfx::Rect(x + 64, countsY, 70, 12));
  addSubview(voteCountLabel_);

  if (!isMyself_) {
    // Three buttons in a column with equal gaps above, between and below them, each on an
    // orange, blue or green deep enough for its white title.
    const double gap = (h - 4 - 3 * kButtonHeight) / 4;
    const double bx = w - kButtonWidth - kRightGap;
    // At a height of 84 the gap is (84 - 4 - 66) / 4 = 3.5, which puts the buttons at 3.5, 29 and
    // 54.5. The 4 points taken off first remain below the last one.
    double y = gap;
    watchBtn_ = addButtonWithTitle("加关注", "singer_detailheader_watch_btn", &SingerDetailHeaderDelegate::watchSinger,
                                   gfx::Rect(bx, y, kButtonWidth, kButtonHeight));
    watchBtn_->setBackgroundColor(gfx::Color::fromRGB255(169, 101, 9));
    y += kButtonHeight + gap;
    leaveMessageBtn_ = addButtonWithTitle("留言", "singer_detailheader_leavemessage_btn",
                                          &SingerDetailHeaderDelegate::leaveMessage,
                                          gfx::Rect(bx, y, kButtonWidth, kButtonHeight));
    leaveMessageBtn_->setBackgroundColor(gfx::Color::fromRGB255(18, 124, 174));
    y += kButtonHeight + gap;
    voteBtn_ = addButtonWithTitle("投Ta票", "singer_detailheader_vote_btn", &SingerDetailHeaderDelegate::voteSinger,
                                  gfx::Rect(bx, y, kButtonWidth, kButtonHeight));
    voteBtn_->setBackgroundColor(gfx::Color::fromRGB255(74, 131, 37));
  }
}

// Creates a button, adds it to this view and returns it, so the caller only stores it and sets its
// colour. The delegate is read from delegate_ at this moment; a button made before initWithFrame
// has stored one would do nothing when tapped.
std::shared_ptr<ui::Button> SingerInfoView::addButtonWithTitle(const std::string& title, const std::string& imageName,
                                                               void (SingerDetailHeaderDelegate::*action)(),
                                                               const gfx::Rect& frame) {
  auto button = TabrinHorizontalButton::create(frame);
  button->setTextAreaWidth(45);
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(12));
  button->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
  button->setImage(gfx::Image::named(imageName), ui::kControlStateNormal);
  button->layer().setCornerRadius(4);
  button->setClipsToBounds(true);
  // The handler holds a weak copy, so a button does not keep the page alive, and a tap after the
  // page is gone is ignored.
  std::weak_ptr<SingerDetailHeaderDelegate> delegate = delegate_;
  button->addTarget(
      weak_from_this(),
      [delegate, action](ui::Control&) {
        if (auto target = delegate.lock()) ((*target).*action)();
      },
      ui::kControlEventTouchUpInside);
  addSubview(button);
  return button;
}

void SingerInfoView::updateWithTelecomUser(const DMTelecomUser& user) {
  // The mark is shown from round 2 on. With the activity in round 3, a contestant whose round is 2
  // gets the failed picture and one whose round is 3 gets the success picture.
  if (user.activity_round < 2) {
    stateImageView_->setHidden(true);
  } else {
    stateImageView_->setHidden(false);
    stateImageView_->setHighlighted(user.round >= user.activity_round);
  }
  nameLabel_->setUser(user.entity);
  // The name gives way so that the gender mark and the button column keep their room.
  const double maxWidth = bounds().width() - nameLabel_->frame().minX() - kRightGap - kButtonWidth - 5 - kGender;
  const std::string shown = user.entity ? user.entity->displayName() : std::string();
  // Measured at 15 points, while initWithFrame gave the label a 14-point font, so the width has a
  // little slack. The width limit of 1e4 keeps a long name from being wrapped or cut during
  // measuring.
  const double fitted =
      gfx::TextMeasurer::current().sizeOfText(shown, gfx::Font::boldSystemFont(15), gfx::Size(1e4, 20)).width;
  gfx::Rect nameFrame = nameLabel_->frame();
  // In bounds 320 wide maxWidth is 320 - 73 - 6 - 75 - 5 - 15 = 146. A name that long puts the
  // gender mark at 219 to 234, still 5 points before the buttons. In very narrow bounds maxWidth
  // turns negative, and the outer max makes the name empty instead.
  nameFrame.size.width = std::max(0.0, std::min(fitted, maxWidth));
  nameLabel_->setFrame(nameFrame);
  // Follows the name's right edge, so it has to be placed after the name's frame is set.
  genderView_->setFrame(
      gfx::Rect(nameFrame.maxX(), nameFrame.minY() + (nameFrame.height() - kGender) / 2 + 1, kGender, kGender));
  genderView_->setHighlighted(user.gender != 1);
  avatarBtn_->setUser(user.entity);
  schoolLabel_->setText(user.school_name);
  departmentLabel_->setText(user.depart_name);
  // The contestant's own view has no watch button, so the pointer may be null here.
  if (watchBtn_) watchBtn_->setTitle(user.follow_flag ? "已关注" : "加关注", ui::kControlStateNormal);
  watchCountLabel_->setImage(gfx::Image::named("singer_detailheader_watch_label"), base::format("%d", user.follow_count),
                             false);
  voteCountLabel_->setImage(gfx::Image::named("singer_detailheader_vote_label"), base::format("%d", user.vote_count),
                            false);
}
