// PostBrowserController: the one screen through which the program opens a single post full
// screen. It is given one item (a space post of any kind, a topic, a post sharing a link, or a
// news item), picks the detail page that shows it, the title ("话题详情" for a topic, else
// "帖子详情") and the right-hand item of its bar ("分享" for a topic; a delete item only for a
// post the user published into somebody else's space that is not the campus hall).
//
// Opening one (callers go by class name):
//   browser->initWithJS({"messageData": the record, "usedForType": integer,
//                        "isInSpecialArea": bool});
// A "title" the caller adds is ignored: the browser sets its own.
//
// The contract with its child pages. Each page class registers itself under its name in the
// class registry, derives from BaseViewController (and TabrinChildViewProtocol, to be laid out
// in the content area), and takes its item through initWithJS with exactly
//   {"messageData": the record, "usedForType": integer, "isInSpecialArea": bool}
// right after its creation, before its view loads:
//   - a DMNews                                  -> "ItemedNewsDetailChildController"
//   - a topic (DMTopic, or a post of type 15)   -> "ItemedSpaceDetailChildController"
//   - a DMPersonalSpace with "extendInfo.shareLink" -> "ShareLinkDetailChildController"
//   - any other DMPersonalSpace (or descendant) -> "ItemedSpaceDetailChildController"
// The space page makes the publisher's record from the post itself (publisherInfo) and uses no
// group id. A page class that is not registered, like an item of any other kind, is logged and
// leaves the screen with its title and back item only.
//
// Deleting: only a press of "是的" in the confirmation sends 200012 with the post, straight on
// the bus (so leaving the screen does not cancel it); "不！" and every other way the alert can
// go away send nothing. The space page pops the browser when the delete succeeds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class PostBrowserController : public TabrinContainerController, public ui::AlertViewDelegate {
  BASE_DECLARE_CLASS(PostBrowserController)

 public:
  static constexpr const char* kNewsPageClass = "ItemedNewsDetailChildController";
  static constexpr const char* kSpacePageClass = "ItemedSpaceDetailChildController";
  static constexpr const char* kShareLinkPageClass = "ShareLinkDetailChildController";
  static constexpr const char* kTopicTitle = "话题详情";
  static constexpr const char* kPostTitle = "帖子详情";
  static constexpr const char* kShareTitle = "分享";
  static constexpr const char* kDeleteImage = "space_delete";
  static constexpr const char* kDeleteQuestion = "您确定删除吗？";
  static constexpr const char* kDeleteYes = "是的";
  static constexpr const char* kDeleteNo = "不！";
  static constexpr int kTopicMessageType = 15;
  static constexpr int kCampusHallSpaceType = 4;

  PostBrowserController();
  ~PostBrowserController() override;

  // Keeps the item (any object value); nothing else happens until the view loads.
  void initWithMessageData(base::Value data);
  // {"messageData", "usedForType", "isInSpecialArea"} (see above).
  void initWithJS(const base::Value& argument) override;

  const base::Value& data() const { return data_; }
  std::int32_t usedForType() const { return usedForType_; }
  void setUsedForType(std::int32_t type) { usedForType_ = type; }
  bool isInSpecialArea() const { return isInSpecialArea_; }
  void setIsInSpecialArea(bool inArea) { isInSpecialArea_ = inArea; }

  // A DMTopic, or a space post whose message type is 15.
  bool isTopicDetail() const;
  // The delete item's rule: a personal-space post (or descendant) the current user published
  // into a space that is not theirs and not the campus hall.
  bool showsDeleteItem() const;
  // The class name of the page that shows the item; null for an item of any other kind.
  static const char* childPageClassFor(const base::Value& data);
  // The argument the child page gets through initWithJS.
  base::Value childPageArgument() const;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  // The topic's "分享": the space page's share pad; nothing while another page is shown.
  void actionShare();
  // The delete item: asks for confirmation.
  bool handleTabrinBarActionNormalItem(TabrinBarActionItem& item) override;
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // Tests show pages of their own: each page name maps to the class name looked up instead (an
  // empty map restores the real pages). Main thread.
  static void setPageClassNamesForTesting(std::map<std::string, std::string> names);

  // The confirmation while it is up (null otherwise).
  std::shared_ptr<ui::AlertView> deleteAlert() const { return deleteAlert_.lock(); }

 private:
  void presentChildPage();

  base::Value data_;
  std::int32_t usedForType_ = 0;
  bool isInSpecialArea_ = false;
  std::weak_ptr<ui::AlertView> deleteAlert_;
};
