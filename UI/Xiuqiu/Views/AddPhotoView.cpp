/*
 * Shows an add-photo button and, once a local picture has loaded, that picture over it. The button
 * stays in place underneath, so it can still be tapped to choose again.
 */
#include "UI/Xiuqiu/Views/AddPhotoView.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(AddPhotoView, ui::View)

AddPhotoView::AddPhotoView() = default;
AddPhotoView::AddPhotoView(const gfx::Rect& frame) : ui::View(frame) {}
AddPhotoView::~AddPhotoView() = default;

void AddPhotoView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::white());
  setClipsToBounds(true);
  layer().setBorderWidth(1);
  layer().setBorderColor(gfx::Color::fromRGB255(226, 226, 226));

  // Button and picture share this frame, 10 in from each edge, so the picture covers the button
  // exactly.
  const gfx::Rect inner(10, 10, bounds().width() - 20, bounds().height() - 20);
  addBtn_ = ui::Button::create(ui::ButtonType::Custom, inner);
  addBtn_->setBackgroundColor(gfx::Color::black());
  addBtn_->setImage(gfx::Image::named("campus_switch_add"), ui::kControlStateNormal);
  addBtn_->setTitle(kAddTitle, ui::kControlStateNormal);
  addBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  addBtn_->titleLabel()->setFont(gfx::Font::systemFont(22));
  // The picture above the title.
  addBtn_->setImageEdgeInsets(gfx::EdgeInsets(-40, 35, 0, -55));
  addBtn_->setTitleEdgeInsets(gfx::EdgeInsets(0, -35, -40, 0));
  addSubview(addBtn_);

  imageView_ = ui::ImageView::create(inner);
  imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  imageView_->setClipsToBounds(true);
  // Touches pass through the picture to the button beneath it.
  imageView_->setUserInteractionEnabled(false);
  // Hidden until loadImageWithPath succeeds, otherwise it would lie over the button with no image.
  imageView_->setHidden(true);
  addSubview(imageView_);
}

// Gives null for any path that does not convert to a file URL, so nothing is fetched over the
// network here.
std::shared_ptr<gfx::Image> AddPhotoView::localImage(const std::string& path) {
  const std::string url = CampusSingleton::convertNeedPath(path);
  constexpr std::string_view kFileScheme = "file://";
  if (!base::hasPrefix(url, kFileScheme)) return nullptr;
  return gfx::Image::fromFile(url.substr(kFileScheme.size()));
}

// On failure it returns false before touching the view, so an earlier picture stays. Call it after
// didInit, which creates imageView_.
bool AddPhotoView::loadImageWithPath(const std::string& path) {
  auto image = localImage(path);
  if (!image) return false;
  imageView_->setImage(image);
  imageView_->setHidden(false);
  return true;
}
