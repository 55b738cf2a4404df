#include "forms/FieldAtPoint.h"

#include "evaluator/ScriptEvaluator.h"
#include "pagescripts/FieldScripts.h"
#include "pagescripts/JsonAnswer.h"

namespace FieldAtPointQuestion {

QString question(QPointF point, quint64 click)
{
    return PageScripts::fieldAtPoint(point, click);
}

FieldAtPoint read(const QString& answer)
{
    const QJsonObject object = readJsonAnswer(answer).value_or(QJsonObject());
    const QString kind = object.value(QLatin1StringView("kind")).toString();
    FieldAtPoint at;
    if (kind == u"field") {
        at.kind = FieldAtPoint::Kind::Field;
    } else if (kind == u"outside") {
        at.kind = FieldAtPoint::Kind::OutsideForm;
    } else if (kind == u"frame" || kind == u"unknownFrame") {
        at.kind = kind == u"frame" ? FieldAtPoint::Kind::InFrame : FieldAtPoint::Kind::UnknownFrame;
        at.frameAddress = object.value(QLatin1StringView("address")).toString();
        const QJsonObject field = object.value(QLatin1StringView("field")).toObject();
        if (at.kind == FieldAtPoint::Kind::InFrame && !field.isEmpty())
            at.frameField = FieldIdentity{{field.value(QLatin1StringView("form")).toInt(-1),
                                           field.value(QLatin1StringView("element")).toInt(-1)},
                                          field.value(QLatin1StringView("name")).toString(),
                                          field.value(QLatin1StringView("type")).toString()};
    }
    return at;
}

} // namespace FieldAtPointQuestion

FieldAtPoint fieldAtPoint(ScriptEvaluator& page, QPointF point, quint64 click)
{
    return FieldAtPointQuestion::read(
        page.evaluate({FieldAtPointQuestion::question(point, click)}).value(0));
}

std::optional<FieldPosition> clickedField(ScriptEvaluator& page, quint64 click, quint64 listing)
{
    const auto at =
        readJsonAnswer(page.evaluate({PageScripts::clickedField(click, listing)}).value(0));
    if (!at)
        return std::nullopt;
    return FieldPosition{at->value(QLatin1StringView("form")).toInt(-1),
                         at->value(QLatin1StringView("element")).toInt(-1)};
}
