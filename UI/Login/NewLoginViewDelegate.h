// What the login card asks of the screen that shows it: the card collects and checks input;
// its owner sizes and moves it, sends the requests and reports their outcome. The password
// recovery screen answers only the operations its page uses, so every operation has a
// default that does nothing.
#pragma once

#include <string>

#include "Platform/Base/Value.h"

class NewLoginViewDelegate {
 public:
  virtual ~NewLoginViewDelegate() = default;

  virtual void loginWithThirdPartyAccount(int kind) { (void)kind; }
  // The card is about to show the form of `type`: the owner resizes it.
  virtual void refreshNewLoginView(int type) { (void)type; }
  virtual void closeLoginRegisterView() {}
  virtual void experience() {}
  // "login_up", "login_down", "register_up", "register_down", "fetch_up", "fetch_down".
  virtual void resetLoginViewWithKeyboards(const std::string& offsetName) { (void)offsetName; }
  virtual void turnToControllerLoginWithAccount(const std::string& mobile, const std::string& password) {
    (void)mobile;
    (void)password;
  }
  virtual void turnToControllerRegisterWithData(const base::Value& data) { (void)data; }
  virtual void displayNormalRegisterView(const base::Value& ignored) { (void)ignored; }
  virtual void lookThePrivateAndItem() {}
  virtual void FetchMyPassword() {}
  virtual void clickToRecoverView() {}
  virtual void turnToControllerWithImproveSelectType(int schoolKind, const std::string& key) {
    (void)schoolKind;
    (void)key;
  }
  virtual void improveMyCollegeInfo() {}
  virtual void turnToControllerFetchPwdWithData(const std::string& password, const std::string& mobile,
                                                const std::string& code) {
    (void)password;
    (void)mobile;
    (void)code;
  }
  virtual void actionToSecectSchoolInfo() {}
  virtual void actionToSelectMiddleSchool() {}
  // Step one went out to the server.
  virtual void sendRegister() {}
  // The registration tab was chosen: taps outside the card no longer close the screen.
  virtual void enterRegisterViewAndSetCanDisapper() {}
};
