/*
 * Opens the trace destination and takes its text without ever blocking. Open uses stat to choose
 * between a FIFO and a regular file; a FIFO with no reader yet becomes a Waiting object that
 * TryOpen retries, while a file is created or truncated. Append queues text in pending_ and counts
 * it against the size limit, and Flush writes what the descriptor accepts now and keeps the rest.
 * Each failure goes through Stop, which closes the descriptor, drops pending text and hands the
 * reason to the OnStop callback.
 */
#include "ports/trace_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "i18n/translate.h"

namespace {

// Without a reader, opening a FIFO for writing without waiting fails with ENXIO.
int OpenFifo(const std::string& path) { return open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); }

}  // namespace

std::unique_ptr<TraceFile> TraceFile::Open(const std::string& path, std::string& error, uint64_t maxBytes) {
    struct stat info {};
    // A path that does not exist yet is no FIFO, so it takes the file branch and is created.
    const bool fifo = stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    int fd = -1;
    if (fifo) {
        fd = OpenFifo(path);
        // ENXIO means only that no reader has come yet: fd stays -1 and the constructor makes the
        // object Waiting.
        if (fd < 0 && errno != ENXIO) {
            error = i18n::SystemErrorText(errno);
            return nullptr;
        }
    } else {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = i18n::SystemErrorText(errno);
            return nullptr;
        }
    }
    return std::unique_ptr<TraceFile>(new TraceFile(path, fd, fifo, maxBytes));
}

TraceFile::TraceFile(std::string path, int fd, bool fifo, uint64_t maxBytes)
    : path_(std::move(path)),
      fd_(fd),
      fifo_(fifo),
      maxBytes_(fifo ? NoLimit : maxBytes),
      state_(fd >= 0 ? State::Open : State::Waiting) {}

TraceFile::~TraceFile() {
    Flush();
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool TraceFile::TryOpen() {
    if (state_ != State::Waiting) {
        return false;
    }
    fd_ = OpenFifo(path_);
    if (fd_ < 0) {
        if (errno != ENXIO) {
            Stop(Stopped::Why::WriteFailed, errno);
        }
        return false;
    }
    state_ = State::Open;
    return true;
}

void TraceFile::Append(std::string_view text) {
    if (state_ != State::Open) {
        return;
    }
    // Subtracting avoids overflow with NoLimit, since size_ never passes maxBytes_; with a limit
    // of 100, 90 counted and 20 new bytes, 20 > 10 stops the trace and drops those bytes.
    if (text.size() > maxBytes_ - size_) {
        // What is written stays, whole lines up to the limit.
        Flush();
        // The flush may already have stopped the trace, and then its own reason is the one
        // reported.
        if (state_ == State::Open) {
            Stop(Stopped::Why::SizeLimit, 0);
        }
        return;
    }
    pending_ += text;
    size_ += text.size();
}

void TraceFile::Flush() {
    std::size_t written = 0;
    while (state_ == State::Open && written < pending_.size()) {
        const ssize_t n = write(fd_, pending_.data() + written, pending_.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;  // the reader takes the rest later
        } else {
            // A write that returns 0 sets no errno, so it is reported as EIO.
            const int error = n < 0 ? errno : EIO;
            Stop(error == EPIPE ? Stopped::Why::ReaderGone : Stopped::Why::WriteFailed, error);
        }
    }
    // Only the written prefix is removed; text a full FIFO refused waits for the next Flush.
    pending_.erase(0, written);
    if (state_ == State::Open && pending_.size() > MaxPending) {
        Stop(Stopped::Why::ReaderTooSlow, 0);
    }
}

void TraceFile::OnStop(Report report) {
    onStop_ = std::move(report);
    // A callback registered after the stop is told the reason at once.
    if (stopped_ && onStop_) {
        onStop_(*stopped_);
    }
}

void TraceFile::Stop(Stopped::Why why, int error) {
    state_ = State::Stopped;
    stopped_ = Stopped{why, error};
    pending_.clear();
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (onStop_) {
        onStop_(*stopped_);
    }
}
