/*
 * Builds a video tile once in didInit and places its parts by hand in layoutSubviews, from the
 * tile's width alone. A tap recognizer on the whole tile asks shouldReceiveTouch first, which
 * turns away touches that began on a button; an accepted tap reaches clickSingleVideo, which
 * broadcasts a message to the controllers. Data comes in through setUserNear, which fills the
 * cover and title from one record.
 */
#include "UI/Theater/Views/SingleMovieView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/PhotoWall/Models/UsersNearBy.h"

BASE_REGISTER_CLASS(SingleMovieView, ui::View)

namespace {

// Labels get a clear background, so those laid over the cover or a shaded button let it show
// through.
std::shared_ptr<ui::Label> movieTileLabel(const gfx::Font& font, const gfx::Color& colour,
                                     gfx::TextAlignment alignment = gfx::TextAlignment::Left) {
  auto label = ui::Label::create();
  label->setFont(font);
  label->setTextColor(colour);
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextAlignment(alignment);
  return label;
}

// Black at 60% opacity, shared by the delete and cancel-reminder overlays so that both dim the
// cover alike.
gfx::Color movieTileShade() { return gfx::Color::fromRGBA(0, 0, 0, 0.6); }

}  // namespace

SingleMovieView::SingleMovieView() = default;
SingleMovieView::~SingleMovieView() = default;

void SingleMovieView::didInit() {
  ui::View::didInit();
  setUserInteractionEnabled(true);

  videoCover_ = ui::ImageView::create();
  // The delete button is a child of the cover, so the cover must accept touches for that button to
  // get them.
  videoCover_->setUserInteractionEnabled(true);
  videoCover_->setContentMode(ui::ContentMode::ScaleAspectFill);
  // An aspect-fill picture can be larger than its frame; without clipping it would spill over the
  // title.
  videoCover_->setClipsToBounds(true);
  addSubview(videoCover_);

  videoState_ = ui::ImageView::create();
  videoState_->setHidden(true);
  addSubview(videoState_);

  videoTitle_ = movieTileLabel(gfx::Font::systemFont(15), gfx::Color::black());
  addSubview(videoTitle_);
  lineView_ = ui::View::create();
  lineView_->setBackgroundColor(gfx::Color::fromRGB255(180, 180, 180, 0.4));
  addSubview(lineView_);

  uploaderAvatar_ = TabrinAvatarButton::create();
  addSubview(uploaderAvatar_);
  uploaderAvatar_->custominit();
  uploaderAvatar_->setExclusiveTouch(true);
  uploaderName_ = movieTileLabel(gfx::Font::systemFont(12), gfx::Color::darkGray());
  addSubview(uploaderName_);
  tmpLabel_ = movieTileLabel(gfx::Font::boldSystemFont(10), gfx::Color::gray());
  tmpLabel_->setText(kUploadedTo);
  addSubview(tmpLabel_);
  uploadChannel_ = ui::Button::create();
  uploadChannel_->titleLabel()->setFont(gfx::Font::systemFont(13));
  uploadChannel_->setTitleColor(gfx::Color::fromRGB255(90, 90, 90), ui::kControlStateNormal);
  uploadChannel_->setExclusiveTouch(true);
  addSubview(uploadChannel_);

  deletenBtn_ = ui::Button::create();
  deletenBtn_->setBackgroundColor(movieTileShade());
  deletenBtn_->setHidden(true);
  deletenBtn_->setExclusiveTouch(true);
  videoCover_->addSubview(deletenBtn_);

  // Added to the tile after the cover and the state picture, so it is drawn above both. Its two
  // labels have fixed frames inside the 96 by 48 button: the time at 0 to 25, the caption at 25 to
  // 45.
  cancelNoticeBtn_ = ui::Button::create();
  cancelNoticeBtn_->setBackgroundColor(movieTileShade());
  cancelNoticeBtn_->setExclusiveTouch(true);
  noticeTime_ = movieTileLabel(gfx::Font::boldSystemFont(14), gfx::Color::white(), gfx::TextAlignment::Center);
  noticeTime_->setFrame(gfx::Rect(0, 0, 96, 25));
  noticeTitle_ = movieTileLabel(gfx::Font::boldSystemFont(15), gfx::Color::white(), gfx::TextAlignment::Right);
  noticeTitle_->setFrame(gfx::Rect(5, 25, 86, 20));
  noticeTitle_->setText(kCancelReminder);
  cancelNoticeBtn_->addSubview(noticeTime_);
  cancelNoticeBtn_->addSubview(noticeTitle_);
  addSubview(cancelNoticeBtn_);

  // shared_from_this needs an owning shared_ptr, so this belongs here and not in the constructor.
  // The closure holds the tile weakly, because the tile owns the recognizer and a strong pointer
  // would keep both alive forever.
  auto self = std::static_pointer_cast<SingleMovieView>(shared_from_this());
  std::weak_ptr<SingleMovieView> weak = self;
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->clickSingleVideo();
      },
      weak);
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  addGestureRecognizer(tap);
}

// Each row hangs from the frame of the one above, so the order of these calls matters. With a
// width of 150 the cover is 150 / 2 + 28 = 103 high, the title starts at 101, the rule at 129, the
// avatar at 136 and the channel button at 148.
void SingleMovieView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = bounds().width();
  videoCover_->setFrame(gfx::Rect(0, 0, w, w / 2 + 28));
  // Uses the cover's bounds, not its frame, because the button lives in the cover's own
  // coordinates.
  deletenBtn_->setFrame(videoCover_->bounds());
  videoState_->setFrame(gfx::Rect(w - 45, 0, 45, 22));
  const double coverBottom = videoCover_->frame().maxY();
  videoTitle_->setFrame(gfx::Rect(5, coverBottom - 2, w - 10, 30));
  lineView_->setFrame(gfx::Rect(4, videoTitle_->frame().maxY() - 2, w - 8, 1));
  uploaderAvatar_->setFrame(gfx::Rect(4, lineView_->frame().maxY() + 6, 26, 26));
  const gfx::Rect avatar = uploaderAvatar_->frame();
  uploaderName_->setFrame(gfx::Rect(avatar.maxX() + 4, avatar.y() - 1, 100, 16));
  const double nameBottom = uploaderName_->frame().maxY();
  tmpLabel_->setFrame(gfx::Rect(avatar.maxX() + 5, nameBottom, 20, 15));
  uploadChannel_->setFrame(gfx::Rect(tmpLabel_->frame().maxX(), nameBottom - 3, 70, 20));
  cancelNoticeBtn_->setFrame(gfx::Rect(w - 96, 0, 96, 48));
}

// Climbs from the touched view towards the tile, so a touch on a label or picture inside a button
// also counts as the button's. Reaching the tile, or running out of superviews, lets the tap
// through.
bool SingleMovieView::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  for (ui::View* v = touch.view(); v && v != this; v = v->superview()) {
    if (dynamic_cast<ui::Button*>(v)) return false;
  }
  return true;
}

void SingleMovieView::clickSingleVideo() {
  // setReadyToDelete just stores this flag; showing deletenBtn_ is a separate step.
  if (readyToDelete_) return;
  Global::sendMessageToControllers(kTaskMsgVideoTileTapped, 0, base::Value());
}

void SingleMovieView::setUserNear(std::shared_ptr<UsersNearBy> user) {
  // Compares pointers, not contents: giving the same record again after changing its fields does
  // not refresh the tile.
  if (user == userNear_) return;
  userNear_ = std::move(user);
  // Tests the member because user has been moved from; the return keeps the null record from being
  // read below.
  if (!userNear_) {
    videoCover_->setImage(nullptr);
    return;
  }
  ButtonImageLoader::setImageWithURL(*videoCover_, CampusSingleton::convertNeedPath(userNear_->avatar),
                                     gfx::Image::named("common_pic_default"));
  videoTitle_->setText(userNear_->name);
  setNeedsLayout();
}
