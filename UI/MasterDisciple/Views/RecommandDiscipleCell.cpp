/*
 * Shows a recommended user with picture, name, sex mark, school and a line on the free places,
 * next to a grab button. updateWithRecommendUser is the entry point: it stores the user, passes
 * the personal part to setUser and builds the styled line with grabLineMarkup. The sex mark is
 * placed from the measured name, so setUser has to fit the name first. The cell does not perform
 * the grab itself but passes itself to its delegate.
 */
#include "UI/MasterDisciple/Views/RecommandDiscipleCell.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/MasterDisciple/Models/MARecommendUser.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(RecommandDiscipleCell, RoundRectCell)

namespace {

constexpr double kRowTextX = 60;
// Upper limit for the name; with the text column at 60, the sex mark starts at x 200 at the latest
// and ends at 215, where the grab button begins.
constexpr double kNameMaxWidth = 140;
constexpr double kNameHeight = 20;
constexpr double kSexSide = 15;

}  // namespace

RecommandDiscipleCell::RecommandDiscipleCell() = default;
RecommandDiscipleCell::RecommandDiscipleCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : RoundRectCell(style, std::move(reuseIdentifier)) {}
RecommandDiscipleCell::~RecommandDiscipleCell() = default;

void RecommandDiscipleCell::didInit() {
  RoundRectCell::didInit();
  setCanNotBeDeleted(true);
  ui::View& content = contentView();

  auto avatarFrame = ui::ImageView::create(gfx::Image::named("photo_wall_avatar_bg_image"));
  avatarFrame->setFrame(gfx::Rect(0, 0, 50, 50));
  content.addSubview(avatarFrame);
  // A child of the frame picture, so its coordinates are relative to that: 48 points at (1, 1)
  // inside 50 leave a one-point border all round.
  avatarView_ = ui::ImageView::create(gfx::Rect(1, 1, 48, 48));
  avatarView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarView_->setClipsToBounds(true);
  avatarFrame->addSubview(avatarView_);

  nameLabel_ = TabrinNameLabel::create(gfx::Rect(kRowTextX, 0, kNameMaxWidth, kNameHeight));
  if (auto* text = nameLabel_->textLabel()) {
    text->setFont(gfx::Font::systemFont(16));
    text->setTextColor(gfx::Color::gray());
  }
  content.addSubview(nameLabel_);

  sexView_ = ui::ImageView::create(gfx::Rect(kRowTextX, 0, kSexSide, kSexSide));
  content.addSubview(sexView_);

  // The three text lines stack without gaps: the name from 0 to 20, the school to 35 and the
  // places to 50, level with the bottom of the avatar.
  schoolLabel_ = ui::Label::create(gfx::Rect(kRowTextX, 20, 150, 15));
  schoolLabel_->setFont(gfx::Font::systemFont(12));
  schoolLabel_->setTextColor(gfx::Color::gray());
  schoolLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(schoolLabel_);

  grabInfoLabel_ = TTTabrinStyledTextLabel::create(gfx::Rect(kRowTextX, 35, 150, 15));
  grabInfoLabel_->setFont(gfx::Font::systemFont(12));
  grabInfoLabel_->setTextColor(gfx::Color::gray());
  grabInfoLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(grabInfoLabel_);

  grabBtn_ = ui::Button::create();
  grabBtn_->setFrame(gfx::Rect(215, 0, 50, 50));
  grabBtn_->setImage(gfx::Image::named("masterdisciple_ grab"), ui::kControlStateNormal);
  grabBtn_->setImage(gfx::Image::named("masterdisciple_ grab_touch"), ui::kControlStateHighlighted);
  // The cell owns the button and the button keeps the handler, so a strong capture would keep the
  // cell alive for good. didInit has to run on a cell already owned by a shared_ptr.
  std::weak_ptr<RecommandDiscipleCell> weak = std::static_pointer_cast<RecommandDiscipleCell>(shared_from_this());
  grabBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto cell = weak.lock()) cell->actionGrab();
  }, ui::kControlEventTouchUpInside);
  content.addSubview(grabBtn_);
}

// A total of 20 with 5 tasks gives 15 places, and 3 with 5 gives -2. A total of zero or less
// counts as unknown and shows kDefaultPlaces, whatever the task count. Only a number is inserted,
// so nothing needs escaping.
std::string RecommandDiscipleCell::grabLineMarkup(int totalCount, int taskCount) {
  // The difference is shown as it is, even below zero: the list's own count is the truth.
  // Counted wide, so no server count overflows it.
  const long long places = totalCount > 0 ? static_cast<long long>(totalCount) - taskCount : kDefaultPlaces;
  return base::format(kGrabLineFormat, places);
}

// Null replaces the stored user but leaves the views as they are.
void RecommandDiscipleCell::updateWithRecommendUser(std::shared_ptr<MARecommendUser> user, int totalCount) {
  recommendUser_ = std::move(user);
  if (!recommendUser_) return;
  schoolLabel_->setText(recommendUser_->school_name);
  setUser(recommendUser_->userInfo(), recommendUser_->sex);
  const std::string markup = grabLineMarkup(totalCount, recommendUser_->task_count);
  grabInfoLabel_->setContentStr(markup);
  grabInfoLabel_->setText(TTTabrinStyledTextLabel::textFromXHTML(markup));
}

// A null user gets an empty picture address with the default avatar as placeholder.
void RecommandDiscipleCell::setUser(const std::shared_ptr<UserInfo>& user, int sexType) {
  ButtonImageLoader::setImageWithURL(*avatarView_, user ? CampusSingleton::convertNeedPath(user->avatar) : std::string(),
                                     gfx::Image::named("defaultAvatar"));
  nameLabel_->setUser(user);
  const gfx::Point origin = nameLabel_->frame().origin;
  // Measured against the full limit, not the current width, so a short name shown earlier in a
  // reused row does not narrow the next one.
  const gfx::Size fit = nameLabel_->sizeThatFits(gfx::Size(kNameMaxWidth, kNameHeight));
  // A fitting width of 90 is taken as it is and puts the sex mark at 60 + 90 = 150; a width of 180
  // is cut to 140 and puts it at 200.
  nameLabel_->setFrame(gfx::Rect(origin.x, origin.y, std::min(fit.width, kNameMaxWidth), kNameHeight));
  // Only the value 2 selects the female mark; every other value, an unset 0 included, shows the
  // male one.
  sexImageName_ = sexType == 2 ? "common_female_clear" : "common_male_clear";
  sexView_->setImage(gfx::Image::named(sexImageName_));
  sexView_->setFrame(gfx::Rect(nameLabel_->frame().maxX(), nameLabel_->frame().minY(), kSexSide, kSexSide));
}

// Adds the outer and inner insets at top and bottom to the content height, so changing an inset
// changes the row's height and not the room for the content.
double RecommandDiscipleCell::cellHeight() {
  return kContentHeight + kEdgeInsets.top + kEdgeInsets.bottom + kInnerEdgeInsets.top + kInnerEdgeInsets.bottom;
}

// Hands over the cell itself, from which the delegate can tell which row was tapped; without a
// delegate the tap does nothing.
void RecommandDiscipleCell::actionGrab() {
  if (auto target = delegate()) target->grabDiscipleOnCell(*this);
}
