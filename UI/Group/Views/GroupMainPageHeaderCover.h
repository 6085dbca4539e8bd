// The cover over a group's main page (120 points): a top area with the group's logo, name,
// manager, member count and place that opens the group's detail, and the segmented control of
// the three pages (帖子, 群聊, 成员) under it.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class DMGroup;
class ImageSegmentedControl;
class TabrinLogoView;

class GroupMainPageHeaderCoverDelegate {
 public:
  virtual ~GroupMainPageHeaderCoverDelegate() = default;
  virtual void launchDetail() = 0;
  virtual void swithToTabAtIndex(int index) = 0;
};

class GroupMainPageHeaderCover : public ui::View {
  BASE_DECLARE_CLASS(GroupMainPageHeaderCover)

 public:
  static constexpr double kViewHeight = 120;
  static constexpr double kTopAreaHeight = 74;

  GroupMainPageHeaderCover();
  explicit GroupMainPageHeaderCover(const gfx::Rect& frame);
  ~GroupMainPageHeaderCover() override;
  void didInit() override;
  static std::shared_ptr<GroupMainPageHeaderCover> create(const gfx::Rect& frame);

  static double viewHeight() { return kViewHeight; }
  void upadteWithGroup(const DMGroup& group);
  void setSelectedSegmentIndex(int index);
  void actionTabChanged();

  void setDelegate(std::weak_ptr<GroupMainPageHeaderCoverDelegate> delegate) { delegate_ = std::move(delegate); }
  ImageSegmentedControl& segmentedControl() const { return *segmentedControl_; }
  TabrinLogoView& avatarView() const { return *avatarView_; }
  ui::Label& nameLabel() const { return *nameLabel_; }
  ui::Label& creatorLabel() const { return *creatorLabel_; }
  ui::Label& memberCountL() const { return *memberCountL_; }
  ui::Label& locationLabel() const { return *locationLabel_; }
  ui::Button& topButton() const { return *topButton_; }

 private:
  std::weak_ptr<GroupMainPageHeaderCoverDelegate> delegate_;
  std::shared_ptr<ui::Button> topButton_;
  std::shared_ptr<ImageSegmentedControl> segmentedControl_;
  std::shared_ptr<TabrinLogoView> avatarView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> creatorLabel_;
  std::shared_ptr<ui::Label> memberCountL_;
  std::shared_ptr<ui::Label> locationLabel_;
  std::shared_ptr<ui::ImageView> creatorImageV_;
  std::shared_ptr<ui::ImageView> locationImageV_;
};
