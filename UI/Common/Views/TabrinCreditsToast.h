// TabrinCreditsToast: the toast of a change of the user's credits: the credits icon left of the
// text on a stretched picture, a smaller font, shown 35 points lower and drifting up 15 points
// as it fades out. Its own shared toast and queue, so it can be on screen beside a toast.
//
//   TabrinCreditsToast::show("+5 +1鲜花");
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/TabrinToast.h"

namespace ui {
class ImageView;
}

class TabrinCreditsToast : public TabrinToast {
  BASE_DECLARE_CLASS(TabrinCreditsToast)

 public:
  TabrinCreditsToast();
  ~TabrinCreditsToast() override;
  void didInit() override;

  static std::shared_ptr<TabrinCreditsToast> instance();
  static void show(const std::string& text, bool immediately = false);

  ui::ImageView& addimg() const { return *addimg_; }
  ui::ImageView& backgroundImg() const { return *backgroundImg_; }

 protected:
  void updateLabel(const std::string& text, ui::Window& window) override;
  void fadeOut() override;

 private:
  std::shared_ptr<ui::ImageView> addimg_;
  std::shared_ptr<ui::ImageView> backgroundImg_;
};
