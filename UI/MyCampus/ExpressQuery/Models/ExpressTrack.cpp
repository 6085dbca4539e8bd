/*
 * Maps a scan record's time and text from the service's answer and cuts the day out of the time
 * for the grid's date column.
 */
#include "UI/MyCampus/ExpressQuery/Models/ExpressTrack.h"

BASE_REGISTER_CLASS(ExpressTrack, VXMappedObject)

std::string ExpressTrack::dayString() const {
  const std::size_t blank = time.find_first_of(" \t\r\n");
  // A time that begins with white space gives "", as blank is then 0.
  return blank == std::string::npos ? time : time.substr(0, blank);
}

const VXFieldTable& ExpressTrack::fieldTable() const {
  static const VXFieldTable table = VXFieldTable(VXMappedObject::baseFieldTable())
                                        .text("time", &ExpressTrack::time)
                                        .text("context", &ExpressTrack::context);
  return table;
}
