// ResourceItem: one viewable or playable file of a post, message or store (its server path,
// a local copy, its kind, thumbnail or cover, display name and caption), and the one builder of
// the URLs under which the local media proxy plays such files:
//
//   http://localhost:<kLocalProxyPort>/tabrin_server/<uri>?type=<type>&name=<name>&path=<local>&token=<t>
//
// "name" only when a name is given; "type" always; "token" is the proxy's secret of this run.
// A chat's file named by its API-host address (CampusSingleton::chatMediaURL) is routed by its
// path on the download host with "chat=1": the proxy fetches it from the API host with the
// session's credentials.
// "path" carries only a local file the app made: a local path that lies in one of the media
// folders the proxy serves (TabrinProxyServer::mediaFolders) and exists. A URI from server data
// never becomes "path", whatever it begins with; it only names the remote file.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class ContentInfo;

class ResourceItem : public base::Object {
  BASE_DECLARE_CLASS(ResourceItem)

 public:
  // Item types.
  static constexpr int kImage = 3;
  static constexpr int kMusic = 4;
  static constexpr int kVideo = 5;
  static constexpr int kVoice = 6;

  std::string name;       // display file name; its extension names the media type
  int type = 0;           // 3 image, 4 music, 5 video, 6 voice
  base::Value meta_data;  // the photo page reads "srcWidth" and "srcHeight"
  std::string sub_uri;    // thumbnail (photos) or cover (videos): server path or URL
  std::string uri;        // the file: server path or URL
  std::string local_uri;  // absolute path of a local copy
  std::optional<std::string> desc;  // caption; none hides the caption text
  bool useTabrinServer = false;     // resourceURL() names the download host, not the proxy

  // The file's size as the meta data lists it ("fileSize"), 0 when it lists none.
  long long listedBytes() const { return meta_data.isDictionary() ? meta_data["fileSize"].longLongValue() : 0; }
  // Does nothing: the meta data is set as it is.
  void setMetaDataFromJson(const base::Value& json) { (void)json; }

  // The proxy URL of this item's file ("" when none can be built).
  std::string resourceProxyURL() const;
  // `uri` as a full URL (CampusSingleton::convertNeedPath).
  std::string resourceTabrinURL() const;
  // resourceTabrinURL() with useTabrinServer, else resourceProxyURL().
  std::string resourceURL() const;

  // The proxy URL for a server URI, an optional local path, an item type and an optional name.
  static std::string resourceProxyURLWithURI(const std::string& uri, const std::string& localURI, int type,
                                             const std::string& name);
  // The same for a content item: its itemURL, no local path, its itemType and name.
  static std::string resourceProxyURLWithContentInfo(const ContentInfo& info);
  // A new item of a content item: its itemType, name, itemSubURL and itemURL.
  static std::shared_ptr<ResourceItem> withContentInfo(const ContentInfo& info);
};
