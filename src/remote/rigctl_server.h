#pragma once

// A rigctld-compatible TCP server on the program's event loop: it reads command lines from its
// clients and answers them through the protocol. Guarded as a server on a shared machine, and fair:
// - clients are served in turn, a bounded number of lines each, and the event loop (the window, the
//   100 ms cycle) runs between turns, so a flood from one client delays nobody else by much;
// - a client's unread lines wait in the kernel beyond a small buffer, so a flood costs no memory;
// - up to remote::MaxClients clients at once; one more is answered "RPRT -9" (rejected) and closed;
// - a client is never closed for being silent, unless the process runs out of file descriptors:
//   then the client silent longest, if silent for IdleTimeout, gives its place to the newcomer;
// - lines over MaxLineLength are refused and thrown away, a client that stops reading its answers is
//   dropped before they pile up, a connection that failed is served no more and logs nothing, and
//   every client is closed with the server.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "remote/rigctl_protocol.h"

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

class RigctlServer : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxClients = remote::MaxClients;
    static constexpr int MaxLineLength = 256;
    static constexpr qint64 MaxPendingReply = 64 * 1024;
    static constexpr int LinesPerTurn = 16;
    static constexpr qint64 ReadBufferSize = 16 * 1024;
    // Longer than the longest poll interval of the radio programs (WSJT-X can be set to 99 s): only
    // a client silent for this long gives its place away, and only when descriptors run out.
    static constexpr std::chrono::seconds IdleTimeout{120};
    // While descriptors are short and nobody has been silent long enough, how often accepting is
    // tried again (a client may have left, or grown silent, meanwhile).
    static constexpr std::chrono::milliseconds RetryAccept{1000};

    using Clock = std::chrono::steady_clock;

    RigctlServer(remote::Rig& rig, QObject* parent = nullptr);
    ~RigctlServer() override;

    // Port 0 takes a free port. False with the system's reason when it cannot listen.
    bool Listen(const QHostAddress& address, quint16 port, QString& error);
    quint16 Port() const;
    int ClientCount() const { return static_cast<int>(clients_.size()); }

    // Tests move time on to see idle clients go.
    void SetClockForTesting(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }
    // Tests run short of descriptors without running the whole process short (the sanitizers need
    // some): `accept` takes the listening descriptor and does what accept4 does, errno included.
    void SetAcceptForTesting(std::function<int(int)> accept) { accept_ = std::move(accept); }

private:
    struct Client {
        QTcpSocket* socket;
        std::unique_ptr<remote::Session> session;
        Clock::time_point lastLine;  // when its last complete line came, or when it connected
        bool skipping = false;       // the rest of an over-long line is being thrown away
        QByteArray buffer;           // what came after its last full line, ReadBufferSize at most
    };

    // Takes every connection waiting; out of descriptors, makes room or waits for it.
    void Accept();
    static bool ConnectionWaiting(int listening);
    bool MakeRoom();
    void Refuse(QTcpSocket* socket);
    // One turn: up to LinesPerTurn lines of each client in order; another turn follows while lines wait.
    void Serve();
    // Serves up to `limit` lines of the client; false when it was dropped meanwhile.
    bool ServeLines(QTcpSocket* socket, int limit);
    void Send(QTcpSocket* socket, const remote::Reply& reply);
    void Drop(QTcpSocket* socket);
    Client* Find(QTcpSocket* socket);
    bool AnyLineWaiting() const;
    void Fill(Client& client);

    remote::Rig& rig_;
    QTcpServer* server_;
    QSocketNotifier* accepting_ = nullptr;
    std::vector<Client> clients_;
    QTimer turn_;
    QTimer retryAccept_;
    std::size_t firstInTurn_ = 0;  // who goes first in the next turn, so that no client always does
    std::function<Clock::time_point()> clock_ = [] { return Clock::now(); };
    std::function<int(int)> accept_;
};
