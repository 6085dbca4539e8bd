// What a group header reports: a tap on the header (its cover) and a tap on its edit button.
// The header leaves every decision to its holder, so a holder answers both.
#pragma once

class GroupHeadViewDelegate {
 public:
  virtual ~GroupHeadViewDelegate() = default;
  virtual void clicHeadView() = 0;
  virtual void editHeadView() = 0;
};
