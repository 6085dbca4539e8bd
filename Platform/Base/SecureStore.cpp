/*
 * Keeps secrets in memory as a map keyed by service and account, and writes the whole set to one
 * backend after each change. The backend is a memory copy, an owner-only file, or the Secret
 * Service; openOrMemory picks one when a store is opened, and the constructor reads it at once.
 * Each public method that touches the items takes the mutex, while the methods ending in Locked
 * expect it to be held. A change goes into the map first, then through persistLocked, which
 * retries a failed read before it saves. The file backend and the format share encode and decode,
 * where a text either parses completely or is refused.
 */
#include "Platform/Base/SecureStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/SecretServiceBackend.h"
#include "Platform/Base/Settings.h"

namespace base {

namespace {

// decode wants these bytes exactly, newline included, so changing them makes existing stores count
// as damaged. A zero-length file fails here too.
constexpr std::string_view kMagic = "TABRIN-SECURE-STORE 1\n";
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// ---- the file format ---------------------------------------------------------------------
// kMagic, then per item: "I <attribute count>\n" followed by length-prefixed fields
// ("<byte count>\n<bytes>\n"): service, account, value, then name and text of each
// attribute. Length prefixes let any byte appear in a field.

void putField(std::string& out, const std::string& field) {
  // The count is in bytes and leaves out the closing newline: "abc" becomes "3\nabc\n" and an
  // empty field "0\n\n".
  out += std::to_string(field.size());
  out.push_back('\n');
  out += field;
  out.push_back('\n');
}

// A cursor over the encoded text, with pos_ never past its end. A failed number or field may leave
// the cursor partway through, so the caller has to give up at the first false, as decode does.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }

  bool expect(std::string_view literal) {
    // At the very end of the text, compare sees an empty or short tail, which differs from the
    // literal, so truncated input gives false rather than an out-of-range read.
    if (text_.compare(pos_, literal.size(), literal) != 0) return false;
    pos_ += literal.size();
    return true;
  }

  // A decimal number ended by '\n'.
  bool number(std::size_t* out) {
    std::size_t value = 0;
    std::size_t digits = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      // Stopping at the 13th digit keeps the value below 10^12, so the multiplication cannot
      // overflow a 64-bit size_t.
      if (digits >= 12) return false;  // no field or count is that large
      value = value * 10 + static_cast<std::size_t>(text_[pos_] - '0');
      ++pos_;
      ++digits;
    }
    if (digits == 0 || pos_ >= text_.size() || text_[pos_] != '\n') return false;
    ++pos_;
    *out = value;
    return true;
  }

  bool field(std::string* out) {
    std::size_t size = 0;
    if (!number(&size)) return false;
    // Written as subtractions so that a huge size cannot wrap a sum; the first test keeps the
    // second subtraction from going below zero. With "abc\n" left, size 3 leaves one byte for the
    // newline and passes, while size 4 leaves none and is refused.
    if (size > text_.size() - pos_ || text_.size() - pos_ - size < 1) return false;
    if (text_[pos_ + size] != '\n') return false;
    out->assign(text_, pos_, size);
    pos_ += size + 1;
    return true;
  }

 private:
  // Held by reference, so the text must outlive the reader.
  const std::string& text_;
  std::size_t pos_ = 0;
};

// ---- backends ----------------------------------------------------------------------------

class MemoryBackend : public SecureStore::Backend {
 public:
  explicit MemoryBackend(std::vector<SecureStore::Item> items = {}) : items_(std::move(items)) {}
  const char* name() const override { return "memory"; }
  // Never std::nullopt, so a store on this backend counts as loaded from its construction on.
  std::optional<std::vector<SecureStore::Item>> load() override { return items_; }
  bool save(const std::vector<SecureStore::Item>& items) override {
    items_ = items;
    return true;
  }

 private:
  std::vector<SecureStore::Item> items_;
};

// Creates `path` and its missing parents with mode 0700.
bool makeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    const std::size_t slash = path.find('/', pos);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    partial = path.substr(0, end);
    // For "/a/b" the part before the first slash is empty and skipped, then "/a" and "/a/b" are
    // made in turn. EEXIST counts as success and leaves an existing folder's mode alone; it also
    // covers a plain file of that name, which prepareFolder's stat catches for the last part.
    if (!partial.empty() && ::mkdir(partial.c_str(), kFolderMode) != 0 && errno != EEXIST) {
      TLOG_ERROR("secure store: cannot create folder %@: %@", partial, errnoText(errno));
      return false;
    }
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return true;
}

// load has two outcomes that must stay apart: std::nullopt means the items may exist but cannot be
// read, which makes SecureStore hold back its writes, while an empty list means there is nothing
// to lose and saving may go on.
class FileBackend : public SecureStore::Backend {
 public:
  FileBackend(std::string folder, const std::string& fileName)
      : folder_(std::move(folder)), path_(folder_ + "/" + fileName) {}

  const char* name() const override { return "file"; }
  const std::string& path() const { return path_; }

  std::optional<std::vector<SecureStore::Item>> load() override {
    if (!prepareFolder()) return std::nullopt;
    // O_NOFOLLOW makes a symbolic link in the file's place an error instead of reading what it
    // points to; O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      // No file yet is a new, empty store, not a failure.
      if (errno == ENOENT) return std::vector<SecureStore::Item>{};
      TLOG_ERROR("secure store: cannot open %@: %@", path_, errnoText(errno));
      return std::nullopt;
    }
    std::string text;
    const bool ok = checkAndRead(fd, &text);
    ::close(fd);
    if (!ok) return std::nullopt;
    std::optional<std::vector<SecureStore::Item>> items = SecureStore::decode(text);
    if (!items) {
      // Keep the damaged file for inspection instead of overwriting it on the next write.
      const std::string aside = path_ + ".damaged";
      TLOG_ERROR("secure store: %@ is damaged; moved to %@", path_, aside);
      if (::rename(path_.c_str(), aside.c_str()) != 0)
        TLOG_ERROR("secure store: cannot move %@: %@", path_, errnoText(errno));
      return std::vector<SecureStore::Item>{};
    }
    return items;
  }

  bool save(const std::vector<SecureStore::Item>& items) override {
    if (!prepareFolder()) return false;
    const std::string text = SecureStore::encode(items);
    // The temporary file sits in the same folder because rename replaces atomically only within
    // one file system. mkostemp writes the chosen name over the X's, so tmp must be modifiable.
    std::string tmp = path_ + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);  // created 0600
    if (fd < 0) {
      TLOG_ERROR("secure store: cannot create a file in %@: %@", folder_, errnoText(errno));
      return false;
    }
    // err keeps the first failure: later steps are skipped once it is set, but the descriptor is
    // closed in either case.
    int err = ::fchmod(fd, kFileMode) == 0 ? 0 : errno;
    const char* p = text.data();
    std::size_t left = text.size();
    while (err == 0 && left > 0) {
      const ssize_t n = ::write(fd, p, left);
      if (n < 0) {
        // An interrupted write leaves err at 0, so the loop tries the same bytes again; another
        // error ends it.
        if (errno != EINTR) err = errno;
        continue;
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the store's name on
    // an incomplete file.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tmp.c_str(), path_.c_str()) != 0) err = errno;
    if (err != 0) {
      TLOG_ERROR("secure store: cannot write %@: %@", path_, errnoText(err));
      ::unlink(tmp.c_str());
      return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a folder that cannot be opened for syncing does
    // not make the save fail.
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    return true;
  }

 private:
  bool prepareFolder() {
    if (!makeFolders(folder_)) return false;
    struct stat st;
    if (::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      TLOG_ERROR("secure store: %@ is not a folder", folder_);
      return false;
    }
    // The mask picks the group and other bits: 0755 gives 055 and is tightened, 0700 gives 0 and
    // is left alone.
    if ((st.st_mode & 077) != 0) {
      if (::chmod(folder_.c_str(), kFolderMode) != 0) {
        TLOG_ERROR("secure store: cannot restrict folder %@: %@", folder_, errnoText(errno));
        return false;
      }
      TLOG_WARN("secure store: folder %@ was open to others (mode %o); restricted to 0700",
                folder_, static_cast<unsigned>(st.st_mode & 0777));
    }
    return true;
  }

  // Checks the open descriptor rather than the path, so the file that passes the checks is the one
  // that is read, even if the path is replaced meanwhile.
  bool checkAndRead(int fd, std::string* text) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      TLOG_ERROR("secure store: %@ is not a regular file", path_);
      return false;
    }
    if (st.st_uid != ::geteuid()) {
      TLOG_ERROR("secure store: %@ belongs to another user; not used", path_);
      return false;
    }
    if ((st.st_mode & 077) != 0) {
      if (::fchmod(fd, kFileMode) != 0) {
        TLOG_ERROR("secure store: cannot restrict %@: %@", path_, errnoText(errno));
        return false;
      }
      TLOG_WARN("secure store: %@ was readable by others (mode %o); restricted to 0600", path_,
                static_cast<unsigned>(st.st_mode & 0777));
    }
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        TLOG_ERROR("secure store: cannot read %@: %@", path_, errnoText(errno));
        return false;
      }
      if (n == 0) break;
      text->append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }

  // Must stay declared before path_: members are initialised in this order, and path_ is built
  // from folder_ after the argument was moved into it.
  std::string folder_;
  std::string path_;
};

}  // namespace

// ---- Item --------------------------------------------------------------------------------

std::string SecureStore::Item::attribute(const std::string& name) const {
  // A missing attribute and one stored as empty text look the same to the caller.
  auto it = attributes.find(name);
  return it == attributes.end() ? std::string() : it->second;
}

bool SecureStore::Item::operator==(const Item& other) const {
  // setItem relies on this to skip a write, so a field added to Item has to be compared here as
  // well as encoded.
  return service == other.service && account == other.account && value == other.value &&
         attributes == other.attributes;
}

// ---- encoding ----------------------------------------------------------------------------

std::string SecureStore::encode(const std::vector<Item>& items) {
  // An item "s"/"a" with value "pw" and no attributes adds "I 0\n1\ns\n1\na\n2\npw\n". No items at
  // all gives the magic line alone, which decodes to an empty list.
  std::string out(kMagic);
  for (const Item& item : items) {
    out += "I ";
    out += std::to_string(item.attributes.size());
    out.push_back('\n');
    putField(out, item.service);
    putField(out, item.account);
    putField(out, item.value);
    for (const auto& [name, text] : item.attributes) {
      putField(out, name);
      putField(out, text);
    }
  }
  return out;
}

std::optional<std::vector<SecureStore::Item>> SecureStore::decode(const std::string& text) {
  Reader in(text);
  if (!in.expect(kMagic)) return std::nullopt;
  std::vector<Item> items;
  while (!in.atEnd()) {
    std::size_t count = 0;
    if (!in.expect("I ") || !in.number(&count)) return std::nullopt;
    Item item;
    if (!in.field(&item.service) || !in.field(&item.account) || !in.field(&item.value))
      return std::nullopt;
    // The count comes from the text, but a count too large for it just runs into a field that
    // fails, and nothing is reserved ahead for it.
    for (std::size_t k = 0; k < count; ++k) {
      std::string name, value;
      if (!in.field(&name) || !in.field(&value)) return std::nullopt;
      // A repeated attribute name keeps its last text.
      item.attributes[name] = std::move(value);
    }
    items.push_back(std::move(item));
  }
  return items;
}

// ---- SecureStore -------------------------------------------------------------------------

std::shared_ptr<SecureStore> SecureStore::inMemory(std::vector<Item> items) {
  return std::make_shared<SecureStore>(std::make_unique<MemoryBackend>(std::move(items)));
}

std::shared_ptr<SecureStore> SecureStore::openFile(const std::string& folder,
                                                   const std::string& fileName) {
  // The name must be a plain one, so that the file lies directly in the folder whose mode is
  // restricted.
  if (folder.empty() || fileName.empty() || fileName.find('/') != std::string::npos ||
      fileName == "." || fileName == "..") {
    TLOG_ERROR("secure store: bad location '%@' / '%@'", folder, fileName);
    return nullptr;
  }
  // The constructor reads the file, so this call already creates the folder. A file that cannot be
  // read still gives a store, with isLoaded() false.
  return std::make_shared<SecureStore>(std::make_unique<FileBackend>(folder, fileName));
}

namespace {

// Moves the items of the file `folder`/`fileName`, when there is one, into `target`: the
// file's items join (and win over) those already there, and the file is removed only once
// the whole set is saved. False, with the file left as it was, when any step fails.
bool moveFileInto(const std::string& folder, const std::string& fileName,
                  SecureStore::Backend& target) {
  FileBackend file(folder, fileName);
  struct stat st;
  // Only a missing file ends the move here. lstat also finds a link that points nowhere, which
  // load then refuses to follow.
  if (::lstat(file.path().c_str(), &st) != 0 && errno == ENOENT) return true;
  std::optional<std::vector<SecureStore::Item>> fromFile = file.load();
  if (!fromFile) return false;
  if (fromFile->empty() && ::lstat(file.path().c_str(), &st) != 0) return true;  // was damaged
  // save replaces the whole set, so the items already in the target have to be read first; if they
  // cannot be, saving would drop them.
  std::optional<std::vector<SecureStore::Item>> held = target.load();
  if (!held) return false;
  // A file next to a service store was written by a start that found no service: newer.
  std::map<std::pair<std::string, std::string>, SecureStore::Item> merged;
  // The file's list comes second so that its items overwrite those with the same key: with x=1
  // held and x=2 in the file, x=2 is saved.
  for (auto* list : {&*held, &*fromFile})
    for (SecureStore::Item& item : *list) merged[{item.service, item.account}] = std::move(item);
  std::vector<SecureStore::Item> all;
  for (auto& entry : merged) all.push_back(std::move(entry.second));
  if (!target.save(all)) return false;
  if (::unlink(file.path().c_str()) != 0) {
    TLOG_ERROR("secure store: cannot remove %@ after moving its items: %@", file.path(),
               errnoText(errno));
    return false;
  }
  // The items were moved out above, but the list keeps its length, so the count still holds.
  TLOG_INFO("secure store: moved %@ item(s) from %@ into the Secret Service", fromFile->size(),
            file.path());
  return true;
}

// A store in memory for this run, holding what the file `folder`/`fileName` holds when an
// earlier start left one (it is read, never written).
std::shared_ptr<SecureStore> memoryForThisRun(const std::string& folder, const char* fileName) {
  FileBackend file(folder, fileName);
  struct stat st;
  std::vector<SecureStore::Item> items;
  // The lstat comes first because load would create the folder even when there is no file. A file
  // that cannot be read gives an empty store.
  if (::lstat(file.path().c_str(), &st) == 0) items = file.load().value_or(std::vector<SecureStore::Item>{});
  return SecureStore::inMemory(std::move(items));
}

std::shared_ptr<SecureStore> openOrMemory(const std::string& folder, const char* fileName,
                                          const char* what) {
  if (folder.empty()) {
    TLOG_ERROR("secure store: no folder for the %@ store; items are kept in memory only", what);
    return SecureStore::inMemory();
  }
  std::string why = "the \"secure_store\" setting is \"file\"";
  // Any text other than "file" tries the service. When this block is skipped, the reason set above
  // goes into the info line at the end.
  if (Settings::getString("secure_store") != "file") {
    bool serviceRuns = false;
    if (std::unique_ptr<SecureStore::Backend> service =
            SecretServiceBackend::open(folder, fileName, &why, &serviceRuns)) {
      // The move has to come before the store is made, since the store reads its backend on
      // construction and would miss items that arrive later.
      if (moveFileInto(folder, fileName, *service)) {
        TLOG_INFO("secure store: the %@ store is kept in the desktop's Secret Service", what);
        return std::make_shared<SecureStore>(std::move(service));
      }
      why = "its file's items could not be moved into the Secret Service";
    }
    // A keyring the user keeps is no reason to write secrets to a plain file instead.
    if (serviceRuns) {
      TLOG_WARN("secure store: a Secret Service runs but cannot be used (%@): the %@ store is "
                "kept in memory for this run, and what it holds will be asked for again at the "
                "next start",
                why, what);
      return memoryForThisRun(folder, fileName);
    }
  }
  std::shared_ptr<SecureStore> store = SecureStore::openFile(folder, fileName);
  if (!store) {
    TLOG_ERROR("secure store: no folder for the %@ store; items are kept in memory only", what);
    return SecureStore::inMemory();
  }
  TLOG_INFO("secure store: the %@ store is kept in the owner-only file %@/%@ (%@)", what, folder,
            fileName, why);
  return store;
}

}  // namespace

std::shared_ptr<SecureStore> SecureStore::openAppStore() {
  return openOrMemory(AppFolders::secure(), kAppStoreFileName, "app");
}

std::shared_ptr<SecureStore> SecureStore::openSharedStore() {
  return openOrMemory(Settings::getString("shared_secure_dir"), kSharedStoreFileName, "shared");
}

SecureStore::SecureStore(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<MemoryBackend>();
  std::lock_guard<std::mutex> lock(mutex_);
  // The result is dropped on purpose: after a failed read the store starts empty with loaded_
  // false, and the next change tries again.
  loadIfNeededLocked();
}

SecureStore::~SecureStore() = default;

bool SecureStore::isLoaded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loaded_;
}

// Suppose the backend holds A and B, and while it was unread B was removed and C set: the result
// is A and C. A failed read returns before anything is altered, so the pending changes survive for
// the next try.
bool SecureStore::loadIfNeededLocked() {
  if (loaded_) return true;
  std::optional<std::vector<Item>> loaded = backend_->load();
  if (!loaded) return false;
  std::map<Key, Item> read;
  for (Item& item : *loaded) {
    // The key is copied out before the item is moved from, which would leave its strings
    // unspecified.
    Key key(item.service, item.account);
    read[std::move(key)] = std::move(item);
  }
  for (const Key& key : changedUnloaded_) {
    auto mine = items_.find(key);
    // A changed key that is no longer in items_ stands for a removal, so it is taken out of what
    // was read.
    if (mine == items_.end()) {
      read.erase(key);
    } else {
      read[key] = mine->second;
    }
  }
  // Memory now differs from the backend until a save succeeds; persistLocked updates this flag
  // from the result of its save.
  if (!changedUnloaded_.empty()) unsaved_ = true;
  items_ = std::move(read);
  changedUnloaded_.clear();
  loaded_ = true;
  return true;
}

// Callers change items_ first and, while loaded_ is false, also record the key in
// changedUnloaded_. Without that record a successful late read would replace items_ and lose the
// change.
bool SecureStore::persistLocked() {
  if (!loadIfNeededLocked()) {
    // Saving now would replace the items that could not be read with this change alone.
    unsaved_ = true;
    TLOG_ERROR("secure store: the %@ store could not be read; the change is kept in memory "
               "and nothing is written until it can be",
               backend_->name());
    return false;
  }
  std::vector<Item> all;
  all.reserve(items_.size());
  for (const auto& entry : items_) all.push_back(entry.second);
  unsaved_ = !backend_->save(all);
  if (unsaved_) TLOG_ERROR("secure store: change kept in memory only");
  return !unsaved_;
}

bool SecureStore::setItem(const Item& item) {
  if (item.service.empty() || item.account.empty()) return false;
  if (item.value.empty() && item.attributes.empty()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  Key key(item.service, item.account);
  auto it = items_.find(key);
  // Checked before the map is touched. A repeat of the same item becomes a retry when the last
  // write failed or the backend is still unread.
  if (it != items_.end() && it->second == item) return unsaved_ ? persistLocked() : true;
  // The key is copied here because the next line moves it away.
  if (!loaded_) changedUnloaded_.insert(key);
  items_[std::move(key)] = item;
  return persistLocked();
}

bool SecureStore::setPassword(const std::string& service, const std::string& account,
                              const std::string& password) {
  if (account.empty() || password.empty()) return false;
  Item item;
  // Starts from the stored item to carry its attributes over. No lock is taken here: getItem and
  // setItem each lock the mutex, which is not recursive.
  if (std::optional<Item> existing = getItem(service, account)) item = std::move(*existing);
  item.service = service;
  item.account = account;
  item.value = password;
  return setItem(item);
}

std::optional<SecureStore::Item> SecureStore::getItem(const std::string& service,
                                                      const std::string& account) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = items_.find(std::make_pair(service, account));
  if (it == items_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> SecureStore::password(const std::string& service,
                                                 const std::string& account) const {
  std::optional<Item> item = getItem(service, account);
  if (!item) return std::nullopt;
  // An item stored with attributes only gives an empty text here, not std::nullopt.
  return item->value;
}

bool SecureStore::removeItem(const std::string& service, const std::string& account) {
  std::lock_guard<std::mutex> lock(mutex_);
  Key key(service, account);
  if (!loaded_) {
    // Unread, the backend may hold the item: its removal waits with the other changes.
    changedUnloaded_.insert(key);
    items_.erase(key);
    return persistLocked();
  }
  auto it = items_.find(key);
  if (it == items_.end()) return false;
  // If the save then fails, the item stays gone from memory and the next change writes the set
  // without it.
  items_.erase(it);
  return persistLocked();
}

std::vector<SecureStore::Item> SecureStore::allItems(const std::string& service) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Item> out;
  // An empty account sorts before all others, so this lands on the service's first item. With keys
  // (A,x), (B,1), (B,2), (C,y), asking for B starts at (B,1) and stops at (C,y); an unknown
  // service gives an empty list.
  for (auto it = items_.lower_bound(std::make_pair(service, std::string()));
       it != items_.end() && it->first.first == service; ++it)
    out.push_back(it->second);
  return out;
}

}  // namespace base
