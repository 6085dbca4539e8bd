#include "ESurfingSDK/SecurityPPPoE.h"

#include <thread>
#include <utility>

#include "ESurfingSDK/DialLauncher.h"
#include "ESurfingSDK/InterfaceList.h"
#include "ESurfingSDK/PPPoELink.h"
#include "ESurfingSDK/PkexecLauncher.h"
#include "ESurfingSDK/ProcProcessTable.h"
#include "ESurfingSDK/ProcessTable.h"
#include "ESurfingSDK/SystemInterfaceList.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"

std::string SecurityPPPoE::defaultKitFolder() {
  const std::string resources = base::Bundle::resourcePath();
  return resources.empty() ? std::string() : resources + "/" + kBundleName;
}

SecurityPPPoE::Providers SecurityPPPoE::systemProviders(const std::string& kitFolder) {
  return {std::make_shared<ProcProcessTable>(), std::make_shared<SystemInterfaceList>(),
          std::make_shared<PkexecLauncher>("pkexec", kitFolder + "/" + kLauncherName)};
}

std::unique_ptr<SecurityPPPoE> SecurityPPPoE::create(const std::string& kitFolder, Providers providers,
                                                     Options options) {
  if (kitFolder.empty() || !base::FileUtil::isDirectory(kitFolder) ||
      !base::FileUtil::exists(kitFolder + "/" + kLauncherName)) {
    TLOG_INFO("broadband kit not found at %s", kitFolder.c_str());
    return nullptr;
  }
  if (!providers.processes || !providers.interfaces || !providers.launcher) return nullptr;
  return std::make_unique<SecurityPPPoE>(kitFolder, std::move(providers), std::move(options));
}

std::unique_ptr<SecurityPPPoE> SecurityPPPoE::create(const std::string& kitFolder, Providers providers) {
  return create(kitFolder, std::move(providers), Options{});
}

SecurityPPPoE::SecurityPPPoE(std::string filePath, Providers providers, Options options)
    : filePath_(std::move(filePath)), providers_(std::move(providers)), options_(std::move(options)) {}

int SecurityPPPoE::startedPppd() {
  const auto text = base::FileUtil::readText(pppoe_link::pidFilePath(options_.runDirectory));
  if (!text) return 0;
  const int pid = pppoe_link::pidFromText(*text);
  if (pid <= 1) return 0;
  // A stale pid file may name an id that another program has by now.
  const auto entry = providers_.processes->process(pid);
  return entry && entry->name == "pppd" ? pid : 0;
}

std::optional<std::string> SecurityPPPoE::checkPPPoEUP() {
  if (!providers_.interfaces->hasUsableAddress(pppoe_link::kInterfaceName)) return std::nullopt;
  return std::string(pppoe_link::kInterfaceName);
}

int SecurityPPPoE::statusPPPoE() {
  const int pid = startedPppd();
  TLOG_DEBUG("status PPPoE: pppd %d", pid);
  if (pid == 0) return kNotConnected;
  return checkPPPoEUP() ? kConnected : kConnecting;
}

int SecurityPPPoE::dialupPPPoEWithName(const std::string& name, const std::string& password) {
  if (statusPPPoE() == kConnected) return kConnected;
  // The account name is the user's: it is not logged.
  TLOG_INFO("dial PPPoE over %s", pppoe_link::kInterfaceName);
  if (!providers_.launcher->dial(name, password)) {
    TLOG_WARN("Dial Faild(launcher)");
    hangupPPPoE();
    return kDialFailed;
  }
  for (int round = 0; round < options_.rounds; ++round) {
    const int pid = startedPppd();
    TLOG_DEBUG("dial status PPPoE return:%d", pid);
    if (pid != 0) {
      if (const auto up = checkPPPoEUP()) {
        TLOG_INFO("Dial success:%s", up->c_str());
        return kConnected;
      }
    } else if (round >= 3) {
      TLOG_WARN("Dial Faild(checkPS)");
      return kDialFailed;
    }
    std::this_thread::sleep_for(options_.roundPause);
  }
  TLOG_WARN("Dial Faild(no link)");
  hangupPPPoE();
  return kDialFailed;
}

void SecurityPPPoE::hangupPPPoE() {
  const int pid = startedPppd();
  if (pid == 0) return;
  TLOG_INFO("hangup pppoe: pppd %d", pid);
  providers_.launcher->hangup();
}
