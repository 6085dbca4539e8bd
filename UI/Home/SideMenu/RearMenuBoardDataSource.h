// What the side menu's board asks of its owner: how many entries, fill a cell, an entry tapped.
#pragma once

class RearMenuBoard;
class RearMenuCell;

class RearMenuBoardDataSource {
 public:
  virtual ~RearMenuBoardDataSource() = default;
  virtual int numberOfItemsInMenuBoard(RearMenuBoard& board) = 0;
  virtual void configMenuCell(RearMenuCell& cell, int index) = 0;
  virtual void didSelectItemInMenuBoard(RearMenuBoard& board, int index) = 0;
};
