/*
 * Keeps a share's tally: each answer clears its service's slot, records a success for good and
 * lowers the count, never below zero; a type outside the slots is still counted.
 */
#include "UI/Weibo/Controllers/WeiboPostTask.h"

#include "Platform/Net/HttpRequest.h"

BASE_REGISTER_CLASS(WeiboPostTask, base::Object)
BASE_REGISTER_CLASS(WeiboPostItem, base::Object)

void WeiboPostTask::setRequest(std::shared_ptr<net::HttpRequest> request, int weiboType) {
  if (weiboType >= 0 && weiboType < static_cast<int>(requests.size())) requests[weiboType] = request;
}

void WeiboPostTask::markCompletedWithType(int weiboType, bool successfully) {
  if (weiboType >= 0 && weiboType < static_cast<int>(requests.size())) requests[weiboType].reset();
  if (successfully) anySucceeded = true;
  if (remainCount > 0) --remainCount;
}
