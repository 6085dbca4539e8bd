// A page of the cloud listing: its entries, the follow-up of its run and the URL of the older
// page. Never a crash; only entries of store family "1" are kept, as dictionaries, followed by
// the five built-in folders; no row takes a phone path, a status or a side from the page; a run goes on only with a non-empty "before" that differs from the
// previous page's and stays under the page cap; the older page's URL carries the mark as one
// escaped query value (no added segment, key or fragment).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/Database/RowList.h"
#include "UI/Storage/Handlers/SyncFileHandler.h"
#include "UI/Storage/Models/DMSyncFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The first line, when there is one, is the previous page's "before".
  const std::size_t newline = text.find('\n');
  const std::string previous = newline == std::string::npos ? std::string() : text.substr(0, newline);
  const base::Value reply = base::Json::parse(newline == std::string::npos ? text : text.substr(newline + 1));

  const base::Value entries = DMSyncFile::ParseSyncFiles(reply);
  entries.forEachItem([](const base::Value& entry) {
    if (!entry.isDictionary() || entry["enterprise_id"].stringValue() != "1") std::abort();
  });
  const RowList rows = SyncFileHandler::rowListOfPage(reply);
  if (rows.count() != entries.count() + 5) std::abort();
  for (std::size_t r = 0; r < rows.count(); ++r) {
    const base::Value row = rows.dictionary(r);
    // Whatever the entry says, a cloud row: no phone path, status or side of the server's.
    if (row[DMSyncFile::kLocalUri].isPresent() || row[DMSyncFile::kStatus].isPresent()) std::abort();
    const base::Value locate = row[DMSyncFile::kLocate];
    if (r < entries.count() ? locate.isPresent() : locate.stringValue() != DMSyncFile::kLocateCloud) std::abort();
  }

  for (int pagesBefore : {0, 1, SyncFileHandler::kMaxPagesPerRun - 1, SyncFileHandler::kMaxPagesPerRun + 5}) {
    const SyncFileHandler::PageFollowUp next = SyncFileHandler::followUpOfPage(reply, previous, pagesBefore);
    if (next.pages < 1) std::abort();
    if (next.complete && !next.nextBefore.empty()) std::abort();
    if (next.nextBefore.empty()) continue;
    if (next.pages >= SyncFileHandler::kMaxPagesPerRun) std::abort();
    if (!next.firstPage && next.nextBefore == previous) std::abort();
    const std::string url = ApiURL::user(SyncFileHandler::kListingOlderPage, {next.nextBefore});
    const std::size_t query = url.find("/file?before=");
    if (query == std::string::npos) std::abort();
    const std::string value = url.substr(query + 13);
    if (value.size() < 10 || value.compare(value.size() - 10, 10, "&limit=500") != 0) std::abort();
    const std::string mark = value.substr(0, value.size() - 10);
    if (mark.find_first_of("/?#&= ") != std::string::npos) std::abort();
  }
  for (std::size_t i = 0; i < 30 && i < text.size(); ++i) {
    const std::string safe = DMSyncFile::safePathComponent(text.substr(i, 40));
    if (safe.empty() || safe == "." || safe == ".." || safe.find('/') != std::string::npos ||
        safe.find('\0') != std::string::npos) {
      std::abort();
    }
  }
  (void)DMSyncFile::kindOfFileName(text);
  return 0;
}
