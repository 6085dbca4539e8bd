/*
 * Turns one chat row into a message bubble and computes the height its table row needs. Both
 * cellHeightWithData and updateWithData go through contentOfRow, styledText and textHeight, so the
 * height given to the table matches the text the cell shows. updateWithData stores the side and
 * the text height and asks for a layout; layoutSubviews then places avatar, label and bubble from
 * those two stored values. A change to the text's width, font or margins has to be made in the
 * measuring and the layout alike.
 */
#include "UI/Theater/Views/ChannelChatCell.h"

#include <algorithm>
#include <string_view>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyleImageNode.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ChannelChatCell, ui::TableViewCell)

namespace channel_chat_cell {
namespace {

constexpr double kMargin = 5;
constexpr double kTextTop = 15;

// A key that is absent gives an empty string, so the callers need no check of their own.
std::string text(const base::Value& row, const char* key) {
  const base::Value v = row[key];
  return v.isPresent() ? v.stringValue() : std::string();
}

std::shared_ptr<UserInfo> senderOf(const base::Value& row) {
  return UserInfo::userInfoWithUserID(text(row, "_groups_chat_publisher"), text(row, "_groups_chat_name"),
                                      text(row, "_groups_chat_avatar"));
}

// Without the empty check, a row that has no publisher would count as the user's own whenever the
// current user ID is empty too.
bool isOwnLine(const UserInfo& sender) {
  return !sender.user_id.empty() && sender.user_id == CampusSingleton::sharedInstance()->currentUserID();
}

std::shared_ptr<gfx::Image> bubble(const char* name) {
  auto image = gfx::Image::named(name);
  if (!image) return nullptr;
  // The left cap is half the width less one, so a picture 50 wide gets 24 and the stretching
  // happens in its middle, away from the corners.
  return image->stretchable(static_cast<int>(image->size().width / 2 - 1), 20);
}

}  // namespace
}  // namespace channel_chat_cell

ChannelChatCell::ChannelChatCell() = default;
ChannelChatCell::ChannelChatCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
ChannelChatCell::~ChannelChatCell() = default;

void ChannelChatCell::didInit() {
  ui::TableViewCell::didInit();
  ui::View& content = contentView();
  // Added before the label so that the bubble is drawn behind the text.
  bubbleView_ = ui::ImageView::create(gfx::Rect());
  content.addSubview(bubbleView_);
  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect(channel_chat_cell::kMargin, channel_chat_cell::kMargin, kAvatarSide, kAvatarSide));
  content.addSubview(avatarBtn_);
  avatarBtn_->custominit();
  messageLabel_ = TTTabrinStyledTextLabel::create(gfx::Rect());
  messageLabel_->setFont(gfx::Font::systemFont(kFontSize));
  messageLabel_->setTextColor(gfx::Color::fromRGB255(97, 97, 97));
  messageLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(messageLabel_);
}

// For a verified sender's own line "hi" the markup becomes "[_r_v_]我：hi"; for somebody else the
// display name stands in place of "我". The row's text goes in last, so a code typed there cannot
// be the one at the front.
ChannelChatCell::Content ChannelChatCell::contentOfRow(const base::Value& row) {
  Content out;
  auto sender = channel_chat_cell::senderOf(row);
  auto session = CampusSingleton::sharedInstance();
  out.verified = session->isVerifiedAvata(sender->user_id);
  if (out.verified) out.markup += kVerifiedCode;
  out.markup += channel_chat_cell::isOwnLine(*sender) ? std::string("我：") : base::format("%@：", sender->displayName());
  out.markup += channel_chat_cell::text(row, "_groups_chat_text");
  out.emoticons = DMEmo::generateDMemoArray(channel_chat_cell::text(row, "_groups_chat_special_emo"));
  return out;
}

std::shared_ptr<TTTabrinStyledText> ChannelChatCell::styledText(const Content& content) {
  std::string_view markup = content.markup;
  const std::string_view code = kVerifiedCode;
  // Both the flag and the prefix are required. The prefix test also guarantees that remove_prefix
  // has enough characters to drop.
  const bool badge = content.verified && markup.starts_with(code);
  if (badge) markup.remove_prefix(code.size());
  auto text = TTTabrinStyledText::textFromTabrinText(markup, true, false, false, content.emoticons);
  if (!badge || !text) return text;
  // The badge becomes a node of its own ahead of the parsed ones, and a new styled text is built
  // from the joined list.
  std::vector<std::shared_ptr<gfx::StyledNode>> nodes{TTTabrinStyleImageNode::verifiedMark()};
  nodes.insert(nodes.end(), text->rootNodes().begin(), text->rootNodes().end());
  return base::make<TTTabrinStyledText>(std::move(nodes));
}

// Measures at the same width and font size that the label uses; if they differed, lines would wrap
// differently and the height would be wrong.
double ChannelChatCell::textHeight(const Content& content) {
  return TTTabrinStyledTextLabel::measure(styledText(content), kTextWidth, kFontSize, 0);
}

double ChannelChatCell::cellHeightWithData(const base::Value& row, double) {
  // From top to bottom: margin 5, bubble padding 10, text, padding 10, margin 5. A text 20 high
  // gives 50.
  return channel_chat_cell::kMargin + 10 + textHeight(contentOfRow(row)) + 10 + channel_chat_cell::kMargin;
}

// Sets the avatar, side, emoticons, height, text and bubble on each call, so a reused cell keeps
// none of these from its earlier row. The layout request is needed because the side or the height
// may have changed.
void ChannelChatCell::updateWithData(const base::Value& row) {
  auto sender = channel_chat_cell::senderOf(row);
  avatarBtn_->setUser(sender);
  isMyself_ = channel_chat_cell::isOwnLine(*sender);
  Content content = contentOfRow(row);
  emojArr_ = content.emoticons;
  textHeight_ = textHeight(content);
  messageLabel_->setContentStr(content.markup);
  messageLabel_->setText(styledText(content));
  bubbleView_->setImage(channel_chat_cell::bubble(isMyself_ ? "pm_selfBubble" : "pm_otherBubble"));
  setNeedsLayout();
}

void ChannelChatCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView().bounds().width();
  const double h = textHeight_;
  if (isMyself_) {
    const double avatarX = w - kAvatarSide - channel_chat_cell::kMargin;
    avatarBtn_->setFrame(gfx::Rect(avatarX, channel_chat_cell::kMargin, kAvatarSide, kAvatarSide));
    // The label first gets the full 200 points, so that its first line is measured unsqueezed; the
    // second frame then narrows it to that width, or to 80 for short text.
    messageLabel_->setFrame(gfx::Rect(avatarX - 25 - kTextWidth, channel_chat_cell::kTextTop, kTextWidth, h));
    const double t = std::max(messageLabel_->calculateFirstLineWith(), kLeastBubbleText);
    messageLabel_->setFrame(gfx::Rect(avatarX - 20 - t, channel_chat_cell::kTextTop, t, h));
    // With w = 320 and t = 80, avatarX is 281, the text spans 181 to 261 and the bubble 176 to
    // 276, which leaves 5 points to the avatar and more padding on the avatar's side.
    bubbleView_->setFrame(gfx::Rect(avatarX - 10 - (t + 15), channel_chat_cell::kMargin, t + 20, h + 20));
    return;
  }
  avatarBtn_->setFrame(gfx::Rect(channel_chat_cell::kMargin, channel_chat_cell::kMargin, kAvatarSide, kAvatarSide));
  const double avatarX = avatarBtn_->frame().minX();
  messageLabel_->setFrame(gfx::Rect(avatarX + kAvatarSide + 17.5, channel_chat_cell::kTextTop, kTextWidth, h));
  const double t = std::max(messageLabel_->calculateFirstLineWith(), kLeastBubbleText);
  // With t = 80 the bubble spans 44 to 144 and the text starts at 56.5. Only the bubble shrinks
  // here: the left-aligned label keeps its 200 points.
  bubbleView_->setFrame(gfx::Rect(avatarX + kAvatarSide + 5, channel_chat_cell::kMargin, t + 20, h + 20));
}
