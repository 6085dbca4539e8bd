/*
 * Hands the frame to the button and keeps no state.
 */
#include "UI/Home/Developer/GridMenuCell.h"

GridMenuCell::GridMenuCell(const gfx::Rect& frame) : ui::Button(frame) {}
GridMenuCell::~GridMenuCell() = default;
