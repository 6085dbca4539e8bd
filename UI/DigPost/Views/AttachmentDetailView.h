// The part of a post's detail header that shows its attachments one under the other: the
// picture (with a count tab and, for a post that also has a video, a play mark), the cover of a
// video, the text on its letter paper, the music players, the voice players, the post's text
// with its emoji and gifts, and the side-by-side comparison of a couple post.
//
// A host makes the view, sets the delegate, the music data source and both insets, gives it its
// width, calls the updates it needs, then relayout(), and reads the height back:
//
//   auto view = AttachmentDetailView::create();
//   view->setImageEdgeInsets({0, -12, 5, -12});   // the picture spills past both sides
//   view->setContentEdgeInsets({0, 0, 5, 0});
//   view->setFrame({0, 0, 296, 0});
//   view->updateWithPhotoInfo(*picture, 3, false);
//   view->updateWithText(text, gifts);
//   view->relayout();
//   double height = view->frame().height();
//
// Updates only add: players, letter text and the comparison are built once and later calls
// leave them; the picture, cover, count and text are refreshed in place. Heights come from the
// sizes stored with the items, never from loaded pictures, so arriving pictures move nothing.
// A tap on a comparison photo opens it in the full-screen media browser (700275).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/View.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Xiuqiu/Views/BreakPhotosViewDelegate.h"

namespace ui {
class GestureRecognizer;
class ImageView;
}  // namespace ui
class AttachmentDetailViewDelegate;
class ContentInfo;
class TabrinLabel;
class TabrinMusicControl;
class TabrinMusicDataSource;
class TextView;
class TTTabrinStyledTextLabel;
class UserInfo;
class VoiceControl;

class AttachmentDetailView : public ui::View, public BreakPhotosViewDelegate {
  BASE_DECLARE_CLASS(AttachmentDetailView)

 public:
  static constexpr double kDefaultPictureHeight = 70;
  static constexpr int kVideoTag = 1;
  // A music control's tag less this is its index among the post's music parts.
  static constexpr int kMusicTagBase = 3000;

  AttachmentDetailView();
  explicit AttachmentDetailView(const gfx::Rect& frame);
  ~AttachmentDetailView() override;
  static std::shared_ptr<AttachmentDetailView> create(const gfx::Rect& frame = gfx::Rect());

  void updateWithPhotoInfo(const ContentInfo& info, unsigned count, bool videoCover);
  void updateWithVideoInfo(const ContentInfo& info, unsigned count);
  void updateWithMusicInfos(const std::vector<std::shared_ptr<ContentInfo>>& infos);
  void updateWithVoiceInfos(const std::vector<std::shared_ptr<ContentInfo>>& infos);
  // `info.object_data` describes the letter paper.
  void updateWithNoteInfo(const ContentInfo& info, const std::string& text);
  void updateWithText(const std::string& text, const TTTabrinStyledText::Gifts& emoArray);
  // `breakInfo`: the shared couple post's dictionary, its parts under "sharedContents".
  void updateWithBreakInfo(const base::Value& breakInfo, const std::shared_ptr<UserInfo>& leftUser,
                           const std::shared_ptr<UserInfo>& rightUser);
  // Stacks what exists and takes the sum as the view's height.
  void relayout();

  gfx::Rect imageRectWithInfo(const ContentInfo& info) const;
  // Moves the view (size kept) below `top`; returns the top of what comes next.
  static double relayoutSubview(ui::View* view, const gfx::EdgeInsets& insets, double top);
  static double computeBreakPhotoHeightWithWidth(double width, const ContentInfo* photo);
  static std::shared_ptr<TTTabrinStyledTextLabel> breakLabelWithText(const std::string& text,
                                                                     double maxWidth);
  static std::shared_ptr<VoiceControl> voiceControl(double width, const ContentInfo& voice);
  void actionImageView(ui::GestureRecognizer& gesture);

  // BreakPhotosViewDelegate
  void actionTappedLeft(bool left) override;

  std::shared_ptr<AttachmentDetailViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<AttachmentDetailViewDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<TabrinMusicDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(const std::shared_ptr<TabrinMusicDataSource>& dataSource) { dataSource_ = dataSource; }
  const gfx::EdgeInsets& imageEdgeInsets() const { return imageEdgeInsets_; }
  void setImageEdgeInsets(const gfx::EdgeInsets& insets) { imageEdgeInsets_ = insets; }
  const gfx::EdgeInsets& contentEdgeInsets() const { return contentEdgeInsets_; }
  void setContentEdgeInsets(const gfx::EdgeInsets& insets) { contentEdgeInsets_ = insets; }

  // Made on first use.
  const std::shared_ptr<ui::ImageView>& imageView();
  const std::shared_ptr<ui::ImageView>& videoView();
  const std::shared_ptr<TTTabrinStyledTextLabel>& textLabel();
  // Made on first use inside the picture (inside the video cover when there is no picture);
  // null while neither exists.
  const std::shared_ptr<TabrinLabel>& countLabel();
  const std::shared_ptr<ui::ImageView>& videoMark();

  const std::vector<std::shared_ptr<TabrinMusicControl>>& musicControlArray() const { return musicControlArray_; }
  const std::vector<std::shared_ptr<VoiceControl>>& voiceControlArray() const { return voiceControlArray_; }
  const std::shared_ptr<TextView>& textView() const { return textView_; }
  const std::shared_ptr<ui::View>& breakView() const { return breakView_; }
  const std::shared_ptr<ContentInfo>& leftPhotoContent() const { return leftPhotoContent_; }
  const std::shared_ptr<ContentInfo>& rightPhotoContent() const { return rightPhotoContent_; }
  // Without making them.
  bool hasImageView() const { return imageView_ != nullptr; }
  bool hasVideoView() const { return videoView_ != nullptr; }
  bool hasTextLabel() const { return textLabel_ != nullptr; }

 private:
  std::shared_ptr<ui::ImageView> makePictureView(int tag);
  // The picture or, without one, the video cover: where the count tab and play mark live.
  ui::View* markHost() const;
  void setCount(const std::string& text, unsigned count);

  std::weak_ptr<AttachmentDetailViewDelegate> delegate_;
  std::weak_ptr<TabrinMusicDataSource> dataSource_;
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::ImageView> videoView_;
  std::shared_ptr<TabrinLabel> countLabel_;
  std::shared_ptr<ui::ImageView> videoMark_;
  std::vector<std::shared_ptr<TabrinMusicControl>> musicControlArray_;
  std::vector<std::shared_ptr<VoiceControl>> voiceControlArray_;
  std::shared_ptr<TTTabrinStyledTextLabel> textLabel_;
  std::shared_ptr<TextView> textView_;
  std::shared_ptr<ui::View> breakView_;
  std::shared_ptr<ContentInfo> leftPhotoContent_;
  std::shared_ptr<ContentInfo> rightPhotoContent_;
  gfx::EdgeInsets imageEdgeInsets_;
  gfx::EdgeInsets contentEdgeInsets_;
};
