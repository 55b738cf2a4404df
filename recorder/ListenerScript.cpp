/*
 * Reads Qt's web channel client from the resources and appends the listener; if the client cannot
 * be opened, the script is empty.
 */
#include "recorder/ListenerScript.h"

#include "pagescripts/RecorderScripts.h"

#include <QFile>

QString listenerScript()
{
    QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!client.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(client.readAll()) + u'\n' +
           PageScripts::recorderListener(RecorderObjectName);
}
