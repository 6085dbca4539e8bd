// A page of a group search (by name or by category) as the server answers it: the key of the
// request it answers, read back from the request's URL ("VxUploadModule_url"), the groups under
// "groups.groups" (disabled ones left out) and whether it was the last page ("groups.all").
// Several screens search with the same messages; each keeps only the pages of its own key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class DMGroup;

class GroupSearchReply {
 public:
  explicit GroupSearchReply(const base::Value& reply);

  // The "key" of the request ("" when the reply names none).
  const std::string& key() const { return key_; }
  // Whether the server listed any group on the page (disabled ones included).
  bool hasGroups() const { return hasGroups_; }
  const std::vector<std::shared_ptr<DMGroup>>& groups() const { return groups_; }
  bool isAll() const { return all_; }

 private:
  std::string key_;
  bool hasGroups_ = false;
  std::vector<std::shared_ptr<DMGroup>> groups_;
  bool all_ = false;
};
