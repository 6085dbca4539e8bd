/*
 * Differs from its base class only in the default tab index, set at construction.
 */
#include "UI/PersonalMessage/Controllers/PMContainerFriendController.h"

BASE_REGISTER_CLASS(PMContainerFriendController, PMContainerController)

PMContainerFriendController::PMContainerFriendController() { setDefaultBarItemIndex(kFriendsTab); }

PMContainerFriendController::~PMContainerFriendController() = default;
