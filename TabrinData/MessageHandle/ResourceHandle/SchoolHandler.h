// Loads the school list that comes with the app ("school_list.txt" among the resources) into
// "_school" when its version stamp is newer than the one last loaded, then starts the
// incremental sync that asks the server for the schools changed since that stamp (700056).
//
// The resource is read by SchoolListReader (its format is described there).
//
// The import runs on a global queue, at most one at a time in the process. It empties the
// table and writes the schools kBatchSize per transaction, every value bound. The stamp
// ("school_syn_server_after" in the user defaults) is stored only when every line was read
// and every batch committed; otherwise the next start imports again. Stamps compare as
// numbers when both are decimal integers, as text otherwise.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class SchoolDao;

class SchoolHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(SchoolHandler)

 public:
  static constexpr int kLoadMessage = ::kTaskMsgLoadSchoolList;
  static constexpr int kImportedMessage = ::kTaskMsgSchoolListImported;  // the schools were written
  static constexpr int kSyncMessage = ::kTaskMsgSchoolChanges;
  static constexpr const char* kStampKey = "school_syn_server_after";
  static constexpr const char* kResourceName = "school_list";
  static constexpr const char* kResourceType = "txt";
  static constexpr std::size_t kBatchSize = 200;

  SchoolHandler();
  ~SchoolHandler() override;

  // Returns at once; starts an import on a worker unless one is running.
  void loadSchoolList();
  // Ends the load (isLoading() becomes false) and, on the main queue, sends 700056 with the
  // server's changes URL after the stamp ("0" without one).
  void syncSchoolList(const std::optional<std::string>& stamp);

  static bool isLoading() { return loading_.load(); }
  // < 0, 0, > 0 as a is older, the same, newer than b.
  static int compareStamps(const std::string& a, const std::string& b);
  std::shared_ptr<SchoolDao> dao;

 private:
  void import();
  bool writeBatch(std::vector<base::Value>& fields);

  static std::atomic<bool> loading_;
};
