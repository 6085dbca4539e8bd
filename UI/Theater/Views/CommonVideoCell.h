// A row of two video tiles side by side. The row's records only decide how many tiles show (at
// most two): each tile is (row width / 2 - 6) wide and (row height - 8) high, 12 points apart;
// a tile without a record is hidden.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

class SingleMovieView;

class CommonVideoCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(CommonVideoCell)

 public:
  static constexpr const char* kIdentifier = "CommonVideoCell";
  static constexpr double kGap = 12;

  CommonVideoCell();
  CommonVideoCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~CommonVideoCell() override;
  void didInit() override;

  // `records`: an array of up to two entries; `size`: the row's width and height.
  void setChannelListWithData(const base::Value& records, const gfx::Size& size);

  const std::array<std::shared_ptr<SingleMovieView>, 2>& singleMovieView() const { return singleMovieView_; }

 private:
  std::array<std::shared_ptr<SingleMovieView>, 2> singleMovieView_;
};
