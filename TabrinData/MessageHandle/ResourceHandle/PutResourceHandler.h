// A write that changes a server resource with PUT and, once the server accepted it, the same
// change in one local table (the rows selected by a where dictionary; without a where nothing
// local changes). See TableChangeHandler.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandle/TableChangeHandler.h"

class PutResourceHandler : public TableChangeHandler {
  BASE_DECLARE_CLASS(PutResourceHandler)

 public:
  PutResourceHandler();

 protected:
  // The write of the multipart subclasses: the task row and one multipart main job whose
  // JSON is `body` and whose files are `filePath` (paths joined by CR LF), in one transaction.
  // No local row is saved and no attachment is scanned.
  void writeMultipartTask(int type, const base::Value& body, const std::string& filePath);
};
