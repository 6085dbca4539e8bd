// What a contestant page and its header say to each other. The page asks any header to show
// the player, a photo of the rotation and the works count (TelecomUserDetailHeaderProtocol); a
// header reports every tap to the page (SingerDetailHeaderDelegate).
#pragma once

#include <memory>

class DMTelecomUser;
namespace gfx {
class Image;
}  // namespace gfx

class TelecomUserDetailHeaderProtocol {
 public:
  virtual ~TelecomUserDetailHeaderProtocol() = default;
  virtual void updateWithTelecomUser(const DMTelecomUser& user) = 0;
  virtual void updateWithImage(const std::shared_ptr<gfx::Image>& image, bool isVideo) = 0;
  virtual void updateWithWorkCount(int count) = 0;
  virtual int currentTabIndex() const = 0;
};

class SingerDetailHeaderDelegate {
 public:
  virtual ~SingerDetailHeaderDelegate() = default;
  virtual void didSelectTabAtIndex(int index) = 0;
  virtual void browsePhotos() = 0;
  virtual void manageWorks() = 0;
  virtual void inviteFans() = 0;
  virtual void canvassVotes() = 0;
  virtual void editSignature() = 0;
  virtual void uploadNewSong() = 0;
  virtual void popularityGuide() = 0;
  virtual void watchSinger() = 0;
  virtual void leaveMessage() = 0;
  virtual void voteSinger() = 0;
  virtual void helpCanvassVote() = 0;
  virtual bool isMyself() const = 0;
  virtual bool shouldShowRegion() const = 0;
  virtual void gotoRegion() = 0;
  virtual void shareActivity() = 0;
  virtual int defaultListType() const = 0;
  virtual void setDefaultListType(int type) = 0;
};
