// A page of fun tests as the server sends it (the home's first page and the list's further
// pages): never a crash; one test per listed post, none when the list is not an array; the
// count texts of every test stay within their forms.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMGame.h"
#include "UI/Game/Controllers/GameMainController.h"
#include "UI/Game/Controllers/GameTestListController.h"
#include "UI/Game/Views/GameTestListCell.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const FunTestPage page = GameTestListController::readPage(reply);
  const base::Value posts = reply["myspace"]["messages"];
  if (page.games.size() != (posts.isArray() ? posts.count() : 0)) std::abort();
  for (const auto& game : page.games) {
    if (!game) std::abort();
    const std::string taken = GameMainController::countText(game->commendation_count);
    if (!taken.empty() && taken.rfind("（已测", 0) != 0) std::abort();
    const std::string counts = GameTestListCell::countsText(*game);
    if (counts.find("评论  ") == std::string::npos) std::abort();
    if (GameTestListCell::shortCount(game->comment_count).empty()) std::abort();
  }
  // The same posts one by one, as the home feed opens a single test.
  if (auto list = posts.arrayRef()) {
    for (const base::Value& post : list->items()) {
      DMGame single;
      single.parseSingleGame(post);
    }
  }
  return 0;
}
