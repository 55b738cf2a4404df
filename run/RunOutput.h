#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// What the run prints goes out at once, whatever comes after it (an exit without unwinding).
void writeOut(const QByteArray& bytes, std::FILE* stream);
// A complaint of the run's own on standard error, "quilmar-run: …".
void complain(const QString& text);
