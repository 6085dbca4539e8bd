#include "UI/PK/Views/PKDescriptionView.h"

#include "UI/Common/Views/TTTabrinStyledTextLabel.h"

BASE_REGISTER_CLASS(PKDescriptionView, ui::View)

PKDescriptionView::PKDescriptionView() = default;
PKDescriptionView::PKDescriptionView(const gfx::Rect& frame) : ui::View(frame) {}
PKDescriptionView::~PKDescriptionView() = default;

std::shared_ptr<PKDescriptionView> PKDescriptionView::create(const gfx::Rect& frame) {
  return base::make<PKDescriptionView>(frame);
}

void PKDescriptionView::didInit() { ui::View::didInit(); }

void PKDescriptionView::updateWithOwner(const std::string& name, const std::string& description) {
  (void)name;
  (void)description;
}

void PKDescriptionView::updateWithChallenger(const std::string& name, const std::string& description) {
  (void)name;
  (void)description;
}

gfx::Size PKDescriptionView::sizeThatFits(const gfx::Size& size) const { return gfx::Size(size.width, 0); }

std::string PKDescriptionView::ownerMarkup(const std::string& name, const std::string& description) {
  return name + description;
}

std::string PKDescriptionView::challengerMarkup(const std::string& name, const std::string& description) {
  return name + description;
}
