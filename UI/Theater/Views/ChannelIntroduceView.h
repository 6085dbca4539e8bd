// The channel's introduction, which the head shows in place of the poster: the channel's
// cover, name and description, its owner's avatar and name, and when it was made. Built from
// the layout "ChannelIntroduceView".
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
class TextView;
}  // namespace ui
class DMChannel;
class TabrinAvatarButton;

class ChannelIntroduceView : public ui::View {
  BASE_DECLARE_CLASS(ChannelIntroduceView)

 public:
  static constexpr const char* kLayout = "ChannelIntroduceView";
  static constexpr double kPanelHeight = 179;

  ChannelIntroduceView();
  explicit ChannelIntroduceView(const gfx::Rect& frame);
  ~ChannelIntroduceView() override;
  static std::shared_ptr<ChannelIntroduceView> loadFromLayout();

  // The avatar's set-up, the grey borders and the rounded corners.
  void awakeFromNib();
  void updateWithChannelInfo(const std::shared_ptr<DMChannel>& channel);

  const std::shared_ptr<ui::ImageView>& coverView() const { return coverView_; }
  const std::shared_ptr<ui::Label>& channelNameLabel() const { return channelNameLabel_; }
  const std::shared_ptr<ui::TextView>& channelDescriptionLabel() const { return channelDescriptionLabel_; }
  const std::shared_ptr<TabrinAvatarButton>& avatarView() const { return avatarView_; }
  const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<ui::Label>& creationLabel() const { return creationLabel_; }
  const std::shared_ptr<ui::View>& bottomView() const { return bottomView_; }

  void setOutlets(std::shared_ptr<ui::ImageView> cover, std::shared_ptr<ui::Label> name,
                  std::shared_ptr<ui::TextView> description, std::shared_ptr<TabrinAvatarButton> avatar,
                  std::shared_ptr<ui::Label> userName, std::shared_ptr<ui::Label> creation,
                  std::shared_ptr<ui::View> bottom);

 private:
  std::shared_ptr<ui::ImageView> coverView_;
  std::shared_ptr<ui::Label> channelNameLabel_;
  std::shared_ptr<ui::TextView> channelDescriptionLabel_;
  std::shared_ptr<TabrinAvatarButton> avatarView_;
  std::shared_ptr<ui::Label> userNameLabel_;
  std::shared_ptr<ui::Label> creationLabel_;
  std::shared_ptr<ui::View> bottomView_;
};
