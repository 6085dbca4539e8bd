// The cloud-storage plug-in (id 3, task types 300001-300018). It creates "_file_md5" and
// "_sync_files", marks the listing page (300001) as a plain GET, answers the synchronous reads
// of the storage screen (300004-300006), hands the listing, the phone scan, new folders and
// uploads to SyncFileHandler, and, at the root, sends a listing reply with result 0 on to be
// stored (300002). The download and delete handlers add their own types to its work table
// (addWork) from their own files, so the plug-in needs none of their headers. It keeps no
// state beyond that table.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class CloudStorageExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 3;

  std::string extensionName() const override { return "CloudStorageExtension"; }
  int extensionID() const override { return kExtensionID; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;

  // The local work of one message type: returns what a synchronous sender gets (nil: none).
  using Work = std::function<base::Value(int type, const base::Value& arg)>;
  // Adds (or replaces) the work of a type; call from a static initialiser
  // (BASE_REGISTER_AT_START) of the handler's own file.
  static bool addWork(int type, Work work);
  // The types that have work.
  static bool hasWork(int type);
};
