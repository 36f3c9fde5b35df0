#pragma once

namespace mw {

// The SQLite VFS of the game's own connection to a store: the default one,
// except that it never grants that connection the lock with which a writer
// starts the write-ahead log over from its first frame.
//
// Starting over writes a new log header over frames already copied into the
// file, and only a sync of that header keeps a power cut from mixing old
// frames back in. A writer that never starts over never needs that sync, so
// the game's connection runs without any: it appends, and the store's
// checkpoint thread empties the log (a truncating checkpoint) when the game
// is quiet. A log emptied to zero bytes holds no old frames to mix in.
class NoRestartVfs {
public:
    // Registers the VFS on first use; pass the name to sqlite3_open_v2.
    static const char* Name();
};

}  // namespace mw
