/*
 * Remembers which entrants have had today's vote, in memory and in a file per day. The ids are
 * held twice: ids_ keeps them in order of arrival for writing, keys_ keeps their texts for lookup,
 * and add puts an id into both. Asking and marking both start with followNetworkDay, which reloads
 * the set when the day has changed. day_ starts empty, so the first such call on a new record
 * reads the file without a separate load.
 */
#include "UI/Activity/Models/DailyVoteRecord.h"

#include <utility>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "Toolkit/PersistentDirectory.h"

DailyVoteRecord::DailyVoteRecord(std::string userId, std::string activityId)
    : userId_(std::move(userId)), activityId_(std::move(activityId)) {}

std::string DailyVoteRecord::today() {
  return base::DateFormatter::cached(kDayPattern)->stringFromDate(TabrinNetClock::networkTime());
}

std::string DailyVoteRecord::voteSubpath() const {
  // Both ids become path segments. The "" for an unfit one is passed on by folderForVoteSet and
  // pathForVoteSet, and their callers stop on it before touching the disk.
  if (!PersistentDirectory::isPlainId(userId_) || !PersistentDirectory::isPlainId(activityId_)) return "";
  return base::format("/Caches/%@/%@/%@", userId_, std::string(kFolderName), activityId_);
}

std::string DailyVoteRecord::folderForVoteSet(bool create) const {
  const std::string subpath = voteSubpath();
  if (subpath.empty()) return "";
  const auto folder = create ? PersistentDirectory::createPathWithSubpath(subpath, PersistentDirectory::kLibrary)
                             : PersistentDirectory::pathWithSubpath(subpath, PersistentDirectory::kLibrary);
  return folder.value_or("");
}

std::string DailyVoteRecord::pathForVoteSet(bool create) const {
  const std::string folder = folderForVoteSet(create);
  const std::string name = today();
  if (folder.empty() || name.empty()) return "";
  return folder + "/" + name;
}

void DailyVoteRecord::clearHistoryVoteSet() {
  // Looks the folder up without creating it, so a sweep leaves no empty folders behind.
  const std::string folder = folderForVoteSet(false);
  if (folder.empty() || !base::FileUtil::isDirectory(folder)) return;
  const std::string name = today();
  for (const std::string& entry : base::FileUtil::enumerate(folder)) {
    if (entry == name) continue;
    const std::string path = folder + "/" + entry;
    if (base::FileUtil::exists(path) && !base::FileUtil::isDirectory(path)) base::FileUtil::removeItem(path);
  }
}

void DailyVoteRecord::resotreVoteSet() {
  // The day is taken before the file is looked for. With no file the set is then an empty one for
  // today, and followNetworkDay does not reload it on each call.
  day_ = today();
  ids_.clear();
  keys_.clear();
  const std::string path = pathForVoteSet(false);
  if (path.empty()) return;
  const auto text = base::FileUtil::readFile(path);
  if (!text) return;
  for (base::Value& id : parseVoteFile(*text, day_)) add(id);
}

bool DailyVoteRecord::storeVoteSet() {
  const std::string path = pathForVoteSet(true);
  if (path.empty()) return false;
  // The set is written under the day it belongs to (followNetworkDay keeps the two the same).
  return base::FileUtil::writeFile(path, writeVoteFile(ids_, day_), true);
}

bool DailyVoteRecord::isVotedWithRecordID(const base::Value& recordId) {
  followNetworkDay();
  return isRecordId(recordId) && keys_.count(recordId.description()) > 0;
}

void DailyVoteRecord::markVotedWithRecordID(const base::Value& recordId) {
  followNetworkDay();
  // A repeated or unusable id stops here, so the file is rewritten only when the set has grown. If
  // the write fails, the id still counts as voted in memory.
  if (!add(recordId)) return;
  if (!storeVoteSet()) TLOG_INFO("the day's votes of activity %@ are not kept", activityId_);
}

void DailyVoteRecord::followNetworkDay() {
  // Days are compared for difference, not order, so a clock set back also causes a reload.
  if (today() == day_) return;
  clearHistoryVoteSet();
  resotreVoteSet();
}

bool DailyVoteRecord::isRecordId(const base::Value& value) {
  return (value.isString() && !value.stringValue().empty()) || value.isInteger() || value.isDouble();
}

bool DailyVoteRecord::add(const base::Value& recordId) {
  if (!isRecordId(recordId)) return false;
  // The key is the id's text, so 40 and "40" share one entry and ids_ keeps the form that came
  // first.
  if (!keys_.insert(recordId.description()).second) return false;
  ids_.push_back(recordId);
  return true;
}

std::vector<base::Value> DailyVoteRecord::parseVoteFile(std::string_view text, std::string_view day) {
  std::vector<base::Value> out;
  const base::Value root = base::Json::parse(text);
  // The day inside the file must match too: a file that says 2014-05-13 gives no ids when
  // 2014-05-14 is asked for.
  if (!root.isDictionary() || root["day"].stringValue() != day) return out;
  const base::Value ids = root["ids"];
  if (!ids.isArray()) return out;
  std::set<std::string> seen;
  ids.forEachItem([&](const base::Value& id) {
    if (isRecordId(id) && seen.insert(id.description()).second) out.push_back(id);
  });
  return out;
}

std::string DailyVoteRecord::writeVoteFile(const std::vector<base::Value>& ids, std::string_view day) {
  base::Value list = base::Value::array();
  for (const base::Value& id : ids) list.append(id);
  return base::Json::write(base::Value::dictionary({{"day", base::Value(std::string(day))}, {"ids", list}}));
}
