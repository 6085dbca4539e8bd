// What the broadband kit asks of the system's process table: which processes run, by id and
// short command name. The kit reads it through this interface so that tests can hand it a
// table of their own; ProcProcessTable reads the real one.
#pragma once

#include <optional>
#include <string>
#include <vector>

class ProcessTable {
 public:
  struct Entry {
    int pid = 0;
    std::string name;  // the short command name the system keeps ("pppd")
  };

  virtual ~ProcessTable();
  // Every running process; nullopt when the table cannot be read.
  virtual std::optional<std::vector<Entry>> runningProcesses() = 0;
  // The entry of one process, when it runs.
  std::optional<Entry> process(int pid);
};
