/*
 * Registers the container as a menu entry type with public data.
 */
#include "UI/Common/Views/PanMenuItemContainer.h"

BASE_REGISTER_CLASS(PanMenuItemContainer, PanMenuItem)

PanMenuItemContainer::PanMenuItemContainer() = default;
PanMenuItemContainer::~PanMenuItemContainer() = default;
