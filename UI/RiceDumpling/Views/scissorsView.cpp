#include "UI/RiceDumpling/Views/scissorsView.h"

#include "Platform/Base/Json.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ViewController.h"
#include "UI/Credits/Controllers/ItemsManagerContainer.h"
#include "UI/Credits/Views/ReceiveGiftView.h"

BASE_REGISTER_CLASS(scissorsView, RiceActivityView)

scissorsView::scissorsView() = default;
scissorsView::scissorsView(const gfx::Rect& frame) : RiceActivityView(frame) {}
scissorsView::~scissorsView() = default;

std::shared_ptr<scissorsView> scissorsView::create(const gfx::Rect& frame, const base::Value&) {
  return base::make<scissorsView>(frame);
}

int scissorsView::itemType(const base::Value& notice) {
  const base::Value object = base::Json::parse(notice["object_data"].stringValue());
  return object["type"].intValue();
}

void scissorsView::showItemManager(int itemType) {
  auto top = ReceiveGiftView::visibleScreen();
  if (auto manager = std::dynamic_pointer_cast<ItemsManagerContainer>(top)) {
    manager->setMtype(itemType);
    return;
  }
  auto nav = top ? top->navigationController() : nullptr;
  if (!nav) return;
  auto manager = base::make<ItemsManagerContainer>();
  manager->setMtype(itemType);
  nav->pushViewController(manager, true);
}

void scissorsView::checkProp() {
  dismissView();
  showItemManager(itemType(mdic_));
}
