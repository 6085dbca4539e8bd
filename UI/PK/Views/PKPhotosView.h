// The top band of a duel page: the owner's picture on the left half, the challenger's on the
// right. It shows a picture-count badge and a play mark per side, a challenge button on the
// right while nobody has answered (or the mark of a duel that ended without one), the two vote
// buttons ("看好Ta") while voting is open, "已支持" on the side the user voted for, and the win
// and lose marks with both vote counts once the duel is over. It knows nothing of the server:
// its delegate decides what it shows and receives the taps.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class TapGestureRecognizer;
}  // namespace ui
class ContentInfo;
class TabrinLabel;

class PKPhotosViewDelegate {
 public:
  virtual ~PKPhotosViewDelegate() = default;
  virtual void actionVotedLeft(bool left) = 0;
  virtual void actionTappedLeft(bool left) = 0;
  virtual void actionChallenge() = 0;
};

class PKPhotosView : public ui::View {
  BASE_DECLARE_CLASS(PKPhotosView)

 public:
  static constexpr double kVoteButtonSize = 48;
  static constexpr double kVoteButtonMargin = 5;
  static constexpr double kChallengeSize = 60;
  static constexpr double kVideoMarkSize = 30;
  static constexpr int kEndMarkTag = 100;
  static constexpr const char* kVotedTitle = "已支持";
  static constexpr const char* kVoteTitle = "看好Ta";

  PKPhotosView();
  explicit PKPhotosView(const gfx::Rect& frame);
  ~PKPhotosView() override;
  static std::shared_ptr<PKPhotosView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  // The side's image view, made on first use.
  ui::ImageView& leftImageView();
  ui::ImageView& rightImageView();
  std::shared_ptr<ui::ImageView> createVideoMarkAtCenter(const gfx::Point& center) const;

  // Loads the picture into the side (the current image stays until the new one arrives); a
  // count of 2 or more shows the "图组(%d张)" badge.
  void updateLeftWithURL(const std::string& url, int count, bool asyn);
  // As the left side; a challenger's picture also takes the challenge button away.
  void updateRightWithURL(const std::string& url, int count, bool asyn);
  // The item's full picture, with its cached thumbnail shown first when the view has none.
  void updateLeftWithContentInfo(const ContentInfo& info, int count);
  void updateRightWithContentInfo(const ContentInfo& info, int count);
  // The right half without a challenger: the challenge button, or the ended mark (disabled).
  void updateRightWithNoChallenger(bool ended);
  // The ended duel: both buttons show their votes, the winner (ties: the owner) "pk_win".
  void updateWithLeftVote(int leftVote, int rightVote);
  void configEndedVoteButton(ui::Button& button, const std::string& image,
                             const std::string& backgroundImage, int vote);
  // The side's vote button disabled, shown and titled "已支持".
  void markVoted(bool voted, bool left);

  void setEnableVoteLeft(bool enable);
  void setEnableVoteRight(bool enable);
  bool enableVoteLeft() const { return enableVoteLeft_; }
  bool enableVoteRight() const { return enableVoteRight_; }

  std::shared_ptr<PKPhotosViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PKPhotosViewDelegate> delegate) { delegate_ = std::move(delegate); }
  bool usedForVideo() const { return usedForVideo_; }
  void setUsedForVideo(bool on) { usedForVideo_ = on; }

  // The taps the view answers (also what its controls and recognisers call).
  void actionChallenge();
  void actionVote(ui::Button& sender);
  void actionTap(ui::TapGestureRecognizer& recognizer);

  // Made on first use (vote buttons) or null while absent.
  ui::Button& leftVoteBtn();
  ui::Button& rightVoteBtn();
  ui::Button* existingLeftVoteBtn() const { return leftVoteBtn_.get(); }
  ui::Button* existingRightVoteBtn() const { return rightVoteBtn_.get(); }
  ui::Button* pkBtn() const { return pkBtn_.get(); }
  // The ground of a half no challenger has taken yet: a pale tint of the challenge badge's red,
  // an open seat rather than a grey tile that failed to load (the duel list's cells share it).
  static gfx::Color openSeatColor();
  ui::View* openSeat() const { return openSeat_.get(); }
  ui::ImageView* existingLeftImageView() const { return leftImageView_.get(); }
  ui::ImageView* existingRightImageView() const { return rightImageView_.get(); }
  ui::ImageView* leftVideoMark() const { return leftVideoMark_.get(); }
  ui::ImageView* rightVideoMark() const { return rightVideoMark_.get(); }
  TabrinLabel* leftCountLabel() const { return leftCountLabel_.get(); }
  TabrinLabel* rightCountLabel() const { return rightCountLabel_.get(); }

 private:
  // Touch on, aspect fill, clipped, and a one-tap recogniser calling actionTap.
  void configImageView(ui::ImageView& imageView);
  std::shared_ptr<ui::ImageView> makeHalf(double x);
  // One side's picture, play mark and count badge (the two sides differ only in their views).
  void showPicture(ui::ImageView& half, std::shared_ptr<ui::ImageView>& mark,
                   std::shared_ptr<TabrinLabel>& badge, const std::string& url, int count, bool asyn);
  void showItem(ui::ImageView& half, const ContentInfo& info, int count, bool left);
  void switchVote(bool enable, bool left);

  std::shared_ptr<ui::ImageView> leftImageView_;
  std::shared_ptr<ui::ImageView> rightImageView_;
  std::shared_ptr<ui::Button> pkBtn_;
  std::shared_ptr<ui::View> openSeat_;
  std::shared_ptr<ui::Button> leftVoteBtn_;
  std::shared_ptr<ui::Button> rightVoteBtn_;
  std::shared_ptr<ui::ImageView> leftVideoMark_;
  std::shared_ptr<ui::ImageView> rightVideoMark_;
  std::shared_ptr<TabrinLabel> leftCountLabel_;
  std::shared_ptr<TabrinLabel> rightCountLabel_;
  std::weak_ptr<PKPhotosViewDelegate> delegate_;
  bool enableVoteLeft_ = false;
  bool enableVoteRight_ = false;
  bool usedForVideo_ = false;
};
