// A page of an organisation list as the server sends it, with the request URL the engine adds,
// read against the list's last request (the input's first line): never a crash; groups only for
// a page that answers that request, which never happens without one; no disabled or missing
// record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "UI/Group/Models/OrganisationListPage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t line = input.find('\n');
  const std::string lastRequest = line == std::string::npos ? std::string() : input.substr(0, line);
  const base::Value reply = base::Json::parse(line == std::string::npos ? input : input.substr(line + 1));
  const OrganisationListPage page(reply, lastRequest);
  if (lastRequest.empty() && page.answersLastRequest()) std::abort();
  if (!page.answersLastRequest() && !page.groups().empty()) std::abort();
  if (page.answersLastRequest() && !lastRequest.starts_with(reply["VxUploadModule_url"].description())) std::abort();
  for (const auto& group : page.groups())
    if (!group || group->isDisable == "true" || group->isDisable == "1") std::abort();
  const std::string tag = OrganisationListPage::tagParameter(static_cast<int>(size), 30, input);
  if (tag.find('\n') != std::string::npos || tag.find(' ') != std::string::npos) std::abort();
  return 0;
}
