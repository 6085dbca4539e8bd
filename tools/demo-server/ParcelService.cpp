/*
 * Answers parcel queries from a fixed table of sample waybills, so a reply depends on the two
 * query values and the chosen time shift. The installed GET route reads the carrier code and the
 * number, answer() checks them and searches kWaybills, and the result is written as JSON. With a
 * shift the finished text passes through SampleTimes, so the table itself keeps its 2014 times.
 * The table is constant, so requests share it without a lock.
 */
#include "tools/demo-server/ParcelService.h"

#include <initializer_list>
#include <string_view>

#include "Platform/Base/Json.h"
#include "tools/demo-server/SampleTimes.h"

namespace demo {

namespace {

struct Scan {
  const char* time;
  const char* context;
};

struct Waybill {
  const char* com;
  const char* nu;
  int state;  // 0 in transit, 3 signed for
  // The list does not own its records; they live as long as kWaybills because the table is
  // initialised in place. Each waybill needs at least one scan, since answer() takes "updatetime"
  // from the first.
  std::initializer_list<Scan> scans;  // newest first
};

// Dated in the days before the sample afternoon (01:10 of 14 May in China): a parcel still on
// its way had its last scan hours before, a delivered one was signed for that day or days back.
const Waybill kWaybills[] = {
    {"shunfeng", "927368415023", 3,
     {{"2014-05-13 10:42:18", "[南京市] 已签收,感谢使用顺丰,期待再次为您服务 签收人:本人"},
      {"2014-05-13 08:15:02", "[南京市] 快件交给王师傅，正在派送途中（联系电话：13951720316）"},
      {"2014-05-13 06:30:44", "[南京市] 快件到达 【南京仙林大学城营业点】"},
      {"2014-05-12 21:05:37", "[南京市] 快件在【南京集散中心】已装车,准备发往 【南京仙林大学城营业点】"},
      {"2014-05-12 02:11:09", "[深圳市] 快件在【深圳宝安中转场】已装车,准备发往 【南京集散中心】"},
      {"2014-05-11 19:48:26", "[深圳市] 顺丰速运 已收取快件"}}},
    {"yuantong", "880171526349", 0,
     {{"2014-05-13 16:20:11", "江苏省南京市栖霞区仙林公司 已收入"},
      {"2014-05-13 05:02:40", "南京转运中心 已发出,下一站 江苏省南京市栖霞区仙林公司"},
      {"2014-05-12 23:31:58",
       "浙江省杭州市转运中心 已发出,下一站 南京转运中心；因天气原因部分干线车辆晚点，快件预计延迟半天到达，"
       "给您带来不便敬请谅解，如有疑问请联系客服 95554"},
      {"2014-05-12 18:09:12", "浙江省杭州市余杭区公司 已揽收"}}},
    {"ems", "EA123456785CN", 3,
     {{"2014-05-11 15:36:00", "投递并签收，签收人：学校收发室"},
      {"2014-05-11 08:50:00", "南京市邮政局仙林投递站安排投递"},
      {"2014-05-10 22:10:00", "离开南京处理中心 发往南京市邮政局仙林投递站"},
      {"2014-05-09 17:25:00", "北京市邮政速递物流公司海淀营业部已收件"}}},
    {"zhongtong", "768945012377", 0,
     {{"2014-05-13 11:08:51", "[南京市] 快件已到达 南京仙林,业务员 李师傅 正在第1次派件"},
      {"2014-05-12 20:44:06", "[上海市] 快件离开 上海中转 已发往 南京仙林"},
      {"2014-05-12 17:30:15", "[上海市] 上海松江 的 赵经理 已收件"}}},
    {"yunda", "1901234567893", 0,
     {{"2014-05-13 09:12:33", "到达：江苏南京仙林分部 上级站点：江苏南京分拨中心"},
      {"2014-05-12 14:47:20", "到达：广东广州分拨中心 发往：江苏南京分拨中心"},
      {"2014-05-12 10:03:08", "到达：广东广州天河区公司 已收件"}}},
    {"shentong", "668123456789", 3,
     {{"2014-05-10 13:55:41", "已签收,签收人是：宿舍楼下代收点"},
      {"2014-05-10 09:20:17", "江苏南京仙林公司 派件员：陈师傅 正在派件"},
      {"2014-05-09 01:40:02", "由江苏南京中转部 发往 江苏南京仙林公司"},
      {"2014-05-08 18:32:55", "江苏苏州公司 已收件"}}},
    {"huitongkuaidi", "50123456789012", 0,
     {{"2014-05-13 19:26:04", "南京市｜到件｜到南京市【南京仙林站】"},
      {"2014-05-13 07:58:39", "南京市｜发件｜南京市【南京转运中心】，正发往【南京仙林站】"},
      {"2014-05-12 16:14:22", "武汉市｜收件｜武汉市【武汉洪山区】，【刘师傅】已揽收"}}},
};

// A waybill whose carrier code is missing from this list cannot be found, because answer() refuses
// the code before it looks at the table.
bool knownCarrier(std::string_view code) {
  for (std::string_view c : {"ems", "huitongkuaidi", "shentong", "shunfeng", "yuantong", "yunda", "zhongtong"}) {
    if (c == code) return true;
  }
  return false;
}

base::Value refusal(const std::string& message) {
  return base::Value::dictionary({{"message", message}, {"status", "400"}, {"state", "0"}});
}

}  // namespace

base::Value ParcelService::answer(const std::string& type, const std::string& postid) {
  if (postid.empty()) return refusal("参数错误：单号不能为空");
  if (!knownCarrier(type)) return refusal("参数错误：快递公司编码不正确");
  // Both the carrier and the number must match: the number of the "ems" sample asked under "yunda"
  // gets status "201", not the record.
  for (const auto& w : kWaybills) {
    if (type != w.com || postid != w.nu) continue;
    base::Value data = base::Value::array();
    for (const auto& s : w.scans) data.append(base::Value::dictionary({{"time", s.time}, {"context", s.context}}));
    // For "shentong" and 668123456789 this gives state "3", four records and "2014-05-10 13:55:41"
    // as "updatetime", the time of the first scan.
    return base::Value::dictionary({{"message", "ok"},
                                    {"nu", postid},
                                    {"com", type},
                                    {"updatetime", w.scans.begin()->time},
                                    {"status", "200"},
                                    {"state", std::to_string(w.state)},
                                    {"data", data}});
  }
  return base::Value::dictionary({{"message", "查询失败：单号不存在"},
                                  {"nu", postid},
                                  {"com", type},
                                  {"status", "201"},
                                  {"state", "0"},
                                  {"data", base::Value::array()}});
}

void ParcelService::installNew(const Route& route, long long shiftMillis) {
  // The handler runs long after this call has returned, so it keeps its own copy of the shift.
  route("GET", kPath, [shiftMillis](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string text = base::Json::write(answer(r.queryValue("type"), r.queryValue("postid")));
    if (shiftMillis == 0) return DemoReply::json(text);
    // The whole text is handed over, so "updatetime" and the scan times are treated alike.
    return DemoReply::json(SampleTimes(SampleTimes::kSampleNow + shiftMillis).shift(text));
  });
}

}  // namespace demo
