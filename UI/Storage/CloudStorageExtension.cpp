/*
 * Routes storage messages through a table from message type to a function. Static initialisers
 * fill the table before any message is sent, handleResourceMessage looks the type up and runs its
 * function, and whatever that returns becomes the sender's answer. Listing replies take another
 * path: handleOnRootController sends a good one back in as a save message, which then finds its
 * work in the same table. A mutex guards the table, and nothing else is shared here.
 */
#include "UI/Storage/CloudStorageExtension.h"

#include <map>
#include <mutex>
#include <utility>

#include "Platform/Base/Object.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TFMessage.h"
#include "UI/Storage/DAO/MD5DAO.h"
#include "UI/Storage/DAO/SyncFileDAO.h"
#include "UI/Storage/Handlers/SyncFileHandler.h"

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<CloudStorageExtension>());
  return true;
}());

struct WorkTable {
  std::mutex mutex;
  std::map<int, CloudStorageExtension::Work> work;
};

// Built on first use because static initialisers in different source files run in no fixed order,
// and any of them may be the first to add work. It is not destroyed at exit, so late callers still
// find it.
WorkTable& workTable() {
  static auto* table = new WorkTable;
  return *table;
}

base::Value none() { return base::Value(); }

// The work of this plug-in's own handler; the download and delete handlers add theirs.
BASE_REGISTER_AT_START([] {
  CloudStorageExtension::addWork(kTaskMsgSyncFileSavePage, [](int type, const base::Value& arg) {
    base::make<SyncFileHandler>()->saveResultFromDic(arg, type, false);
    return none();
  });
  CloudStorageExtension::addWork(kTaskMsgReadCloudFiles, [](int, const base::Value& arg) {
    return std::make_shared<SyncFileDAO>()->getCloudSyncFileWithFileId(arg);
  });
  CloudStorageExtension::addWork(kTaskMsgReadLocalFiles, [](int, const base::Value& arg) {
    return std::make_shared<SyncFileDAO>()->getLocalSyncFileWithFileId(arg);
  });
  CloudStorageExtension::addWork(kTaskMsgReadCloudParent, [](int, const base::Value& arg) {
    return std::make_shared<SyncFileDAO>()->getCloudSyncFileParentWithFileId(arg.stringValue());
  });
  CloudStorageExtension::addWork(kTaskMsgScanLocalFiles, [](int, const base::Value&) {
    base::make<SyncFileHandler>()->ScanLocalFiles();
    return none();
  });
  CloudStorageExtension::addWork(kTaskMsgNewLocalFolder, [](int, const base::Value& arg) {
    base::make<SyncFileHandler>()->NewLocalFolder(arg);
    return none();
  });
  auto upload = [](int type, const base::Value& arg) {
    if (arg.isDictionary()) base::make<SyncFileHandler>()->handleCommonResource(arg, type);
    return none();
  };
  CloudStorageExtension::addWork(kTaskMsgNewCloudFolder, upload);
  // A refused upload still counts as handled: the work ran and simply has no answer. Cloud folders
  // go straight to `upload` without this test.
  CloudStorageExtension::addWork(kTaskMsgUploadSyncFile, [upload](int type, const base::Value& arg) {
    if (!SyncFileHandler::mayUpload(arg)) return none();
    return upload(type, arg);
  });
  return true;
}());

}  // namespace

bool CloudStorageExtension::addWork(int type, Work work) {
  WorkTable& table = workTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  // A second registration of the same type replaces the first.
  table.work[type] = std::move(work);
  return true;
}

bool CloudStorageExtension::hasWork(int type) {
  WorkTable& table = workTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  return table.work.count(type) != 0;
}

void CloudStorageExtension::updateDBOnLaunching(TFDatabase& db) {
  MD5DAO::createTable(db);
  SyncFileDAO::createTable(db);
}

bool CloudStorageExtension::autoHttpGetTaskMsg(int type) { return type == kTaskMsgSyncFileList; }

bool CloudStorageExtension::handleResourceMessage(TFMessage& message) {
  Work work;
  {
    WorkTable& table = workTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.work.find(message.taskMsg());
    if (it == table.work.end()) return false;
    // Copied so that the lock is released before the work runs. The mutex is not recursive, so
    // work that sent another storage message or called addWork on this thread would otherwise lock
    // it twice.
    work = it->second;
  }
  base::Value result = work(message.taskMsg(), message.argument());
  // Work that answers with none() leaves the message's result as it was.
  if (result.isPresent()) message.setReturnResult(std::move(result));
  return true;
}

bool CloudStorageExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int type, int result,
                                                   base::Value arg) {
  if (type != kTaskMsgSyncFileList) return false;
  // A failed page is dropped without a word: the marks stay, the screen keeps its lists.
  if (result == 0) Global::sendMessage(kTaskMsgSyncFileSavePage, arg);
  return true;
}
