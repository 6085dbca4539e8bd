/*
 * Turns a notice into a list row. updateWithNotice parses the notice's object_json, fills the
 * header views, lets contentFormFor choose a form and builds the one content view for it, which
 * setMessageView swaps in. layoutSubviews later reads the stored nc_ and form_ to place that view
 * below the header. cellHeightForNotice measures without a cell, through the same contentFormFor
 * and contentHeight, so a new form needs a case in the measuring, the filling and, if its size is
 * its own, the layout.
 */
#include "UI/Space/Views/NoticeCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Space/Models/NoticeObject.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/PKPreview.h"

BASE_REGISTER_CLASS(NoticeCell, MsgContentCell)

namespace {

gfx::Color noticeCellRGB(int r, int g, int b) { return gfx::Color::fromRGB255(r, g, b); }

std::shared_ptr<ui::Label> noticeCellLabel(double size, const gfx::Color& color) {
  auto label = ui::Label::create(gfx::Rect());
  label->setFont(gfx::Font::systemFont(size));
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

std::string NoticeCell::pictureURL(const std::string& path) {
  if (path.empty()) return {};
  if (base::hasPrefix(path, "http://") || base::hasPrefix(path, "https://")) return path;
  // A notice comes from the server: its paths are the download host's, never local files.
  if (path.find("://") != std::string::npos) return {};
  const std::size_t start = path.find_first_not_of('/');
  return start == std::string::npos ? std::string() : CampusSingleton::convertNeedPath(path.substr(start));
}

NoticeCell::NoticeCell() = default;
NoticeCell::NoticeCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MsgContentCell(style, std::move(reuseIdentifier)) {}
NoticeCell::~NoticeCell() = default;

// Creates the views that the reference accessors such as avatarBtn() and creditBtn() dereference,
// so those may be used only after this has run. Frames stay unset here; layoutSubviews assigns
// them.
void NoticeCell::didInit() {
  MsgContentCell::didInit();
  ui::View& content = contentView();
  content.setBackgroundColor(gfx::Color::clear());
  // The shared message cell's own text and date stay out of this row.
  contentMsgView()->setHidden(true);
  dateLabel()->setHidden(true);

  avatarBtn_ = TabrinAvatarButton::create();
  nameLabel_ = TabrinNameLabel::create();
  descLabel_ = noticeCellLabel(11, gfx::Color::gray());
  newImageView_ = ui::ImageView::create(gfx::Image::named("rear_view_news_tips_image"));
  newImageView_->setBackgroundColor(gfx::Color::clear());
  timeLabel_ = noticeCellLabel(12, gfx::Color::gray());
  timeLabel_->setTextAlignment(gfx::TextAlignment::Right);
  seperatorView_ = ui::View::create();
  seperatorView_->setBackgroundColor(noticeCellRGB(231, 231, 231));
  for (const auto& v : std::initializer_list<std::shared_ptr<ui::View>>{avatarBtn_, nameLabel_, descLabel_, newImageView_,
                                                                        timeLabel_, seperatorView_})
    content.addSubview(v);
  avatarBtn_->custominit();
  nameLabel_->textLabel()->setTextColor(noticeCellRGB(129, 107, 71));
  nameLabel_->textLabel()->setFont(gfx::Font::systemFont(14));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  // Made here but not added to a view: updateWithNotice hangs it on the description label for a
  // won or lost duel only.
  creditBtn_ = ui::Button::create(ui::ButtonType::Custom);
}

// ---- texts ----------------------------------------------------------------------------------

std::string NoticeCell::descriptionFor(const DMNotice& n, const NoticeObject& o, const std::string& currentUserId) {
  switch (n.type) {
    case 0: return "系统提示";
    case 1: return o.messageType == 202 || o.messageType == 204 ? "回复了你的留言" : "评论了你的日志";
    case 2:
    case 3: return "回复了你的评论";
    case 4: return "@你";
    case 7: return "升级提示";
    case 9: return "赠送礼物";
    case 100: return base::format("%@ 邀请您参与挑战", n.displayName());
    case 101: return base::format("%@ 邀请您支持TA或给TA下注", n.displayName());
    // Examples of the object deciding: type 1 with messageType 202 or 204 reads as a reply to a
    // message, with another value as a comment on a log. Type 113 names the user's own space only
    // when the object's spaceOwnerId is the current user.
    case 102: return base::format("%@ 向您发起挑战", n.displayName());
    case 103: return "擂台PK胜利";
    case 104: return "挑战者被系统踢出，现在可以继续应战";
    case 105: return "活动通知";
    case 110: return "亲,擂台PK失败~T^T";
    case 111: return "校园新闻";
    case 112: return "给你留言";
    case 113: return o.spaceOwnerId == currentUserId ? "回复你空间的留言" : "回复你的留言";
    case 114: return "回复你的留言";
    case 115: return base::format("TA抢了你的绣球,奖励%@积分", o.bollCredit);
    case 116: return base::format("配你的牵手帖,奖励%@积分", o.message);
    case 117: return "发了个牵手帖！";
    case 118: return "抛了个绣球，快去抢吧！";
    case 119: return "分享了您的帖子！";
    case 120: return base::format("被选为精选帖，加%@积分", o.bollCredit);
    case 121: return "你获得了一个碎片";
    case 122: return "恭喜你获得了完整的碎片";
    case 123:
    case 125: return "拉票啦~";
    case 124:
    case 126: return "你的粉丝给你留言了！";
    default: return std::string();
  }
}

// Covers the same types that updateWithNotice treats as duels, 100 to 104 and 110. The empty
// result tells the caller to leave the preview's status alone.
std::string NoticeCell::duelStatusFor(int type) {
  switch (type) {
    case 100:
    case 104: return "等待挑战者...";
    case 101:
    case 102: return "PK中...";
    case 103:
    case 110: return "PK已结束...";
    default: return std::string();
  }
}

NoticeCell::Badge NoticeCell::badgeFor(int type) {
  return type == 103 ? Badge::Gain : type == 110 ? Badge::Loss : Badge::None;
}

// message_obj_type picks the group, then the notice type refines it, and the order counts. For
// object types 1 and 7, type 105 wins even when the object has paper. Type 121 becomes a piece
// picture only with object type 1; with 7 it goes on to the paper or markup choice. Object types
// not listed fall back to plain text.
NoticeCell::ContentForm NoticeCell::contentFormFor(const DMNotice& n, const NoticeObject& o) {
  switch (n.message_obj_type) {
    case 1:
    case 7:
      if (n.type == 105) return ContentForm::ActivityItem;
      if (n.message_obj_type == 1 && n.type == 121) return ContentForm::PiecePicture;
      return o.hasPaper ? ContentForm::Paper : ContentForm::Markup;
    case 3:
    case 5: return ContentForm::Picture;
    case 8: return ContentForm::Duel;
    default: return ContentForm::Plain;
  }
}

// Notice type or messageType alone is enough for a match, and the first line wins: type 117 with
// messageType 14 gets "activity_xiuqiu".
std::string NoticeCell::pictureBadgeFor(int type, const NoticeObject& o) {
  if (type == 118 || type == 115 || o.messageType == 14) return "activity_xiuqiu";
  if (type == 117 || type == 116 || o.messageType == 13) return "activity_break_love_image";
  return std::string();
}

// ---- heights --------------------------------------------------------------------------------

double NoticeCell::contentHeight(const DMNotice& n, const NoticeObject& o, ContentForm form, double w) {
  switch (form) {
    case ContentForm::ActivityItem:
      return TTTabrinStyledTextLabel::getContentViewHeightWithXHTML(kActivityItemText, w, kTextFontSize, 0);
    case ContentForm::Markup:
      return TTTabrinStyledTextLabel::getContentViewHeightWithContent(n.message, w, kTextFontSize, 0, false, {});
    case ContentForm::Paper:
      return TextView::getViewHeight(CampusSingleton::getNetStringBySplitAt(n.message), w,
                                     DMLetterPager::convertJson(o.paper));
    case ContentForm::PiecePicture:
    case ContentForm::Picture:
    case ContentForm::Duel: return kPictureSide;
    case ContentForm::Plain:
      // A level-up row shows its own text, whatever the notice says (also before it is shown).
      return std::ceil(gfx::TextMeasurer::current()
                           .sizeOfText(n.type == 7 ? std::string(kLevelUpText) : n.message, gfx::Font::systemFont(kTextFontSize), gfx::Size(w, kPlainTextMaxHeight),
                                       gfx::LineBreakMode::CharWrap)
                           .height);
  }
  return 0;
}

double NoticeCell::cellHeightForNotice(const DMNotice& n, double maxWidth) {
  const NoticeObject o = NoticeObject::parse(n.object_json);
  // Example: a picture row is 81 + 100 + 10 = 191 high. A level-up row gets 20 more at the bottom,
  // so a text of 17 gives 81 + 17 + 10 + 20 = 128.
  double h = kContentTop + contentHeight(n, o, contentFormFor(n, o), maxWidth) + 10;
  if (n.type == 7) h += 20;
  return h;
}

// ---- filling --------------------------------------------------------------------------------

std::shared_ptr<ui::View> NoticeCell::pictureView(const std::string& path, const std::string& badge) const {
  auto picture = ui::ImageView::create(gfx::Rect(0, 0, kPictureSide, kPictureSide));
  picture->setBackgroundColor(gfx::Color::clear());
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Aspect fill makes a photo that is not square reach beyond the 100 by 100 frame; clipping cuts
  // off that part.
  picture->setClipsToBounds(true);
  picture->layer().setBorderWidth(1);
  picture->layer().setBorderColor(noticeCellRGB(221, 221, 221));
  ButtonImageLoader::setImageWithURL(*picture, pictureURL(path), nullptr);
  if (!badge.empty()) {
    auto mark = ui::ImageView::create(gfx::Image::named(badge));
    mark->setFrame(gfx::Rect(0, 0, 30, 30));
    picture->addSubview(mark);
  }
  return picture;
}

// The left side shows the owner and the right side the other player, or a placeholder that depends
// on `ended` when there is no second picture. The height of 100 has to stay equal to kPictureSide,
// which contentHeight reports for duels.
std::shared_ptr<PKPreview> NoticeCell::pkPreviewWithNotice(const DMNotice& n, bool ended) const {
  const NoticeObject o = NoticeObject::parse(n.object_json);
  if (o.ownerPic.empty()) return nullptr;
  auto preview = PKPreview::create(gfx::Rect(0, 0, 165, 100));
  preview->setGap(5);
  preview->updateLeftWithURL(pictureURL(o.ownerPic));
  if (!o.otherPic.empty()) preview->updateRightWithURL(pictureURL(o.otherPic));
  else preview->updateRightWithNoChallenger(ended);
  return preview;
}

void NoticeCell::updateWithNotice(const std::shared_ptr<DMNotice>& notice) {
  // Stored even when null. In that case the old views stay as they are, and layoutSubviews stops
  // before the content because nc_ is empty.
  nc_ = notice;
  if (!notice) return;
  DMNotice& n = *notice;
  const NoticeObject o = NoticeObject::parse(n.object_json);
  avatarBtn_->setUser(UserInfo::userInfoWithUserID(n.user_id, n.name, n.avatar));
  nameLabel_->setUser(notice);
  descLabel_->setText(std::string());
  newImageView_->setAlpha(n.read == 0 ? 1 : 0);
  // The cell may have shown a won or lost duel before, so the badge comes off first and is put
  // back below only if this notice needs it.
  creditBtn_->removeFromSuperview();
  descLabel_->setText(descriptionFor(n, o, CampusSingleton::sharedInstance()->currentUserID()));
  // Overwrites the message in the shared notice, not in a copy. The content built below and the
  // later measuring in layoutSubviews then read the level-up text from it.
  if (n.type == 7) n.message = kLevelUpText;
  const Badge badge = badgeFor(n.type);
  if (badge != Badge::None) {
    // A won or lost duel is about the user: the row shows the user, not the sender.
    auto me = CampusSingleton::sharedInstance()->student().objectAs<DMStudent>();
    avatarBtn_->setUser(me);
    // Takes the user back from the avatar button, so that avatar and name show the same person.
    nameLabel_->setUser(avatarBtn_->user());
  }
  if ((n.type >= 100 && n.type <= 104) || n.type == 110) {
    // The label has to shrink to its text before its width and height are read for the badge's
    // frame below.
    descLabel_->sizeToFit();
    if (badge != Badge::None) {
      const bool gain = badge == Badge::Gain;
      // Image and title colour are set for the disabled state because the badge is display only
      // and gets disabled a few lines on.
      creditBtn_->setImage(gfx::Image::named(gain ? "Credits_add" : "Credits_loose"), ui::kControlStateDisabled);
      creditBtn_->setTitleColor(gain ? noticeCellRGB(175, 214, 115) : noticeCellRGB(217, 60, 48),
                                ui::kControlStateDisabled);
      creditBtn_->setTitle(n.message, ui::kControlStateNormal);
      creditBtn_->setEnabled(false);
      creditBtn_->setBackgroundColor(gfx::Color::clear());
      const gfx::Font font = gfx::Font::systemFont(12);
      creditBtn_->titleLabel()->setFont(font);
      // layoutSubviews later stretches the label to w - 100. The flexible right margin takes up
      // that change, so the badge stays right after the text.
      creditBtn_->setAutoresizingMask(ui::kAutoresizingFlexibleRightMargin);
      const double textWidth = std::ceil(gfx::TextMeasurer::current().sizeOfText(n.message, font).width);
      // Example: a description 80 wide and a message measuring 20.3 put the badge at x = 85 with a
      // width of 21 + 30 = 51.
      creditBtn_->setFrame(gfx::Rect(descLabel_->frame().width() + 5, 2, textWidth + 30, descLabel_->frame().height()));
      descLabel_->addSubview(creditBtn_);
    }
  }
  timeLabel_->setText(DateExtends::prettyDateWithReference(base::Value(n.time).doubleValue() / 1000, base::Clock::now()));

  // Only the paper form sets these two, so they are cleared for the other forms. layoutSubviews
  // dereferences textView_ without a check when form_ is Paper, so the two have to change
  // together.
  textView_.reset();
  contentStr_.clear();
  form_ = contentFormFor(n, o);
  std::shared_ptr<ui::View> view;
  switch (form_) {
    case ContentForm::ActivityItem:
    case ContentForm::Markup: {
      auto label = TTTabrinStyledTextLabel::create();
      label->setBackgroundColor(gfx::Color::clear());
      label->setFont(gfx::Font::systemFont(kTextFontSize));
      label->setTextColor(gfx::Color::gray());
      if (form_ == ContentForm::ActivityItem) {
        label->setText(TTTabrinStyledTextLabel::textFromXHTML(kActivityItemText));
      } else {
        label->setText(TTTabrinStyledText::textFromTabrinText(n.message, true, false));
      }
      // Keeps the notice's own message in both forms, also when the visible text is the fixed
      // activity sentence.
      label->setContentStr(n.message);
      view = label;
      break;
    }
    // A piece takes its picture from the object's imgUrl and has no badge; an ordinary picture
    // notice below carries the path in its message.
    case ContentForm::PiecePicture: view = pictureView(o.imgUrl, std::string()); break;
    case ContentForm::Paper: {
      // The frame is provisional: layoutSubviews sets the real width and height once the row's
      // width is known.
      textView_ = TextView::create(gfx::Rect(0, 0, 200, 10), DMLetterPager::convertJson(o.paper));
      textView_->setText(CampusSingleton::getNetStringBySplitAt(n.message));
      contentStr_ = n.message;
      view = textView_;
      break;
    }
    case ContentForm::Picture: view = pictureView(n.message, pictureBadgeFor(n.type, o)); break;
    case ContentForm::Duel:
      // Without an owner picture there is no preview and view stays null; the setMessageView call
      // below then just removes the previous content.
      if (auto preview = pkPreviewWithNotice(n, n.type == 103)) {
        const std::string status = duelStatusFor(n.type);
        if (!status.empty()) preview->updateStatus(status);
        if (n.type == 116 || n.type == 117) preview->addBreakView();
        view = preview;
      }
      break;
    case ContentForm::Plain: {
      auto label = noticeCellLabel(kTextFontSize, gfx::Color::gray());
      // Character wrapping and unlimited lines match how contentHeight measures plain text.
      label->setLineBreakMode(gfx::LineBreakMode::CharWrap);
      label->setNumberOfLines(0);
      label->setText(n.message);
      view = label;
      break;
    }
  }
  setMessageView(view);
  setNeedsLayout();
}

void NoticeCell::setMessageView(std::shared_ptr<ui::View> view) {
  // Passing the current view again does nothing. Otherwise the old view leaves the row before the
  // new one is added, so there is one content view at a time; null leaves the row without any.
  if (view == messageView_) return;
  if (messageView_) messageView_->removeFromSuperview();
  messageView_ = std::move(view);
  if (messageView_) contentView().addSubview(messageView_);
}

void NoticeCell::deleteCell() {
  MsgContentCell::deleteCell();
  avatarBtn_->setNeedsLayout();
  // The delegate is held weakly, so a list that is already gone is simply not told. It receives
  // the stored notice, which is null if the cell was last updated with null.
  if (auto delegate = delegate_.lock()) delegate->NoticeCellDelete(nc_);
}

void NoticeCell::layoutSubviews() {
  MsgContentCell::layoutSubviews();
  const double w = contentView().bounds().width();
  // The avatar's frame reaches 2 points round the button: room for it inside the row.
  avatarBtn_->setFrame(gfx::Rect(2, 10, 50, 50));
  nameLabel_->setFrame(gfx::Rect(60, 10, w - 100, 15));
  descLabel_->setFrame(gfx::Rect(60, 45, w - 100, 15));
  newImageView_->setFrame(gfx::Rect(w - 30, 10, 30, 15));
  timeLabel_->setFrame(gfx::Rect(w - 80, 45, 80, 15));
  seperatorView_->setFrame(gfx::Rect(0, 70, w, 1));
  if (!messageView_ || !nc_) return;
  // The cell keeps the notice but not its parsed object, so the JSON is parsed again on each
  // layout pass that has content.
  const NoticeObject o = NoticeObject::parse(nc_->object_json);
  switch (form_) {
    case ContentForm::PiecePicture:
    case ContentForm::Picture:
    case ContentForm::Duel: {
      // These views keep the size they were created with and are only centred: in a row 320 wide a
      // picture of 100 starts at x = 110 and a duel preview of 165 at 77.5.
      const gfx::Size size = messageView_->frame().size;
      messageView_->setFrame(gfx::Rect((bounds().width() - size.width) / 2, kContentTop, size.width, size.height));
      break;
    }
    case ContentForm::Paper:
      // Paper and maximum width are given to the text view before its frame is set, then it shares
      // the full-width placing below.
      textView_->setLetterPaper(DMLetterPager::convertJson(o.paper));
      textView_->setViewMaxWidth(w);
      [[fallthrough]];
    default:
      // Plain, activity and markup content land here directly. The height comes from contentHeight
      // at the content view's current width, so the row height fits only if cellHeightForNotice
      // was asked with that same width.
      messageView_->setFrame(gfx::Rect(0, kContentTop, w, contentHeight(*nc_, o, form_, w)));
      break;
  }
}
