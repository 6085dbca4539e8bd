/*
 * Cuts a journey reply down to its list of entries and turns one stored row into a full record,
 * with the base class reading the task columns and a MasterTaskProgress reading the counters.
 */
#include "UI/MasterDisciple/Models/DMTaskUserInfo.h"

#include "TabrinData/DataModel/DMPM.h"
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"
#include "UI/MasterDisciple/Models/TaskRow.h"

BASE_REGISTER_CLASS(DMTaskUserInfo, TaskUser)

DMTaskUserInfo::DMTaskUserInfo() = default;
DMTaskUserInfo::~DMTaskUserInfo() = default;

base::Value DMTaskUserInfo::parseUserInfo(const base::Value& reply) {
  base::Value rows = base::Value::array();
  if (!reply.isDictionary()) return rows;
  const base::Value infos = reply["taskUserInfos"]["infos"];
  if (!infos.isArray()) return rows;
  for (std::size_t i = 0; i < infos.count(); ++i) rows.append(infos[i]);
  return rows;
}

void DMTaskUserInfo::convertDataFromTaskDB(const base::Value& row) {
  if (!row.isDictionary()) return;
  // The TaskRow only points at `row`, so it must not outlive this call.
  convertDataFromRow(TaskRow(row));
}

void DMTaskUserInfo::convertDataFromRow(const TaskRow& row) {
  convertTaskFromRow(row);
  school_name = row[TaskRow::kSchoolName].stringValue();
  depart_name = row[TaskRow::kDepartName].stringValue();
  avatar = row[TaskRow::kAvatar].stringValue();
  name = row[TaskRow::kName].stringValue();
  sex = row[TaskRow::kSex].intValue();
  verify_state = row[TaskRow::kVerifyState].intValue();
  // Each conversion makes a new progress object, so whoever still holds the previous one keeps its
  // old figures.
  auto progress = base::make<MasterTaskProgress>();
  progress->parseDataFromRow(row);
  taskProgess = progress;
}
