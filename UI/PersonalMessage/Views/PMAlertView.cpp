/*
 * Replaces the base card's avatar with a framed, tilted one and fills the card from a request row.
 * didInit must run first, because setAlterView writes to the avatar button made there. The short
 * setAlterView looks up a localized title format and passes it to the longer one, which does all
 * the filling.
 */
#include "UI/PersonalMessage/Views/PMAlertView.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PMAlertView, AdvanceTabrinAlertVIew)

PMAlertView::PMAlertView() = default;
PMAlertView::PMAlertView(const gfx::Rect& frame) : AdvanceTabrinAlertVIew(frame) {}
PMAlertView::~PMAlertView() = default;

std::shared_ptr<PMAlertView> PMAlertView::create(const gfx::Rect& frame) {
  return base::make<PMAlertView>(frame);
}

void PMAlertView::didInit() {
  AdvanceTabrinAlertVIew::didInit();
  // The base's plain avatar goes; ours shows the sender's picture in the frame.
  if (avatarButton_) avatarButton_->removeFromSuperview();
  // The avatar button takes its size from the frame picture, so the two coincide whatever the
  // picture's size.
  auto bound = ui::ImageView::create(gfx::Image::named("avatar_bound"));
  const gfx::Size size = bound->frame().size;
  pmAvatarButton_ = TabrinAvatarButton::create(gfx::Rect(15, 15, size.width, size.height));
  pmAvatarButton_->addSubview(bound);
  alter_->addSubview(pmAvatarButton_);
  // The angle is in radians, a tenth of pi or 18 degrees. The frame picture is a subview of the
  // button, so it turns with the avatar.
  pmAvatarButton_->setTransform(gfx::AffineTransform::makeRotation(kTilt));
  setAvatarButton(pmAvatarButton_);
}

void PMAlertView::setAlterView(const base::Value& row) {
  setAlterView(row, base::Bundle::localizedString("add smb as friend", "加%@为好友"));
}

void PMAlertView::setAlterView(const base::Value& row, const std::string& titleFormat) {
  // With the format "加%@为好友" and the name "Li" the title reads "加Li为好友".
  title().setText(base::format(titleFormat, row["_friends_name"].stringValue()));
  content().setText(row["_personal_messages_text"].stringValue());
  pmAvatarButton_->setUser(UserInfo::userInfoWithUserID(row["_friends_friend"].stringValue(),
                                                        row["_friends_name"].stringValue(),
                                                        row["_friends_avatar"].stringValue()));
  // Keeps the whole row, not just the fields shown, for whoever handles the answer.
  setDataDic(row);
}
