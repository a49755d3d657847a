#include "remote/rigctl_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <string_view>
#include <utility>

RigctlServer::RigctlServer(remote::Rig& rig, QObject* parent)
    : QObject(parent), rig_(rig), server_(new QTcpServer(this)) {
    server_->setMaxPendingConnections(MaxClients);
    connect(server_, &QTcpServer::newConnection, this, &RigctlServer::Accept);
}

RigctlServer::~RigctlServer() {
    for (QTcpSocket* client : buffers_.keys()) {
        client->disconnect(this);
        client->abort();
    }
}

bool RigctlServer::Listen(const QHostAddress& address, quint16 port, QString& error) {
    if (!server_->listen(address, port)) {
        error = server_->errorString();
        return false;
    }
    return true;
}

quint16 RigctlServer::Port() const { return server_->serverPort(); }

void RigctlServer::Accept() {
    while (QTcpSocket* client = server_->nextPendingConnection()) {
        if (buffers_.size() >= MaxClients) {
            client->abort();
            client->deleteLater();
            continue;
        }
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);  // one short answer per command
        buffers_.insert(client, QByteArray());
        skipping_.insert(client, false);
        connect(client, &QTcpSocket::readyRead, this, [this, client] { Read(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] { Drop(client); });
    }
}

void RigctlServer::Read(QTcpSocket* client) {
    if (!buffers_.contains(client)) {
        return;
    }
    buffers_[client] += client->readAll();
    for (;;) {
        QByteArray& buffer = buffers_[client];
        const qsizetype end = buffer.indexOf('\n');
        if (end < 0) {
            break;
        }
        const QByteArray line = buffer.left(end);
        buffer.remove(0, end + 1);
        if (std::exchange(skipping_[client], false)) {
            continue;  // the end of a line already refused as too long
        }
        if (line.size() > MaxLineLength) {
            Send(client, {"RPRT -" + std::to_string(remote::RigInvalid) + "\n"});
        } else {
            Send(client, remote::Respond(std::string_view(line.constData(), static_cast<std::size_t>(line.size())), rig_));
        }
        if (!buffers_.contains(client)) {
            return;  // the client quit or was dropped
        }
    }
    // A line that never ends is refused once and thrown away up to its end.
    QByteArray& rest = buffers_[client];
    if (rest.size() > MaxLineLength) {
        rest.clear();
        if (!std::exchange(skipping_[client], true)) {
            Send(client, {"RPRT -" + std::to_string(remote::RigInvalid) + "\n"});
        }
    }
}

void RigctlServer::Send(QTcpSocket* client, const remote::Reply& reply) {
    if (!reply.text.empty()) {
        client->write(reply.text.data(), static_cast<qint64>(reply.text.size()));
        client->flush();  // out now, not after whatever else the event loop has to do first
    }
    if (reply.close) {
        client->flush();
        client->disconnectFromHost();
        Drop(client);
    } else if (client->bytesToWrite() > MaxPendingReply) {
        // A client that does not read its answers is not allowed to make the server hoard them.
        client->abort();
        Drop(client);
    }
}

void RigctlServer::Drop(QTcpSocket* client) {
    if (buffers_.remove(client) != 0) {
        skipping_.remove(client);
        client->disconnect(this);
        client->deleteLater();
    }
}
