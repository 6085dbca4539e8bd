#include "TabrinData/MessageHandle/ResourceHandle/UpdateResourceHandler.h"

BASE_REGISTER_CLASS(UpdateResourceHandler, TableChangeHandler)

UpdateResourceHandler::UpdateResourceHandler()
    : TableChangeHandler("POST", LocalTableChange::kUpdateKeys, /*saveWithoutWhere=*/true) {}
