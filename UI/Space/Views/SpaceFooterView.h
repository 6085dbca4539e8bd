// SpaceFooterView: the strip of action components under a personal space's header (praise,
// groups, posts, gifts, guest book, crush, friend ...). Its layout comes from one of two
// layout files, "MySpaceFooterView" (one's own space, 64 pt) or "OtherSpaceFooterView"
// (another's, 136 pt), whose last top-level view is the footer. A component of type t is the
// control tagged t, with its title label at t + 1000, its count at t + 2000 and its image at
// t + 3000; the footer fills them and reports a press by the type. Updates for a component
// the loaded layout lacks are dropped with a debug line.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

class DMSpaceInfo;
class SpaceFooterViewDelegate;

namespace ui {
class Control;
class ImageView;
}  // namespace ui

class SpaceFooterView : public ui::View {
 public:
  static constexpr const char* kMySpaceLayout = "MySpaceFooterView";
  static constexpr const char* kOtherSpaceLayout = "OtherSpaceFooterView";
  static constexpr int kTitleTagOffset = 1000;
  static constexpr int kFieldTagOffset = 2000;
  static constexpr int kImageTagOffset = 3000;

  explicit SpaceFooterView(const gfx::Rect& frame = gfx::Rect());
  ~SpaceFooterView() override;

  // Loads one of the two layouts and answers its last top-level view as a footer (null when
  // the layout is missing or its last view is not a footer).
  static std::shared_ptr<SpaceFooterView> loadFromLayout(const std::string& name);

  void awakeFromNib() {}

  ui::View* componentViewForType(int type) const;
  void setComponentTitle(const std::string& title, int type);
  void setComponentFieldText(const std::string& text, int type);
  void setComponentImageHighlighted(bool highlighted, int type);
  void setComponentFieldValue(int value, int type);
  // A component's press: the delegate hears the sender's tag.
  void actionComponent(const ui::Control& sender);

  void updateWithSpaceInfo(const DMSpaceInfo& info);
  // related: the viewer has a crush on the owner.
  void updateWithRelated(bool related, bool isFriend);
  void updateWithPraiseFlag(bool praised, int praiseCount);
  void updateWithRelated(bool related, int relationCount);
  // Accepted and ignored: the footer draws no signature or wallpaper.
  void updateWithSignature(const std::string&) {}
  void updateWallPageWithImageURL(const std::string&, const std::string&) {}

  std::weak_ptr<SpaceFooterViewDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<SpaceFooterViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Set by the layouts; the footer itself does not read them.
  std::shared_ptr<ui::ImageView> loveImg() const { return loveImg_.lock(); }
  void setLoveImg(const std::shared_ptr<ui::ImageView>& view) { loveImg_ = view; }
  std::shared_ptr<ui::ImageView> addFriendImg() const { return addFriendImg_.lock(); }
  void setAddFriendImg(const std::shared_ptr<ui::ImageView>& view) { addFriendImg_ = view; }

 private:
  std::weak_ptr<SpaceFooterViewDelegate> delegate_;
  std::weak_ptr<ui::ImageView> loveImg_;
  std::weak_ptr<ui::ImageView> addFriendImg_;
};
