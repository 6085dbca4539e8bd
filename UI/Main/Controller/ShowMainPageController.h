// The show-post composer: one screen that writes a Show post for the home page, a new duel or
// the answer to one, a post into a campus activity or a campaign topic, and a theater video.
// The caller's options pick the kind of post and where it goes; the screen gathers text on
// letter paper, photos, a song exported from the music folder, a recorded clip, a video with
// its cover, a tag (or a duel's bet) and mentioned friends, checks them, builds the post and
// sends it with one task message, then closes. The upload and its outcome belong to the
// handlers and the root.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Media/MusicLibrary.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Common/Views/PageScanAndAddViewDelgate.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/Group/InviteFriendDelegate.h"
#include "UI/Main/View/LetterPaperView.h"
#include "UI/Main/View/MainPageTagView.h"
#include "UI/Main/View/RecordBox.h"
#include "UI/Main/View/VideoCoverView.h"
#include "UI/Space/Controllers/MusicPickerControllerDelegate.h"

namespace base {
class Timer;
}  // namespace base
namespace media {
class MusicExportSession;
}
namespace ui {
class Button;
class ImageView;
class Label;
class PlaceholderTextView;
class ScrollView;
class View;
}  // namespace ui
class ContentInfo;
class DMFriend;
class DMLetterPager;
class DMSpace;
class FileData;
class PageScanAndAddView;
class TabrinImagedLabel;
class TextView;

class ShowMainPageController : public TabrinContainerController,
                               public RecordBoxDelegate,
                               public VideoCoverViewDelegate,
                               public PageScanAndAddViewDelgate,
                               public MainPageTagViewDelegate,
                               public MaskViewDelegate,
                               public InviteFriendDelegate,
                               public DLCImagePickerDelegate,
                               public MusicPickerControllerDelegate,
                               public LetterPaperViewDelegate,
                               public ui::TextViewDelegate,
                               public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(ShowMainPageController)

 public:
  // Kinds of post (showMainPageType).
  static constexpr int kPicture = 0;
  static constexpr int kMusic = 1;
  static constexpr int kVoice = 2;
  static constexpr int kVideo = 3;
  static constexpr int kText = 4;
  // Destinations (uploadPlace).
  static constexpr int kHomePage = 0;
  static constexpr int kDuel = 1;
  static constexpr int kTheater = 2;
  // What the music or voice slot shows (showAudioState).
  static constexpr int kSlotAddMusic = 0;
  static constexpr int kSlotExporting = 1;
  static constexpr int kSlotMusicReady = 2;
  static constexpr int kSlotVoice = 3;
  static constexpr int kDuelMessageType = 4000;
  static constexpr int kActivityMessageType = 1707;
  static constexpr int kPhotoSheet = 3001;
  static constexpr int kVideoSheet = 3002;
  static constexpr int kFriendButtonTag = 300;
  static constexpr const char* kNoRouteText = "这条帖子无处可发~";

  using LimitValidateBlock = std::function<bool(const std::string& text, const std::vector<std::shared_ptr<FileData>>& photos)>;

  // Every initialiser applies the defaults below first.
  ShowMainPageController();
  ~ShowMainPageController() override;
  void initWithFile(std::shared_ptr<FileData> file, int messageType = 0, int spaceType = 0, bool majorActivity = false);
  void initWithPKMessageID(const std::string& pkMessageId);
  void initWithMessageType(int messageType);
  // Opened by name: "showMainPageType", "uploadPlace", "tagType" (and the other options by
  // their names).
  void initWithJS(const base::Value& argument) override;
  unsigned needCondition() const override { return 1; }

  // ---- caller options ----
  int showMainPageType = kPicture;
  int uploadPlace = kHomePage;
  std::string pk_message_id;
  int tagType = 0;
  std::string tagId;
  bool labelBtnEnable = true;
  bool isOlympicActivity = false;
  std::string activity_groupId;
  std::string placeHolderStr;
  float sizeRatio = 0;
  bool onlyTakePhoto = false;
  bool isNotShowVoicieBtn = false;
  bool isNotShowTag = false;
  bool isNOtShowAtFriends = false;
  bool isNeedFillStudentInfo = false;
  LimitValidateBlock limitValidateBlock;
  std::string screenTitle;  // replaces the automatic title when set
  int MType = 0;
  int SType = 0;
  bool isMajorActiv = false;

  // ---- attachments ----
  std::shared_ptr<FileData> file;            // a picture handed in, or a video post's cover
  std::shared_ptr<ContentInfo> fileContent;  // the recorded clip or the video
  std::string musicPath;
  int duration = 0;  // the song's whole seconds
  std::vector<std::shared_ptr<DMFriend>> atFrindsArr;
  std::shared_ptr<DMLetterPager> letterPagerName;
  int betScore = 1000;
  int showAudioState = -1;

  // ---- screen ----
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void didMoveToParentViewController(ui::ViewController* parent) override;
  bool handleMessage(int type, int result, base::Value arg) override;
  bool showVoiceButton() const;
  std::string navigationTitle() const;
  static std::string screenNameFor(int showMainPageType);

  // ---- layout ----
  void updateScorollContent();
  void updateScorollContentBefore();
  void showMusicViewInRect(const gfx::Rect& rect, int state);
  void allocPersonInfUI(double y);
  void allocAtAndTagUI(double y);
  void refreshAtView();
  void calculatelabelBtnFrameAndSetTiltle(const std::string& title);
  void layoutBtnsViews(const std::vector<ui::View*>& views, const gfx::EdgeInsets& edge);
  void showTag();
  void didSelected(int index, MainPageTagView& view) override;
  // The text box of a text post on a paper whose top-left ornament is that high.
  static gfx::Rect textPostTextFrame(double width, double ornamentHeight);
  // The text box `least` moved down, its bottom kept, until its text's lines (of that height,
  // below the box's inset) end on the rules of a paper laid at `paperTop` whose first rule ends
  // `firstRule` below the paper's top and the next ones a line apart; unmoved without rules.
  static gfx::Rect textFrameOnRules(const gfx::Rect& least, double paperTop, double firstRule, double lineHeight);
  // The mention area's height for that many friends (0 when none).
  static double mentionAreaHeight(std::size_t friends);
  // The scroll area's height while the keyboard is up.
  static double editingScrollHeight(double panelHeight, double keyboardHeight);
  // The keyboard: shown with its height, hidden.
  void showKeyboard(double keyboardHeight);
  void dismissKeyboard();

  // ---- publishing ----
  void publishSpace();
  void publishVoice() override { publishSpace(); }
  void schoolDone();
  std::shared_ptr<DMSpace> generatePersonalSpaceWithContentMessage(const std::string& text,
                                                                   const std::vector<std::shared_ptr<FileData>>& files);
  std::vector<std::shared_ptr<FileData>> photoList() const;
  void convertMTypeByTagId(int tagId);

  // ---- photos and video ----
  void showAlertIfNeccessary();
  void openCameral() override;
  void showPhotoPickAlertWithTag(int tag);
  void showVideoPickAlertWithTag(int tag);
  void showAlertWithTitles(const std::vector<std::string>& titles, int tag);
  void passSyncFile(const std::string& path, int type, float seconds) override;
  void passPickedPhotoList(const std::vector<std::string>& paths) override;
  static std::shared_ptr<gfx::Image> makeThumb(const std::string& path);
  void actionAddVideoCover();
  void updateVideoCover();
  void addVideoForView(VideoCoverView& view) override;
  void playVideoForView(VideoCoverView& view) override;

  // ---- music ----
  static constexpr const char* kMusicErrorTitle = "异常";
  static constexpr const char* kMusicErrorText = "访问音乐库出错";
  // What an opener does for a music post right after pushing the composer: presents the music
  // picker over `presenter`, with the composer as its delegate, so that cancelling it closes the
  // composer. Without a music library it says so and the composer stays open without a song.
  static void presentMusicPickerFromOpener(BaseViewController& presenter,
                                           const std::shared_ptr<ShowMainPageController>& composer);
  void addMusic();
  void didPickMediaItems(MusicPickerController& picker, const std::vector<media::MusicLibrary::Item>& items) override;
  void mediaPickerDidCancel(MusicPickerController& picker) override;
  void exportMusic(const media::MusicLibrary::Item& item);
  void actionDeleteMusic();
  // The export's progress timer: started with an export, stopped when it ends or is let go of.
  void stopTimer();
  // One tick of it: the exporting slot shows how much of the song has been copied.
  void showExportProgress();
  static constexpr double kExportProgressInterval = 0.1;
  const std::shared_ptr<base::Timer>& exportTimer() const { return timer_; }
  void setEnabled(bool enabled);
  bool audioLibraryPresented = false;
  const std::shared_ptr<media::MusicExportSession>& exportJob() const { return exporter_; }

  // ---- voice, bet, friends, letter paper ----
  using RecordBoxDelegate::didRecordFinish;
  void didRecordFinish(const std::string& path, float seconds) override;
  void actionDeleteVoice();
  void showBetAlert();
  void okClick(const base::Value& data, MaskView& view) override;
  void addAtFriends();
  void confirmInviteFriend(const base::Value& dic) override;
  void removeFriend(int tag);
  void selectXinZi();
  void selectPaper(DMLetterPager& paper) override;
  bool shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range, const std::string& replacement) override;
  void textViewDidBeginEditing(ui::TextView& view) override;
  void textViewDidEndEditing(ui::TextView& view) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void endEditing();
  // A tap on the scroll area ends typing; touches on controls and on the text box are theirs.
  void actionTap() { endEditing(); }
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  // ---- views ----
  const std::shared_ptr<ui::ScrollView>& bgScrollView() const { return bgScrollView_; }
  const std::shared_ptr<ui::PlaceholderTextView>& titleView() const { return titleView_; }
  const std::shared_ptr<TextView>& titleViewBg() const { return titleViewBg_; }
  const std::shared_ptr<LetterPaperView>& mpaperview() const { return mpaperview_; }
  const std::shared_ptr<ui::Button>& xinZiBtn() const { return xinZiBtn_; }
  const std::shared_ptr<PageScanAndAddView>& scanView() const { return scanView_; }
  const std::shared_ptr<ui::Button>& videoCoverBtn() const { return videoCoverBtn_; }
  const std::shared_ptr<TabrinImagedLabel>& videoCoverLabel() const { return videoCoverLabel_; }
  const std::shared_ptr<VideoCoverView>& videoCoverView() const { return videoCoverView_; }
  const std::shared_ptr<ui::View>& musicView() const { return musicView_; }
  const std::shared_ptr<ui::ImageView>& avatar() const { return avatar_; }
  const std::shared_ptr<ui::Label>& line() const { return line_; }
  const std::shared_ptr<ui::Button>& atBtn() const { return atBtn_; }
  const std::shared_ptr<ui::Button>& labelBtn() const { return labelBtn_; }
  const std::shared_ptr<ui::ImageView>& atView() const { return atView_; }
  const std::shared_ptr<ui::Button>& btn() const { return btn_; }
  const std::shared_ptr<RecordBox>& recordBox() const { return recordBox_; }
  const std::shared_ptr<MainPageTagView>& tagView() const { return tagView_; }
  double scrollHeight() const { return scrollHeight_; }
  // The content panel's full room (its usable rectangle before a text post's panel is fitted to
  // what it holds).
  const gfx::Rect& panelArea() const { return panelArea_; }

 private:
  void applyDefaults();
  std::shared_ptr<ShowMainPageController> selfPtr();
  double scrollWidth() const;
  std::string text() const;
  bool checkKind(const std::string& text, const std::vector<std::shared_ptr<FileData>>& photos);
  void closeScreen();
  void addToStrip(std::shared_ptr<FileData> data);
  void musicExportDidEnd(const std::shared_ptr<media::MusicExportSession>& job);
  void cancelExport();
  std::string activityURL() const;
  std::shared_ptr<ui::Button> smallButton(const gfx::Rect& frame, double fontSize, const std::string& title);
  std::shared_ptr<ui::ImageView> mentionArea(const gfx::Rect& frame);

  std::shared_ptr<ui::ScrollView> bgScrollView_;
  std::shared_ptr<ui::PlaceholderTextView> titleView_;
  std::shared_ptr<TextView> titleViewBg_;
  std::shared_ptr<LetterPaperView> mpaperview_;
  std::shared_ptr<ui::Button> xinZiBtn_;
  std::shared_ptr<PageScanAndAddView> scanView_;
  std::shared_ptr<ui::Button> videoCoverBtn_;
  std::shared_ptr<TabrinImagedLabel> videoCoverLabel_;
  std::shared_ptr<VideoCoverView> videoCoverView_;
  std::shared_ptr<ui::View> musicView_;
  std::shared_ptr<ui::ImageView> avatar_;
  std::shared_ptr<ui::Label> name_;
  std::shared_ptr<ui::Label> time_;
  std::shared_ptr<ui::Label> line_;
  std::shared_ptr<ui::Button> atBtn_;
  std::shared_ptr<ui::Button> labelBtn_;
  std::shared_ptr<ui::ImageView> atView_;
  std::shared_ptr<ui::Button> btn_;
  std::shared_ptr<RecordBox> recordBox_;
  std::shared_ptr<MainPageTagView> tagView_;
  std::shared_ptr<media::MusicExportSession> exporter_;
  std::shared_ptr<base::Timer> timer_;
  std::shared_ptr<DMSpace> mspace_;
  // A text post's panel ends below what it holds rather than leave the screen an empty frame.
  void fitPanelToText();
  double scrollHeight_ = 0;
  gfx::Rect panelArea_;
  double panelHeight_ = 0;
  bool editing_ = false;
};
