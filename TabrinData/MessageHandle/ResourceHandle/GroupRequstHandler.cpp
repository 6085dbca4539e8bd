/*
 * Registers the class; apart from answerPath, its behaviour is inherited.
 */
#include "TabrinData/MessageHandle/ResourceHandle/GroupRequstHandler.h"

BASE_REGISTER_CLASS(GroupRequstHandler, GroupResponseHandler)
