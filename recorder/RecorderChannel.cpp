/*
 * Hands each message to the callback; while none is set, messages are dropped.
 */
#include "recorder/RecorderChannel.h"

void RecorderChannel::report(const QJsonObject& message)
{
    if (reported)
        reported(message);
}
