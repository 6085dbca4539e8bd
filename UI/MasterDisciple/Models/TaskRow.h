// One stored "_task_userInfo" row as the task records read it, column by column: from a row
// dictionary by the column's name, or straight from a statement standing on the row by the
// column's position in its result. A journey tab is read whole at every re-read and only made
// into records, so it is read the second way, without a row being built first.
#pragma once

#include <array>

#include "Platform/Base/Value.h"

class TFResultSet;

class TaskRow {
 public:
  enum Column {
    kId,
    kTaskId,
    kUserId,
    kObjId,
    kTime,
    kEndTime,
    kUpdateTime,
    kComplete,
    kDisabled,
    kSchoolName,
    kDepartName,
    kAvatar,
    kName,
    kSex,
    kVerifyState,
    kRCount,
    kRCountSys,
    kUCount,
    kUCountSys,
    kColumnCount
  };
  // Where each column stands in a statement's result; -1 for one the statement lacks.
  using Positions = std::array<int, kColumnCount>;

  explicit TaskRow(const base::Value& row) : row_(&row) {}
  TaskRow(const TFResultSet& statement, const Positions& positions)
      : statement_(&statement), positions_(&positions) {}

  static Positions positionsIn(const TFResultSet& statement);

  // The column's value as a row dictionary holds it; nil when missing or NULL.
  base::Value operator[](Column column) const;

 private:
  const base::Value* row_ = nullptr;
  const TFResultSet* statement_ = nullptr;
  const Positions* positions_ = nullptr;
};
