// What an outside-service engine tells its owner (the outside-account manager), on the main
// thread. Every call is optional.
#pragma once

#include <memory>

class ThirdPartyProfile;
class WeiboEngine;

class WeiboEngineDelegate {
 public:
  virtual ~WeiboEngineDelegate() = default;
  // The authorisation succeeded; the new token is in the engine (and stored for a user).
  virtual void engineDidLogIn(WeiboEngine& engine) { (void)engine; }
  // The authorisation failed after the user granted it (the token exchange, say).
  virtual void engineLogInDidFail(WeiboEngine& engine) { (void)engine; }
  // The answer of a profile request: the profile, or null when it could not be had.
  virtual void engineDidAnswerProfile(WeiboEngine& engine, std::shared_ptr<ThirdPartyProfile> profile) {
    (void)engine;
    (void)profile;
  }
};
