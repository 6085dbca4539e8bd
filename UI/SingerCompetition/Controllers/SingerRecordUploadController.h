// SingerRecordUploadController: gives a contest screen its song. It shows the record-or-pick
// popup, runs the music-library picker and the export of a picked song, and turns the result
// into the song post of an enrolment record that it hands to its delegate. It sends no task
// message and uploads nothing; its owner keeps it as a child controller (so it can present the
// picker), sets the delegate and the post type, and calls showRecordView() when the user asks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ViewController.h"
#include "Platform/Media/MusicLibrary.h"
#include "UI/SingerCompetition/Views/SingerRecordViewDelegate.h"
#include "UI/Space/Controllers/MusicPickerControllerDelegate.h"

class DMSingerEnrollInfo;
class SingerRecordUploadView;
namespace media {
class MusicExportSession;
}  // namespace media
namespace ui {
class ProgressHUD;
class View;
}  // namespace ui

class SingerRecordUploadControllerDelegage {
 public:
  virtual ~SingerRecordUploadControllerDelegage() = default;
  // The record now holds the song post in musicSpace (and music_name, music_duration).
  virtual void selectedTheEnrollInfo(const std::shared_ptr<DMSingerEnrollInfo>& enrollInfo) = 0;
};

class SingerRecordUploadController : public ui::ViewController,
                                     public SingerRecordViewDelegate,
                                     public MusicPickerControllerDelegate {
  BASE_DECLARE_CLASS(SingerRecordUploadController)

 public:
  static constexpr int kTypeUploadMusic = 0;  // "上传音乐": a song from the music library
  static constexpr int kTypeRecordSong = 1;   // "录制歌曲": sung into the recorder

  SingerRecordUploadController();
  ~SingerRecordUploadController() override;

  void initwithData(std::shared_ptr<DMSingerEnrollInfo> enrollInfo);
  void showRecordView(ui::View& parentView, int type);

  std::shared_ptr<SingerRecordUploadControllerDelegage> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SingerRecordUploadControllerDelegage> delegate) { delegate_ = std::move(delegate); }
  // 201 for a song of the singer contest (type 207), 211 for the sister contests' music.
  int spaceMessageType() const { return spaceMessageType_; }
  void setSpaceMessageType(int type) { spaceMessageType_ = type; }
  const std::shared_ptr<DMSingerEnrollInfo>& enrollInfo() const { return enrollInfo_; }
  void setEnrollInfo(std::shared_ptr<DMSingerEnrollInfo> info) { enrollInfo_ = std::move(info); }
  // The exported song's local path; empty until an export has completed.
  const std::string& uploadMusicPath() const { return uploadMusicPath_; }
  const std::shared_ptr<SingerRecordUploadView>& recordView() const { return recordView_; }

  static constexpr const char* kExportFolder = "Export";
  static constexpr const char* kNoSongText = "请选择歌曲";
  static constexpr const char* kExportFailedText = "%@ 导出失败";

  // SingerRecordViewDelegate
  void didRecordFinish(const std::string& path, float seconds, const std::string& name) override;
  void selectedMusicWithName(const std::string& name) override;
  void openMusiceLibrary() override;
  // The library's second half, a turn after the overlay shows.
  void openMusiceLibraryAfter();
  // The picked song in the current popup's name field and music circle.
  void showMusiceName();
  // Copies the song into the "Export" folder under its own id (once: a song exported before
  // is reused); uploadMusicPath() names the copy only once it is whole.
  void exportMusic(const media::MusicLibrary::Item& song);
  // MusicPickerControllerDelegate
  void didPickMediaItems(MusicPickerController& picker, const std::vector<media::MusicLibrary::Item>& items) override;
  void mediaPickerDidCancel(MusicPickerController& picker) override;

  // The path an export of the song takes.
  static std::string exportPathForSong(const media::MusicLibrary::Item& song);
  const std::shared_ptr<ui::ProgressHUD>& progress() const { return progress_; }

 protected:
  std::weak_ptr<SingerRecordUploadControllerDelegage> delegate_;
  std::shared_ptr<DMSingerEnrollInfo> enrollInfo_;
  std::string uploadMusicPath_;
  std::shared_ptr<SingerRecordUploadView> recordView_;
  int spaceMessageType_ = 201;

 private:
  std::shared_ptr<SingerRecordUploadController> self();
  // The song post of one file, into the record, and on to the delegate.
  void deliver(const std::string& path, float seconds, const std::string& name);
  void exportEnded(const std::string& path, double seconds, const std::string& title, const std::string& shownName,
                   bool completed);
  // The popup's backdrop fades back in after the picker.
  void showBackdrop();

  std::shared_ptr<ui::ProgressHUD> progress_;
  std::shared_ptr<media::MusicExportSession> export_;
  // The exported song's title, offered as its name.
  std::string uploadMusicTitle_;
};
