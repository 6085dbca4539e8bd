#include "UI/GPUImage/AlbumAssetPickerController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/GPUImage/AlbumAsset.h"

namespace {

// One album item: the thumbnail filling the cell, a dark band with "视频" for a video, and a
// red frame while marked.
class AlbumAssetCell : public ui::CollectionViewCell {
 public:
  AlbumAssetCell() {
    imageView_ = ui::ImageView::create();
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    imageView_->setClipsToBounds(true);
    contentView().addSubview(imageView_);
    videoBand_ = ui::Label::create();
    videoBand_->setText("视频");
    videoBand_->setFont(gfx::Font::systemFont(10));
    videoBand_->setTextColor(gfx::Color::white());
    videoBand_->setBackgroundColor(gfx::Color::fromWhite(0, 0.6));
    videoBand_->setHidden(true);
    contentView().addSubview(videoBand_);
    auto marked = ui::View::create();
    marked->setBackgroundColor(gfx::Color::fromRGB255(220, 40, 40));
    setSelectedBackgroundView(marked);
  }
  void show(const AlbumAsset& asset) {
    imageView_->setImage(asset.thumbnail());
    videoBand_->setHidden(!asset.isVideo());
  }
  void layoutSubviews() override {
    ui::CollectionViewCell::layoutSubviews();
    const gfx::Rect b = contentView().bounds();
    imageView_->setFrame(isSelected() ? gfx::Rect(3, 3, b.width() - 6, b.height() - 6) : b);
    videoBand_->setFrame(gfx::Rect(0, b.height() - 14, b.width(), 14));
  }
  void setSelected(bool selected) override {
    ui::CollectionViewCell::setSelected(selected);
    setNeedsLayout();
  }

 private:
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::Label> videoBand_;
};

}  // namespace

BASE_REGISTER_CLASS(AlbumAssetPickerController, ui::ViewController)

AlbumAssetPickerController::AlbumAssetPickerController(Media media, bool multiple)
    : media_(media), multiple_(multiple) {}

AlbumAssetPickerController::~AlbumAssetPickerController() = default;

std::shared_ptr<AlbumAssetPickerController> AlbumAssetPickerController::create(Media media, bool multiple) {
  return base::make<AlbumAssetPickerController>(media, multiple);
}

void AlbumAssetPickerController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  for (auto& asset : AlbumAsset::allAssets())
    if (asset->isVideo() == (media_ == Media::Videos)) assets_.push_back(asset);

  ui::View& root = *view();
  root.setBackgroundColor(gfx::Color::black());
  const double w = root.bounds().width();
  auto bar = ui::View::create(gfx::Rect(0, 0, w, kBarHeight));
  bar->setBackgroundColor(gfx::Color::fromWhite(0.12));
  bar->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  root.addSubview(bar);
  titleLabel_ = ui::Label::create(gfx::Rect((w - 200) / 2, 12, 200, 20));
  titleLabel_->setText(media_ == Media::Videos ? "视频" : "相册");
  titleLabel_->setTextColor(gfx::Color::white());
  titleLabel_->setFont(gfx::Font::systemFont(16));
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  bar->addSubview(titleLabel_);

  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto makeButton = [&](const char* title, gfx::Rect frame, void (AlbumAssetPickerController::*action)()) {
    auto button = ui::Button::create();
    button->setFrame(frame);
    button->setTitle(title, ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(15));
    button->addTarget(
        weakSelf,
        [weakSelf, action](ui::Control&) {
          if (auto self = std::static_pointer_cast<AlbumAssetPickerController>(weakSelf.lock())) ((*self).*action)();
        },
        ui::kControlEventTouchUpInside);
    bar->addSubview(button);
    return button;
  };
  cancelButton_ = makeButton("取消", gfx::Rect(0, 7, 60, 30), &AlbumAssetPickerController::cancel);
  if (multiple_) doneButton_ = makeButton("完成", gfx::Rect(w - 60, 7, 60, 30), &AlbumAssetPickerController::finish);

  ui::CollectionViewFlowLayout layout;
  layout.itemSize = gfx::Size(kItemSide, kItemSide);
  layout.minimumLineSpacing = kSpacing;
  layout.minimumInteritemSpacing = kSpacing;
  layout.sectionInset = gfx::EdgeInsets(kSpacing, kSpacing, kSpacing, kSpacing);
  collectionView_ = ui::CollectionView::create(
      gfx::Rect(0, kBarHeight, w, root.bounds().height() - kBarHeight), layout);
  collectionView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  collectionView_->setBackgroundColor(gfx::Color::black());
  collectionView_->setAllowsMultipleSelection(multiple_);
  collectionView_->registerClass<AlbumAssetCell>(kCellIdentifier);
  auto self = std::static_pointer_cast<AlbumAssetPickerController>(shared_from_this());
  collectionView_->setDataSource(self);
  collectionView_->setCollectionDelegate(self);
  root.addSubview(collectionView_);
}

void AlbumAssetPickerController::finish() {
  if (!collectionView_) return;
  std::vector<std::shared_ptr<AlbumAsset>> chosen;
  for (const auto& path : collectionView_->indexPathsForSelectedItems())
    if (path.row < assets_.size()) chosen.push_back(assets_[path.row]);
  if (chosen.empty()) return;
  if (auto d = delegate_.lock()) d->assetPickerDidFinish(*this, chosen);
}

void AlbumAssetPickerController::cancel() {
  if (auto d = delegate_.lock()) d->assetPickerDidCancel(*this);
}

std::size_t AlbumAssetPickerController::numberOfItemsInSection(ui::CollectionView&, std::size_t) {
  return assets_.size();
}

std::shared_ptr<ui::CollectionViewCell> AlbumAssetPickerController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<AlbumAssetCell>(
      collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
  if (cell && indexPath.row < assets_.size()) cell->show(*assets_[indexPath.row]);
  return cell;
}

void AlbumAssetPickerController::didSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                                          const ui::IndexPath& indexPath) {
  (void)collectionView;
  if (multiple_ || indexPath.row >= assets_.size()) return;
  if (auto d = delegate_.lock()) d->assetPickerDidFinish(*this, {assets_[indexPath.row]});
}
