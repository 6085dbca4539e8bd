#include "UI/Activity/Views/AmbassadorSpacePhotoCell.h"

#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Browser/Model/ResourceItem.h"

BASE_REGISTER_CLASS(AmbassadorSpacePhotoCell, ui::TableViewCell)

namespace {

std::shared_ptr<ResourceItem> resourceOf(const ContentInfo& info, const std::string& caption) {
  auto item = ResourceItem::withContentInfo(info);
  item->desc = caption;
  return item;
}

}  // namespace

AmbassadorSpacePhotoCell::AmbassadorSpacePhotoCell()
    : AmbassadorSpacePhotoCell(ui::TableViewCellStyle::Default, "AmbassadorSpacePhotoCell") {}
AmbassadorSpacePhotoCell::AmbassadorSpacePhotoCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
AmbassadorSpacePhotoCell::~AmbassadorSpacePhotoCell() = default;

void AmbassadorSpacePhotoCell::updateData(const std::vector<std::shared_ptr<DMAmbassador>>& posts,
                                          const std::string& round) {
  spaceArray_ = posts;
  imgArr_.clear();
  for (const auto& post : posts) {
    if (!post || post->round != round) continue;
    post->contentArray.forEachItem([this](const base::Value& item) {
      if (item.objectAs<ContentInfo>()) imgArr_.push_back(item);
    });
  }
  setNeedsLayout();
}

double AmbassadorSpacePhotoCell::thumbnailSide(double width) {
  return std::floor((width - kSideMargin - kSideMargin - 2 * kGap) / kColumns);
}

double AmbassadorSpacePhotoCell::GetCellHight(std::size_t photoCount, double maxWidth) {
  const double s = thumbnailSide(maxWidth);
  const auto fullRows = static_cast<double>(photoCount / kColumns);
  double height = fullRows * (s + kGap) + kTopMargin;
  if (photoCount % kColumns != 0) height += s;
  return height + kTopMargin + kBottomMargin;
}

double AmbassadorSpacePhotoCell::GetCellHight(const base::Value& photos, double maxWidth) {
  return GetCellHight(photos.isArray() ? photos.count() : 0, maxWidth);
}

void AmbassadorSpacePhotoCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Built anew on every layout, so a reused or resized row holds one thumbnail per photo.
  for (const auto& child : std::vector<std::shared_ptr<ui::View>>(contentView().subviews())) child->removeFromSuperview();
  const double s = thumbnailSide(bounds().width());
  if (s <= 0) return;
  std::weak_ptr<AmbassadorSpacePhotoCell> weak = std::static_pointer_cast<AmbassadorSpacePhotoCell>(shared_from_this());
  for (std::size_t i = 0; i < imgArr_.size(); ++i) {
    const auto info = imgArr_[i].objectAs<ContentInfo>();
    if (!info) continue;
    const double column = static_cast<double>(i % kColumns);
    const double row = static_cast<double>(i / kColumns);
    const gfx::Rect frame(kSideMargin + column * (s + kGap), kTopMargin + row * (s + kGap), s, s);
    auto back = ui::ImageView::create(frame);
    back->setBackgroundColor(gfx::Color::white());
    contentView().addSubview(back);
    auto button = ui::Button::create(ui::ButtonType::Custom, frame.insetBy(kTapInset, kTapInset));
    button->setTag(static_cast<int>(i));
    button->addTarget(weak, [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->viewImage(static_cast<ui::Button&>(sender));
    }, ui::kControlEventTouchUpInside);
    const std::string& path = info->itemSubURL.empty() ? info->itemURL : info->itemSubURL;
    ButtonImageLoader::setImageWithURL(*button, CampusSingleton::convertNeedPath(path), nullptr);
    contentView().addSubview(button);
  }
}

void AmbassadorSpacePhotoCell::viewImage(const ui::Button& thumbnail) {
  const auto index = static_cast<std::size_t>(thumbnail.tag());
  if (thumbnail.tag() < 0 || index >= imgArr_.size()) return;
  const auto tapped = imgArr_[index].objectAs<ContentInfo>();
  base::Value resources = base::Value::array();
  base::Value chosen;
  for (const auto& post : spaceArray_) {
    if (!post) continue;
    post->contentArray.forEachItem([&](const base::Value& item) {
      const auto info = item.objectAs<ContentInfo>();
      if (!info) return;
      base::Value resource(resourceOf(*info, post->content()));
      if (chosen.isNil() && info == tapped) chosen = resource;
      resources.append(resource);
    });
  }
  if (chosen.isNil() && tapped) chosen = base::Value(resourceOf(*tapped, std::string()));
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0,
                                   base::Value::dictionary({{"resources", resources}, {"default", chosen}}));
}
