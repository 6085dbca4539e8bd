/*
 * Registers the page subclass by class name; its constructor and destructor are the defaults.
 */
#include "UI/SingerCompetition/Controllers/SingerDetailJSWapperController.h"

BASE_REGISTER_CLASS(SingerDetailJSWapperController, SingerDetailViewController)

SingerDetailJSWapperController::SingerDetailJSWapperController() = default;
SingerDetailJSWapperController::~SingerDetailJSWapperController() = default;
