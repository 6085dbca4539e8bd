// Editing a theater channel: a multipart PUT of the channel's request dictionary with the new
// cover picture as the "cover" part. The cover's local file path is neither sent in the
// dictionary nor stored in the channel row: the row takes the cover URL the server answers
// with ("channel" -> "cover", else "cover") together with the other changed fields.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandle/PutResourceHandler.h"

class UpdateChannelHandler : public PutResourceHandler {
  BASE_DECLARE_CLASS(UpdateChannelHandler)

 public:
  static constexpr const char* kCoverColumn = "_channel_cover";

  // The argument is the channel record (a DMObject answering "channel_id" and "cover").
  void handleCommonResource(base::Value resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
};
