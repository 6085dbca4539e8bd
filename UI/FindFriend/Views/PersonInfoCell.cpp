/*
 * Builds the subviews of a person row once in didInit and refills them in place afterwards. A fill
 * goes through setPersonInfoWith, which tries a student record first and a recommendation
 * dictionary second; both paths begin with resetRow and then write just the parts they have. The
 * waiting label's hidden flag doubles as the row's state: showWaiting sets it, and functionBtn
 * reads it when the button is made after a fill. didInit has to run before a fill or
 * functionBtn(), because they use the labels without a null check.
 */
#include "UI/FindFriend/Views/PersonInfoCell.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PersonInfoCell, ui::TableViewCell)

namespace {

constexpr double kDetailX = 60;
// The badge and the common-friends count share this x and the same y, so a fill shows one and
// leaves the other hidden.
constexpr double kBadgeX = 145;
constexpr double kRightX = 225;
constexpr const char* kWaitingText = "等待验证";

std::shared_ptr<ui::Label> personCellLabel(const gfx::Rect& frame, const gfx::Font& font, int grey) {
  auto label = ui::Label::create(frame);
  label->setFont(font);
  label->setTextColor(gfx::Color::fromRGB255(grey, grey, grey));
  label->setTextAlignment(gfx::TextAlignment::Left);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

// An absent value becomes empty text, so callers can join or show the result without testing each
// key.
std::string personCellText(const base::Value& value) { return value.isPresent() ? value.stringValue() : std::string(); }

// The student in the form the session's profile parser reads.
base::Value personCellProfile(const DMStudent& student) {
  return base::Value::dictionary({{"data", student.data},
                                  {"fdata", student.fdata},
                                  {"pdata", student.pdata},
                                  {"school_short_name", student.school_short_name}});
}

// Null means the type has no badge. Common friends are absent here because the fill shows a count
// for them instead.
const char* badgeImageName(int type) {
  switch (type) {
    case PersonInfoCell::kCollege: return "find_friend_recommon_college";
    case PersonInfoCell::kDepartment: return "find_friend_recommon_department";
    case PersonInfoCell::kCity: return "find_friend_recommon_city";
    default: return nullptr;
  }
}

}  // namespace

PersonInfoCell::PersonInfoCell() = default;
PersonInfoCell::PersonInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
PersonInfoCell::~PersonInfoCell() = default;

void PersonInfoCell::didInit() {
  ui::TableViewCell::didInit();
  ui::View& content = contentView();

  headImage_ = ui::ImageView::create(gfx::Rect(10, 10, 40, 40));
  headImage_->setBackgroundColor(gfx::Color::white());
  headImage_->layer().setCornerRadius(1);
  headImage_->layer().setBorderWidth(0.8);
  headImage_->layer().setBorderColor(gfx::Color::fromRGB255(220, 220, 220));
  headImage_->setImage(gfx::Image::named("defaultAvatar"));
  content.addSubview(headImage_);

  nameLabel_ = TabrinNameLabel::create(gfx::Rect(kDetailX, 8, 95, 20));
  nameLabel_->textLabel()->setFont(gfx::Font::boldSystemFont(14));
  nameLabel_->textLabel()->setTextColor(gfx::Color::gray());
  nameLabel_->textLabel()->setTextAlignment(gfx::TextAlignment::Left);
  nameLabel_->textLabel()->setBackgroundColor(gfx::Color::clear());
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(nameLabel_);

  school_ = personCellLabel(gfx::Rect(kDetailX, 28, 160, 30), gfx::Font::boldSystemFont(14), 102);
  content.addSubview(school_);

  cityImage_ = ui::ImageView::create(gfx::Rect(kBadgeX, 8, 35, 18));
  cityImage_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(cityImage_);

  commonCountLabel_ = personCellLabel(gfx::Rect(kBadgeX, 8, 75, 18), gfx::Font::systemFont(14), 102);
  content.addSubview(commonCountLabel_);

  waitConfirmLabel_ = personCellLabel(gfx::Rect(kRightX, 15, 65, 30), gfx::Font::systemFont(14), 102);
  waitConfirmLabel_->setText(kWaitingText);
  content.addSubview(waitConfirmLabel_);

  auto line = ui::ImageView::create(gfx::Image::named("find_frend_lineSep"));
  line->setBackgroundColor(gfx::Color::clear());
  line->setAlpha(0.7);
  setLineImage(std::move(line));

  // Comes last because resetRow dereferences the labels and image views made above. It also gives
  // a new cell the same blank state as a reused one.
  resetRow();
}

void PersonInfoCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (lineImage_) lineImage_->setFrame(gfx::Rect(5, kRowHeight - 1, frame().width() - 45, 1.5));
}

const std::shared_ptr<ui::Button>& PersonInfoCell::functionBtn() {
  if (!functionBtn_) {
    functionBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(kRightX, 15, 55, 30));
    functionBtn_->setBackgroundImage(gfx::Image::named("find_friend_add"), ui::kControlStateNormal);
    functionBtn_->setBackgroundImage(gfx::Image::named("find_friend_add_focus"), ui::kControlStateHighlighted);
    functionBtn_->setBackgroundColor(gfx::Color::clear());
    functionBtn_->setTag(tag());
    // The row may already have been filled as waiting, so a button made late takes its visibility
    // from the label. The two occupy the same place and must not show together.
    functionBtn_->setHidden(!waitConfirmLabel_->isHidden());
    contentView().addSubview(functionBtn_);
  }
  return functionBtn_;
}

void PersonInfoCell::setFunctionBtn(std::shared_ptr<ui::Button> button) {
  // Passing the current button again changes nothing. Another one replaces it in the content view,
  // and null just removes the old one.
  if (functionBtn_ == button) return;
  if (functionBtn_) functionBtn_->removeFromSuperview();
  functionBtn_ = std::move(button);
  if (functionBtn_) contentView().addSubview(functionBtn_);
}

void PersonInfoCell::setLineImage(std::shared_ptr<ui::ImageView> line) {
  if (lineImage_ == line) return;
  if (lineImage_) lineImage_->removeFromSuperview();
  lineImage_ = std::move(line);
  if (lineImage_) {
    contentView().addSubview(lineImage_);
    // The frame is set in layoutSubviews alone, so a new line has no proper place until a layout
    // pass runs.
    setNeedsLayout();
  }
}

void PersonInfoCell::resetRow() {
  nameLabel_->setUser(nullptr);
  loadAvatar("");
  school_->setText("");
  cityImage_->setImage(nullptr);
  cityImage_->setHidden(true);
  commonCountLabel_->setText("");
  commonCountLabel_->setHidden(true);
  // Hides the waiting label and brings back the action button if one exists. The student path
  // relies on this, as it never calls showWaiting itself.
  showWaiting(false);
}

// An empty path still starts a load, with an empty URL and the default avatar as placeholder;
// resetRow uses that to displace the previous person's picture.
void PersonInfoCell::loadAvatar(const std::string& path) {
  // Every load drops the view's earlier one: a late picture of the previous person never
  // lands on this row.
  avatarURL_ = path.empty() ? std::string() : CampusSingleton::convertNeedPath(path);
  ButtonImageLoader::setImageWithURL(*headImage_, avatarURL_, gfx::Image::named("defaultAvatar"));
}

void PersonInfoCell::showWaiting(bool waiting) {
  waitConfirmLabel_->setHidden(!waiting);
  // The button is made on first use, so it may not exist yet; functionBtn() then catches up from
  // the label.
  if (functionBtn_) functionBtn_->setHidden(waiting);
}

std::string PersonInfoCell::personDetail(const base::Value& info) {
  const std::string school = personCellText(info["school_name"]);
  if (info["type"].intValue() == kFromAddressBook) return base::format("通讯录 %s", school.c_str());
  // The space stays even when a part is missing: no province and school "A" give " A".
  return base::format("%s %s", personCellText(info["province"]).c_str(), school.c_str());
}

std::string PersonInfoCell::commonFriendsText(int count) {
  // 99 gives "99共同好友" and 100 gives "99+共同好友", which keeps the text within its narrow label.
  return count >= 100 ? std::string("99+共同好友") : base::format("%d共同好友", count);
}

void PersonInfoCell::setPersonInfoWith(const base::Value& info) {
  if (auto student = info.objectAs<DMStudent>()) {
    resetRow();
    nameLabel_->setUser(student);
    loadAvatar(student->avatar);
    // The record's raw fields go through the session's parser, and the last entry of "sdatas"
    // supplies the school shown. With three entries that is index 2; with none the line stays
    // blank, and the count test keeps the index from going below zero.
    const base::Value schools = CampusSingleton::parseStudentDataToDic(personCellProfile(*student))["sdatas"];
    if (schools.isArray() && schools.count() > 0) {
      school_->setText(personCellText(schools[schools.count() - 1]["school_name"]));
    }
    return;
  }
  // Checked before the reset, so an unsupported value leaves the row's present content alone.
  if (!info.isDictionary()) return;
  resetRow();
  // Without a name the label keeps the blank user from resetRow, while the avatar and the detail
  // line are still filled.
  if (info["name"].isPresent()) {
    nameLabel_->setUser(UserInfo::userInfoWithUserID(personCellText(info["id"]), info["name"].stringValue(),
                                                     personCellText(info["avatar"])));
  }
  loadAvatar(personCellText(info["avatar"]));
  school_->setText(personDetail(info));

  const int type = info["type"].intValue();
  if (type == kCommonFriends) {
    commonCountLabel_->setText(commonFriendsText(info["count"].intValue()));
    commonCountLabel_->setHidden(false);
  } else {
    const char* badge = badgeImageName(type);
    // A type without a badge, such as an address-book contact, clears the image, so the visible
    // view draws nothing.
    cityImage_->setImage(badge ? gfx::Image::named(badge) : nullptr);
    cityImage_->setHidden(false);
  }
  showWaiting(info["waitConfirm"].boolValue());
}
