// A page of people the user may know as the server sends it: never a crash; no more people are
// kept than were listed, each one an object, and a reply without "recommends" gives state 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/FindFriend/Models/MayKnowPage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const MayKnowPage page = MayKnowPage::parse(reply);
  const base::Value recommends = reply["recommends"];
  const base::Value list = recommends["students"];
  const std::size_t listed = list.isArray() ? list.count() : 0;
  if (page.students.size() > listed) std::abort();
  for (const auto& person : page.students)
    if (!person.isDictionary()) std::abort();
  if (!recommends.isDictionary() && (page.state != 0 || !page.students.empty())) std::abort();
  if (!page.response.empty() && !reply["response"].isString()) std::abort();
  return 0;
}
