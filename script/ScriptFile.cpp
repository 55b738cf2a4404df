#include "script/ScriptFile.h"

#include "script/Script.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// Larger than any script a person writes; a bigger file is not a script.
constexpr qint64 LargestScript = 16 * 1024 * 1024;

} // namespace

std::optional<QString> saveScript(const Script& script, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray bytes = script.text().toUtf8();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

OpenedScript openScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    if (file.size() > LargestScript)
        return {{}, u"The file is larger than a script can be."_s};
    return {readScript(QString::fromUtf8(file.readAll())), {}};
}
