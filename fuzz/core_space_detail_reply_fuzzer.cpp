// A post detail page's replies as the server sends them, read as the page reads them: the post
// detail's "spacemessage" filling the post by its kind, a first comment page's live counters
// merged into the post, and a catching reply's floor and credits. Whatever the shapes: no
// failure, the post keeps its kind and id-less fills never happen, the counters are the
// integer values of the texts kept, and a catch is read only from a comment that exists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Controllers/SpaceDetailBaseChildController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value s = reply["spacemessage"];
  for (int kind : {0, 1, 2, 4, 5}) {
    auto post = base::make<DMPersonalSpace>();
    post->messageId = "p1";
    post->owner = "20002";
    post->spaceType = kind;
    auto filled = SpaceDetailBaseChildController::filledPost(post, s);
    const bool fills = s.isDictionary() && kind != 2;
    if ((filled != nullptr) != fills) std::abort();
    if (filled && filled->spaceType != kind) std::abort();

    auto counted = base::make<DMPersonalSpace>();
    counted->messageId = "p1";
    counted->commentCount = 7;
    auto live = SpaceDetailBaseChildController::mergeLiveCountersIntoPost(*counted, s);
    if (!live) {
      if (s["realtimeInfo"].isDictionary() || counted->commentCount != 7) std::abort();
    } else {
      if (counted->commentCount != base::Value(live->comment_count).intValue()) std::abort();
      if (counted->commendationCount != base::Value(live->commendation_count).intValue()) std::abort();
      if (counted->shareCount != base::Value(live->share_count).intValue()) std::abort();
      if (counted->commendationFlag != (live->commendation_flag == "true" ? "true" : "false")) std::abort();
    }
  }
  const auto caught = SpaceDetailBaseChildController::ballCatchOf(s);
  const base::Value comments = s["comments"];
  if (caught.has_value() != (comments.isArray() && comments.count() > 0)) std::abort();
  return 0;
}
