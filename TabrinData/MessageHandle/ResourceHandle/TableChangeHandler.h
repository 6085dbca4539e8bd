// The common part of the writes that change a server resource and, once the server accepted
// the change, the same change in one local table (the rows selected by a where dictionary or
// a primary-key value). The change travels in the task row's argument, so the result step on
// a fresh handler can apply it; nothing local changes before the server answers. The request
// body is the message argument as JSON text. A write without a URL is refused.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandle/LocalTableChange.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

class TableChangeHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(TableChangeHandler)

 public:
  // Table to change on success, where (nil for none), new values, completion type, URL.
  void initWithTableName(const std::string& tableName, const base::Value& where,
                         const base::Value& values, int refreshType, const std::string& url);

  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;

  const std::string& tableName() const { return tableName_; }
  const std::string& argument() const { return argument_; }

 protected:
  // `keys` name the parts of the change in the argument; without a where, the values are
  // saved as one row only when `saveWithoutWhere`.
  TableChangeHandler(const char* command, const LocalTableChange::Keys& keys, bool saveWithoutWhere);

  void setArgument(std::string argument) { argument_ = std::move(argument); }

 private:
  LocalTableChange::Keys keys_;
  bool saveWithoutWhere_;
  std::string tableName_;
  std::string argument_;
};
