// A write that changes a server resource with PUT and, once the server accepted it, the same
// change in one local table (the rows selected by a where dictionary). The change travels in
// the task row, so the result step on a fresh handler can apply it; nothing local changes
// before the server answers. The request body is the message argument as JSON text.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

class PutResourceHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PutResourceHandler)

 public:
  PutResourceHandler();

  // Table to change on success, where (nil for none), new values, completion type, URL.
  void initWithTableName(const std::string& tableName, const base::Value& where,
                         const base::Value& values, int refreshType, const std::string& url);

  void handleCommonResource(base::Value resource, int type) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;

  const std::string& tableName() const { return tableName_; }
  const std::string& argument() const { return argument_; }

 protected:
  void setArgument(std::string argument) { argument_ = std::move(argument); }
  // The write of the multipart subclasses: the task row and one multipart main job whose
  // JSON is `body` and whose files are `filePath` (paths joined by CR LF), in one transaction.
  // No local row is saved and no attachment is scanned.
  void writeMultipartTask(int type, const base::Value& body, const std::string& filePath);

 private:
  std::string tableName_;
  std::string argument_;
};
