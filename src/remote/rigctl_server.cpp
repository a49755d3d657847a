#include "remote/rigctl_server.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

RigctlServer::RigctlServer(remote::Rig& rig, QObject* parent)
    : QObject(parent), rig_(rig), server_(new QTcpServer(this)) {
    turn_.setSingleShot(true);
    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, &RigctlServer::Serve);
    retryAccept_.setSingleShot(true);
    retryAccept_.setInterval(RetryAccept);
    connect(&retryAccept_, &QTimer::timeout, this, [this] { accepting_->setEnabled(true); });
}

RigctlServer::~RigctlServer() {
    delete accepting_;  // before the listening socket closes
    for (const Client& client : clients_) {
        client.socket->disconnect(this);
        client.socket->abort();
        client.socket->deleteLater();
    }
}

// QTcpServer listens, and says why it cannot; the server accepts on its own, since QTcpServer does
// not tell when the process is out of descriptors (it tries again and again instead).
bool RigctlServer::Listen(const QHostAddress& address, quint16 port, QString& error) {
    if (!server_->listen(address, port)) {
        error = server_->errorString();
        return false;
    }
    server_->pauseAccepting();
    accepting_ = new QSocketNotifier(server_->socketDescriptor(), QSocketNotifier::Read, this);
    connect(accepting_, &QSocketNotifier::activated, this, &RigctlServer::Accept);
    return true;
}

quint16 RigctlServer::Port() const { return server_->serverPort(); }

RigctlServer::Client* RigctlServer::Find(QTcpSocket* socket) {
    const auto found = std::find_if(clients_.begin(), clients_.end(), [socket](const Client& c) { return c.socket == socket; });
    return found == clients_.end() ? nullptr : &*found;
}

void RigctlServer::Accept() {
    for (;;) {
        const int listening = static_cast<int>(server_->socketDescriptor());
        const int descriptor = accept_ ? accept_(listening) : accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor < 0) {
            const int error = errno;
            if (error == EINTR || error == ECONNABORTED || error == EPROTO) {
                continue;  // that one connection is gone; others may wait
            }
            const bool outOfDescriptors = error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
            // The kernel says so before it looks for a connection: a place is made only for one
            // that is there.
            if (outOfDescriptors && !ConnectionWaiting(listening)) {
                return;
            }
            if (outOfDescriptors && MakeRoom()) {
                continue;
            }
            if (error != EAGAIN && error != EWOULDBLOCK) {
                // Nothing to take a newcomer with: it waits in the kernel's queue until a client
                // leaves, or a while has passed.
                accepting_->setEnabled(false);
                retryAccept_.start();
            }
            return;
        }
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            ::close(descriptor);
            delete socket;
            continue;
        }
        if (clients_.size() >= static_cast<std::size_t>(MaxClients)) {
            Refuse(socket);
            continue;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);  // one short answer per command
        socket->setReadBufferSize(ReadBufferSize);
        // A small kernel buffer for the answers, so that a client that stops reading them is found
        // out (MaxPendingReply) before megabytes have gone its way.
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, static_cast<int>(MaxPendingReply));
        clients_.push_back({socket, std::make_unique<remote::Session>(rig_), clock_(), false, {}});
        connect(socket, &QTcpSocket::readyRead, this, [this] { turn_.start(); });
        // What a client sent before it went is still done (a line piped through nc, say). A socket
        // closed because it failed is not: it is already dropped, or dropped here.
        connect(socket, &QTcpSocket::readChannelFinished, this, [this, socket] { ServeLines(socket, ReadBufferSize); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Drop(socket); });
    }
}

bool RigctlServer::ConnectionWaiting(int listening) {
    pollfd waiting{listening, POLLIN, 0};
    return poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN) != 0;
}

// One client past the cap is told so in the protocol's own words, as the answer to whatever it asks
// first, and closed once that is out.
void RigctlServer::Refuse(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    const std::string refusal = remote::Report(remote::RigRejected);
    socket->write(refusal.data(), static_cast<qint64>(refusal.size()));
    socket->disconnectFromHost();
}

// Out of descriptors, the client silent longest gives its place, if it has been silent for IdleTimeout.
bool RigctlServer::MakeRoom() {
    const auto quietest = std::min_element(clients_.begin(), clients_.end(),
                                           [](const Client& a, const Client& b) { return a.lastLine < b.lastLine; });
    if (quietest == clients_.end() || clock_() - quietest->lastLine < IdleTimeout) {
        return false;
    }
    QTcpSocket* gone = quietest->socket;
    Drop(gone);
    gone->abort();  // its descriptor is free at once
    return true;
}

bool RigctlServer::AnyLineWaiting() const {
    return std::any_of(clients_.begin(), clients_.end(), [](const Client& c) {
        return c.buffer.contains('\n') || c.buffer.size() > MaxLineLength || c.socket->bytesAvailable() > 0;
    });
}

// Takes what the socket holds, up to the buffer's size. Emptying the socket's own buffer lets it read
// on from the kernel; what is beyond both stays there, and TCP makes the client wait.
void RigctlServer::Fill(Client& client) {
    while (client.buffer.size() < ReadBufferSize) {
        const QByteArray more = client.socket->read(ReadBufferSize - client.buffer.size());
        if (more.isEmpty()) {
            return;
        }
        client.buffer += more;
    }
}

void RigctlServer::Serve() {
    // Each client in turn, starting one further on every turn.
    std::vector<QTcpSocket*> order;
    for (std::size_t i = 0; i < clients_.size(); ++i) {
        order.push_back(clients_[(firstInTurn_ + i) % clients_.size()].socket);
    }
    ++firstInTurn_;
    for (QTcpSocket* socket : order) {
        ServeLines(socket, LinesPerTurn);
    }
    if (AnyLineWaiting()) {
        turn_.start();  // after whatever else the event loop has to do
    }
}

bool RigctlServer::ServeLines(QTcpSocket* socket, int limit) {
    for (int served = 0; served < limit; ++served) {
        Client* client = Find(socket);
        if (client == nullptr) {
            return false;  // the client quit or was dropped
        }
        if (!socket->isOpen()) {
            Drop(socket);  // it failed: what it still holds is not served
            return false;
        }
        Fill(*client);
        const qsizetype end = client->buffer.indexOf('\n');
        if (end < 0 || end > MaxLineLength) {
            // A line that goes on beyond the longest a command can be is refused once and thrown
            // away up to its end.
            if (end < 0 && client->buffer.size() <= MaxLineLength) {
                return true;  // the rest of the line is still on its way
            }
            client->buffer.remove(0, end < 0 ? client->buffer.size() : end + 1);
            if (!std::exchange(client->skipping, end < 0)) {
                Send(socket, {remote::Report(remote::RigInvalid)});
            }
            continue;
        }
        const QByteArray line = client->buffer.left(end + 1);
        client->buffer.remove(0, end + 1);
        if (std::exchange(client->skipping, false)) {
            continue;  // the end of a line already refused as too long
        }
        client->lastLine = clock_();
        Send(socket, client->session->Respond(std::string_view(line.constData(), static_cast<std::size_t>(line.size()))));
    }
    return Find(socket) != nullptr;
}

// A write that fails closes the socket (Qt aborts it); it is dropped then and there, so that nothing
// more is read from or written to it.
void RigctlServer::Send(QTcpSocket* socket, const remote::Reply& reply) {
    if (!reply.text.empty()) {
        socket->write(reply.text.data(), static_cast<qint64>(reply.text.size()));
        socket->flush();  // out now, not after whatever else the event loop has to do first
    }
    if (!socket->isOpen()) {
        Drop(socket);
    } else if (reply.close) {
        Drop(socket);
        socket->disconnectFromHost();
    } else if (socket->bytesToWrite() > MaxPendingReply) {
        // A client that does not read its answers is not allowed to make the server hoard them.
        Drop(socket);
        socket->abort();
    }
}

void RigctlServer::Drop(QTcpSocket* socket) {
    const auto found = std::find_if(clients_.begin(), clients_.end(), [socket](const Client& c) { return c.socket == socket; });
    if (found == clients_.end()) {
        return;
    }
    clients_.erase(found);
    socket->disconnect(this);
    socket->deleteLater();
    if (retryAccept_.isActive()) {
        retryAccept_.stop();  // a descriptor is free, or about to be: the newcomer need not wait
        accepting_->setEnabled(true);
    }
}
