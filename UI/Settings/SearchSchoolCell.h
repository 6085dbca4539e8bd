// A row of the school search: it shows the tiles it is given, which carry their own frames.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/TableViewCell.h"

class SearchSchoolCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(SearchSchoolCell)

 public:
  static constexpr const char* kReuseIdentifier = "SearchSchoolCell";

  SearchSchoolCell();
  ~SearchSchoolCell() override;
  static std::shared_ptr<SearchSchoolCell> create();

  const std::vector<std::shared_ptr<ui::View>>& tiledContentViews() const { return tiledContentViews_; }
  // The same tiles again change nothing; otherwise the old tiles leave and the new ones are
  // added to the content view.
  void setTiledContentViews(std::vector<std::shared_ptr<ui::View>> views);

 private:
  std::vector<std::shared_ptr<ui::View>> tiledContentViews_;
};
