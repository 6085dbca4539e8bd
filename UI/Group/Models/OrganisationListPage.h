// A page of an organisation list (the whole list, one type, or a keyword search) as the server
// answers it. Several screens send the same list messages; a list keeps the text of the last
// page request it sent and uses a reply only when that text begins with the reply's request URL
// ("VxUploadModule_url"), so earlier requests and other screens' requests leave it alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class DMGroup;

class OrganisationListPage {
 public:
  OrganisationListPage(const base::Value& reply, const std::string& lastRequest);

  // The reply answers the last request sent (false when nothing was sent, or the reply names
  // no request).
  bool answersLastRequest() const { return ours_; }
  // The listed groups as records, disabled ones left out, in server order.
  const std::vector<std::shared_ptr<DMGroup>>& groups() const { return groups_; }

  // The "tag" value of a type request: the page, the page size and the form-encoded type name
  // as a query of their own.
  static std::string tagParameter(int index, int pageSize, const std::string& typeName);

 private:
  bool ours_ = false;
  std::vector<std::shared_ptr<DMGroup>> groups_;
};
