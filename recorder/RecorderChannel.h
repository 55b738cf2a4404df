#pragma once

#include <QJsonObject>
#include <QObject>

#include <functional>

// The object the listener talks to over the web channel. Reporting a change is all it offers
// there; whether a report becomes a step is decided on this side.
class RecorderChannel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void report(const QJsonObject& message);

    // Receives every report, in the call of the engine that delivers the message.
    std::function<void(const QJsonObject&)> reported;
};
