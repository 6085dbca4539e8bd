/*
 * Keeps the page's section count and posts, and computes rows afresh from the lists passed in.
 * Both calls therefore need the same lists, or sections and rows will disagree.
 */
#include "UI/Activity/Models/AmbassadorUIDescriptor.h"

#include "TabrinData/DataModel/DMAmbassador.h"

void AmbassadorUIDescriptor::loadDataWithSpaceArr(const Posts& spaceArr, const Comments& comments) {
  if (spaceArr.empty()) return;
  sectionCount_ = spaceArr.size() + (comments.empty() ? 0 : 1);
  ambassadorArr_ = spaceArr;
}

std::size_t AmbassadorUIDescriptor::numberOfRowsInSection(std::size_t section, const Posts& spaceArr,
                                                         const Comments& comments) {
  if (section >= spaceArr.size()) return comments.size();
  const auto& post = spaceArr[section];
  // A null post still occupies its section, only without rows, so later section indexes do not
  // shift.
  if (!post) return 0;
  std::size_t rows = post->content().empty() ? 0 : 1;
  if (post->contentArray.isArray() && post->contentArray.count() > 0) ++rows;
  return rows;
}
