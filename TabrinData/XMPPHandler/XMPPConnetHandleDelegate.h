// What the push channel tells its delegate (the root screen) about authentication.
#pragma once

class XMPPConnetHandleDelegate {
 public:
  virtual ~XMPPConnetHandleDelegate() = default;
  virtual void xmppConnetSuccess() = 0;  // authenticated
  virtual void xmppConnetFailed() = 0;   // the server refused the password
};
