/*
 * Copies text one UTF-16 unit at a time, putting one unit in for each it replaces, so the length
 * never changes.
 */
#include "run/XmlText.h"

namespace {

bool xmlCarries(char16_t unit)
{
    return unit == u'\t' || unit == u'\n' || unit == u'\r' ||
           (unit >= 0x20 && unit != 0xFFFE && unit != 0xFFFF);
}

} // namespace

QString xmlSafeText(QStringView text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            safe += unit;
            // Steps past the low half, which the next turn would otherwise take for a lone
            // surrogate and replace.
            safe += text[++i];
        } else if (unit.isSurrogate() || !xmlCarries(unit.unicode())) {
            safe += QChar(QChar::ReplacementCharacter);
        } else {
            safe += unit;
        }
    }
    return safe;
}
