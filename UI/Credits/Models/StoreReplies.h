// What the store screens read from the server's store replies: the goods of a list kept by
// type (every other type dropped, the reply's order kept), the gift kinds a store shows (neither
// a disabled kind nor kind 1, the recommended gifts, which have their strip), and the gift
// kind a gifts-of-a-kind request asked for, read back from its URL.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class CreditsItem;
class DMGTypes;

namespace StoreReplies {

// The kind of the recommended gifts, which gets no tab of its own.
inline constexpr const char* kRecommendedKind = "1";

// The goods of a commodity reply whose type is one of `types`, in reply order.
std::vector<std::shared_ptr<CreditsItem>> goodsOfTypes(const base::Value& reply, std::initializer_list<int> types);

// The kinds of a "gtypes"."types" reply that get a tab, in reply order: entries that are
// dictionaries with an id, neither "disabled" "true" nor kind 1.
std::vector<std::shared_ptr<DMGTypes>> shownGiftKinds(const base::Value& reply);

// The text after the first "type=" of the URL up to the next "&" (or the end); none when the
// URL has no "type=".
std::optional<std::string> kindOfRequestURL(const std::string& url);

}  // namespace StoreReplies
