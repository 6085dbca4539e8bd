#include "UI/Push2Talk/Controllers/Push2TalkController.h"

#include <utility>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Media/AudioBackend.h"
#include "UI/Push2Talk/Models/CMessage.h"
#include "UI/Push2Talk/Models/TalkManager.h"
#include "UI/Push2Talk/Models/TalkRecver.h"
#include "UI/Push2Talk/Models/TalkSender.h"
#include "UI/Push2Talk/Models/TalkSessionInfo.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(Push2TalkController, TabrinContainerController)

const char* Push2TalkController::talkStateName(int state) {
  switch (state) {
    case kTalkStateReady: return "kTalkStateReady";
    case kTalkStateCanTalk: return "kTalkStateCanTalk";
    case kTalkStateListening: return "kTalkStateListening";
    case kTalkStateTalking: return "kTalkStateTalking";
    default: return "unkown talk state";
  }
}

Push2TalkController::Push2TalkController() : talkManager_(base::make<TalkManager>()) {}

Push2TalkController::~Push2TalkController() {
  stopTimer();
  if (talkManager_) talkManager_->endSession();
}

void Push2TalkController::initWithSessionInfo(std::shared_ptr<TalkSessionInfo> sessionInfo) {
  sessionInfo_ = sessionInfo ? std::move(sessionInfo) : base::make<TalkSessionInfo>();
}

void Push2TalkController::initWithUser(std::shared_ptr<UserInfo> user) {
  initWithSessionInfo(nullptr);
  sessionInfo_->remoteUserInfo = std::move(user);
}

void Push2TalkController::initWithJS(const base::Value& argument) {
  auto user = std::dynamic_pointer_cast<UserInfo>(argument["user"].object());
  if (user) {
    initWithUser(std::move(user));
  } else if (!sessionInfo_) {
    initWithSessionInfo(nullptr);
  }
  if (user && argument["startConnect"].boolValue()) startConnect();
}

void Push2TalkController::setAudioBackend(std::shared_ptr<media::AudioBackend> backend) {
  audioBackend_ = std::move(backend);
}

std::shared_ptr<media::AudioBackend> Push2TalkController::audioBackend() const {
  return audioBackend_ ? audioBackend_ : media::AudioBackend::current();
}

void Push2TalkController::startConnect() {
  if (!sessionInfo_) initWithSessionInfo(nullptr);
  auto self = std::static_pointer_cast<Push2TalkController>(shared_from_this());
  base::NotificationCenter::defaultCenter().post(
      Push2TalkManager::kPush2TalkPush, self,
      base::Value::dictionary({{Push2TalkManager::kPushType, Push2TalkManager::kTypeCall},
                               {Push2TalkManager::kPushValue, base::Value(std::static_pointer_cast<base::Object>(self))}}));
  startTimer();
  startRingback();
}

void Push2TalkController::stopConnect() {
  if (!sessionInfo_ || !sessionInfo_->remoteUserInfo) return;
  base::NotificationCenter::defaultCenter().post(
      Push2TalkManager::kPush2TalkPush, shared_from_this(),
      base::Value::dictionary({{Push2TalkManager::kPushType, Push2TalkManager::kTypeQuit},
                               {Push2TalkManager::kPushValue, sessionInfo_->remoteUserInfo->user_id}}));
}

void Push2TalkController::actionCallOff() {
  if (sessionInfo_ && sessionInfo_->remoteUserInfo) stopConnect();
  // The views' part pops the screen when it is still the top of its stack.
}

void Push2TalkController::push2TalkConnected() {
  if (!sessionInfo_) return;
  const auto rate = static_cast<std::int32_t>(sessionInfo_->localSampleRate);
  sender_ = std::make_unique<TalkSender>(rate, talkManager_, audioBackend());
  recver_ = std::make_unique<TalkRecver>(rate, audioBackend());
  talkManager_->setDataDelegate(recver_.get());
  talkManager_->setControlingDelegate(this);
  if (sessionInfo_->userType == 1) {
    startTimer();
    setTalkState(kTalkStateListening);
    recver_->start();
  } else {
    setTalkState(kTalkStateCanTalk);
    stopRingback();
  }
  if (!talkManager_->startPush2TalkWithSessionInfo(*sessionInfo_)) sessionOpenFailed();
}

void Push2TalkController::push2TalkEnded() {
  if (sessionInfo_ && sessionInfo_->connected) {
    endSession();
  } else {
    stopRingback();
  }
  stopTimer();
}

void Push2TalkController::endSession() {
  if (talkManager_) talkManager_->endSession();
  if (recver_) recver_->stop();
  if (sender_) sender_->stop();
}

void Push2TalkController::talkManagerResponsedWithControlType(TalkManager&, std::int32_t type) {
  std::weak_ptr<base::Object> weak = weak_from_this();
  base::DispatchQueue::main()->async([weak, type] {
    if (auto self = std::static_pointer_cast<Push2TalkController>(weak.lock())) self->handleControlType(type);
  });
}

void Push2TalkController::timeoutForTalkManager(TalkManager&) {
  std::weak_ptr<base::Object> weak = weak_from_this();
  base::DispatchQueue::main()->async([weak] {
    if (auto self = std::static_pointer_cast<Push2TalkController>(weak.lock())) self->stopConnect();
  });
}

void Push2TalkController::pushButtonPressed() {
  pressed_ = true;
  switch (talkState_) {
    case kTalkStateCanTalk:
      if (recver_) recver_->stop();
      if (sender_) sender_->start();
      setTalkState(kTalkStateTalking);
      break;
    case kTalkStateListening:
      talkManager_->sendControlMessage(kCMT_WTT);
      break;
    default:
      break;
  }
}

void Push2TalkController::pushButtonReleased() {
  pressed_ = false;
  setTip(kTipWaiting);
  if (talkState_ != kTalkStateTalking) return;
  if (sender_) sender_->stop();
  if (recver_) recver_->start();
  talkManager_->sendControlMessage(kCMT_DNT);
  setTalkState(kTalkStateListening);
}

void Push2TalkController::handleControlType(std::int32_t type) {
  if (type == kCMT_WTT) {
    switch (talkState_) {
      case kTalkStateCanTalk:
        if (sender_) sender_->stop();
        if (recver_) recver_->start();
        talkManager_->sendControlMessage(kCMT_DNT);
        setTalkState(kTalkStateListening);
        break;
      case kTalkStateListening:
        if (sender_) sender_->stop();
        if (recver_) recver_->start();
        break;
      case kTalkStateTalking:
        setTip(kTipPeerWantsToTalk);
        break;
      default:
        break;
    }
  } else if (type == kCMT_DNT && talkState_ == kTalkStateListening) {
    if (recver_) recver_->stop();
    if (pressed_) {
      if (sender_) sender_->start();
      setTalkState(kTalkStateTalking);
    } else {
      setTalkState(kTalkStateCanTalk);
    }
  }
}

void Push2TalkController::setTalkState(int state) {
  if (state == talkState_) return;
  talkState_ = state;
  std::weak_ptr<base::Object> weak = weak_from_this();
  base::DispatchQueue::main()->async([weak, state] {
    if (auto self = std::static_pointer_cast<Push2TalkController>(weak.lock())) self->didEnterTalkState(state);
  });
}

void Push2TalkController::didEnterTalkState(int state) {
  switch (state) {
    case kTalkStateCanTalk:
      setTip(kTipCanTalk);
      playBeep();
      break;
    case kTalkStateListening:
      setTip(kTipListening);
      break;
    case kTalkStateTalking:
      setTip(kTipTalking);
      break;
    default:
      break;
  }
}

void Push2TalkController::setTip(const std::string& text) { tipText_ = text; }
void Push2TalkController::playBeep() {}
void Push2TalkController::startRingback() {}
void Push2TalkController::stopRingback() {}
void Push2TalkController::startTimer() {}
void Push2TalkController::stopTimer() { tickCount_ = 0; }

void Push2TalkController::sessionOpenFailed() {
  TLOG_ERROR("push-to-talk: the talk session could not be opened");
  stopConnect();
}
