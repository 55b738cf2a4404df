#include "script/ScriptFile.h"

#include "forms/SnippetRules.h"
#include "script/Script.h"
#include "script/Utf8Text.h"
#include "script/Variables.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// Larger than any script a person writes; a bigger file is not a script.
constexpr qint64 LargestScript = 16 * 1024 * 1024;

// Why a write failed. The system's text for a full disk varies and a short write carries none.
QString writeFailure(const QFileDevice& file)
{
    if (file.error() == QFileDevice::ResourceError)
        return u"the disk is full"_s;
    if (file.error() == QFileDevice::NoError)
        return u"the file could not be written whole"_s;
    return file.errorString();
}

// The line that keeps a variable's value; none when a quoted text cannot carry the value.
std::optional<QString> valueLine(const QString& variable, const QString& value)
{
    const std::optional<QString> quoted = quotedHostText(value);
    if (!quoted)
        return std::nullopt;
    return u"# "_s + variable + u" = "_s + *quoted;
}

} // namespace

std::optional<QString> writeWhole(QFileDevice& file, QByteArrayView bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 now = file.write(bytes.data() + written, bytes.size() - written);
        if (now <= 0)
            return writeFailure(file);
        written += now;
    }
    // What is still buffered must reach the disk here: a failure while committing would go
    // unnoticed.
    if (!file.flush())
        return writeFailure(file);
    return std::nullopt;
}

// Neither a secret's value nor one left empty is written.
QString scriptFileText(const Script& script, const QHash<QString, QString>& values)
{
    const QSet<QString> secrets = secretVariables(script);
    QString text;
    for (const QString& variable : variablesOf(script)) {
        const QString value = valueOfVariable(values, variable);
        if (value.isEmpty() || isSecret(secrets, variable))
            continue;
        if (const std::optional<QString> line = valueLine(variable, value))
            text += *line + u'\n';
    }
    return text + script.text();
}

std::optional<QString> saveScript(const Script& script, const QHash<QString, QString>& values,
                                  const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (auto reason = writeWhole(file, scriptFileText(script, values).toUtf8())) {
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

OpenedScript openScript(const QString& path)
{
    // A device, a pipe or a socket could keep the open or the read waiting, or never end: only a
    // regular file is read, also behind a link.
    const QFileInfo info(path);
    if (info.isDir())
        return {{}, u"it is a folder"_s};
    if (info.exists() && !info.isFile())
        return {{}, u"it is a device, a pipe or a socket, not a file"_s};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    // The limit holds on what is read, not on the size a file tells, which may be 0.
    const QByteArray bytes = file.read(LargestScript + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, file.errorString()};
    if (bytes.size() > LargestScript)
        return {{},
                u"it is larger than %1 MiB, more than a script can be"_s.arg(LargestScript /
                                                                             (1024 * 1024))};
    const Utf8Text text = utf8Text(bytes);
    if (!text.error.isEmpty())
        return {{}, text.error};
    return {readScript(text.text), {}};
}
