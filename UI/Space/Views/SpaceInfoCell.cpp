/*
 * Shows one post of a personal space as a table card: a head line, the text, then a duel preview,
 * an attachment block or a shared link, and a strip of counts at the bottom. The cell type chosen
 * at construction decides which subviews didInit creates, updateWithData fills them and sets the
 * flags and heights that layoutSubviews reads. cellHeightForData measures a post without needing
 * it loaded, so its sum has to agree with the positions in layoutSubviews. Cells are reused, so
 * each update also resets what an earlier post may have left.
 */
#include "UI/Space/Views/SpaceInfoCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/UICreditsNumberView.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/AttentionRateView.h"
#include "UI/Space/Views/PKPreview.h"
#include "UI/Space/Views/ShareLinkView.h"
#include "UI/Space/Views/XiuQiuView.h"

BASE_REGISTER_CLASS(SpaceInfoCell, MsgContentCell)

namespace {

// The cell's words on its white card, each the lightest of its hue that reads at 4.5:1 there.
const gfx::Color kHomeTitleColor = gfx::Color::fromRGB255(153, 109, 63);
const gfx::Color kCellGrey = gfx::Color::fromRGB255(117, 117, 117);

// The post's text as the card shows it and the items its block shows. A letter-paper item
// takes the text after the leading @-mention (the label keeps the mention only).
struct PostText {
  std::string text;
  base::Value items = base::Value::array();
  bool letterPaper = false;
};

// Used for both measuring and filling, so the two agree on the text. Without a letter paper the
// whole clipped content goes to the label; with one, the label gets the mention and the paper the
// rest.
PostText postTextOf(const DMPersonalSpace& post) {
  PostText out;
  const std::string content = post.content();
  post.contentArray.forEachItem([&](const base::Value& value) {
    out.items.append(value);
    auto item = value.objectAs<ContentInfo>();
    if (!item || item->contentKind() != ContentInfo::kLetterPaper) return;
    out.letterPaper = true;
    // The position is counted in UTF-16 units, not bytes: 你好 is 2 units but 6 bytes in UTF-8.
    const base::Value split = CampusSingleton::getSplitBeginAtStr(
        content, static_cast<int>(base::utf16Length(content)));
    const base::Value mention = split["atConstantStr"];
    const base::Value rest = split["netConstantStr"];
    out.text = mention.isString() ? mention.string() : std::string();
    // Written into the item that the block will show. The value is derived from the post's content
    // each time, so repeated calls for measuring and filling give the same result.
    item->contentMessage = CampusSingleton::clipString(rest.isString() ? rest.string() : "");
  });
  if (!out.letterPaper) out.text = CampusSingleton::clipString(content);
  return out;
}

// Entries that are not DMEmo objects are skipped.
MsgContentCell::Gifts giftsOf(const DMPersonalSpace& post) {
  MsgContentCell::Gifts gifts;
  post.emoArray.forEachItem([&](const base::Value& emo) {
    if (auto gift = emo.objectAs<DMEmo>()) gifts.push_back(gift);
  });
  return gifts;
}

// Tests for the key and not its content: an empty link string still makes this a link post,
// although updateWithData then leaves the caption hidden.
bool hasShareLink(const DMPersonalSpace& post) {
  return post.extendInfo.isDictionary() && !post.extendInfo["shareLink"].isNil();
}

std::string textOf(const base::Value& value) {
  if (value.isString()) return value.string();
  if (value.isNumber()) return value.stringValue();
  return std::string();
}

// Shared by cellHeightForData and layoutSubviews. Font size and line limit are the constants that
// didInit gives the label, so a change to one without the other would cut off text or leave a gap.
double textHeight(const std::string& text, double width, bool isMePublish,
                  const MsgContentCell::Gifts& gifts) {
  if (text.empty()) return 0;
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(
      CampusSingleton::clipString(text), width, SpaceInfoCell::kTextFontSize,
      SpaceInfoCell::kTextMaxLines, isMePublish, gifts);
}

// Measures with the same thumb side that didInit sets on the block, which keeps the measured and
// the drawn height together.
double blockHeight(const base::Value& items, double width) {
  return AttachmentView::viewHeightForAttachments(items, AttachmentView::kCaptionHeight,
                                                  SpaceInfoCell::thumbSide(), width);
}

}  // namespace

SpaceInfoCell::SpaceInfoCell() : SpaceInfoCell(kPlain, "SpaceInfoCell") {}
// The type is fixed for the cell's life and goes with its own reuse identifier, because a plain
// cell has no preview to show a duel with.
SpaceInfoCell::SpaceInfoCell(int spaceCellType, std::string reuseIdentifier)
    : MsgContentCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)),
      cellType_(spaceCellType) {}
SpaceInfoCell::~SpaceInfoCell() = default;

// Pairs with reuseIdentifierForCellType: message type to cell type, then cell type to identifier.
// Unknown values end as a plain cell in both steps.
int SpaceInfoCell::cellTypeForMessageType(int messageType) {
  if (messageType == DMPersonalSpace::kDuelMessageType) return kDuel;
  if (messageType == DMPersonalSpace::kHandHoldingMessageType) return kHandHolding;
  return kPlain;
}

const char* SpaceInfoCell::reuseIdentifierForCellType(int cellType) {
  if (cellType == kDuel) return "PKSpaceInfoCell";
  if (cellType == kHandHolding) return "BOLLSpaceCell";
  return "SpaceInfoCell";
}

// Creates the subviews once per cell; the type decides between the variants. Handlers hold the
// cell weakly, since the cell owns the buttons that keep them.
void SpaceInfoCell::didInit() {
  MsgContentCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());

  auto separator = gfx::Image::named("space_seperateLine");
  // The head and the strip take the width of the separator image, or 300 if it is missing.
  const double headWidth = separator ? separator->size().width : 300;
  head_ = ui::View::create(gfx::Rect(0, 0, headWidth, kHeadHeight));
  head_->setBackgroundColor(gfx::Color::clear());
  head_->setClipsToBounds(false);
  refreshButton_ = ui::Button::create(ui::ButtonType::Custom,
                                      gfx::Rect(headWidth - 73, 4, 70, kHeadHeight));
  refreshButton_->setBackgroundColor(gfx::Color::clear());
  refreshButton_->titleLabel()->setFont(gfx::Font::systemFont(11));
  refreshButton_->setTitleColor(kHomeTitleColor, ui::kControlStateNormal);
  refreshButton_->setTitleEdgeInsets(gfx::EdgeInsets(0, 2, 0, 0));
  std::weak_ptr<SpaceInfoCell> weak =
      std::static_pointer_cast<SpaceInfoCell>(shared_from_this());
  refreshButton_->addTarget(weak, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->refreshToMain(sender);
  }, ui::kControlEventTouchUpInside);
  head_->addSubview(refreshButton_);
  desLB_ = ui::Label::create();
  desLB_->setTextAlignment(gfx::TextAlignment::Center);
  desLB_->setFont(gfx::Font::systemFont(11));
  desLB_->setTextColor(kCellGrey);
  desLB_->setBackgroundColor(gfx::Color::clear());
  head_->addSubview(desLB_);
  head_->setUserInteractionEnabled(true);
  contentView().insertSubview(head_, 0);

  bollView_ = XiuQiuView::create(gfx::Rect(1, 0, 40, 40));
  // The ball is hidden through its alpha; updateWithData raises it for posts of message type 14.
  bollView_->setAlpha(0);
  attachmentView()->addSubview(bollView_);

  dateLabel()->setTextColor(kCellGrey);
  dateLabel()->setTextAlignment(gfx::TextAlignment::Left);
  dateLabel()->setFont(gfx::Font::systemFont(9.5));
  dateLabel()->setFrame(gfx::Rect(0, 0, 100, 10));

  upBackGround_ = ui::View::create();
  upBackGround_->setBackgroundColor(gfx::Color::clear());
  addSubview(upBackGround_);
  sendSubviewToBack(upBackGround_.get());
  downBackGround_ = ui::View::create();
  downBackGround_->setBackgroundColor(gfx::Color::clear());

  if (cellType_ == kDuel) {
    ccsView_ = AttentionRateView::create(AttentionRateView::kDuel);
    pkPreview_ = PKPreview::create(gfx::Rect(0, 0, kPreviewWidth, kPreviewHeight));
  } else if (cellType_ == kHandHolding) {
    ccsView_ = AttentionRateView::create(AttentionRateView::kFull);
    pkPreview_ = PKPreview::create(gfx::Rect(0, 0, kPreviewWidth, kPreviewHeight));
    pkPreview_->addBreakView();
  } else {
    // Any other type is treated as plain from here on. pkPreview_ stays null in such a cell, and
    // the later code tests for that.
    cellType_ = kPlain;
    ccsView_ = AttentionRateView::create(AttentionRateView::kFull);
    contentView().bringSubviewToFront(dateLabel().get());
  }
  if (pkPreview_) {
    pkPreview_->setGap(5);
    contentView().addSubview(pkPreview_);
  }

  // The strip must have its size before downBackGround_ copies its bounds, and placeCreditsBadge
  // further down reads that copy to find the right edge.
  ccsView_->sizeToFitWithSize(gfx::Size(headWidth, kStripHeight));
  ccsView_->layer().setCornerRadius(3);
  ccsView_->layer().setBorderWidth(0);
  downBackGround_->setFrame(ccsView_->bounds());
  ccsView_->insertSubview(downBackGround_, 0);
  ccsView_->setLayoutFlag(false);
  contentView().addSubview(ccsView_);

  attachmentView()->setKThumbWidth(thumbSide());
  attachmentView()->setKThumbHeight(thumbSide());
  attachmentView()->layer().setBorderWidth(0);
  shareLinkView_ = ShareLinkView::create();
  shareLinkView_->setHidden(true);
  contentView().addSubview(shareLinkView_);

  contentMsgView()->setTextColor(kCellGrey);
  contentMsgView()->setFont(gfx::Font::systemFont(kTextFontSize));
  contentMsgView()->setMaxnumOfLines(kTextMaxLines);
  contentMsgView()->layer().setBorderWidth(0);

  creditsNumberView_ = UICreditsNumberView::create(gfx::Rect(), 0);
  creditsNumberView_->setHidden(true);
  downBackGround_->addSubview(creditsNumberView_);
  // A button without a picture of its own, laid exactly over the credits badge and added after it,
  // so that a press on the number collects the credits.
  getCredits_ = ui::Button::create(ui::ButtonType::Custom);
  getCredits_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  getCredits_->setTitleColor(gfx::Color::brown(), ui::kControlStateNormal);
  getCredits_->setHidden(true);
  getCredits_->addTarget(weak, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->getCreedits(sender);
  }, ui::kControlEventTouchUpInside);
  downBackGround_->addSubview(getCredits_);

  arrowView_ = ui::ImageView::create(gfx::Image::named("home_page_topic_cell_arrow"));
  // Ends 15 pt before the right edge: for a width of 300 it spans 276 to 285. It shares this
  // corner with the credits badge, and updateCredits shows one or the other.
  arrowView_->setFrame(gfx::Rect(headWidth - 15 - 9, (kStripHeight - 11) / 2, 9, 11));
  downBackGround_->addSubview(arrowView_);
  placeCreditsBadge();

  bgImageView_ = ui::ImageView::create(bounds());
  bgImageView_->setBackgroundColor(gfx::Color::white());
  // The caps keep the borders of the card image unstretched, so its corners stay the same at any
  // row height.
  const gfx::EdgeInsets caps(20, 20, 40, 40);
  if (auto image = gfx::Image::named("space_header_item_bg"))
    bgImageView_->setImage(image->resizable(caps, gfx::ImageResizingMode::Stretch));
  if (auto image = gfx::Image::named("space_header_item_bg_touch"))
    bgImageView_->setHighlightedImage(image->resizable(caps, gfx::ImageResizingMode::Stretch));
  setBackgroundView(bgImageView_);
}

// Puts badge and button 5 pt from the right edge, centred in height: in a strip of 300 x 30 a
// badge of 40 x 20 lands at (255, 5). Call it again whenever the badge's size may have changed.
void SpaceInfoCell::placeCreditsBadge() {
  const gfx::Size strip = downBackGround_->bounds().size;
  const gfx::Size badge = creditsNumberView_->frame().size;
  const gfx::Rect frame(strip.width - 5 - badge.width, (strip.height - badge.height) / 2,
                        badge.width, badge.height);
  creditsNumberView_->setFrame(frame);
  getCredits_->setFrame(frame);
}

// Adds up the same parts that layoutSubviews stacks: top inset, head, text, one kind of body,
// strip and bottom inset. A gap or part changed there must be changed here as well, or the strip
// would overlap or leave the row. A null post has height 0.
double SpaceInfoCell::cellHeightForData(const std::shared_ptr<DMPersonalSpace>& post,
                                        double maxWidth) {
  if (!post) return 0;
  const gfx::EdgeInsets insets = edgeInsets();
  const PostText text = postTextOf(*post);
  const bool mine = isCurrentUser(post->publisherInfo() ? post->publisherInfo()->user_id : "");
  double t = textHeight(text.text, maxWidth - 20, mine, giftsOf(*post));
  // The 5 pt gap belongs to the text, so a post without text has neither.
  if (t > 0) t += 5;
  double b = 0;
  // The order of the tests matters: a duel counts its preview even if it also carries a link, and
  // a link replaces the attachment block.
  if (std::dynamic_pointer_cast<DMPKSpace>(post)) {
    b = kPreviewHeight + 5;
  } else if (hasShareLink(*post)) {
    b = ShareLinkView::kViewHeight;
  } else {
    const double a = blockHeight(text.items, maxWidth - 20);
    // Heights up to 0.1 count as no block and get no gap: 80 becomes 85, while 0 stays 0.
    b = a > 0.1 ? a + 5 : a;
  }
  return insets.top + kHeadHeight + t + b + insets.bottom + kStripHeight;
}

// Fills the two-sided preview and rewrites the content that updateWithData passes on to loadData,
// so it has to run before that call. Posts that are not duels, and cells without a preview, just
// clear the flag that layoutSubviews reads.
void SpaceInfoCell::fillPreview(const DMPersonalSpace& post, MContent& content) {
  auto duel = dynamic_cast<const DMPKSpace*>(&post);
  showsPreview_ = duel && pkPreview_;
  if (!showsPreview_) return;
  if (post.contentArray.count() == 0) return;  // keeps the pictures it had
  // The preview shows these pictures, so the attachment block must not show them a second time.
  content.attachmentArr = base::Value::array();
  auto listOf = [](const base::Value& items) {
    ContentInfo::List list;
    items.forEachItem([&](const base::Value& value) {
      if (auto item = value.objectAs<ContentInfo>()) list.push_back(item);
    });
    return list;
  };
  // Either side may have no thumbnail; the null tests below turn that into an empty URL.
  auto ownerThumb = ContentInfo::thumbContentInfoForAttachments(listOf(post.contentArray));
  auto challengerThumb =
      ContentInfo::thumbContentInfoForAttachments(listOf(duel->challenger_contentArray));
  pkPreview_->setGap(5);
  pkPreview_->setFrame(gfx::Rect(pkPreview_->frame().origin.x, pkPreview_->frame().origin.y,
                                 kPreviewWidth, kPreviewHeight));
  // The text follows the space the post is seen in: the owner's words in the owner's space,
  // otherwise the challenger's message. The pictures do not swap; the owner stays on the left.
  content.content = duel->isOwnerPKSpace() ? post.content() : duel->challenger_message;
  pkPreview_->updateLeftWithURL(
      CampusSingleton::convertNeedPath(ownerThumb ? ownerThumb->itemSubURL : std::string()));
  const std::string challengerURL =
      challengerThumb ? CampusSingleton::convertNeedPath(challengerThumb->itemSubURL) : "";
  // Hand-holding posts have no contest, so the status text is emptied and pk_status is not looked
  // at.
  if (cellType_ == kHandHolding) {
    pkPreview_->updateStatus(std::string());
    pkPreview_->updateRightWithURL(challengerURL);
    return;
  }
  if (cellType_ != kDuel) return;
  // Preview and strip change together: 1 waits for a challenger and has no right picture, 2 is
  // running, 3 is over.
  switch (duel->pk_status) {
    case 1:
      pkPreview_->updateRightWithNoChallenger(false);
      pkPreview_->updateStatus("等待挑战者...");
      ccsView_->setPKStatus("等待PK");
      break;
    case 2:
      pkPreview_->updateRightWithURL(challengerURL);
      pkPreview_->updateStatus("PK中...");
      ccsView_->setPKStatus("PK中...");
      break;
    case 3:
      // A finished duel may have ended without a challenger picture; the right side then shows its
      // no-challenger form, with true where the waiting state passes false.
      if (challengerThumb && !challengerThumb->itemSubURL.empty())
        pkPreview_->updateRightWithURL(challengerURL);
      else
        pkPreview_->updateRightWithNoChallenger(true);
      pkPreview_->updateStatus("PK结束...");
      ccsView_->setPKStatus("PK结束");
      break;
    default:
      break;
  }
}

void SpaceInfoCell::resetHomeButton(const DMPersonalSpace& post) {
  // Everything is reset first, because a reused cell may still hold the icon, the brown title or
  // the enabled touch of another post.
  refreshButton_->setTitle(std::string(), ui::kControlStateNormal);
  refreshButton_->setImage(nullptr, ui::kControlStateNormal);
  refreshButton_->setUserInteractionEnabled(false);
  refreshButton_->setTitleColor(kHomeTitleColor, ui::kControlStateNormal);
  const bool ownSpace = isCurrentUser(post.owner);
  // Sharing is tested first, so a shared post is labelled as such even if it is on the home page.
  // Only a home post in the user's own space can be pressed, and that press starts refreshToMain.
  if (post.isShared) {
    refreshButton_->setTitle("转发日志", ui::kControlStateNormal);
    refreshButton_->setTitleColor(gfx::Color::brown(), ui::kControlStateNormal);
  } else if (post.isHome && ownSpace) {
    refreshButton_->setTitle("刷到首页", ui::kControlStateNormal);
    refreshButton_->setImage(gfx::Image::named("space_refresh_button"), ui::kControlStateNormal);
    refreshButton_->setUserInteractionEnabled(true);
  } else if (post.isHome) {
    refreshButton_->setTitle("首页日志", ui::kControlStateNormal);
  } else {
    refreshButton_->setTitle("空间日志", ui::kControlStateNormal);
  }
}

// Loads a post into the cell in a fixed order: text and items are worked out, preview and link
// adjust the content, and loadData then shows the result. A null post changes nothing, so the cell
// keeps what it had.
void SpaceInfoCell::updateWithData(const std::shared_ptr<DMPersonalSpace>& post, int credits) {
  if (!post) return;
  post_ = post;
  const gfx::EdgeInsets insets = edgeInsets();
  setCellWidth(cellWidth() - insets.left - insets.right);
  publiser_ = post->publisherInfo();

  const PostText text = postTextOf(*post);
  std::string shareLink;
  std::string linkTitle;
  const bool linked = hasShareLink(*post);
  if (post->extendInfo.isDictionary()) {
    shareLink = textOf(post->extendInfo["shareLink"]);
    linkTitle = textOf(post->extendInfo["contentTitle"]);
  }
  const bool duel = static_cast<bool>(std::dynamic_pointer_cast<DMPKSpace>(post));
  // Deleting is allowed only in the user's own space and not for duels.
  setCanNotBeDeleted(!(isCurrentUser(post->owner) && !duel));

  auto content = post->convertToMContent();
  // The conversion may give nothing; an empty content lets the rest of the method run unchanged.
  if (!content) content = base::make<MContent>();
  content->content = text.text;
  // Hands over the items that postTextOf prepared, so the letter paper carries the text that was
  // taken from the label.
  if (text.letterPaper) content->attachmentArr = text.items;
  const Gifts gifts = giftsOf(*post);
  setEmojArr(gifts);

  fillPreview(*post, *content);

  showsShareLink_ = linked;
  if (linked) {
    // With its list emptied the block gets nothing to draw; the link view receives the post's
    // items instead.
    content->attachmentArr = base::Value::array();
    shareLinkView_->updateWithAttachments(post->contentArray, linkTitle);
    shareLinkView_->setHidden(false);
  } else {
    shareLinkView_->clear();
    shareLinkView_->setHidden(true);
  }

  isMePublish_ = isCurrentUser(publiser_ ? publiser_->user_id : std::string());
  loadData(*content, isMePublish_, gifts);
  // Kept apart from the block's own frame for layoutSubviews, which moves on by this measured
  // height.
  attachmentHeight_ = attachmentView()->empty()
                          ? 0
                          : blockHeight(content->attachmentArr, cellWidth());

  // The block's fill removed the badge with the rest of its views.
  if (bollView_->superview() != attachmentView().get()) attachmentView()->addSubview(bollView_);
  // Only this message type shows the ball. It is brought to the front because the block has just
  // been refilled, and its number appears only if the post allows it.
  if (post->messageType == 14) {
    bollView_->setAlpha(1);
    attachmentView()->bringSubviewToFront(bollView_.get());
    if (post->isSHowLuckyNumber()) {
      bollView_->loadData(textOf(post->getTheLuckyNumber()));
    } else {
      bollView_->isHindeNumber(true);
    }
  } else {
    bollView_->setAlpha(0);
  }

  ccsView_->setShareCount(post->shareCount);
  ccsView_->setCommentCount(post->commentCount);
  ccsView_->setcommendationCount(post->commendationCount);

  resetHomeButton(*post);
  // Hidden and emptied first, then shown only for a link with text, so a reused cell does not keep
  // the caption.
  desLB_->setHidden(true);
  desLB_->setText(std::string());
  if (!shareLink.empty()) {
    desLB_->setText("分享了一个链接");
    desLB_->setHidden(false);
  }

  // The post itself is stored as the cell's id; refreshToMain later passes it to the alert as its
  // data.
  setMid(base::Value(std::static_pointer_cast<base::Object>(post)));
  updateCredits(credits);
  // The flags and heights set above take effect only in the next layout pass.
  setNeedsLayout();
}

// Badge and arrow replace each other at the right end of the strip: 0 shows the arrow, any other
// value the badge with its button.
void SpaceInfoCell::updateCredits(int credits) {
  const bool shown = credits != 0;
  if (shown) {
    creditsNumberView_->setCredits(credits);
    // Comes after setCredits, because the position is worked out from the badge's current width.
    placeCreditsBadge();
  }
  creditsNumberView_->setHidden(!shown);
  getCredits_->setHidden(!shown);
  arrowView_->setHidden(shown);
}

// Looks up this post in a table keyed by message id. With {"m1": 5} the cell of m1 shows 5 and the
// cell of m2 counts as 0, as does a cell without a post or a value that is not a dictionary.
void SpaceInfoCell::updateCreditsWith(const base::Value& creditsByMessageId) {
  int credits = 0;
  if (post_ && creditsByMessageId.isDictionary() &&
      !creditsByMessageId[post_->messageId].isNil())
    credits = creditsByMessageId[post_->messageId].intValue();
  updateCredits(credits);
}

// Asks for the price and shows a confirmation; nothing is spent here. The alert gets the post
// through mid() and reports to the cell's delegate, which has to carry out the push.
void SpaceInfoCell::refreshToMain(ui::Control& /*sender*/) {
  if (!post_) return;
  // Sent synchronously because the answer goes straight into the alert: a cost of 5 gives the
  // price "-5" and the same 5 in the question.
  const int cost = Global::sendMessageSync(kTaskMsgActionCredits,
                                           base::Value(kPushToHomeCreditsAction))
                       .intValue();
  gfx::Rect frame = gfx::Screen::bounds();
  frame.size.height -= 20;
  auto alert = CreditsAlertView::create(frame, true, "刷帖消耗积分",
                                        base::format("确定消耗%d积分刷到首页吗？", cost));
  alert->setPrice(base::format("-%d", cost));
  alert->setDataDic(mid());
  alert->setDelegate(delegate_);
  alert->show();
}

void SpaceInfoCell::getCreedits(ui::Control& /*sender*/) {
  if (!post_) return;
  auto action = base::make<CreditsAction>();
  // The message id takes the place of %@ in the path. The badge stays as it is until someone calls
  // updateCredits or updateCreditsWith.
  action->initWithUrl(ApiURL::user("/credit/receive/%@", {post_->messageId}), "GET");
  Global::sendMessage(kTaskMsgCreditsAction603,
                      base::Value(std::static_pointer_cast<base::Object>(action)));
}

void SpaceInfoCell::deleteCell() {
  MsgContentCell::deleteCell();
  // contentId() is read after the base class has run its own deletion, so that step must leave the
  // id intact.
  Global::sendMessage(kSpaceMsgDeleteOwnPost, base::Value(contentId()));
}

// The row makes no difference: the head stays clear so that the card image shows through.
void SpaceInfoCell::setHeadColorWithRow(int /*row*/) {
  head_->setBackgroundColor(gfx::Color::clear());
}

// Swaps the card to its touch image at once. The base class is not called, and the animated flag
// has no effect.
void SpaceInfoCell::setHighlighted(bool highlighted, bool /*animated*/) {
  bgImageView_->setHighlighted(highlighted);
}

void SpaceInfoCell::layoutSubviews() {
  // Runs first, so the frames set below replace those the base class has given to the shared
  // views.
  MsgContentCell::layoutSubviews();
  const gfx::EdgeInsets insets = edgeInsets();
  const double W = contentView().bounds().size.width;
  const double H = contentView().bounds().size.height;
  bgImageView_->setFrame(gfx::Rect(0, insets.top, W, H - insets.top - insets.bottom));
  head_->setFrame(gfx::Rect(0, insets.top, W, kHeadHeight));
  // The date is placed with the top inset, while button and caption use y = 0 because they are
  // children of the head, which already starts below it.
  dateLabel()->setFrame(gfx::Rect(insets.left, insets.top + 5, 100, 10));
  refreshButton_->setFrame(gfx::Rect(W - 70, 0, 70, kHeadHeight));
  const double dateRight = dateLabel()->frame().maxX();
  // The caption fills the space between date and button: with W = 300 and a left inset of 10 it
  // spans 110 to 230. The maximum guards against narrow cells.
  desLB_->setFrame(gfx::Rect(dateRight, 0, std::max(0.0, W - 70 - dateRight), kHeadHeight));

  // From here y is the top of the next free spot, and each visible part moves it down by its
  // height and gap, matching cellHeightForData.
  double y = insets.top + kHeadHeight;
  const double inner = W - insets.left - insets.right;
  auto& text = *contentMsgView();
  if (!text.contentStr().empty()) {
    const double h = textHeight(text.contentStr(), W - 20, isMePublish_, emojArr());
    text.setHidden(false);
    text.setFrame(gfx::Rect(7, y, inner, h));
    y += h + 5;
  } else {
    text.setHidden(true);
  }
  if (pkPreview_) {
    pkPreview_->setHidden(!showsPreview_);
    if (showsPreview_) {
      // The size is kept from didInit or fillPreview; only the position is set here.
      const gfx::Size size = pkPreview_->frame().size;
      pkPreview_->setFrame(gfx::Rect(insets.left, y, size.width, size.height));
      y += size.height + 5;
    }
  }
  auto& block = *attachmentView();
  if (block.empty()) {
    block.setHidden(true);
  } else {
    block.setHidden(false);
    block.setFrame(gfx::Rect(insets.left, y, inner, block.frame().size.height));
    // Advance by the measure the row height counts: the block's own frame may add blank
    // space under a letter paper, which then falls into the gap below it.
    y += attachmentHeight_ + 5;
  }
  // No gap follows the link view, just as cellHeightForData adds none for it.
  if (showsShareLink_) {
    shareLinkView_->setFrame(gfx::Rect(insets.left, y, inner, ShareLinkView::kViewHeight));
    y += ShareLinkView::kViewHeight;
  }
  upBackGround_->setFrame(
      gfx::Rect(head_->frame().origin.x, head_->frame().maxY(), head_->frame().size.width,
                y - head_->frame().maxY()));
  // The strip keeps the size from didInit and sits directly below the last part, leaving the
  // bottom inset free under it.
  const gfx::Size strip = ccsView_->frame().size;
  ccsView_->setFrame(gfx::Rect(0, y, strip.width, strip.height));
}
