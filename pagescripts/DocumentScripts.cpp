#include "pagescripts/DocumentScripts.h"

#include "pagescripts/JsonAnswer.h"

#include <QStringBuilder>

namespace PageScripts {
namespace {

// The keys of clickPoint's answer, plain words written into the script as they are.
constexpr QLatin1StringView kX{"x"};
constexpr QLatin1StringView kY{"y"};

} // namespace

QString probe()
{
    return QStringLiteral("1");
}

// A document marks itself, in the program's own script world, with a random number the first time
// it is asked. The mark goes with the document: a new one, even at the same address, has none.
// A symbol key cannot be shadowed by the page's named elements.
QString documentStamp()
{
    return QStringLiteral("var mark = Symbol.for('quilmar.document');\n"
                          "if (!(mark in document))\n"
                          "  document[mark] = String(1 + Math.floor(Math.random() * "
                          "9007199254740990));\n"
                          "return document[mark];");
}

QString returning(QStringView snippet)
{
    return u"return " % snippet;
}

QString lengthOf(QStringView list)
{
    return list % u".length;";
}

QString clickPoint(QStringView selector)
{
    return u"var r = document.querySelector('" % selector %
           u"').getBoundingClientRect();\n"
           u"return JSON.stringify({ " %
           kX % u": Math.round(r.left + 8), " % kY % u": Math.round(r.top + r.height / 2) });";
}

std::optional<QPoint> readClickPoint(const QString& answer)
{
    const std::optional<QJsonObject> point = readJsonAnswer(answer);
    if (!point)
        return std::nullopt;
    return QPoint(point->value(kX).toInt(), point->value(kY).toInt());
}

} // namespace PageScripts
