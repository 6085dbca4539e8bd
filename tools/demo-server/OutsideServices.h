// demo::OutsideServices: loopback stand-ins of the outside services the app links accounts
// with, so that no real outside service is ever called. Each answers in the real shape, under
// "/outside/qq", "/outside/sina" and "/outside/renren" of the API host:
//
//   QQ      GET/POST "/moc2/authorize" (sign-in page; the grant redirects with the token in
//           the fragment), "/oauth2.0/me" (the open id in a script callback),
//           "/user/get_user_info", POST "/t/add_t" and "/t/add_pic_t" (multipart "pic").
//   Sina    GET/POST "/oauth2/authorize" (sign-in page; the grant redirects with a code),
//           POST "/oauth2/access_token", GET "/2/users/show.json", POST
//           "/2/statuses/update.json" and "/2/statuses/upload.json" (multipart "pic").
//   Renren  GET/POST "/oauth/authorize" (sign-in page), POST "/oauth/grant" (redirects with
//           the token in the fragment), "/renren_api/session_key", POST "/restserver.do"
//           (signed "users.getInfo", "status.set", "photos.upload" with the multipart
//           "upload"), "/callback.html".
//
// Every sign-in page keeps the app's "state" and the grant hands it back with the code or
// token. "/outside/callback.html" is the redirect page the app names (HTTPS, the API host).
//
// A post is answered as made, or with the service's error for a token it did not issue, for an
// empty text and for a picture post without its picture. The friends a post made mentions
// are listed as invited from then on (for the run), as the app's server learns of invitations.
//
// Sign-in pages are HTML forms laid out for a phone, each in its service's colour and mark:
// "u" and "p" (the sample users of fixtures/outside.json) and a submit named "action" ("grant"
// or "cancel"). A token it issued signs in to the API
// host as the outside account's name "%02d_<id>" (accountNameOfToken).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class OutsideServices {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  using DownloadBase = std::function<std::string()>;
  // Reads the sample users from `usersFile` (missing: no users). A friend's avatar given as a
  // path ("/files/...") is listed as the whole address on `downloadBase`'s host.
  explicit OutsideServices(const std::string& usersFile, DownloadBase downloadBase = {});
  void install(const Route& route);
  // The outside account name a token was issued for; "" when the token is unknown.
  std::string accountNameOfToken(const std::string& token) const;
  // The friends of the sample user named "%02d_<id>" (01 QQ, 02 Sina Weibo, 03 Renren), in
  // fixture order; an empty list for an account it does not know. A friend whom a post of
  // the account has mentioned ("@<name>", as invitations do) this run is "inviteStatus" 2.
  base::Value friendsOfAccount(const std::string& accountName) const;
  static constexpr int kInvitedStatus = 2;

  // How a service's sign-in page looks: its colour ("#rrggbb", of the header and the main
  // button, white text on it), its mark (an inline <svg>, white on the colour) and the hint in
  // the account field.
  struct SignInLook {
    const char* colour;
    const char* mark;
    const char* accountHint;
  };
  // The sign-in page of a service: a phone's page in the service's look, a form posting to
  // `action` with the hidden fields.
  static std::string signInPage(const SignInLook& look, const std::string& title, const std::string& action,
                                const std::map<std::string, std::string>& hidden, const std::string& notice);

 private:
  // The sample user of a service whose "login" and "password" are the form's, or nil.
  base::Value userFor(const std::string& service, const RecordedRequest& form) const;
  base::Value userWithId(const std::string& service, const std::string& idKey, const std::string& id) const;
  std::string issueToken(const std::string& accountName);
  // A post of the account was made: the friends it mentions are invited from now on.
  void notePost(const std::string& accountName, const std::string& text);
  void installQQ(const Route& route);
  void installSina(const Route& route);
  void installRenren(const Route& route);

  base::Value users_;
  DownloadBase downloadBase_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> tokens_;        // token -> "%02d_<id>"
  std::map<std::string, std::string> sinaCodes_;     // code -> uid
  std::map<std::string, base::Value> renrenSessions_;  // session key -> {"secret", "id"}
  std::map<std::string, std::set<std::string>> invited_;  // "%02d_<id>" -> friends' open ids
};

}  // namespace demo
