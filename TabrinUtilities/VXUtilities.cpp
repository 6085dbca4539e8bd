#include "TabrinUtilities/VXUtilities.h"

#include <array>
#include <map>
#include <string_view>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/DeviceInfo.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

std::string genUUID() { return base::Crypto::uuidString(); }

gfx::Point VXCenterOfRect(const gfx::Rect& frame) {
  return gfx::Point(frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2);
}

gfx::Rect VXRectMirrorX(const gfx::Rect& frame, double axis) {
  gfx::Rect out = frame;
  out.origin.x = 2 * axis - frame.origin.x - frame.size.width;
  return out;
}

gfx::Rect VXRectMirrorY(const gfx::Rect& frame, double axis) {
  gfx::Rect out = frame;
  out.origin.y = 2 * axis - frame.origin.y - frame.size.height;
  return out;
}

double leftToFrameWithMargin(const gfx::Rect& frame, double margin) {
  return frame.origin.x + frame.size.width + margin;
}

double leftToFrame(const gfx::Rect& frame) { return leftToFrameWithMargin(frame, 0); }

double rightToFrameWithMargin(const gfx::Rect& frame, double margin, double width) {
  return frame.origin.x - margin - width;
}

std::shared_ptr<ui::Button> allocWithNormalAndHighlightImageName(const std::string& normal,
                                                                 const std::string& highlighted) {
  auto button = ui::Button::create();
  button->setImage(gfx::Image::named(normal), ui::kControlStateNormal);
  button->setImage(gfx::Image::named(highlighted), ui::kControlStateHighlighted);
  return button;
}

std::optional<std::string> FileMD5HashCreateWithPath(const std::string& path, std::size_t) {
  return base::Crypto::md5OfFile(path);
}

std::optional<std::string> md5File(const std::string& path) {
  auto digest = FileMD5HashCreateWithPath(path, 4096);
  TLOG_INFO("md5File %@ : %@", path, digest.value_or("(null)"));
  return digest;
}

std::string machineName() { return CampusSingleton::machineName(base::DeviceInfo::machine()); }

std::optional<std::string> getTrackName(const std::string& className) {
  // Screens whose analytics name is not just their class name without the "Controller" ending.
  static const std::map<std::string, std::string, std::less<>> kNames = [] {
    std::map<std::string, std::string, std::less<>> names{
        {"NewLoginController", "Login"},
        {"FrontViewController", "Home"},
        {"SwitchCampusController", "SchoolSwitchFromActivities"},
        {"AdviceViewController", "Feedback"},
        {"StorageContainerController", "ActQuadHavenStorage"},
        {"SharedStorageContainerController", "CloudStoragePick"},
        {"PMListViewController", "Friends"},
        {"SpaceViewController", "CampusMe"},
        {"EntertainmentController", "Push"},
        {"ActCampusPushClassify", "PushClassify"},
        {"Push2TalkController", "PushToTalk"},
        {"RelationController", "SecretCrush"},
        {"NovelThingsViewController", "InfoPortal"},
        {"PhotoPKViewController", "SpaceChallenge"},
        {"GiftManageController", "CommdityGift"},
        {"ItemsManagerContainer", "ActCampusHonoraryTitle"},
        {"CreateLiveVIewController", "VideoSend"},
    };
    static constexpr std::array<std::string_view, 45> kOthers{
        "AboutViewController", "CreateActivityController", "ActiveDetailController",
        "MyClassController", "ClassGroupController", "AllTItlesStoreViewController",
        "AllItemStoreViewContorller", "SpaceDetailChildController",
        "ItemedSpaceDetailChildController", "SearchFriendController", "FriendNewsController",
        "OnlineFriendListViewController", "SelectAtFriendListController", "GameMainController",
        "GameDetailController", "GameTestListController", "GroupDetailExitChildController",
        "GroupCreaateChildController", "GroupMemberManageViewController", "MyGroupController",
        "InviteFriendViewController", "SearchGroupController", "LabelController",
        "InviteFriendControllerNew", "PartTimeJobController", "PartTimeJobDetailController",
        "CreditsManagerController", "CreditsHelpInfoController", "ActiveMainPageController",
        "ActiveListController", "ChangePasswordViewController", "ProfileSettingsViewController",
        "ChatRoomViewController", "PicManageController", "SpaceJournalViewController",
        "SearchResultController", "CampusSpaceController", "RankContainerController",
        "VisitorContainerController", "WriteCommentController", "WriteSpaceController",
        "WriteSignatureController", "SettingViewController", "RegisterController",
        "FindFriendController"};
    for (std::string_view cls : kOthers) {
      std::string name(cls);
      for (std::string_view ending : {"ViewController", "ViewContorller", "Controller"}) {
        if (name.size() > ending.size() && name.ends_with(ending)) {
          name.erase(name.size() - ending.size());
          break;
        }
      }
      names.emplace(std::string(cls), name);
    }
    return names;
  }();
  auto it = kNames.find(className);
  if (it == kNames.end()) return std::nullopt;
  return it->second;
}
