// A stored conquest task with its partner's profile, the newest personal message with the
// partner (attached by the journey screen) and the task's progress made from the same row.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/MasterDisciple/Models/TaskUser.h"

class DMPM;
class TaskRow;
class MasterTaskProgress;

class DMTaskUserInfo : public TaskUser {
  BASE_DECLARE_CLASS(DMTaskUserInfo)

 public:
  DMTaskUserInfo();
  ~DMTaskUserInfo() override;

  // The elements of a journey-list reply's "taskUserInfos" → "infos", unchanged and in order;
  // empty when either key is missing.
  static base::Value parseUserInfo(const base::Value& reply);
  // Every field but `simplePM` from a "_task_userInfo" row, and a new progress from the same row.
  void convertDataFromTaskDB(const base::Value& row);
  // The same from a row however it is read.
  void convertDataFromRow(const TaskRow& row);

  std::string school_name;
  std::string depart_name;
  std::string avatar;
  std::string name;
  int sex = 0;
  int verify_state = 0;
  std::shared_ptr<DMPM> simplePM;
  std::shared_ptr<MasterTaskProgress> taskProgess;
};
