#include "forms/FieldOutline.h"

#include "evaluator/ScriptEvaluator.h"
#include "pagescripts/FieldScripts.h"
#include "pagescripts/JsonAnswer.h"

namespace FieldOutline {
namespace {

PageScripts::RecordPlace placeOf(const myForm& form, const myInput* field)
{
    return {form.listing, form.index, field ? field->index : -1};
}

QString text(const QJsonObject& object, QLatin1StringView key)
{
    return object.value(key).toString();
}

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QRectF> boxOf(const QJsonObject& object)
{
    double edges[4] = {};
    int at = 0;
    for (const char* key : {"left", "top", "width", "height"}) {
        const QLatin1StringView name(key);
        if (!object.contains(name))
            return std::nullopt;
        edges[at++] = object.value(name).toDouble();
    }
    return QRectF(edges[0], edges[1], edges[2], edges[3]);
}

} // namespace

bool stillOnPage(ScriptEvaluator& page, const myForm& form, const myInput* field)
{
    const QString answer =
        page.evaluate({PageScripts::recordIdentity(placeOf(form, field))}).value(0);
    const std::optional<QJsonObject> identity = readJsonAnswer(answer);
    if (!identity)
        return false;
    const QLatin1StringView type("type");
    if (!field)
        return !identity->contains(type) &&
               sameText(text(*identity, QLatin1StringView("name")), form.name);
    return identity->contains(type) &&
           sameText(text(*identity, QLatin1StringView("name")), field->name) &&
           sameText(text(*identity, type), field->type);
}

std::optional<Revealed> reveal(ScriptEvaluator& page, const myForm& form, const myInput* field)
{
    const QString answer =
        page.evaluate({PageScripts::revealRecord(placeOf(form, field))}).value(0);
    const std::optional<QJsonObject> shown = readJsonAnswer(answer);
    const std::optional<QRectF> box = shown ? boxOf(*shown) : std::nullopt;
    if (!box)
        return std::nullopt;
    return Revealed{*box, field && shown->value(QLatin1StringView("byForm")).toBool()};
}

Outlined outlinedBox(ScriptEvaluator& page)
{
    const std::optional<QJsonObject> answer =
        readJsonAnswer(page.evaluate({PageScripts::outlinedBox()}).value(0));
    if (!answer)
        return {};
    if (answer->value(QLatin1StringView("gone")).toBool())
        return {Outlined::State::Gone, {}};
    if (const std::optional<QRectF> box = boxOf(*answer))
        return {Outlined::State::There, *box};
    return {};
}

} // namespace FieldOutline
