// Skeleton: the player's helper replaces these bodies.
#include "UI/Theater/Controllers/MoviePlayController.h"

BASE_REGISTER_CLASS(MoviePlayController, ui::ViewController)

MoviePlayController::MoviePlayController() = default;
MoviePlayController::~MoviePlayController() = default;

void MoviePlayController::initWithURL(const std::string& url) { movieURL_ = url; }
void MoviePlayController::play() {}
void MoviePlayController::stop() {}
void MoviePlayController::quitFullScreen(bool) {}
