// On the real home after a login against the demo server: a voice clip that loads or plays
// marks the screen on top, so that the clip stops when that screen is popped; a screen on top
// while nothing plays keeps playing what starts after it leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Home/RevealController.h"
#include "UI/Main/View/VoiceControl.h"
#include "tests/UI/DemoAppTest.h"

namespace home_voice_observer_test {
namespace {

class HomeVoiceObserverTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoAppTest::SetUp());
    backend_ = std::make_shared<media::FileAudioBackend>();
    backend_->setPlaybackSink(base::AppFolders::tmp() + "/played.pcm");
    media::AudioBackend::setCurrent(backend_);
    sample = core.server().accounts().front();
  }
  void TearDown() override {
    AudioPlayerManager::resetAudioPlayerManagers();
    DemoAppTest::TearDown();
    media::AudioBackend::setCurrent(nullptr);
  }
  std::string clip(int frames) {
    std::string bytes = "#!AMR\n";
    for (int i = 0; i < frames; ++i) bytes += std::string(1, char(7 << 3 | 4)) + std::string(31, char(i));
    const std::string path = base::AppFolders::tmp() + "/home-voice.amr";
    EXPECT_TRUE(base::FileUtil::writeFile(path, bytes));
    return net::Url::fileUrl(path).absoluteString();
  }

  demo::DemoServer::Account sample;
  std::shared_ptr<media::FileAudioBackend> backend_;
};

TEST_F(HomeVoiceObserverTest, AVoiceClipStopsWithTheScreenItWasStartedOn) {
  ASSERT_NO_FATAL_FAILURE(logIn(sample.userId));
  ASSERT_TRUE(waitFor([&] { return app.topClass() == "RevealController"; }));
  auto voice = AudioPlayerManager::defaultVoicePlayerManager();
  auto strip = base::make<VoiceControl>(gfx::Rect(0, 0, 300, 49));
  strip->setVoiceURL(clip(500));  // ten seconds

  auto home = std::dynamic_pointer_cast<HomePageViewController>(
      Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto nav = home->navigationController();  // where the home opens its screens
  ASSERT_TRUE(nav);
  for (bool playing : {false, true}) {
    SCOPED_TRACE(playing);
    auto screen = base::make<BaseTabrinController>();
    nav->pushViewController(screen, false);
    settle(1.0);
    if (playing) {
      ASSERT_EQ(nav->topViewController(), screen);
      voice->playAudioWithURL(strip->voiceURL(), strip);
    }
    EXPECT_EQ(screen->controlCurrentAudioStopping(), playing);
    nav->popViewControllerAnimated(false);
    settle(1.0);
    if (!playing) {
      // Started after the screen left: the clip plays on.
      voice->playAudioWithURL(strip->voiceURL(), strip);
      settle(0.5);
      EXPECT_EQ(voice->loadState(), AudioPlayerManager::kLoaded);
      voice->stopPlaying();
    } else {
      EXPECT_EQ(voice->loadState(), AudioPlayerManager::kLoadIdle);
      EXPECT_TRUE(voice->playingAudioIdentifier().empty());
      EXPECT_FALSE(voice->isPlaying());
    }
  }
}

}  // namespace
}  // namespace home_voice_observer_test
