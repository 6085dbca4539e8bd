// Told of taps on the picture and the video cover of an attachment detail view.
#pragma once

class AttachmentDetailView;

class AttachmentDetailViewDelegate {
 public:
  virtual ~AttachmentDetailViewDelegate() = default;
  // `isVideo` is true for a tap on the video cover.
  virtual void didTapImageOnAttachmentDetailView(AttachmentDetailView& view, bool isVideo) = 0;
};
