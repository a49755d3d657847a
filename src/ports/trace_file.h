#pragma once

// Where the bus trace goes: a file, or a FIFO for a reader that shows it live. Nothing here ever
// waits: a FIFO without a reader yet is tried again at every flush, and text a slow reader has not
// taken yet is kept, up to a limit. A trace that cannot be written (a full disk, an I/O error, a
// reader gone, a reader that never keeps up) stops with one report naming the file and the reason;
// the program goes on without it. So does a file that reaches its size limit (a FIFO keeps nothing
// on disk and has none).

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TraceFile {
public:
    enum class State {
        Waiting,  // a FIFO that has no reader yet
        Open,
        Stopped,  // a write failed; nothing more is written
    };
    // Why the trace stopped.
    struct Stopped {
        enum class Why { WriteFailed, ReaderGone, ReaderTooSlow, SizeLimit };
        Why why;
        int error;  // the system's error number of a failed write
    };
    using Report = std::function<void(const Stopped& stopped)>;

    // Text not yet taken by a reader beyond which the trace stops.
    static constexpr std::size_t MaxPending = 16u << 20;

    static constexpr uint64_t NoLimit = std::numeric_limits<uint64_t>::max();

    // A path that cannot be opened or created at all is `error`, and there is no trace. A file
    // stops before the text that would take it beyond `maxBytes`.
    static std::unique_ptr<TraceFile> Open(const std::string& path, std::string& error, uint64_t maxBytes = NoLimit);
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    State GetState() const { return state_; }
    const std::string& Path() const { return path_; }
    uint64_t MaxBytes() const { return maxBytes_; }
    // Called once, when the trace stops, from inside the transfer that found it; at once when it has
    // stopped already (the header written at start may have found a full disk).
    void OnStop(Report report);

    // A FIFO that was waiting has its reader now: true once, when it opened.
    bool TryOpen();
    void Append(std::string_view text);
    // Writes what it can without waiting.
    void Flush();

private:
    TraceFile(std::string path, int fd, bool fifo, uint64_t maxBytes);
    void Stop(Stopped::Why why, int error);

    std::string path_;
    int fd_;
    bool fifo_;
    uint64_t maxBytes_;
    uint64_t size_ = 0;  // what has been written and is pending
    State state_;
    std::string pending_;
    Report onStop_;
    std::optional<Stopped> stopped_;
};
