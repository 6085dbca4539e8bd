// The guidance plug-in (id 4): after a login the root asks the campus navigation page (400003)
// as a plain GET; this plug-in claims that type. As a download receiver it relays a
// downloaded guidance file to the screens as 400001 (result 0 with the file's text, or -1
// without an argument when the download failed).
#pragma once

#include <string>

#include "TabrinFoundation/TabrinCampusNetwork/VXDownloaderDelegate.h"
#include "TabrinFoundation/TabrinExtension.h"

class GuidenceExtension : public TabrinExtension, public VXDownloaderDelegate {
 public:
  std::string extensionName() const override { return "GuidenceExtension"; }
  int extensionID() const override { return 4; }
  bool autoHttpGetTaskMsg(int type) override;

  void downloadDidFinishWithRequest(net::HttpRequest& request) override;
  void downloadDidFailWithRequest(net::HttpRequest& request, const net::NetError& error) override;
};
