// A write that changes a server resource with POST and, once the server accepted it, the same
// change in one local table: the rows selected by the where (a dictionary, or one value
// matched against the primary key), or, without a where, the values saved as one row.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

class UpdateResourceHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(UpdateResourceHandler)

 public:
  UpdateResourceHandler();

  void initWithTableName(const std::string& tableName, const base::Value& where,
                         const base::Value& values, int refreshType, const std::string& url);

  void handleCommonResource(base::Value resource, int type) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;

  const std::string& tableName() const { return tableName_; }
  const std::string& argument() const { return argument_; }

 private:
  std::string tableName_;
  std::string argument_;
};
