#include "HttpServer.h"

#include <QTcpSocket>

HttpServer::HttpServer(QByteArray body, QObject* parent)
    : QObject(parent)
    , m_body(std::move(body))
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::serve);
    m_server.listen(QHostAddress::LocalHost);
}

quint16 HttpServer::port() const
{
    return m_server.serverPort();
}

QByteArray HttpServer::lastHeader(const QByteArray& header) const
{
    const QByteArray wanted = header.toLower() + ':';
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        for (const QByteArray& line : it->split('\n')) {
            if (line.toLower().startsWith(wanted))
                return line.mid(wanted.size()).trimmed();
        }
    }
    return {};
}

void HttpServer::serve()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray head = socket->property("head").toByteArray() + socket->readAll();
            socket->setProperty("head", head);
            if (!head.contains("\r\n\r\n"))
                return;
            m_requests.append(head);
            socket->setProperty("head", QByteArray());
            const QByteArray response =
                "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                "Content-Length: " +
                QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
            socket->write(response);
            socket->disconnectFromHost();
        });
    }
}

quint16 closedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}
