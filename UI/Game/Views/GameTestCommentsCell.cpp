/*
 * Shows a comment as a left-hand bubble by borrowing the chat row's subviews. setData copies the
 * comment into an MContent, passes it to the inherited loadData and then calls setLayout, which
 * places avatar, text, attachments, bubble and date from the measured text height. getCellHeight
 * does the same sum without a cell, so its constants must follow any change to the frames in
 * setLayout.
 */
#include "UI/Game/Views/GameTestCommentsCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/PersonalMessage/Views/PMAttachmentView.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GameTestCommentsCell, PersonalMessageCell)

namespace {

constexpr double kGameCommentFontSize = 16;
constexpr double kGameCommentAvatarSide = 36;
constexpr double kGameCommentMargin = 15;

// Shared by setLayout and getCellHeight, so that the row is measured with the width, font size and
// gifts it is laid out with.
double gameCommentTextHeight(const std::string& text, const MsgContentCell::Gifts& gifts) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(
      text, PersonalMessageCell::kTextWidth, kGameCommentFontSize, 0, false, gifts);
}

}  // namespace

GameTestCommentsCell::GameTestCommentsCell() = default;
GameTestCommentsCell::GameTestCommentsCell(ui::TableViewCellStyle style, std::string reuseIdentifier, double width)
    : PersonalMessageCell(style, std::move(reuseIdentifier), width) {}
GameTestCommentsCell::~GameTestCommentsCell() = default;

void GameTestCommentsCell::setData(const std::shared_ptr<DMSpaceComments>& comment,
                                   const std::shared_ptr<UserInfo>& user) {
  if (!comment) return;
  contentView().setBackgroundColor(gfx::Color::clear());
  // Set before loadData and setLayout, as both are given these gifts; without them the text would
  // be measured as if it had none.
  setEmojArr(giftsFrom(comment->emoArray));
  setCanNotBeDeleted(true);

  MContent content;
  content.content = comment->content();
  // Anything but an array counts as no attachments, the same rule getCellHeight applies.
  content.attachmentArr = comment->contentArray.isArray() ? comment->contentArray : base::Value::array();
  content.time = comment->time();
  content.status = comment->status;
  content.contentId = comment->commentId;

  contentMsgView()->setFrame(gfx::Rect(0, 0, kTextWidth, 0));
  avatarButton().setUser(user);
  // A comment that answers the current user stands out; any other one is clear again on reuse.
  setAnswersCurrentUser(isCurrentUser(comment->reply_userid));

  loadData(content, false, emojArr());
  // Comes after loadData because it measures the text view's content and reads the attachment
  // strip's size.
  setLayout(false);
}

// The flag is ignored: a comment sits on the left whoever wrote it.
void GameTestCommentsCell::setLayout(bool) {
  // Only the bubble, text, attachments and date of the chat row are used here.
  acceptBtn().setHidden(true);
  rejectBtn().setHidden(true);
  tipLB().setText(std::string());
  tipLB().setFrame(gfx::Rect());
  contentBgView().setHidden(true);

  const gfx::Rect avatar(kGameCommentMargin, kGameCommentMargin, kGameCommentAvatarSide, kGameCommentAvatarSide);
  avatarButton().setFrame(avatar);

  auto& text = *contentMsgView();
  const double textHeight = gameCommentTextHeight(text.contentStr(), emojArr());
  // The avatar ends at 15 + 36 = 51, so the text starts at 68.5, 10 pt inside the bubble's left
  // edge at 58.5.
  const double textX = avatar.maxX() + 17.5;
  text.setFrame(gfx::Rect(textX, 30, kTextWidth, textHeight));

  auto& strip = *attachmentView();
  const gfx::Size stripSize = strip.frame().size;
  // Only the position changes; the strip keeps the size it already had.
  strip.setFrame(gfx::Rect(textX, text.frame().maxY(), stripSize.width, stripSize.height));

  auto& date = *dateLabel();
  date.setTextAlignment(gfx::TextAlignment::Right);

  // The bubble is as wide as the first text line, or the strip if that is wider and has a height,
  // but not below kMinContentWidth.
  double w = text.calculateFirstLineWith();
  if (stripSize.height != 0 && stripSize.width > w) w = stripSize.width;
  w = std::max(w, kMinContentWidth);

  const auto image = gfx::Image::named("pm_otherBubble");
  bubbleView().setImage(image ? image->stretchable(std::trunc(image->size().width / 2 - 1), 20) : nullptr);
  const gfx::Rect bubble(avatar.minX() + kGameCommentAvatarSide + 7.5, kGameCommentMargin, w + 30,
                         textHeight + stripSize.height + 30);
  bubbleView().setFrame(bubble);

  // Under the bubble, ending with the row (its height leaves 30 pt below the text).
  date.setFrame(gfx::Rect(bubble.maxX() - 100, strip.frame().maxY() + 10, 100, 20));
}

double GameTestCommentsCell::getCellHeight(const DMSpaceComments& comment, double) {
  const base::Value items = comment.contentArray.isArray() ? comment.contentArray : base::Value::array();
  const double attachments = items.count() > 0 ? PMAttachmentView::viewHeightForAttachments(items) : 0;
  // The 60 is the 30 above the text, the 10 gap and the 20 of the date: text 40 and attachments 50
  // put the date's end at 30 + 40 + 50 + 10 + 20 = 150, which is 40 + 50 + 60.
  return attachments + gameCommentTextHeight(comment.content(), giftsFrom(comment.emoArray)) + 60;
}
