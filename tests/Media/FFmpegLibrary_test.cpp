// FFmpeg taken from its shared libraries when the first source is opened: nothing of it is
// mapped before, a sound then decodes through the table sample for sample; without a library
// (or with one that lacks FFmpeg's functions) every source, the asset's probe and the player's
// preparation alike, fails with the reason; and the media code does not link FFmpeg.
#include "Platform/Media/FFmpegLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/MediaDecoder.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Media/MediaPlayerItem.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace media {
namespace f_fmpeg_library_test {
namespace {

// The libraries are loaded once per process, so every case runs in a fresh copy of this
// program (a death test of the "threadsafe" style executes the binary again) and reports by
// its exit code; what went wrong is on its error output.
struct Checker {
  bool ok = true;
  void operator()(const char* what, bool holds) {
    if (!holds) std::fprintf(stderr, "FAILED: %s\n", what);
    ok = ok && holds;
  }
};

std::vector<std::string> defaultFileNames() {
  const FFmpegLibrary::FileNames names = FFmpegLibrary::fileNames();
  return {names.avutil, names.avcodec, names.avformat, names.swresample, names.swscale};
}

bool isOpen(const std::string& fileName) {
  void* handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

// Whether any object of the process is one of FFmpeg's libraries, by any version.
bool anyFFmpegMapped() {
  bool found = false;
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        const char* name = info->dlpi_name ? std::strrchr(info->dlpi_name, '/') : nullptr;
        name = name ? name + 1 : info->dlpi_name;
        for (const char* prefix : {"libavutil.", "libavcodec.", "libavformat.", "libswresample.",
                                   "libswscale."})
          if (name && std::strncmp(name, prefix, std::strlen(prefix)) == 0)
            *static_cast<bool*>(data) = true;
        return 0;
      },
      &found);
  return found;
}

// A mono 16-bit RIFF WAVE file of `samples` at `rate`.
std::string wave(const std::vector<std::int16_t>& samples, int rate) {
  auto le = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  le(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  le(out, 16, 4);
  le(out, 1, 2);  // integer PCM
  le(out, 1, 2);  // one channel
  le(out, static_cast<std::uint32_t>(rate), 4);
  le(out, static_cast<std::uint32_t>(rate) * 2, 4);
  le(out, 2, 2);
  le(out, 16, 2);
  out += "data";
  le(out, dataBytes, 4);
  for (std::int16_t s : samples) le(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

std::vector<std::int16_t> ramp(std::size_t count) {
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<int>(i * 37 % 60000) - 30000);
  return samples;
}

bool loadsOnFirstUseAndDecodes() {
  Checker check;
  check("no FFmpeg library is mapped before the first source", !anyFFmpegMapped());
  base::test::TaskEnvironment env;
  const std::string path = env.appRoot() + "/ramp.wav";
  const auto samples = ramp(22050);
  check("the sound is written", base::FileUtil::writeFile(path, wave(samples, 22050)));
  check("nor after a file is written", !anyFFmpegMapped());

  MediaDecoder decoder;
  MediaError error;
  check("the sound opens", decoder.open(path, &error) == MediaDecoder::OpenResult::Opened);
  check("with its rate and channel", decoder.sampleRate() == 22050 && decoder.channels() == 1);
  MediaDecoder::Output out;
  auto step = MediaDecoder::Step::Decoded;
  for (int i = 0; i < 100000 && step == MediaDecoder::Step::Decoded; ++i) step = decoder.decodeNext(out);
  check("it decodes to its end", step == MediaDecoder::Step::End);
  check("sample for sample", out.pcm == samples);
  std::fprintf(stderr, "decoded %zu of %zu samples\n", out.pcm.size(), samples.size());

  check("the table is handed out", FFmpegLibrary::get() != nullptr);
  check("with no error", FFmpegLibrary::loadError().empty());
  for (const auto& fileName : defaultFileNames()) {
    const bool open = isOpen(fileName);
    if (!open) std::fprintf(stderr, "%s is not open\n", fileName.c_str());
    check("every library is open now", open);
  }
  return check.ok;
}

TEST(FFmpegLibraryTest, TheLibrariesLoadWithTheFirstSourceAndASoundDecodesThroughThem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const auto& fileName : defaultFileNames())
    EXPECT_NE(fileName.find(".so."), std::string::npos) << fileName;
  EXPECT_EXIT(std::_Exit(loadsOnFirstUseAndDecodes() ? 0 : 1), ::testing::ExitedWithCode(0),
              "decoded 22050 of 22050 samples");
}

// Every way into the decoder fails with the load error: the asset's probe, the player's
// preparation of an item and a decoder of bytes in memory; nothing crashes.
bool everySourceFails(const std::string& why) {
  Checker check;
  base::test::TaskEnvironment env;
  auto backend = std::make_shared<FileAudioBackend>();
  backend->setPlaybackSink(env.appRoot() + "/sink.pcm");
  AudioBackend::setCurrent(backend);
  const std::string path = env.appRoot() + "/ramp.wav";
  const std::string bytes = wave(ramp(4410), 22050);
  check("the sound is written", base::FileUtil::writeFile(path, bytes));

  auto asset = MediaAsset::create(path);
  bool loaded = false;
  asset->loadValuesAsynchronously([&] { loaded = true; });
  check("the asset's probe ends", env.runUntil([&] { return loaded; }));
  MediaError assetError;
  check("its tracks fail", asset->statusOfValue("tracks", &assetError) == MediaAsset::KeyStatus::Failed);
  check("it is not playable", !asset->isPlayable());
  check("as the engine's catch-all error",
        assetError.domain == MediaError::kDomain && assetError.code == MediaError::kUnknown);
  check("saying why", assetError.localizedFailureReason.find(why) != std::string::npos);
  std::fprintf(stderr, "asset: %s\n", assetError.localizedFailureReason.c_str());

  auto item = MediaPlayerItem::create(asset);
  auto player = MediaPlayer::create(item);
  check("the preparation ends",
        env.runUntil([&] { return item->status() != MediaPlayerItem::Status::Unknown; }));
  check("it fails", item->status() == MediaPlayerItem::Status::Failed);
  check("with the error",
        item->error().code == MediaError::kUnknown &&
            item->error().localizedFailureReason.find(why) != std::string::npos);
  std::fprintf(stderr, "item: %s\n", item->error().localizedFailureReason.c_str());

  MediaDecoder memory;
  check("bytes in memory are unreadable", memory.openBytes(bytes) == MediaDecoder::OpenResult::Unreadable);
  MediaDecoder::Output out;
  check("and decode nothing", memory.decodeNext(out) == MediaDecoder::Step::Failed && out.pcm.empty());
  check("nor seek", !memory.seek(1.0));

  check("the table is not handed out", FFmpegLibrary::get() == nullptr);
  check("the reason is kept", FFmpegLibrary::loadError().find(why) != std::string::npos);
  player.reset();
  item.reset();
  AudioBackend::setCurrent(nullptr);
  return check.ok;
}

TEST(FFmpegLibraryTest, WithoutALibraryEverySourceFailsWithTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    std::string FFmpegLibrary::FileNames::*library;
    const char* fileName;
    const char* why;  // in the error every source reports (a regular expression on its own)
  };
  const Case cases[] = {
      {&FFmpegLibrary::FileNames::avformat, "libavformat-absent.so.0",
       "FFmpeg could not be loaded \\(libavformat-absent.so.0\\)"},
      {&FFmpegLibrary::FileNames::avutil, "libavutil-absent.so.0",
       "FFmpeg could not be loaded \\(libavutil-absent.so.0\\)"},
      // A library that loads but has none of FFmpeg's functions.
      {&FFmpegLibrary::FileNames::avcodec, "libm.so.6", "avcodec_find_decoder is missing"},
      {&FFmpegLibrary::FileNames::swscale, "libm.so.6", "sws_getCachedContext is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EXIT(
        {
          FFmpegLibrary::FileNames names = FFmpegLibrary::fileNames();
          names.*c.library = c.fileName;
          FFmpegLibrary::setFileNames(names);
          std::string why = c.why;
          for (auto at = why.find('\\'); at != std::string::npos; at = why.find('\\', at))
            why.erase(at, 1);
          std::_Exit(everySourceFails(why) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), std::string("item: .*") + c.why);
  }
}

// The DT_NEEDED entries of `file`, by readelf.
std::vector<std::string> neededLibraries(const std::string& file) {
  std::vector<std::string> needed;
  const std::string command = "readelf -d '" + file + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return needed;
  std::array<char, 512> line{};
  while (std::fgets(line.data(), line.size(), pipe)) {
    const std::string text = line.data();
    if (text.find("(NEEDED)") == std::string::npos) continue;
    const auto from = text.find('[');
    const auto to = text.find(']', from);
    if (from != std::string::npos && to != std::string::npos)
      needed.push_back(text.substr(from + 1, to - from - 1));
  }
  ::pclose(pipe);
  return needed;
}

TEST(FFmpegLibraryTest, TheMediaCodeNeedsNoFFmpegLibrary) {
  // The object that holds the media code (the media module when modules are shared, the
  // program itself when they are static) and this program, which links it as the app does.
  Dl_info info{};
  ASSERT_NE(::dladdr(reinterpret_cast<void*>(&FFmpegLibrary::get), &info), 0);
  ASSERT_NE(info.dli_fname, nullptr);
  for (const std::string& file : {std::string(info.dli_fname), std::string("/proc/self/exe")}) {
    SCOPED_TRACE(file);
    const auto needed = neededLibraries(file);
    ASSERT_FALSE(needed.empty()) << "readelf read no entries";  // it ran, on an ELF file
    for (const auto& library : needed)
      for (const char* prefix : {"libavutil.", "libavcodec.", "libavformat.", "libswresample.",
                                 "libswscale."})
        EXPECT_NE(library.rfind(prefix, 0), 0u) << library;
  }
}

}  // namespace
}  // namespace f_fmpeg_library_test
}  // namespace media
