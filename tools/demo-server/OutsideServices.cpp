#include "tools/demo-server/OutsideServices.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Url.h"

namespace demo {

namespace {

constexpr const char* kQQ = "/outside/qq";
constexpr const char* kSina = "/outside/sina";
constexpr const char* kRenren = "/outside/renren";

std::string randomHex(std::size_t bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : base::Crypto::randomBytes(bytes)) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

DemoReply html(const std::string& page) {
  DemoReply r;
  r.body = page;
  r.contentType = "text/html; charset=utf-8";
  return r;
}

DemoReply redirect(const std::string& location) {
  DemoReply r;
  r.status = 302;
  r.body = "";
  r.contentType = "text/html; charset=utf-8";
  r.headers.emplace_back("Location", location);
  return r;
}

DemoReply jsonReply(const base::Value& value, int status = 200) { return DemoReply::json(base::Json::write(value), status); }

std::string enc(const std::string& text) { return net::Url::encodeQueryValue(text); }

// The redirect address a page was given: only http(s) addresses are followed.
bool usableRedirect(const std::string& uri) {
  auto url = net::Url::parse(uri);
  return url && (url->scheme() == "http" || url->scheme() == "https") && !url->host().empty();
}

std::string withQuery(const std::string& uri, const std::string& query) {
  return uri + (uri.find('?') == std::string::npos ? "?" : "&") + query;
}

// A form field, url-encoded or a text part of a multipart form.
std::string formValue(const RecordedRequest& r, const std::string& name) {
  if (r.query.count(name)) return r.queryValue(name);
  const RecordedPart* part = r.part(name);
  return part && part->fileName.empty() ? part->content : std::string();
}

// The picture part of a post: a file with content.
bool hasPicture(const RecordedRequest& r, const std::string& name) {
  const RecordedPart* part = r.part(name);
  return part && !part->fileName.empty() && !part->content.empty();
}

std::string newStatusId() {
  static std::atomic<long long> next{3800000000000000LL};
  return std::to_string(++next);
}

// Each service's page in its own colour, with a mark of our own drawn white on it: QQ a
// broadcasting dot, Sina Weibo a speech bubble, Renren two people.
constexpr OutsideServices::SignInLook kQQLook{
    "#1677c9",
    "<svg viewBox=\"0 0 48 48\" aria-hidden=\"true\"><circle cx=\"24\" cy=\"24\" r=\"5\" fill=\"#fff\"/>"
    "<path d=\"M16 14a14 14 0 0 0 0 20M32 14a14 14 0 0 1 0 20M10 8a22 22 0 0 0 0 32M38 8a22 22 0 0 1 0 32\" "
    "fill=\"none\" stroke=\"#fff\" stroke-width=\"3.5\" stroke-linecap=\"round\"/></svg>",
    "QQ号/手机号/邮箱"};
constexpr OutsideServices::SignInLook kSinaLook{
    "#d81e2c",
    "<svg viewBox=\"0 0 48 48\" aria-hidden=\"true\"><path d=\"M9 9h30a5 5 0 0 1 5 5v15a5 5 0 0 1-5 5H23l-10 8v-8H9"
    "a5 5 0 0 1-5-5V14a5 5 0 0 1 5-5z\" fill=\"#fff\"/><circle cx=\"15\" cy=\"21.5\" r=\"3\" fill=\"#d81e2c\"/>"
    "<circle cx=\"24\" cy=\"21.5\" r=\"3\" fill=\"#d81e2c\"/><circle cx=\"33\" cy=\"21.5\" r=\"3\" fill=\"#d81e2c\"/></svg>",
    "邮箱/手机号"};
constexpr OutsideServices::SignInLook kRenrenLook{
    "#1f5fa8",
    "<svg viewBox=\"0 0 48 48\" aria-hidden=\"true\"><circle cx=\"32\" cy=\"15\" r=\"6\" fill=\"#fff\" fill-opacity=\"0.7\"/>"
    "<path d=\"M22 40c0-9 4-15 10-15s11 6 11 15z\" fill=\"#fff\" fill-opacity=\"0.7\"/>"
    "<circle cx=\"18\" cy=\"16\" r=\"7\" fill=\"#fff\"/><path d=\"M5 42c0-10 5-17 13-17s13 7 13 17z\" fill=\"#fff\"/></svg>",
    "邮箱/手机号/用户名"};

}  // namespace

OutsideServices::OutsideServices(const std::string& usersFile, DownloadBase downloadBase)
    : downloadBase_(std::move(downloadBase)) {
  if (auto text = base::FileUtil::readText(usersFile)) users_ = base::Json::parse(*text);
  if (!users_.isDictionary()) users_ = base::Value::dictionary();
}

void OutsideServices::install(const Route& route) {
  installQQ(route);
  installSina(route);
  installRenren(route);
  // The page the services send a sign-in back to, over HTTPS: the app reads its address and
  // never loads it.
  route("GET", "/outside/callback.html", [](const RecordedRequest&, const DemoServer::Params&) {
    return html("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body></body></html>\n");
  });
}

std::string OutsideServices::accountNameOfToken(const std::string& token) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = tokens_.find(token);
  return it == tokens_.end() ? std::string() : it->second;
}

base::Value OutsideServices::friendsOfAccount(const std::string& accountName) const {
  struct Service {
    const char* prefix;
    const char* name;
    const char* idKey;
  };
  static constexpr Service kServices[] = {{"01_", "qq", "openid"}, {"02_", "sina", "uid"}, {"03_", "renren", "id"}};
  for (const Service& service : kServices) {
    if (accountName.rfind(service.prefix, 0) != 0) continue;
    const base::Value friends = userWithId(service.name, service.idKey, accountName.substr(3))["friends"];
    if (!friends.isArray()) return base::Value::array();
    // A service names its pictures by whole addresses: a sample avatar is a download-host file.
    const std::string host = downloadBase_ ? downloadBase_() : std::string();
    std::lock_guard<std::mutex> lock(mutex_);
    auto invited = invited_.find(accountName);
    base::Value out = base::Value::array();
    friends.forEachItem([&](const base::Value& person) {
      base::Value copy = person.deepCopy();
      const std::string url = person["url"].stringValue();
      if (!url.empty() && url.front() == '/') copy.set("url", host + url);
      if (invited != invited_.end() && invited->second.count(person["openid"].stringValue()))
        copy.set("inviteStatus", kInvitedStatus);
      out.append(std::move(copy));
    });
    return out;
  }
  return base::Value::array();
}

void OutsideServices::notePost(const std::string& accountName, const std::string& text) {
  const base::Value friends = friendsOfAccount(accountName);
  std::lock_guard<std::mutex> lock(mutex_);
  friends.forEachItem([&](const base::Value& person) {
    const std::string name = person["name"].stringValue();
    if (!name.empty() && text.find("@" + name) != std::string::npos)
      invited_[accountName].insert(person["openid"].stringValue());
  });
}

std::string OutsideServices::issueToken(const std::string& accountName) {
  const std::string token = randomHex(16);
  std::lock_guard<std::mutex> lock(mutex_);
  tokens_[token] = accountName;
  return token;
}

base::Value OutsideServices::userFor(const std::string& service, const RecordedRequest& form) const {
  const std::string login = form.queryValue("u");
  const std::string password = form.queryValue("p");
  if (auto list = users_[service].arrayRef()) {
    for (const auto& user : *list) {
      if (!login.empty() && user["login"].stringValue() == login && user["password"].stringValue() == password) {
        return user;
      }
    }
  }
  return base::Value();
}

base::Value OutsideServices::userWithId(const std::string& service, const std::string& idKey,
                                        const std::string& id) const {
  if (auto list = users_[service].arrayRef()) {
    for (const auto& user : *list) {
      if (!id.empty() && user[idKey].stringValue() == id) return user;
    }
  }
  return base::Value();
}

std::string OutsideServices::signInPage(const SignInLook& look, const std::string& title, const std::string& action,
                                        const std::map<std::string, std::string>& hidden,
                                        const std::string& notice) {
  const std::string colour = look.colour;
  // A phone's page: as wide as the screen (320 points and up), nothing wider; a row for each
  // field with its label beside it, then the buttons across the form, all of it high enough up
  // that the keyboard leaves the button in sight while the password is typed.
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no\">\n"
      "<title>" + base::escapeHtml(title) + "</title>\n<style>\n"
      "*{box-sizing:border-box}\n"
      "html,body{margin:0;padding:0}\n"
      "body{background:#f2f3f5;color:#222;font:15px/1.4 sans-serif;-webkit-text-size-adjust:100%}\n"
      "header{display:flex;align-items:center;justify-content:center;height:56px;padding:0 16px;background:" +
      colour + ";color:#fff}\n"
      "header svg{flex:none;width:32px;height:32px;margin-right:8px}\n"
      "h1{margin:0;font-size:17px;font-weight:bold}\n"
      ".notice{margin:12px 16px 0;padding:8px 12px;border-radius:6px;background:#fdecea;color:#a8201a;font-size:14px}\n"
      "form{margin:0;padding:12px 16px}\n"
      "label{display:flex;align-items:center;height:44px;margin:0 0 10px;padding:0 0 0 12px;"
      "border:1px solid #c4c8ce;border-radius:6px;background:#fff}\n"
      "label:focus-within{border-color:" + colour + "}\n"
      "label span{flex:none;width:44px;color:#444}\n"
      "input[type=text],input[type=password]{flex:1;min-width:0;height:42px;margin:0;padding:0 12px 0 4px;"
      "border:0;background:transparent;color:#222;font-size:16px;outline:none}\n"
      // The engine's own placeholder grey reads at 2.3:1 on the field's white: the lightest grey
      // that reads at 4.5:1.
      "input::placeholder{color:#767676}\n"
      "button{display:block;width:100%;height:44px;margin:0;border:0;border-radius:6px;font-size:16px}\n"
      ".grant{margin-top:4px;background:" + colour + ";color:#fff;font-weight:bold}\n"
      ".cancel{margin-top:10px;background:#fff;color:#444;border:1px solid #c4c8ce}\n"
      "</style></head>\n<body>\n<header>" + look.mark + "<h1>" + base::escapeHtml(title) + "</h1></header>\n";
  if (!notice.empty()) page += "<p class=\"notice\">" + base::escapeHtml(notice) + "</p>\n";
  page += "<form method=\"post\" action=\"" + base::escapeHtml(action) + "\">\n";
  for (const auto& [name, value] : hidden) {
    page += "<input type=\"hidden\" name=\"" + base::escapeHtml(name) + "\" value=\"" + base::escapeHtml(value) + "\">\n";
  }
  page += "<label><span>帐号</span><input type=\"text\" name=\"u\" value=\"\" placeholder=\"" +
          base::escapeHtml(look.accountHint) +
          "\" autocomplete=\"username\" autocapitalize=\"off\"></label>\n"
          "<label><span>密码</span><input type=\"password\" name=\"p\" value=\"\" placeholder=\"请输入密码\" "
          "autocomplete=\"current-password\"></label>\n"
          "<button class=\"grant\" type=\"submit\" name=\"action\" value=\"grant\">授权并登录</button>\n"
          "<button class=\"cancel\" type=\"submit\" name=\"action\" value=\"cancel\">取消</button>\n"
          "</form>\n</body></html>\n";
  return page;
}

// ---- QQ: the token flow ----

void OutsideServices::installQQ(const Route& route) {
  const std::string root = kQQ;
  auto page = [root](const RecordedRequest& r, const std::string& notice) {
    std::map<std::string, std::string> hidden;
    for (const char* key : {"client_id", "redirect_uri", "response_type", "scope", "state"}) hidden[key] = r.queryValue(key);
    return html(signInPage(kQQLook, "QQ 帐号授权", root + "/moc2/authorize", hidden, notice));
  };
  route("GET", root + "/moc2/authorize", [page](const RecordedRequest& r, const DemoServer::Params&) {
    if (r.queryValue("client_id").empty() || r.queryValue("response_type") != "token" ||
        !usableRedirect(r.queryValue("redirect_uri"))) {
      return DemoReply::text(400, "invalid request");
    }
    return page(r, "");
  });
  route("POST", root + "/moc2/authorize", [this, page](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string redirectUri = r.queryValue("redirect_uri");
    if (r.queryValue("client_id").empty() || !usableRedirect(redirectUri)) return DemoReply::text(400, "invalid request");
    if (r.queryValue("action") == "cancel") return redirect(withQuery(redirectUri, "usercancel=1"));
    const base::Value user = userFor("qq", r);
    if (!user.isPresent()) return page(r, "帐号或密码错误");
    const std::string token = issueToken("01_" + user["openid"].stringValue());
    return redirect(redirectUri + "#access_token=" + token + "&expires_in=7776000&state=" + enc(r.queryValue("state")));
  });
  route("GET", root + "/oauth2.0/me", [this](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string name = accountNameOfToken(r.queryValue("access_token"));
    base::Value body = name.rfind("01_", 0) == 0
                           ? base::Value::dictionary({{"client_id", "demo"}, {"openid", base::Value(name.substr(3))}})
                           : base::Value::dictionary({{"error", 100016}, {"error_description", "access token check failed"}});
    DemoReply reply = DemoReply::text(200, "callback( " + base::Json::write(body) + " );\n");
    reply.contentType = "text/javascript; charset=utf-8";
    return reply;
  });
  route("GET", root + "/user/get_user_info", [this](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string name = accountNameOfToken(r.queryValue("access_token"));
    const base::Value user = userWithId("qq", "openid", r.queryValue("openid"));
    if (name != "01_" + r.queryValue("openid") || !user.isPresent() || r.queryValue("oauth_consumer_key").empty()) {
      return jsonReply(base::Value::dictionary({{"ret", 100016}, {"msg", "access token check failed"}}));
    }
    return jsonReply(base::Value::dictionary({{"ret", 0},
                                              {"msg", ""},
                                              {"nickname", user["nickname"]},
                                              {"gender", user["gender"]},
                                              {"figureurl_qq_2", user["figureurl_qq_2"]}}));
  });
  // Tencent Weibo posts: {"ret": 0, "data": {"id", "time"}} when made.
  auto post = [this](bool picture) {
    return [this, picture](const RecordedRequest& r, const DemoServer::Params&) {
      const std::string openid = formValue(r, "openid");
      if (openid.empty() || accountNameOfToken(formValue(r, "access_token")) != "01_" + openid ||
          formValue(r, "oauth_consumer_key").empty()) {
        return jsonReply(base::Value::dictionary({{"ret", 3}, {"errcode", 100016}, {"msg", "access token check failed"}}));
      }
      if (formValue(r, "content").empty()) {
        return jsonReply(base::Value::dictionary({{"ret", 1}, {"errcode", 0}, {"msg", "content is empty"}}));
      }
      if (picture && !hasPicture(r, "pic")) {
        return jsonReply(base::Value::dictionary({{"ret", 1}, {"errcode", 5}, {"msg", "pic is missing"}}));
      }
      notePost("01_" + openid, formValue(r, "content"));
      return jsonReply(base::Value::dictionary(
          {{"ret", 0},
           {"errcode", 0},
           {"msg", "ok"},
           {"data", base::Value::dictionary({{"id", base::Value(newStatusId())}, {"time", 1400000000}})}}));
    };
  };
  route("POST", root + "/t/add_t", post(false));
  route("POST", root + "/t/add_pic_t", post(true));
}

// ---- Sina Weibo: the authorisation-code flow ----

void OutsideServices::installSina(const Route& route) {
  const std::string root = kSina;
  auto page = [root](const RecordedRequest& r, const std::string& notice) {
    std::map<std::string, std::string> hidden;
    for (const char* key : {"client_id", "redirect_uri", "response_type", "display", "state"}) hidden[key] = r.queryValue(key);
    return html(signInPage(kSinaLook, "新浪微博授权", root + "/oauth2/authorize", hidden, notice));
  };
  route("GET", root + "/oauth2/authorize", [page](const RecordedRequest& r, const DemoServer::Params&) {
    if (r.queryValue("client_id").empty() || r.queryValue("response_type") != "code" ||
        !usableRedirect(r.queryValue("redirect_uri"))) {
      return DemoReply::text(400, "invalid request");
    }
    return page(r, "");
  });
  route("POST", root + "/oauth2/authorize", [this, page](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string redirectUri = r.queryValue("redirect_uri");
    if (r.queryValue("client_id").empty() || !usableRedirect(redirectUri)) return DemoReply::text(400, "invalid request");
    if (r.queryValue("action") == "cancel") {
      return redirect(withQuery(redirectUri, "error=access_denied&error_code=21330&error_description=" +
                                                 enc("user denied your request.")));
    }
    const base::Value user = userFor("sina", r);
    if (!user.isPresent()) return page(r, "帐号或密码错误");
    const std::string code = randomHex(12);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      sinaCodes_[code] = user["uid"].stringValue();
    }
    const std::string state = r.queryValue("state");
    return redirect(withQuery(redirectUri, "code=" + code + (state.empty() ? std::string() : "&state=" + enc(state))));
  });
  route("POST", root + "/oauth2/access_token", [this](const RecordedRequest& r, const DemoServer::Params&) {
    std::string uid;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = sinaCodes_.find(r.queryValue("code"));
      if (it != sinaCodes_.end()) {
        uid = it->second;
        sinaCodes_.erase(it);  // a code is good once
      }
    }
    if (uid.empty() || r.queryValue("client_id").empty() || r.queryValue("client_secret").empty() ||
        r.queryValue("grant_type") != "authorization_code") {
      return jsonReply(base::Value::dictionary({{"error", "invalid_grant"}, {"error_code", 21325}}), 400);
    }
    const std::string token = issueToken("02_" + uid);
    return jsonReply(base::Value::dictionary({{"access_token", base::Value(token)},
                                              {"remind_in", "157679999"},
                                              {"expires_in", 157679999},
                                              {"uid", base::Value(uid)}}));
  });
  route("GET", root + "/2/users/show.json", [this](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string uid = r.queryValue("uid");
    const base::Value user = userWithId("sina", "uid", uid);
    if (accountNameOfToken(r.queryValue("access_token")) != "02_" + uid || !user.isPresent()) {
      return jsonReply(base::Value::dictionary({{"error", "invalid_access_token"}, {"error_code", 21332}}), 403);
    }
    return jsonReply(base::Value::dictionary({{"id", base::Value(uid)},
                                              {"idstr", base::Value(uid)},
                                              {"name", user["name"]},
                                              {"gender", user["gender"]},
                                              {"avatar_large", user["avatar_large"]}}));
  });
  // The new status when made; the service's error object (with the request's path) when not.
  auto post = [this](bool picture) {
    return [this, picture](const RecordedRequest& r, const DemoServer::Params&) {
      auto error = [&r](int code, const char* text, int status) {
        return jsonReply(base::Value::dictionary({{"error", text}, {"error_code", code}, {"request", base::Value(r.path)}}),
                         status);
      };
      const std::string name = accountNameOfToken(formValue(r, "access_token"));
      if (name.rfind("02_", 0) != 0) return error(21332, "invalid_access_token", 401);
      const std::string status = formValue(r, "status");
      if (status.empty()) return error(20008, "content is null!", 400);
      if (picture && !hasPicture(r, "pic")) return error(20007, "does multipart has image?", 400);
      notePost(name, status);
      const std::string id = newStatusId();
      return jsonReply(base::Value::dictionary({{"id", base::Value(base::Value(id).integerValue())},
                                                {"idstr", base::Value(id)},
                                                {"text", base::Value(status)},
                                                {"user", base::Value::dictionary({{"idstr", base::Value(name.substr(3))}})}}));
    };
  };
  route("POST", root + "/2/statuses/update.json", post(false));
  route("POST", root + "/2/statuses/upload.json", post(true));
}

// ---- Renren: the token flow, then a session key for the signed REST calls ----

void OutsideServices::installRenren(const Route& route) {
  const std::string root = kRenren;
  auto page = [root](const RecordedRequest& r, const std::string& notice) {
    std::map<std::string, std::string> hidden;
    for (const char* key : {"client_id", "redirect_uri", "response_type", "scope", "state"}) hidden[key] = r.queryValue(key);
    return html(signInPage(kRenrenLook, "人人网授权", root + "/oauth/grant", hidden, notice));
  };
  auto authorize = [page](const RecordedRequest& r, const DemoServer::Params&) {
    if (r.queryValue("client_id").empty() || r.queryValue("response_type") != "token" ||
        !usableRedirect(r.queryValue("redirect_uri"))) {
      return DemoReply::text(400, "invalid request");
    }
    return page(r, "");
  };
  route("GET", root + "/oauth/authorize", authorize);
  route("POST", root + "/oauth/authorize", authorize);
  route("POST", root + "/oauth/grant", [this, page](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string redirectUri = r.queryValue("redirect_uri");
    if (r.queryValue("client_id").empty() || !usableRedirect(redirectUri)) return DemoReply::text(400, "invalid request");
    if (r.queryValue("action") == "cancel") return redirect(redirectUri + "#error=login_denied");
    const base::Value user = userFor("renren", r);
    if (!user.isPresent()) return page(r, "帐号或密码错误");
    const std::string token = issueToken("03_" + user["id"].stringValue());
    return redirect(redirectUri + "#access_token=" + enc(token) + "&expires_in=2592000&state=" + enc(r.queryValue("state")));
  });
  route("GET", root + "/callback.html", [](const RecordedRequest&, const DemoServer::Params&) {
    return html("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body></body></html>\n");
  });
  route("GET", root + "/renren_api/session_key", [this](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string name = accountNameOfToken(r.queryValue("oauth_token"));
    if (name.rfind("03_", 0) != 0) return jsonReply(base::Value::dictionary({{"error", "invalid_token"}}), 401);
    const std::string key = randomHex(12), secret = randomHex(16), id = name.substr(3);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      renrenSessions_[key] = base::Value::dictionary({{"secret", base::Value(secret)}, {"id", base::Value(id)}});
    }
    return jsonReply(base::Value::dictionary(
        {{"renren_token", base::Value::dictionary({{"session_secret", base::Value(secret)},
                                                   {"session_key", base::Value(key)},
                                                   {"expires_in", 2592000}})},
         {"user", base::Value::dictionary({{"id", base::Value(base::Value(id).integerValue())}})}}));
  });
  route("POST", root + "/restserver.do", [this](const RecordedRequest& r, const DemoServer::Params&) {
    base::Value session;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = renrenSessions_.find(formValue(r, "session_key"));
      if (it != renrenSessions_.end()) session = it->second;
    }
    auto error = [](int code, const char* message) {
      return jsonReply(base::Value::dictionary({{"error_code", code}, {"error_msg", message}}));
    };
    if (!session.isPresent()) return error(450, "Session key invalid");
    // The signature: every form field but "sig", sorted by name regardless of case.
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& [name, value] : r.query) {
      if (name != "sig") fields.emplace_back(name, value);
    }
    for (const auto& part : r.sentParts()) {
      if (part.fileName.empty() && part.name != "sig") fields.emplace_back(part.name, part.content);
    }
    std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) {
      return base::asciiLowercase(a.first) < base::asciiLowercase(b.first);
    });
    std::string text;
    for (const auto& [name, value] : fields) text += name + "=" + value;
    if (base::Crypto::md5Hex(text + session["secret"].stringValue()) != formValue(r, "sig")) {
      return error(104, "Incorrect signature");
    }
    const std::string method = formValue(r, "method");
    if (method == "status.set") {
      if (formValue(r, "status").empty()) return error(10600, "status is empty");
      notePost("03_" + session["id"].stringValue(), formValue(r, "status"));
      return jsonReply(base::Value::dictionary({{"result", 1}}));
    }
    if (method == "photos.upload") {
      if (!hasPicture(r, "upload")) return error(20101, "upload is missing");
      const std::string id = newStatusId();
      return jsonReply(base::Value::dictionary({{"pid", base::Value(base::Value(id).integerValue())},
                                                {"aid", 0},
                                                {"caption", base::Value(formValue(r, "caption"))},
                                                {"src", base::Value("http://fmn.example/photo/" + id + ".jpg")}}));
    }
    if (method != "users.getInfo") return error(3, "Unknown method");
    const base::Value user = userWithId("renren", "id", session["id"].stringValue());
    if (!user.isPresent()) return jsonReply(base::Value::array());
    return jsonReply(base::Value::array({base::Value::dictionary({{"uid", base::Value(session["id"].integerValue())},
                                                                  {"name", user["name"]},
                                                                  {"sex", user["sex"]},
                                                                  {"headurl", user["headurl"]}})}));
  });
}

}  // namespace demo
