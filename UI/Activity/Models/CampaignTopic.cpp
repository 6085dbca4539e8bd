/*
 * Holds the topics in a constant static table, so pointers returned by at() stay valid and are not
 * the caller's to free.
 */
#include "UI/Activity/Models/CampaignTopic.h"

namespace {

constexpr CampaignTopic kCampaignTopics[CampaignTopic::kCount] = {
    {"我要报名志愿者", "green_olympic_menu_join_zhuyuan", 62, 210, 190, "770", "报名志愿者", 24, 6205},
    {"我所见的青山绿水", "green_olympic_menu_qsls", 251, 89, 78, "730", "青山绿水", 20, 6201},
    {"运动风采", "green_olympic_menu_sport_style", 111, 184, 67, "740", "运动风采", 21, 6202},
    {"勤工俭学", "green_olympic_menu_qgjx", 253, 177, 78, "750", "勤工俭学", 22, 6203},
    {"青春飞Young", "green_olympic_menu_fly_young", 44, 166, 224, "760", "青春飞Young", 23, 6204},
};

}  // namespace

const CampaignTopic* CampaignTopic::at(int index) {
  if (index < 0 || index >= static_cast<int>(kCount)) return nullptr;
  return &kCampaignTopics[index];
}

int CampaignTopic::messageTypeOfPage(int page) {
  // Pages do not follow the row order (row 0 has page 24, row 1 page 20), so the page has to be
  // searched for, not computed.
  for (const auto& topic : kCampaignTopics)
    if (topic.page == page) return topic.messageType;
  return 0;
}
