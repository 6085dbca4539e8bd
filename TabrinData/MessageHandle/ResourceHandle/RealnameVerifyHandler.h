// The real-name verification form with its two pictures, sent as one multipart PUT. The
// argument is [first picture path, second picture path, form dictionary]; no local row is
// kept, so the screen that sent the form handles the result itself.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandle/PutResourceHandler.h"

class RealnameVerifyHandler : public PutResourceHandler {
  BASE_DECLARE_CLASS(RealnameVerifyHandler)

 public:
  RealnameVerifyHandler();
  void handleCommonResource(base::Value resource, int type) override;
};
