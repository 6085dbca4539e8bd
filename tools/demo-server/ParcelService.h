// demo::ParcelService: the stand-in of the public parcel-query service, so that the parcel
// query never calls a real one. Plain HTTP on the download host, without any sign-in:
//
//   GET "/outside/express/query?type=<carrier code>&postid=<waybill>"
//       a known waybill of that carrier: {"message": "ok", "nu", "com", "updatetime",
//       "status": "200", "state", "data": [{"time": "yyyy-MM-dd HH:mm:ss", "context"}, ...]}
//       with the scan records newest first;
//       an unknown waybill: {"message": "查询失败：单号不存在", "nu", "com", "status": "201",
//       "state": "0", "data": []};
//       no waybill, or a carrier the service does not know: "status" "400" and a
//       "参数错误：..." message, no records.
//
// The sample waybills are kSampleWaybills (one or two per carrier).
#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class ParcelService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kPath = "/outside/express/query";

  // The routes need no state: the server needs no member for it.
  // `shiftMillis` moves the traces' times as demo::SampleTimes moves the fixtures' (0 keeps them
  // before the sample afternoon).
  static void installNew(const Route& route, long long shiftMillis = 0);
  // The answer to a query (what the route sends).
  static base::Value answer(const std::string& type, const std::string& postid);
};

}  // namespace demo
