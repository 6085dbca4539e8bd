/*
 * Builds the picture view and delete button once in didInit(), then show() places them from the
 * type, record, path and image the cell holds. The setters store values without redrawing, so
 * these and the button configuration must be in place before show(). Taps on the picture and the
 * button go up to the strip, which is held weakly; without a strip they do nothing.
 */
#include "UI/Common/Views/PreviewThumbItem.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"

BASE_REGISTER_CLASS(PreviewThumbItem, ui::View)

PreviewThumbItem::PreviewThumbItem() = default;
PreviewThumbItem::PreviewThumbItem(const gfx::Rect& frame) : ui::View(frame) {}
PreviewThumbItem::~PreviewThumbItem() = default;

std::shared_ptr<PreviewThumbItem> PreviewThumbItem::create(const gfx::Rect& frame) {
  return base::make<PreviewThumbItem>(frame);
}

void PreviewThumbItem::didInit() {
  ui::View::didInit();
  deletBtnW_ = 20;
  deletBtnH_ = 20;
  // The button and the recognizer keep these handlers, and this view owns both, so a strong
  // capture would keep the cell alive for good.
  std::weak_ptr<PreviewThumbItem> weak =
      std::static_pointer_cast<PreviewThumbItem>(shared_from_this());
  deleteBtn_ = ui::Button::create(ui::ButtonType::Custom);
  deleteBtn_->setImage(gfx::Image::named("delete_top"), ui::kControlStateNormal);
  deleteBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
  deleteBtn_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Top);
  deleteBtn_->addTarget(
      weak, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->deleteAction();
      },
      ui::kControlEventTouchUpInside);

  imgView_ = ui::ImageView::create();
  imgView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  imgView_->setClipsToBounds(true);
  // Image views ignore touches by default; without this the tap below would not arrive.
  imgView_->setUserInteractionEnabled(true);
  auto tap = base::make<ui::TapGestureRecognizer>();
  tap->addTarget(weak, [weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->preViewImg();
  });
  imgView_->addGestureRecognizer(tap);
  setBackgroundColor(gfx::Color::clear());
}

void PreviewThumbItem::configViewWithDelBtnW(std::int32_t w, std::int32_t h) {
  isConfig_ = true;
  deleteBtn_->setImage(nullptr, ui::kControlStateNormal);
  deleteBtn_->setBackgroundImage(gfx::Image::named("main_dele_pic"), ui::kControlStateNormal);
  deleteBtn_->setBackgroundImage(gfx::Image::named("main_dele_pic_highlight"),
                                 ui::kControlStateHighlighted);
  deletBtnW_ = w;
  deletBtnH_ = h;
}

void PreviewThumbItem::show() {
  while (!subviews().empty()) subviews().back()->removeFromSuperview();
  const double w = frame().width();
  const double h = frame().height();
  deleteBtn_->setFrame(gfx::Rect(w - deletBtnW_, 0, deletBtnW_, deletBtnH_));
  if (isConfig_) {
    imgView_->setFrame(gfx::Rect(0, 0, w, h));
  } else {
    // Whole points, so the default button overhangs the picture's top right corner.
    const int quarterW = deletBtnW_ / 4;
    const int quarterH = deletBtnH_ / 4;
    // With the default 20 x 20 button, a 100 x 100 cell gets a 95 x 95 picture at (0, 5) and the
    // button at (80, 0), 5 points past the picture's top and right edges.
    imgView_->setFrame(gfx::Rect(0, quarterH, w - quarterW, h - quarterH));
  }
  // The icon of these kinds replaces an image set before; a record of another type keeps its own
  // thumbnail.
  if (auto file = data_.objectAs<FileData>()) {
    if (file->fileType == FileData::kMusic || file->fileType == FileData::kVoice) {
      thumbImg_ = gfx::Image::named("default_music");
    } else if (file->fileType == FileData::kOtherFile) {
      thumbImg_ = gfx::Image::named("default_file");
    }
  }
  // An image already set wins over the path, and the one picked here is kept, so a later show()
  // does not read the file again.
  if (!thumbImg_ && !pathStr_.empty()) thumbImg_ = gfx::Image::fromFile(pathStr_);
  if (!thumbImg_) thumbImg_ = gfx::Image::named("default_file");
  imgView_->setImage(thumbImg_);
  addSubview(imgView_);
  // Added last, so the button lies over the picture and takes the taps there.
  if (type_ != kAddCellType) addSubview(deleteBtn_);
}

void PreviewThumbItem::deleteAction() {
  if (auto strip = delegate()) strip->removeThumbItem(*this);
}

void PreviewThumbItem::preViewImg() {
  auto strip = delegate();
  if (!strip) return;
  if (type_ == kAddCellType) {
    strip->openCameral();
  } else {
    strip->preViewImg(thumbImg_, *this);
  }
}
