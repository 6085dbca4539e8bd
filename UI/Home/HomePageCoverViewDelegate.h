// Told when the home cover changes height (its tip strip shows or hides).
#pragma once

class HomePageCoverView;

class HomePageCoverViewDelegate {
 public:
  virtual ~HomePageCoverViewDelegate() = default;
  // Inside the change, once the cover has its new height.
  virtual void homePageCoverViewWillUpdateWithHeight(HomePageCoverView& cover, double height) = 0;
  // When the change is complete.
  virtual void homePageCoverViewDidUpdateWithHeight(HomePageCoverView& cover, double height) = 0;
};
