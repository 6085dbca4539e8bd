#include "ESurfingSDK/ProcessTable.h"

ProcessTable::~ProcessTable() = default;

std::optional<ProcessTable::Entry> ProcessTable::process(int pid) {
  const auto all = runningProcesses();
  if (!all) return std::nullopt;
  for (const Entry& entry : *all)
    if (entry.pid == pid) return entry;
  return std::nullopt;
}
