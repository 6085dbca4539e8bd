// The contest home's header: the plain header 39 points down, with the player search bar
// above the banner, the zone-switch button in the top-right corner and the zone's name on a
// tag centred over the banner's bottom edge. The owner wires the bar and the button.
#pragma once

#include <memory>
#include <string>

#include "UI/SingerCompetition/Views/SingerMainLogoView.h"

class TabrinHorizontalButton;
namespace ui {
class SearchBar;
}

class SingerMainLogoViewEx : public SingerMainLogoView {
  BASE_DECLARE_CLASS(SingerMainLogoViewEx)

 public:
  static constexpr double kTopMargin = 39;
  static constexpr double kSearchBarHeight = 44;
  static constexpr double kSwitchWidth = 99;
  static constexpr double kSwitchHeight = 30;
  static constexpr double kAreaHeight = 27;
  static constexpr const char* kAreaFont = "Arial-BoldMT";
  static constexpr double kAreaFontSize = 14;
  static constexpr const char* kZoneSuffix = "赛区";

  SingerMainLogoViewEx();
  ~SingerMainLogoViewEx() override;

  void initWithOperationTypes(const std::vector<int>& types, int typeCount, const std::string& logoURI,
                              double logoHWRatio, const std::shared_ptr<ui::TableView>& tableView) override;
  double logoTopMargin() const override { return kTopMargin; }
  // Shows the zone's name, with "赛区" appended unless it holds it, on a tag as wide as the text.
  void setArea(const std::string& name);

  const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<ui::Button>& switchBtn() const { return switchBtn_; }
  const std::shared_ptr<TabrinHorizontalButton>& areaBtn() const { return areaBtn_; }

  // The placeholder's 39 blanks push the text to the bar's left, clear of the switch button.
  static std::string paddedPlaceholder(const std::string& text);

 private:
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::Button> switchBtn_;
  std::shared_ptr<TabrinHorizontalButton> areaBtn_;
};
