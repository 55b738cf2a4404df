#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

// A small HTTP server on the loopback interface for tests: answers every GET with `body`
// and keeps the request heads it received.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    explicit HttpServer(QByteArray body, QObject* parent = nullptr);

    quint16 port() const;
    // The value of `header` in the last request that carried it.
    QByteArray lastHeader(const QByteArray& header) const;

private:
    void serve();

    QTcpServer m_server;
    QByteArray m_body;
    QList<QByteArray> m_requests;
};

// A loopback port that nothing listens on: one the system handed out a moment ago and took back.
quint16 closedLoopbackPort();
