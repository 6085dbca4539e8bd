/*
 * Builds a board screen with a fixed top bar and a scrolling panel of tiles in two sections, and
 * opens a page for the tile that is tapped. Two constant tables supply the images, captions and
 * cell counts. viewDidLoad creates the bar and the panel, then the layout code adds headings,
 * separators and rows while passing a running tile index from row to row. Each button carries its
 * section and index packed into its tag, and the tap handler unpacks that tag to choose the page,
 * so table order, tags and page numbers must stay in step.
 */
#include "UI/NovelThings/Controllers/NovelThingsViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "TabrinFoundation/BaseViewController/NavigationBarStyle.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/NovelThings/Controllers/NovelNewsPageController.h"
#include "UI/PK/Controllers/PKPageController.h"

BASE_REGISTER_CLASS(NovelThingsViewController, TabrinBoardController)

namespace {

struct BoardTile {
  const char* image;
  const char* caption;
};

// Position matters here: actionCellBtn picks the page from the index. Indexes 0 to 3 become
// main-page kinds 1 to 4, index 4 opens the PK page and index 5 becomes kind 5. Moving an entry
// without changing that mapping makes a tile open another tile's page.
constexpr BoardTile kMediaTiles[] = {
    {"taotie_美图", "美 图"}, {"taotie_音乐", "音 乐"}, {"taotie_语音", "语 音"},
    {"taotie_视频", "视 频"}, {"taotie_PK", "PK"},      {"taotie_文字帖", "文字帖"},
};
// The topic number is the index plus 11, so the first entry opens topic 11 and the ninth, index 8,
// opens topic 19. New entries belong at the end, and the panel's fixed three rows of three have no
// room for a tenth.
constexpr BoardTile kLifeTiles[] = {
    {"taotie_情感", "情 感"},     {"taotie_新事", "新 事"}, {"taotie_生活", "生 活"},
    {"taotie_求助", "求 助"},     {"taotie_跳蚤市场", "跳蚤市场"}, {"taotie_吃货", "吃 货"},
    {"taotie_自拍", "自 拍"},     {"taotie_学习职场", "学习职场"}, {"taotie_搞笑", "搞 笑"},
};

// Returns null for an index outside the section. An unknown section has a count of 0, so every
// index fails the test there, which is why the last line can treat any section other than 0 as the
// life table.
const BoardTile* boardTile(int section, int index) {
  if (index < 0 || index >= NovelThingsViewController::numberOfCellsInSection(section)) return nullptr;
  return section == 0 ? &kMediaTiles[index] : &kLifeTiles[index];
}

// The board's tile geometry inside one row cell.
constexpr double kTileButtonSize = 60;
// Measured down from the top of a cell: the button spans 10 to 70, the caption starts at 80 after
// the gap and ends at 100. A row lower than 100 points would let captions run into the next row.
constexpr double kTileButtonTop = 10;
constexpr double kTileCaptionGap = 10;
constexpr double kTileCaptionHeight = 20;
constexpr double kSectionTitleWidth = 88;
constexpr double kSectionTitleHeight = 35;
constexpr double kSeparatorThickness = 2;
// Separators stand at fixed x positions whatever the panel's width.
constexpr double kSeparatorLeft = 106;
constexpr double kSeparatorRight = 212;

}  // namespace

NovelThingsViewController::NovelThingsViewController() = default;
NovelThingsViewController::~NovelThingsViewController() = default;

// The base class runs first, so the style values set here are the last ones written. The
// navigation bar is hidden because viewDidLoad draws its own bar with a home button.
void NovelThingsViewController::didInit() {
  TabrinBoardController::didInit();
  NavigationBarStyle& style = navigationBarStyle();
  style.hidden = true;
  style.translucent = true;
}

int NovelThingsViewController::numberOfCellsInSection(int section) {
  if (section == 0) return static_cast<int>(std::size(kMediaTiles));
  if (section == 1) return static_cast<int>(std::size(kLifeTiles));
  return 0;
}

std::string NovelThingsViewController::tileImageName(int section, int index) {
  const BoardTile* tile = boardTile(section, index);
  return tile ? tile->image : "";
}

std::string NovelThingsViewController::tileCaption(int section, int index) {
  const BoardTile* tile = boardTile(section, index);
  return tile ? tile->caption : "";
}

void NovelThingsViewController::viewDidLoad() {
  TabrinBoardController::viewDidLoad();
  auto* scroll = mainScrollView();
  scroll->setShowsVerticalScrollIndicator(false);
  mainKeyboardBinder()->setBoardScrollable(true);

  // The top bar lies on the screen's own view, over the status bar, so it stays while the
  // panel scrolls below it.
  const double width = ui::Screen::mainScreen().applicationFrame().width();
  // What remains of the bar height above a 44-point navigation bar. Added to the y positions
  // below, it centres the content in the lower 44 points: the button has 5 + 34 + 5 and the title
  // 9 + 26 + 9.
  const double statusBar = kTopBarHeight - 44;
  topBar_ = ui::ImageView::create(gfx::Image::named("home_page_navigation_bg_image"));
  topBar_->setFrame(gfx::Rect(0, 0, width, kTopBarHeight));
  // The home button is a subview of this image view, so touches reach it only while the image view
  // accepts interaction.
  topBar_->setUserInteractionEnabled(true);
  view()->addSubview(topBar_);

  homeButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 5 + statusBar, 48, 34));
  homeButton_->setImage(gfx::Image::named("navibar_home"), ui::kControlStateNormal);
  homeButton_->setImage(gfx::Image::named("navibar_home_touch"), ui::kControlStateHighlighted);
  homeButton_->setImageEdgeInsets(gfx::EdgeInsets(0, 10, 0, 0));
  homeButton_->setBackgroundColor(gfx::Color::clear());
  homeButton_->setExclusiveTouch(true);
  // The screen owns the button and the button keeps the handler, so a strong capture would form a
  // cycle and the screen would never be freed. shared_from_this also requires that a shared_ptr
  // already owns the screen.
  std::weak_ptr<NovelThingsViewController> weakSelf =
      std::static_pointer_cast<NovelThingsViewController>(shared_from_this());
  homeButton_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->actionHome();
      },
      ui::kControlEventTouchUpInside);
  topBar_->addSubview(homeButton_);

  // The title spans the full bar width and is added after the home button, so it lies over it.
  // Turning on interaction for the title would take the button's taps.
  auto title = ui::ImageView::create(gfx::Image::named("taotie_head_icon"));
  title->setFrame(gfx::Rect(0, 9 + statusBar, width, 26));
  title->setContentMode(ui::ContentMode::ScaleAspectFit);
  title->setBackgroundColor(gfx::Color::clear());
  topBar_->addSubview(title);

  // The panel must exist before the layout call below, which adds subviews to it. It starts with
  // an empty frame because its height is known only once the layout returns it.
  novelThingsView_ = ui::View::create(gfx::Rect());
  novelThingsView_->setBackgroundColor(gfx::Color::clear());
  const double height = configNovelThingsViewWithWidth(scroll->frame().width());
  scroll->addSubView(novelThingsView_, gfx::EdgeInsets(kPanelTopInset, 0, 0, 0), height);
}

// Stacks the content downwards and returns the height it needs. With R as kRowHeight, the media
// grid starts at 10 + 35 + 5 = 50 and ends at 50 + 2R, the life grid runs from 100 + 2R to 100 +
// 5R, and the result is 110 + 5R. Call it once per panel, since it adds views and tile buttons
// without removing earlier ones.
double NovelThingsViewController::configNovelThingsViewWithWidth(double width) {
  novelThingsView_->setBackgroundColor(gfx::Color::fromRGB255(229, 229, 229));

  // Media: heading, then two rows between horizontal separators.
  double top = addSectionTitleWithImage("taotie_section_media", 10) + 5;
  // Separators go in before the tiles of their rows, so the cells are stacked above them.
  addVLineWithTop(top, kSeparatorLeft, 2 * kRowHeight);
  addVLineWithTop(top, kSeparatorRight, 2 * kRowHeight);
  int index = 0;
  for (int row = 0; row < 2; ++row) {
    addHLineWithTop(top, width);
    index = addRowWithSection(0, index, gfx::Rect(0, top, width, kRowHeight));
    top += kRowHeight;
  }
  // The loop draws a line above each row only, so this one closes the grid at the bottom.
  addHLineWithTop(top, width);

  // Life topics: heading 10 points below the media grid, then three rows.
  top = addSectionTitleWithImage("taotie_section_life", top + 10) + 5;
  addVLineWithTop(top, kSeparatorLeft, 3 * kRowHeight);
  addVLineWithTop(top, kSeparatorRight, 3 * kRowHeight);
  // Indexes count within a section, so the life tiles start again from 0.
  index = 0;
  for (int row = 0; row < 3; ++row) {
    addHLineWithTop(top, width);
    index = addRowWithSection(1, index, gfx::Rect(0, top, width, kRowHeight));
    top += kRowHeight;
  }
  addHLineWithTop(top, width);
  return top + 10;
}

// Returns the y position just below the heading, without any gap; callers add their own 5 points.
double NovelThingsViewController::addSectionTitleWithImage(const std::string& imageName, double top) {
  auto heading = ui::ImageView::create(gfx::Image::named(imageName));
  heading->setFrame(gfx::Rect(10, top, kSectionTitleWidth, kSectionTitleHeight));
  heading->setContentMode(ui::ContentMode::ScaleAspectFit);
  heading->setBackgroundColor(gfx::Color::clear());
  novelThingsView_->addSubview(heading);
  return top + kSectionTitleHeight;
}

void NovelThingsViewController::addHLineWithTop(double top, double width) {
  auto line = ui::ImageView::create(gfx::Image::named("taotie_line_h"));
  line->setFrame(gfx::Rect(0, top, width, kSeparatorThickness));
  novelThingsView_->addSubview(line);
}

void NovelThingsViewController::addVLineWithTop(double top, double left, double height) {
  auto line = ui::ImageView::create(gfx::Image::named("taotie_line_v"));
  line->setFrame(gfx::Rect(left, top, kSeparatorThickness, height));
  novelThingsView_->addSubview(line);
}

// Lays out up to three tiles from `index` on and returns the index of the next tile, which the
// caller passes to the following row. For the media section the first call takes 0 and returns 3,
// the second returns 6.
int NovelThingsViewController::addRowWithSection(int section, int index, const gfx::Rect& frame) {
  const int count = numberOfCellsInSection(section);
  int running = index;
  ViewAdditions::addSubviewsLinedLayout(
      *novelThingsView_, frame, gfx::EdgeInsets(), 0, 3,
      [this, section, count, &running](int, const gfx::Rect& cellFrame, bool&) -> std::shared_ptr<ui::View> {
        // Once the section has run out of tiles, the remaining cells of the row get no view and
        // the index stops advancing.
        if (running >= count) return nullptr;
        auto cell = ui::View::create(cellFrame);
        cell->setBackgroundColor(gfx::Color::clear());
        auto button = ui::Button::create(
            ui::ButtonType::Custom,
            gfx::Rect((cellFrame.width() - kTileButtonSize) / 2, kTileButtonTop, kTileButtonSize, kTileButtonSize));
        cell->addSubview(button);
        auto caption = ui::Label::create(gfx::Rect(0, kTileButtonTop + kTileButtonSize + kTileCaptionGap,
                                                   cellFrame.width(), kTileCaptionHeight));
        caption->setFont(gfx::Font::systemFont(12));
        caption->setTextAlignment(gfx::TextAlignment::Center);
        caption->setBackgroundColor(gfx::Color::clear());
        caption->setTextColor(gfx::Color::gray());
        cell->addSubview(caption);
        configCellBtn(*button, *caption, section, running);
        ++running;
        return cell;
      });
  return running;
}

// Fills one tile and connects its tap. An index without a tile leaves the button without an image
// and the caption blank. The button must be owned by a shared_ptr, because it is also stored in
// tileButtons_ for lookup by tag.
void NovelThingsViewController::configCellBtn(ui::Button& button, ui::Label& titleLabel, int section, int index) {
  const BoardTile* tile = boardTile(section, index);
  button.setBackgroundImage(tile ? gfx::Image::named(tile->image) : nullptr, ui::kControlStateNormal);
  titleLabel.setText(tile ? tile->caption : "");
  // Packs section and index into one number. kSectionTagStep has to exceed the largest index, 8 in
  // the life section, or tags of the two sections would overlap and unpack wrongly.
  button.setTag(index + section * kSectionTagStep);
  tileButtons_.push_back(std::static_pointer_cast<ui::Button>(button.shared_from_this()));
  std::weak_ptr<NovelThingsViewController> weakSelf =
      std::static_pointer_cast<NovelThingsViewController>(shared_from_this());
  button.addTarget(
      weakSelf,
      [weakSelf](ui::Control& sender) {
        if (auto self = weakSelf.lock()) self->actionCellBtn(sender);
      },
      ui::kControlEventTouchUpInside);
}

void NovelThingsViewController::actionCellBtn(ui::Control& sender) {
  const int tag = sender.tag();
  if (tag < 0) return;
  const int section = tag / kSectionTagStep;
  const int index = tag % kSectionTagStep;
  // A tag that unpacks to no tile opens nothing, so the branches below can rely on a valid section
  // and index.
  if (!boardTile(section, index)) return;
  std::shared_ptr<ui::ViewController> screen;
  if (section == 0 && index == 4) {
    screen = base::make<PKPageController>();
  } else {
    auto page = base::make<NovelNewsPageController>();
    if (section == 0) {
      // The PK tile takes index 4 without using a page kind, so the text tile at index 5 is kind
      // 5, while the tiles before PK are simply index + 1.
      page->initWithMainPageType(index == 5 ? 5 : index + 1);
    } else {
      page->initWithCustomTipsType(index + 11);
    }
    screen = page;
  }
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void NovelThingsViewController::actionHome() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Returns a pointer that tileButtons_ still owns, or null when no tile has the tag.
// kSectionTagStep itself is the tag of the first life tile.
ui::Button* NovelThingsViewController::tileButton(int tag) const {
  // Tag 0 is every view's default tag, so the tiles are looked up among themselves.
  for (const auto& button : tileButtons_)
    if (button->tag() == tag) return button.get();
  return nullptr;
}
