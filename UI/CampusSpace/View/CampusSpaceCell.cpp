/*
 * Fills, measures and lays out a post row. The static functions derive the text, the block's items
 * and the height from the record alone, so a table can ask for a height without a cell.
 * updateWithData takes its text from the same rowTextForData, hands the content to the base cell
 * and stores the block's height, which layoutSubviews later uses to stack the parts. Text and
 * block heights go through two shared helpers on both paths, so a change to the spacing in one
 * path has to be repeated in the other.
 */
#include "UI/CampusSpace/View/CampusSpaceCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ColorAdditions.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/AttentionRateView.h"

BASE_REGISTER_CLASS(CampusSpaceCell, MsgContentCell)

namespace {

// Entries that do not convert to a DMEmo are skipped, so the result can be shorter than emoArray.
MsgContentCell::Gifts giftsOf(const DMPersonalSpace& post) {
  MsgContentCell::Gifts gifts;
  post.emoArray.forEachItem([&](const base::Value& emo) {
    if (auto gift = emo.objectAs<DMEmo>()) gifts.push_back(gift);
  });
  return gifts;
}

// The text's measure as the layout takes it; nothing for no text.
double textHeight(const std::string& text, double width, const MsgContentCell::Gifts& gifts) {
  if (text.empty()) return 0;
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(
      CampusSingleton::clipString(text), width, CampusSpaceCell::kTextFontSize,
      CampusSpaceCell::kTextMaxLines, false, gifts);
}

// The width is cut to whole points before measuring, so 300.7 measures as 300. The row height and
// the stored attachmentHeight_ both come from here and therefore round alike.
double blockHeight(const base::Value& items, double width) {
  return AttachmentView::viewHeightForAttachments(items, AttachmentView::kCaptionHeight, 80,
                                                  std::trunc(width));
}

}  // namespace

CampusSpaceCell::CampusSpaceCell() : CampusSpaceCell(ui::TableViewCellStyle::Default, "CampusSpaceCell") {}
CampusSpaceCell::CampusSpaceCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MsgContentCell(style, std::move(reuseIdentifier)) {}
CampusSpaceCell::~CampusSpaceCell() = default;

int CampusSpaceCell::deleteType() const { return kTaskMsgDeleteCampusPost; }

void CampusSpaceCell::didInit() {
  MsgContentCell::didInit();
  avatarBtn_ = TabrinAvatarButton::create();
  avatarBtn_->custominit();
  contentView().addSubview(avatarBtn_);

  nameLabel_ = TabrinNameLabel::create();
  if (auto* label = nameLabel_->textLabel()) {
    label->setTextColor(gfx::Color::gray());
    label->setFont(gfx::Font::systemFont(17));
    label->setBackgroundColor(gfx::Color::clear());
  }
  contentView().addSubview(nameLabel_);

  campusDescLabel_ = ui::Label::create();
  campusDescLabel_->setTextColor(gfx::Color::gray());
  campusDescLabel_->setFont(gfx::Font::systemFont(13));
  campusDescLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(campusDescLabel_);

  seperatorView_ = ui::View::create();
  seperatorView_->setBackgroundColor(gfx::Color::fromRGB255(231, 231, 231));
  contentView().addSubview(seperatorView_);

  ccsView_ = AttentionRateView::create();
  ccsView_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(ccsView_);

  line_ = ui::View::create();
  line_->setBackgroundColor(gfx::Color::fromRGB255(235, 195, 154));
  contentView().addSubview(line_);

  dateLabel()->setTextColor(ColorAdditions::hexChangeFloat("6a6969"));
  dateLabel()->setFont(gfx::Font::systemFont(11));
  contentMsgView()->setFont(gfx::Font::systemFont(kTextFontSize));
  contentMsgView()->setMaxnumOfLines(kTextMaxLines);

  auto selected = ui::View::create();
  selected->setBackgroundColor(ColorAdditions::hexChangeFloat("eaf3f6"));
  setSelectedBackgroundView(selected);
}

// A share with message "hi", name "Li", publisher "42" and content "yo" becomes "hi//@Li(42)yo".
// When a letter paper is among the items, the text is split: the mention part stays as the row's
// text and the rest becomes the paper's own message. Every item is appended to the list, whatever
// its kind.
std::string CampusSpaceCell::rowTextForData(const DMPersonalSpace& post, base::Value* items) {
  const std::string content = post.content();
  std::string text = post.isShared ? base::format("%s//@%s(%s)%s", post.shareMessage.c_str(),
                                                  post.name.c_str(), post.publisher.c_str(),
                                                  content.c_str())
                                   : content;
  base::Value list = base::Value::array();
  bool letterPaper = false;
  std::string rowText;
  post.contentArray.forEachItem([&](const base::Value& value) {
    list.append(value);
    auto item = value.objectAs<ContentInfo>();
    if (!item || item->contentKind() != ContentInfo::kLetterPaper) return;
    letterPaper = true;
    // The length is given in UTF-16 units, not in bytes: "//@李" counts 4 units but takes 6 bytes
    // in UTF-8.
    const base::Value split = CampusSingleton::getSplitBeginAtStr(
        text, static_cast<int>(base::utf16Length(text)));
    const base::Value mention = split["atConstantStr"];
    const base::Value rest = split["netConstantStr"];
    rowText = mention.isString() ? mention.string() : std::string();
    item->contentMessage = CampusSingleton::clipString(rest.isString() ? rest.string() : "");
  });
  // Without a letter paper nothing was split off, so the row shows the text itself. A shared text
  // is returned whole here, and textHeight clips it when measuring.
  if (!letterPaper) rowText = post.isShared ? text : CampusSingleton::clipString(text);
  if (items) *items = list;
  return rowText;
}

double CampusSpaceCell::cellHeightForData(const std::shared_ptr<DMPersonalSpace>& post,
                                          double maxWidth) {
  if (!post) return 0;
  // These are the offsets layoutSubviews steps through before the text: 10 + 42.5 + 5 + 0.5 + 5 =
  // 63. With a text 40 high and no block the row comes to 63 + 45 + 10 + 12 = 130.
  double h = 10 + kAvatarSide + 5 + 0.5 + 5;
  base::Value items;
  const std::string text = rowTextForData(*post, &items);
  // The 20 is the left plus right inset of the base edgeInset(), which gives the same width as the
  // layout's inner.
  if (!text.empty()) h += textHeight(text, maxWidth - 20, giftsOf(*post)) + 5;
  const double a = blockHeight(items, maxWidth - 20);
  if (a > 0.1) h += a + 5;
  return h + 10 + kStripHeight;
}

void CampusSpaceCell::updateWithData(const std::shared_ptr<DMPersonalSpace>& post) {
  if (!post) return;
  const gfx::EdgeInsets insets = edgeInset();
  // Has to happen before the block is measured below, since that reads cellWidth(). With insets of
  // 10 a width of 320 becomes 300; a second call without a reset would give 280.
  setCellWidth(cellWidth() - insets.left - insets.right);
  const Gifts gifts = giftsOf(*post);
  setEmojArr(gifts);
  // The separate test for an empty publisher matters when the current user id is empty too: the
  // two would compare equal and the post would count as one's own.
  setCanNotBeDeleted(post->publisher != CampusSingleton::sharedInstance()->currentUserID() ||
                     post->publisher.empty());

  base::Value items;
  const std::string text = rowTextForData(*post, &items);
  bool letterPaper = false;
  items.forEachItem([&](const base::Value& value) {
    auto item = value.objectAs<ContentInfo>();
    if (item && item->contentKind() == ContentInfo::kLetterPaper) letterPaper = true;
  });
  auto content = post->convertToMContent();
  // loadData takes the content by reference, so a failed conversion is replaced by an empty
  // object.
  if (!content) content = base::make<MContent>();
  content->content = text;
  // Only a letter paper needs the list from rowTextForData, which has put the split-off text into
  // its message; otherwise the converted content keeps its own attachments.
  if (letterPaper) content->attachmentArr = items;
  loadData(*content, false, gifts);
  attachmentHeight_ =
      attachmentView()->empty() ? 0 : blockHeight(content->attachmentArr, cellWidth());

  auto user = UserInfo::userInfoWithUserID(post->publisher, post->name, post->avatar);
  avatarBtn_->setUser(user);
  // The user is read back from the avatar button rather than taken from the local variable, so
  // name and picture show the same one.
  nameLabel_->setUser(avatarBtn_->user());

  if (auto campus = std::dynamic_pointer_cast<DMCampusSpace>(post))
    campusDescLabel_->setText(campus->schoolName + " " + campus->departName);

  ccsView_->setShareCount(post->shareCount, post->commentCount, post->commendationCount);
  setNeedsLayout();
}

void CampusSpaceCell::deleteCell() {
  MsgContentCell::deleteCell();
  // deleteType() is virtual, so a subclass changes the message sent without overriding this
  // method.
  Global::sendMessage(deleteType(), base::Value(contentId()));
}

// Places the header from the right edge inwards, then stacks the rest downwards with y. For W =
// 320, insets of 10 and a date 60 wide, x1 is 64.5, the date starts at 248 and the school line is
// 171.5 wide, ending at 236, 12 short of the date.
void CampusSpaceCell::layoutSubviews() {
  MsgContentCell::layoutSubviews();
  const gfx::EdgeInsets in = edgeInset();
  const double W = contentView().bounds().size.width;
  avatarBtn_->setFrame(gfx::Rect(in.left, in.top, kAvatarSide, kAvatarSide));
  const double x1 = in.left + 54.5;
  nameLabel_->setFrame(gfx::Rect(x1, in.top, W - x1 - 12, 20));
  const double y2 = in.top + kAvatarSide - 20;
  const double dateWidth = dateLabel()->sizeThatFits(gfx::Size(W, 20)).width;
  dateLabel()->setFrame(gfx::Rect(W - dateWidth - 12, y2, dateWidth, 20));
  campusDescLabel_->setFrame(
      gfx::Rect(x1, y2, std::max(0.0, (W - x1 - 12) - dateWidth - 12), 20));
  double y = in.top + kAvatarSide + 5;
  seperatorView_->setFrame(gfx::Rect(in.left, y, W - in.left - in.right, 0.5));
  y += 5.5;
  const double inner = W - in.left - in.right;
  auto& text = *contentMsgView();
  if (text.contentStr().empty()) {
    // A hidden text leaves y where it is, just as cellHeightForData adds neither height nor gap
    // for an empty text.
    text.setHidden(true);
  } else {
    const double h = textHeight(text.contentStr(), inner, emojArr());
    text.setHidden(false);
    text.setFrame(gfx::Rect(in.left, y, inner, h));
    y += h + 5;
  }
  auto& block = *attachmentView();
  if (block.empty()) {
    block.setHidden(true);
  } else {
    block.setHidden(false);
    block.setFrame(gfx::Rect(in.left, y, inner, block.frame().size.height));
    // The measure the row height counts (the block may add blank space under a letter paper).
    y += attachmentHeight_ + 5;
  }
  // The strip's width depends on its counters, so it is measured first and then set back from the
  // right inset.
  const gfx::Size strip = ccsView_->sizeToFitWithHeight(kStripHeight);
  ccsView_->setFrame(gfx::Rect(W - in.right - strip.width, y, strip.width, strip.height));
  line_->setFrame(gfx::Rect(in.left, bounds().size.height - 4, bounds().size.width - 2 * in.left, 1));
  // Both colours are set again on each pass, so a background changed since didInit is restored
  // here.
  seperatorView_->setBackgroundColor(gfx::Color::fromRGB255(231, 231, 231));
  line_->setBackgroundColor(gfx::Color::fromRGB255(235, 195, 154));
}
