// GroupMembersPhotoView: the strip of a group's member avatars under its "小组成员" title:
// up to ten avatars in rows of five, the member count in brackets, and a hint line for people
// who may not see the members. A touch anywhere on the strip asks the delegate for the member
// list. Every load rebuilds the avatars and reports the strip's new height.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class GroupMembersPhotoView;

class GroupMembersPhotoViewDelegate {
 public:
  virtual ~GroupMembersPhotoViewDelegate() = default;
  // `sender` is nil from the strip.
  virtual void viewMemberList(const base::Value& sender) = 0;
  // The avatar background changed height on a load (one row of avatars to two or back), so the
  // holder can move what lies below. Optional.
  virtual void membersPhotoViewHeightChanged(GroupMembersPhotoView& view, double backgroundHeight) {
    (void)view;
    (void)backgroundHeight;
  }
};

class GroupMembersPhotoView : public ui::View {
  BASE_DECLARE_CLASS(GroupMembersPhotoView)

 public:
  static constexpr int kAvatarsTag = 1210;
  static constexpr int kMaxShown = 10;
  static constexpr int kPerRow = 5;
  static constexpr double kOneRowArea = 56, kOneRowBackground = 76;
  static constexpr double kTwoRowsArea = 108, kTwoRowsBackground = 128;

  GroupMembersPhotoView();
  explicit GroupMembersPhotoView(const gfx::Rect& frame);
  ~GroupMembersPhotoView() override;

  void didInit() override;
  // The view takes `frame`; the avatar background spans its width and its height less 32.
  void conigViewWithFrame(const gfx::Rect& frame);
  // `members`: an array of member row dictionaries ("_group_members_avatar"); anything else
  // counts as no members.
  void loadData(const base::Value& members);
  void touchesBegan(const ui::TouchSet& touches) override;

  // The container of the avatars (null before the first load).
  ui::View* avatars() const { return viewWithTag(kAvatarsTag); }

  std::shared_ptr<GroupMembersPhotoViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GroupMembersPhotoViewDelegate> delegate) { delegate_ = std::move(delegate); }

  std::shared_ptr<ui::Label> membersCount;
  std::shared_ptr<ui::ImageView> photoWallBg;
  std::shared_ptr<ui::Label> placeHolder;

 private:
  std::weak_ptr<GroupMembersPhotoViewDelegate> delegate_;
};
