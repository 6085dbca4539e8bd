// DemoPushAppTest: a DemoAppTest whose app also has the demo's push road: a Prosody server with
// every sample account, the app's push channel pointed at it, and DemoPushes sending the
// server's pushes. Roads that need a pushed notice (chat, gifts) derive from it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Settings.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/XmppStream.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/DemoPushes.h"
#include "tools/demo-server/ProsodyServer.h"
#include "tools/demo-server/PushSender.h"

namespace apptest {

class DemoPushAppTest : public DemoAppTest {
 protected:
  // Real seconds the push server's logins may take.
  static constexpr double kPushLoginCap = 60.0;

  void SetUp() override {
    DemoAppTest::SetUp();
    if (HasFatalFailure()) return;
    prosody_ = std::make_unique<demo::ProsodyServer>(core.task().appRoot() + "/prosody");
    prosody_->addAccount("push", "pw-push");
    for (const auto& a : core.server().accounts()) prosody_->addAccount(a.userId, a.password);
    std::string error;
    ASSERT_TRUE(prosody_->start(&error)) << error;
    base::Settings::set("xmpp_host", "127.0.0.1");
    base::Settings::set("xmpp_port", prosody_->port());
    base::Settings::set("xmpp_allow_plain", true);
    base::Settings::set("xmpp_push_sender", "push@tabrin");
    // The app made its push channel at launch, pointed at nothing (DemoAppTest): point it here.
    auto stream = XMPPConnetHandle::sharedInstance()->xmppStream();
    ASSERT_TRUE(stream);
    stream->setHostName("127.0.0.1");
    stream->setHostPort(prosody_->port());
    stream->setRequireTls(false);
    pushes_ = std::make_unique<demo::DemoPushes>(
        core.server(), demo::PushSender::Options{"127.0.0.1", prosody_->port(), "push", "pw-push"});
    ASSERT_TRUE(pushes_->start(kPushLoginCap, &error)) << error;
    net::Reachability::setOverride(net::Reachability::Status::Reachable);
  }
  void TearDown() override {
    DemoAppTest::TearDown();
    releasePeers();
    pushes_.reset();
    prosody_.reset();
  }
  // What a road keeps of its own that talks to the push server: let go after the app, before
  // the server.
  virtual void releasePeers() {}

  std::unique_ptr<demo::ProsodyServer> prosody_;
  std::unique_ptr<demo::DemoPushes> pushes_;
};

}  // namespace apptest
