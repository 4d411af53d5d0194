#pragma once

#include <sqlite3.h>

#include <functional>
#include <map>

// While it lives, SQLite's default file system is one whose disk is full whenever `full` is set:
// every write to a file then fails as it would there. Everything else is the real file system's.
// Files opened under it must be closed before it goes. `beforeEachWrite`, when set, runs before
// every write to any file, as a crash test's trigger.
class FullDisk {
public:
    FullDisk() : _real(sqlite3_vfs_find(nullptr)), _vfs(*_real) {
        instance() = this;
        _vfs.zName = "korvane-full-disk";
        _vfs.xOpen = &FullDisk::open;
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_real, 1);
        instance() = nullptr;
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool full = false;
    std::function<void()> beforeEachWrite;

private:
    static FullDisk*& instance() {
        static FullDisk* current = nullptr;
        return current;
    }

    // The real file is opened into the same buffer; only its table of operations is swapped for
    // a copy whose write can fail.
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        FullDisk* disk = instance();
        int result = disk->_real->xOpen(disk->_real, name, file, flags, outFlags);
        if (result == SQLITE_OK && file->pMethods != nullptr) {
            const sqlite3_io_methods* real = file->pMethods;
            auto [entry, added] = disk->_copies.try_emplace(real, *real);
            entry->second.xWrite = &FullDisk::write;
            if (added) {
                disk->_originals[&entry->second] = real;
            }
            file->pMethods = &entry->second;
        }
        return result;
    }

    static int write(sqlite3_file* file, const void* bytes, int size, sqlite3_int64 offset) {
        FullDisk* disk = instance();
        if (disk->beforeEachWrite) {
            disk->beforeEachWrite();
        }
        if (disk->full) {
            return SQLITE_FULL;
        }
        return disk->_originals.at(file->pMethods)->xWrite(file, bytes, size, offset);
    }

    sqlite3_vfs* _real;
    sqlite3_vfs _vfs;
    std::map<const sqlite3_io_methods*, sqlite3_io_methods> _copies;
    std::map<const sqlite3_io_methods*, const sqlite3_io_methods*> _originals;
};
