// demo::CloudStorageService: the sample accounts' personal cloud storage, in memory for the run,
// seeded from fixtures/cloud_storage.json. It also owns the store of every file uploaded through
// "/<id>/file": the attachments of posts and messages land in the uploader's outbox folder ("2")
// like any cloud upload, and the space service names them by their file objects (fileObject).
// Paths are below "/<id>", the signed-in account's own id (another id is answered "403"):
//
//   GET  "file?after=<mark>&limit=L"   the entries changed since the mark (a change counter;
//        "after=1" is everything), newest change first, at most L (500 when missing, at most
//        500): {"syncfiles": {"syncFiles": [ENTRY...], "after": the newest mark, "before":
//        the oldest listed entry's mark (absent on an empty page), "all": no older entry left}}.
//   GET  "file?before=<mark>&limit=L"  the next older page: entries whose mark is below it. A
//        before page walks back through every older entry, also those from before the run's
//        "after" mark (the client has them already; storing them again changes nothing).
//   POST "file"   multipart: "json" ({"syncFiles": [item]}, the item's "parent_id", "name",
//        "type" (number or text), "meta_data" text, "local_uri", "local_date") and "file" (the
//        bytes). A new entry in that folder (the outbox "2" when the item names none) whose
//        bytes are kept (on disk) under its "uri" ("/files/upload/<32 random hex digits>": no address
//        can be guessed from an id), pictures and videos with a "sub_uri": in the outbox "<uri>_thumbnail" of the same bytes
//        (and "<uri>.high", a video's high-definition copy, the same), in any other folder a
//        thumbnail address of its own (kThumbnailPrefix). An upload into the outbox "2" (where the attachments of posts and
//        messages land) is shared: the download host serves it to anyone with its address.
//        An upload into any other folder is private: the download host refuses it ("403")
//        and only "file/<id>" serves it, to its owner. Without a "file"
//        part an item of "type" 1 makes a folder ("400" without a name); any other item is
//        refused with "6"; an upload past the account's quota HTTP 413 {"status": "413"}.
//        Answers {"syncfiles": {"syncFiles": [ENTRY]}, "syncfile": ENTRY}; "404" for an unknown
//        folder, "403" for another user's. The same form sent again (a client that lost the
//        answer sends it at its next start: same folder, "name", "type", "meta_data" and
//        "local_date", same bytes) while its entry is listed is answered with that entry: one
//        file sent is one entry.
//   POST "file/copy/to/<folder>"   JSON {"file_id", "user_id", "type", "enterprise_id"}: a new
//        entry (new id) in the folder sharing the file's bytes (same "uri" and "sub_uri");
//        answers {"syncfile": ENTRY, "syncfiles": {"syncFiles": [ENTRY]}}. "404" for an
//        unknown file or folder, "403" for another user's, "400" for a folder.
//   GET  "file/<id>"   the bytes of the account's own file (Range answered with 206): HTTP 403
//        for another account's (or another account's path), 404 for an unknown id or a folder. This is how a cloud file is
//        fetched, over HTTPS with the account's credentials.
//   GET  "media?path=<path on the download host>"   a file of a chat as its readers fetch it,
//        over HTTPS with their credentials. A picture, file, song, video or voice clip that a personal or
//        group chat message carries (shareInChat) is no longer the download host's to give
//        out: this serves it (Range answered with 206) to its uploader, to the receivers of the
//        messages that carried it and to the members of their groups as they stand at the read;
//        HTTP 403 to anyone else. Any other path is answered as the download host answers it
//        (a public picture, a sample file; a private cloud file refused), so a client may fetch
//        every chat attachment here, whatever form its stored address has. A private
//        picture's thumbnail address only to the file's owner and its chats' readers (403).
//   PUT  "file/delete"   JSON {"idList": [{"server": id, ...}...], "after": null}: those entries
//        go, a folder with everything in it; unknown ids are skipped; "403" (and nothing goes)
//        when one names another user's entry. The bytes stay served (posts still show them).
//
// ENTRY: {"file_id", "enterprise_id", "disable" ("false"), "local_date", "local_uri",
// "meta_data" (JSON text: "fileSize"; pictures "srcWidth", "srcHeight", "thumbnailWidth",
// "thumbnailHeight"; songs and voice clips "duration"), "name", "parent_id" ("0" the top; 1-5
// the client's built-in inbox, outbox, photo, video and audio folders), "type" (1 folder,
// 2 other, 3 picture, 4 music, 5 video, 6 voice), "update_time", "time" (ms texts, whole
// seconds), "uri", "sub_uri" (pictures and videos), "user_id"}, all texts. Every change (an
// upload, a copy, a new folder) takes the next mark, so it shows in the account's next
// "after" listing. The sample entries have the marks 2, 3, ...; a change of the run takes the
// time in ms when that is larger, so a mark the client kept from an earlier run stays below
// the marks of this run's changes.
//
// Sample data (ids are unique over all accounts, as the client keeps one table for all):
//   20001  folders 201 "学习资料" › 202 "高数", 203 "照片"; documents 211-214 (fixtures/files/
//          cloud), pictures 221-225 (the download host's "/files" pictures with their "_s"
//          thumbnails; 224 in the photo folder "3"), songs 231-232 (231 in the audio folder
//          "5"), video 241 (video folder "4"), voice clip 251 (inbox "1"); 261-262 belong to
//          other store families ("enterprise_id" "2", "3").
//   20002  1,020 entries: folder 301 "课程笔记" with 1,000 generated notes 100001-101000
//          ("/cloud/gen/<id>.txt", small private texts made in memory), folders 302 "英语" and
//          303 "旅行" and 17 more files.
//   20003  folder 401 "作业" with one document 402. 20004: nothing.
// Ids of the run's new entries start at 500001.
//
// The bytes of every upload are on disk, never held in memory: in the keeper's folder, else in a
// folder of the run (removed with the service), under the server-made part of its "uri" (the 32
// hex digits), written before the reply and read back whenever they are asked for. An account
// uploads at most kQuotaBytes in all. With a keeper (setKeeper) the uploads, copies, new
// folders and deletes outlive the run: their entries and file objects go to the keeper's state.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/StateKeeper.h"

namespace demo {

class CloudStorageService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  using Clock = std::function<long long()>;  // now, in ms

  static constexpr long long kPageLimit = 500;
  static constexpr const char* kOutboxFolder = "2";
  static constexpr long long kFirstNewId = 500001;
  static constexpr const char* kGeneratedPrefix = "/cloud/gen/";
  static constexpr const char* kUploadPrefix = "/files/upload/";
  // A sample entry's own address, "<prefix><owner>/<file id>/<its sample file's name>": private
  // like any cloud file, while the sample file it was copied from may stay public (a post's
  // picture is one). The samples that only the cloud uses ("/cloud/...") are private as well.
  static constexpr const char* kSamplePrefix = "/cloud/sample/";
  static constexpr const char* kNoFile = "6";
  // Where a private picture's or video's thumbnail is on the download host:
  // "<prefix><md5 of the thumbnails' key and the file's uri>". The key is random, kept beside
  // the kept uploads (else the run's own). It serves a small JPEG made from the file (a
  // picture scaled down, a still of a video's first second), never the file itself, while an
  // entry lists it; "403" once none does. Through "media" only its owner and the readers of a
  // chat that carried the file reach it.
  static constexpr const char* kThumbnailPrefix = "/cloud/thumb/";
  // The box a thumbnail fits in, in pixels: the storage screen's tile (91.2 x 74.4 points) at
  // two pixels a point.
  static constexpr int kThumbnailWidth = 184;
  static constexpr int kThumbnailHeight = 150;
  static constexpr double kThumbnailQuality = 0.7;
  // What one account may upload in all, counted over every upload whose bytes are kept (those
  // of deleted entries too: posts still show them); an upload past it is refused with "413".
  static constexpr long long kQuotaBytes = 1ll << 30;
  // Another quota than kQuotaBytes (tests).
  void setQuotaBytes(long long bytes);

  // `filesDir` is the download host's folder: the sample entries' sizes are read there.
  // `shiftMillis` moves the sample entries' times as demo::SampleTimes moves the fixtures' (0
  // keeps them on the sample afternoon).
  CloudStorageService(const std::string& seedFile, const std::string& filesDir, Clock clock, long long shiftMillis = 0);
  ~CloudStorageService();
  CloudStorageService(const CloudStorageService&) = delete;
  CloudStorageService& operator=(const CloudStorageService&) = delete;
  // `uploadRoute` adds the file upload, which takes bodies up to DemoServer::kUploadLimit.
  void install(const Route& route, const Route& uploadRoute);

  // The bytes the download host serves for `path` (a shared upload, its "_thumbnail", a listed
  // private picture's thumbnail address), or nothing for a path this service does not hold or
  // keeps private.
  std::optional<std::string> fileBytes(const std::string& path) const;
  // The file on disk of a shared upload at `path` (its "_thumbnail" and ".high" too), which the
  // download host streams from there; "" for any other path (fileBytes then answers).
  std::string uploadFileOf(const std::string& path) const;
  // True for a private file's path or a chat's file (and its "_thumbnail"): the download host
  // refuses it.
  bool isPrivatePath(const std::string& path) const;
  // Who besides its uploader may read a file a chat message carried: that message's receiver,
  // or the members of its group (asked at each read). Called without this service's lock.
  using Reader = std::function<bool(const std::string& userId)>;
  // Makes the uploads that the server content items name (file items, kind 7: "uri" and
  // "sub_uri" of their "object_data", with or without the download host) the chat's: the
  // download host refuses them from now on and "media" serves them to `reader` too. Only an
  // upload the sender may read is shared (its own, or one a chat gave it), whatever its kind
  // (the app's media proxy fetches songs and videos from "media" too).
  void shareInChat(const std::string& sender, const base::Value& items, Reader reader);
  // The content items with every file item that names an upload by its id alone ("item", as
  // the client sends an attachment) given that upload's file object as its "object_data", so
  // its readers learn its addresses: an upload the sender may read (its own, or one a chat gave
  // it); other items as they are.
  base::Value withFileObjects(const std::string& sender, const base::Value& items) const;
  // Whether the content items name a file `user` uploaded by its id and its file object (as
  // withFileObjects and fileObject give them). An upload is made for one post or message, so
  // it tells that write sent again from a new one with the same words.
  static bool namesUploadOf(const std::string& user, const base::Value& items);
  // The content items as a client sends them: file items that name their file by its id
  // without the file object withFileObjects gave them.
  static base::Value withoutFileObjects(const base::Value& items);
  // An uploaded file as posts and messages name it ({"file_id", "uri", "type" (a number),
  // "user_id", "name", "size", "sub_uri" for pictures and videos, "meta_data"}); nil when
  // unknown.
  base::Value fileObject(const std::string& fileId) const;
  // The account's entries as they stand, newest change first (for tests).
  std::vector<base::Value> entriesOf(const std::string& userId) const;
  // For tests: how many requests asked for a private thumbnail so far and how many decodes that
  // took (one per file, however many ask at once); while decodes are held, a decode waits
  // before it starts.
  struct ThumbnailCounts {
    int asked = 0;
    int decoded = 0;
  };
  ThumbnailCounts thumbnailCounts() const;
  void holdThumbnailDecodes(bool held);

  // Called with state() after each change, outside the service's lock; the uploads' bytes go
  // into `filesDir` (made when missing).
  using Keeper = StateKeeper::Keeper;
  void setKeeper(const std::string& filesDir, Keeper keeper);
  // The run's changes, and back a run later (after setKeeper, whose folder holds the bytes;
  // restoring writes nothing):
  // {"next_id", "last_mark", "entries": [{"fields", "owner", "mark"}], "removed": [sample ids],
  // "attachments": {"<id>": file object}, "private": [uris]}. An upload whose bytes are
  // missing from the folder is left out.
  base::Value state() const;
  void restore(const base::Value& state);

 private:
  struct Entry {
    base::Value fields;  // ENTRY
    std::string owner;
    long long mark = 0;
  };

  DemoReply list(const RecordedRequest& r) const;
  DemoReply upload(const RecordedRequest& r);
  DemoReply copy(const RecordedRequest& r, const std::string& folder);
  DemoReply remove(const RecordedRequest& r);
  DemoReply content(const RecordedRequest& r, const std::string& fileId) const;
  DemoReply media(const RecordedRequest& r) const;
  // Whether `userId` may read the chat's file (uploader or a reader); takes the lock itself.
  bool mayReadChatFile(const std::string& uri, const std::string& userId) const;

  void loadSeed(const std::string& seedFile, const std::string& filesDir, long long shiftMillis);
  // Under `mutex_`.
  // "" when `owner` may write into `folder`, else the refusal's status.
  std::string folderRefusal(const std::string& owner, const std::string& folder) const;
  // A new entry of `owner` with the next id and mark.
  Entry& add(const std::string& owner, base::Value fields);
  // The entry of `owner` an upload made before from the same form: the same folder, name, kind,
  // meta data and date the client gave, and the same bytes; null when none is listed.
  const Entry* heldUpload(const std::string& owner, const base::Value& fields, const RecordedPart& file) const;
  void collect(const std::string& id, std::vector<std::string>& ids) const;
  std::string nowText() const;

  void keep();
  void restoreEntries(const base::Value& state);
  // The file of an upload's uri, in the keeper's folder or the run's ("" for a uri not made by
  // an upload).
  std::string keptPathOf(const std::string& uri) const;
  // The bytes of a uri: a sample's or note's held ones, an upload's read from its file (under
  // `mutex_`).
  std::optional<std::string> bytesOf(const std::string& uri) const;
  // The file of an upload's uri when it is on disk, else "" (under `mutex_`).
  std::string fileOfUpload(const std::string& uri) const;
  // What `userId` uploaded in all, in bytes (under `mutex_`).
  long long uploadedBytesOf(const std::string& userId) const;
  std::string thumbnailAddressOf(const std::string& uri) const;
  // The entry that lists `path` as its private thumbnail, or null (under `mutex_`).
  const Entry* listingThumbnail(const std::string& path) const;
  // The thumbnail an entry lists at `path`, made once per file (a request that finds it being
  // made waits for that decode); nothing when no entry lists it or its file is no picture or
  // video that decodes. Takes the lock itself.
  std::optional<std::string> thumbnailAt(const std::string& path) const;
  // A picture or video whose file is private (under `mutex_`).
  bool isPrivateCloudPicture(const base::Value& fields) const;

  Clock clock_;
  std::string filesDir_;
  std::string keptDir_;  // where the uploads' bytes are: the keeper's folder, else runDir_
  std::string runDir_;   // the run's own folder, removed with the service
  std::string thumbnailKey_;
  StateKeeper keeper_;
  std::set<std::string> removedSamples_;
  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;                              // by file id
  std::map<std::string, std::string> bytes_;        // the samples' and generated notes' bytes by uri
  std::map<std::string, base::Value> attachments_;  // uploaded file objects by id, kept for the run
  std::set<std::string> privateUris_;               // served to their owner alone
  mutable std::map<std::string, std::string> thumbnails_;  // private pictures' thumbnails by uri ("" none)
  mutable std::set<std::string> decoding_;                 // the uris whose thumbnail is being made
  mutable std::condition_variable decoded_;                // one of them is made
  mutable ThumbnailCounts thumbnailCounts_;
  bool decodesHeld_ = false;
  long long quotaBytes_ = kQuotaBytes;
  struct Upload {
    std::string owner;
    int type = 0;
  };
  std::map<std::string, Upload> uploads_;  // what users uploaded (kept runs too) and the samples, by uri
  std::map<std::string, std::vector<Reader>> chatFiles_;  // of uploads_: the chats' files and their readers
  long long lastMark_ = 1;
  long long nextId_ = kFirstNewId;
};

}  // namespace demo
