#include "UI/Push2Talk/Controllers/Push2TalkManager.h"

#include "Platform/Base/Timer.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinUtilities/VXPromptPlayer.h"
#include "UI/Push2Talk/Controllers/Push2TalkController.h"
#include "UI/Push2Talk/Models/Push2TalkMsg.h"
#include "UI/Push2Talk/Models/TalkSessionInfo.h"

BASE_REGISTER_CLASS(Push2TalkManager, base::Object)

// The call logic is being written; until then the manager only exists.
Push2TalkManager::Push2TalkManager() = default;
Push2TalkManager::~Push2TalkManager() = default;

std::shared_ptr<Push2TalkManager> Push2TalkManager::create() { return create(Environment{}); }

std::shared_ptr<Push2TalkManager> Push2TalkManager::create(Environment environment) {
  auto manager = base::make<Push2TalkManager>();
  manager->environment_ = std::move(environment);
  return manager;
}

void Push2TalkManager::setRootViewController(std::weak_ptr<BaseViewController> root) {
  rootViewController_ = std::move(root);
}
std::shared_ptr<BaseViewController> Push2TalkManager::rootViewController() const {
  return rootViewController_.lock();
}
void Push2TalkManager::handlePush2TalkPush(const base::Notification&) {}
void Push2TalkManager::handlePush2TalkCallRemote(const std::shared_ptr<Push2TalkController>&) {}
void Push2TalkManager::handlePush2TalkRemoteMsg(const std::shared_ptr<Push2TalkMsg>&) {}
void Push2TalkManager::handlePush2TalkQuit(const std::string&) {}
void Push2TalkManager::sendPacketRemoteUser(const std::string&, const std::string&, const std::string&,
                                            std::int32_t, std::int32_t) {}
void Push2TalkManager::sendPacketRemoteUser(const std::string&, const std::string&, std::int32_t) {}
void Push2TalkManager::handleStunAddr(const std::string&, unsigned) {}
void Push2TalkManager::handleSelectPair(const std::string&, unsigned, unsigned) {}
void Push2TalkManager::handleStunFailed(const std::string&) {}
void Push2TalkManager::didSelectButtonAt(TabrinAlertView&, int) {}
bool Push2TalkManager::timeoutShowingTabrinAlertView(TabrinAlertView&) { return true; }
void Push2TalkManager::tabrinAlertViewDidDismiss(TabrinAlertView&) {}
const std::string& Push2TalkManager::localUserId() const { return localUserIdCache_; }
