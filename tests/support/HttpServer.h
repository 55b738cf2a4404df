#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>

// A small HTTP server on the loopback interface for tests: answers every GET with `body` (or the
// page added for its path) and keeps the request heads it received.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    explicit HttpServer(QByteArray body, QObject* parent = nullptr);

    quint16 port() const;
    // The address of `path` on this server.
    QString url(const QString& path = QStringLiteral("/")) const;
    // The value of `header` in the last request that carried it.
    QByteArray lastHeader(const QByteArray& header) const;
    // How many requests asked for `path` (its query aside).
    qsizetype requestsFor(const QByteArray& path) const;

    // Serves `body` for requests of `path` instead of the common body, as `contentType`.
    void addPage(const QByteArray& path, QByteArray body,
                 QByteArray contentType = "text/html; charset=utf-8");
    // Answers with this status line instead of "200 OK".
    void setStatus(int code, const QByteArray& reason);
    // Accepts connections and reads requests, but never answers.
    void setSilent(bool silent) { m_silent = silent; }

private:
    void serve();
    QByteArray response(const QByteArray& head) const;

    QTcpServer m_server;
    QByteArray m_body;
    struct Page
    {
        QByteArray body;
        QByteArray contentType;
    };
    QHash<QByteArray, Page> m_pages;
    QByteArray m_statusLine = "200 OK";
    bool m_silent = false;
    QList<QByteArray> m_requests;
};

// A loopback port that nothing listens on: one the system handed out a moment ago and took back.
quint16 closedLoopbackPort();
