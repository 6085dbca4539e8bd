// The delete of an activity: on the server's confirmation the count of the activity's kind in
// its school group goes down by one (while the activity row still exists, so a second
// confirmation finds no row and changes no count), then the row goes as any delete's.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"

class DeleteActivityHndler : public DeleteResourceHandler {
  BASE_DECLARE_CLASS(DeleteActivityHndler)

 public:
  void sentTaskSuccessed(const base::Value& result, int type) override;
};
