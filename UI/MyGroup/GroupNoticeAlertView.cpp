/*
 * Turns one group notice into a filled request card on top of the shared alert view. didInit adds
 * a group name label beside the title, and setAlterView then writes the reason, the group name,
 * the title and the picture. The label exists only after didInit, so filling the card or calling
 * groupNameLabel() before that would dereference a null pointer.
 */
#include "UI/MyGroup/GroupNoticeAlertView.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ColorAdditions.h"

BASE_REGISTER_CLASS(GroupNoticeAlertView, AdvanceTabrinAlertVIew)

namespace {

// Whether the notice carries a reason at all (an empty one still shows the "理由：" line).
bool hasMessage(const DMGroupNotice& notice) {
  // The notice's own text decides first; the JSON is parsed only when that text is empty. There a
  // "message" key counts if it is neither missing nor null, so {"message":""} gives true and {}
  // gives false.
  if (!notice.message.empty()) return true;
  if (notice.object_dataStr.empty()) return false;
  const base::Value data = base::Json::parse(notice.object_dataStr);
  return data.isDictionary() && !data["message"].isNil() && !data["message"].isNull();
}

// Notices a person sent show that person; the others show the group.
bool showsSender(int type) {
  switch (type) {
    case 10:
    case 11:
    case 13:
    case 14:
    case 19:
      return true;
    default:
      return false;
  }
}

}  // namespace

GroupNoticeAlertView::GroupNoticeAlertView() = default;
GroupNoticeAlertView::GroupNoticeAlertView(const gfx::Rect& frame) : AdvanceTabrinAlertVIew(frame) {}
GroupNoticeAlertView::~GroupNoticeAlertView() = default;

std::shared_ptr<GroupNoticeAlertView> GroupNoticeAlertView::create(const gfx::Rect& frame) {
  return base::make<GroupNoticeAlertView>(frame);
}

void GroupNoticeAlertView::didInit() {
  AdvanceTabrinAlertVIew::didInit();
  const gfx::Color grey = ColorAdditions::hexChangeFloat("696969");
  title().setTextColor(grey);
  const gfx::Rect t = title().frame();
  // Covers the right three fifths of the title: with a title at x 10 and width 200, the label
  // starts at 90 and is 120 wide.
  groupNameLabel_ = ui::Label::create(
      gfx::Rect(t.minX() + t.width() / 2.5, t.minY(), t.width() - t.width() / 2.5, t.height()));
  groupNameLabel_->setFont(gfx::Font::systemFont(12));
  groupNameLabel_->setTextColor(grey);
  groupNameLabel_->setBackgroundColor(gfx::Color::clear());
  alter().addSubview(groupNameLabel_);
}

void GroupNoticeAlertView::setAlterView(const std::shared_ptr<DMGroupNotice>& notice) {
  setDataDic(base::Value(notice));
  if (!notice) return;
  if (hasMessage(*notice)) {
    content().setText(base::format("理由：%@", notice->message));
    const gfx::Rect c = content().frame();
    const double needed = gfx::TextMeasurer::current()
                              .sizeOfText(content().text(), content().font(),
                                          gfx::Size(c.width(), kMaxContentHeight))
                              .height;
    // The measured height is held between 25 and 60: text needing 14 gets 25, 40 stays 40, and 90
    // becomes 60.
    const double height = std::clamp(needed, kMinContentHeight, kMaxContentHeight);
    content().setFrame(gfx::Rect(c.minX(), c.minY(), c.width(), height));
  }
  groupNameLabel_->setText(notice->groupName);
  switch (notice->type) {
    case DMGroupNotice::kRequestToJoin:
      title().setText("请求加入");
      break;
    case DMGroupNotice::kInvitation:
      title().setText("邀请加入");
      break;
    case DMGroupNotice::kRecommendedGroup:
      title().setText("推荐小组");
      break;
    // Other types leave the title as it was, while the group name and picture are still set.
    default:
      break;
  }
  // A stored path or a full URL: both become one URL the same way.
  const std::string& picture = showsSender(notice->type) ? notice->avatar : notice->logo;
  ButtonImageLoader::setImageWithURL(avatarButton(), CampusSingleton::convertNeedPath(picture));
}
