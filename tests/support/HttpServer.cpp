/*
 * Answers HTTP requests on the loopback interface with prepared bodies and keeps the request heads
 * for later questions. A new connection reaches serve, which gathers bytes until the head is
 * complete, records it, and sends what response builds. All of this runs from signals, so the
 * event loop must turn while a client waits.
 */
#include "HttpServer.h"

#include <QTcpSocket>

#include <algorithm>

HttpServer::HttpServer(QByteArray body, QObject* parent)
    : QObject(parent)
    , m_body(std::move(body))
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::serve);
    // No port is given, so the system picks a free one, which port() and url() then report.
    m_server.listen(QHostAddress::LocalHost);
}

quint16 HttpServer::port() const
{
    return m_server.serverPort();
}

QString HttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

QByteArray HttpServer::lastHeader(const QByteArray& header) const
{
    // The colon belongs to the match, so "accept" does not find "Accept-Language". Both sides are
    // lowercased because header names ignore case.
    const QByteArray wanted = header.toLower() + ':';
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        for (const QByteArray& line : it->split('\n')) {
            if (line.toLower().startsWith(wanted))
                return line.mid(wanted.size()).trimmed();
        }
    }
    return {};
}

qsizetype HttpServer::requestsFor(const QByteArray& path) const
{
    return std::count_if(m_requests.cbegin(), m_requests.cend(), [&](const QByteArray& head) {
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        // For "GET /a?x=1 HTTP/1.1" the second part is "/a?x=1", and the cut at the question mark
        // leaves "/a".
        return requestLine.size() > 1 && requestLine[1].split('?').constFirst() == path;
    });
}

void HttpServer::addPage(const QByteArray& path, QByteArray body, QByteArray contentType)
{
    m_pages.insert(path, {std::move(body), std::move(contentType)});
}

void HttpServer::setStatus(int code, const QByteArray& reason)
{
    m_statusLine = QByteArray::number(code) + ' ' + reason;
}

QByteArray HttpServer::response(const QByteArray& head) const
{
    // "GET /path HTTP/1.1"
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.size() > 1 ? requestLine[1] : QByteArray("/");
    // The lookup takes the target with its query, and a target without an entry gets the common
    // body.
    const Page page = m_pages.value(path, {m_body, "text/html; charset=utf-8"});
    const QByteArray& body = page.body;
    return "HTTP/1.1 " + m_statusLine + "\r\nContent-Type: " + page.contentType +
           "\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void HttpServer::serve()
{
    // One signal can stand for several waiting connections, so the loop takes them until none is
    // left.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // A head may arrive in pieces, so the part read so far stays on its socket until the
            // blank line comes.
            QByteArray head = socket->property("head").toByteArray() + socket->readAll();
            socket->setProperty("head", head);
            if (!head.contains("\r\n\r\n"))
                return;
            m_requests.append(head);
            socket->setProperty("head", QByteArray());
            // The request is already recorded here, so a silent server still counts it.
            if (m_silent)
                return;
            socket->write(response(head));
            // The socket closes only after the pending bytes are written, and its disconnected
            // signal then deletes it.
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
