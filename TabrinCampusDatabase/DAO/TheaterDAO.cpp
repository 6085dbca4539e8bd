/*
 * Stores the theater's channels, schedules and videos from server lists and reads them back as
 * nested dictionaries. A save hands one closure to the database manager; it clears old rows where
 * a refresh asks for that and writes the new ones through updateDB(). For reads, schedulesOf()
 * joins schedules with their videos, and channelsWithSchedules() hangs those lists on channel
 * rows. Reads either wait and return the result or pass a message type for it.
 */
#include "TabrinCampusDatabase/DAO/TheaterDAO.h"

#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/TFDatabase.h"

// The table name goes to both the key filter and the SQL generator, so this one object can write
// to three tables although it is constructed for "_channel". Data that does not come out as a
// dictionary, or a table that gets no statement, is skipped without a report to the caller.
void TheaterDAO::updateDB(TFDatabase& db, const std::string& tableName, const base::Value& data) {
  base::Value row = removeUnusedKey(data, tableName);
  if (!row.isDictionary()) return;
  std::string sql = generateAddOrUpdateSQL(tableName);
  if (sql.empty()) return;
  db.executeUpdate(sql, row);
}

void TheaterDAO::storeSchedule(TFDatabase& db, const base::Value& schedule,
                               const base::Value& channelId) {
  if (!schedule.isDictionary()) return;
  updateDB(db, "_schedule", DMSchedule::parseServerDictionary(schedule, channelId));
  // The nested video gets its own row because schedulesOf() uses an inner join: a schedule whose
  // video is not in "_video" does not appear in its result.
  if (schedule["video"].isDictionary()) {
    updateDB(db, "_video", DMVideo::parseServerDictionary(schedule["video"]));
  }
}

void TheaterDAO::saveChannelList(const base::Value& list, int messageType, bool hotProgramme,
                                 bool refresh) {
  // The closure holds this shared pointer so that the object outlives the work; shared_from_this()
  // needs the object to be owned by a shared_ptr already.
  auto self = std::static_pointer_cast<TheaterDAO>(shared_from_this());
  databaseManager()->update(
      [self, list, hotProgramme, refresh](TFDatabase& db, bool&) {
        // Only channels with the same hot flag are cleared, so refreshing the hot list keeps the
        // ordinary one. The delete comes before the array check: a refresh with a nil list still
        // removes the old rows.
        if (refresh) {
          db.executeUpdate(hotProgramme ? "delete from _channel where _channel_hot=1"
                                        : "delete from _channel where _channel_hot=0");
        }
        if (!list.isArray()) return;
        for (const auto& channel : list.arrayRef()->items()) {
          if (!channel.isDictionary()) continue;
          self->updateDB(db, "_channel", DMChannel::parseServerDictionary(channel, hotProgramme));
          base::Value schedules = channel["schedule_list"];
          if (!schedules.isArray()) continue;
          for (const auto& s : schedules.arrayRef()->items()) self->storeSchedule(db, s, channel["id"]);
        }
      },
      messageType, false, updateResult());
}

void TheaterDAO::saveScheduleList(const base::Value& list, int messageType,
                                  const std::string& channelId, bool refresh) {
  // Must come before update(), which takes updateResult() as an argument at the time of the call.
  setUpdateResult(base::Value(channelId));
  auto self = std::static_pointer_cast<TheaterDAO>(shared_from_this());
  databaseManager()->update(
      [self, list, channelId, refresh](TFDatabase& db, bool&) {
        if (refresh) {
          db.executeUpdate("delete from _schedule where _schedule_channel_id=?",
                           base::Value::array({base::Value(channelId)}));
        }
        if (!list.isArray()) return;
        for (const auto& s : list.arrayRef()->items()) self->storeSchedule(db, s, base::Value(channelId));
      },
      messageType, false, updateResult());
}

void TheaterDAO::saveVideoList(const base::Value& list, int messageType) {
  auto self = std::static_pointer_cast<TheaterDAO>(shared_from_this());
  databaseManager()->update(
      [self, list](TFDatabase& db, bool&) {
        if (!list.isArray()) return;
        for (const auto& v : list.arrayRef()->items()) {
          if (v.isDictionary()) self->updateDB(db, "_video", DMVideo::parseServerDictionary(v));
        }
      },
      messageType, false, updateResult());
}

base::Value TheaterDAO::schedulesOf(TFDatabase& db, const std::string& channelId) {
  base::Value out = base::Value::array();
  base::Value rows = db.queryRows(
      " select *  from _schedule,_video where _schedule._schedule_channel_id=? and "
      "_schedule._schedule_video_id=_video._video_id order by _schedule_start_time asc",
      base::Value::array({base::Value(channelId)}));
  for (const auto& row : rows.arrayRef()->items()) {
    // One joined row holds the columns of both tables, so the schedule and its "video" are both
    // built from it.
    base::Value schedule = dictionaryExludedNullValues(row);
    schedule.set("channel_id", base::Value(channelId));
    schedule.set("video", dictionaryExludedNullValues(row));
    out.append(schedule);
  }
  return out;
}

base::Value TheaterDAO::channelsWithSchedules(TFDatabase& db, const std::string& sql,
                                              const base::Value& params) {
  base::Value channels = db.queryRows(sql, params);
  // Runs one schedule query per channel, so 20 channels take 21 queries in all. A channel without
  // schedules gets no "schedule_list" key rather than an empty array.
  for (const auto& channel : channels.arrayRef()->items()) {
    base::Value schedules = schedulesOf(db, channel["_channel_id"].stringValue());
    if (schedules.count() > 0) channel.dictionaryRef()->set("schedule_list", schedules);
  }
  return channels;
}

void TheaterDAO::searchAllChannelListWithMessageType(int messageType) {
  databaseManager()->query(
      [](TFDatabase& db) {
        return channelsWithSchedules(
            db, "select * from _channel where _channel_hot=0 order by _channel_update_time desc",
            base::Value());
      },
      messageType, false);
}

void TheaterDAO::searchHotChannelListWithMessageType(int messageType) {
  databaseManager()->query(
      [](TFDatabase& db) {
        base::Value out = base::Value::array();
        base::Value rows = db.queryRows(
            " select *  from _channel,_schedule,_video where _channel._channel_hot=1 and "
            "_schedule._schedule_id=_channel._channel_hot_schedule_id and "
            "_video._video_id=_schedule._schedule_video_id order by _channel_popular desc");
        // A hot channel names a single schedule, so one joined row carries channel, schedule and
        // video, and "schedule_list" has exactly one entry. A hot channel whose schedule or video
        // is not stored drops out of the join.
        for (const auto& row : rows.arrayRef()->items()) {
          base::Value channel = dictionaryExludedNullValues(row);
          base::Value schedule = dictionaryExludedNullValues(row);
          schedule.set("video", dictionaryExludedNullValues(row));
          channel.set("schedule_list", base::Value::array({schedule}));
          out.append(channel);
        }
        return out;
      },
      messageType, false);
}

void TheaterDAO::searchScheduleListWithChannelID(const std::string& channelId, int messageType) {
  databaseManager()->query([channelId](TFDatabase& db) { return schedulesOf(db, channelId); },
                           messageType, false);
}

base::Value TheaterDAO::searchScheduleListWithChannelID(const std::string& channelId) {
  // Waits for the rows and returns them, so 0 is passed in place of a message type.
  return databaseManager()->query(
      [channelId](TFDatabase& db) { return schedulesOf(db, channelId); }, 0, true);
}

void TheaterDAO::searchVideoListWithUserID(const std::string& userId, int messageType) {
  searchWithSQL(" select *  from _video where _video._video_user_id=:user order by _video_time desc",
                base::Value::dictionary({{"user", base::Value(userId)}}), messageType, false);
}

base::Value TheaterDAO::searchChannelListWithUserID(const std::string& userId) {
  return databaseManager()->query(
      [userId](TFDatabase& db) {
        // The hot flag is not tested here, so a user's hot and ordinary channels can both be in
        // the result.
        return channelsWithSchedules(db, " select *  from _channel where _channel_owner_id=?",
                                     base::Value::array({base::Value(userId)}));
      },
      0, true);
}
