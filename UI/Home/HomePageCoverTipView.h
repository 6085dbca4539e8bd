// The thin strip at the top of the home cover that says the server cannot be reached or is
// being updated: an icon and a red text, centred on a white band.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

class TabrinImagedLabel;

class HomePageCoverTipView : public ui::View {
  BASE_DECLARE_CLASS(HomePageCoverTipView)

 public:
  HomePageCoverTipView();
  explicit HomePageCoverTipView(const gfx::Rect& frame);
  ~HomePageCoverTipView() override;
  static std::shared_ptr<HomePageCoverTipView> create(const gfx::Rect& frame);

  void showTip(const std::string& text);
  const std::shared_ptr<TabrinImagedLabel>& tipLabel() const { return tipLabel_; }
  std::string tipText() const;

 private:
  std::shared_ptr<ui::View> backgroundView_;
  std::shared_ptr<TabrinImagedLabel> tipLabel_;
};
