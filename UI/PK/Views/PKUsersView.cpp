/*
 * Lays out the strip with both duellists' avatars and names over a partly filled dark background.
 * Each side's update creates its avatar button and name label on first use and afterwards only
 * refreshes their contents. Touches that land on the strip itself are redirected to a nearby
 * avatar by hitTest. PKSendMessageView is a plain view whose construction is also defined here.
 */
#include "UI/PK/Views/PKUsersView.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PKUsersView, ui::View)
BASE_REGISTER_CLASS(PKSendMessageView, ui::View)

namespace {

constexpr double kUsersSideInset = 6;
constexpr double kUsersNameTop = 33;
constexpr double kUsersNameWidth = 100;
constexpr double kUsersNameHeight = 15;
// Both limits count UTF-16 units, so a character outside the basic plane, such as many emoji,
// counts as two.
constexpr std::size_t kUsersWholeNameLimit = 5;
constexpr std::size_t kUsersShortNameLength = 3;

std::shared_ptr<ui::Label> makeUsersNameLabel(const gfx::Rect& frame, gfx::TextAlignment alignment) {
  auto label = ui::Label::create(frame);
  label->setFont(gfx::Font::systemFont(12));
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextColor(gfx::Color::fromRGB255(204, 204, 204));
  label->setTextAlignment(alignment);
  return label;
}

}  // namespace

PKUsersView::PKUsersView() = default;
PKUsersView::PKUsersView(const gfx::Rect& frame) : ui::View(frame) {}
PKUsersView::~PKUsersView() = default;

std::shared_ptr<PKUsersView> PKUsersView::create(const gfx::Rect& frame) { return base::make<PKUsersView>(frame); }

void PKUsersView::didInit() {
  ui::View::didInit();
  setUserInteractionEnabled(true);
  // The avatars' touch areas reach past the strip's bounds.
  setClipsToBounds(false);
  // Must stay clear, because drawRect leaves the top margin unpainted and whatever lies behind the
  // strip shows there.
  setBackgroundColor(gfx::Color::clear());
}

// Lets the normal search decide first and steps in only when it ends at the strip itself, so a
// subview that was really hit keeps its touch.
ui::View* PKUsersView::hitTest(const gfx::Point& point) {
  ui::View* hit = ui::View::hitTest(point);
  if (hit != this) return hit;
  for (TabrinAvatarButton* avatar : {leftAvatarBtn_.get(), rightAvatarBtn_.get()}) {
    // The negative inset enlarges the avatar's frame by kTouchOutset on each side. The left avatar
    // is tested first and would win where the two areas overlap; one not yet created is skipped.
    if (avatar && avatar->frame().insetBy(-kTouchOutset, -kTouchOutset).contains(point)) return avatar;
  }
  return hit;
}

void PKUsersView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  ui::View::drawRect(context, rect);
  const gfx::Rect box = bounds();
  context.setFillColor(gfx::Color::fromRGB255(77, 49, 49));
  // Fills the full width below the top margin. The passed rect is not used to limit the painting.
  context.fillRect(gfx::Rect(box.x(), box.y() + kUsersViewBgTopMargin, box.width(),
                             box.height() - kUsersViewBgTopMargin));
}

// The limit is exclusive: "abcd" has four units and stays whole, while "abcde" has five and
// becomes "abc...".
std::string PKUsersView::displayName(const std::string& name) {
  if (base::utf16Length(name) < kUsersWholeNameLimit) return name;
  return base::format("%@...", base::cutToUtf16Limit(name, kUsersShortNameLength));
}

// May be called again for another user, as the views are reused. A null user empties the name and
// is passed on to the avatar button as it is.
void PKUsersView::updateLeftWithUser(const std::shared_ptr<UserInfo>& user) {
  if (!leftAvatarBtn_) {
    leftAvatarBtn_ = TabrinAvatarButton::create(
        gfx::Rect(kUsersSideInset, kUsersSideInset, kAvatarSize, kAvatarSize));
    addSubview(leftAvatarBtn_);
    // Runs once per button, after it has joined the strip and before it gets its first user; the
    // right side keeps the same order.
    leftAvatarBtn_->custominit();
  }
  if (!leftNameLabel_) {
    leftNameLabel_ = makeUsersNameLabel(
        gfx::Rect(kUsersSideInset, kUsersNameTop, kUsersNameWidth, kUsersNameHeight), gfx::TextAlignment::Left);
    addSubview(leftNameLabel_);
  }
  leftAvatarBtn_->setUser(user);
  leftNameLabel_->setText(user ? displayName(user->displayName()) : std::string());
}

void PKUsersView::updateRightWithUser(const std::shared_ptr<UserInfo>& user) {
  // Positions on this side depend on the width at the first call, so the strip needs its final
  // width by then; later calls move nothing.
  const double width = bounds().width();
  if (!rightAvatarBtn_) {
    rightAvatarBtn_ = TabrinAvatarButton::create(
        gfx::Rect(width - kUsersSideInset - kAvatarSize, kUsersSideInset, kAvatarSize, kAvatarSize));
    addSubview(rightAvatarBtn_);
    rightAvatarBtn_->custominit();
  }
  if (!rightNameLabel_) {
    // With a width of 320 the label covers x 214 to 314. Right alignment then ends the name flush
    // with the avatar's outer edge, mirroring the left side, where both start at 6.
    rightNameLabel_ = makeUsersNameLabel(
        gfx::Rect(width - kUsersSideInset - kUsersNameWidth, kUsersNameTop, kUsersNameWidth, kUsersNameHeight),
        gfx::TextAlignment::Right);
    addSubview(rightNameLabel_);
  }
  rightAvatarBtn_->setUser(user);
  rightNameLabel_->setText(user ? displayName(user->displayName()) : std::string());
  if (waitingLabel_) {
    waitingLabel_->removeFromSuperview();
    waitingLabel_.reset();
  }
}

void PKUsersView::updateRightWithNoChallenger(bool ended) { (void)ended; }

PKSendMessageView::PKSendMessageView() = default;
PKSendMessageView::PKSendMessageView(const gfx::Rect& frame) : ui::View(frame) {}
PKSendMessageView::~PKSendMessageView() = default;
