/*
 * Builds its three buttons once in didInit and from then on switches between two states by hiding
 * and showing them, depending on whether there is a cover image. setVideoCoverPath loads a picture
 * and hands it to updateWithImage, which changes the image and the buttons together. Taps go
 * through actionAdd and actionPlay to a weakly held delegate and are dropped when it is gone.
 */
#include "UI/Main/View/VideoCoverView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"

BASE_REGISTER_CLASS(VideoCoverView, ui::ImageView)

VideoCoverView::VideoCoverView() = default;
VideoCoverView::VideoCoverView(const gfx::Rect& frame) : ui::ImageView(frame) {}
VideoCoverView::~VideoCoverView() = default;

std::shared_ptr<VideoCoverView> VideoCoverView::create(const gfx::Rect& frame) {
  return base::make<VideoCoverView>(frame);
}

void VideoCoverView::didInit() {
  ui::ImageView::didInit();
  setContentMode(ui::ContentMode::ScaleAspectFill);
  setClipsToBounds(true);
  setUserInteractionEnabled(true);
  setBackgroundColor(gfx::Color::white());
  layer().setBorderWidth(1);
  layer().setBorderColor(gfx::Color::fromWhite(226.0 / 255));

  // The buttons belong to this view, so their handlers hold it weakly; a strong pointer in them
  // would form a cycle that keeps the view alive for good.
  std::weak_ptr<VideoCoverView> weak = std::static_pointer_cast<VideoCoverView>(shared_from_this());
  const gfx::Rect b = bounds();

  addBtn_ = ui::Button::create(ui::ButtonType::Custom,
                               gfx::Rect(b.minX() + 10, b.minY() + 10, b.size.width - 20, b.size.height - 20));
  addBtn_->setBackgroundColor(gfx::Color::black());
  addBtn_->titleLabel()->setFont(gfx::Font::systemFont(22));
  addBtn_->setImage(gfx::Image::named("campus_switch_add"), ui::kControlStateNormal);
  addBtn_->setTitle("添加视频", ui::kControlStateNormal);
  addBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  // The icon above the title.
  addBtn_->setImageEdgeInsets(gfx::EdgeInsets(-40, 35, 0, -55));
  addBtn_->setTitleEdgeInsets(gfx::EdgeInsets(0, -35, -40, 0));
  addBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->actionAdd();
  }, ui::kControlEventTouchUpInside);
  addSubview(addBtn_);

  playBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(60, 60, 60, 60));
  playBtn_->setImage(gfx::Image::named("show_main_video_btn"), ui::kControlStateNormal);
  playBtn_->setImage(gfx::Image::named("show_main_video_btn_touch"), ui::kControlStateHighlighted);
  playBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->actionPlay();
  }, ui::kControlEventTouchUpInside);
  addSubview(playBtn_);

  // Mirrors the play button, which starts 60 from the left: at a width of 300 play covers x 60 to
  // 120 and this one 180 to 240. At a width of 240 the two touch.
  resetBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(b.size.width - 120, 60, 60, 60));
  resetBtn_->setImage(gfx::Image::named("show_main_video_change"), ui::kControlStateNormal);
  resetBtn_->setImage(gfx::Image::named("show_main_video_change_touch"), ui::kControlStateHighlighted);
  resetBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->actionAdd();
  }, ui::kControlEventTouchUpInside);
  addSubview(resetBtn_);

  // Starts in the empty state. The three buttons must exist by now, since updateWithImage uses
  // them without a check.
  updateWithImage(nullptr);
}

void VideoCoverView::setVideoCoverPath(const std::string& path) {
  if (path == videoCoverPath_) return;
  videoCoverPath_ = path;
  updateWithImage(path.empty() ? nullptr : gfx::Image::fromFile(path));
}

void VideoCoverView::updateWithImage(ImageRef image) {
  // Taken before the move below, after which `image` would read as no cover.
  const bool has = image != nullptr;
  setImage(std::move(image));
  addBtn_->setHidden(has);
  playBtn_->setHidden(!has);
  resetBtn_->setHidden(!has);
}

void VideoCoverView::actionAdd() {
  if (auto d = delegate()) d->addVideoForView(*this);
}

void VideoCoverView::actionPlay() {
  if (auto d = delegate()) d->playVideoForView(*this);
}
