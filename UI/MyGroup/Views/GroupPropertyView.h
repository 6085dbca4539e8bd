// GroupPropertyView: the attribute block of a group's profile page: creator, creation date,
// tags, type and members over the member limit. It shows what it is given and passes the
// presses of the tags, type and member rows to its delegate, which decides what follows.
//
// Built from the layout "GroupPropertyView" (loadFromInterface takes the layout's last view).
// A fresh block, or one made with a frame, shows the signed-in student as creator and today as
// the date: what a group that is being created shows.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace gfx {
class Color;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class DMGroup;

class GroupPropertyViewDelegate {
 public:
  virtual ~GroupPropertyViewDelegate() = default;
  virtual void selectTag(ui::Button& sender) = 0;
  virtual void selectProperty(ui::Button& sender) = 0;
  virtual void selectGroupMaxCount(ui::Button& sender) = 0;
};

class GroupPropertyView : public ui::View {
  BASE_DECLARE_CLASS(GroupPropertyView)

 public:
  static constexpr const char* kInterfaceName = "GroupPropertyView";
  // A group without a stored limit has the limit every new group gets.
  static constexpr const char* kDefaultMemberLimit = "20";
  static constexpr const char* kDateFormat = "yyyy.MM.dd";
  // The warm brown of the profile's captions (this block's, the description's and the
  // members'), deep enough to read on the page's pale grounds.
  static gfx::Color captionColor();

  GroupPropertyView();
  explicit GroupPropertyView(const gfx::Rect& frame);
  ~GroupPropertyView() override;

  // The block of the layout file, outlets connected (null when the layout is missing).
  static std::shared_ptr<GroupPropertyView> loadFromInterface();

  void awakeFromNib();
  void refreshView(const DMGroup& group);

  // The row buttons' actions: each hands the button to the delegate.
  void selectTag(ui::Button& sender);
  void selectProperty(ui::Button& sender);
  void selectGroupMaxCount(ui::Button& sender);

  // "members/limit" as the member row shows it.
  static std::string memberText(const DMGroup& group);

  std::shared_ptr<GroupPropertyViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GroupPropertyViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Outlets (the layout's views, also kept by the view tree).
  std::shared_ptr<ui::Label> creatPeple, creatTime, modifyGroupMax;
  std::shared_ptr<ui::Button> lable, property, GroupMaxCount;
  std::shared_ptr<ui::ImageView> lableMark, propertyMark, addMemberImage;

 private:
  std::weak_ptr<GroupPropertyViewDelegate> delegate_;
};
