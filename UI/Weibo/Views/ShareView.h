// The strip of the share-sync chooser: the "同步分享" check box over a row of service buttons
// (Sina Weibo, QQ, Renren, in that order, tagged kButtonTag + index). It only shows and
// reports: a tap on a button or on the box goes to the delegate, which decides the selection
// and sets the pictures back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"
#include "UI/Common/Views/CheckBox.h"

namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui

class ShareViewDelegate {
 public:
  virtual ~ShareViewDelegate() = default;
  virtual void selectForShareType(int shareType, int weiboType) = 0;
  virtual void setAllShare(bool all) = 0;
};

class ShareView : public ui::View, public ChecBoxDelegate {
  BASE_DECLARE_CLASS(ShareView)

 public:
  static constexpr int kButtonTag = 5201314;
  static constexpr double kButtonSize = 66;
  static constexpr double kButtonPitch = 71;
  // The buttons in their order: the picture's name (selected: "<name>_selected") and what a
  // tap on it means.
  struct Service {
    const char* imageName;
    int shareType;
    int weiboType;
  };
  static constexpr Service kServices[] = {
      {"weibo_sina_btn", 3, 2}, {"weibo_tencent_btn", 2, 1}, {"weibo_renren_btn", 4, 3}};

  ShareView();
  explicit ShareView(const gfx::Rect& frame);
  ~ShareView() override;
  // The check box (checked as `allCheck`) and the ground below it, without buttons.
  static std::shared_ptr<ShareView> create(const gfx::Rect& frame, bool allCheck);

  // One button per picture name.
  void loadData(const std::vector<std::string>& names);
  // Shows the button of the share type selected or not; other share types have none.
  void changeViewiconSelected(bool selected, int shareType);
  // Passes the box's state to the delegate.
  void SetAllShare(bool all);
  void click(ui::Button& button);
  void checBoxStatusChange(bool checked) override;

  void setDelegate(std::weak_ptr<ShareViewDelegate> delegate) { delegate_ = std::move(delegate); }
  CheckBox* checkBox() const { return checkBox_.get(); }
  ui::ScrollView* scrollView() const { return scrollView_.get(); }
  // Null for a share type without a button.
  ui::Button* buttonForShareType(int shareType) const;

 private:
  std::weak_ptr<ShareViewDelegate> delegate_;
  std::shared_ptr<CheckBox> checkBox_;
  std::shared_ptr<ui::ImageView> groundView_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::vector<std::string> dataArr_;
};
