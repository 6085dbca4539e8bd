// demo::ProfileExtrasService: the voice introduction and the entered groups of the sample
// students:
//
//   PUT "/<id>/campus/student/audio"    multipart, the "file" part an AMR clip: the clip is kept
//                                       and the student's "audio_url" names it from then on;
//                                       answered with the updated student
//   GET "/<id>/enterprise/1/group/<user>/enter?after=&limit="
//                                       the groups <user> has entered, from
//                                       fixtures/entered_groups.json, at most `limit`, as
//                                       {"groups": {"groups": [...]}}
//
// The clip is kept by the service (uploadedAudio, on a state file in a folder beside it: clips())
// and not written to the download host's folder, so a run never changes the source tree.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/KeptUploads.h"

namespace demo {

class ProfileExtrasService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // Sets one field of a student's profile and answers the whole profile (nil: no such
  // student).
  using UpdateStudent = std::function<base::Value(const std::string& userId, const std::string& key, base::Value value)>;

  // Reads the sample groups from `groupsFile` (missing: nobody has entered a group).
  ProfileExtrasService(const std::string& groupsFile, UpdateStudent updateStudent);
  void install(const Route& route);

  // The bytes of an uploaded clip by its "audio_url".
  std::optional<std::string> uploadedAudio(const std::string& audioUrl) const { return clips_.bytes(audioUrl); }
  KeptUploads& clips() { return clips_; }

 private:
  DemoReply uploadAudio(const RecordedRequest& r);
  DemoReply enteredGroups(const RecordedRequest& r, const std::string& user) const;

  UpdateStudent updateStudent_;
  mutable std::mutex mutex_;
  std::map<std::string, base::Value> groupsByUser_;  // arrays of server group objects
  KeptUploads clips_{"/files/voice/"};
};

}  // namespace demo
