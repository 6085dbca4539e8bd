// The screen that opens anybody's personal space, one's own included: a frame around one child
// screen, the space page (SpaceViewController). It chooses the student record the page shows
// (the session's own record for one's own space, else a stored profile when there is one, else
// the caller's record), asks at once for the student's profile (700476) and live counters
// (700477), and once a fresh profile has been stored and read back (700032) asks for the
// photo wall (700475) and tells the page to refresh. The photo-wall reply is handed on to be
// stored (700174); every other result is left to the page, the root and other screens.
//
// Screens and web pages open it by class name; the argument (initWithJS) is the student as
// a record or in the server's format, alone or under "student"; without one (the grid's "我的
// 空间") it shows one's own space.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class DMStudent;
class SpaceViewController;

class SpaceContainerController : public TabrinContainerController {
  BASE_DECLARE_CLASS(SpaceContainerController)

 public:
  static constexpr int kPhotoWallMessageType = 1603;

  SpaceContainerController();
  ~SpaceContainerController() override;

  // One's own space.
  void init();
  void initWithStudent(const std::shared_ptr<DMStudent>& student);
  void initWithJS(const base::Value& argument) override;
  void sendSpaceRequest();

  void setUpTabrinContainer() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  // A guest may not open it from a web page.
  unsigned needCondition() const override { return 1; }
  bool shouldAutorotateToInterfaceOrientation(int orientation) const;

  const std::shared_ptr<DMStudent>& student() const { return student_; }
  void setStudent(std::shared_ptr<DMStudent> student) { student_ = std::move(student); }
  const std::shared_ptr<SpaceViewController>& spacecontroller() const { return spacecontroller_; }
  bool haveRequestProfile() const { return haveRequestProfile_; }
  bool isUserMainItem() const { return isUserMainItem_; }

 private:
  std::shared_ptr<DMStudent> student_;
  std::shared_ptr<SpaceViewController> spacecontroller_;
  bool haveRequestProfile_ = false;
  bool isUserMainItem_ = false;
  bool initialised_ = false;
};
