// A demo server for suites that load pictures: its download host serves the files of a fresh
// temporary folder ("<folder>/files"). Suites start one in SetUpTestSuite (making the server's
// certificates is the slow part) and stop it in TearDownTestSuite.
#pragma once

#include <stdlib.h>

#include <string>

#include "Platform/Base/FileUtil.h"
#include "tools/demo-server/DemoServer.h"

namespace testsupport {

// The started server (on free loopback ports), or null; `folder` receives the temporary folder.
inline demo::DemoServer* startFilesDemoServer(std::string& folder) {
  char tmpl[] = "/tmp/files-demo-XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  if (!dir) return nullptr;
  folder = dir;
  base::FileUtil::createDirectory(folder + "/files");
  demo::DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = 0;
  options.filesDir = folder + "/files";
  auto* server = new demo::DemoServer(options);
  if (!server->start()) {
    delete server;
    return nullptr;
  }
  return server;
}

inline void stopFilesDemoServer(demo::DemoServer*& server, const std::string& folder) {
  if (server) server->stop();
  delete server;
  server = nullptr;
  if (!folder.empty()) base::FileUtil::removeItem(folder);
}

}  // namespace testsupport
