/*
 * Answers requests for common phone numbers from a fixed table. Each entry's id and time are
 * worked out from its row, so nothing is stored and the same shift gives the same answers every
 * time. The route handler builds a category's list newest first, picks a page on one side of a
 * time mark, and returns the marks for asking further.
 */
#include "tools/demo-server/CampusPhoneService.h"

#include <algorithm>
#include <string>

#include "Platform/Base/Format.h"

namespace demo {

namespace {

struct Number {
  int type;
  const char* name;
  const char* mobile;
};

// Listed newest first within each category.
const Number kNumbers[] = {
    {1, "顺丰速运", "95338"},
    {1, "圆通速递", "95554"},
    {1, "申通快递", "95543"},
    {1, "中通快递", "95311"},
    {1, "韵达快递", "95546"},
    {1, "EMS", "11183"},
    {1, "汇通快运", "400-956-5656"},
    {1, "天天快递", "400-188-8888"},
    {1, "宅急送", "400-678-9000"},
    {1, "德邦物流", "95353"},
    {1, "校园代收点", "025-83591234"},
    {2, "校保卫处", "025-83592110"},
    {2, "校医院急诊", "025-83592120"},
    {2, "图书馆总台", "025-83593200"},
    {2, "一卡通中心", "025-83594321"},
    {2, "后勤报修", "025-83596666"},
    {2, "宿管中心", "025-83595100"},
    {2, "第一食堂", "025-83597011"},
    {2, "第二食堂", "025-83597022"},
    {2, "教务处", "025-83592001"},
    {2, "学生处", "025-83592002"},
    {2, "网络中心", "025-83598888"},
    {2, "校车调度", "025-83599009"},
    {2, "报警电话", "110"},
    {2, "火警电话", "119"},
    {2, "急救中心", "120"},
    {2, "天气预报", "12121"},
    {2, "电信客服", "10000"},
    {2, "移动客服", "10086"},
    {2, "联通客服", "10010"},
    {2, "铁路客服", "12306"},
    {2, "出租车叫车", "025-96196"},
    {2, "市民热线", "12345"},
    {3, "工商银行", "95588"},
    {3, "建设银行", "95533"},
    {3, "农业银行", "95599"},
    {3, "中国银行", "95566"},
    {3, "交通银行", "95559"},
    {3, "招商银行", "95555"},
    {3, "邮储银行", "95580"},
    {3, "中国人寿", "95519"},
    {3, "平安保险", "95511"},
    {3, "太平洋保险", "95500"},
    {3, "中信证券", "95548"},
    {3, "华泰证券", "95597"},
};

constexpr long long kNewestTime = 1394000000000LL;  // March 2014, before the sample afternoon
// Row n of the table, counted from 1, is dated n hours before kNewestTime, so the first row is
// already one hour older than it.
constexpr long long kTimeStep = 3600000LL;          // an hour between entries

}  // namespace

base::Value CampusPhoneService::entriesOfType(int type, long long shiftMillis) {
  base::Value list = base::Value::array();
  int n = 0;
  for (const auto& number : kNumbers) {
    // Rows of other categories are counted too, which keeps every time in the table distinct. The
    // first row of category 2 is row 12, so its id is "2012" and its time is 12 hours back. A row
    // inserted in the middle changes the ids and times of all rows after it.
    ++n;
    if (number.type != type) continue;
    const long long time = kNewestTime + shiftMillis - n * kTimeStep;
    list.append(base::Value::dictionary({{"id", base::format("%d%03d", type, n)},
                                         {"name", number.name},
                                         {"mobile", number.mobile},
                                         {"type", base::Value(type)},
                                         {"disabled", "false"},
                                         {"time", base::format("%lld", time)},
                                         {"update_time", base::format("%lld", time)}}));
  }
  return list;
}

void CampusPhoneService::installNew(const Route& route, long long shiftMillis) {
  // The handler captures only the shift, so no service object has to stay alive for it.
  route("GET", kPattern, [shiftMillis](const RecordedRequest& r, const DemoServer::Params&) {
    const long long type = r.queryNumber("type", 0);
    // A missing type reads as 0 and is refused here as well; the check also makes the later cast
    // to int lossless.
    if (type < 1 || type > 3) return DemoReply::json(R"({"status":"400"})", 400);
    // A limit of 0 becomes 1 and one of 500 becomes 100.
    const long long limit = std::clamp<long long>(r.queryNumber("limit", kDefaultLimit), 1, kMaxLimit);
    // The presence of "before" decides the direction, even when it is "0", and "after" is then
    // ignored.
    const bool older = !r.queryValue("before").empty();
    const long long mark = older ? r.queryNumber("before", 0) : r.queryNumber("after", 0);
    const base::Value all = entriesOfType(static_cast<int>(type), shiftMillis);
    base::Value page = base::Value::array();
    bool olderLeft = false;
    all.forEachItem([&](const base::Value& entry) {
      const long long time = entry["time"].longLongValue();
      // "before" 0 (or none) reads from the newest entry.
      const bool wanted = older ? (mark <= 0 || time < mark) : time > mark;
      if (!wanted) return;
      // Entries arrive newest first, so the page fills with the newest wanted ones; the first that
      // no longer fits shows that older ones remain.
      if (static_cast<long long>(page.count()) < limit) {
        page.append(entry);
      } else {
        olderLeft = true;
      }
    });
    if (!olderLeft && !older && page.count() > 0) {
      // A newest page that reaches down to the mark may still have older entries below it.
      const long long oldest = page[page.count() - 1]["time"].longLongValue();
      // With "after" set to the fifth entry's time, the page holds the four newer ones. None was
      // turned away for space, yet the fifth is older than the page, so olderLeft becomes true.
      all.forEachItem([&](const base::Value& e) { olderLeft = olderLeft || e["time"].longLongValue() < oldest; });
    }
    base::Value infos = base::Value::dictionary({{"infos", page}});
    if (page.count() > 0) {
      infos.set("after", page[0]["time"]);
      infos.set("before", page[page.count() - 1]["time"]);
    } else if (!older) {
      // With nothing newer, the client gets its own mark back and can ask again from the same
      // point.
      infos.set("after", base::format("%lld", mark));
    }
    // An empty "before" page proves that nothing older exists; an empty "after" page says nothing
    // about older entries, so it reports false.
    infos.set("all", base::Value(page.count() > 0 ? !olderLeft : older));
    return DemoReply::ok(base::Value::dictionary({{"phoneInfos", infos}}));
  });
}

}  // namespace demo
