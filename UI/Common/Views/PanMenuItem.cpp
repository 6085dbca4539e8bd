/*
 * Runs an entry's action on request.
 */
#include "UI/Common/Views/PanMenuItem.h"

#include "Platform/Kit/Button.h"

BASE_REGISTER_CLASS(PanMenuItem, base::Object)

PanMenuItem::PanMenuItem() = default;
PanMenuItem::~PanMenuItem() = default;

void PanMenuItem::runAction() {
  if (!action_) return;
  // The action may release the entry or replace its function, so both are held during the call.
  auto keep = std::static_pointer_cast<PanMenuItem>(shared_from_this());
  auto action = action_;
  action(*this);
}
