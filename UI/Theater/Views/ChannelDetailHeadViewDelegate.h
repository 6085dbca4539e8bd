// What a channel page's head asks of the page.
#pragma once

class ChannelDetailHeadViewDelegate {
 public:
  virtual ~ChannelDetailHeadViewDelegate() = default;
  // A tab button was chosen: 0 chat, 1 members, 3 programme list.
  virtual void switchChild(int index) = 0;
  // A touch on the head that no control took.
  virtual void touchView() = 0;
};
