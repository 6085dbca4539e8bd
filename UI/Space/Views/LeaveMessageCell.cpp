/*
 * Fills, lays out and measures one guest-book message. didInit builds the subviews once,
 * updateWithData stores the record and loads it into them, and layoutSubviews stacks text,
 * attachment block and counter strip downwards from y = 63. cellHeightForData works without a cell
 * and has to repeat that stacking from the record alone, so a change to a gap or size in one
 * belongs in the other too. Both take the text height from leaveTextHeight.
 */
#include "UI/Space/Views/LeaveMessageCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ColorAdditions.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/AttentionRateView.h"

BASE_REGISTER_CLASS(LeaveMessageCell, MsgContentCell)

namespace {

// The thin line sits at 10 + 42.5 + 5 = 57.5 and is 0.5 thick, so the text starts 5 below it, at
// 63. layoutSubviews writes the 57.5 out by itself, so it has to move along with this sum.
constexpr double kLeaveHeaderHeight = 10 + 42.5 + 5 + 0.5 + 5;  // 63: author row and line
constexpr double kLeaveStripHeight = 12;

MsgContentCell::Gifts leaveGiftsOf(const DMPersonalSpace& message) {
  MsgContentCell::Gifts gifts;
  message.emoArray.forEachItem([&](const base::Value& emo) {
    // Items that do not convert to a DMEmo are skipped, so the result may be shorter than
    // emoArray.
    if (auto gift = emo.objectAs<DMEmo>()) gifts.push_back(gift);
  });
  return gifts;
}

// An empty id is refused first; otherwise a message without a publisher would count as the user's
// own whenever the current user id is empty too.
bool leaveIsMe(const std::string& userID) {
  return !userID.empty() && userID == CampusSingleton::sharedInstance()->currentUserID();
}

// The one text measure for row height and layout: font size, five-line limit and gifts are the
// same in both, and just text and width come from the caller.
double leaveTextHeight(const std::string& text, double width, const MsgContentCell::Gifts& gifts) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(text, width, LeaveMessageCell::kTextFontSize,
                                                                  LeaveMessageCell::kTextLines, false, gifts);
}

}  // namespace

LeaveMessageCell::LeaveMessageCell() : LeaveMessageCell(ui::TableViewCellStyle::Default, "LeaveMessageCell") {}
LeaveMessageCell::LeaveMessageCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MsgContentCell(style, std::move(reuseIdentifier)) {}
LeaveMessageCell::~LeaveMessageCell() = default;

void LeaveMessageCell::didInit() {
  MsgContentCell::didInit();
  avatarBtn_ = RoundAvatarView::create(gfx::Rect(kInset, kInset, kAvatarSide, kAvatarSide));
  contentView().addSubview(avatarBtn_);

  nameLabel_ = TabrinNameLabel::create();
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  if (auto* label = nameLabel_->textLabel()) {
    label->setFont(gfx::Font::systemFont(17));
    label->setTextColor(gfx::Color::gray());
  }
  contentView().addSubview(nameLabel_);

  dateLabel()->setTextColor(ColorAdditions::hexChangeFloat("6a6969"));
  dateLabel()->setFont(gfx::Font::systemFont(11));

  contentMsgView()->setFont(gfx::Font::systemFont(kTextFontSize));
  contentMsgView()->setTextColor(gfx::Color::gray());
  // The frame holds five lines at most; the rest is cut off.
  contentMsgView()->setClipsToBounds(true);

  seperatorView_ = ui::View::create(gfx::Rect());
  seperatorView_->setBackgroundColor(gfx::Color::fromRGB255(231, 231, 231));
  contentView().addSubview(seperatorView_);

  line_ = ui::View::create(gfx::Rect());
  line_->setBackgroundColor(gfx::Color::fromRGB255(235, 195, 154));
  contentView().addSubview(line_);

  ccsView_ = AttentionRateView::create(AttentionRateView::kCommentsOnly);
  ccsView_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(ccsView_);

  auto selected = ui::View::create(bounds());
  selected->setBackgroundColor(ColorAdditions::hexChangeFloat("eaf3f6"));
  setSelectedBackgroundView(selected);
}

// Example: a text 40 high and a block 80 high give 63 + (40 + 5) + (80 + 5) + 10 + 12 = 215.
// Without a record the result is the bare header, 63.
double LeaveMessageCell::cellHeightForData(const std::shared_ptr<DMPersonalSpace>& message, double maxWidth) {
  if (!message) return kLeaveHeaderHeight;
  const double w = maxWidth - 2 * kInset;
  // clipString never gives nil: a message without text still counts the gap after its text.
  double h = kLeaveHeaderHeight +
             leaveTextHeight(CampusSingleton::clipString(message->content()), w, leaveGiftsOf(*message)) + 5;
  // The width is the one left between the insets, 300 for a table of 320. A block of practically
  // no height adds neither itself nor its gap of 5.
  const double a = AttachmentView::viewHeightForAttachments(message->contentArray, 20, 80, w);
  if (a > 0.1) h += a + 5;
  return h + kInset + kLeaveStripHeight;
}

// A null message returns at once, so the cell keeps showing what it held before. The name and
// avatar filled in below are written into the shared record itself, so its other holders see them
// too.
void LeaveMessageCell::updateWithData(const std::shared_ptr<DMPersonalSpace>& message) {
  if (!message) return;
  // A message the user has just written may lack the writer's name and avatar; nobody else's
  // is filled from the user's own profile.
  if (leaveIsMe(message->publisher)) {
    const base::Value student = CampusSingleton::sharedInstance()->student();
    if (message->name.empty()) message->name = student["name"].stringValue();
    if (message->avatar.empty()) message->avatar = student["avatar"].stringValue();
  }
  leaveMessage_ = message;
  // Narrows the stored width in place: 320 becomes 300. A second call without setting cellWidth
  // again would narrow it to 280, which is why the full width has to be set before each update.
  setCellWidth(cellWidth() - 2 * kInset);
  const Gifts gifts = leaveGiftsOf(*message);
  setEmojArr(gifts);
  auto content = message->convertToMContent();
  // Replaces the converted text by the clipped one, the same string that cellHeightForData
  // measures.
  content->content = CampusSingleton::clipString(message->content());
  // The flag is negative: it is false, and deleting possible, when the user is the publisher or
  // the owner.
  setCanNotBeDeleted(!(leaveIsMe(message->publisher) || leaveIsMe(message->owner)));
  loadData(*content, false, gifts);

  auto writer = UserInfo::userInfoWithUserID(message->publisher, message->name, message->avatar);
  avatarBtn_->setUser(writer);
  if (leaveIsMe(message->publisher)) avatarBtn_->setIsOnline(true);
  nameLabel_->setUser(writer);
  ccsView_->setShareCount(message->shareCount, message->commentCount, message->commendationCount);
  setNeedsLayout();
}

int LeaveMessageCell::deleteType() const { return kSpaceMsgDeleteGuestBookMessage; }

void LeaveMessageCell::deleteCell() {
  // The base class handles the deletion first, then the message id is broadcast. A cell that has
  // not been filled yet sends nothing.
  MsgContentCell::deleteCell();
  if (leaveMessage_) Global::sendMessage(deleteType(), base::Value(leaveMessage_->messageId));
}

void LeaveMessageCell::layoutSubviews() {
  MsgContentCell::layoutSubviews();
  const double W = contentView().bounds().size.width;
  avatarBtn_->setFrame(gfx::Rect(kInset, kInset, kAvatarSide, kAvatarSide));
  nameLabel_->setFrame(gfx::Rect(kInset + 54.5, kInset, W - kInset - 54.5 - 12, 20));
  auto& date = *dateLabel();
  date.sizeToFit();
  // The date is sized to its text first because its x depends on that width: its right edge stays
  // 12 from the row's edge. With y = 10 + 42.5 - 20 = 32.5 and height 20 it ends level with the
  // avatar, at 52.5.
  date.setFrame(gfx::Rect(W - date.frame().width() - 12, kInset + kAvatarSide - 20, date.frame().width(), 20));
  seperatorView_->setFrame(gfx::Rect(kInset, 57.5, W - 2 * kInset, 0.5));

  // y is the running top of the next part. A hidden part leaves it alone, so the parts below move
  // up; a visible one adds its height and a gap of 5.
  double y = kLeaveHeaderHeight;
  auto& text = *contentMsgView();
  if (text.contentStr().empty()) {
    text.setHidden(true);
  } else {
    const double t = leaveTextHeight(text.contentStr(), W - 2 * kInset, emojArr());
    text.setHidden(false);
    text.setFrame(gfx::Rect(kInset, y, W - 2 * kInset, t));
    y += t + 5;
  }
  auto& block = *attachmentView();
  if (block.empty()) {
    block.setHidden(true);
  } else {
    block.setHidden(false);
    // Just position and width are set here; the block keeps the height it already has.
    block.setFrame(gfx::Rect(kInset, y, W - 2 * kInset, block.frame().size.height));
    y += block.frame().size.height + 5;
  }
  // The strip is sized before it is placed, since its width decides the x that puts its right edge
  // on the inset.
  const gfx::Size strip = ccsView_->sizeToFitWithHeight(kLeaveStripHeight);
  ccsView_->setFrame(gfx::Rect(W - kInset - strip.width, y, strip.width, strip.height));
  line_->setFrame(gfx::Rect(kInset, bounds().height() - 4, bounds().width() - 2 * kInset, 1));
}
