#include "tools/demo-server/CampusCardService.h"

#include <ctime>
#include <string_view>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int z, int& y, int& m, int& d) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp + (mp < 10 ? 3 : -9);
  y = yoe + era * 400 + (m <= 2);
}

int today() {
  const std::time_t now = static_cast<std::time_t>(base::Clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The clock as the records write their times, "yyyy-MM-dd HH:mm:ss" (local).
std::string nowText() {
  const std::time_t now = static_cast<std::time_t>(base::Clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return base::format("%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour, local.tm_min, local.tm_sec);
}

// The text between the first <open> after `from` and its </close>; npos in `from` when none.
std::string between(const std::string& text, std::string_view open, std::string_view close, std::size_t& from) {
  const std::size_t start = text.find(open, from);
  if (start == std::string::npos) {
    from = std::string::npos;
    return {};
  }
  const std::size_t end = text.find(close, start + open.size());
  if (end == std::string::npos) {
    from = std::string::npos;
    return {};
  }
  from = end + close.size();
  return base::unescapeHtml(std::string_view(text).substr(start + open.size(), end - start - open.size()));
}

// A small stable number from the day and the student.
unsigned mix(int day, const std::string& studentCode, unsigned salt) {
  unsigned h = 2166136261u ^ salt;
  for (char c : studentCode) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  h = (h ^ static_cast<unsigned>(day)) * 16777619u;
  return h ^ (h >> 13);
}

DemoReply xmlReply(int status, std::string body) {
  DemoReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.contentType = "text/xml; charset=utf-8";
  return reply;
}

constexpr const char* kFault =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
    "  <soap:Body>\n"
    "    <soap:Fault>\n"
    "      <faultcode>soap:Client</faultcode>\n"
    "      <faultstring>Unmarshalling Error: no getRecord element</faultstring>\n"
    "    </soap:Fault>\n"
    "  </soap:Body>\n"
    "</soap:Envelope>\n";

}  // namespace

CampusCardService::CampusCardService(const std::string& accountsFile) {
  const base::Value accounts = base::Json::parse(base::FileUtil::readText(accountsFile).value_or(""))["accounts"];
  accounts.forEachItem([&](const base::Value& a) {
    const std::string number = a["card_student_no"].stringValue();
    if (number.empty()) return;
    cards_[number] = Card{a["user_id"].stringValue(), a["mobile"].stringValue(), a["name"].stringValue()};
    byUser_[a["user_id"].stringValue()] = number;
  });
}

void CampusCardService::install(const Route& api, const Route& download) {
  using Params = DemoServer::Params;
  api("GET", "/{uid}/role", [this](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    return DemoReply::ok(base::Value::dictionary({{"response", byUser_.count(r.user) ? 3 : 2}}));
  });
  download("POST", kPath, [this](const RecordedRequest& r, const Params&) { return answer(r.sentBody()); });
}

int CampusCardService::dayNumber(const std::string& day) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (day.size() != 10 || std::sscanf(day.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return -1;
  if (m < 1 || m > 12 || d < 1 || d > 31) return -1;
  const int n = daysFromCivil(y, m, d);
  return dayText(n) == day ? n : -1;  // no 02-30
}

std::string CampusCardService::dayText(int daysSince1970) {
  int y = 0, m = 0, d = 0;
  civilFromDays(daysSince1970, y, m, d);
  return base::format("%04d-%02d-%02d", y, m, d);
}

base::Value CampusCardService::payRecordsOfDay(int day, const std::string& studentCode, const std::string& name) {
  const std::string date = dayText(day);
  base::Value records = base::Value::array();
  auto add = [&](const std::string& time, const char* address, const std::string& winNo, const std::string& amount,
                 const char* type) {
    records.append(base::Value::dictionary({{"studentCode", studentCode},
                                            {"studentName", name},
                                            {"className", "计科1101"},
                                            {"address", address},
                                            {"winNo", winNo},
                                            {"amount", amount},
                                            {"consumeType", type},
                                            {"consumeTime", date + " " + time}}));
  };
  const unsigned h = mix(day, studentCode, 1);
  add(base::format("07:%02d:%02d", 20 + h % 30, h % 60), "第一食堂", base::format("%d号窗", 1 + h % 2),
      base::format("%d.%d", 3 + h % 4, (h >> 3) % 2 * 5), "1");
  if (day % 7 == 3) add("11:52:08", "圈存机(图书馆)", "自助终端", "100", "0");
  add(base::format("12:%02d:%02d", 5 + (h >> 5) % 40, (h >> 7) % 60), "第二食堂", base::format("%d号窗", 3 + (h >> 9) % 4),
      base::format("%d.%d", 9 + (h >> 11) % 6, (h >> 13) % 2 * 5), "1");
  if ((h >> 15) % 3 == 0) add("16:18:40", "校园超市", "收银台2", base::format("%d.%d0", 5 + (h >> 17) % 20, (h >> 19) % 10), "2");
  add(base::format("17:%02d:%02d", 30 + (h >> 21) % 29, (h >> 23) % 60), "第一食堂", base::format("%d号窗", 5 + (h >> 25) % 3),
      base::format("%d.%d", 7 + (h >> 27) % 6, (h >> 29) % 2 * 5), "1");
  return records;
}

base::Value CampusCardService::checkInRecordsOfDay(int day, const std::string& studentCode, const std::string& name) {
  // 1970-01-01 was a Thursday: no classes on Saturday and Sunday.
  const int weekday = ((day % 7) + 7 + 3) % 7;  // 0 Monday ... 6 Sunday
  base::Value records = base::Value::array();
  if (weekday >= 5) return records;
  const std::string date = dayText(day);
  const unsigned h = mix(day, studentCode, 2);
  static const char* kMorning[] = {"教学楼A201", "教学楼B105", "教学楼A312"};
  static const char* kAfternoon[] = {"实验楼305", "图书馆", "教学楼C110"};
  auto add = [&](const char* place, int hour, unsigned minute, unsigned second) {
    records.append(base::Value::dictionary({{"studentCode", studentCode},
                                            {"studentName", name},
                                            {"className", "计科1101"},
                                            {"punchAddress", place},
                                            {"punchTime", base::format("%@ %02d:%02u:%02u", date, hour, minute, second)},
                                            {"uploadTime", base::format("%@ %02d:%02u:00", date, hour, minute + 1)}}));
  };
  add(kMorning[h % 3], 7, 50 + h % 9, (h >> 4) % 60);
  add(kAfternoon[(h >> 8) % 3], 13, 50 + (h >> 12) % 9, (h >> 16) % 60);
  return records;
}

std::string CampusCardService::reply(const std::string& result, const std::string& message, const std::string& data) {
  auto bean = [](const char* key, const std::string& value) {
    return std::string("        <ns2:MyBean xmlns:ns2=\"http://bean.fuisp.demo/xsd\">\n          <ns2:key>") + key +
           "</ns2:key>\n          <ns2:value>" + base::escapeHtml(value) + "</ns2:value>\n        </ns2:MyBean>\n";
  };
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
      "  <soap:Body>\n"
      "    <ns1:getRecordResponse xmlns:ns1=\"http://webservice.fuisp.demo/\">\n"
      "      <return>\n";
  out += bean("result", result);
  out += bean("message", message);
  if (!data.empty()) out += bean("data", data);
  out +=
      "      </return>\n"
      "    </ns1:getRecordResponse>\n"
      "  </soap:Body>\n"
      "</soap:Envelope>\n";
  return out;
}

DemoReply CampusCardService::answer(const std::string& body) const {
  if (body.find("getRecord") == std::string::npos) return xmlReply(500, kFault);
  std::size_t at = 0;
  const std::string code = between(body, "<code>", "</code>", at);
  if (at == std::string::npos) return xmlReply(500, kFault);
  std::map<std::string, std::string> params;
  for (std::size_t from = at; from != std::string::npos;) {
    std::string key = between(body, "<ns2:key>", "</ns2:key>", from);
    if (from == std::string::npos) break;
    std::string value = between(body, "<ns2:value>", "</ns2:value>", from);
    if (from == std::string::npos) break;
    params[std::move(key)] = std::move(value);
  }
  if (params["custId"] != kCustomerId) return xmlReply(200, reply("3", "客户编号无效", ""));
  const auto card = cards_.find(params["studentCode"]);
  if (card == cards_.end() || card->second.mobile != params["telephone"])
    return xmlReply(200, reply("1", "学号与手机号不匹配，请核对后再试", ""));

  const bool pay = code == "22_18" || code == "22_20";
  const bool range = code == "22_20" || code == "22_21";
  if (!pay && code != "22_19" && code != "22_21") return xmlReply(200, reply("2", "不支持的查询类型", ""));
  int first = today() - 2;
  int last = today();
  if (range) {
    first = dayNumber(params["startDate"]);
    last = dayNumber(params["endDate"]);
    if (first < 0 || last < 0) return xmlReply(200, reply("4", "日期格式不正确", ""));
    if (first > last) return xmlReply(200, reply("5", "开始时间不能晚于结束时间", ""));
    if (last - first >= kMaxRangeDays) return xmlReply(200, reply("6", "只能查询七日之内的记录", ""));
  }
  base::Value records = base::Value::array();
  // Newest first, as the college's terminals list them, and none yet to come: today's day
  // holds what was paid and punched until now.
  const std::string until = nowText();
  for (int day = last; day >= first; --day) {
    const base::Value ofDay = pay ? payRecordsOfDay(day, card->first, card->second.name)
                                  : checkInRecordsOfDay(day, card->first, card->second.name);
    for (std::size_t i = ofDay.count(); i-- > 0;) {
      if (ofDay[i][pay ? "consumeTime" : "punchTime"].stringValue() <= until) records.append(ofDay[i]);
    }
  }
  const std::string message = records.count() == 0 ? "该时间段内没有记录" : "查询成功";
  return xmlReply(200, reply("0", message, base::Json::write(records)));
}

}  // namespace demo
