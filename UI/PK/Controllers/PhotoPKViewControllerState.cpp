#include "UI/PK/Controllers/PhotoPKViewController.h"

#include "Platform/Base/Timer.h"

bool PhotoPKViewController::joinedPK() const { return false; }
bool PhotoPKViewController::canBet() const { return false; }
bool PhotoPKViewController::canVote() const { return false; }
void PhotoPKViewController::updateEnables() {}
std::string PhotoPKViewController::audioNameWithNoChallenger() const { return {}; }
std::string PhotoPKViewController::progressDescription() const { return {}; }
void PhotoPKViewController::updatePKRealTime() {}
void PhotoPKViewController::updateStatus() {}
void PhotoPKViewController::updateStatus(const std::string& text) { (void)text; }
void PhotoPKViewController::timeUp() {}
void PhotoPKViewController::updateRemainTime() {}
void PhotoPKViewController::startTimer() {}
void PhotoPKViewController::handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) {
  (void)wrapper;
  (void)timer;
}
void PhotoPKViewController::stopTimer() {}
void PhotoPKViewController::relayoutTotalScore() {}
TabrinTimerWrapper& PhotoPKViewController::timerWrapper() {
  if (!timerWrapper_) timerWrapper_ = base::make<TabrinTimerWrapper>();
  return *timerWrapper_;
}
std::string PhotoPKViewController::remainTimeText(unsigned seconds) {
  (void)seconds;
  return {};
}
