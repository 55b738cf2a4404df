/*
 * Writes the report in one pass through a stream writer, where a suite's totals stand in its
 * opening tag, so they are counted before its cases are written. The counting and the writing
 * functions must therefore agree: `rowCounts` and `writeStepCase` make the same choice for a step,
 * and `runCounts` walks the same suites as `junitReport`. Texts from scripts and pages pass
 * `xmlSafeText` on their way out; numbers and fixed words go straight to the writer.
 */
#include "run/JunitReport.h"

#include "run/XmlText.h"

#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace {

const QString kRowErrorCase = u"page"_s;
const QString kScriptErrorCase = u"script"_s;

// A testsuite's counting attributes, known before its first testcase is written.
struct Counts
{
    int tests = 0;
    int failures = 0;
    int errors = 0;
    int skipped = 0;
    qint64 ms = 0;

    Counts& operator+=(const Counts& other)
    {
        tests += other.tests;
        failures += other.failures;
        errors += other.errors;
        skipped += other.skipped;
        ms += other.ms;
        return *this;
    }
};

// Five steps of which one fails and two were not reached, in a row that ended on an error, give 6
// tests, 1 failure, 2 skipped and 1 error: the error is a testcase of its own.
Counts rowCounts(const RowReport& row, bool strict)
{
    Counts counts;
    // The row's own time, not the sum of its steps', which may have none.
    counts.ms = row.ms;
    for (const StepOutcome& step : row.steps) {
        ++counts.tests;
        if (failsRun(step.verdict, strict))
            ++counts.failures;
        else if (wasNotReached(step))
            ++counts.skipped;
    }
    if (!row.error.isEmpty()) {
        ++counts.tests;
        ++counts.errors;
    }
    return counts;
}

Counts scriptErrorCounts()
{
    return Counts{.tests = 1, .errors = 1};
}

// 1234 ms becomes "1.234" and 5 ms "0.005", with a point in every locale.
QString seconds(qint64 ms)
{
    return QString::number(double(ms) / 1000, 'f', 3);
}

// CI servers show the message alone in their lists, so it is never left empty.
QString messageOf(const StepOutcome& step)
{
    return step.reason.isEmpty() ? verdictWords(step.verdict) : step.reason;
}

QString failureText(const StepOutcome& step)
{
    const QString verdict = verdictWords(step.verdict);
    QString text = step.reason.isEmpty() ? verdict : verdict + u": "_s + step.reason;
    if (step.fix) {
        text += u"\nfix: "_s + step.fix->text;
        if (!step.fix->evidence.isEmpty())
            text += u"\nevidence: "_s + step.fix->evidence;
    }
    return text;
}

// The writer escapes markup characters itself, but XML 1.0 cannot hold most control characters
// even escaped; text of unknown content therefore goes through here.
void writeAttribute(QXmlStreamWriter& xml, const QString& name, const QString& value)
{
    xml.writeAttribute(name, xmlSafeText(value));
}

void writeCounts(QXmlStreamWriter& xml, const Counts& counts)
{
    xml.writeAttribute(u"tests"_s, QString::number(counts.tests));
    xml.writeAttribute(u"failures"_s, QString::number(counts.failures));
    xml.writeAttribute(u"errors"_s, QString::number(counts.errors));
    xml.writeAttribute(u"skipped"_s, QString::number(counts.skipped));
    xml.writeAttribute(u"time"_s, seconds(counts.ms));
}

// Leaves the testsuite open for its testcases; the caller ends it. The attributes must be written
// before the first child, here the properties.
void startSuite(QXmlStreamWriter& xml, const QString& name, const Counts& counts,
                const QString& page)
{
    xml.writeStartElement(u"testsuite"_s);
    writeAttribute(xml, u"name"_s, name);
    writeCounts(xml, counts);
    if (page.isEmpty())
        return;
    xml.writeStartElement(u"properties"_s);
    xml.writeStartElement(u"property"_s);
    xml.writeAttribute(u"name"_s, u"page"_s);
    writeAttribute(xml, u"value"_s, page);
    xml.writeEndElement();
    xml.writeEndElement();
}

// Leaves the testcase open, so that the caller can put a failure, skipped or error element in it
// before ending it.
void startCase(QXmlStreamWriter& xml, const QString& name, const QString& script, qint64 ms)
{
    xml.writeStartElement(u"testcase"_s);
    writeAttribute(xml, u"name"_s, name);
    writeAttribute(xml, u"classname"_s, script);
    xml.writeAttribute(u"time"_s, seconds(ms));
}

void writeStepCase(QXmlStreamWriter& xml, const StepOutcome& step, const QString& script,
                   bool strict)
{
    startCase(xml, u"line %1: %2"_s.arg(QString::number(step.line), step.text), script,
              step.ms.value_or(0));
    // Failing is asked first, as in `rowCounts`; another order in one of the two would make the
    // totals disagree with the cases.
    if (failsRun(step.verdict, strict)) {
        xml.writeStartElement(u"failure"_s);
        writeAttribute(xml, u"message"_s, messageOf(step));
        writeAttribute(xml, u"type"_s, verdictWords(step.verdict));
        xml.writeCharacters(xmlSafeText(failureText(step)));
        xml.writeEndElement();
    } else if (wasNotReached(step)) {
        // An empty element still takes attributes and closes itself, so the end element below
        // closes the testcase.
        xml.writeEmptyElement(u"skipped"_s);
        writeAttribute(xml, u"message"_s, messageOf(step));
    }
    xml.writeEndElement();
}

void writeErrorCase(QXmlStreamWriter& xml, const QString& name, const QString& script,
                    const QString& error)
{
    startCase(xml, name, script, 0);
    xml.writeEmptyElement(u"error"_s);
    writeAttribute(xml, u"message"_s, error);
    xml.writeEndElement();
}

void writeRowSuite(QXmlStreamWriter& xml, const ScriptReport& script, const RowReport& row,
                   bool strict)
{
    // Both values go into one `arg` call, so a "%2" in the script's path is not taken for a place
    // to fill. Without a table the row is 0 and the suite has the script's plain name.
    const QString name =
        row.row > 0 ? u"%1 (row %2)"_s.arg(script.script, QString::number(row.row)) : script.script;
    startSuite(xml, name, rowCounts(row, strict), script.page);
    for (const StepOutcome& step : row.steps)
        writeStepCase(xml, step, script.script, strict);
    if (!row.error.isEmpty())
        writeErrorCase(xml, kRowErrorCase, script.script, row.error);
    // JUnit's usual layout wants system-out after the testcases.
    if (!row.dialogs.isEmpty())
        xml.writeTextElement(u"system-out"_s, xmlSafeText(row.dialogs.join(u'\n')));
    xml.writeEndElement();
}

void writeScriptErrorSuite(QXmlStreamWriter& xml, const ScriptReport& script)
{
    startSuite(xml, script.script, scriptErrorCounts(), script.page);
    writeErrorCase(xml, kScriptErrorCase, script.script, script.error);
    xml.writeEndElement();
}

// Times add up over the suites: rows of 1500 and 2500 ms give "4.000" for the run. A script's
// error adds a test but no time.
Counts runCounts(const RunReport& report, bool strict)
{
    Counts total;
    for (const ScriptReport& script : report.scripts) {
        if (!script.error.isEmpty())
            total += scriptErrorCounts();
        for (const RowReport& row : script.rows)
            total += rowCounts(row, strict);
    }
    return total;
}

} // namespace

QByteArray junitReport(const RunReport& report, bool strict)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(u"testsuites"_s);
    writeAttribute(xml, u"name"_s, u"quilmar-run "_s + report.command);
    writeCounts(xml, runCounts(report, strict));
    // A script with neither an error nor rows leaves no suite.
    for (const ScriptReport& script : report.scripts) {
        if (!script.error.isEmpty())
            writeScriptErrorSuite(xml, script);
        for (const RowReport& row : script.rows)
            writeRowSuite(xml, script, row, strict);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}
