// One chat line in the full-screen player's side panel: a first line with the sender's name
// (and a red "主播" box for the channel's host), the message with emoticons and gifts below.
//
// Filled from a row of the group chat table: "_groups_chat_publisher", "_groups_chat_name",
// "_groups_chat_avatar", "_groups_chat_text" (message markup) and "_groups_chat_special_emo"
// (the JSON list of the gifts the message shows). The row is the message's height at the
// table's width less 10, plus 35.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"
#include "UI/Theater/Views/ChannelNameLine.h"

namespace ui {
class ImageView;
}
class TTTabrinStyledTextLabel;

class MovieChatTableViewCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(MovieChatTableViewCell)

 public:
  static constexpr const char* kReuseIdentifier = "MovieChatTableViewCell";
  static constexpr const char* kHostMark = ChannelNameLine::kHostMark;
  static constexpr const char* kVerifiedMark = ChannelNameLine::kVerifiedMark;
  static constexpr std::size_t kWholeNameLimit = ChannelNameLine::kWholeNameLimit;
  static constexpr std::size_t kShortNameLength = ChannelNameLine::kShortNameLength;
  static constexpr double kMessageFontSize = 15;
  static constexpr int kMessageMaxLines = 1000;

  MovieChatTableViewCell();
  MovieChatTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~MovieChatTableViewCell() override;
  static std::shared_ptr<MovieChatTableViewCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
  // The labels and the separator.
  void didInit() override;

  // A row of the group chat table; hostId is the channel owner's user id.
  void updateWithPM(const base::Value& row, const std::string& hostId);
  static double getCellHeight(const base::Value& row, double width);
  // A name of up to 9 units as it is; a longer one as its first 8 and "...", never cutting a
  // character in two.
  static std::string displayName(const std::string& name);
  // The first line's XHTML: the verified badge, the escaped short name, the host mark.
  static std::string nameMarkup(const base::Value& row, const std::string& hostId);

  void layoutSubviews() override;

  const std::shared_ptr<TTTabrinStyledTextLabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<TTTabrinStyledTextLabel>& messageLabel() const { return messageLabel_; }
  const std::shared_ptr<ui::ImageView>& seperateLine() const { return seperateLine_; }

 private:
  std::shared_ptr<TTTabrinStyledTextLabel> nameLabel_;
  std::shared_ptr<TTTabrinStyledTextLabel> messageLabel_;
  std::shared_ptr<ui::ImageView> seperateLine_;
};
