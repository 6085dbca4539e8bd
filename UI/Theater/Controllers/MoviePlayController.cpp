// The player's playback: loading the view, play and stop, the stream's own events, the progress
// timer, the definition menu and the timer dispatch.
#include "UI/Theater/Controllers/MoviePlayController.h"

#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Browser/View/PrivPlaybackView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Theater/Views/DefinaitonButton.h"
#include "UI/Theater/Views/MovieContentView.h"

BASE_REGISTER_CLASS(MoviePlayController, ui::ViewController)

namespace {

// Both tables are indexed by an entry's tag minus kDefinitionAuto and must keep the same order:
// tag 102 gives index 2, "标清" and "med/".
constexpr const char* kMovieDefinitionTitles[] = {"自动", "高清", "标清", "流畅"};
constexpr const char* kMovieDefinitionFolders[] = {"", "high/", "med/", "low/"};

}  // namespace

MoviePlayController::MoviePlayController() = default;

// Ends what could still call in before the members go: the notification observer, the timers and
// the stream. The stream's delegate is cleared before stop(), so events raised by stopping find no
// receiver.
MoviePlayController::~MoviePlayController() {
  becomeActiveToken_.reset();
  if (lockButtonTimerWrapper_) lockButtonTimerWrapper_->stopTimer();
  if (timerWrapper_) timerWrapper_->stopTimer();
  timerWrapper_.reset();
  if (moviePlayer_) {
    moviePlayer_->setDelegate({});
    moviePlayer_->stop();
  }
  if (movieView_) movieView_->setPlayer(nullptr);
  if (barHideTimerWrapper_) barHideTimerWrapper_->stopTimer();
  barHideTimerWrapper_.reset();
}

// Works only while a shared_ptr owns the player, so neither the constructor nor the destructor may
// call it.
std::shared_ptr<MoviePlayController> MoviePlayController::self() {
  return std::static_pointer_cast<MoviePlayController>(shared_from_this());
}

// An empty URL leaves the player without a content URL and without a progress timer;
// moviePlayerPlay() and movieDidFinishLoad() check for these cases.
void MoviePlayController::initWithURL(const std::string& url) {
  if (url.empty()) return;
  movieURL_ = url;
  contentURL_ = url;
  timerWrapper_ = base::make<TabrinTimerWrapper>();
  timerWrapper_->setDelegate(std::weak_ptr<TimerDelegate>(self()));
}

// Builds the view tree from the normal host's bounds, so that host has to be set before the view
// loads; without it the sizes start from an empty rectangle. The picture and the bottom bar share
// movieView_, while the top bar, menu and lock lie above it in contentView_. Handlers stored in
// views and in the notification center hold the player weakly, since the player owns them.
void MoviePlayController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto me = self();
  std::weak_ptr<MoviePlayController> weak = me;
  view()->setBackgroundColor(gfx::Color::clear());
  becomeActiveToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, ui::kApplicationDidBecomeActiveNotification, nullptr, [weak](const base::Notification&) {
        if (auto player = weak.lock()) player->didBecomeActive();
      });

  const gfx::Rect n = normalSuperview() ? normalSuperview()->bounds() : gfx::Rect();
  contentView_ = base::make<MovieContentView>(n);
  contentView_->setBackgroundColor(gfx::Color::black());
  contentView_->setClipsToBounds(true);
  view()->addSubview(contentView_);
  screenStatus_ = kScreenNormal;

  moviePlayer_ = base::make<VXAVPlayer>();
  moviePlayer_->setDelegate(std::weak_ptr<VXAVPlayerDelegate>(me));
  movieView_ = base::make<PrivPlaybackView>(n);
  movieView_->setClipsToBounds(true);
  gestureView_ = ui::View::create(movieView_->bounds());
  movieView_->addSubview(gestureView_);
  tapGusture_ = base::make<ui::TapGestureRecognizer>();
  tapGusture_->addTarget(weak, [weak](ui::GestureRecognizer& recognizer) {
    if (auto player = weak.lock()) player->tapGestureAction(recognizer);
  });
  gestureView_->addGestureRecognizer(tapGusture_);
  contentView_->addSubview(movieView_);

  const gfx::Rect movie = movieView_->frame();
  topBar_ = TopBarView::create(gfx::Rect(0, 0, movie.width(), kBarHeight));
  topBar_->setTitle(vedioName_);
  topBar_->setDelegate(std::weak_ptr<topBarDelegate>(me));
  // The bar sits on the lower edge: in a picture 180 high its top is at 180 - 35 = 145.
  bottomBar_ = BotomBarView::create(gfx::Rect(0, movie.height() - kBarHeight, movie.width(), kBarHeight));
  bottomBar_->setDelegate(std::weak_ptr<bottomBarDelegate>(me));
  // The flag counts as shown although the top bar is hidden below, because the bottom bar is
  // visible.
  isBarShow_ = true;
  topBar_->setHidden(true);
  contentView_->addSubview(topBar_);
  movieView_->addSubview(bottomBar_);
  if (auto host = normalSuperview_.lock()) host->addSubview(view());

  buildDefinitionMenu();
  definationView_->setHidden(true);
  contentView_->addSubview(definationView_);
  selectedButtonTag_ = 0;
  // Records "自动" as the current definition, so definationAction() ignores a tap on that entry
  // until another has been chosen.
  selectedDefinationButtonTag_ = kDefinitionAuto;

  startBarHideTimer();

  const gfx::Rect content = contentView_->bounds();
  // Places the lock directly above the bottom bar: with a height of 180 and a 35-point bar, its
  // top is at 180 - 35 - 30 = 115.
  lockButton_ = ui::Button::create(ui::ButtonType::Custom,
                                   gfx::Rect(0, content.height() - bottomBar_->frame().height() - 30, 30, 30));
  lockButton_->setBackgroundImage(gfx::Image::named("movieUnlock"), ui::kControlStateNormal);
  lockButton_->setBackgroundImage(gfx::Image::named("movieLock"), ui::kControlStateSelected);
  // The button stores this handler, so a strong pointer to the button would make it own itself.
  std::weak_ptr<ui::Button> weakLock = lockButton_;
  lockButton_->addTarget(weak, [weak, weakLock](ui::Control&) {
    auto player = weak.lock();
    auto lock = weakLock.lock();
    if (player && lock) player->lockButtonAction(*lock);
  }, ui::kControlEventTouchUpInside);
  lockButton_->setHidden(true);
  contentView_->addSubview(lockButton_);
}

void MoviePlayController::buildDefinitionMenu() {
  definationView_ = ui::View::create(gfx::Rect(0, 0, 50, 130));
  auto back = ui::ImageView::create(definationView_->bounds());
  back->setImage(gfx::Image::named("definationBack"));
  definationView_->addSubview(back);
  std::weak_ptr<MoviePlayController> weak = self();
  for (int i = 0; i < 4; ++i) {
    // Entries start at y 4, 34, 64 and 94. Each is 28 high and the first three are followed by a
    // 2-point line; the last ends at 122, inside the 130-point menu.
    const double y = 4 + 30.0 * i;
    auto entry = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(2, y, 46, 28));
    entry->setTitle(kMovieDefinitionTitles[i], ui::kControlStateNormal);
    entry->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    if (auto* title = entry->titleLabel()) title->setFont(gfx::Font::systemFont(14));
    entry->setTag(kDefinitionAuto + i);
    entry->setBackgroundImage(gfx::Image::named("definationSelected"), ui::kControlStateSelected);
    std::weak_ptr<ui::Button> weakEntry = entry;
    entry->addTarget(weak, [weak, weakEntry](ui::Control&) {
      auto player = weak.lock();
      auto button = weakEntry.lock();
      if (player && button) player->definationAction(*button);
    }, ui::kControlEventTouchUpInside);
    definationView_->addSubview(entry);
    if (i < 3) {
      auto line = ui::ImageView::create(gfx::Rect(2, y + 28, 46, 2));
      line->setImage(gfx::Image::named("separationLine"));
      definationView_->addSubview(line);
    }
  }
}

// ---- Playback ----------------------------------------------------------------------------------

void MoviePlayController::play() {
  // The session's reachability answers from the root's background probes, so a play never
  // waits for the network; without a root (nothing probes) the player asks once itself.
  std::shared_ptr<net::Reachability> reachability = CampusSingleton::sharedInstance()->reachablility();
  if (!reachability) {
    const auto api = net::Url::parse(ApiURL::base());
    if (api && !api->host().empty()) reachability = net::Reachability::create(api->host(), api->effectivePort());
  }
  const bool reachable = reachability && reachability->isReachable();
  if (!reachable) {
    TabrinToast::show(kNoNetworkText, true);
    if (auto d = delegete()) d->moviePlaerStatus(0);
    if (bottomBar_) bottomBar_->playButton()->setSelected(false);
    // Calls moviePlayerStop() rather than stop(), which would report status 0 to the delegate a
    // second time.
    moviePlayerStop();
    return;
  }
  // A view that has been taken out of its host is put back before playback starts.
  if (isViewLoaded() && !view()->superview()) {
    auto host = screenStatus_ == kScreenFull ? fullScreenSuperview_.lock() : normalSuperview_.lock();
    if (host) host->addSubview(view());
  }
  moviePlayerPlay();
  if (auto d = delegete()) d->moviePlaerStatus(1);
  if (bottomBar_) bottomBar_->playButton()->setSelected(true);
}

void MoviePlayController::stop() {
  moviePlayerStop();
  if (bottomBar_) bottomBar_->playButton()->setSelected(false);
  if (auto d = delegete()) d->moviePlaerStatus(0);
}

// `selected` stands for the playing state that play() and stop() set on the button, so a selected
// button stops.
void MoviePlayController::playButton(bool selected) {
  if (selected)
    stop();
  else
    play();
}

// Resumes at once when the wanted URL is loaded and prepared. Otherwise it only sets the URL, and
// playback begins later in didPrepareToPlayWithAVPlayer().
void MoviePlayController::moviePlayerPlay() {
  if (!moviePlayer_ || contentURL_.empty()) return;
  // Set before the URL is handed over, because the prepared callback starts playback only when
  // this flag is true.
  moviePlaying_ = true;
  const auto current = moviePlayer_->URL();
  if (current && current->absoluteString() == contentURL_ && moviePlayer_->player() &&
      !moviePlayer_->isPreparing()) {
    moviePlayer_->play();
    return;
  }
  const auto url = net::Url::parse(contentURL_);
  if (!url) {
    TLOG_WARN("movie player: not a URL: %@", contentURL_);
    moviePlaying_ = false;
    return;
  }
  // The stream starts anew: a live stream has no position to carry over.
  moviePlayer_->setURL(std::make_shared<const net::Url>(*url));
}

// The flag is cleared first, so a stream event raised by stopping is ignored by playBackStatus(),
// and a preparation that ends later does not start playback.
void MoviePlayController::moviePlayerStop() {
  moviePlaying_ = false;
  if (moviePlayer_ && moviePlayer_->URL()) moviePlayer_->stop();
}

void MoviePlayController::didPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) {
  if (movieView_) movieView_->setPlayer(avplayer.player());
  movieDidFinishLoad();
  // A stop() during preparation has cleared the flag; the stream then stays loaded but silent.
  if (moviePlaying_) avplayer.play();
}

void MoviePlayController::failedToPrepareAssetWithError(VXAVPlayer&, const media::MediaError& error) {
  TLOG_WARN("movie player: %@ cannot play: %@", contentURL_, error.localizedDescription);
  playBackStatus();
}

void MoviePlayController::didPlayUnexpectedlyWithAVplayer(VXAVPlayer& avplayer) {
  // Only a player that lost the item it was playing has stopped; preparing is not stopping.
  if (moviePlaying_ && !avplayer.isPreparing() && avplayer.URL()) playBackStatus();
}

void MoviePlayController::didFinishPlaying(VXAVPlayer&) { playBackStatus(); }

// Several stream events can report the same end. The first one clears moviePlaying_ through
// moviePlayerStop(), so later ones return here and the delegate hears a single 0.
void MoviePlayController::playBackStatus() {
  if (!moviePlaying_) return;
  moviePlayerStop();
  if (bottomBar_) {
    bottomBar_->playButton()->setSelected(false);
    if (moviePlayer_) bottomBar_->setSliderCurrentValue(static_cast<float>(moviePlayer_->duration()), true);
  }
  if (auto d = delegete()) d->moviePlaerStatus(0);
}

// The play button's selected state serves as the record of wanted playback: stop(), a failed
// play() and playBackStatus() clear it, so a stopped player stays stopped when the application
// returns.
void MoviePlayController::didBecomeActive() {
  if (bottomBar_ && bottomBar_->playButton()->isSelected()) play();
}

// The duration is known once the stream is prepared, so the slider gets its range here. The
// repeating timer then moves it every 0.2 s through handleTimer().
void MoviePlayController::movieDidFinishLoad() {
  if (!bottomBar_ || !moviePlayer_) return;
  bottomBar_->setSliderMinValue(0, static_cast<float>(moviePlayer_->duration()));
  if (!timerWrapper_) return;
  timerWrapper_->startTimerWithTimeInterval(kProgressInterval, true);
}

// ---- Definitions ---------------------------------------------------------------------------------

std::string MoviePlayController::definitionURL(const std::string& base, int tag) {
  // Tag 101 gives index 1 and turns "live/list.m3u8" into "live/high/list.m3u8". Index 0 and tags
  // outside the menu return the base unchanged.
  const int index = tag - kDefinitionAuto;
  if (index <= 0 || index > 3) return base;
  const std::size_t slash = base.rfind('/');
  const std::string name = slash == std::string::npos ? base : base.substr(slash + 1);
  // A base that ends in a slash has no last piece to put a folder before.
  if (name.empty()) return base;
  const std::size_t at = base.find(name);
  return base.substr(0, at) + kMovieDefinitionFolders[index] + base.substr(at);
}

void MoviePlayController::defination(bool selected) {
  if (definationView_) definationView_->setHidden(!selected);
}

void MoviePlayController::definationAction(ui::Button& entry) {
  // Choosing the current definition again would only restart the stream, so nothing happens, and
  // the menu stays as it is.
  if (entry.tag() == selectedDefinationButtonTag_) return;
  // 0 means that no entry was chosen before, so there is none to deselect.
  if (selectedDefinationButtonTag_ != 0)
    if (auto* old = dynamic_cast<ui::Button*>(definationView_->viewWithTag(selectedDefinationButtonTag_)))
      old->setSelected(false);
  selectedDefinationButtonTag_ = entry.tag();
  entry.setSelected(true);
  definationView_->setHidden(true);
  auto& button = *bottomBar_->definitionButton();
  button.setSelected(false);
  button.rotateImageView();
  button.setTitle(entry.titleForState(ui::kControlStateNormal), ui::kControlStateNormal);
  // Always from the URL given at creation, so one definition never nests in another.
  contentURL_ = definitionURL(movieURL_, selectedDefinationButtonTag_);
  // The new URL is prepared at the next play.
  if (moviePlayer_ && moviePlayer_->URL()) moviePlayer_->stop();
  // Playback starts even if the player was stopped before the choice. As contentURL_ now differs
  // from the loaded URL, moviePlayerPlay() prepares the new stream instead of resuming the old
  // one.
  play();
}

// ---- Layout and timers -----------------------------------------------------------------------------

void MoviePlayController::viewDidLayoutSubviews() {
  // The content view exists only after viewDidLoad(), so an earlier layout call has nothing to
  // size.
  if (!contentView_) return;
  ui::View* host = screenStatus_ == kScreenNormal ? normalSuperview() : fullScreenSuperview();
  if (host) setContentFrame(host->bounds());
}

void MoviePlayController::setContentFrame(const gfx::Rect& frame) {
  const gfx::AffineTransform t = contentView_->transform();
  // A quarter turn has a and d at zero and b at 1 or -1. The cosine of a right angle comes out as
  // a tiny non-zero number in floating point, hence the tolerance instead of a test for exactly 0.
  const bool quarterTurn = std::fabs(t.a) < 1e-9 && std::fabs(t.d) < 1e-9 && std::fabs(t.b) > 0.5;
  if (!quarterTurn) {
    contentView_->setFrame(frame);
    return;
  }
  // The bounds are measured before the turn, so the sides are swapped: a 320 by 568 frame gives
  // bounds of 568 by 320 centred on (160, 284), which cover the frame once turned.
  contentView_->setCenter(gfx::Point(frame.midX(), frame.midY()));
  contentView_->setBounds(gfx::Rect(0, 0, frame.height(), frame.width()));
}

// One callback serves three timers, told apart by the wrapper's address. A wrapper that has been
// replaced or dropped matches none of them, so its late tick is ignored.
void MoviePlayController::handleTimer(TabrinTimerWrapper& wrapper, base::Timer&) {
  if (&wrapper == timerWrapper_.get()) {
    if (bottomBar_ && moviePlayer_) bottomBar_->setSliderCurrentValue(static_cast<float>(moviePlayer_->current()), true);
  } else if (&wrapper == barHideTimerWrapper_.get()) {
    barHideTimerFired();
  } else if (&wrapper == lockButtonTimerWrapper_.get()) {
    lockTimerFired();
  }
}

// Moves the view by `distance` from where it is now; a negative value moves it up, so a bar at y 0
// with -35 ends at -35. Repeated calls add up, so each move away needs an equal move back.
void MoviePlayController::barAnimation(ui::View& view, double distance) {
  ui::View* v = &view;
  ui::View::animate(kAnimationDuration, [v, distance] {
    gfx::Rect f = v->frame();
    v->setFrame(gfx::Rect(f.minX(), f.minY() + distance, f.width(), f.height()));
  });
}

// Runs once and is not repeated; handleTimer() passes the tick to barHideTimerFired().
void MoviePlayController::startBarHideTimer() {
  barHideTimerWrapper_ = base::make<TabrinTimerWrapper>();
  barHideTimerWrapper_->setDelegate(std::weak_ptr<TimerDelegate>(self()));
  barHideTimerWrapper_->startTimerWithTimeInterval(kBarHideSeconds, false);
}

// Resetting the wrapper as well as stopping it leaves handleTimer() nothing to match. Calling this
// with no timer does no harm.
void MoviePlayController::dropBarHideTimer() {
  if (!barHideTimerWrapper_) return;
  barHideTimerWrapper_->stopTimer();
  barHideTimerWrapper_.reset();
}

// The earlier timer is stopped first, so each call starts the 4 s anew and an old countdown cannot
// cut it short.
void MoviePlayController::startLockTimer() {
  if (lockButtonTimerWrapper_) lockButtonTimerWrapper_->stopTimer();
  lockButtonTimerWrapper_ = base::make<TabrinTimerWrapper>();
  lockButtonTimerWrapper_->setDelegate(std::weak_ptr<TimerDelegate>(self()));
  lockButtonTimerWrapper_->startTimerWithTimeInterval(kBarHideSeconds, false);
}

// Distance from the lock's top to the content view's lower edge, matching its place in
// viewDidLoad(): 35 + 30 = 65, or 90 with a 60-point bar.
double MoviePlayController::lockOffset() const { return (bottomBar_ ? bottomBar_->frame().height() : 0) + 30; }

// The delegate is held weakly, so a status sent after its owner is gone is dropped.
void MoviePlayController::sendStatus(int status, const gfx::Rect& frame) {
  if (auto d = delegete()) d->moviePlayerStatus(status, frame);
}

// The status bar belongs to the whole application, so a hidden bar remains hidden until it is set
// back.
void MoviePlayController::setStatusBarHidden(bool hidden) {
  ui::Application::sharedApplication().setStatusBarHidden(hidden, true);
}
