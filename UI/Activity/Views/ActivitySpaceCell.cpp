/*
 * Adds a publisher's avatar and name to the content row of the base class and arranges the base's
 * date and text around them. updateWithData passes the post to the base, decides whether it may be
 * deleted and requests a layout; layoutSubviews then sizes the text from what was loaded. Before a
 * row exists, cellHeightForData works out its height from the post alone, using the same text
 * measuring helper and the same gift list.
 */
#include "UI/Activity/Views/ActivitySpaceCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ActivitySpaceCell, MsgContentCell)

namespace {

MsgContentCell::Gifts activitySpaceGifts(const DMCampusSpace& post) {
  MsgContentCell::Gifts gifts;
  post.emoArray.forEachItem([&](const base::Value& emo) {
    // Entries that don't hold a DMEmo are left out, so the list can be shorter than the post's
    // array.
    if (auto gift = emo.objectAs<DMEmo>()) gifts.push_back(gift);
  });
  return gifts;
}

double activitySpaceTextHeight(const std::string& text, double width, const MsgContentCell::Gifts& gifts) {
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(text, width, ActivitySpaceCell::kTextFontSize,
                                                                  0, false, gifts);
}

}  // namespace

ActivitySpaceCell::ActivitySpaceCell() : ActivitySpaceCell(ui::TableViewCellStyle::Default, "SpaceCell") {}
ActivitySpaceCell::ActivitySpaceCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MsgContentCell(style, std::move(reuseIdentifier)) {}
ActivitySpaceCell::~ActivitySpaceCell() = default;

void ActivitySpaceCell::didInit() {
  MsgContentCell::didInit();
  avatarBtn_ = TabrinAvatarButton::create();
  contentView().addSubview(avatarBtn_);
  avatarBtn_->custominit();
  nameLabel_ = TabrinNameLabel::create();
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  if (auto* label = nameLabel_->textLabel()) {
    // Brown a shade deeper than the stock one, to read at 4.5:1 on the list's pale ground.
    label->setTextColor(gfx::Color::fromRGB255(146, 97, 48));
    label->setFont(gfx::Font::systemFont(18));
  }
  contentView().addSubview(nameLabel_);
}

void ActivitySpaceCell::updateWithData(const std::shared_ptr<DMCampusSpace>& post) {
  if (!post) return;
  const Gifts gifts = activitySpaceGifts(*post);
  // Kept on the row because layoutSubviews measures the text with emojArr().
  setEmojArr(gifts);
  // A second rule for the organiser's group (activityPublisherId) is not applied: a row is
  // deletable by its own publisher only.
  setCanNotBeDeleted(post->publisher.empty() || post->publisher != CampusSingleton::sharedInstance()->currentUserID());
  loadData(*post->convertToMContent(), false, gifts);
  avatarBtn_->setUser(UserInfo::userInfoWithUserID(post->publisher, post->name, post->avatar));
  nameLabel_->setUser(UserInfo::userInfoWithUserID(post->publisher, post->name, post->avatar));
  // The text's frame depends on its content, so new content needs a new layout pass even at an
  // unchanged row size.
  setNeedsLayout();
}

double ActivitySpaceCell::cellHeightForData(const std::shared_ptr<DMCampusSpace>& post, double maxWidth) {
  if (!post || post->content().empty()) return kMinHeight;
  // A text 40 high gives 10 + 30 + 5 + 40 + 10 = 95. One 8 high gives 63 and is raised to 65,
  // which leaves 10 points under the avatar's bottom edge at 55.
  const double h = 10 + 30 + 5 + activitySpaceTextHeight(post->content(), maxWidth - 55, activitySpaceGifts(*post)) + 10;
  return std::max(h, kMinHeight);
}

void ActivitySpaceCell::layoutSubviews() {
  // The base lays out first, so the frames set below for its date and text views are the ones that
  // last.
  MsgContentCell::layoutSubviews();
  const double W = contentView().bounds().size.width;
  avatarBtn_->setFrame(gfx::Rect(5, 10, 45, 45));
  nameLabel_->setFrame(gfx::Rect(61, 5, W - 140, 30));
  // Replaces the size of 18 given in didInit, so the name is shown at 16 once the row has been
  // laid out.
  if (auto* label = nameLabel_->textLabel()) label->setFont(gfx::Font::systemFont(16));
  // At a row width of 320 the date covers 215 to 315. The text below starts at 61 and is 254 wide,
  // so both end 5 points before the right edge.
  dateLabel()->setFrame(gfx::Rect(W - 105, 15, 100, 17));
  dateLabel()->setTextAlignment(gfx::TextAlignment::Right);
  dateLabel()->setFont(gfx::Font::systemFont(12));
  dateLabel()->setTextColor(gfx::Color::fromRGB255(108, 108, 108));
  auto& text = *contentMsgView();
  if (!text.contentStr().empty()) {
    text.setFrame(gfx::Rect(61, 40, W - 66, activitySpaceTextHeight(text.contentStr(), W - 60, emojArr())));
  }
}

void ActivitySpaceCell::deleteCell() {
  MsgContentCell::deleteCell();
  // Marking the avatar and then laying it out at once avoids waiting for the next layout pass.
  avatarBtn_->setNeedsLayout();
  avatarBtn_->layoutIfNeeded();
  // Only the content id travels with the message, and the row looks at no result.
  Global::sendMessage(kTaskMsgDeleteActivityWallPost, base::Value(contentId()));
}
