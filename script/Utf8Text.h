#pragma once

#include <QByteArrayView>
#include <QString>

// The text of a file's bytes, which must be UTF-8 throughout; a byte-order mark at the start is
// no part of the text.
struct Utf8Text
{
    QString text;
    QString error; // "it is not UTF-8 text from line 3 on"; empty when the bytes are UTF-8
};
Utf8Text utf8Text(QByteArrayView bytes);
