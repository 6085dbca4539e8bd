#include "UI/MasterDisciple/Models/DMTaskUserInfo.h"

#include "TabrinData/DataModel/DMPM.h"
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"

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
  convertTaskFromDB(row);
  school_name = row["_task_userInfo_school_name"].stringValue();
  depart_name = row["_task_userInfo_depart_name"].stringValue();
  avatar = row["_task_userInfo_avatar"].stringValue();
  name = row["_task_userInfo_name"].stringValue();
  sex = row["_task_userInfo_sex"].intValue();
  verify_state = row["_task_userInfo_verify_state"].intValue();
  auto progress = base::make<MasterTaskProgress>();
  progress->parseDataFromDB(row);
  taskProgess = progress;
}
