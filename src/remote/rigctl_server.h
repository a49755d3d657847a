#pragma once

// A rigctld-compatible TCP server on the window's event loop: it reads command lines from its
// clients and answers them through the protocol. Guarded as a server on a shared machine: a cap on
// clients and on line length, garbage answered or dropped, a client that stops reading is dropped
// before its replies pile up, and every client is closed with the server.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include "remote/rigctl_protocol.h"

class QTcpServer;
class QTcpSocket;

class RigctlServer : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxClients = 8;
    static constexpr int MaxLineLength = 256;
    static constexpr qint64 MaxPendingReply = 64 * 1024;

    RigctlServer(remote::Rig& rig, QObject* parent = nullptr);
    ~RigctlServer() override;

    // Port 0 takes a free port. False with the system's reason when it cannot listen.
    bool Listen(const QHostAddress& address, quint16 port, QString& error);
    quint16 Port() const;
    int ClientCount() const { return static_cast<int>(buffers_.size()); }

private:
    void Accept();
    void Read(QTcpSocket* client);
    void Send(QTcpSocket* client, const remote::Reply& reply);
    void Drop(QTcpSocket* client);

    remote::Rig& rig_;
    QTcpServer* server_;
    QHash<QTcpSocket*, QByteArray> buffers_;  // what each client sent after its last full line
    QHash<QTcpSocket*, bool> skipping_;       // the rest of an over-long line is being thrown away
};
