#include "UI/PK/Views/PKPhotosView.h"

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "UI/Common/Views/TabrinLabel.h"

BASE_REGISTER_CLASS(PKPhotosView, ui::View)

PKPhotosView::PKPhotosView() = default;
PKPhotosView::PKPhotosView(const gfx::Rect& frame) : ui::View(frame) {}
PKPhotosView::~PKPhotosView() = default;

std::shared_ptr<PKPhotosView> PKPhotosView::create(const gfx::Rect& frame) { return base::make<PKPhotosView>(frame); }

void PKPhotosView::didInit() { ui::View::didInit(); }

ui::ImageView& PKPhotosView::leftImageView() {
  if (!leftImageView_) {
    leftImageView_ = ui::ImageView::create(gfx::Rect(0, 0, bounds().size.width / 2, bounds().size.height));
    addSubview(leftImageView_);
  }
  return *leftImageView_;
}

ui::ImageView& PKPhotosView::rightImageView() {
  if (!rightImageView_) {
    const double half = bounds().size.width / 2;
    rightImageView_ = ui::ImageView::create(gfx::Rect(half, 0, half, bounds().size.height));
    addSubview(rightImageView_);
  }
  return *rightImageView_;
}

std::shared_ptr<ui::ImageView> PKPhotosView::createVideoMarkAtCenter(const gfx::Point& center) const {
  (void)center;
  return ui::ImageView::create(gfx::Rect());
}

void PKPhotosView::updateLeftWithURL(const std::string& url, int count, bool asyn) {
  (void)url;
  (void)count;
  (void)asyn;
}

void PKPhotosView::updateRightWithURL(const std::string& url, int count, bool asyn) {
  (void)url;
  (void)count;
  (void)asyn;
}

void PKPhotosView::updateLeftWithContentInfo(const ContentInfo& info, int count) {
  (void)info;
  (void)count;
}

void PKPhotosView::updateRightWithContentInfo(const ContentInfo& info, int count) {
  (void)info;
  (void)count;
}

void PKPhotosView::updateRightWithNoChallenger(bool ended) { (void)ended; }

void PKPhotosView::updateWithLeftVote(int leftVote, int rightVote) {
  (void)leftVote;
  (void)rightVote;
}

void PKPhotosView::configEndedVoteButton(ui::Button& button, const std::string& image,
                                         const std::string& backgroundImage, int vote) {
  (void)button;
  (void)image;
  (void)backgroundImage;
  (void)vote;
}

void PKPhotosView::markVoted(bool voted, bool left) {
  (void)voted;
  (void)left;
}

void PKPhotosView::setEnableVoteLeft(bool enable) { enableVoteLeft_ = enable; }
void PKPhotosView::setEnableVoteRight(bool enable) { enableVoteRight_ = enable; }

void PKPhotosView::actionChallenge() {
  if (auto d = delegate()) d->actionChallenge();
}

void PKPhotosView::actionVote(ui::Button& sender) {
  if (auto d = delegate()) d->actionVotedLeft(&sender == leftVoteBtn_.get());
}

void PKPhotosView::actionTap(ui::TapGestureRecognizer& recognizer) { (void)recognizer; }

ui::Button& PKPhotosView::leftVoteBtn() {
  if (!leftVoteBtn_) {
    leftVoteBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(kVoteButtonMargin, kVoteButtonMargin, kVoteButtonSize, kVoteButtonSize));
    addSubview(leftVoteBtn_);
  }
  return *leftVoteBtn_;
}

ui::Button& PKPhotosView::rightVoteBtn() {
  if (!rightVoteBtn_) {
    rightVoteBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(bounds().size.width - kVoteButtonMargin - kVoteButtonSize,
                                                 kVoteButtonMargin, kVoteButtonSize, kVoteButtonSize));
    addSubview(rightVoteBtn_);
  }
  return *rightVoteBtn_;
}
