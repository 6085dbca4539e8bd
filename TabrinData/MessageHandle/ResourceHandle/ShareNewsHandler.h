// Sharing a news item or post: the body object posted to the URL given.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class ShareNewsHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(ShareNewsHandler)

 public:
  ShareNewsHandler();
  // A URL that is not a text leaves the URL empty (the write is then refused).
  void initWithRequestURL(const base::Value& url);

  base::Value generateJson(const base::Value& resource) override;
};
