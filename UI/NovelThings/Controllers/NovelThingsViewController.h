// The browse board "淘帖": one scrolling page of fifteen topic tiles in two sections, the media
// kinds (6 tiles) and the life topics (9 tiles), under a top bar of its own (home button and
// title picture) that stays put while the tiles scroll. A tile's button carries the tag
// index + section * 300; a tap opens a waterfall page of that kind or topic, or the duel list.
// Everything it shows is built in: it asks nothing, stores nothing and claims no result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinBoardController.h"

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
class View;
}  // namespace ui

class NovelThingsViewController : public TabrinBoardController {
  BASE_DECLARE_CLASS(NovelThingsViewController)

 public:
  static constexpr int kSectionTagStep = 300;
  static constexpr double kRowHeight = 106;
  static constexpr double kTopBarHeight = 64;  // 44 below the 20-point status bar
  static constexpr double kPanelTopInset = 44;

  NovelThingsViewController();
  ~NovelThingsViewController() override;

  // The system bar stays hidden (and translucent) while the board shows: it draws its own.
  void didInit() override;
  void viewDidLoad() override;

  // 6 for the media section, 9 for the life section, 0 for any other.
  static int numberOfCellsInSection(int section);
  // The tile's picture name and caption; empty outside the table.
  static std::string tileImageName(int section, int index);
  static std::string tileCaption(int section, int index);

  // Lays the two sections out on the tile panel and returns the height it needs (640).
  double configNovelThingsViewWithWidth(double width);
  double addSectionTitleWithImage(const std::string& imageName, double top);
  void addHLineWithTop(double top, double width);
  void addVLineWithTop(double top, double left, double height);
  // Up to three tiles side by side from `index`; returns the index the next row starts at.
  int addRowWithSection(int section, int index, const gfx::Rect& frame);
  void configCellBtn(ui::Button& button, ui::Label& titleLabel, int section, int index);

  // Opens the tile's screen, decoded from the button's tag; a tag outside the table opens nothing.
  void actionCellBtn(ui::Control& sender);
  void actionHome();

  const std::shared_ptr<ui::View>& novelThingsView() const { return novelThingsView_; }
  const std::shared_ptr<ui::ImageView>& topBar() const { return topBar_; }
  const std::shared_ptr<ui::Button>& homeButton() const { return homeButton_; }
  // The tile button of that tag, or null.
  ui::Button* tileButton(int tag) const;

 private:
  std::shared_ptr<ui::View> novelThingsView_;
  std::shared_ptr<ui::ImageView> topBar_;
  std::shared_ptr<ui::Button> homeButton_;
  std::vector<std::shared_ptr<ui::Button>> tileButtons_;
};
