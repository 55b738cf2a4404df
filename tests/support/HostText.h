#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Reads a quoted text back the way the host does: `\"` and `\\` stand for the plain character,
// and the first unescaped double quote ends the text. Nothing when the text does not end there,
// or holds a backslash before any other character.
std::optional<QString> readHostText(QStringView quoted);
