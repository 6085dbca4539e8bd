/*
 * Measures how much of the two message targets has been met, from a server dictionary or a stored
 * row. Both ways keep the counters as text and then call calcuteRatio, which must run again after
 * any counter changes, because getMessage reads only the stored ratio.
 */
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"

#include "Platform/Base/Format.h"
#include "UI/MasterDisciple/Models/TaskRow.h"

BASE_REGISTER_CLASS(MasterTaskProgress, base::Object)

namespace {

// A counter arrives as a number or a text; either way it is kept as its text.
std::string counterText(const base::Value& value) { return value.isPresent() ? value.stringValue() : std::string(); }

int counterValue(const std::string& text) { return base::Value(text).intValue(); }

}  // namespace

MasterTaskProgress::MasterTaskProgress() = default;
MasterTaskProgress::~MasterTaskProgress() = default;

void MasterTaskProgress::convertFromServrDic(const base::Value& dic) {
  if (!dic.isDictionary()) return;
  messageDic = dic["messages"];
  r_count = counterText(dic["r_count"]);
  u_count = counterText(dic["u_count"]);
  r_count_sys = counterText(dic["r_count_sys"]);
  u_count_sys = counterText(dic["u_count_sys"]);
  remainTime = counterText(dic["remain_time"]);
  completeType = dic["complete"].intValue();
  calcuteRatio();
}

void MasterTaskProgress::parseDataFromDB(const base::Value& row) {
  if (!row.isDictionary()) return;
  parseDataFromRow(TaskRow(row));
}

void MasterTaskProgress::parseDataFromRow(const TaskRow& row) {
  userId = counterText(row[TaskRow::kUserId]);
  r_count = counterText(row[TaskRow::kRCount]);
  r_count_sys = counterText(row[TaskRow::kRCountSys]);
  u_count = counterText(row[TaskRow::kUCount]);
  u_count_sys = counterText(row[TaskRow::kUCountSys]);
  calcuteRatio();
}

void MasterTaskProgress::calcuteRatio() {
  // The int counters are widened to long long so that the sums below cannot overflow.
  const long long r = counterValue(r_count);
  const long long rs = counterValue(r_count_sys);
  const long long u = counterValue(u_count);
  const long long us = counterValue(u_count_sys);
  // Each side is capped at its own target, so extra messages on one side do not make up for the
  // other: r 12 of 10 and u 5 of 10 give 10 + 5 = 15 of 20, a ratio of 0.75.
  const long long done = (r > rs ? rs : r) + (u > us ? us : u);
  const long long target = us + rs;
  if (target == 0) {
    ratio = 0.0f;
    return;
  }
  float value = static_cast<float>(done) / static_cast<float>(target);
  if (value > 1.0f) value = 1.0f;
  // A negative counter can pull the value below 0; the negated test would turn a NaN into 0 as
  // well.
  if (!(value >= 0.0f)) value = 0.0f;
  ratio = value;
}

std::string MasterTaskProgress::getMessage() const {
  if (!messageDic.isDictionary()) return {};
  const float percent = ratio * 100.0f;
  // A ratio of 0.75 looks up the key "75"; an entry that is not text counts as no tip.
  const base::Value tip = messageDic[base::format("%.0f", static_cast<double>(percent))];
  return tip.isString() ? tip.stringValue() : std::string();
}
