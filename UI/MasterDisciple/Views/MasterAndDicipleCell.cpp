/*
 * Turns a row of user fields into a UserInfo for a single avatar button, which is built once in
 * didInit and sized from the row's height at each layout.
 */
#include "UI/MasterDisciple/Views/MasterAndDicipleCell.h"

#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(MasterAndDicipleCell, TabrinBaseCell)

MasterAndDicipleCell::MasterAndDicipleCell() = default;
MasterAndDicipleCell::MasterAndDicipleCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TabrinBaseCell(style, std::move(reuseIdentifier)) {}
MasterAndDicipleCell::~MasterAndDicipleCell() = default;

void MasterAndDicipleCell::didInit() {
  TabrinBaseCell::didInit();
  avatarButton_ = TabrinAvatarButton::create();
  avatarButton_->custominit();
  contentView().addSubview(avatarButton_);
}

// Needs didInit to have run, since the button does not exist before it. The three fields are read
// as strings, and the redraw is requested after the new user is set.
void MasterAndDicipleCell::setData(const base::Value& user) {
  avatarButton_->setUser(UserInfo::userInfoWithUserID(user["user_id"].stringValue(), user["name"].stringValue(),
                                                      user["avatar"].stringValue()));
  avatarButton_->setNeedsDisplay();
}

void MasterAndDicipleCell::layoutSubviews() {
  TabrinBaseCell::layoutSubviews();
  // A row 60 points high gives a 50-point square with 5 points free above and below.
  const double side = bounds().height() - 10;
  avatarButton_->setFrame(gfx::Rect(5, 5, side, side));
}
