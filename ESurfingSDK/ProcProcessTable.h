// The system's process table, read from /proc (each process's "comm").
#pragma once

#include <string>

#include "ESurfingSDK/ProcessTable.h"

class ProcProcessTable : public ProcessTable {
 public:
  explicit ProcProcessTable(std::string procDirectory = "/proc");
  std::optional<std::vector<Entry>> runningProcesses() override;

 private:
  std::string procDirectory_;
};
