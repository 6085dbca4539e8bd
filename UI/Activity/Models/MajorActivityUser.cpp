/*
 * Turns a list reply into a board of players grouped by entry day. parse copies each player's
 * dictionary, puts the shared announcement time into the copy, lets convertUserDataFromServerDic
 * fill a user from it and files that user under its day. Sorting comes last, once the groups are
 * complete.
 */
#include "UI/Activity/Models/MajorActivityUser.h"

#include <algorithm>
#include <charconv>

#include "Toolkit/DateExtends.h"

BASE_REGISTER_CLASS(MajorActivityUser, base::Object)

namespace {

// A value of another type is kept as its description, and an absent one gives "".
std::string majorUserText(const base::Value& dic, const char* key) {
  const base::Value v = dic[key];
  return v.isPresent() ? v.description() : std::string();
}

std::string majorUserEntryText(const std::string& enterTime, const char* format) {
  const auto ms = MajorActivityUser::millis(enterTime);
  if (!ms) return std::string();
  // The whole division drops the part second: 1399939200999 becomes 1399939200 seconds.
  return DateExtends::parseDateWithFormat(static_cast<double>(*ms / 1000), format);
}

}  // namespace

std::optional<long long> MajorActivityUser::millis(const std::string& text) {
  long long value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  // The whole text must be the number: "12ab" stops before the end and is refused, as are an empty
  // text, a leading space and a value too large for long long.
  if (error != std::errc() || end != last || text.empty()) return std::nullopt;
  return value;
}

void MajorActivityUser::convertUserDataFromServerDic(const base::Value& dic) {
  avatar = majorUserText(dic, "avatar");
  depart_name = majorUserText(dic, "depart_name");
  disabled = majorUserText(dic, "disabled");
  enter_time = majorUserText(dic, "enter_time");
  the_id = majorUserText(dic, "id");
  promotion = majorUserText(dic, "promotion");
  school_name = majorUserText(dic, "school_name");
  time = majorUserText(dic, "time");
  announce = majorUserText(dic, "announcedTime");
  user_id = majorUserText(dic, "user_id");
  user_name = majorUserText(dic, "user_name");
  vote_count = dic["vote_count"].intValue();
  // Worked out from enter_time, so it must come after that field is set.
  day = majorUserEntryText(enter_time, "yyyyMMdd");
}

int MajorActivityUser::promotionValue() const { return base::Value(promotion).intValue(); }

std::string MajorActivityUser::enterMonth() const { return majorUserEntryText(enter_time, "MM"); }

std::string MajorActivityUser::enterDayOfMonth() const { return majorUserEntryText(enter_time, "dd"); }

MajorActivityBoard MajorActivityBoard::parse(const base::Value& reply) {
  MajorActivityBoard board;
  const base::Value list = reply["competeUsers"]["users"];
  const base::Value announced = reply["competeUsers"]["announcedTime"];
  // listed stays false here, which tells a reply without a list from one whose list is empty.
  if (!list.isArray()) return board;
  board.listed = true;
  list.forEachItem([&](const base::Value& item) {
    if (!item.isDictionary()) return;
    base::Value copy = item.copy();  // the reply itself stays as the server sent it
    if (announced.isPresent()) copy.set("announcedTime", announced);
    auto user = base::make<MajorActivityUser>();
    user->convertUserDataFromServerDic(copy);
    // Dropped before its day is filed, so a day with only disabled players does not appear.
    if (user->disabled == "true") return;
    auto [entry, added] = board.userArrOfDayDic.try_emplace(user->day);
    // A day enters dayArr only when the map first gains it, so both hold the same days once.
    if (added) board.dayArr.push_back(user->day);
    entry->second.push_back(std::move(user));
  });
  // Full dates of equal length sort as text: "20140101" comes before "20131231". The "" day of
  // players without a usable entry time falls last.
  std::stable_sort(board.dayArr.begin(), board.dayArr.end(), std::greater<std::string>());
  for (auto& [day, users] : board.userArrOfDayDic) {
    std::stable_sort(users.begin(), users.end(),
                     [](const auto& a, const auto& b) { return a->vote_count > b->vote_count; });
  }
  return board;
}

std::size_t MajorActivityBoard::playerCount() const {
  std::size_t n = 0;
  for (const auto& [day, users] : userArrOfDayDic) n += users.size();
  return n;
}
