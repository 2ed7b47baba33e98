/*
 * Keeps named key-value stores in memory and saves each one to a file of its own. Opening a name
 * takes the file's lock, deletes leftover temporaries and parses the file; after that, reads and
 * changes touch only memory, and a real change marks the store dirty. A flush turns the entries
 * into text through StoreCodec and swaps it in with a rename. Two flags hold a flush back: one for
 * a store that another process has locked, one for an unreadable file that could not be moved out
 * of the way.
 */
#include "runtime/services/Store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

#include "runtime/core/MainQueue.h"
#include "runtime/core/Trace.h"
#include "runtime/services/Settings.h"

namespace rt {
namespace {

// Owns the open stores, so a store outlives its callers' pointers and flushAll can still reach it.
std::map<std::string, std::shared_ptr<Store>>& registry() {
    static std::map<std::string, std::shared_ptr<Store>> r;
    return r;
}

// '%' is itself escaped, so two different names cannot give the same file name, and an escaped '/'
// cannot lead out of the folder. "a b" becomes "a%20b.store"; ".x" becomes "%2Ex.store".
std::string fileNameFor(const std::string& name) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            (c == '.' && !out.empty())) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out + ".store";
}

std::string errorText() { return std::strerror(errno); }

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p, private to the user.
bool makeFolders(const std::string& folder) {
    if (folder.empty()) return false;
    // Each pass that gets past the test below ends at a slash or at the end of the path: "/a/b"
    // makes "/a", then "/a/b". Starting at 1 keeps a leading slash from producing an empty part.
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i < folder.size() && folder[i] != '/') continue;
        std::string part = folder.substr(0, i);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also what mkdir reports when a plain file has that name, so the result is checked
    // to be a folder.
    struct stat st {};
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    // write may take only part of the text; the loop goes on from where it stopped.
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

Store::Store(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

Store::~Store() = default;

std::shared_ptr<Store> Store::open(const std::string& name) {
    auto& r = registry();
    if (auto it = r.find(name); it != r.end()) return it->second;
    // Runs once, on the first open of a new name. The registry must already exist here: exit work
    // runs in reverse order of registration, so the flush comes before the map is destroyed.
    static bool exitHook = [] { return std::atexit([] { Store::flushAll(); }) == 0; }();
    (void)exitHook;
    std::string folder = Settings::storeFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    auto store = std::make_shared<Store>(name, folder + "/" + fileNameFor(name));
    store->load();
    r.emplace(name, store);
    return store;
}

// The lock on one store file, shared by every store object of this process on that file. It is a
// record lock of the process: another process on the same file is refused; this process, and the
// copies of it that fork makes (which write through the store objects they copied), are not.
struct Store::Lock {
    int fd = -1;
    ~Lock() {
        if (fd >= 0) ::close(fd);
    }
};

namespace {
// Weak pointers, so a lock ends with the last store that uses it. Sharing matters because closing
// any descriptor of a file drops all record locks the process has on it.
std::map<std::string, std::weak_ptr<Store::Lock>>& heldLocks() {
    static std::map<std::string, std::weak_ptr<Store::Lock>> held;
    return held;
}
}  // namespace

void Store::lock() {
    // One copy of the program writes a store; a second copy reads it but never writes it.
    if ((lock_ = heldLocks()[path_].lock())) return;
    const std::string folder = folderOf(path_);
    if (!makeFolders(folder)) return;  // nothing is written there either way
    // The lock sits on a separate file because the store file is replaced by each flush, and
    // because load closes a descriptor of it, which would drop a lock held there.
    int fd = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // F_SETLK fails at once instead of waiting for the other holder. The zeroed start and length
    // cover the whole file.
    if (fcntl(fd, F_SETLK, &whole) == 0) {
        lock_ = std::make_shared<Lock>();
        lock_->fd = fd;
        heldLocks()[path_] = lock_;
        return;
    }
    ::close(fd);
    inUseElsewhere_ = errno == EACCES || errno == EAGAIN;
    if (inUseElsewhere_)
        traceError("Store: " + path_ + " is in use by another copy of the game: this copy reads it but will not save anything");
}

void Store::load() {
    lock();
    removeStaleTemporaries();
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file (or not even its folder) yet: a first start.
        if (errno != ENOENT && errno != ENOTDIR) setAside("cannot be opened: " + errorText());
        return;
    }
    std::string text;
    char buf[1 << 16];
    bool readError = false;
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readError = true;
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    // The error text is taken before close, which may change errno.
    std::string why = readError ? "cannot be read: " + errorText() : "";
    close(fd);
    if (readError) {
        setAside(why);
        return;
    }
    auto entries = StoreCodec::read(text, &why);
    if (!entries) {
        setAside(why);
        return;
    }
    entries_ = std::move(*entries);
}

bool Store::setAside(const std::string& why) {
    std::string aside = path_ + ".corrupt-" + timeStamp();
    std::string candidate = aside;
    struct stat st {};
    // lstat also counts a dangling link as a taken name. Within one second the names run "...",
    // "...-1", "...-2", so an earlier set-aside file is not replaced.
    for (int n = 1; lstat(candidate.c_str(), &st) == 0; ++n) candidate = aside + "-" + std::to_string(n);
    if (rename(path_.c_str(), candidate.c_str()) != 0) {
        traceError("Store: " + path_ + " " + why + "; it cannot be moved aside (" + errorText() +
              "), so the store will not write over it");
        // From now on flush tries the move again first and writes nothing until it succeeds.
        blocked_ = true;
        return false;
    }
    traceError("Store: " + path_ + " " + why + "; moved aside to " + candidate + ", starting empty");
    blocked_ = false;
    return true;
}

void Store::removeStaleTemporaries() const {
    std::string folder = folderOf(path_);
    // Without a slash, npos + 1 wraps to 0 and the whole path is the file name.
    std::string prefix = path_.substr(path_.rfind('/') + 1) + ".tmp-";
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent* e = readdir(dir)) {
        std::string file = e->d_name;
        if (file.compare(0, prefix.size(), prefix) != 0) continue;
        // "a.store.tmp-1234" gives 1234. Signal 0 sends nothing and only tests for the process;
        // any error but ESRCH leaves the file alone, as does a suffix that is not a number, which
        // gives 0.
        long pid = std::strtol(file.c_str() + prefix.size(), nullptr, 10);
        // A temporary of a writer that is gone (or of this process, whose flushes are synchronous).
        if (pid == getpid() || (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
            unlink((folder + "/" + file).c_str());
    }
    closedir(dir);
}

StoreValue Store::get(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? StoreValue() : it->second;
}

bool Store::has(const std::string& key) const { return entries_.count(key) != 0; }

void Store::set(const std::string& key, StoreValue value) {
    if (value.isUndefined()) {
        remove(key);
        return;
    }
    // Writing the value a key already holds changes nothing to flush (no file write, no sync).
    auto [it, added] = entries_.try_emplace(key, value);
    // try_emplace leaves a present entry untouched, so the old value is still there to compare.
    if (!added) {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    dirty_ = true;
}

void Store::remove(const std::string& key) {
    if (entries_.erase(key)) dirty_ = true;
}

void Store::clear() {
    if (!entries_.empty()) dirty_ = true;
    entries_.clear();
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    for (auto& [key, value] : entries_) out.push_back(key);
    return out;
}

bool Store::writeDurably(const std::string& path, const std::string& text, std::string& why) {
    std::string folder = folderOf(path);
    if (!makeFolders(folder)) {
        why = "cannot create the folder " + folder + ": " + errorText();
        return false;
    }
    // Same folder, because rename cannot cross file systems. The process id keeps a forked copy
    // and its parent from writing into one temporary.
    std::string tmp = path + ".tmp-" + std::to_string(getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "cannot write " + tmp + ": " + errorText();
        return false;
    }
    // The text must be on disk before the rename; otherwise a crash could leave the new name on an
    // incomplete file.
    bool ok = writeAll(fd, text) && fsync(fd) == 0;
    std::string failure = ok ? "" : errorText();
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errorText();
    }
    if (ok && rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errorText();
    }
    if (!ok) {
        unlink(tmp.c_str());
        why = "flush of " + path + " failed: " + failure;
        return false;
    }
    // The rename is durable only once the folder itself is synced.
    if (!syncFolder(folder)) {
        // The new file is already in place here, but the caller still gets false, so flush stays
        // dirty and writes it again next time.
        why = "cannot sync the folder " + folder + ": " + errorText();
        return false;
    }
    return true;
}

bool Store::flush() {
    if (inUseElsewhere_) return false;
    // Comes before the dirty test, so a blocked store reports failure even with nothing to write.
    if (blocked_ && !setAside("is still unreadable")) return false;
    if (!dirty_) return true;
    std::string why;
    if (!writeDurably(path_, StoreCodec::write(entries_), why)) {
        traceError("Store: " + why);
        return false;
    }
    // Cleared only after success; a failed write leaves the changes pending.
    dirty_ = false;
    return true;
}

bool Store::flushAll() {
    bool ok = true;
    for (auto& [name, store] : registry()) ok = store->flush() && ok;
    // flush stands on the left of && so that one failure does not keep the remaining stores from
    // being flushed.
    return ok;
}

void Store::resetForTests() {
    registry().clear();
    heldLocks().clear();
}

}  // namespace rt
