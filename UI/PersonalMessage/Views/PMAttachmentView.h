// The attachment strip inside a chat bubble: at most one picture, one video, one music player
// and one voice clip, stacked in that order from the top, each sized by a fixed rule. The
// strip is as wide as its widest piece and as high as the pieces together.
//
// viewHeightForAttachments answers a row's strip height without building a view. It counts
// 75 points for music while the player is laid out at its own 79: the rows keep that margin.
//
// A tap on the picture or the video broadcasts 700275 with every item of its kind, which
// opens the full-screen browser on all of them; music and voice play in place. Every update
// starts from an empty strip, so a reused row never shows an earlier message's attachments.
//
// A chat's pictures, songs, videos and voice clips are fetched from the API host with the
// session's credentials (CampusSingleton::chatMediaURL), by the tile, the player and the browser
// alike (songs and videos through the media proxy, which fetches them from there): the server
// gives them to the chat's readers alone.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Views/AttachmentView.h"

class ContentInfo;

class PMAttachmentView : public AttachmentView {
  BASE_DECLARE_CLASS(PMAttachmentView)

 public:
  static constexpr double kTileSide = 120;
  static constexpr double kMaxTileWidth = 190;
  static constexpr double kMusicWidth = 180;
  static constexpr double kMusicRuleHeight = 75;
  static constexpr double kVoiceWidth = 80;

  PMAttachmentView();
  explicit PMAttachmentView(const gfx::Rect& frame);
  ~PMAttachmentView() override;
  static std::shared_ptr<PMAttachmentView> create(const gfx::Rect& frame = gfx::Rect());

  // `maxWidth` is not used: every piece has its own width.
  void updateWithAttachments(const base::Value& attachments, const std::string& messageID,
                             int maxWidth) override;
  // An absent or empty list: 0.
  static double viewHeightForAttachments(const base::Value& attachments);
  // A picture's or video's tile from its metadata ("thumbnailWidth", "thumbnailHeight"):
  // no width 120 x 120, narrower than 190 as it is, else 190 wide and scaled.
  static double getFileHeight(const base::Value& metaData);
  static gfx::Size getContentSize(const ContentInfo& item);
  // A 120 x 120 tile button (tag 100 + type) with the caption under it.
  std::shared_ptr<ui::Button> addAttachmentViewDescription(const std::string& desc, int type,
                                                           gfx::Point origin);
  // YES: the strip's buttons take no touches (a shared link's pictures); NO: they do again.
  void disableResourceBrowser(bool disable);
};
