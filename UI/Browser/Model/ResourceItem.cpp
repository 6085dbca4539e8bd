#include "UI/Browser/Model/ResourceItem.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/Proxy/TabrinProxyServer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/URLComponents.h"

BASE_REGISTER_CLASS(ResourceItem, base::Object)

namespace {

constexpr const char* kRoute = "/tabrin_server";

// "/tabrin_server" and the URI joined by one "/", runs of "/" collapsed, no trailing "/".
std::string proxyRoutePath(const std::string& uri) {
  const std::string joined = std::string(kRoute) + "/" + uri;
  std::string path;
  path.reserve(joined.size());
  for (char c : joined) {
    if (c == '/' && !path.empty() && path.back() == '/') continue;
    path.push_back(c);
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string ResourceItem::resourceProxyURL() const {
  return resourceProxyURLWithURI(uri, local_uri, type, name);
}

std::string ResourceItem::resourceTabrinURL() const { return CampusSingleton::convertNeedPath(uri); }

std::string ResourceItem::resourceURL() const {
  return useTabrinServer ? resourceTabrinURL() : resourceProxyURL();
}

std::string ResourceItem::resourceProxyURLWithURI(const std::string& uri, const std::string& localURI,
                                                  int type, const std::string& name) {
  auto proxy = TabrinProxyServer::sharedInstance();
  URLComponents components;
  components.setBaseURLString(base::format("http://localhost:%d", static_cast<int>(kLocalProxyPort.load())));
  // A chat's song or video (the API host's address of it): the route names its path, and the
  // proxy fetches it from the API host with the session's credentials.
  const std::string chatPath = CampusSingleton::chatMediaPathOf(uri);
  components.setRelativePath(proxyRoutePath(chatPath.empty() ? uri : chatPath));
  if (!name.empty()) components.setParamaterValue(name, "name");
  // Only a file of the app's own media folders is named as the local copy; anything else
  // (a path outside them, one that does not exist) is left to the remote route.
  if (!localURI.empty() && !TabrinProxyServer::servableLocalPath(localURI, false).empty()) {
    components.setParamaterValue(localURI, "path");
  }
  components.setParamaterValue(base::format("%d", type), "type");
  if (!chatPath.empty()) components.setParamaterValue("1", TabrinProxyServer::kChatKey);
  components.setParamaterValue(proxy->accessToken(), TabrinProxyServer::kTokenKey);
  return components.buildURLString();
}

std::shared_ptr<ResourceItem> ResourceItem::withContentInfo(const ContentInfo& info) {
  auto item = base::make<ResourceItem>();
  item->type = base::Value(info.itemType).intValue();
  item->name = info.name;
  item->sub_uri = info.itemSubURL;
  item->uri = info.itemURL;
  return item;
}

std::string ResourceItem::resourceProxyURLWithContentInfo(const ContentInfo& info) {
  return resourceProxyURLWithURI(info.itemURL, std::string(), base::Value(info.itemType).intValue(), info.name);
}
