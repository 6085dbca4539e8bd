// The row of one friends' news in the two friends' news lists: a reused cell of the list's kind
// (never deletable), filled with the item, with the pressed ground both lists share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TableView.h"

class DMFriendNews;

namespace friend_news_rows {

template <class Cell>
std::shared_ptr<ui::TableViewCell> dequeue(ui::TableView& tableView, const char* identifier,
                                           const std::vector<std::shared_ptr<DMFriendNews>>& news, std::size_t row) {
  auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) {
    cell = base::make<Cell>(std::string(identifier));
    cell->setCanNotBeDeleted(true);
  }
  if (row < news.size()) cell->updateWithFriendNews(news[row]);
  auto selected = ui::ImageView::create(cell->frame());
  selected->setImage(gfx::Image::named("setting_cell_bg"));
  selected->setBackgroundColor(gfx::Color::clear());
  cell->setSelectedBackgroundView(selected);
  return cell;
}

}  // namespace friend_news_rows
