// A feed page of the home that stands in for a page class whose feature has not arrived yet:
// registered under that class's name (unless the class exists), it is a scrolling page that
// says which page it holds the place of, with the header room (the first topMargin points of
// its content) and the refresh contract of a
// real page.
#pragma once

#include <memory>
#include <string>

#include "UI/Home/SubPageChildController.h"

namespace ui {
class Label;
}

class HomeFeedPlaceholderPage : public SubPageChildController {

 public:
  static constexpr double kContentHeight = 1400;

  HomeFeedPlaceholderPage();
  HomeFeedPlaceholderPage(std::string standsFor, std::string caption);
  ~HomeFeedPlaceholderPage() override;

  const base::Class* getClass() const override;
  void viewDidLoad() override;

  ui::ScrollView* subPageScrollView() override { return scrollView_.get(); }
  void updateWithTopMargin(double topMargin) override;
  void refreshPageData() override;

  const std::string& caption() const { return caption_; }
  int refreshCount() const { return refreshCount_; }

  // Registers the home's page classes that are missing.
  static void registerPlaceholders();

 private:
  std::string standsFor_;
  std::string caption_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::Label> label_;
  int refreshCount_ = 0;
};
