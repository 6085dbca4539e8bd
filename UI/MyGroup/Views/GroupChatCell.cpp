/*
 * Turns a stored group chat row into the content the personal-message cell knows how to draw, and
 * adds the sender's name. setData copies the row's columns into an MContent, lets the base class
 * load it, decides whose line it is and then lays it out. getCellHeight is static and works from
 * the row alone, so a height can be had without a cell. It must read the same columns and text
 * width as setData, or the height would not match the drawn line.
 */
#include "UI/MyGroup/Views/GroupChatCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/PersonalMessage/Views/PMAttachmentView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupChatCell, PersonalMessageCell)

namespace {

// A missing column reads as an empty string, so callers need no presence checks of their own.
std::string text(const base::Value& row, const char* key) {
  const base::Value v = row[key];
  return v.isPresent() ? v.stringValue() : std::string();
}

// Shared by setData and getCellHeight, so the attachments measured are the ones drawn.
base::Value itemsOf(const base::Value& row) {
  base::Value items = base::Value::array();
  for (const auto& item : ContentInfo::parseAttachment(text(row, "_groups_chat_attachment"))) {
    items.append(base::Value(item));
  }
  return items;
}

}  // namespace

GroupChatCell::GroupChatCell() = default;
GroupChatCell::GroupChatCell(ui::TableViewCellStyle style, std::string reuseIdentifier, double width)
    : PersonalMessageCell(style, std::move(reuseIdentifier), width) {}
GroupChatCell::~GroupChatCell() = default;

void GroupChatCell::didInit() {
  PersonalMessageCell::didInit();
  userName_ = ui::Label::create();
  userName_->setFont(gfx::Font::systemFont(12));
  userName_->setTextColor(gfx::Color::gray());
  userName_->setBackgroundColor(gfx::Color::clear());
  userName_->setAdjustsFontSizeToFitWidth(true);
  userName_->setMinimumFontSize(10);
  addSubview(userName_);
}

void GroupChatCell::setData(const base::Value& row) {
  row_ = row;
  setCanNotBeDeleted(true);

  MContent content;
  // Mentions stay in a group line's text.
  content.content = text(row, "_groups_chat_text");
  content.attachmentArr = itemsOf(row);
  content.time = text(row, "_groups_chat_time");
  content.status = text(row, "_groups_chat_status");
  content.contentId = text(row, "_groups_chat_message");

  // The width is fixed before the content is loaded and equals the one getCellHeight measures the
  // text with. The height starts at 0.
  contentMsgView()->setFrame(gfx::Rect(0, 0, kTextWidth, 0));

  // A row without a publisher counts as another member's line. The emptiness test below keeps it
  // from matching a current user id that is empty too.
  const std::string publisher = text(row, "_groups_chat_publisher");
  setAvatarUser(UserInfo::userInfoWithUserID(publisher, text(row, "_groups_chat_name"),
                                             text(row, "_groups_chat_avatar")));
  userName_->setText(text(row, "_groups_chat_name"));
  setEmojArr(DMEmo::generateDMemoArray(text(row, "_groups_chat_special_emo")));
  loadData(content, false, emojArr());
  // A line of the user's own sent from another device is still the user's.
  setIsMySelf(!publisher.empty() && publisher == CampusSingleton::sharedInstance()->currentUserID());
  // Comes last, since it needs the side chosen just above and places the name by the avatar's
  // frame.
  setLayout(isMySelf());
}

void GroupChatCell::setLayout(bool mine) {
  PersonalMessageCell::setLayout(mine);
  // The label is created after the base didInit returns, so a layout requested before that stops
  // here.
  if (!userName_) return;
  // A zero frame alone still draws the text (nothing clips it).
  userName_->setHidden(mine);
  if (mine) {
    userName_->setFrame(gfx::Rect());
    return;
  }
  const gfx::Rect avatar = avatarButton().frame();
  // An avatar 40 wide at x 5 gives a label 48 wide starting at 0.2, so the name reaches a little
  // past the picture on both sides.
  const double width = 1.2 * avatar.width();
  userName_->setTextAlignment(gfx::TextAlignment::Center);
  userName_->setFrame(gfx::Rect(avatar.minX() - 0.1 * width, avatar.height() + 10, width, 20));
}

double GroupChatCell::getCellHeight(const base::Value& row, double) {
  const double A = PMAttachmentView::viewHeightForAttachments(itemsOf(row));
  const double H = TTTabrinStyledTextLabel::getContentViewHeightWithContent(
      text(row, "_groups_chat_text"), kTextWidth, 16, 0, false,
      DMEmo::generateDMemoArray(text(row, "_groups_chat_special_emo")));
  return A + H + 60;
}
