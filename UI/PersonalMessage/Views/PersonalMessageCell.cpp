#include "UI/PersonalMessage/Views/PersonalMessageCell.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "Platform/Base/Format.h"
#include "Platform/Base/Regex.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ColorAdditions.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/PersonalMessage/Views/PMAttachmentView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PersonalMessageCell, MsgContentCell)

namespace {

constexpr const char* kMentionPattern = "\\@([^\\(|^\\@]+)\\(([0-9]+)\\)([\\s]*)";

int contentTypeOf(const DMPM& message) { return base::Value(message.contentType).intValue(); }

bool isRequest(int type) {
  return type == ContentInfo::kFriendRequest || type == ContentInfo::kCloseFriendRequest;
}

// Requests answered in this run, by message id: the buttons of an answered request stay off
// when the chat reloads before the request leaves the store.
std::set<std::string>& answeredRequests() {
  static std::set<std::string> answered;
  return answered;
}

double measure(const std::string& text, const MsgContentCell::Gifts& gifts) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(
      text, PersonalMessageCell::kTextWidth, 16, 0, false, gifts);
}

// y grows in whole points: a fractional part is dropped at every step.
void grow(double& y, double by) { y = std::trunc(y + by); }

}  // namespace

PersonalMessageCell::PersonalMessageCell() = default;
PersonalMessageCell::PersonalMessageCell(ui::TableViewCellStyle style,
                                         std::string reuseIdentifier, double width)
    : MsgContentCell(style, std::move(reuseIdentifier)), initialWidth_(width) {}
PersonalMessageCell::~PersonalMessageCell() = default;

void PersonalMessageCell::didInit() {
  MsgContentCell::didInit();
  contentBgView_ = ui::View::create();
  contentBgView_->setBackgroundColor(gfx::Color::fromRGB255(220, 220, 220));
  contentView().addSubview(contentBgView_);
  contentView().sendSubviewToBack(contentBgView_.get());

  tipLB_ = ui::Label::create();
  tipLB_->setFont(gfx::Font::systemFont(12));
  tipLB_->setTextColor(gfx::Color::fromRGB255(102, 102, 102));
  tipLB_->setBackgroundColor(gfx::Color::clear());
  addSubview(tipLB_);

  avatarButton_ = TabrinAvatarButton::create();
  addSubview(avatarButton_);
  avatarButton_->custominit();

  bubbleView_ = ui::ImageView::create();
  bubbleView_->setBackgroundColor(gfx::Color::clear());
  addSubview(bubbleView_);
  sendSubviewToBack(bubbleView_.get());

  auto strip = PMAttachmentView::create();
  strip->setBackgroundColor(gfx::Color::clear());
  setAttachmentView(strip);

  dateLabel()->setFont(gfx::Font::systemFont(12));
  dateLabel()->setTextColor(gfx::Color::gray());

  gfx::Rect frame = this->frame();
  frame.size.width = initialWidth_;
  setFrame(frame);

  contentMsgView()->setTextColor(ColorAdditions::hexChangeFloat("535353"));  // 4.5:1 on the green bubble

  std::weak_ptr<PersonalMessageCell> weak =
      std::static_pointer_cast<PersonalMessageCell>(shared_from_this());
  auto makeButton = [&](const char* title, void (PersonalMessageCell::*action)()) {
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setTitle(title, ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    button->setBackgroundColor(ColorAdditions::hexChangeFloat("616161"));
    button->addTarget(
        weak_from_this(),
        [weak, action](ui::Control&) {
          if (auto self = weak.lock()) ((*self).*action)();
        },
        ui::kControlEventTouchUpInside);
    addSubview(button);
    return button;
  };
  acceptBtn_ = makeButton("接受", &PersonalMessageCell::accepetRequest);
  rejectBtn_ = makeButton("拒绝", &PersonalMessageCell::rejectRequest);
}

PMAttachmentView& PersonalMessageCell::pmAttachmentView() const {
  return static_cast<PMAttachmentView&>(*attachmentView());
}

std::string PersonalMessageCell::measuredText(const std::string& text, const DMPM& message) {
  if (StringExtends::isEmpty(text) && contentTypeOf(message) == ContentInfo::kFriendRequestAccepted &&
      base::Value(message.dir).boolValue()) {
    return "回复了对方的好友请求";
  }
  return text;
}

void PersonalMessageCell::setData(const std::shared_ptr<DMPM>& message,
                                  const std::shared_ptr<UserInfo>& user) {
  if (!message) return;
  currentUser_ = user;
  currentPM_ = message;
  setCanNotBeDeleted(true);

  MContent content;
  if (!message->text.empty()) {
    content.content = base::Regex::cached(kMentionPattern, base::Regex::kCaseInsensitive)
                          ->replaceAll(message->text, "");
  } else {
    content.content = message->text;
  }
  base::Value items = base::Value::array();
  for (const auto& item : ContentInfo::parseAttachment(message->attachment)) {
    items.append(base::Value(item));
  }
  content.attachmentArr = items;
  content.time = message->time;
  content.status = message->status;
  content.contentId = message->messageId;

  contentMsgView()->setFrame(gfx::Rect(0, 0, kTextWidth, 0));

  if (base::Value(message->dir).boolValue()) {
    auto session = CampusSingleton::sharedInstance();
    avatarUser_ = UserInfo::userInfoWithUserID(session->currentUserID(),
                                               session->account()["name"].stringValue(),
                                               session->student()["avatar"].stringValue());
  } else {
    avatarUser_ = user;
  }
  setEmojArr(DMEmo::generateDMemoArray(message->specialEmo));
  loadData(content, false, emojArr());
  setLayout(base::Value(message->dir).boolValue());
  pmAttachmentView().disableResourceBrowser(message->sharePM);

  const bool answered = answeredRequests().count(message->messageId) > 0;
  acceptBtn_->setEnabled(!answered);
  rejectBtn_->setEnabled(!answered);
}

void PersonalMessageCell::setLayout(bool mine) {
  const double W = frame().size.width;
  const DMPM* pm = currentPM_.get();
  const int type = pm ? contentTypeOf(*pm) : 0;
  const bool shared = pm && pm->sharePM;
  double y = 10;

  avatarButton_->setUser(avatarUser_);
  const gfx::Rect avatar(mine ? W - 46.5 : 10, 10, kAvatarSide, kAvatarSide);
  avatarButton_->setFrame(avatar);

  std::string tip;
  if (mine) {
    if (shared) tip = "链接分享：";
  } else if (type == ContentInfo::kFriendRequest || type == ContentInfo::kCloseFriendRequest) {
    const std::string name = avatarUser_ ? avatarUser_->name : std::string();
    tip = base::format(type == ContentInfo::kFriendRequest ? "%@ 想加你为好友" : "%@ 想加你为密友",
                       name);
  } else if (shared) {
    tip = "链接分享：";
  }
  double tipWidth = 0;
  if (!tip.empty()) {
    tipLB_->setText(tip);
    auto measurer = ui::Label::create();
    measurer->setFont(gfx::Font::systemFont(14));
    measurer->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
    measurer->setText(tip);
    tipWidth = std::min(kTextWidth, measurer->sizeThatFits(gfx::Size(kTextWidth, 22)).width);
    tipLB_->setFrame(gfx::Rect(mine ? 0 : avatar.maxX() + 17.5, y + 3, tipWidth, 22));
    grow(y, 14);
  } else {
    tipLB_->setText(std::string());
    tipLB_->setFrame(gfx::Rect());
  }
  grow(y, 10);

  auto& text = *contentMsgView();
  // Rows drawn from another table (a group's chat) carry no personal message.
  const double H = measure(pm ? measuredText(text.contentStr(), *pm) : text.contentStr(), emojArr());
  const double textX = mine ? avatar.minX() - 222 : avatar.maxX() + 18;
  const double textTop = y;
  text.setFrame(gfx::Rect(textX, y, kTextWidth, H));
  grow(y, H);

  auto& strip = *attachmentView();
  const gfx::Size stripSize = strip.frame().size;
  strip.setFrame(gfx::Rect(mine ? avatar.minX() - 17.5 - stripSize.width : textX, y,
                           stripSize.width, stripSize.height));
  const double stripBottom = strip.frame().maxY();
  grow(y, stripSize.height);

  const double firstLine = text.calculateFirstLineWith();
  double w = 0;
  if (mine) {
    acceptBtn_->setFrame(gfx::Rect());
    rejectBtn_->setFrame(gfx::Rect());
    w = firstLine;
  } else {
    w = std::max(firstLine, tipWidth);
    if (isRequest(type)) {
      w = std::max(w, kButtonsWidth);
      const double d = std::trunc((w - kButtonsWidth) / 2);
      acceptBtn_->setFrame(gfx::Rect(textX + d, stripBottom + 5, kButtonWidth, kButtonHeight));
      rejectBtn_->setFrame(
          gfx::Rect(textX + d + 75, stripBottom + 5, kButtonWidth, kButtonHeight));
      grow(y, 38);
    } else {
      acceptBtn_->setFrame(gfx::Rect());
      rejectBtn_->setFrame(gfx::Rect());
    }
  }
  // A zero frame alone still draws the buttons' titles (nothing clips them).
  const bool answerable = !mine && isRequest(type);
  acceptBtn_->setHidden(!answerable);
  rejectBtn_->setHidden(!answerable);

  if (stripSize.height != 0 && stripSize.width > w) w = stripSize.width;
  w = std::max(w, kMinContentWidth);
  if (mine) {
    text.setFrame(gfx::Rect(avatar.minX() - w - 17, textTop, w, H));
    gfx::Rect tipFrame = tipLB_->frame();
    if (!tip.empty()) {
      tipFrame.origin.x = text.frame().minX();
      tipLB_->setFrame(tipFrame);
    }
  }

  const auto bubbleImage = gfx::Image::named(mine ? "pm_selfBubble" : "pm_otherBubble");
  bubbleView_->setImage(bubbleImage ? bubbleImage->stretchable(
                                          std::trunc(bubbleImage->size().width / 2 - 1), 20)
                                    : nullptr);
  const gfx::Rect bubble(mine ? avatar.minX() - w - 25 : avatar.maxX() + 5, 10, w + 20, y);
  bubbleView_->setFrame(bubble);

  if (shared) {
    const double tipBottom = tipLB_->frame().maxY();
    contentBgView_->setHidden(false);
    contentBgView_->setFrame(
        mine ? gfx::Rect(bubble.minX() + 5, tipBottom - 2, bubble.width() - 15,
                         y - tipBottom + 6)
             : gfx::Rect(bubble.minX() + 12, tipBottom - 2, bubble.width() - 18,
                         y - tipBottom + 2));
  } else {
    contentBgView_->setHidden(true);
  }

  grow(y, 10);
  auto& date = *dateLabel();
  if (mine) {
    date.setTextAlignment(gfx::TextAlignment::Left);
    date.setFrame(gfx::Rect(bubble.minX() + 0.5, y, 110, 20));
  } else {
    date.setTextAlignment(gfx::TextAlignment::Right);
    date.setFrame(gfx::Rect(bubble.maxX() - 110, y, 110, 20));
  }
}

double PersonalMessageCell::getCellHeight(const std::shared_ptr<DMPM>& message, double) {
  if (!message) return 0;
  base::Value items = base::Value::array();
  for (const auto& item : ContentInfo::parseAttachment(message->attachment)) {
    items.append(base::Value(item));
  }
  const double A = PMAttachmentView::viewHeightForAttachments(items);
  const double H =
      measure(measuredText(message->text, *message), DMEmo::generateDMemoArray(message->specialEmo));
  double height = A + H + 60;
  if (!base::Value(message->dir).boolValue() && isRequest(contentTypeOf(*message))) height += 60;
  if (message->sharePM) height += 14;
  return height;
}

void PersonalMessageCell::accepetRequest() { answerRequest(true); }
void PersonalMessageCell::rejectRequest() { answerRequest(false); }

void PersonalMessageCell::answerRequest(bool accept) {
  // One answer per request: a second tap, or a tap on the other button, sends nothing.
  if (!acceptBtn_->isEnabled() || !rejectBtn_->isEnabled() || !currentPM_) return;
  TabrinToast::show("消息处理。。。");
  base::Value row = currentPM_->convertToDBDic();
  auto user = currentUser_.lock();
  if (user && user->friendRelationship) {
    row.addEntriesFrom(user->friendRelationship->convertToDBDic());
  }
  const int type = contentTypeOf(*currentPM_);
  int message = 0;
  if (type == ContentInfo::kFriendRequest) {
    if (accept) {
      row.set("_friends_ustate", base::Value("2"));
      row.set("_friends_status", base::Value("1"));
    } else {
      row.set("_friends_fstate", base::Value("0"));
      row.set("_friends_status", base::Value("2"));
    }
    message = kTaskMsgChangeFriendship;
  } else if (type == ContentInfo::kCloseFriendRequest) {
    row.set("_friends_status", base::Value("2"));
    if (accept) {
      row.set("_friends_fsmsstate", base::Value("2"));
      row.set("_friends_usmsstate", base::Value("2"));
      row.set("_friends_ustate", base::Value("2"));
      message = kTaskMsgChangeSmsStatus;
    } else {
      row.set("_friends_fsmsstate", base::Value("3"));
      row.set("_friends_usmsstate", base::Value("3"));
      message = kTaskMsgChangeSmsStatus472;
    }
  }
  if (message == 0) return;
  acceptBtn_->setEnabled(false);
  rejectBtn_->setEnabled(false);
  answeredRequests().insert(currentPM_->messageId);
  Global::sendMessage(message, row);
}
