// The block under a message's text that shows what the message carries besides text, laid out
// from the top down in one pass: its letter-paper text, a row of thumbnails (the first picture
// captioned with the picture count, then the first video's cover with a play mark, or, without
// videos, the second picture uncaptioned), a music bar and a voice-clip player. It takes the
// sum as its height; viewHeightForAttachments gives a row its height before any view exists.
//
// The two differ in two places, on purpose: the fill adds 5 points under the letter paper,
// which the class height does not count, and gives a voice clip its player's 49 points where
// the class height counts 30 + the caption height.
//
// A tap on a thumbnail broadcasts 700275 with every item of its kind (both picture thumbnails
// send the whole picture list), which opens the full-screen media browser. A fill clears the
// block first, cancelling its thumbnails' pending loads, so nothing of an earlier message
// survives in a reused cell.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/View.h"
#include "UI/Common/Views/TabrinMusicDataSource.h"

namespace ui {
class Button;
class Control;
}  // namespace ui
class ContentInfo;
class TabrinMusicControl;
class TextView;
class VoiceControl;

class AttachmentView : public ui::View, public TabrinMusicDataSource {
  BASE_DECLARE_CLASS(AttachmentView)

 public:
  static constexpr int kTypeCount = 7;
  static constexpr int kButtonTagBase = 100;
  static constexpr double kSpacing = 5;
  static constexpr double kCaptionHeight = 20;

  AttachmentView();
  explicit AttachmentView(const gfx::Rect& frame);
  ~AttachmentView() override;
  static std::shared_ptr<AttachmentView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  // Lays out the ContentInfo items of `attachments` (an array); `messageID` names the
  // players, `maxWidth` is the letter paper's width.
  // Variants of the block lay their items out in their own way.
  virtual void updateWithAttachments(const base::Value& attachments,
                                     const std::string& messageID, int maxWidth);
  void clearAttachments();
  // Stops this block's voice clip and music when they play (the message is going away).
  void willDeleteMessage();
  // One thumbnail button (tag type + 100) at the point, captioned while needDesc is on.
  std::shared_ptr<ui::Button> addAttachmentViewDescription(const std::string& desc, int type,
                                                           gfx::Point origin);
  // The thumbnails' action: 700275 with the list of the button's kind.
  void actionAttachment(ui::Control& sender);

  static double viewHeightForAttachments(const base::Value& attachments, double descHeight,
                                         double thumbHeight, double maxWidth);
  static double viewHeightForAttachments(const base::Value& attachments);

  // The music bar's data source: of the first music item, nothing when there is none.
  std::string musicName(TabrinMusicControl& control) override;
  std::string musicURL(TabrinMusicControl& control) override;
  base::Value musicMetaData(TabrinMusicControl& control) override;

  bool empty() const { return empty_; }
  bool needDesc() const { return needDesc_; }
  void setNeedDesc(bool on) { needDesc_ = on; }
  double kThumbHeight() const { return kThumbHeight_; }
  void setKThumbHeight(double h) { kThumbHeight_ = h; }
  double kThumbWidth() const { return kThumbWidth_; }
  void setKThumbWidth(double w) { kThumbWidth_ = w; }
  // The items of one item type (0 to 6); an empty array for the others.
  base::Value attachmentsOfType(int type) const;
  const std::shared_ptr<TextView>& textView() const { return textView_; }
  const std::shared_ptr<TabrinMusicControl>& musicControl() const { return musicControl_; }
  const std::shared_ptr<VoiceControl>& voiceControl() const { return voiceControl_; }

 protected:
  // A picture or video tile that opens the browser on its kind's items when tapped.
  std::shared_ptr<ui::Button> tileButton(const gfx::Rect& frame, int type);
  // What a variant's layout fills in: the items by type, the players it made, the empty flag.
  std::array<base::Value, kTypeCount> attachmentSet_;
  // Held while they are subviews.
  std::shared_ptr<VoiceControl> voiceControl_;
  std::shared_ptr<TabrinMusicControl> musicControl_;
  bool empty_ = true;

 private:
  std::shared_ptr<ContentInfo> firstMusic() const;

  std::shared_ptr<TextView> textView_;
  bool needDesc_ = true;
  double kThumbHeight_ = 80;
  double kThumbWidth_ = 80;
};
