// PopupView: the action menu of the group screens. A veil over the whole key window on which
// a row of 60 × 60 icon buttons fans out to the left of the point the user tapped (a row's
// "more" button) and tells the delegate which one was tapped; a tap on the veil elsewhere is a
// cancel. The popup never closes itself: the delegate calls dismiss() in its answers.
//
// The item kind is the index into imageArray(): 0 settings, 1 invite, 2 shield messages,
// 3 accept messages, 4 add friend, 5 close friend, 6 personal message, 7 add relation,
// 8 remove relation, 9 remove member. Items made from kinds carry the kind as their tag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
}

class PopupView;

// All optional. An item tap goes to didClickedWithItemType when the delegate answers it
// (answersItemType() true), else to didClickedWithItemIndex.
class PopupViewDelegate {
 public:
  virtual ~PopupViewDelegate() = default;
  virtual void popupViewDidCancel(PopupView& popup) { (void)popup; }
  virtual bool answersItemType() const { return true; }
  virtual void popupViewDidClickedWithItemType(PopupView& popup, int type) {
    (void)popup;
    (void)type;
  }
  virtual void popupViewDidClickedWithItemIndex(PopupView& popup, int index) {
    (void)popup;
    (void)index;
  }
};

class PopupView : public ui::View {
  BASE_DECLARE_CLASS(PopupView)

 public:
  static constexpr double kItemSize = 60;
  static constexpr double kAnimationDuration = 0.4;

  PopupView();
  ~PopupView() override;

  // One icon button per kind, in order; kinds outside imageArray() get no image.
  static std::shared_ptr<PopupView> createWithItemTypes(const std::vector<int>& types);
  // One button per element of the longer list, with the title and image of its position.
  static std::shared_ptr<PopupView> createWithTitlesAndImages(
      const std::vector<std::string>& titles,
      const std::vector<std::shared_ptr<gfx::Image>>& images);

  // An array of titles (its first element a string) or of images (its first element an
  // image) as above; null for anything else.
  static std::shared_ptr<PopupView> createWithItems(const base::Value& items);

  // The image names of the item kinds, made once.
  static const std::vector<std::string>& imageArray();

  void didInit() override;

  void showMenusFromOrigin(const gfx::Point& origin);
  void dismiss();
  void bgbtnClicked();
  void menuItemClicked(ui::Button& button);

  std::shared_ptr<PopupViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PopupViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::vector<std::shared_ptr<ui::Button>>& menuArray() const { return menuArray_; }
  const gfx::Point& originPoint() const { return originPoint_; }
  ui::Button* backgroundButton() const { return background_.get(); }

 private:
  void addItem(std::shared_ptr<ui::Button> button);

  std::weak_ptr<PopupViewDelegate> delegate_;
  std::vector<std::shared_ptr<ui::Button>> menuArray_;
  std::shared_ptr<ui::Button> background_;
  gfx::Point originPoint_;
};
