// The results a contestant page reads, as the server and the request engine hand them over
// (a reply with the request's "VxUploadModule_url"): never a crash, the page always keeps a
// player with an entity, and a real-time reply without a "telecomUser" object keeps the player
// it had.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/Space/Models/UserInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  auto page = base::make<SingerDetailViewController>();
  page->initWithUserID("20002", "72073");
  const int types[] = {kTaskMsgContestPlayerRealtime, kTaskMsgContestFollow, kTaskMsgContestUnfollow,
                       kTaskMsgCreditsAction270,      kTaskMsgSendGiftWithCount, kTaskMsgContestDeclaration,
                       kTaskMsgContestTitleSong,      kTaskMsgContestGifts,  kTaskMsgContestTexts,
                       kTaskMsgContestWorkPlaying,    kTaskMsgUploadContestSong};
  for (int type : types) {
    for (int result : {0, 65}) {
      const auto before = page->telecomUser();
      page->handleMessage(type, result, reply);
      const auto& after = page->telecomUser();
      if (!after || !after->entity) std::abort();
      if (type == kTaskMsgContestPlayerRealtime && !reply["telecomUser"].isDictionary() && after != before) std::abort();
    }
  }
  page.reset();
  fuzz::drainMainLoop();
  return 0;
}
