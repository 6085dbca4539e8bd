/*
 * Registers the guest-book message under DMPersonalSpace and adds no behaviour.
 */
#include "UI/Space/Models/DMLeaveMessage.h"

BASE_REGISTER_CLASS(DMLeaveMessage, DMPersonalSpace)

DMLeaveMessage::DMLeaveMessage() = default;
DMLeaveMessage::~DMLeaveMessage() = default;
