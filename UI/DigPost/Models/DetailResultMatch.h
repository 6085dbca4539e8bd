// Whether a request result belongs to the detail page of one item. Every reply carries the URL
// it answers under "VxUploadModule_url"; the result belongs to the item when one whole segment
// of that URL's path, decoded, is the item's id. A substring never counts: the page of post 12
// must not take the reply for post 123, nor the page of "a" one for "ba".
#pragma once

#include <string>

namespace base {
class Value;
}

// `arg` is the result's argument: a dictionary with "VxUploadModule_url", or the URL text
// itself. An empty id, a missing URL or a URL of no segments matches nothing.
bool requestPathNamesItem(const base::Value& arg, const std::string& itemId);

// The same test on a URL text.
bool urlPathNamesItem(const std::string& url, const std::string& itemId);
