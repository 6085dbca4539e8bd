/*
 * Fills a reused cell from one comment record and lays it out by hand. updateWithComment stores
 * the content and visibility, and layoutSubviews derives the frames from what the views then hold.
 * cellHeightWithComment works out the row height without a cell, so its sums must match the
 * layout.
 */
#include "UI/PK/Views/PKCommentCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PKCommentCell, MsgContentCell)

namespace {

// Both the row height and the layout measure through this helper, so font size and options cannot
// drift apart between them.
double pkCommentTextHeight(const std::string& text, double width,
                           const MsgContentCell::Gifts& gifts) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(
      text, width, PKCommentCell::kTextFontSize, 0, false, gifts);
}

gfx::Color pkCommentGrey(int level) { return gfx::Color::fromRGB255(level, level, level); }

}  // namespace

PKCommentCell::PKCommentCell() : PKCommentCell(ui::TableViewCellStyle::Default, "PKCommentCell") {}
PKCommentCell::PKCommentCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MsgContentCell(style, std::move(reuseIdentifier)) {}
PKCommentCell::~PKCommentCell() = default;

void PKCommentCell::didInit() {
  MsgContentCell::didInit();
  // Fills both members; the update and layout code uses them without a null check.
  addCommenterViews(avatarBtn_, nameLabel_);

  dateLabel()->setFont(gfx::Font::systemFont(10.5));
  dateLabel()->setTextColor(gfx::Color::gray());
  dateLabel()->setTextAlignment(gfx::TextAlignment::Right);

  replyView_ = makeReplyMarker();
  contentView().addSubview(replyView_);

  contentMsgView()->setFont(gfx::Font::systemFont(kTextFontSize));
  contentMsgView()->setTextColor(pkCommentGrey(102));
  attachmentView()->setHidden(true);

  auto selected = ui::View::create(bounds());
  selected->setBackgroundColor(pkCommentGrey(235));
  setSelectedBackgroundView(selected);
}

// With maxWidth 320 the text column is 320 - 47 - 10 = 263. A text 16 high gives 30 + 5 + 16 + 14
// + 10 = 75 on another user's comment and 61 on one's own. An own comment without text comes to 40
// and is raised to 47. A null comment also gives 47.
double PKCommentCell::cellHeightWithComment(const std::shared_ptr<DMSpaceComments>& comment,
                                            double maxWidth) {
  if (!comment) return kMinHeight;
  double h = kTextTop;
  if (!comment->content().empty()) {
    auto content = comment->convertToMContent();
    h += 5 + pkCommentTextHeight(content->content, maxWidth - kTextX - kInset,
                                 giftsFrom(comment->emoArray));
  }
  if (!isCurrentUser(comment->publisher)) h += kReplyHeight;
  h += kInset;
  return std::max(h, kMinHeight);
}

// A null comment leaves the cell's earlier content as it was.
void PKCommentCell::updateWithComment(const std::shared_ptr<DMSpaceComments>& comment) {
  if (!comment) return;
  const Gifts gifts = giftsFrom(comment->emoArray);
  setEmojArr(gifts);
  const bool mine = isCurrentUser(comment->publisher);
  setCanNotBeDeleted(!mine);
  loadData(*comment->convertToMContent(), false, gifts);

  avatarBtn_->setUser(UserInfo::userInfoWithUserID(comment->publisher, comment->name,
                                                   comment->avatar));
  nameLabel_->setUser(avatarBtn_->user());
  // Kept for deleteCell, which has no comment record at hand.
  spaceId_ = comment->messageId;
  replyView_->setHidden(mine);
  setAnswersCurrentUser(isCurrentUser(comment->reply_userid));
  setNeedsLayout();
}

void PKCommentCell::layoutSubviews() {
  // The base lays out first, so the frames and the hidden attachment set below have the last word.
  MsgContentCell::layoutSubviews();
  const double W = contentView().bounds().size.width;
  avatarBtn_->setFrame(gfx::Rect(kInset, kInset, kAvatarSide, kAvatarSide));
  const gfx::Rect date(W - kInset - 125, 8, 125, 15);
  dateLabel()->setFrame(date);
  nameLabel_->setFrame(gfx::Rect(kTextX, kInset, date.minX() - kInset - kTextX, 15));
  attachmentView()->setHidden(true);

  double y = kTextTop;
  auto& text = *contentMsgView();
  if (text.contentStr().empty()) {
    text.setHidden(true);
  } else {
    const double column = W - kTextX - kInset;
    const double t = pkCommentTextHeight(text.contentStr(), column, emojArr());
    text.setHidden(false);
    text.setFrame(gfx::Rect(kTextX, y, column, t));
    // Moves the marker below the text; without text the marker sits at the text's top, 30.
    y += t + 5;
  }
  if (!replyView_->isHidden()) replyView_->setFrame(gfx::Rect(W - kInset - 40, y, 40, kReplyHeight));
}

// The duel id sent is the one from the last update or setSpaceId.
void PKCommentCell::deleteCell() {
  MsgContentCell::deleteCell();
  avatarBtn_->setNeedsLayout();
  avatarBtn_->layoutIfNeeded();
  sendDeleteComment(spaceId_);
}
