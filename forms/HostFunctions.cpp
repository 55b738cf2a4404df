#include "forms/HostFunctions.h"

#include <algorithm>

namespace {

std::optional<HostFunction> functionFor(const QString& type, bool reads)
{
    for (HostFunction function : AllHostFunctions) {
        if (hostFunctionRow(function).reads == reads && fitsType(function, type))
            return function;
    }
    return std::nullopt;
}

} // namespace

QStringList HostFunctionRow::fitting() const
{
    QStringList types;
    for (QLatin1StringView type : fits) {
        if (!type.isEmpty())
            types << type;
    }
    return types;
}

bool isType(const QString& type, QLatin1StringView name)
{
    return type.compare(name, Qt::CaseInsensitive) == 0;
}

std::optional<HostFunction> hostFunctionNamed(QStringView name)
{
    for (HostFunction function : AllHostFunctions) {
        if (name == hostFunctionRow(function).name)
            return function;
    }
    return std::nullopt;
}

bool fitsType(HostFunction function, const QString& type)
{
    const HostFunctionRow row = hostFunctionRow(function);
    return std::any_of(row.fits.cbegin(), row.fits.cend(), [&type](QLatin1StringView fit) {
        return !fit.isEmpty() && isType(type, fit);
    });
}

std::optional<HostFunction> setFunctionFor(const QString& type)
{
    return functionFor(type, false);
}

std::optional<HostFunction> getFunctionFor(const QString& type)
{
    return functionFor(type, true);
}
