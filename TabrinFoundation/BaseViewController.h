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

  // Registers the screen with the bus; the view extends under the bars on the edges that
  // preferredEdgesForExtendedLayout() names.
  void didInit() override;

  // After the base: a dark 20-point band under the status bar when the screen asks for it.
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // Between did-appear and did-disappear.
  bool isAppearing() const { return isAppearing_; }
  // The height the status bar covers at the top of the view (set when the view loads).
  double topOffset() const { return topOffset_; }
  void setTopOffset(double offset) { topOffset_ = offset; }

  // Defaults a screen overrides: no extended edges, no status-bar band, no conditions for
  // web-page click actions (1: not a guest; 2: a condition on the student's school).
  virtual unsigned preferredEdgesForExtendedLayout() const { return ui::kRectEdgeNone; }
  virtual bool prefersStatusBarBackground() const { return false; }
  virtual unsigned needCondition() const { return 0; }

  // Navigation helpers on the screen's navigation controller (nothing without one).
  void pushViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated);
  // Creates a screen of the class and pushes it. In smart mode an alternating run at the top
  // of the stack (…, L, N, L with N the new class) is first folded back to its earliest L, so
  // going back and forth between two screens does not grow the stack.
  void pushViewControllerWithClass(const base::Class* cls, bool animated, bool smartMode = false);
  // True when the screen is exactly of that class (not of a subclass).
  bool compatibleWithClass(const base::Class* cls) const;

  static constexpr double kStatusBarHeight = 20;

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
  bool isAppearing_ = false;
  double topOffset_ = 0;
  mutable std::mutex requestDicLock_;
  base::Value requestDic;  // created on first use
};
