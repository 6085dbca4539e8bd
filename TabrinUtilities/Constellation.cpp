#include "TabrinUtilities/Constellation.h"

#include "Platform/Base/Calendar.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"

const std::array<Constellation, 12> kConstellationList = {{
    {0, "水瓶座", "1月20日-2月18日", 120},
    {1, "双鱼座", "2月19日-3月20日", 219},
    {2, "白羊座", "3月21日-4月19日", 321},
    {3, "金牛座", "4月20日-5月20日", 420},
    {4, "双子座", "5月21日-6月21日", 521},
    {5, "巨蟹座", "6月22日-7月22日", 622},
    {6, "狮子座", "7月23日-8月22日", 723},
    {7, "处女座", "8月23日-9月22日", 823},
    {8, "天秤座", "9月23日-10月23日", 923},
    {9, "天蝎座", "10月24日-11月22日", 1024},
    {10, "射手座", "11月23日-12月21日", 1123},
    {11, "魔羯座", "12月22日-1月19日", 1222},
}};

const Constellation* constellationWithType(int type) {
  if (type < 0 || type >= static_cast<int>(kConstellationList.size())) return nullptr;
  return &kConstellationList[static_cast<std::size_t>(type)];
}

const Constellation* constellationFromCode(int code) {
  std::size_t i = 0;
  while (i < kConstellationList.size() && code >= kConstellationList[i].startCode) ++i;
  // Before the first start code the year's last sign still runs (it wraps over 1 January).
  return i == 0 ? &kConstellationList.back() : &kConstellationList[i - 1];
}

const Constellation* constellationFromDateStringAndType(const std::string& birthday,
                                                        const std::string& type) {
  if (!base::isBlank(type)) return constellationWithType(base::Value(type).intValue());
  if (base::isBlank(birthday)) return nullptr;
  int code = 0;
  if (auto date = base::DateFormatter::cached("yyyy-MM-dd")->dateFromString(birthday)) {
    base::DateComponents parts = base::Calendar().components(*date);
    code = parts.month * 100 + parts.day;
  }
  return constellationFromCode(code);
}
