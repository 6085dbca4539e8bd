/*
 * Fills and lays out one message row on top of MsgContentCell, which supplies the text view, date
 * label and attachment block. A table first asks the static height function, which works from the
 * record alone, then sets the cell's width and hands it the record; the update stores the record,
 * loads the clipped text and the writer, and requests a layout. Height and layout must stay in
 * step: both start the text at the same offset and measure it through one helper with the same
 * font size, line limit and gifts. A change to one side needs the same change on the other, or
 * rows get clipped or gapped.
 */
#include "UI/SingerCompetition/Views/SingerLeaveMessageCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ColorAdditions.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(SingerLeaveMessageCell, MsgContentCell)

namespace singer_leave_cell {
namespace {

// Top inset 10, the name label's height 20 and a gap of 6; the height calculation and the layout
// both start from it.
constexpr double kNameRow = 10 + 20 + 6;  // 36: where the text starts

// Collects the message's DMEmo entries in their order; an entry of another type is skipped, so the
// result can be shorter than emoArray.
MsgContentCell::Gifts giftsOf(const DMPersonalSpace& message) {
  MsgContentCell::Gifts gifts;
  message.emoArray.forEachItem([&](const base::Value& emo) {
    if (auto gift = emo.objectAs<DMEmo>()) gifts.push_back(gift);
  });
  return gifts;
}

// The one place where text is measured, so that the height reserved for the row and the frame set
// in layoutSubviews come from the same settings. The gifts go in too, because they take part in
// the measurement.
double textHeight(const std::string& text, double width, const MsgContentCell::Gifts& gifts) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(text, width, SingerLeaveMessageCell::kTextFontSize,
                                                                  SingerLeaveMessageCell::kTextLines, false, gifts);
}

}  // namespace
}  // namespace singer_leave_cell

SingerLeaveMessageCell::SingerLeaveMessageCell() : SingerLeaveMessageCell(ui::TableViewCellStyle::Default, kIdentifier) {}
SingerLeaveMessageCell::SingerLeaveMessageCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MsgContentCell(style, std::move(reuseIdentifier)) {}
SingerLeaveMessageCell::~SingerLeaveMessageCell() = default;

void SingerLeaveMessageCell::didInit() {
  MsgContentCell::didInit();
  avatarBtn_ = RoundAvatarView::create(gfx::Rect(kInset, kInset, kAvatarSide, kAvatarSide));
  contentView().addSubview(avatarBtn_);

  nameLabel_ = TabrinNameLabel::create();
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  if (auto* label = nameLabel_->textLabel()) {
    label->setFont(gfx::Font::systemFont(17));
    label->setTextColor(gfx::Color::black());
  }
  contentView().addSubview(nameLabel_);

  clockView_ = ui::ImageView::create(gfx::Image::named("pk_clock_end"));
  contentView().addSubview(clockView_);

  dateLabel()->setTextColor(ColorAdditions::hexChangeFloat("6a6969"));
  dateLabel()->setFont(gfx::Font::systemFont(11));

  contentMsgView()->setFont(gfx::Font::systemFont(kTextFontSize));
  contentMsgView()->setTextColor(gfx::Color::gray());
  // The frame holds five lines at most; the rest is cut off.
  contentMsgView()->setClipsToBounds(true);

  const gfx::Color side = gfx::Color::fromRGB255(231, 224, 209);
  leftLine_ = ui::View::create();
  leftLine_->setBackgroundColor(side);
  rightLine_ = ui::View::create();
  rightLine_->setBackgroundColor(side);
  auto dash = gfx::Image::named("telecom_user_detail_cell_dash_line");
  // If the picture can't be loaded the line gets a null image instead of a call through a null
  // pointer.
  bottomLine_ = ui::ImageView::create(dash ? dash->resizable(gfx::EdgeInsets(0, 0, 0, 2)) : nullptr);
  addSubview(leftLine_);
  addSubview(rightLine_);
  addSubview(bottomLine_);

  auto selected = ui::View::create(bounds());
  selected->setBackgroundColor(ColorAdditions::hexChangeFloat("eaf3f6"));
  setSelectedBackgroundView(selected);
  // Comes last because it touches both side lines, which must exist by now.
  userClearStyle(false);
}

// With no text and no attachments the sum is 36 + 10 = 46, which the minimum lifts to 56. A text
// 40 high gives 36 + 45 + 10 = 91. A null message gets the minimum as well. maxWidth has to equal
// the content view's width at layout time, or the text wraps differently there.
double SingerLeaveMessageCell::cellHeightForData(const std::shared_ptr<DMPersonalSpace>& message, double maxWidth) {
  if (!message) return kMinHeight;
  double h = singer_leave_cell::kNameRow;
  // Clipped exactly as in updateWithData, so the measured text is the shown text.
  const std::string text = CampusSingleton::clipString(message->content());
  // 62 is the text's left edge, 52, plus a right margin of 10.
  if (!text.empty()) h += singer_leave_cell::textHeight(text, maxWidth - 62, singer_leave_cell::giftsOf(*message)) + 5;
  const double a = AttachmentView::viewHeightForAttachments(message->contentArray, 20, 80, maxWidth - 20);
  // Heights up to 0.1 count as no attachment block, which avoids comparing a floating-point value
  // with zero.
  if (a > 0.1) h += a;
  h += kInset;
  return std::max(h, kMinHeight);
}

std::shared_ptr<UserInfo> SingerLeaveMessageCell::writerOf(const DMPersonalSpace& message) {
  auto writer = UserInfo::userInfoWithUserID(message.publisher, message.name.empty() ? kUnknownName : message.name,
                                             message.avatar);
  // The default face goes on the row's own record as its picture: the stored message keeps
  // its empty avatar.
  if (message.avatar.empty()) writer->img = gfx::Image::named(kDefaultFace);
  return writer;
}

void SingerLeaveMessageCell::updateWithData(const std::shared_ptr<DMPersonalSpace>& message) {
  if (!message) return;
  leaveMessage_ = message;
  // Reads the width and writes it back 20 smaller, so each update needs the full table width set
  // again beforehand: 320 becomes 300, and a second call without a reset would make it 280.
  setCellWidth(cellWidth() - 2 * kInset);
  const Gifts gifts = singer_leave_cell::giftsOf(*message);
  // Kept on the cell because layoutSubviews measures the text again later and reads the gifts from
  // there.
  setEmojArr(gifts);
  auto content = message->convertToMContent();
  // Replaces the converted body with the clipped one, so the row shows the text that
  // cellHeightForData measured.
  content->content = CampusSingleton::clipString(message->content());
  loadData(*content, false, gifts);

  auto writer = writerOf(*message);
  avatarBtn_->setUser(writer);
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  // The avatar is marked online just for the current user's own messages. The check for an empty
  // id keeps a message without a publisher from matching when there is no current user id.
  avatarBtn_->setIsOnline(!me.empty() && message->publisher == me);
  nameLabel_->setUser(writer);
  setNeedsLayout();
}

// Switches between the framed white row and a transparent one without side lines; the dashed
// bottom line stays in both.
void SingerLeaveMessageCell::userClearStyle(bool clear) {
  leftLine_->setHidden(clear);
  rightLine_->setHidden(clear);
  const gfx::Color back = clear ? gfx::Color::clear() : gfx::Color::white();
  setBackgroundColor(back);
  contentView().setBackgroundColor(back);
}

// The base class handles the deletion first; then the message's id is broadcast under
// deleteType(). A row that holds no record broadcasts nothing.
void SingerLeaveMessageCell::deleteCell() {
  MsgContentCell::deleteCell();
  if (leaveMessage_) Global::sendMessage(deleteType(), base::Value(leaveMessage_->messageId));
}

// The base layout runs first so that the frames set here are the ones that remain. In a content
// view 320 wide the name spans 50 to 222, the clock 230 to 242 and the date 248 to 314.
void SingerLeaveMessageCell::layoutSubviews() {
  MsgContentCell::layoutSubviews();
  const double w = contentView().bounds().width();
  avatarBtn_->setFrame(gfx::Rect(kInset, kInset, kAvatarSide, kAvatarSide));
  nameLabel_->setFrame(gfx::Rect(50, kInset, w - 148, 20));
  clockView_->setFrame(gfx::Rect(w - 90, 14, 12, 12));
  dateLabel()->setFrame(gfx::Rect(w - 72, 14, 66, 12));

  double y = singer_leave_cell::kNameRow;
  auto& text = *contentMsgView();
  if (text.contentStr().empty()) {
    text.setHidden(true);
  } else {
    const double t = singer_leave_cell::textHeight(text.contentStr(), w - 62, emojArr());
    text.setHidden(false);
    text.setFrame(gfx::Rect(kTextX, y, w - 62, t));
    // Moves the attachment block below the text: a text 40 high puts it at 36 + 40 + 5 = 81.
    // Without text, y stays at 36 and the block takes the text's place.
    y += t + 5;
  }
  auto& block = *attachmentView();
  if (block.empty()) {
    block.setHidden(true);
  } else {
    block.setHidden(false);
    // The block keeps the height it already has; just its position and width are set here.
    block.setFrame(gfx::Rect(kTextX, y, w - 62, block.frame().size.height));
  }
  // The lines are subviews of the cell itself, not of the content view, so they are placed by the
  // cell's own bounds.
  const double W = bounds().width();
  const double H = bounds().height();
  leftLine_->setFrame(gfx::Rect(0, 0, 1, H));
  rightLine_->setFrame(gfx::Rect(W - 1, 0, 1, H));
  bottomLine_->setFrame(gfx::Rect(nameLabel_->frame().x(), H - 1, W - nameLabel_->frame().x(), 1));
}
