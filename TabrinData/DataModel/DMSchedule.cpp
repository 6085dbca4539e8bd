/*
 * Converts a programme between server dictionaries, "_schedule" rows and request JSON, works out
 * its place on a day's time bar, and sets or cancels its reminder. Times are kept as text in
 * milliseconds and parsed at each use, while the clock and calendar work in seconds, hence the
 * divisions by 1000. The record does not remember its reminder: the notification centre is
 * searched for the ids that openAlert stored, so the keys written there and those compared in
 * isReminderOf must stay the same.
 */
#include "TabrinData/DataModel/DMSchedule.h"

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Kit/LocalNotification.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(DMSchedule, DMObject)

namespace {

using ScheduleField = RecordField<DMSchedule>;
// The first four are also the request body.
const ScheduleField kScheduleFields[] = {
    {&DMSchedule::schedule_id, "id", "_schedule_id"},
    {&DMSchedule::user_id, "user_id", "_schedule_user_id"},
    {&DMSchedule::start_time, "start_time", "_schedule_start_time"},
    {&DMSchedule::end_time, "end_time", "_schedule_end_time"},
    {&DMSchedule::time, "time", "_schedule_time"},
    {&DMSchedule::update_time, "update_time", "_schedule_update_time"},
};
// Counts from the top of the table above, so putting a new field among the first four changes the
// request body.
constexpr std::size_t kBodyFieldCount = 4;

// Lookup by name uses the members' names, so the id is "schedule_id" here but "id" on the server.
// channel_id stands only in this table; neither converter fills it.
const ScheduleField kScheduleNames[] = {
    {&DMSchedule::schedule_id, "schedule_id", nullptr}, {&DMSchedule::user_id, "user_id", nullptr},
    {&DMSchedule::start_time, "start_time", nullptr},   {&DMSchedule::end_time, "end_time", nullptr},
    {&DMSchedule::time, "time", nullptr},               {&DMSchedule::update_time, "update_time", nullptr},
    {&DMSchedule::channel_id, "channel_id", nullptr},
};

std::int64_t millis(const std::string& text) { return base::Value(text).longLongValue(); }

// Local midnight of the day of `date` (a date or a number of seconds), today when nil.
double midnightOf(const base::Value& date) {
  // A value that is neither a date nor a number also falls back to the current time.
  const double instant =
      date.isDate() ? date.dateValue() : date.isNumber() ? date.doubleValue() : base::Clock::now();
  return base::Calendar().startOfDay(instant);
}

// The pending reminders of the current user for a programme id.
bool isReminderOf(const ui::LocalNotification& note, const std::string& scheduleId) {
  // Both ids must match, so a reminder set under another account does not count as the current
  // user's.
  return note.userInfo["schedule_id"].stringValue() == scheduleId &&
         note.userInfo["user_id"].stringValue() == CampusSingleton::sharedInstance()->currentUserID();
}

}  // namespace

void DMSchedule::convertFromServiceDictionary(const base::Value& dic) {
  record_fields::read<DMSchedule>(*this, kScheduleFields, &ScheduleField::serverKey, dic);
}

void DMSchedule::convertFromDBDictionary(const base::Value& row) {
  record_fields::read<DMSchedule>(*this, kScheduleFields, &ScheduleField::column, row);
}

base::Value DMSchedule::jsonDictionary() const {
  base::Value json = record_fields::write<DMSchedule>(
      *this, std::span<const ScheduleField>(kScheduleFields).first(kBodyFieldCount), &ScheduleField::serverKey);
  if (video) json.set("video", video->jsonDictionary());
  return json;
}

base::Value DMSchedule::valueForKey(const std::string& key) const {
  base::Value text;
  // The text fields are tried first, then the video; other names are left to the base class.
  if (record_fields::textNamed<DMSchedule>(*this, kScheduleNames, key, text)) return text;
  if (key == "video") return video ? base::Value(video) : base::Value();
  return valueForUndefinedKey(key);
}

base::Value DMSchedule::parseServerDictionary(const base::Value& dic, const base::Value& channelId) {
  // The extra keys go into a copy, so the server's dictionary stays as it was.
  base::Value row = dic.copy();
  row.set("channel_id", channelId);
  // Lifts the id out of the nested "video" dictionary to a key of the row's own.
  row.set("video_id", dic.valueForKeyPath("video.id"));
  return row;
}

double DMSchedule::getDuration() const {
  // In doubles: the difference of two times from the server may not fit in 64 bits.
  return (static_cast<double>(millis(end_time)) - static_cast<double>(millis(start_time))) / 1000.0;
}

// Whole minutes, rounded: 5400000 ms between start and end is 5400 s and gives "90".
std::string DMSchedule::getDurationStr() const { return base::format("%.0f", getDuration() / 60.0); }

bool DMSchedule::isAvalidScheduleTime(const std::vector<std::shared_ptr<DMSchedule>>& existing) const {
  const std::int64_t start = millis(start_time);
  const std::int64_t end = millis(end_time);
  for (const auto& other : existing) {
    if (!other) continue;
    // Two programmes clash when each starts before the other ends. Both comparisons are strict, so
    // one from 10:00 to 11:00 and one from 11:00 to 12:00 fit together. If the list holds this
    // programme itself, the answer is false whenever its start lies before its end.
    if (millis(other->start_time) < end && start < millis(other->end_time)) return false;
  }
  return true;
}

base::Value DMSchedule::convertSingelToTimeBarData(const DMSchedule& schedule,
                                                   const base::Value& date) {
  const double startSeconds = static_cast<double>(millis(schedule.start_time)) / 1000.0;
  // The key is the start in minutes after local midnight: a start at 08:30 lasting 90 minutes
  // gives "510" with the value "90". A start before that midnight gives a negative key.
  const std::string minute = base::format("%.0f", (startSeconds - midnightOf(date)) / 60.0);
  return base::Value::dictionary({{minute, base::Value(schedule.getDurationStr())}});
}

base::Value DMSchedule::convertToTimeBarData(const std::vector<std::shared_ptr<DMSchedule>>& list,
                                             const base::Value& date) {
  // The day is fixed once, so all programmes are measured from the same midnight even when no date
  // is given and the clock passes midnight during the loop.
  const base::Value day = base::Value::date(midnightOf(date));
  base::Calendar calendar;
  base::Value bar = base::Value::dictionary();
  for (const auto& schedule : list) {
    if (!schedule) continue;
    const double start = static_cast<double>(millis(schedule->start_time)) / 1000.0;
    // The whole local date must match, not just the day of the month.
    if (!calendar.isSameDay(start, day.dateValue())) continue;
    // Keys are start minutes, so programmes that start in the same minute share one entry of the
    // bar.
    bar.addEntriesFrom(convertSingelToTimeBarData(*schedule, day));
  }
  return bar;
}

bool DMSchedule::openAlert() const {
  const double fireDate = static_cast<double>(millis(start_time)) / 1000.0 - kAlertLeadSeconds;
  // The reminder is due kAlertLeadSeconds before the start; once that moment has passed none is
  // set, even if the programme has not begun.
  if (fireDate < base::Clock::now()) return false;
  if (schedule_id.empty()) return false;
  const std::string videoName = video ? video->name : std::string();
  ui::LocalNotification note;
  note.fireDate = fireDate;
  note.soundName = ui::LocalNotification::kDefaultSoundName;
  note.alertBody = base::format("亲,%@即将开播了,赶紧去看看吧!", videoName);
  // isReminderOf finds the reminder by user_id and schedule_id; the name and start time only
  // travel along.
  note.userInfo = base::Value::dictionary({
      {"user_id", base::Value(CampusSingleton::sharedInstance()->currentUserID())},
      {"schedule_id", base::Value(schedule_id)},
      {"video_name", base::Value(videoName)},
      {"start_time", base::Value(start_time)},
  });
  ui::LocalNotificationCenter::shared().scheduleLocalNotification(note);
  return true;
}

bool DMSchedule::isAlert() const {
  if (schedule_id.empty()) return false;
  // Asks the notification centre each time, so the answer follows the reminders that are really
  // pending.
  for (const auto& note : ui::LocalNotificationCenter::shared().scheduledLocalNotifications()) {
    if (isReminderOf(note, schedule_id)) return true;
  }
  return false;
}

void DMSchedule::closeAler() const { closeAlertWithScheduleID(schedule_id); }

void DMSchedule::closeAlertWithScheduleID(const std::string& scheduleId) {
  // openAlert sets no reminder for an empty id, so there is nothing to look for.
  if (scheduleId.empty()) return;
  auto& center = ui::LocalNotificationCenter::shared();
  // Goes on after a match, since several pending reminders can carry the same two ids.
  for (const auto& note : center.scheduledLocalNotifications()) {
    if (isReminderOf(note, scheduleId)) center.cancelLocalNotification(note.identifier);
  }
}
