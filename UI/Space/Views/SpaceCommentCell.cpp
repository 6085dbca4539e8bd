/*
 * Shows one comment of a space by adding avatar, name, reply marker and separator to the text,
 * date and attachments of MsgContentCell. updateWithData fills the views and records the
 * attachment height and whether the marker is hidden; layoutSubviews then stacks the pieces from
 * those. cellHeightForData computes the same stack without a cell, so a change to the spacing in
 * one has to be made in the other.
 */
#include "UI/Space/Views/SpaceCommentCell.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/ColorAdditions.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(SpaceCommentCell, MsgContentCell)

namespace {

double textHeight(const std::string& text, double width, const MsgContentCell::Gifts& gifts) {
  // Serves both the row height and the layout, which keeps the font size and options of the two
  // measures equal.
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(
      text, width, SpaceCommentCell::kTextFontSize, 0, false, gifts);
}

}  // namespace

SpaceCommentCell::SpaceCommentCell()
    : SpaceCommentCell(ui::TableViewCellStyle::Default, "SpaceCommentCell") {}
SpaceCommentCell::SpaceCommentCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MsgContentCell(style, std::move(reuseIdentifier)) {}
SpaceCommentCell::~SpaceCommentCell() = default;

void SpaceCommentCell::didInit() {
  // The base class goes first: dateLabel() and contentMsgView(), styled below, belong to it.
  MsgContentCell::didInit();
  addCommenterViews(avatarBtn_, nameLabel_);

  dateLabel()->setFont(gfx::Font::systemFont(10));
  dateLabel()->setTextColor(gfx::Color::gray());
  dateLabel()->setTextAlignment(gfx::TextAlignment::Right);

  floorLB_ = ui::Label::create();
  floorLB_->setFrame(gfx::Rect(120, -2, 50, 25));
  floorLB_->setFont(gfx::Font::systemFont(12));
  floorLB_->setTextColor(gfx::Color::gray());
  floorLB_->setTextAlignment(gfx::TextAlignment::Center);
  floorLB_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(floorLB_);

  replyView_ = makeReplyMarker();
  auto icon = gfx::Image::named("spaceComment_reply");
  auto iconView = ui::ImageView::create(icon);
  // A missing image counts as zero-sized, which gives an empty icon view and not a null access.
  const gfx::Size iconSize = icon ? icon->size() : gfx::Size();
  iconView->setFrame(gfx::Rect(4, (kReplyHeight - iconSize.height) / 2 + 1, iconSize.width,
                               iconSize.height));
  replyView_->addSubview(iconView);
  contentView().addSubview(replyView_);

  contentMsgView()->setFont(gfx::Font::systemFont(kTextFontSize));
  contentMsgView()->setTextColor(ColorAdditions::hexChangeFloat("6D6D6D"));  // 4.5:1 on the page's grey and beige

  auto selected = ui::View::create(bounds());
  selected->setBackgroundColor(ColorAdditions::hexChangeFloat("eaf3f6"));
  setSelectedBackgroundView(selected);

  lineLabel_ = ui::Label::create();
  lineLabel_->setBackgroundColor(gfx::Color::fromRGB255(209, 209, 209).withAlpha(0.3));
  lineLabel_->setUserInteractionEnabled(true);
  contentView().addSubview(lineLabel_);
}

bool SpaceCommentCell::isShowFloor(const DMSpaceComments& comment) {
  // An empty floor and "0" both mean that the comment has no number to show.
  return !comment.floor.empty() && comment.floor != "0";
}

double SpaceCommentCell::cellHeightForData(const std::shared_ptr<DMSpaceComments>& comment,
                                           double maxWidth) {
  if (!comment) return kMinHeight;
  // The starting value is for a comment without text. With text the 10 below stands for the 5
  // above it and the 5 after it, just as layoutSubviews steps y.
  double h = kTop + kNameHeight + 5;
  if (!comment->content().empty()) {
    auto content = comment->convertToMContent();
    h = kTop + kNameHeight + 10 +
        textHeight(content->content, maxWidth - kTextX - kRight, giftsFrom(comment->emoArray));
  }
  const double a = AttachmentView::viewHeightForAttachments(comment->contentArray);
  // A height of 0.1 or less counts as no attachments, so their 5 points of spacing are left out
  // too. updateWithData applies the same limit.
  if (a > 0.1) h += a + 5;
  if (!isCurrentUser(comment->publisher)) h += kReplyHeight;
  // Room for the separator, which layoutSubviews draws 2 below the last piece and 1 high.
  h += 5;
  return std::max(h, kMinHeight);
}

void SpaceCommentCell::updateWithData(const std::shared_ptr<DMSpaceComments>& comment) {
  // A null comment leaves the cell showing what it had.
  if (!comment) return;
  const Gifts gifts = giftsFrom(comment->emoArray);
  setEmojArr(gifts);
  const bool mine = isCurrentUser(comment->publisher);
  // Deleting is open to the comment's writer, to the user publishId() names and to the owner of
  // the space; for the rest it is blocked.
  setCanNotBeDeleted(!(mine || isCurrentUser(publishId()) || isCurrentUser(spaceOwner_)));

  // The block lays its pieces out across the text column.
  const double width = bounds().size.width - kTextX - kRight;
  // A cell that has no size yet would give a negative width, so the former cell width is kept
  // then.
  if (width > 0) setCellWidth(width);
  auto content = comment->convertToMContent();
  loadData(*content, false, gifts);
  const double a = AttachmentView::viewHeightForAttachments(comment->contentArray);
  attachmentHeight_ = a > 0.1 ? a : 0;

  avatarBtn_->setUser(UserInfo::userInfoWithUserID(comment->publisher, comment->name,
                                                   comment->avatar));
  // Takes the user from the avatar button, so picture and name refer to the same one.
  nameLabel_->setUser(avatarBtn_->user());
  // Holds the id of the comment itself, which deleteCell sends later.
  spaceId_ = comment->messageId;
  // One's own comment has no reply marker; cellHeightForData leaves its height out on the same
  // test.
  replyView_->setHidden(mine);
  setAnswersCurrentUser(isCurrentUser(comment->reply_userid));
  if (isShowFloor(*comment)) {
    // The number is put after the text the date label holds at this point: floor "3" adds two
    // spaces and "3楼".
    dateLabel()->setText(
        base::format("%@  %@", dateLabel()->text(), base::format("%@楼", comment->floor)));
  } else {
    floorLB_->setText(std::string());
  }
  setNeedsLayout();
}

void SpaceCommentCell::layoutSubviews() {
  MsgContentCell::layoutSubviews();
  const double W = contentView().bounds().size.width;
  avatarBtn_->setFrame(gfx::Rect(kLeft, kTop, kAvatarSide, kAvatarSide));
  // Ends kRight short of the cell's right edge, where the right-aligned date lines up with the
  // text column.
  const gfx::Rect date(W - kRight - 125, kTop - 2, 125, 15);
  dateLabel()->setFrame(date);
  nameLabel_->setFrame(gfx::Rect(kTextX, kTop, date.minX() - 60, kNameHeight));
  double y = kTop + kNameHeight + 5;
  const double column = W - kTextX - kRight;

  auto& text = *contentMsgView();
  if (text.contentStr().empty()) {
    text.setHidden(true);
  } else {
    // Measured at the present column width, which equals the one in cellHeightForData when the
    // cell is maxWidth wide.
    const double t = textHeight(text.contentStr(), column, emojArr());
    text.setHidden(false);
    text.setFrame(gfx::Rect(kTextX, y, column, t));
    y += t + 5;
  }
  auto& block = *attachmentView();
  if (block.empty()) {
    block.setHidden(true);
  } else {
    block.setHidden(false);
    block.setFrame(gfx::Rect(kTextX, y, column, block.frame().size.height));
    // The measure the row height counts: a voice clip's block is shorter than its rule.
    y += attachmentHeight_ + 5;
  }
  // The hidden flag set in updateWithData decides here; without the marker the separator moves up
  // to follow the text or attachments.
  if (!replyView_->isHidden()) {
    replyView_->setFrame(gfx::Rect(W - 45, y, 40, kReplyHeight));
    lineLabel_->setFrame(gfx::Rect(4, replyView_->frame().maxY() + 2, W - 8, 1));
  } else {
    lineLabel_->setFrame(gfx::Rect(4, y + 2, W - 8, 1));
  }
}

void SpaceCommentCell::deleteCell() {
  MsgContentCell::deleteCell();
  avatarBtn_->setNeedsLayout();
  avatarBtn_->layoutIfNeeded();
  // Sends the id stored by the last updateWithData, so the cell must still be showing the comment
  // that is to go.
  sendDeleteComment(spaceId_);
}
