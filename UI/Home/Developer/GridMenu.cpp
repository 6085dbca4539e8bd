/*
 * Hands the frame to the scroll view and keeps no state.
 */
#include "UI/Home/Developer/GridMenu.h"

GridMenu::GridMenu(const gfx::Rect& frame) : ui::ScrollView(frame) {}
GridMenu::~GridMenu() = default;
