#include "App/PlaceholderScreen.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/View.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

PlaceholderScreen::PlaceholderScreen(const base::Class* standsFor, std::string caption)
    : standsFor_(standsFor), caption_(std::move(caption)) {}

void PlaceholderScreen::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(gfx::Color::white());
  const gfx::Rect bounds = root->bounds();
  label_ = ui::Label::create(gfx::Rect(20, bounds.size.height / 2 - 60, bounds.size.width - 40, 120));
  label_->setFont(gfx::Font::systemFont(18));
  label_->setTextColor(gfx::Color::black());
  label_->setTextAlignment(gfx::TextAlignment::Center);
  label_->setNumberOfLines(0);
  root->addSubview(label_);
  showCaption();
  // The page usually loads before the student profile arrives.
  std::weak_ptr<PlaceholderScreen> weakSelf =
      std::static_pointer_cast<PlaceholderScreen>(shared_from_this());
  profileObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weakSelf, "NotificationProfileUpdated", nullptr, [weakSelf](const base::Notification&) {
        if (auto self = weakSelf.lock()) self->showCaption();
      });
  auto session = CampusSingleton::sharedInstance();
  // The home shell's container asks for the post-login requests when its view loads; the
  // placeholder of the home page keeps that duty.
  if (standsFor_ && standsFor_->name() == kHomePageClassName) session->loginSuccessRequestData();
}

void PlaceholderScreen::showCaption() {
  // Who is logged in, so a picture of the page tells the session too.
  std::string text = caption_;
  auto session = CampusSingleton::sharedInstance();
  if (!session->isGuestUser()) {
    text += "\n" + CampusSingleton::displayNameWithUserID(base::Value(session->currentUserID()),
                                                          base::Value(session->currentUserID()));
  }
  label_->setText(text);
}

void PlaceholderScreen::registerPlaceholders() {
  struct Entry {
    const char* name;
    const char* caption;
  };
  static constexpr Entry kEntries[] = {
      {kHomePageClassName, "首页\n(the home page; its screens come with the home shell)"},
  };
  for (const Entry& entry : kEntries) {
    if (base::Class::named(entry.name)) continue;
    // The factory needs the class it registers; the registry hands it back by name.
    const std::string name = entry.name;
    const std::string caption = entry.caption;
    base::Class::registerClass(name, BaseViewController::staticClass(), [name, caption] {
      auto screen = base::make<PlaceholderScreen>(base::Class::named(name), caption);
      return std::static_pointer_cast<base::Object>(screen);
    });
  }
}
