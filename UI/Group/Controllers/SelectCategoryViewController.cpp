/*
 * Shows the group categories as a grid and reports the one tapped. viewDidLoad builds the prompt
 * and the grid, then sends the category request; handleMessage turns the reply into itemsArray_
 * through tagsOfReply and reloads the grid, which reads both its count and its tiles from that
 * array. A tap passes the tag to the weakly held delegate and then pops the controller. Until a
 * successful reply arrives the grid is empty.
 */
#include "UI/Group/Controllers/SelectCategoryViewController.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Group/Controllers/SelectCategoryViewDelegate.h"
#include "UI/Group/Views/CategoryCollectionCell.h"

BASE_REGISTER_CLASS(SelectCategoryViewController, TabrinContainerController)

SelectCategoryViewController::SelectCategoryViewController() = default;
SelectCategoryViewController::~SelectCategoryViewController() = default;

// A reply that is not a dictionary gives an empty result, and an entry that is not one is skipped
// by itself. Of three entries whose disabled flags are the boolean true, the text "true" and the
// boolean false, only the third becomes a tag.
std::vector<std::shared_ptr<GroupTag>> SelectCategoryViewController::tagsOfReply(const base::Value& reply) {
  std::vector<std::shared_ptr<GroupTag>> tags;
  if (!reply.isDictionary()) return tags;
  const base::Value list = reply["groupOwnTags"]["list"];
  list.forEachItem([&](const base::Value& entry) {
    if (!entry.isDictionary()) return;
    // The server writes the flag as a boolean or as its text.
    const base::Value disabled = entry["disabled"];
    if (disabled.boolValue() || disabled.stringValue() == "true") return;
    auto tag = base::make<GroupTag>();
    tag->convertFromDictionary(entry);
    tags.push_back(std::move(tag));
  });
  return tags;
}

void SelectCategoryViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(kTitle);
}

void SelectCategoryViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  const gfx::Rect area = content->contentArea();

  promptLabel_ = ui::Label::create(gfx::Rect(area.minX(), area.minY(), area.width(), kPromptHeight));
  promptLabel_->setTextAlignment(gfx::TextAlignment::Center);
  promptLabel_->setTextColor(gfx::Color::gray());
  promptLabel_->setHighlightedTextColor(gfx::Color::darkGray());
  promptLabel_->setBackgroundColor(gfx::Color::clear());
  promptLabel_->setFont(gfx::Font::systemFont(15));
  promptLabel_->setNumberOfLines(2);
  promptLabel_->setText(kPrompt);
  content->addSubview(promptLabel_);

  // The two gaps in the width formula are kColumns - 1 written out, so a new column count means
  // changing both. With an area 320 wide a tile is (320 - 10) / 3 = 103.33, and three tiles plus
  // 10 of gaps give 320 again.
  ui::CollectionViewFlowLayout layout;
  // Three tiles and their two gaps fill the width exactly.
  layout.itemSize = gfx::Size((area.width() - 2 * kSpacing) / kColumns, kTileHeight);
  layout.minimumInteritemSpacing = kSpacing;
  layout.minimumLineSpacing = kSpacing;
  collectionView_ = ui::CollectionView::create(
      gfx::Rect(area.minX(), area.minY() + kPromptHeight, area.width(), area.height() - kPromptHeight), layout);
  collectionView_->setBackgroundColor(gfx::Color::clear());
  // The grid gets the controller as weak pointers, since the controller owns the grid and strong
  // ones would form a cycle.
  auto self = std::static_pointer_cast<SelectCategoryViewController>(shared_from_this());
  collectionView_->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  collectionView_->setCollectionDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  collectionView_->registerClass<CategoryCollectionCell>(kCellIdentifier);
  content->addSubview(collectionView_);

  sendMessage(kTaskMsgGroupTags, base::Value(ApiURL::user("/group/tag?after=%@", {"1"})));
}

bool SelectCategoryViewController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgGroupTags && result == 0) {
    // A successful reply replaces the whole array, leaving it empty if no entry is usable; a
    // failed one leaves the tiles as they are.
    itemsArray_ = tagsOfReply(arg);
    if (collectionView_) collectionView_->reloadData();
  }
  // Never claimed: the category page takes the same reply.
  return false;
}

std::size_t SelectCategoryViewController::numberOfItemsInSection(ui::CollectionView&, std::size_t) {
  return itemsArray_.size();
}

std::shared_ptr<ui::CollectionViewCell> SelectCategoryViewController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<CategoryCollectionCell>(
      collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
  // The row is checked against the array again, so an index beyond it gets the tile back unfilled
  // instead of reading past the end.
  if (!cell || indexPath.row >= itemsArray_.size()) return cell;
  const auto& tag = itemsArray_[indexPath.row];
  // Through the loader either way, so a reused tile drops its earlier category's logo and any
  // load still under way for it.
  if (base::isBlank(tag->logo)) {
    ButtonImageLoader::setImageWithURL(cell->imageView(), std::string(), nullptr);
    cell->imageView().setImage(nullptr);
  } else {
    ButtonImageLoader::setImageWithURL(cell->imageView(), CampusSingleton::convertNeedPath(tag->logo), nullptr);
  }
  cell->titleLabel().setText(tag->name);
  cell->setNeedsLayout();
  return cell;
}

void SelectCategoryViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= itemsArray_.size()) return;
  // The pointer is copied, so the tag outlives a change the delegate's code may make to
  // itemsArray_. The picker closes even when no delegate is left.
  const auto tag = itemsArray_[indexPath.row];
  if (auto delegate = delegate_.lock()) delegate->selectCategoryViewControllerDidSelectWithGroupTag(*this, tag);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
