/*
 * Builds and refills the parts of a message row: styled text, attachments, a date or status line
 * and a spinner. didInit() creates the views once, and loadData() then sets each of them again for
 * every record, because a reused cell still shows its previous row. The content id kept by
 * loadData() is what sendDeleteComment() later sends. The remaining helpers make or tint views and
 * convert data, and leave positioning to their callers.
 */
#include "UI/Common/Cells/MsgContentCell.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ColorAdditions.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"

BASE_REGISTER_CLASS(MsgContentCell, TabrinBaseCell)

namespace {

// Entries that are not ContentInfo objects are skipped, so a mixed list is fine.
bool hasLetterPaper(const base::Value& attachments) {
  bool found = false;
  attachments.forEachItem([&](const base::Value& value) {
    auto item = value.objectAs<ContentInfo>();
    if (item && item->contentKind() == ContentInfo::kLetterPaper) found = true;
  });
  return found;
}

}  // namespace

MsgContentCell::MsgContentCell() = default;
MsgContentCell::MsgContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TabrinBaseCell(style, std::move(reuseIdentifier)) {}

MsgContentCell::~MsgContentCell() {
  // A cell of the class going away ends the class's delete mode.
  if (!className_.empty()) {
    // The key is the class name, so the entry is shared by all cells of that class and the removal
    // affects them together.
    CampusSingleton::sharedInstance()->cellStatusDictionary().removeKey(className_);
  }
}

void MsgContentCell::didInit() {
  TabrinBaseCell::didInit();
  // Kept as a string because the destructor needs it, and by then a virtual call no longer reaches
  // the derived class.
  className_ = getClass()->name();
  contentMsgView_ = TTTabrinStyledTextLabel::create();
  contentMsgView_->setFont(gfx::Font::systemFont(16));
  contentMsgView_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(contentMsgView_);

  attachmentView_ = AttachmentView::create();
  contentView().addSubview(attachmentView_);

  dateLabel_ = ui::Label::create();
  dateLabel_->setFont(gfx::Font::systemFont(14));
  dateLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(dateLabel_);
  customInit();
}

void MsgContentCell::setAttachmentView(std::shared_ptr<AttachmentView> view) {
  // Ignoring null keeps attachmentView_ valid, which loadData() and deleteCell() rely on without
  // checking. Ignoring the same view avoids removing and adding it again.
  if (!view || view == attachmentView_) return;
  if (attachmentView_) attachmentView_->removeFromSuperview();
  attachmentView_ = std::move(view);
  contentView().addSubview(attachmentView_);
}

void MsgContentCell::customInit() {
  const gfx::Size size = frame().size;
  indicator_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::Gray);
  // Placed once from the frame at creation, and layoutSubviews() does not move it: a 320 by 44
  // cell gets its spinner at x 300, y 22.
  indicator_->setFrame(gfx::Rect(size.width - 20, size.height / 2, 10, 10));
  indicator_->setColor(gfx::Color::lightGray());
  addSubview(indicator_);
}

void MsgContentCell::loadData(const MContent& m, bool isMePublish, const Gifts& gifts) {
  initStatus();
  // The fraction of the width is cut off, not rounded: 319.5 is passed as 319.
  attachmentView_->updateWithAttachments(m.attachmentArr, m.contentId,
                                         static_cast<int>(std::trunc(cellWidth_)));
  // The cell's own copy: the caller's record keeps its whole text.
  std::string text = m.content;
  if (hasLetterPaper(m.attachmentArr)) {
    // The paper shows the text; the label keeps only its leading @-mention, if any.
    const base::Value split = CampusSingleton::getSplitBeginAtStr(
        text, static_cast<int>(base::utf16Length(text)));
    // Without a leading mention this is no string, the text becomes empty and the label is cleared
    // below.
    const base::Value mention = split["atConstantStr"];
    text = mention.isString() ? mention.string() : std::string();
  }
  if (text.empty()) {
    // Both the raw string and the styled text are cleared, or a reused cell would keep the
    // previous row's message.
    contentMsgView_->setContentStr(std::string());
    contentMsgView_->setText(nullptr);
  } else {
    contentMsgView_->setContentStr(text);
    contentMsgView_->setText(
        TTTabrinStyledText::textFromTabrinText(text, true, false, isMePublish, gifts));
  }

  // Stopped for every record first, so that only a row being deleted (status 2) shows it turning.
  indicator_->stopAnimating();
  const int status = base::Value(m.status).intValue();
  std::string line;
  bool open = true;
  switch (status) {
    // While a message is being sent or deleted its attachments take no touches; after a failure
    // (201 or 202) they do again.
    case 1:
      line = "发送中...";
      open = false;
      break;
    case 2:
      line = "删除中...";
      setStatus(0);
      indicator_->startAnimating();
      open = false;
      break;
    case 201:
      line = "发送失败";
      break;
    case 202:
      line = "删除失败";
      break;
    default: {
      // The record's time is in milliseconds and the date helper takes seconds, so 90000 becomes
      // 90.0. A double is used because present-day millisecond counts do not fit a 32-bit integer.
      const double millis = base::Value(m.time).doubleValue();
      line = DateExtends::prettyDateWithReference(millis / 1000.0, base::Clock::now(),
                                                  timeFormate());
      break;
    }
  }
  attachmentView_->setUserInteractionEnabled(open);
  dateLabel_->setText(line);
  setFlagWithStatus(status);
  contentId_ = m.contentId;
}

void MsgContentCell::deleteCell() {
  // The attachments hear of the deletion before the base class carries it out.
  attachmentView_->willDeleteMessage();
  TabrinBaseCell::deleteCell();
}

void MsgContentCell::layoutSubviews() {
  TabrinBaseCell::layoutSubviews();
  // Must follow the base layout, so that the content view ends up covering the full bounds
  // whatever frame that layout gave it.
  contentView().setFrame(bounds());
  if (auto* view = backgroundView()) view->setFrame(bounds());
  if (auto* view = selectedBackgroundView()) view->setFrame(bounds());
}

// Entries that are not DMEmo objects are left out, so the result can be shorter than the array;
// the order is kept.
MsgContentCell::Gifts MsgContentCell::giftsFrom(const base::Value& emoArray) {
  Gifts gifts;
  emoArray.forEachItem([&](const base::Value& emo) {
    if (auto gift = emo.objectAs<DMEmo>()) gifts.push_back(gift);
  });
  return gifts;
}

bool MsgContentCell::isCurrentUser(const std::string& userID) {
  // Without the empty check, a missing user ID would match whenever the current user's ID is empty
  // too.
  return !userID.empty() && userID == CampusSingleton::sharedInstance()->currentUserID();
}

void MsgContentCell::setAnswersCurrentUser(bool answers) {
  // The clear colour is set explicitly so that a reused cell loses the tint of its previous row.
  contentView().setBackgroundColor(answers ? gfx::Color::fromRGB255(248, 240, 229)
                                           : gfx::Color::clear());
}

// Call it once per cell: each call creates new views and overwrites both pointers, while earlier
// views would stay in the content view. No frames are set here.
void MsgContentCell::addCommenterViews(std::shared_ptr<TabrinAvatarButton>& avatar,
                                       std::shared_ptr<TabrinNameLabel>& name) {
  avatar = TabrinAvatarButton::create();
  contentView().addSubview(avatar);
  avatar->custominit();
  name = TabrinNameLabel::create();
  name->setBackgroundColor(gfx::Color::clear());
  if (auto* label = name->textLabel()) {
    label->setFont(gfx::Font::systemFont(13.5));
    // Read at 4.5:1 and more on the white rows and the pale panels the lists lie on.
    label->setTextColor(ColorAdditions::hexChangeFloat("666666"));
  }
  contentView().addSubview(name);
}

std::shared_ptr<ui::Label> MsgContentCell::makeReplyMarker() {
  auto marker = ui::Label::create();
  marker->setFont(gfx::Font::systemFont(10));
  marker->setText("回复");
  marker->setTextColor(ColorAdditions::hexChangeFloat("6A6A6A"));
  marker->setTextAlignment(gfx::TextAlignment::Right);
  marker->setBackgroundColor(gfx::Color::clear());
  // Returned hidden and without a parent; the caller adds it and shows it on the rows that need
  // it.
  marker->setHidden(true);
  return marker;
}

void MsgContentCell::sendDeleteComment(const std::string& spaceId) const {
  // The order is fixed, space first: space 7 and content 42 give [7, 42]. The content id is that
  // of the last loadData(), so a row must have been loaded before.
  base::Value arg = base::Value::array();
  arg.append(base::Value(spaceId));
  arg.append(base::Value(contentId_));
  Global::sendMessage(kSpaceMsgDeleteComment, std::move(arg));
}
