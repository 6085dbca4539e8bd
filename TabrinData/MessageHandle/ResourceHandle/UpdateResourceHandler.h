// A write that changes a server resource with POST and, once the server accepted it, the same
// change in one local table: the rows selected by the where (a dictionary, or one value
// matched against the primary key), or, without a where, the values saved as one row. See
// TableChangeHandler.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandle/TableChangeHandler.h"

class UpdateResourceHandler : public TableChangeHandler {
  BASE_DECLARE_CLASS(UpdateResourceHandler)

 public:
  UpdateResourceHandler();
};
