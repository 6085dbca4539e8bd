// What the tests of child pages share: a bus that plays a plug-in's part of some messages and
// hands every other message to the core, and a plain host screen that shows a child page below
// the navigation bar, as a container shows it. Include from test files only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Window.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

namespace child_page_support {

// Installed in place of the core's handle; `answer` takes a message (a value, even nil) or
// leaves it to the core (nullopt). restore() puts the core's handle back.
class PlayedBus : public MessageHandle {
 public:
  using Answer = std::function<std::optional<base::Value>(int type, const base::Value& arg)>;

  static std::shared_ptr<PlayedBus> install(Answer answer) {
    auto core = Global::messageHandle();
    auto bus = base::make<PlayedBus>();  // registers itself
    bus->core_ = std::move(core);
    bus->answer_ = std::move(answer);
    return bus;
  }
  void restore() {
    if (core_) Global::registerMessageHandle(core_);
  }
  base::Value handMessage(int type, base::Value arg, TaskHook hook) override {
    if (answer_) {
      if (auto answered = answer_(type, arg)) return *answered;
    }
    return core_ ? core_->handMessage(type, std::move(arg), std::move(hook)) : base::Value();
  }

 private:
  std::shared_ptr<MessageHandle> core_;
  Answer answer_;
};

// A screen that only hosts a child page.
class HostScreen : public BaseViewController {};

// Pushes a host on `navigation` and shows `page` in it at `frame` (below the bar), built for
// the frame's size as a container builds its pages.
template <class Page>
std::shared_ptr<HostScreen> hostChildPage(ui::NavigationController& navigation, const std::shared_ptr<Page>& page,
                                          const gfx::Rect& frame) {
  auto host = base::make<HostScreen>();
  navigation.pushViewController(host, false);
  host->addChildViewController(page);
  host->view()->addSubview(page->view());
  page->view()->setFrame(frame);
  page->viewDidLoadWithMaxSize(frame.size);
  page->didMoveToParentViewController(host.get());
  return host;
}

}  // namespace child_page_support
