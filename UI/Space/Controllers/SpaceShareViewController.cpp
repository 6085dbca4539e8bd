/*
 * Registers an empty screen by class name; all its behaviour is BaseTabrinController's.
 */
#include "UI/Space/Controllers/SpaceShareViewController.h"

BASE_REGISTER_CLASS(SpaceShareViewController, BaseTabrinController)

SpaceShareViewController::SpaceShareViewController() = default;
SpaceShareViewController::~SpaceShareViewController() = default;
