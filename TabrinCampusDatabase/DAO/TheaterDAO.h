// The theater's channels, schedules and videos ("_channel", "_schedule", "_video"). Each
// operation names its tables and runs as one unit of work. Rows are written from the server's
// objects through the theater records' row builders (DMChannel, DMSchedule, DMVideo). Reads
// give channel dictionaries (a "_channel" row, with "schedule_list": schedule rows, each with
// its "video" row); DMChannel::channelWithDAODictionary turns one into records.
#pragma once

#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class TheaterDAO : public BaseDAO {
 public:
  TheaterDAO() : BaseDAO("_channel") {}

  void saveChannelList(const base::Value& list, int messageType, bool hotProgramme, bool refresh);
  void saveScheduleList(const base::Value& list, int messageType, const std::string& channelId,
                        bool refresh);
  void saveVideoList(const base::Value& list, int messageType);
  // The store step: completes the row against the table and REPLACEs it.
  void updateDB(TFDatabase& db, const std::string& tableName, const base::Value& data);

  void searchAllChannelListWithMessageType(int messageType);
  void searchHotChannelListWithMessageType(int messageType);
  void searchScheduleListWithChannelID(const std::string& channelId, int messageType);
  base::Value searchScheduleListWithChannelID(const std::string& channelId);
  void searchVideoListWithUserID(const std::string& userId, int messageType);
  base::Value searchChannelListWithUserID(const std::string& userId);

 private:
  static base::Value schedulesOf(TFDatabase& db, const std::string& channelId);
  static base::Value channelsWithSchedules(TFDatabase& db, const std::string& sql,
                                           const base::Value& params);
  void storeSchedule(TFDatabase& db, const base::Value& schedule, const base::Value& channelId);
};
