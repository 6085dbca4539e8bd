#include "TabrinData/MessageHandle/ResourceHandle/PutResourceHandler.h"

#include "Platform/Base/Json.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(PutResourceHandler, TableChangeHandler)

PutResourceHandler::PutResourceHandler()
    : TableChangeHandler("PUT", LocalTableChange::kPutKeys, /*saveWithoutWhere=*/false) {}

void PutResourceHandler::writeMultipartTask(int type, const base::Value& body,
                                            const std::string& filePath) {
  TaskEntity task;
  setTask(task, base::Value(), type);
  writeSingleUploadTask(task, base::Json::write(body), filePath, type);
}
