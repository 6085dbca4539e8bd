/*
 * Hosts a student's space inside the tabbed container, choosing whose record to show and keeping
 * it fresh from the server. The ways of initialising lead to initWithStudent, which settles
 * student_ and then sends the profile and realtime requests. setUpTabrinContainer builds the child
 * page from student_, so a record must be chosen by then. Replies come through handleMessage,
 * which updates student_ from the stored row and tells the child to refresh.
 */
#include "UI/Space/Controllers/SpaceContainerController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ViewController.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/SpaceViewController.h"

BASE_REGISTER_CLASS(SpaceContainerController, TabrinContainerController)

SpaceContainerController::SpaceContainerController() = default;
SpaceContainerController::~SpaceContainerController() = default;

void SpaceContainerController::init() { initWithStudent(DMStudent::currentStudent()); }

void SpaceContainerController::initWithJS(const base::Value& argument) {
  // Callers hand the student alone or under "student", as a record or in the server's format.
  base::Value given = argument;
  if (argument.isDictionary() && argument["student"].isPresent()) given = argument["student"];
  // A ready record is used as it is; a dictionary is converted below; anything else ends in init()
  // and shows one's own space.
  if (auto record = given.objectAs<DMStudent>()) {
    initWithStudent(record);
    return;
  }
  if (given.isDictionary()) {
    auto record = base::make<DMStudent>();
    record->convertFromDic(given);
    // A link of the home names the user by "user_id", not by the server's "id".
    if (record->user_id.empty() && given["user_id"].isPresent()) record->user_id = given["user_id"].description();
    // For {"student": {"user_id": "42"}} the conversion finds no "id", the fallback supplies "42",
    // and that user's space opens. A dictionary with neither key falls through to init().
    if (!record->user_id.empty()) {
      initWithStudent(record);
      return;
    }
  }
  init();
}

// A null student means the current one.
void SpaceContainerController::initWithStudent(const std::shared_ptr<DMStudent>& given) {
  auto own = DMStudent::currentStudent();
  auto student = given ? given : own;
  // Compares pointers, whereas the next test compares ids: a separate record carrying one's own id
  // gives false here but still ends up using the current student's record.
  isUserMainItem_ = student == own;
  if (own && student->user_id == own->user_id) {
    student_ = own;
  } else {
    student_ = student;
    // For someone else, a stored row takes precedence over the record passed in, which stays only
    // when the store has none.
    const base::Value rows = sendMessageSync(kTaskMsgReadStudent, base::Value(student->user_id));
    if (rows.isArray() && rows.count() > 0) {
      auto stored = base::make<DMStudent>();
      stored->convertFromDBDic(rows[0]);
      student_ = stored;
    }
  }
  // Keeps setUpTabrinContainer() from calling init() and replacing the chosen student with the
  // current one.
  initialised_ = true;
  haveRequestProfile_ = false;
  sendSpaceRequest();
}

// One's own profile is asked for without an id, at /campus/student; user 42's is at
// /campus/student/42. The realtime path carries the id in both cases.
void SpaceContainerController::sendSpaceRequest() {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  const std::string them = student_ ? student_->user_id : me;
  if (them == me) {
    sendMessage(kTaskMsgUserStudentProfile, base::Value(ApiURL::user("/campus/student")));
  } else {
    sendMessage(kTaskMsgUserStudentProfile, base::Value(ApiURL::user("/campus/student/%@", {them})));
  }
  sendMessage(kTaskMsgStudentRealtimeInfo, base::Value(ApiURL::user("/campus/student/%@/realtime", {them})));
}

void SpaceContainerController::setUpTabrinContainer() {
  // Pushed without an argument (the grid's own space): one's own space.
  if (!initialised_) init();
  // The back item in every case, also when opened from the main page (which asks for home).
  setNavibarLeftItemType(kLeftItemBack);
  TabrinContainerController::setUpTabrinContainer();
  spacecontroller_ = base::make<SpaceViewController>(student_);
  auto item = TabrinBarNavChildItem::tabrinBarItemWithChildController(spacecontroller_);
  auto navigation = tabrinNavigationItem();
  // Decided by id, not by isUserMainItem_. One's own space gets the tab images, another's gets a
  // title with the name and no separator.
  const bool mine = student_->user_id == CampusSingleton::sharedInstance()->currentUserID();
  if (mine) {
    item->setImage(gfx::Image::named("navibar_space"));
    item->setHighlightedImage(gfx::Image::named("navibar_space_touch"));
  } else {
    item->setImage(nullptr);
    item->setHighlightedImage(nullptr);
    navigation->setShowSeperator(false);
  }
  navigation->setRightBarItems({item});
  navigation->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  if (!mine) {
    const std::string title = base::format("%@的空间", student_->displayName());
    navigation->setTitle(title);
    setTitle(title);
  }
}

bool SpaceContainerController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgUserStudentProfile:
      // Whatever the answer: the root stores a success (700040) and reads it back (700032).
      haveRequestProfile_ = true;
      return false;
    case kTaskMsgReadStudentAsync: {
      if (result != 0 || !arg.isArray() || arg.count() == 0 || !student_) return false;
      // The last row of the answer is the one applied. When the record reports false, neither the
      // photo wall request nor the refresh follows.
      if (!student_->updateFromDBDic(arg[arg.count() - 1])) return false;
      // Holds the photo wall back until the profile request has been answered; an earlier
      // read-back only refreshes the page. The flag is not cleared here, so later read-backs that
      // update the record ask for the wall again.
      if (haveRequestProfile_) {
        sendMessage(kTaskMsgUserPhotoWallPosts,
                    base::Value(ApiURL::user("/campus/myspace/%@/personal/%@?after=1&limit=500",
                                             {student_->user_id, std::to_string(kPhotoWallMessageType)})));
      }
      // The requests go out during initialisation, so an answer can arrive before
      // setUpTabrinContainer() has made the child.
      if (spacecontroller_) spacecontroller_->refreshProfile();
      return false;
    }
    case kTaskMsgUserPhotoWallPosts:
      // Stored as it came; the store step ignores a reply without a photo wall.
      Global::sendMessage(kTaskMsgSavePhotoWall, arg);
      return true;
    default:
      return false;
  }
}

bool SpaceContainerController::shouldAutorotateToInterfaceOrientation(int orientation) const {
  return orientation == ui::kInterfaceOrientationPortrait;
}
