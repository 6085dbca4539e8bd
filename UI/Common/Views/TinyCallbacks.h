// TinyCallbacks: the answers of a system alert or action sheet, kept as callbacks by the
// wrappers that are their own delegates (TinyAlertView, TinySheet). An answer without a
// callback is ignored; going away lets go of what the callbacks captured first.
#pragma once

#include <functional>

class TinyCallbacks {
 public:
  using IndexCallback = std::function<void(int buttonIndex)>;
  using Callback = std::function<void()>;

  void setClickedButtonAtIndex(IndexCallback callback) { clicked_ = std::move(callback); }
  void setWillDismissWithButtonIndex(IndexCallback callback) { willDismiss_ = std::move(callback); }
  void setDidDismissWithButtonIndex(IndexCallback callback) { didDismiss_ = std::move(callback); }

 protected:
  ~TinyCallbacks() { clear(); }
  void clear() {
    clicked_ = nullptr;
    cancel_ = nullptr;
    willPresent_ = nullptr;
    didPresent_ = nullptr;
    willDismiss_ = nullptr;
    didDismiss_ = nullptr;
  }
  static void call(const Callback& callback) {
    if (callback) callback();
  }
  static void call(const IndexCallback& callback, int buttonIndex) {
    if (callback) callback(buttonIndex);
  }

  IndexCallback clicked_;
  Callback cancel_;
  Callback willPresent_;
  Callback didPresent_;
  IndexCallback willDismiss_;
  IndexCallback didDismiss_;
};
