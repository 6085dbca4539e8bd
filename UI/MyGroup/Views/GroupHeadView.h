// GroupHeadView: the one group header: the cover filling the view, the logo in its frame at the
// lower left over the dark name strip, and the creator and school lines along the bottom.
//
// configViewWithType chooses how it behaves: 0 read-only (the default cover), 1 editable (the
// hint in the middle of the cover and the edit button along the bottom, each made once; taps
// reach the delegate), 2 display only (no touches). It sends nothing on the bus and saves
// nothing: the holder decides what a tap means.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class DMGroup;
class GroupHeadViewDelegate;

class GroupHeadView : public ui::View {
  BASE_DECLARE_CLASS(GroupHeadView)

 public:
  static constexpr const char* kDefaultCover = "my_space_default_cover";
  static constexpr const char* kDefaultLogo = "tabrin_group_default_logo_image";
  static constexpr const char* kChangeHint = "my_group_changeView";
  static constexpr const char* kEditImage = "my_group_editAndimg";

  enum Type { kReadOnly = 0, kEditable = 1, kDisplayOnly = 2 };

  GroupHeadView();
  explicit GroupHeadView(const gfx::Rect& frame);
  ~GroupHeadView() override;
  void didInit() override;
  static std::shared_ptr<GroupHeadView> create(const gfx::Rect& frame);

  void configViewWithType(int type);
  void loadGroupHeadData(const DMGroup& group);
  // Any other object than a group changes nothing.
  void loadGroupHeadData(const std::shared_ptr<base::Object>& data);

  // A touch anywhere but on the edit button is a tap on the header.
  void touchesBegan(const ui::TouchSet& touches) override;
  void editHeader();

  std::shared_ptr<GroupHeadViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GroupHeadViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The holders put a picked cover in, hide the hint and the edit button, and narrow the name.
  ui::ImageView& groupBgImage() const { return *groupBgImage_; }
  ui::ImageView& groupAvatar() const { return *groupAvatar_; }
  ui::ImageView& avatarBg() const { return *avatarBg_; }
  ui::ImageView& groupNameBg() const { return *groupNameBg_; }
  ui::Label& groupName() const { return *groupName_; }
  ui::Label& groupCreaterLB() const { return *groupCreaterLB_; }
  ui::Label& schoolLB() const { return *schoolLB_; }
  // Null until configViewWithType(1).
  ui::Button* editBtn() const { return editBtn_.get(); }
  ui::ImageView* centerDefaultView() const { return centerDefaultView_.get(); }

 private:
  std::weak_ptr<GroupHeadViewDelegate> delegate_;
  std::shared_ptr<ui::ImageView> groupBgImage_;
  std::shared_ptr<ui::ImageView> groupNameBg_;
  std::shared_ptr<ui::Label> groupName_;
  std::shared_ptr<ui::Label> groupCreaterLB_;
  std::shared_ptr<ui::Label> schoolLB_;
  std::shared_ptr<ui::ImageView> avatarBg_;
  std::shared_ptr<ui::ImageView> groupAvatar_;
  std::shared_ptr<ui::Button> editBtn_;
  std::shared_ptr<ui::ImageView> centerDefaultView_;
};
