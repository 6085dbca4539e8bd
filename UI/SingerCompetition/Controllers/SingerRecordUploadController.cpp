/*
 * Two routes lead to the same end: a finished recording and a named library song both pass through
 * deliver(), which fills the enrolment record and tells the delegate. The library route runs in
 * stages, from the overlay and the picker to exportMusic() and exportEnded(), and the song is
 * delivered only when the popup later calls selectedMusicWithName(). uploadMusicPath_ links those
 * stages, and while it is empty no song counts as ready. The later turns and completions hold weak
 * pointers, so they do nothing once their target is gone.
 */
#include "UI/SingerCompetition/Controllers/SingerRecordUploadController.h"

#include <cctype>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/Window.h"
#include "Platform/Media/MusicExportSession.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"
#include "UI/SingerCompetition/Views/SingerCircleMusicView.h"
#include "UI/SingerCompetition/Views/SingerRecordUploadView.h"
#include "UI/Space/Controllers/MusicPickerController.h"

BASE_REGISTER_CLASS(SingerRecordUploadController, ui::ViewController)

namespace {

// The extension of the song's own file, when it is one that may end a file name of ours.
std::string songUploadExtension(const std::string& path) {
  // A dot before the last slash belongs to a folder name: "/a.b/song" gives "", while
  // "/a.b/song.m4a" gives "m4a".
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  if (ext.empty() || ext.size() > 8) return {};
  // One character that is not a letter or digit drops the whole extension. The cast matters
  // because isalnum() is undefined for a negative char, which bytes of UTF-8 text can be.
  for (char c : ext)
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  return ext;
}

}  // namespace

SingerRecordUploadController::SingerRecordUploadController() = default;

// The popup is a subview of somebody else's view and may outlive this controller, so it is cut
// loose first. A running export is cancelled and the overlay taken down, since no later callback
// would do either.
SingerRecordUploadController::~SingerRecordUploadController() {
  if (recordView_) recordView_->setDelegate({});
  if (export_) export_->cancelExport();
  if (progress_) progress_->removeFromSuperview();
}

// Works only while a shared_ptr owns the controller; in a constructor or destructor
// shared_from_this() would throw.
std::shared_ptr<SingerRecordUploadController> SingerRecordUploadController::self() {
  return std::static_pointer_cast<SingerRecordUploadController>(shared_from_this());
}

// May be called again: the former overlay is removed before a new one is made. With no key window
// progress_ stays null, which is why each use of it is tested.
void SingerRecordUploadController::initwithData(std::shared_ptr<DMSingerEnrollInfo> enrollInfo) {
  enrollInfo_ = std::move(enrollInfo);
  if (progress_) progress_->removeFromSuperview();
  progress_.reset();
  if (auto window = ui::Application::sharedApplication().keyWindow()) {
    progress_ = ui::ProgressHUD::create(window);
    progress_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  }
}

// The former popup loses its delegate before it is replaced, so its late events cannot reach this
// controller and be taken for those of the new one.
void SingerRecordUploadController::showRecordView(ui::View& parentView, int type) {
  if (recordView_) recordView_->setDelegate({});
  const gfx::Rect screen = gfx::Screen::bounds();
  recordView_ = SingerRecordUploadView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), type);
  parentView.addSubview(recordView_);
  recordView_->show();
  recordView_->setDelegate(std::weak_ptr<SingerRecordViewDelegate>(std::static_pointer_cast<SingerRecordViewDelegate>(self())));
}

// Changes the held record in place and hands out that same object. It does not set music_duration,
// so each caller's route must have stored it beforehand. The post type is read here, so
// setSpaceMessageType() has to come before the song is finished.
void SingerRecordUploadController::deliver(const std::string& path, float seconds, const std::string& name) {
  if (!enrollInfo_) return;
  auto file = FileData::create(FileData::kMusic, path, seconds);
  file->name = name;
  enrollInfo_->musicSpace = DMSingerEnrollInfo::generatePersonalSpaceWithContentMessage("", {file}, spaceMessageType_);
  enrollInfo_->music_name = name;
  if (auto d = delegate()) d->selectedTheEnrollInfo(enrollInfo_);
}

void SingerRecordUploadController::didRecordFinish(const std::string& path, float seconds, const std::string& name) {
  if (enrollInfo_) enrollInfo_->music_duration = seconds;
  deliver(path, seconds, name);
}

void SingerRecordUploadController::selectedMusicWithName(const std::string& name) {
  if (uploadMusicPath_.empty() || name.empty() || !enrollInfo_) {
    TabrinToast::show(kNoSongText);
    return;
  }
  // The length is read back from the record, where exportEnded() stored it. The name is the one
  // passed in, which need not be the song's title.
  deliver(uploadMusicPath_, static_cast<float>(enrollInfo_->music_duration), name);
}

void SingerRecordUploadController::openMusiceLibrary() {
  if (progress_) progress_->show(false);
  std::weak_ptr<SingerRecordUploadController> weak = self();
  base::MainLoop::current().post([weak] {
    if (auto me = weak.lock()) me->openMusiceLibraryAfter();
  });
}

void SingerRecordUploadController::openMusiceLibraryAfter() {
  // The popup's parent is made invisible, not removed, while the picker is up. Both picker
  // callbacks must therefore call showBackdrop(), or the popup would stay unseen.
  if (recordView_ && recordView_->superview()) recordView_->superview()->setAlpha(0);
  auto picker = base::make<MusicPickerController>();
  picker->setPickerDelegate(std::weak_ptr<MusicPickerControllerDelegate>(
      std::static_pointer_cast<MusicPickerControllerDelegate>(self())));
  std::weak_ptr<SingerRecordUploadController> weak = self();
  presentViewController(picker, true, [weak] {
    auto me = weak.lock();
    if (me && me->progress_) me->progress_->hide(true);
  });
}

void SingerRecordUploadController::showBackdrop() {
  if (!recordView_ || !recordView_->superview()) return;
  std::weak_ptr<SingerRecordUploadView> popup = recordView_;
  ui::View::animate(0.5, [popup] {
    if (auto view = popup.lock(); view && view->superview()) view->superview()->setAlpha(1);
  });
}

// The overlay goes up before the export starts because exportMusic() can finish within the call
// and hide it again. Only the last item counts: of three picked songs the third is exported.
void SingerRecordUploadController::didPickMediaItems(MusicPickerController&,
                                                     const std::vector<media::MusicLibrary::Item>& items) {
  if (progress_) progress_->show(true);
  showBackdrop();
  if (items.empty()) {
    if (progress_) progress_->hide(true);
    dismissViewControllerAnimated(true);
    return;
  }
  exportMusic(items.back());
  dismissViewControllerAnimated(true);
}

void SingerRecordUploadController::mediaPickerDidCancel(MusicPickerController&) {
  showBackdrop();
  dismissViewControllerAnimated(true);
}

std::string SingerRecordUploadController::exportPathForSong(const media::MusicLibrary::Item& song) {
  // Named by the song's own id: two songs of one title stay two files, and a title never
  // becomes a path.
  const std::string id = base::AppFolders::safeFileName(song.persistentID);
  const std::string folder = PersistentDirectory::persistentDirectory(kExportFolder);
  // An empty path is the sign of failure that exportMusic() tests for. Otherwise an id of "42" and
  // an asset ending in ".m4a" give "42.m4a" inside the export folder.
  if (id.empty() || folder.empty()) return {};
  const std::string ext = songUploadExtension(song.assetPath);
  return folder + "/" + id + (ext.empty() ? "" : "." + ext);
}

void SingerRecordUploadController::exportMusic(const media::MusicLibrary::Item& song) {
  const std::string ext = songUploadExtension(song.assetPath);
  const std::string shownName = song.title + (ext.empty() ? "" : "." + ext);
  const std::string path = exportPathForSong(song);
  // Dropping export_ as well as cancelling makes a late completion of the old job fail the
  // identity test in the callback below, so it cannot overwrite the newer pick.
  if (export_) export_->cancelExport();
  export_.reset();
  if (path.empty()) {
    exportEnded(path, song.playbackDuration, song.title, shownName, false);
    return;
  }
  if (base::FileUtil::exists(path)) {
    exportEnded(path, song.playbackDuration, song.title, shownName, true);
    return;
  }
  auto job = media::MusicExportSession::create(song.assetPath, path);
  export_ = job;
  std::weak_ptr<SingerRecordUploadController> weak = self();
  // The job is held weakly in its own completion, as a strong pointer there could keep the job
  // alive through itself.
  std::weak_ptr<media::MusicExportSession> weakJob = job;
  const double seconds = song.playbackDuration;
  const std::string title = song.title;
  job->exportAsynchronously([weak, weakJob, path, seconds, title, shownName] {
    auto me = weak.lock();
    auto ended = weakJob.lock();
    // Only the current job may report. The local pointer keeps it alive after export_ is reset, so
    // its status can still be read.
    if (!me || !ended || ended != me->export_) return;
    me->export_.reset();
    const bool completed = ended->status() == media::MusicExportSession::Status::Completed;
    if (completed) {
      TLOG_DEBUG("<DEBUG>(%d): AVAssetExportSessionStatusCompleted", __LINE__);
    } else {
      TLOG_DEBUG("<DEBUG>(%d): AVAssetExportSessionStatusFailed", __LINE__);
    }
    me->exportEnded(path, seconds, title, shownName, completed);
  });
}

// Every accepted outcome ends here: no usable path, a copy already present, or a finished job. A
// failure also forgets an earlier song, so selectedMusicWithName() then answers with the "no song"
// toast.
void SingerRecordUploadController::exportEnded(const std::string& path, double seconds, const std::string& title,
                                               const std::string& shownName, bool completed) {
  if (progress_) progress_->hide(true);
  if (!completed) {
    // The song asked for is not there: nothing may be sent in its place.
    uploadMusicPath_.clear();
    uploadMusicTitle_.clear();
    TabrinToast::show(base::format(kExportFailedText, shownName));
    if (recordView_ && recordView_->musicView()) {
      recordView_->musicView()->setFilePath("");
      recordView_->musicView()->changviewByStatus(SingerCircleMusicView::kNothingPicked);
    }
    return;
  }
  uploadMusicPath_ = path;
  uploadMusicTitle_ = title;
  if (enrollInfo_) enrollInfo_->music_duration = seconds;
  showMusiceName();
}

void SingerRecordUploadController::showMusiceName() {
  if (!recordView_ || !recordView_->musicView() || uploadMusicPath_.empty()) return;
  // The field offers the song's title; the file keeps the name of the song's id.
  recordView_->musicNameField()->setText(uploadMusicTitle_);
  auto musicView = recordView_->musicView();
  musicView->setFilePath(uploadMusicPath_);
  // The cast drops the fraction: 215.7 seconds is shown as 215.
  musicView->duration = enrollInfo_ ? static_cast<int>(enrollInfo_->music_duration) : 0;
  musicView->changviewByStatus(SingerCircleMusicView::kSongReady);
}
