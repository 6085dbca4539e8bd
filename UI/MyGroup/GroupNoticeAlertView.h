// GroupNoticeAlertView: the request card for one group notice (a join request, an invitation,
// a recommended group) that the user accepts or refuses. The title line names the kind and,
// in its right part, the group; the content shows the sender's reason; the picture is the
// sender's avatar for notices a person sent, else the group's logo. The notice comes back to
// the delegate in AcceptClick / RejectClick.
#pragma once

#include <memory>

#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"

class DMGroupNotice;

class GroupNoticeAlertView : public AdvanceTabrinAlertVIew {
  BASE_DECLARE_CLASS(GroupNoticeAlertView)

 public:
  static constexpr double kMinContentHeight = 25;
  static constexpr double kMaxContentHeight = 60;

  GroupNoticeAlertView();
  explicit GroupNoticeAlertView(const gfx::Rect& frame);
  ~GroupNoticeAlertView() override;
  static std::shared_ptr<GroupNoticeAlertView> create(const gfx::Rect& frame);

  void didInit() override;

  // Fills the card from the notice; a null notice only clears the attached data.
  using AdvanceTabrinAlertVIew::setAlterView;
  void setAlterView(const std::shared_ptr<DMGroupNotice>& notice);

  ui::Label& groupNameLabel() const { return *groupNameLabel_; }

 private:
  std::shared_ptr<ui::Label> groupNameLabel_;
};
