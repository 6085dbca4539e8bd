/*
 * Represents the light by a text file whose content is the mode. Switching needs a prior
 * lockForConfiguration(), which checks that the file's folder exists, while reading the mode needs
 * no lock and goes to the file each time.
 */
#include "Platform/Media/Torch.h"

#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"

namespace media {

namespace {
constexpr const char* kTorchFileSetting = "torch_file";
}  // namespace

std::shared_ptr<Torch> Torch::defaultTorch() {
  std::string path = base::Settings::getString(kTorchFileSetting);
  if (path.empty()) return nullptr;
  return std::make_shared<Torch>(std::move(path));
}

Torch::Torch(std::string path) : path_(std::move(path)) {}

bool Torch::isModeSupported(Mode mode) const { return mode == Mode::On || mode == Mode::Off; }

bool Torch::lockForConfiguration() {
  // Locks are not counted: one unlock ends any number of them.
  if (locked_) return true;
  // The light can be configured when its file's folder is there to take the file.
  const std::size_t slash = path_.rfind('/');
  // "light" gives ".", "/light" gives "/" and "/run/light" gives "/run".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
  locked_ = base::FileUtil::isDirectory(folder);
  if (!locked_) TLOG_WARN("torch: no folder for %@", path_);
  return locked_;
}

void Torch::unlockForConfiguration() { locked_ = false; }

bool Torch::setTorchMode(Mode mode) {
  if (!locked_) return false;
  return base::FileUtil::writeFile(path_, mode == Mode::On ? "on" : "off");
}

Torch::Mode Torch::torchMode() const {
  auto text = base::FileUtil::readFile(path_);
  // A file that cannot be read counts as off.
  if (!text) return Mode::Off;
  // Trimming lets a file written by hand as "on" plus a newline count as on.
  return base::trimWhitespaceAndNewlines(*text) == "on" ? Mode::On : Mode::Off;
}

}  // namespace media
