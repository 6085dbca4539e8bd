// One chat line in the full-screen player's side panel: a first line with the sender's name
// (and a red "主播" box for the channel's host), the message with emoticons and gifts below.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

class MovieChatTableViewCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(MovieChatTableViewCell)

 public:
  MovieChatTableViewCell();
  ~MovieChatTableViewCell() override;

  // A row of the group chat table; hostId is the channel owner's user id.
  void updateWithPM(const base::Value& row, const std::string& hostId);
  static double getCellHeight(const base::Value& row, double width);
};
