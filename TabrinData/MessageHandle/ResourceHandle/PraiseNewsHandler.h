// Liking a news item: a POST to the URL given, without a body.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class PraiseNewsHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PraiseNewsHandler)

 public:
  PraiseNewsHandler();
  void initWithRequestURL(const base::Value& url);
};
