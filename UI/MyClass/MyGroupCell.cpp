/*
 * Shows a group post as a row: avatar, name and date at the top, then text, attachments and a
 * strip of counts, each below the last. updateWithData fills the views and asks for a layout, and
 * layoutSubviews places them. cellHeightForData works out the same stack without a cell, so a
 * change to a gap or size in one must be made in the other, or rows are cut or leave a gap.
 */
#include "UI/MyClass/MyGroupCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/AttentionRateView.h"

BASE_REGISTER_CLASS(MyGroupCell, MsgContentCell)

namespace {

constexpr double kMyGroupInset = 10;
constexpr double kMyGroupAvatar = 60;
constexpr double kMyGroupTextX = 80;
// The text's left edge at 80 plus the 10-point inset on the right; on a 320-point row the column
// is 230 wide.
constexpr double kMyGroupColumnMargin = 90;
constexpr double kMyGroupStrip = 12;

// Items that do not hold a DMEmo are left out.
MsgContentCell::Gifts myGroupGifts(const DMGroupSpace& post) {
  MsgContentCell::Gifts gifts;
  post.emoArray.forEachItem([&](const base::Value& emo) {
    if (auto gift = emo.objectAs<DMEmo>()) gifts.push_back(gift);
  });
  return gifts;
}

// Shared by the height calculation and the layout, so both measure the text with the same font
// size and gifts.
double myGroupTextHeight(const std::string& text, double width, const MsgContentCell::Gifts& gifts) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(text, width, MyGroupCell::kTextFontSize,
                                                                  0, false, gifts);
}

}  // namespace

MyGroupCell::MyGroupCell() : MyGroupCell(kReuseIdentifier) {}
MyGroupCell::MyGroupCell(std::string reuseIdentifier)
    : MsgContentCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
MyGroupCell::~MyGroupCell() = default;

void MyGroupCell::didInit() {
  MsgContentCell::didInit();
  avatarBtn_ = TabrinAvatarButton::create();
  avatarBtn_->custominit();
  contentView().addSubview(avatarBtn_);

  nameLabel_ = ui::Label::create();
  nameLabel_->setTextColor(gfx::Color::brown());
  nameLabel_->setFont(gfx::Font::systemFont(18));
  // Set smaller before it is cut where it meets the date.
  nameLabel_->setAdjustsFontSizeToFitWidth(true);
  nameLabel_->setMinimumFontSize(13);
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(nameLabel_);

  ccsView_ = AttentionRateView::create();
  ccsView_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(ccsView_);

  contentMsgView()->setFont(gfx::Font::systemFont(kTextFontSize));
  contentMsgView()->setMaxnumOfLines(0);
}

// A null post leaves the cell as it was.
void MyGroupCell::updateWithData(const std::shared_ptr<DMGroupSpace>& post) {
  if (!post) return;
  const Gifts gifts = myGroupGifts(*post);
  setEmojArr(gifts);
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  // The test for an empty publisher matters when the current user's id is empty too: the two would
  // compare equal and the post would pass for the user's own.
  setCanNotBeDeleted(post->publisher.empty() || post->publisher != me);

  auto content = post->convertToMContent();
  // An empty content still goes through loadData, so a reused cell is loaded for this post as
  // well.
  if (!content) content = base::make<MContent>();
  // Falls back on the frame while no cell width has been set. The width is narrowed just for
  // loadData and then put back; left narrow, it would shrink by another 90 points with each
  // update.
  const double rowWidth = cellWidth() > 0 ? cellWidth() : frame().size.width;
  const double saved = cellWidth();
  // The block lays itself out at the text column's width.
  setCellWidth(rowWidth - kMyGroupColumnMargin);
  loadData(*content, false, gifts);
  setCellWidth(saved);

  avatarBtn_->setUser(UserInfo::userInfoWithUserID(post->publisher, post->name, post->avatar));
  nameLabel_->setText(post->displayName());
  ccsView_->setShareCount(post->shareCount, post->commentCount, post->commendationCount);
  setNeedsLayout();
}

// maxWidth must be the width the row will really have, as the text wraps by it. A text 40 high
// without attachments gives 50 + 45 + 10 + 12 = 117. With neither text nor attachments it is 72,
// still enough for the avatar, which ends at 70.
double MyGroupCell::cellHeightForData(const DMGroupSpace& post, double maxWidth) {
  double h = kMyGroupInset + 30 + 10;
  const std::string text = post.content();
  if (!text.empty())
    h += myGroupTextHeight(text, maxWidth - kMyGroupColumnMargin, myGroupGifts(post)) + 5;
  const double a = AttachmentView::viewHeightForAttachments(post.contentArray);
  if (a > 0.1) h += a + 5;
  return h + kMyGroupInset + kMyGroupStrip;
}

void MyGroupCell::deleteCell() {
  MsgContentCell::deleteCell();
  Global::sendMessage(kTaskMsgDeleteGroupPost, base::Value(contentId()));
}

void MyGroupCell::layoutSubviews() {
  // The base class lays out first, so the frames set below are the ones that stay.
  MsgContentCell::layoutSubviews();
  const double W = contentView().bounds().size.width;
  const double column = W - kMyGroupColumnMargin;
  avatarBtn_->setFrame(gfx::Rect(kMyGroupInset, kMyGroupInset, kMyGroupAvatar, kMyGroupAvatar));
  dateLabel()->sizeToFit();
  const double dateWidth = dateLabel()->frame().size.width;
  // On a 320-point row a date 60 wide starts at 250, which leaves the name 250 - 5 - 80 = 165
  // points. A very wide date would make this negative, hence the lower bound of 0.
  const double dateX = W - dateWidth - kMyGroupInset;
  dateLabel()->setFrame(gfx::Rect(dateX, kMyGroupInset, dateWidth, 25));
  // The name ends before the date, so a long name never runs into it.
  nameLabel_->setFrame(gfx::Rect(kMyGroupTextX, kMyGroupInset, std::max(0.0, std::min(column, dateX - 5 - kMyGroupTextX)), 30));
  double y = kMyGroupInset + 30 + 10;
  auto& text = *contentMsgView();
  if (!text.contentStr().empty()) {
    const double h = myGroupTextHeight(text.contentStr(), column, emojArr());
    text.setHidden(false);
    text.setFrame(gfx::Rect(kMyGroupTextX, y, column, h));
    y += h + 5;
  } else {
    text.setHidden(true);
  }
  auto& block = *attachmentView();
  if (!block.empty()) {
    block.setHidden(false);
    block.setFrame(gfx::Rect(kMyGroupTextX, y, column, block.frame().size.height));
    y += block.frame().size.height + 5;
  } else {
    block.setHidden(true);
  }
  // y is now below the last visible block, so the strip moves up when text or attachments are
  // missing.
  const gfx::Size strip = ccsView_->sizeToFitWithHeight(kMyGroupStrip);
  ccsView_->setFrame(gfx::Rect(kMyGroupTextX, y, strip.width, strip.height));
}
