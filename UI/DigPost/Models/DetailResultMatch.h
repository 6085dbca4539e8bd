// Whether a bus result belongs to the detail page of one item. Every reply carries the address
// of its request under "VxUploadModule_url"; a result is the page's only when one whole segment
// of that address's path (percent-decoded, the query left out) equals the page's item id. A
// substring never counts: the reply for item "123" is not a reply for item "12".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {
class Value;
}

// The decoded path segments of `url` (scheme, host and query left out; empty segments kept
// out). A text without a scheme is taken as a path.
std::vector<std::string> requestPathSegments(std::string_view url);

// True when `arg` is a dictionary whose "VxUploadModule_url" path has a segment equal to
// `itemId`. An empty id matches nothing.
bool requestPathNamesItem(const base::Value& arg, const std::string& itemId);
