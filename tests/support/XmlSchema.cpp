/*
 * Pipes the document through an xmllint child process and reduces the outcome to text.
 */
#include "support/XmlSchema.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

// Applies to starting and to finishing separately, so one call can block for about 60 seconds.
constexpr int kValidationMs = 30000;

} // namespace

QString schemaProblems(const QByteArray& xml)
{
    QProcess xmllint;
    // --nonet: the document and the schema name nothing that may be fetched.
    xmllint.start(u"xmllint"_s, {u"--noout"_s, u"--nonet"_s, u"--schema"_s,
                                 QStringLiteral(QUILMAR_FIXTURES) + u"/junit.xsd"_s, u"-"_s});
    if (!xmllint.waitForStarted(kValidationMs))
        return u"xmllint could not be started (it comes with libxml2-utils): "_s +
               xmllint.errorString();
    // xmllint reads standard input up to its end, so without the close it would keep waiting for
    // more.
    xmllint.write(xml);
    xmllint.closeWriteChannel();
    if (!xmllint.waitForFinished(kValidationMs))
        return u"xmllint did not finish: "_s + xmllint.errorString();
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return {};
    const QString complaints = QString::fromLocal8Bit(xmllint.readAllStandardError()).trimmed();
    // An empty result would read as valid, so a silent failure gets text too.
    return complaints.isEmpty()
               ? u"xmllint ended with %1 and said nothing"_s.arg(xmllint.exitCode())
               : complaints;
}
