/*
 * Fills the inherited channel list with three placeholder rows when it is constructed.
 */
#include "UI/Theater/Controllers/LiveNoticeController.h"

BASE_REGISTER_CLASS(LiveNoticeController, MyConcernedChannelController)

LiveNoticeController::LiveNoticeController() { setConcernedListArr(placeholderRows(3)); }
LiveNoticeController::~LiveNoticeController() = default;
