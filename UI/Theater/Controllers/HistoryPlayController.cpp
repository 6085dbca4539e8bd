/*
 * Fills the inherited channel list with six placeholder rows when it is constructed.
 */
#include "UI/Theater/Controllers/HistoryPlayController.h"

BASE_REGISTER_CLASS(HistoryPlayController, MyConcernedChannelController)

HistoryPlayController::HistoryPlayController() { setConcernedListArr(placeholderRows(6)); }
HistoryPlayController::~HistoryPlayController() = default;
