/*
 * Builds the row's subviews once in didInit and only swaps their contents in loadData, so a reused
 * cell must have each of them set again for its new game. The counts arrive as strings and pass
 * through countsText and shortCount, which are static and need no cell.
 */
#include "UI/Game/Views/GameTestListCell.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGame.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(GameTestListCell, ui::TableViewCell)

GameTestListCell::GameTestListCell() : GameTestListCell(ui::TableViewCellStyle::Default, kIdentifier) {}
GameTestListCell::GameTestListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
GameTestListCell::~GameTestListCell() = default;

void GameTestListCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  setBackgroundView(ui::ImageView::create(gfx::Image::named("pm_cell_background")));
  setSelectedBackgroundView(ui::ImageView::create(gfx::Image::named("pm_cell_background_highlight")));
  // Read once here: a row 320 wide gives a title of 215, from x 50 to 265.
  const double width = bounds().width();
  auto label = [this](const gfx::Rect& frame, double size, const gfx::Color& colour) {
    auto l = ui::Label::create(frame);
    l->setFont(gfx::Font::systemFont(size));
    l->setTextColor(colour);
    l->setBackgroundColor(gfx::Color::clear());
    contentView().addSubview(l);
    return l;
  };
  iconView_ = ui::ImageView::create(gfx::Rect(5, 10, 40, 40));
  contentView().addSubview(iconView_);
  contentL_ = label(gfx::Rect(50, 13, width - 105, 18), 15, gfx::Color::gray());
  // The mark and the counts a shade lighter than the title, still readable on the row.
  const gfx::Color secondary = gfx::Color::fromWhite(0.44);
  testFlagLabel_ = label(gfx::Rect(50, 39, width - 105, 18), 12, secondary);
  // Shares its line with the taken mark, whose frame runs underneath it; the clear backgrounds
  // keep either label from covering the other.
  subContentL_ = label(gfx::Rect(160, 39, 91, 18), 12, secondary);
  subContentL_->setTextAlignment(gfx::TextAlignment::Right);
}

std::string GameTestListCell::shortCount(const std::string& count) {
  if (count.empty()) return "0";
  // Compared as a number but returned as text: "99" stays "99", "100" becomes "99+".
  return base::Value(count).intValue() > 99 ? std::string("99+") : count;
}

std::string GameTestListCell::countsText(const DMGame& game) {
  // Comment count "5" and taken count "120" give "5评论  99+测试".
  return base::format("%@评论  %@测试", shortCount(game.comment_count), shortCount(game.commendation_count));
}

void GameTestListCell::loadData(const DMGame& game) {
  // The empty string matters on reuse: it removes the mark left by the row's previous game.
  testFlagLabel_->setText(game.shareFlag ? kTakenMark : "");
  contentL_->setText(game.title);
  subContentL_->setText(countsText(game));
  // Host and logo path are joined as they are, with no separator added between them.
  ButtonImageLoader::setImageWithURL(*iconView_, base::Settings::getString("download_host") + game.logo, nullptr);
}
