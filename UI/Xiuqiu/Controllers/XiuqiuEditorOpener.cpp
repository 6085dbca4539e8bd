/*
 * Checks the server's range text, creates the ball editor by class name and pushes it with the two
 * bounds as its argument, reporting false if any step fails.
 */
#include "UI/Xiuqiu/Controllers/XiuqiuEditorOpener.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ViewController.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Xiuqiu/Models/XiuqiuLuckyNumber.h"

namespace xiuqiu {

bool showXiuqiueEditViewWithRange(const std::string& rangeText, const std::shared_ptr<ui::ViewController>& from) {
  const auto range = parseLuckyRange(rangeText);
  if (!range) {
    TabrinToast::show(kBadRangeToast);
    return false;
  }
  const base::Class* cls = base::Class::named(kBallEditorScreen);
  // Null for an unknown class as well as for one that is no BaseViewController; both end in the
  // warning below.
  auto screen = cls ? std::dynamic_pointer_cast<BaseViewController>(cls->createInstance()) : nullptr;
  auto nav = from ? from->navigationController() : nullptr;
  if (!screen || !nav) {
    TLOG_WARN("<WARN>(%d): no ball editor to open", __LINE__);
    return false;
  }
  // The range is handed over before the push, so the editor has it when its view loads.
  screen->initWithJS(base::Value::dictionary({{"begin", base::Value(range->begin)}, {"end", base::Value(range->end)}}));
  nav->pushViewController(screen, true);
  return true;
}

}  // namespace xiuqiu
