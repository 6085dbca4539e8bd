/*
 * Builds the whole account block once, in didInit, out of fixed frames measured from the header's
 * bounds, and afterwards only changes texts, images and visibility. Identity and credits arrive
 * separately: updateWithStudent decides between guest and member and shows or hides the parts,
 * while updateWithCreditInfo fills the level and credit parts without touching their visibility.
 * Only the name row is laid out again, by layoutUserInfoItems, because its width depends on the
 * name and on which of the badge and gender mark are showing.
 */
#include "UI/Home/SideMenu/TopHeaderView.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"

namespace {

// Text too wide for the frame is shrunk, so long level titles or large credit numbers stay inside
// their narrow slots.
std::shared_ptr<ui::Label> smallLabel(const gfx::Rect& frame) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::systemFont(10));
  label->setTextColor(gfx::Color::white());
  label->setBackgroundColor(gfx::Color::clear());
  label->setAdjustsFontSizeToFitWidth(true);
  return label;
}

}  // namespace

TopHeaderView::TopHeaderView(const gfx::Rect& frame) : ui::ImageView(frame) {}
TopHeaderView::~TopHeaderView() = default;

// Reads bounds once, so the header needs its real size from the constructor's frame; nothing here
// repositions the bars if the size changes later.
void TopHeaderView::didInit() {
  ui::ImageView::didInit();
  setImage(gfx::Image::named("rear_top_bg.jpg"));
  setUserInteractionEnabled(true);
  const double W = bounds().size.width;
  const double H = bounds().size.height;

  // The bar spans H - 41 to H - 16 and the strip below it takes the last 16 points, so together
  // they fill the 41 points that levelView_ covers.
  auto infoBar = ui::View::create(gfx::Rect(0, H - 41, W, 25));
  infoBar->setBackgroundColor(gfx::Color::fromRGBA(0, 0, 0, 0.5));
  addSubview(infoBar);
  realnameVerifiedView_ = ui::ImageView::create(gfx::Image::named("realname_verified"));
  infoBar->addSubview(realnameVerifiedView_);
  nameLabel_ = ui::Label::create();
  nameLabel_->setFont(gfx::Font::systemFont(14));
  nameLabel_->setTextColor(gfx::Color::white());
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  nameLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
  // A longer name is drawn a little smaller before it is cut.
  nameLabel_->setAdjustsFontSizeToFitWidth(true);
  nameLabel_->setMinimumFontSize(kNameMinimumFontSize);
  infoBar->addSubview(nameLabel_);
  sexView_ = ui::ImageView::create();
  // One view carries both genders: the normal image is male, the highlighted one female, and
  // updateWithStudent switches them through the highlighted flag.
  sexView_->setImage(gfx::Image::named("common_male_clear"));
  sexView_->setHighlightedImage(gfx::Image::named("common_female_clear"));
  infoBar->addSubview(sexView_);
  bubbleView_ = ui::ImageView::create(gfx::Rect(W - 70, 6.5, 30, 12));
  // The left and right insets add up to the full image width, so only the seam 3 points left of
  // the middle stretches. For an image 30 wide they are 12 and 18, which keeps both rounded ends
  // undistorted.
  if (auto bubble = gfx::Image::named("space_level")) {
    const gfx::Size s = bubble->size();
    bubbleView_->setImage(bubble->resizable(
        gfx::EdgeInsets(s.height / 2, s.width / 2 - 3, s.height / 2, s.width / 2 + 3)));
  }
  infoBar->addSubview(bubbleView_);
  levelLabel_ = smallLabel(bubbleView_->bounds());
  levelLabel_->setTextAlignment(gfx::TextAlignment::Center);
  bubbleView_->addSubview(levelLabel_);
  levelIcon1_ = ui::ImageView::create(gfx::Rect(W - 35, 5.5, 12, 12));
  levelIcon1_->setContentMode(ui::ContentMode::ScaleAspectFit);
  infoBar->addSubview(levelIcon1_);
  levelIcon2_ = ui::ImageView::create(gfx::Rect(W - 22, 5.5, 12, 12));
  levelIcon2_->setContentMode(ui::ContentMode::ScaleAspectFit);
  infoBar->addSubview(levelIcon2_);

  auto strip = ui::View::create(gfx::Rect(0, H - 16, W, 16));
  strip->setBackgroundColor(gfx::Color::fromRGB255(37, 41, 49, 0.45));
  addSubview(strip);
  levelTitleLabel_ = smallLabel(gfx::Rect(75, 2, 85, 12));
  strip->addSubview(levelTitleLabel_);
  creditImageView_ = ui::ImageView::create(gfx::Rect(165, 2, 12, 12));
  creditImageView_->setImage(gfx::Image::named("space_credit"));
  strip->addSubview(creditImageView_);
  creditLabel_ = smallLabel(gfx::Rect(182, 2, 55, 12));
  strip->addSubview(creditLabel_);

  // The frame is 2 points larger than the avatar button on each side and is added after it, so it
  // draws on top. With its interaction off, taps pass through to the button.
  auto frame = ui::ImageView::create(gfx::Rect(10, H - 65, 60, 60));
  frame->setImage(gfx::Image::named("rear_top_avatar_frame"));
  frame->setClipsToBounds(true);
  frame->setUserInteractionEnabled(false);
  avatarBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(12, H - 63, 56, 56));
  avatarBtn_->layer().setCornerRadius(6);
  avatarBtn_->layer().setBorderWidth(1);
  avatarBtn_->layer().setBorderColor(gfx::Color::clear());
  avatarBtn_->setClipsToBounds(true);
  addSubview(avatarBtn_);
  addSubview(frame);

  // A transparent button added last, over the name, level and credit parts, so it takes their
  // taps. It starts at x = 75, clear of the avatar, which ends at 68.
  levelView_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(75, H - 41, W - 75, 41));
  levelView_->setBackgroundColor(gfx::Color::clear());
  addSubview(levelView_);
}

// Treats the user as a guest when the record has no user_id or the session says so. Both paths set
// the visibility of the badge and gender mark before calling layoutUserInfoItems, which reads
// those flags to share out the row.
void TopHeaderView::updateWithStudent(const base::Value& student) {
  auto session = CampusSingleton::sharedInstance();
  const std::string userID = student["user_id"].stringValue();
  const bool guest = userID.empty() || session->isGuestUser();
  for (ui::View* v : std::initializer_list<ui::View*>{levelIcon1_.get(), levelIcon2_.get(), levelLabel_.get(),
                                                      levelTitleLabel_.get(), creditLabel_.get(), levelView_.get(),
                                                      bubbleView_.get(), creditImageView_.get()}) {
    v->setHidden(guest);
  }
  if (guest) {
    sexView_->setHidden(true);
    realnameVerifiedView_->setHidden(true);
    nameLabel_->setText("游客");
    // An avatar still loading for the previous user could otherwise arrive later and replace the
    // default picture.
    ButtonImageLoader::cancelLoad(*avatarBtn_);
    avatarBtn_->setBackgroundImage(gfx::Image::named("defaultAvatar"), ui::kControlStateNormal);
    layoutUserInfoItems();
    return;
  }
  realnameVerifiedView_->setHidden(!session->isVerifiedAvata(userID));
  nameLabel_->setText(CampusSingleton::displayNameWithUserID(base::Value(userID), student["name"]));
  // The gender comes from the session's basic info, not from the student record passed in. 1 shows
  // the male mark and 2 the female one; a missing or other value hides the mark.
  const base::Value gender = session->basicInfoDic().valueForKeyPath("data.gender");
  const int g = gender.isPresent() ? gender.intValue() : 0;
  sexView_->setHidden(g != 1 && g != 2);
  sexView_->setHighlighted(g == 2);
  const std::string url = CampusSingleton::convertNeedPath(student["avatar"].stringValue());
  if (!url.empty()) {
    ButtonImageLoader::setImageWithURL(*avatarBtn_, url, gfx::Image::named("defaultAvatar"));
  } else {
    avatarBtn_->setBackgroundImage(gfx::Image::named("defaultAvatar"), ui::kControlStateNormal);
  }
  layoutUserInfoItems();
}

// Places badge, name and gender mark from left to right, each icon costing 25 points (20 wide plus
// a gap of 5). With W = 260 the room is 110; with both icons the name gets at most 60, so the
// badge sits at 75, the name runs from 100 to 160 and the mark from 165 to 185.
void TopHeaderView::layoutUserInfoItems() {
  const double W = bounds().size.width;
  double x = 75;
  // The row runs up to 5 points before the level bubble (W - 70): all the bar has beside the
  // avatar. A name is cut only where that room ends, not 5 points earlier.
  const double room = W - 70 - 5 - x;
  const bool badge = !realnameVerifiedView_->isHidden();
  const bool mark = !sexView_->isHidden();
  const double allowance = (badge ? 25 : 0) + (mark ? 25 : 0);
  const double nameWidth =
      std::min(nameLabel_->sizeThatFits(gfx::Size(room - allowance, 25)).width, room - allowance);
  if (badge) {
    realnameVerifiedView_->setFrame(gfx::Rect(x, 2.5, 20, 20));
    x += 25;
  }
  nameLabel_->setFrame(gfx::Rect(x, 2.5, nameWidth, 20));
  x += nameWidth;
  if (mark) {
    x += 5;
    sexView_->setFrame(gfx::Rect(x, 2.5, 20, 20));
  }
}

// Level 3 gives "level_icon_3"; a nil level gives no image.
std::shared_ptr<gfx::Image> TopHeaderView::imageWithLevel(const base::Value& level) {
  if (level.isNil()) return nullptr;
  return gfx::Image::named(base::format("level_icon_%d", level.intValue()));
}

// A null info leaves the last shown values in place.
void TopHeaderView::updateWithCreditInfo(const DMCreditsInfo* info) {
  if (!info) return;
  levelLabel_->setText(base::format("Lv%d", info->level));
  levelTitleLabel_->setText(info->levelTitle.empty() ? "暂无称号" : info->levelTitle);
  creditLabel_->setText(base::format("%d", info->currentCredits()));
  // Both icons are cleared first, so going from two levels to one or none leaves no old icon
  // behind. Entries after the second are ignored.
  levelIcon1_->setImage(nullptr);
  levelIcon2_->setImage(nullptr);
  const std::vector<int> levels = info->levelRepresentations();
  if (!levels.empty()) levelIcon1_->setImage(imageWithLevel(base::Value(levels[0])));
  if (levels.size() >= 2) levelIcon2_->setImage(imageWithLevel(base::Value(levels[1])));
}
