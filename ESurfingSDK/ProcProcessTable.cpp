#include "ESurfingSDK/ProcProcessTable.h"

#include <algorithm>
#include <utility>

#include "Platform/Base/FileUtil.h"

ProcProcessTable::ProcProcessTable(std::string procDirectory) : procDirectory_(std::move(procDirectory)) {}

std::optional<std::vector<ProcessTable::Entry>> ProcProcessTable::runningProcesses() {
  if (!base::FileUtil::isDirectory(procDirectory_)) return std::nullopt;
  std::vector<Entry> entries;
  for (const std::string& name : base::FileUtil::contentsOfDirectory(procDirectory_)) {
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    // A process may end between the listing and the read: it is simply left out.
    auto comm = base::FileUtil::readText(procDirectory_ + "/" + name + "/comm");
    if (!comm) continue;
    while (!comm->empty() && comm->back() == '\n') comm->pop_back();
    entries.push_back({std::stoi(name), *comm});
  }
  return entries;
}
