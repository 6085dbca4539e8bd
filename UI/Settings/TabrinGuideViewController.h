// The guide: six full-screen pictures swiped through sideways. Swiping on to the last one
// closes it, once: a guide laid over another screen (isFirstUse) zooms out and fades away; a
// guide pushed on a navigation controller pops itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/ViewController.h"

class TabrinGuideViewController : public ui::ViewController, public ui::ScrollViewDelegate {
  BASE_DECLARE_CLASS(TabrinGuideViewController)

 public:
  static constexpr double kPageWidth = 320;
  static constexpr double kPageHeight = 480;
  static constexpr double kFadeDuration = 1.0;

  TabrinGuideViewController();
  ~TabrinGuideViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(int orientation) const;

  bool isFirstUse() const { return isFirstUse_; }
  void setIsFirstUse(bool on) { isFirstUse_ = on; }

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  // The overlay's way out: 1 s to twice the size and transparent, then the view leaves.
  void fateOutanimate();

  const std::shared_ptr<ui::ScrollView>& scrollVew() const { return scrollVew_; }
  const std::vector<std::string>& imgePages() const { return imgePages_; }
  bool isClosed() const { return closed_; }

 private:
  std::shared_ptr<ui::ScrollView> scrollVew_;
  std::vector<std::string> imgePages_;
  bool isFirstUse_ = false;
  bool closed_ = false;
};
