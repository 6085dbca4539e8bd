// A campus-wide event's player list as the server sends it: never a crash; the board holds
// no more players than were listed, never a disabled one, every day once and newest first,
// each day's players by votes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/Activity/Models/MajorActivityUser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const MajorActivityBoard board = MajorActivityBoard::parse(reply);
  const base::Value list = reply["competeUsers"]["users"];
  if (board.listed != list.isArray()) std::abort();
  if (board.playerCount() > (list.isArray() ? list.count() : 0)) std::abort();
  if (board.dayArr.size() != board.userArrOfDayDic.size()) std::abort();
  if (std::set<std::string>(board.dayArr.begin(), board.dayArr.end()).size() != board.dayArr.size()) std::abort();
  for (std::size_t i = 1; i < board.dayArr.size(); ++i) {
    if (board.dayArr[i - 1] < board.dayArr[i]) std::abort();
  }
  for (const auto& [day, users] : board.userArrOfDayDic) {
    if (users.empty()) std::abort();
    for (std::size_t i = 0; i < users.size(); ++i) {
      if (!users[i] || users[i]->disabled == "true" || users[i]->day != day) std::abort();
      if (i > 0 && users[i - 1]->vote_count < users[i]->vote_count) std::abort();
      (void)users[i]->enterMonth();
    }
  }
  return 0;
}
