/*
 * Registers one generic screen under many class names and shows on it which page it stands for.
 * The factory in registerPlaceholders pairs a class with its caption, viewDidLoad builds the
 * label, and showCaption writes the text at load and again on each profile notification. The label
 * has to exist before showCaption runs, which is why the observer is added last.
 */
#include "App/PlaceholderScreen.h"

#include "Platform/Base/StandIns.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/View.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

// The class is held by plain pointer and not owned, so it has to outlive the screen.
PlaceholderScreen::PlaceholderScreen(const base::Class* standsFor, std::string caption)
    : standsFor_(standsFor), caption_(std::move(caption)) {}

void PlaceholderScreen::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(gfx::Color::white());
  const gfx::Rect bounds = root->bounds();
  // The label is 120 high and starts 60 above the middle, so it sits centred: in a root of 320 by
  // 480 it covers x 20 to 300 and y 180 to 300.
  label_ = ui::Label::create(gfx::Rect(20, bounds.size.height / 2 - 60, bounds.size.width - 40, 120));
  label_->setFont(gfx::Font::systemFont(18));
  label_->setTextColor(gfx::Color::black());
  label_->setTextAlignment(gfx::TextAlignment::Center);
  // The captions already hold a line break and showCaption may add another line, so the text
  // cannot be kept to one line.
  label_->setNumberOfLines(0);
  root->addSubview(label_);
  showCaption();
  // The page usually loads before the student profile arrives.
  std::weak_ptr<PlaceholderScreen> weakSelf =
      std::static_pointer_cast<PlaceholderScreen>(shared_from_this());
  // The callback holds the screen weakly, so the stored observer does not keep the screen alive.
  profileObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weakSelf, "NotificationProfileUpdated", nullptr, [weakSelf](const base::Notification&) {
        if (auto self = weakSelf.lock()) self->showCaption();
      });
}

void PlaceholderScreen::showCaption() {
  // Who is logged in, so a picture of the page tells the session too.
  std::string text = caption_;
  // The text is rebuilt from caption_ on every call, so repeated notifications replace the name
  // line and do not stack further ones. A guest sees the caption alone.
  auto session = CampusSingleton::sharedInstance();
  if (!session->isGuestUser()) {
    text += "\n" + CampusSingleton::displayNameWithUserID(base::Value(session->currentUserID()),
                                                          base::Value(session->currentUserID()));
  }
  label_->setText(text);
}

void PlaceholderScreen::registerPlaceholders() {
  static constexpr base::StandIn kEntries[] = {
      {"RearViewController", "侧边菜单\n(the side menu comes with the home shell)"},
      // The screens the home opens on the main page.
      {"SpaceContainerController", "个人空间\n(a user's space comes with the space pages)"},
      {"CampusSpaceController", "校园空间\n(a campus space comes with the space pages)"},
      {"ActivityViewController", "活动\n(the activity list comes with the activity pages)"},
      {"VisitorContainerController", "访客\n(the visitor list comes with the space extras)"},
      {"ChatRoomContainerController", "聊天\n(the chat room comes with the chat pages)"},
      {"PMContainerController", "消息\n(the messages hub comes with the messages pages)"},
      {"GroupMainPageController", "群组\n(a group's page comes with the group pages)"},
      {"GroupDetailContainerController", "群组资料\n(a group's profile comes with the group pages)"},
      {"MasterDiscipleController", "师徒\n(master and disciple come with their pages)"},
      {"SingerCompetitionMainController", "比赛\n(the contest hub comes with the contest pages)"},
      {"ActiveDetailNewController", "活动详情\n(an activity's page comes with the activity pages)"},
      {"MajorActivityDetailController", "活动详情\n(a campaign page comes with the campaign pages)"},
      {"TelecomUserDetailController", "选手\n(a player's page comes with the contest pages)"},
      {"TabrinResourceBrowser", "浏览\n(the media browser comes with the media pages)"},
      {"ProfileSettingsViewController", "个人资料\n(the profile settings come with the profile pages)"},
  };
  base::registerStandIns(kEntries, BaseViewController::staticClass(),
                         [](const std::string& name, const std::string& caption) {
                           // The class is looked up when a screen is made, not when the table is
                           // registered.
                           return base::make<PlaceholderScreen>(base::Class::named(name), caption);
                         });
}
