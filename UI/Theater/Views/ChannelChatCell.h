// One line of a channel's side chat: the sender's avatar beside a speech bubble, on the right
// for the user's own lines and on the left for others. The bubble holds "我：" or the sender's
// name and "：", after the real-name badge of a verified sender, then the line's text with its
// emoji and special emoticons. The text is always laid out 200 points wide.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
}
class DMEmo;
class TabrinAvatarButton;
class TTTabrinStyledText;
class TTTabrinStyledTextLabel;

class ChannelChatCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(ChannelChatCell)

 public:
  static constexpr const char* kReuseIdentifier = "ChannelChatCell";
  static constexpr double kTextWidth = 200;
  static constexpr double kFontSize = 16;
  static constexpr double kLeastBubbleText = 80;
  static constexpr double kAvatarSide = 34;
  // The emoticon code of the real-name badge.
  static constexpr const char* kVerifiedCode = "[_r_v_]";

  // What a row shows: its message markup and its special emoticons.
  struct Content {
    std::string markup;  // the label's raw content: the badge code first for a verified sender
    std::vector<std::shared_ptr<DMEmo>> emoticons;
    bool verified = false;
  };

  ChannelChatCell();
  ChannelChatCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~ChannelChatCell() override;
  void didInit() override;

  // A row of the group chat table.
  void updateWithData(const base::Value& row);
  // The laid-out text height + 30; the width is not used (the text is always 200 wide).
  static double cellHeightWithData(const base::Value& row, double maxWidth);
  static Content contentOfRow(const base::Value& row);
  // The styled text of a row: the badge picture for the code the cell put first (the message
  // reader never takes the code from a text, where anybody could type it), then the markup.
  static std::shared_ptr<TTTabrinStyledText> styledText(const Content& content);
  void layoutSubviews() override;

  TabrinAvatarButton* avatarBtn() const { return avatarBtn_.get(); }
  ui::ImageView* bubbleView() const { return bubbleView_.get(); }
  TTTabrinStyledTextLabel* messageLabel() const { return messageLabel_.get(); }
  bool isMyself() const { return isMyself_; }
  const std::vector<std::shared_ptr<DMEmo>>& emojArr() const { return emojArr_; }

 private:
  static double textHeight(const Content& content);

  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<ui::ImageView> bubbleView_;
  std::shared_ptr<TTTabrinStyledTextLabel> messageLabel_;
  bool isMyself_ = false;
  std::vector<std::shared_ptr<DMEmo>> emojArr_;
  double textHeight_ = 0;
};
