// SingerRecordUploadController: gives a contest screen its song. It shows the record-or-pick
// popup, runs the music-library picker and the export of a picked song, and turns the result
// into the song post of an enrolment record that it hands to its delegate. It sends no task
// message and uploads nothing; its owner keeps it as a child controller (so it can present the
// picker), sets the delegate and the post type, and calls showRecordView() when the user asks.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/ViewController.h"

class DMSingerEnrollInfo;
class SingerRecordUploadView;
namespace ui {
class View;
}  // namespace ui

class SingerRecordUploadControllerDelegage {
 public:
  virtual ~SingerRecordUploadControllerDelegage() = default;
  // The record now holds the song post in musicSpace (and music_name, music_duration).
  virtual void selectedTheEnrollInfo(const std::shared_ptr<DMSingerEnrollInfo>& enrollInfo) = 0;
};

class SingerRecordUploadController : public ui::ViewController {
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

 protected:
  std::weak_ptr<SingerRecordUploadControllerDelegage> delegate_;
  std::shared_ptr<DMSingerEnrollInfo> enrollInfo_;
  std::string uploadMusicPath_;
  std::shared_ptr<SingerRecordUploadView> recordView_;
  int spaceMessageType_ = 201;
};
