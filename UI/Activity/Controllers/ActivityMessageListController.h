// The posts one member published into one activity (message type 1707 of the activity's
// group), as a waterfall page of post tiles. The page's paging, page files and reply handling
// are NovelNewsPageController's; this screen gives the member's requests and the fragment of
// their URL, the page folder (one per member: members of one activity never share page files),
// the Show button of the user's own list with its menu of post kinds, the user's new posts at
// the top, and what a tap on a tile opens.
//
// Opened by name with {"messageType", "userID", "groupID", "title"}: the first page is asked
// for at once, before the screen shows.
#pragma once

#include <memory>
#include <string>

#include "UI/NovelThings/Controllers/NovelNewsPageController.h"

class PanMenu;

class ActivityMessageListController : public NovelNewsPageController {
  BASE_DECLARE_CLASS(ActivityMessageListController)

 public:
  static constexpr int kPageLimit = 20;
  static constexpr const char* kShowPicture = "navibar_activity_show";
  static constexpr const char* kShowMenuTitle = "Show帖";

  ActivityMessageListController();
  ~ActivityMessageListController() override;

  void initWithMessageType(int messageType, const std::string& userID, const std::string& groupID);
  void initWithJS(const base::Value& argument) override;

  const std::string& userID() const { return userID_; }
  const std::string& groupID() const { return groupID_; }
  bool isOwnList() const;

  // ---- hooks of the page ----
  void doRequestLatestData() override;
  void doRequestMoreData() override;
  std::string checkTag() const override;
  std::string folderPath() const override;
  void createUpdateButton() override;
  void setUpTabrinContainer() override;

  bool handleMessage(int type, int result, base::Value arg) override;
  void didSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;

  // ---- the Show menu ----
  void actionShow();
  void showMainWithType(int type, const std::string& title);
  const std::shared_ptr<PanMenu>& panMenu() const { return panMenu_; }

 private:
  std::string pagePath() const;

  std::string userID_;
  std::string groupID_;
  std::shared_ptr<PanMenu> panMenu_;
};
