// A conquest-progress reply as the chat reads it ({"taskProgressInfo": {...}}). Reading it never
// crashes and the ratio stays within 0..1, whatever the counts are (negative, huge, texts).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/PersonalMessage/Models/MasterTaskProgress.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value input = base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  auto progress = base::make<MasterTaskProgress>();
  if (input.isDictionary()) progress->convertFromServrDic(input["taskProgressInfo"]);
  progress->convertFromServrDic(input);
  if (!(progress->ratio() >= 0 && progress->ratio() <= 1)) std::abort();
  (void)progress->getMessage();
  return 0;
}
