#pragma once
// The local persistent key-value store.
//
// - Store::open(name) gives every opener of one name the same object for the rest of the run, so a
//   change made by one is seen at once by all.
// - Writes change memory at once. flush() writes the whole store to its file and reports whether
//   every change is now durable. A failed flush keeps the changes pending for the next one. Setting
//   a key to the value it holds is no change, so a flush after only such writes touches no file.
// - A flush is atomic: the text goes to a temporary file beside the store, is synced, renamed over
//   the store file, and the folder is synced. A crash at any moment leaves the old or the new file.
// - A store file that cannot be read or parsed is renamed aside to "<file>.corrupt-<time>" with a
//   trace, and the store starts empty. If it cannot be renamed, the store refuses to flush rather
//   than overwrite it.
// - One writer: opening a store locks "<file>.lock" for as long as the store is open (the rest of
//   the run; the copies of the process that fork makes write through it too). A second program on the same store gets a trace, reads the store and
//   never writes it (its flushes report failure), so neither overwrites the other's progress.
// - Orderly close: the runtime calls Store::flushAll() when the window closes and when a stop signal
//   (SIGTERM, SIGINT) is taken on the main thread; flushAll also runs at normal process exit.
//
// Where: the folder of the setting STORE_FOLDER ($XDG_DATA_HOME/rats, or ~/.local/share/rats),
// read when a name is first opened; the file is "<name>.store" (bytes of the name other than
// letters, digits, '-', '_' and a '.' that is not the first are written as %XX). The file's text form is in StoreCodec.h.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/services/StoreCodec.h"
#include "runtime/services/StoreValue.h"

namespace rt {

class Store : public std::enable_shared_from_this<Store> {
public:
    static std::shared_ptr<Store> open(const std::string& name);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

    // The value of a key; undefined when the key is absent.
    StoreValue get(const std::string& key) const;
    bool has(const std::string& key) const;
    // Setting the undefined value removes the key.
    void set(const std::string& key, StoreValue value);
    void remove(const std::string& key);
    void clear();
    std::vector<std::string> keys() const;

    // True when every change is durable (also when there was nothing to write).
    bool flush();
    // Another copy of the program holds this store: this one reads it but writes nothing.
    bool inUseElsewhere() const { return inUseElsewhere_; }
    bool dirty() const { return dirty_; }

    // Flushes every open store; true when all succeeded.
    static bool flushAll();

    // Forgets every open store without flushing, as if the process had been killed (tests).
    static void resetForTests();

    // Writes text to path as a flush does: a temporary beside it, synced, renamed over it, the
    // folder synced. False with the reason in why.
    static bool writeDurably(const std::string& path, const std::string& text, std::string& why);

    Store(std::string name, std::string path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

private:
    void lock();
    void load();
    bool setAside(const std::string& why);
    void removeStaleTemporaries() const;

    std::string name_;
    std::string path_;
    StoreCodec::Entries entries_;
    bool dirty_ = false;
    bool blocked_ = false;  // an unreadable file is still in the way
    bool inUseElsewhere_ = false;

public:
    struct Lock;

private:
    std::shared_ptr<Lock> lock_;
};

}  // namespace rt
