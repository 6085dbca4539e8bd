/*
 * Serves a fixed catalogue of apps, an HTML page for catalogue links on the download host, and a
 * signed sign-on record for the caller. One static list feeds both the API reply and the pages, so
 * a page's title and text match the entry that links to it. The download base is asked for at each
 * list request, not at install time. The signing key is drawn in the constructor and belongs to
 * this object, so signatures from one instance do not verify in another. The API handlers capture
 * this object, which must outlive the routes.
 */
#include "tools/demo-server/AppMarketService.h"

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {

// Every value is text, the disabled flag included ("true" or "false", no boolean). Two fields are
// derived: id "101" gives track_id "t101", and icon "yanhu" gives "/files/apps/yanhu.jpg".
base::Value app(const char* id, const char* name, const char* type, const char* desc, const char* icon,
                const std::string& link, const char* packageName, const char* flag, const char* disabled) {
  return base::Value::dictionary({{"id", id},
                                  {"track_id", std::string("t") + id},
                                  {"name", name},
                                  {"type", type},
                                  {"desc", desc},
                                  {"icon", std::string("/files/apps/") + icon + ".jpg"},
                                  {"link", link},
                                  {"version", "1.0"},
                                  {"package_name", packageName},
                                  {"app_flag", flag},
                                  {"disabled", disabled},
                                  {"time", "2014-03-01 09:00:00"},
                                  {"update_time", "2014-03-05 18:30:00"}});
}

}  // namespace

AppMarketService::AppMarketService(StudentOf studentOf, DownloadBase downloadBase)
    : studentOf_(std::move(studentOf)), downloadBase_(std::move(downloadBase)) {
  // The hex text itself is the HMAC key: 32 random bytes become 64 characters.
  key_ = base::Crypto::hex(base::Crypto::randomBytes(32));
}

base::Value AppMarketService::apps(const std::string& downloadBase) {
  // With an empty base this yields "/apps/yanhu.html", the form the page route compares against,
  // so the path here and the route pattern must change together.
  auto web = [&downloadBase](const char* name) { return downloadBase + "/apps/" + name + ".html"; };
  base::Value list = base::Value::array();
  list.append(app("101", "砚湖学堂", "1", "名师课程随时学，登录即用", "yanhu", web("yanhu"),
                  kPartnerScheme, "1", "false"));
  list.append(app("102", "图书馆", "1", "馆藏查询、借阅续借、座位预约", "library", web("library"),
                  "cn.edu.campus.library", "1", "false"));
  list.append(app("103", "四六级备考", "1", "每日一练，真题模考在线做", "cet", web("cet"),
                  "cn.edu.campus.cet", "2", "false"));
  list.append(app("104", "二手市场", "2", "同校闲置，面交更放心", "market", web("market"),
                  "", "2", "false"));
  // The link is a sentence and no address, so no request path equals it and the page route has no
  // page for this entry.
  list.append(app("105", "校园跑腿", "2", "取快递、带饭、代排队", "errand", "请在应用商店搜索“校园跑腿”安装",
                  "cn.edu.campus.errand", "1", "false"));
  list.append(app("106", "失物招领", "2", "丢了东西？来这里找找", "lost", web("lost"),
                  "cn.edu.campus.lostfound", "1", "false"));
  list.append(app("107", "旧版选课", "1", "已停用，请使用教务系统", "course", web("course"),
                  "cn.edu.campus.course", "1", "true"));
  return list;
}

// The signature covers the JSON text of the whole dictionary, so a field added to or changed in
// userInfo after signing no longer verifies.
std::string AppMarketService::signatureOf(const base::Value& userInfo) const {
  return base::Crypto::hmacSha1Hex(key_, base::Json::write(userInfo));
}

bool AppMarketService::verify(const base::Value& userInfo, const std::string& sign) const {
  return !sign.empty() && signatureOf(userInfo) == sign;
}

// Gives nil when no lookup is set or the student is not a dictionary. Only the id, name and school
// are copied, so other fields of the student stay out of the record.
base::Value AppMarketService::recordOf(const std::string& userId) const {
  const base::Value student = studentOf_ ? studentOf_(userId) : base::Value();
  if (!student.isDictionary()) return {};
  base::Value userInfo = base::Value::dictionary({{"user_id", userId},
                                                  {"name", student["name"].stringValue()},
                                                  {"school_name", student["school_name"].stringValue()}});
  const std::string sign = signatureOf(userInfo);
  return base::Value::dictionary({{"userInfo", userInfo}, {"sign", sign}});
}

void AppMarketService::install(const Route& route, const Route& download) {
  route("GET", "/{uid}/campus/application", [this](const RecordedRequest& r, const DemoServer::Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    return DemoReply::ok(
        base::Value::dictionary({{"appInfos", base::Value::dictionary({{"infos", apps(downloadBase_())}})}}));
  });
  // Each web link's page: the app's name and description, as a phone's browser shows them.
  download("GET", "/apps/{page}", [](const RecordedRequest&, const DemoServer::Params& p) {
    // The list is rebuilt with an empty base to get bare paths: a request for "/apps/cet.html" has
    // page "cet.html" and matches the link "/apps/cet.html".
    const base::Value list = apps("");
    std::string name;
    std::string desc;
    list.forEachItem([&](const base::Value& a) {
      if (a["link"].stringValue() == "/apps/" + p.at("page")) {
        name = a["name"].stringValue();
        desc = a["desc"].stringValue();
      }
    });
    // An empty name stands for "no entry matched", which works because each catalogue entry has a
    // name.
    if (name.empty()) return DemoReply::text(404, "not found");
    DemoReply reply = DemoReply::text(200, "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                                           "content=\"width=device-width\"><title>" + name + "</title></head><body><h1>" +
                                           name + "</h1><p>" + desc + "</p></body></html>");
    reply.contentType = "text/html; charset=utf-8";
    return reply;
  });
  route("GET", "/{uid}/campus/rsauser", [this](const RecordedRequest& r, const DemoServer::Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    const base::Value record = recordOf(r.user);
    if (!record.isDictionary()) return DemoReply::statusOnly("404");
    return DemoReply::ok(base::Value::dictionary({{"campusStudent", record}}));
  });
}

}  // namespace demo
