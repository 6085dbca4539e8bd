// demo::ProfileSaveService: the checks of the own profile's save (PUT "/<id>/campus/student",
// {"json": profile} or a multipart form whose "json" part is that) before the profile is
// kept:
//
//   a refused word (fixtures/refused_words.json) in the name, the home town or any text of
//   the "data", "fdata" and "pdata" buckets   {"status": "1002", "response": "<the word>"}
//   a name longer than kMaxNameLength characters, or a "json" that is no profile
//                                             {"status": "6"}
//   anything else                             the save the server was given
#pragma once

#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class ProfileSaveService {
 public:
  static constexpr std::size_t kMaxNameLength = 16;

  // Reads the refused words from `wordsFile` ({"words": [...]}; missing: none refused).
  explicit ProfileSaveService(const std::string& wordsFile);

  // `save` behind the checks.
  DemoServer::Handler guard(DemoServer::Handler save) const;

  // The profile a request carries (nil when it carries none), and the first refused word in it
  // ("" when none).
  static base::Value profileOf(const RecordedRequest& r);
  std::string refusedWordIn(const base::Value& profile) const;

 private:
  std::vector<std::string> words_;
};

}  // namespace demo
