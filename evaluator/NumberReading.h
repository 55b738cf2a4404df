#pragma once

#include <QStringView>

#include <cstdint>

// Reads the number at the start of a page's answer: optional leading white space, an optional
// sign and decimal digits. Anything after them is ignored ("3.7" and "4px" give 3 and 4); an
// answer without digits gives 0. Values beyond the 32-bit range are clamped to it.
std::int32_t readCount(QStringView answer);
