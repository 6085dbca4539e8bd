// The demo environment file a second program joins (DemoServerProcess::readAnnouncement of its
// line): never a crash, and an announcement that reads writes back to a line that reads as the
// same announcement.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/demo-server/DemoServerProcess.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  demo::DemoServerProcess::Announcement read;
  if (!demo::DemoServerProcess::readAnnouncement(line, &read)) return 0;
  demo::DemoServerProcess::Announcement again;
  const std::string written = demo::DemoServerProcess::writeAnnouncement(read);
  if (!demo::DemoServerProcess::readAnnouncement(written, &again)) std::abort();
  if (demo::DemoServerProcess::writeAnnouncement(again) != written) std::abort();
  return 0;
}
