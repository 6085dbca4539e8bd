/*
 * Registers the portrait-only screen under its class name, as a plain view controller.
 */
#include "UI/Common/Controllers/MsgContentController.h"

BASE_REGISTER_CLASS(MsgContentController, ui::ViewController)

MsgContentController::MsgContentController() = default;
MsgContentController::~MsgContentController() = default;
