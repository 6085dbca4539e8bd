// The shared-link box of a post: the thumbnail of the post's first picture on the left and the
// link's title (up to 4 lines) beside it, on a light grey ground with a 1-point border. A post
// without a picture shows the box with an empty thumbnail.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ShareLinkView : public ui::View {
  BASE_DECLARE_CLASS(ShareLinkView)

 public:
  static constexpr double kViewHeight = 90;

  ShareLinkView();
  explicit ShareLinkView(const gfx::Rect& frame);
  ~ShareLinkView() override;
  static std::shared_ptr<ShareLinkView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;
  void layoutSubviews() override;

  // `attachments`: an array of ContentInfo; the first picture item is the thumbnail.
  void updateWithAttachments(const base::Value& attachments, const std::string& text);
  void clear();
  static double viewHeight() { return kViewHeight; }

  ui::ImageView& photoView() const { return *photoView_; }
  ui::Label& textView() const { return *textView_; }
  // The sub URL the thumbnail was asked to show ("" when none).
  const std::string& photoURL() const { return photoURL_; }

 private:
  std::shared_ptr<ui::ImageView> photoView_;
  std::shared_ptr<ui::Label> textView_;
  std::string photoURL_;
};
