// The works list of a contestant's page (slot 0): the player's songs, photos and videos as a
// timeline, newest upload first. Any viewer plays songs, opens photos and videos full screen,
// likes and forwards works; on the contestant's own page the rows delete (after a question)
// and, in the singer contest, a song row opens a bubble to make it the title song.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertView.h"
#include "UI/SingerCompetition/Controllers/SingerDetailTabController.h"
#include "UI/SingerCompetition/Views/TelecomWorkCell.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"

class ContentInfo;
class DMPersonalSpace;
namespace ui {
class ProgressHUD;
}

class TelecomWorkListTabController : public SingerDetailTabController,
                                     public TelecomWorkCellDelegate,
                                     public WeiboDataSource,
                                     public ui::AlertViewDelegate {
  BASE_DECLARE_CLASS(TelecomWorkListTabController)

 public:
  static constexpr int kPageLimit = 24;
  static constexpr int kShareTextFlag = 7;
  static constexpr const char* kOwnEmptyText = "你暂时还没有上传作品哦";
  static constexpr const char* kOtherEmptyText = "Ta暂时还没有上传作品哦";
  static constexpr const char* kAlreadyMainToast = "这首歌已经是主打歌了~~";
  static constexpr const char* kMainNotDeletableToast = "这首歌是主打歌，不可以删除！";
  static constexpr const char* kDeleteQuestion = "确定要删除这个作品吗？";
  static constexpr const char* kDeleteCancel = "取消";
  static constexpr const char* kDeleteConfirm = "删除";

  // A page of works as the server sends it: {"myspace": {"messages": [...], "all": bool}}.
  struct WorksPage {
    bool wellFormed = false;  // "myspace" a dictionary whose "messages" is a list
    bool all = false;         // the list has ended
    std::vector<std::shared_ptr<DMPersonalSpace>> works;  // the dictionaries of the list, in order
  };
  static WorksPage parseWorksPage(const base::Value& reply);

  TelecomWorkListTabController();
  ~TelecomWorkListTabController() override;

  void initWithDetailController(const std::shared_ptr<SingerDetailViewController>& page) override;

  void requestTabData() override;
  void requestTabDataBefore() override;
  double heightForDataCellAtIndexPath(const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::TableViewCell> dataCellForIndexPath(const ui::IndexPath& indexPath) override;
  void didSelectAtDataCellAtIndexPath(const ui::IndexPath& indexPath) override;
  std::optional<std::string> dataEmptyString() const override;

  void expandAtIndexPath(const ui::IndexPath& indexPath);
  std::optional<ui::IndexPath> indexPathForCell(const TelecomWorkCell& cell) const;
  void doShare();
  bool checkURL(const base::Value& reply) const;
  void updateWithData(const base::Value& works);
  bool handleMessage(int type, int result, base::Value arg) override;

  // TelecomWorkCellDelegate
  void didPressLoveButton(TelecomWorkCell& cell) override;
  void didPressForwardButton(TelecomWorkCell& cell) override;
  void didPressExpandButton(TelecomWorkCell& cell) override;
  void didPressMainSongButton(TelecomWorkCell& cell) override;
  void didPressDeleteButton(TelecomWorkCell& cell) override;

  // The delete question.
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // WeiboDataSource
  std::shared_ptr<ShareObject> shareObject() override;
  std::string shareTextWithAttachment(const ContentInfo* attachment) const;
  bool ignoreSignText() override { return true; }
  base::Value tabrinShareObject() override { return base::Value(); }
  std::string tabrinShareURL() override { return {}; }
  int tabrinShareMessageType() override { return 0; }
  void shareToCampusSpace() override;
  void shareToPersonalSpace() override;

  int selectedIndex() const { return selectedIndex_; }
  const std::shared_ptr<DMPersonalSpace>& forwardSpace() const { return forwardSpace_; }
  void setForwardSpace(std::shared_ptr<DMPersonalSpace> space) { forwardSpace_ = std::move(space); }
  const std::optional<std::string>& shareText() const { return shareText_; }
  void setShareText(std::optional<std::string> text) { shareText_ = std::move(text); }
  ui::ProgressHUD* progress() const { return progress_.get(); }
  // The work waiting for the delete question's answer.
  const std::shared_ptr<DMPersonalSpace>& pendingDelete() const { return pendingDelete_; }

 private:
  std::string worksURL(bool older) const;
  std::shared_ptr<DMPersonalSpace> workAt(std::size_t row) const;
  std::shared_ptr<DMPersonalSpace> workOf(const TelecomWorkCell& cell) const;
  bool isMainSong(const DMPersonalSpace& work) const;
  void sendDelete(const std::shared_ptr<DMPersonalSpace>& work);
  void showProgress();

  int selectedIndex_ = -1;
  std::shared_ptr<ui::ProgressHUD> progress_;
  std::shared_ptr<DMPersonalSpace> forwardSpace_;
  std::optional<std::string> shareText_;
  std::shared_ptr<DMPersonalSpace> pendingDelete_;
  std::shared_ptr<ui::AlertView> deleteAlert_;
};
