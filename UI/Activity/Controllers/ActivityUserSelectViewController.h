// ActivityUserSelectViewController: the users who signed up for an activity (type 0) or its
// players (type 1), as the activity user store keeps them. In select mode the organiser ticks
// one user for a result category, and the delegate receives the choice.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"

class ActivityUser;
class DMActivity;

// What the result rankings do with the user picked for a category.
class ActivityUserSelectDelegate {
 public:
  virtual ~ActivityUserSelectDelegate() = default;
  virtual void selectActivityUser(std::shared_ptr<ActivityUser> user, const std::string& catagoryID) = 0;
};

class ActivityUserSelectViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(ActivityUserSelectViewController)

 public:
  ActivityUserSelectViewController();
  ~ActivityUserSelectViewController() override;

  // Select mode, sign-ups first.
  void initWithActivity(std::shared_ptr<DMActivity> activity);
  void initWithActivity(std::shared_ptr<DMActivity> activity, int userType, bool selectMode);
  // Opened by name: {"activity": a DMActivity, "userType": 0 or 1, "selectMode": bool}.
  void initWithJS(const base::Value& argument) override;

  // Set by the opener before pushing the screen in select mode.
  void setDelegate(std::weak_ptr<ActivityUserSelectDelegate> delegate) { delegate_ = std::move(delegate); }
  ActivityUserSelectDelegate* delegate() const { return delegate_.lock().get(); }
  void setCatagoryId(std::string catagoryId) { catagory_id_ = std::move(catagoryId); }
  const std::string& catagoryId() const { return catagory_id_; }

  void setUpTabrinContainer() override;

  int userType() const { return userType_; }
  bool selectMode() const { return selectMode_; }
  const std::shared_ptr<DMActivity>& activity() const { return activity_; }

 private:
  std::shared_ptr<DMActivity> activity_;
  int userType_ = 0;
  bool selectMode_ = false;
  std::weak_ptr<ActivityUserSelectDelegate> delegate_;
  std::string catagory_id_;
};
