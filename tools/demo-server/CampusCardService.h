// demo::CampusCardService: the served college's campus-card service, a SOAP 1.1 service on
// the download host (plain HTTP), and the API's answer to whether an account studies there.
//
//   POST "/fuisp/services/WebServiceInterface"   (download host, any query, text/xml)
//        one operation, getRecord: <code> and a <param> list of key/value beans, "custId"
//        (kCustomerId) among them. Codes: "22_18" the latest spending (the last three days),
//        "22_19" the latest card punches (the same days), "22_20" and "22_21" the same for the
//        days "startDate" to "endDate" ("yyyy-MM-dd", at most seven days, start first). It
//        answers only when "studentCode" and "telephone" belong to one sample account's card
//        (fixtures/accounts.json "card_student_no" with the account's "mobile"); otherwise a
//        service error (result other than "0" with its message). The reply's list holds
//        "result", "message" and "data" (the records as JSON text), pretty-printed as a SOAP
//        stack writes it. A body that is no getRecord envelope gets a SOAP fault (HTTP 500).
//   GET "/{uid}/role"                           (API host, the signed-in account itself)
//        {"status": "0", "response": 3} for an account with a card there, else 2.
//
// Records are made from the day and the student number, so the same query gets the same
// records: canteen meals at numbered windows, supermarket purchases, a weekly recharge
// (consume type "0"); punches at teaching buildings, the laboratory and the library. Today's
// records stop at the clock.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class CampusCardService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kPath = "/fuisp/services/WebServiceInterface";
  static constexpr const char* kCustomerId = "10052";
  static constexpr int kMaxRangeDays = 7;

  // The sample accounts' file (fixtures/accounts.json).
  explicit CampusCardService(const std::string& accountsFile);
  // The routes point at this service, which must outlive them.
  void install(const Route& api, const Route& download);

  // The reply to one request body (what the POST route answers), for tests.
  DemoReply answer(const std::string& requestBody) const;
  // The records of one day (spending or punches) of a student.
  static base::Value payRecordsOfDay(int daysSince1970, const std::string& studentCode, const std::string& name);
  static base::Value checkInRecordsOfDay(int daysSince1970, const std::string& studentCode, const std::string& name);
  // "yyyy-MM-dd" <-> days since 1970-01-01; -1 for a text that is no such day.
  static int dayNumber(const std::string& day);
  static std::string dayText(int daysSince1970);

 private:
  struct Card {
    std::string userId;
    std::string mobile;
    std::string name;
  };

  static std::string reply(const std::string& result, const std::string& message, const std::string& data);

  std::map<std::string, Card> cards_;           // by student number
  std::map<std::string, std::string> byUser_;  // user id -> student number
};

}  // namespace demo
