// demo::GroupCreationService: founding a group or an organisation, on demo::GroupService's
// state, so a new group shows up at once in the founder's groups
// ("…/enterprise/1/group?verify=-1…"), the nearby list and the searches. Paths below "/<id>",
// the signed-in account's own id (another id is answered "403"):
//
//   POST "enterprise/1/group"   multipart: "json" the group's JSON text ("name",
//                               "description", "type", "tags" (category names), "loc" {"x", "y",
//                               "loc_tag"}, ...), "cover", "file" the logo's bytes (optional),
//                               "version"
//
// The download host serves each founded group's logo at "/files/group/founded/<founder>_<n>.<ext>"
// (".png" or ".jpg" by the bytes' signature; kept beyond the run in keepLogosIn's folder); a
// group without a logo, or with a logo that is no PNG or JPEG picture, gets an empty "logo" (the
// clients show their default logo).
//
// The rules, checked in this order:
//   400   no "json" part, or one that is no JSON object, or a blank name
//   109   the founder's level is too low: an account without a bound mobile number (one that
//         signed up with an outside account) may join groups but not found them
//   102   the founder already founded kMaxFounded groups in this run of the server (the sample
//         groups of the seed were made before the limit and do not count)
//   1002  the name or the introduction holds a forbidden word (kForbiddenWords); the reply's
//         "response" is that word
//   0     {"group": the new group}; a private group (join mode "2") is reviewed before it is
//         listed to others, so its reply carries "verify" 1, any other "verify" 0
//
// An organisation (the JSON's "verify" not 0) is founded as one, "verify" 1 in its record, and
// waits for its review (demo::GroupService): its founder's groups list it at once, everybody's
// lists once it is reviewed.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/KeptUploads.h"

namespace demo {

class GroupService;

class GroupCreationService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // Whether the account has a bound mobile number.
  using HasMobile = std::function<bool(const std::string& userId)>;

  static constexpr int kMaxFounded = 5;
  static constexpr const char* kLogoFolder = "/files/group/founded/";
  // A group founded without a picture has none: the clients show their own default logo.
  static constexpr const char* kDefaultLogo = "";
  static const std::vector<std::string>& forbiddenWords();

  // `groups` outlives the service.
  GroupCreationService(GroupService& groups, HasMobile hasMobile);
  // `api` takes the creation route, `download` the logos' route.
  void install(const Route& api, const Route& download);

  // Keeps the logos uploaded from now on in `folder`, and answers those kept there before.
  void keepLogosIn(const std::string& folder) { logos_.keepIn(folder); }

  // The statuses' decision, apart from the request (tests): "" when the group may be founded.
  std::string refusal(const std::string& userId, const base::Value& json, std::string* word) const;

 private:
  DemoReply create(const RecordedRequest& r);
  DemoReply logo(const std::string& name) const;

  GroupService& groups_;
  HasMobile hasMobile_;
  mutable std::mutex mutex_;
  std::map<std::string, int> founded_;            // by founder, in this run
  KeptUploads logos_{kLogoFolder};
};

}  // namespace demo
