// One topic's wall of the youth-games campaign: the topic's posts, newest first, in pages of
// 20 as a two-column waterfall, each fetched page kept as a numbered page file; a "show"
// button on the bar opens the campaign's posting menu for the topic, and the user's new post
// of the topic appears at the top at once.
//
// Paging, the page files and the waterfall are NovelNewsPageController's. This screen names
// the requests (500001 newest, 500002 older), the fragment of their URL by which its replies
// are known ("campus/myspace/homepage/<page>": a reply for another topic is ignored), and the
// folder: Caches/"green_olympic"/<user id>/0/<page> below the Library folder, for a plain user
// id only. The page counters are the screen's own: two walls never number each other's files.
//
// Opened by the campaign board with initWithType (topic 0 to 4); the first page is asked for at
// once, before the view loads.
#pragma once

#include <memory>
#include <string>

#include "UI/NovelThings/Controllers/NovelNewsPageController.h"

class CampaignPostMenu;
class News;
class ShowMainPageController;
namespace ui {
class Button;
}

class GreenOlympicPageController : public NovelNewsPageController {
  BASE_DECLARE_CLASS(GreenOlympicPageController)

 public:
  static constexpr const char* kFolder = "green_olympic";
  static constexpr const char* kShowPicture = "green_olympic_show_new";
  static constexpr const char* kShowPressedPicture = "green_olympic_show_new_focus";
  static constexpr int kPageLimit = 20;
  static constexpr int kPageFamily = 0;

  GreenOlympicPageController();
  ~GreenOlympicPageController() override;

  void initWithType(int topic);
  // {"type": topic}.
  void initWithJS(const base::Value& argument) override;

  int tagType() const { return tagType_; }
  int mainPageType() const { return mainPageType_; }
  int uploadPlace() const { return uploadPlace_; }
  const std::shared_ptr<ui::Button>& showBtn() const { return showBtn_; }
  const std::shared_ptr<CampaignPostMenu>& postMenu() const { return postMenu_; }
  std::shared_ptr<ShowMainPageController> willShowCtr() const;

  // The post message type of a homepage number: 20 to 24 give 6201 to 6205, any other 0.
  static int convertTypeToMessageType(int page);
  // The tile record of a post the user has just published (the reply's "spacemessage").
  static std::shared_ptr<News> parsePersonSpaceData(const base::Value& post);

  // ---- hooks of the page ----
  void doRequestLatestData() override;
  void doRequestMoreData() override;
  std::string checkTag() const override;
  std::string folderPath() const override;
  // The bar gets the show button instead of the refresh icon.
  void createUpdateButton() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  void pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) override;

  // ---- posting ----
  void clickShowBtn();
  void handleShowMainPageWithIndex(int choice);

 private:
  void markCampaignItems();
  std::string pagePath() const;

  int tagType_ = 0;
  int mainPageType_ = 0;
  int uploadPlace_ = 0;
  std::shared_ptr<ui::Button> showBtn_;
  std::shared_ptr<CampaignPostMenu> postMenu_;
};
