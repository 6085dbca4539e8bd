/*
 * Fills the strip in two independent halves. Each update call makes its half's subviews the first
 * time and afterwards only moves and refills them, so one strip can be filled again and again. The
 * name is measured first, and the sex icon, sign icon and sign label are placed from its measured
 * edge, rightwards on the left half and leftwards on the right half. The right half starts from
 * the current bounds, so the strip needs its width before that half is filled. Drawing paints only
 * the dark band, and hit testing widens the avatars' touch areas.
 */
#include "UI/Xiuqiu/Views/BreakUserView.h"

#include <algorithm>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinUtilities/Constellation.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/PK/Views/PKUsersView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(BreakUserView, ui::View)

namespace {

// Used as the gap to the left, right and top edges alike. An avatar therefore spans 6 to 28
// vertically, and the names at 33 start 5 points below it.
constexpr double kBreakUsersInset = 6;
constexpr double kBreakUsersNameTop = 33;
constexpr double kBreakUsersNameHeight = 15;
constexpr double kBreakUsersSignTop = 34;
constexpr double kBreakUsersSignSize = 14;
constexpr double kBreakUsersSignLabelWidth = 50;
constexpr double kBreakUsersSexWidth = 10;
constexpr double kBreakUsersSexHeight = 14;
constexpr double kBreakUsersFontSize = 12;

// One font, made on first use, serves both the labels and the name measuring. If the two differed,
// the measured width would no longer fit the text shown.
const gfx::Font& breakUsersFont() {
  static const gfx::Font font = gfx::Font::systemFont(kBreakUsersFontSize);
  return font;
}

std::shared_ptr<ui::Label> breakUsersLabel(const gfx::Rect& frame) {
  auto label = ui::Label::create(frame);
  label->setFont(breakUsersFont());
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextColor(gfx::Color::fromRGB255(204, 204, 204));
  return label;
}

// The image view starts with an empty frame because the update methods set its frame on every
// fill. It is added to the parent here, while a label from breakUsersLabel has to be added by its
// caller.
std::shared_ptr<ui::ImageView> breakUsersImage(ui::View& parent) {
  auto image = ui::ImageView::create(gfx::Rect());
  image->setBackgroundColor(gfx::Color::clear());
  parent.addSubview(image);
  return image;
}

// The width a name takes in the strip's font, at most the 60 points the strip gives it.
double breakUsersNameWidth(const std::string& name) {
  // The limit is given to the measurer and applied again below, so the icons placed after the name
  // can never be pushed further than 60 points, whatever the measurer returns.
  const gfx::Size size = gfx::TextMeasurer::current().sizeOfText(
      name, breakUsersFont(), gfx::Size(BreakUserView::kNameMaxWidth, kBreakUsersNameHeight));
  return std::min(size.width, BreakUserView::kNameMaxWidth);
}

void breakUsersShowSex(ui::ImageView& image, const std::string& sex) {
  // An unknown code keeps what an earlier fill showed.
  if (sex == "1") image.setImage(gfx::Image::named("grab_disciple_zhengtu_male"));
  if (sex == "2") image.setImage(gfx::Image::named("grab_disciple_zhengtu_female"));
}

void breakUsersShowSign(ui::ImageView& image, ui::Label& label, const std::string& birthday,
                        const std::string& sign) {
  // Without a match neither the icon nor the label is touched, so the two keep belonging to the
  // same sign.
  const Constellation* found = constellationFromDateStringAndType(birthday, sign);
  if (!found) return;
  // The sign's number is part of the picture's name: type 3 loads "constellation_3".
  image.setImage(gfx::Image::named(base::format("constellation_%d", found->type)));
  label.setText(found->name);
}

// The avatar's frame grown by the touch outset holds the point; an avatar not made never does.
bool hit(const ui::View* view, const gfx::Point& point) {
  // A negative inset grows the frame. The left avatar at 6 with size 22 covers 6 to 28, and with
  // the outset of 21 it takes points from -15 to 49 on both axes. The point must be in the strip's
  // coordinates, as the frame is.
  return view && view->frame().insetBy(-BreakUserView::kTouchOutset, -BreakUserView::kTouchOutset).contains(point);
}

// Takes the member pointer by reference, so the avatar made on the first call is stored in the
// strip and found again on the next one.
std::shared_ptr<TabrinAvatarButton> breakUsersAvatar(ui::View& parent, std::shared_ptr<TabrinAvatarButton>& avatar,
                                                     const gfx::Rect& frame) {
  if (!avatar) {
    avatar = TabrinAvatarButton::create(frame);
    parent.addSubview(avatar);
    avatar->custominit();
  }
  // Needed on later calls too: the right avatar's x follows the strip's width, which may have
  // changed since the avatar was made.
  avatar->setFrame(frame);
  return avatar;
}

}  // namespace

BreakUserView::BreakUserView() = default;
BreakUserView::BreakUserView(const gfx::Rect& frame) : ui::View(frame) {}
BreakUserView::~BreakUserView() = default;

std::shared_ptr<BreakUserView> BreakUserView::create(const gfx::Rect& frame) { return base::make<BreakUserView>(frame); }

void BreakUserView::didInit() {
  ui::View::didInit();
  setUserInteractionEnabled(true);
  // The avatars' touch areas reach past the strip's bounds.
  setClipsToBounds(false);
  setBackgroundColor(gfx::Color::clear());
}

// The normal search goes first, and a subview or null it finds is returned unchanged. The widened
// areas count only for touches that the strip itself would otherwise take.
ui::View* BreakUserView::hitTest(const gfx::Point& point) {
  ui::View* found = ui::View::hitTest(point);
  if (found != this) return found;
  // The left avatar wins where both areas overlap, which takes a strip narrower than 98 points,
  // since each area reaches 49 points in from its edge.
  if (hit(leftAvatarBtn_.get(), point)) return leftAvatarBtn_.get();
  if (hit(rightAvatarBtn_.get(), point)) return rightAvatarBtn_.get();
  return found;
}

void BreakUserView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  ui::View::drawRect(context, rect);
  const gfx::Rect box = bounds();
  context.setFillColor(gfx::Color::fromRGB255(61, 49, 49));
  // At the standard height of 50 the band starts at 20 and is 30 points tall.
  context.fillRect(gfx::Rect(box.x(), box.y() + kUsersViewBgTopMargin, box.width(), box.height() - kUsersViewBgTopMargin));
}

void BreakUserView::updateLeftWithUser(const std::shared_ptr<UserInfo>& user, const DMBreakSpace& info) {
  const double x = kBreakUsersInset;
  breakUsersAvatar(*this, leftAvatarBtn_, gfx::Rect(x, kBreakUsersInset, kAvatarSize, kAvatarSize))->setUser(user);

  if (!leftNameLabel_) {
    leftNameLabel_ = breakUsersLabel(gfx::Rect(x, kBreakUsersNameTop, kNameMaxWidth, kBreakUsersNameHeight));
    addSubview(leftNameLabel_);
  }
  // A null user gives an empty name, and the icons are then placed from the width measured for
  // that.
  const std::string name = user ? user->displayName() : std::string();
  const double width = breakUsersNameWidth(name);
  leftNameLabel_->setText(name);
  leftNameLabel_->setFrame(gfx::Rect(x, kBreakUsersNameTop, width, kBreakUsersNameHeight));
  // Everything after the name hangs on this edge. A name 40 points wide ends at 46, so the sex
  // icon covers 56 to 66, the sign icon 75 to 89 and the sign label 94 to 144.
  const double end = x + width;

  if (!leftSexImage_) leftSexImage_ = breakUsersImage(*this);
  leftSexImage_->setFrame(gfx::Rect(end + 10, kBreakUsersNameTop, kBreakUsersSexWidth, kBreakUsersSexHeight));
  breakUsersShowSex(*leftSexImage_, info.sex);

  if (!leftStarImage_) leftStarImage_ = breakUsersImage(*this);
  leftStarImage_->setFrame(gfx::Rect(end + 29, kBreakUsersSignTop, kBreakUsersSignSize, kBreakUsersSignSize));
  if (!leftStarLabel_) {
    leftStarLabel_ = breakUsersLabel(gfx::Rect());
    addSubview(leftStarLabel_);
  }
  leftStarLabel_->setFrame(gfx::Rect(end + 48, kBreakUsersSignTop, kBreakUsersSignLabelWidth, kBreakUsersNameHeight));
  breakUsersShowSign(*leftStarImage_, *leftStarLabel_, info.birthday, info.constellation);
}

void BreakUserView::updateRightWithUser(const std::shared_ptr<UserInfo>& user, const DMBreakSpace& info) {
  // All x values of this half are counted back from here, so it must be filled again when the
  // strip's width changes.
  const double right = bounds().width() - kBreakUsersInset;
  breakUsersAvatar(*this, rightAvatarBtn_, gfx::Rect(right - kAvatarSize, kBreakUsersInset, kAvatarSize, kAvatarSize))
      ->setUser(user);

  if (!rightNameLabel_) {
    // This frame only lasts until the measured one is set below.
    rightNameLabel_ = breakUsersLabel(gfx::Rect(right - 100, kBreakUsersNameTop, 100, kBreakUsersNameHeight));
    rightNameLabel_->setTextAlignment(gfx::TextAlignment::Right);
    addSubview(rightNameLabel_);
  }
  const std::string name = user ? user->displayName() : std::string();
  const double width = breakUsersNameWidth(name);
  rightNameLabel_->setText(name);
  rightNameLabel_->setFrame(gfx::Rect(right - width, kBreakUsersNameTop, width, kBreakUsersNameHeight));
  // With a strip of 320 and a name 40 points wide, the name starts at 274, the sex icon covers 250
  // to 260, the sign icon 231 to 245 and the sign label 176 to 226. The gaps are 14, 5 and 5
  // points against 10, 9 and 5 on the left, so the two sets of offsets have to be changed
  // separately.
  const double start = right - width;

  if (!rightSexImage_) rightSexImage_ = breakUsersImage(*this);
  rightSexImage_->setFrame(gfx::Rect(start - 24, kBreakUsersNameTop, kBreakUsersSexWidth, kBreakUsersSexHeight));
  breakUsersShowSex(*rightSexImage_, info.otherSex);

  if (!rightStarImage_) rightStarImage_ = breakUsersImage(*this);
  rightStarImage_->setFrame(gfx::Rect(start - 43, kBreakUsersSignTop, kBreakUsersSignSize, kBreakUsersSignSize));
  if (!rightStarLabel_) {
    rightStarLabel_ = breakUsersLabel(gfx::Rect());
    rightStarLabel_->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(rightStarLabel_);
  }
  rightStarLabel_->setFrame(gfx::Rect(start - 98, kBreakUsersSignTop, kBreakUsersSignLabelWidth, kBreakUsersNameHeight));
  breakUsersShowSign(*rightStarImage_, *rightStarLabel_, info.otherBirthday, info.otherConstellation);
}
