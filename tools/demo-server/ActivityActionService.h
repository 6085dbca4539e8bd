// demo::ActivityActionService: support, lottery and tickets of the sample activities, with
// state per account for the run. Paths are below "/<id>", the signed-in account's own id
// (another id is answered "403"):
//
//   POST "campus/activity/praise/<activity>"
//        support (or, for a lottery activity, joining the lottery): "0" with a "response" the
//        first time, "59" with a "response" afterwards; "59" for an unknown activity. A lottery
//        draws at once for the one who joins: one of its prizes, the same for that account
//        every time (a journal played again draws it again), told to the draw hook
//   POST "campus/activity/grab/<activity>"
//        a ticket: "0" with a "response" naming the ticket; "446" when the account holds one
//        already, "4" when none are left (or the activity gives none), "72" before the window
//        opens, "73" after it closed, "59" for an unknown activity
//
// The activities, their lotteries' prizes and their ticket windows come from
// fixtures/activity_actions.json, keyed by the sample activity ids (a lottery there is an
// activity whose attribute has the lottery bit 0x80); the activity objects themselves live in
// the activities service.
// Installed before that service, whose "<group>/<activity>" routes would match these paths too.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/demo-server/DemoServer.h"

namespace demo {

class ActivityActionService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kOk = "0";
  static constexpr const char* kRefused = "4";
  static constexpr const char* kAlreadyOrMissing = "59";
  static constexpr const char* kNotStarted = "72";
  static constexpr const char* kEnded = "73";
  static constexpr const char* kHoldsTicket = "446";

  explicit ActivityActionService(const std::string& seedFile);
  // The routes point at this service, which must outlive them.
  void install(const Route& route);
  // Makes a service that its routes keep alive, installs it and hands it back.
  static std::shared_ptr<ActivityActionService> installFrom(const std::string& seedFile, const Route& route);

  // Told, outside the service's lock, of each lottery drawn for an account that joined it.
  using Drawn = std::function<void(const std::string& userId, const std::string& activityId, const std::string& prize)>;
  void setDrawn(Drawn drawn);

  DemoReply praise(const std::string& userId, const std::string& activityId);
  DemoReply grab(const std::string& userId, const std::string& activityId);
  // Tickets still to give out (0 for an unknown activity).
  int ticketsLeft(const std::string& activityId) const;
  bool hasSupported(const std::string& userId, const std::string& activityId) const;

 private:
  struct Activity {
    bool lottery = false;
    std::vector<std::string> prizes;
    int tickets = 0;
    std::string window = "open";
    std::set<std::string> supporters;
    std::map<std::string, int> ticketOf;  // account -> ticket number
  };

  // The prize a lottery gives the account (empty for no lottery or no prizes).
  static std::string prizeFor(const Activity& activity, const std::string& userId, const std::string& activityId);

  mutable std::mutex mutex_;
  std::map<std::string, Activity> activities_;
  Drawn drawn_;
};

}  // namespace demo
