// The base of every screen: a member of the message bus from creation to destruction.
//
// Create screens with base::make<T>(): the post-construction step registers the screen with
// the bus (registration needs shared_from_this). Destroying the screen unregisters it and
// cancels the plain GETs it started that are still pending, unless another live screen still
// waits for the same request (then that screen still gets its result).
//
// The bus calls, on the main thread: PreProcessMessage, then handleMessage (true = consumed,
// ends the walk); the root also gets PostProcessMessage; web-bridge results go to
// handleWebProxy.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Platform/Kit/ViewController.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/MessageTypes.h"

// Registration, unregistration and sendMessageSync run on the main thread (checked in Debug
// builds), as does everything of ui::ViewController.
class BaseViewController : public ui::ViewController {
  BASE_DECLARE_CLASS(BaseViewController)

 public:
  BaseViewController();
  ~BaseViewController() override;

  // Registers the screen with the bus.
  void didInit() override;

  // Removes the pending request of the type unless the result is -2 (unusable URL).
  virtual void PreProcessMessage(int type, int result, base::Value arg);
  // False in the base.
  virtual bool handleMessage(int type, int result, base::Value arg);
  // Nothing in the base (the root screen overrides it).
  virtual void PostProcessMessage(int type, int result, base::Value arg);
  // The web-page bridge's answer to a web-proxy result: true when consumed. False in the base.
  virtual bool handleWebProxy(int type, base::Value arg);

  // With an argument: sent with a hook that records it as the pending request of the type
  // (key: the type as decimal text), so that destroying the screen cancels it. Without one:
  // sent without a hook.
  void sendMessage(int type, base::Value arg);
  base::Value sendMessageSync(int type, base::Value arg);

  // The web bridge's requests: 700617 GET, 700618 POST, 700619 DELETE, 700620 PUT of the
  // relative path. For a guest user every type but 700617 broadcasts 700050 (result 0, this
  // screen as the argument) instead.
  void requestWithRelativePath(const std::string& relativePath, int messageType);

  // A copy of the pending requests: type as decimal text -> the request's argument (URL).
  base::Value pendingRequests() const;
  // True when a pending request of this screen has that argument.
  bool isWaitingFor(const base::Value& request) const;

  static constexpr int kTaskMsgGuestRefused = ::kTaskMsgGuestRefused;

 private:
  mutable std::mutex requestDicLock_;
  base::Value requestDic;  // created on first use
};
