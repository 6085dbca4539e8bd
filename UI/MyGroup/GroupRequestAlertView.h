// GroupRequestAlertView: asks for the reason of an application to join a group ("申请加入
// <name>") in a text box with a counter of the UTF-16 units left of kReasonLimit. The counter
// goes negative and red past the limit, and then "申请" does nothing: a reason is never cut,
// so no character (nor half of a surrogate pair) is lost. The typed reason goes to the
// delegate's AcceptClick; "取消" gives RejectClick the group.
#pragma once

#include <memory>

#include "Platform/Kit/TextView.h"
#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"

class DMGroup;

class GroupRequestAlertView : public AdvanceTabrinAlertVIew, public ui::TextViewDelegate {
  BASE_DECLARE_CLASS(GroupRequestAlertView)

 public:
  static constexpr int kReasonLimit = 30;

  GroupRequestAlertView();
  explicit GroupRequestAlertView(const gfx::Rect& frame);
  ~GroupRequestAlertView() override;
  static std::shared_ptr<GroupRequestAlertView> create(const gfx::Rect& frame);

  void didInit() override;

  using AdvanceTabrinAlertVIew::setAlterView;
  void setAlterView(const std::shared_ptr<DMGroup>& group);
  void textViewDidChange(ui::TextView& view) override;
  void buttonSend() override;

  ui::TextView& message() const { return *message_; }
  ui::Label& limit() const { return *limit_; }

 private:
  std::shared_ptr<ui::TextView> message_;
  std::shared_ptr<ui::Label> limit_;
};
