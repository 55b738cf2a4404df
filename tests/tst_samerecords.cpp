// Discovery reads lists of entries the fast way; its records must be the very records of asking
// every question with its own text, field for field. Both ways run on the real engine, over every
// page in tests/fixtures and over generated pages made to tell them apart.
#include "engine/WebView.h"
#include "evaluator/ScriptEvaluator.h"
#include "forms/FormDiscovery.h"
#include "support/PageLoad.h"

#include <QDir>
#include <QFile>
#include <QStringBuilder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every question goes with its own text, in its own round trip when there are few, else in a
// batch where each still is a function of its own.
class OwnTexts : public ScriptEvaluator
{
public:
    explicit OwnTexts(ScriptEvaluator& page)
        : m_page(page)
    {
    }
    QStringList evaluate(const QStringList& bodies) override
    {
        if (bodies.size() > kAloneUpTo)
            return m_page.evaluate(bodies);
        QStringList answers;
        for (const QString& body : bodies)
            answers.append(m_page.evaluate({body}).value(0));
        return answers;
    }

private:
    static constexpr qsizetype kAloneUpTo = 3000;
    ScriptEvaluator& m_page;
};

// One line per value, so that a difference names its form, field and property.
QStringList lines(const FormList& forms)
{
    QStringList out;
    for (const auto& form : forms) {
        const QString f = QStringLiteral("form %1 ").arg(form->index);
        out << f % u"name=" % form->name << f % u"action=" % form->action
            << f % u"encoding=" % form->encoding << f % u"method=" % form->method
            << f % u"target=" % form->target;
        for (const auto& input : form->inputs) {
            const QString e = f + QStringLiteral("field %1 ").arg(input->index);
            out << e % u"name=" % input->name << e % u"type=" % input->type
                << e % u"checked=" % input->checked
                << e % u"defaultChecked=" % input->defaultChecked
                << e % u"defaultValue=" % input->defaultValue << e % u"disabled=" % input->disabled
                << e % u"readOnly=" % input->readOnly << e % u"value=" % input->value;
            for (qsizetype k = 0; k < input->Options.size(); ++k)
                out << e + QStringLiteral("option %1 ").arg(k) % input->Options[k] % u" = " +
                           input->OptionValues.value(k);
            if (input->OptionValues.size() != input->Options.size())
                out << e % u"options and values differ in number";
        }
    }
    return out;
}

// Asking each question on its own takes long on the largest fixtures.
constexpr std::chrono::seconds kQuestionLimit{60};
// A page that has not answered a bare question by then never will.
constexpr std::chrono::seconds kStuckAfter{10};

const char* const kGenerated[][2] = {
    {"odd names",
     "<form name='a\"b\\\\c'><input name='x&#0;y' value='&#x1F600;'><input name='\\u'>"
     "<textarea name='t'>line\none\ttab</textarea></form>"
     "<form><input id='lone'><input id='lone2'><select name='s'><option>&#x1F600;</option>"
     "<option value=''>|,</option></select></form>"
     "<script>document.getElementById('lone').value = 'a\\uD83D';"
     "document.getElementById('lone2').value = '\\uDE00b';"
     "document.getElementById('lone').name = '\\uDE00';</script>"},
    {"throwing getters",
     "<form name='f'><input name='a' value='1'><select name='s'><option>o</option></select>"
     "</form><script>"
     "for (const p of ['value', 'name', 'type', 'checked', 'disabled'])"
     "  Object.defineProperty(HTMLInputElement.prototype, p, {get() { throw new Error(p); }});"
     "Object.defineProperty(HTMLElement.prototype, 'innerText', {get() { throw 1; }});"
     "Object.defineProperty(HTMLFormElement.prototype, 'elements', {get() { throw 2; }});"
     "Element.prototype.getElementsByTagName = function () { throw 3; };</script>"},
    {"shadowing fields",
     "<form name='f' action='/go'><input name='elements'><input name='length'>"
     "<input name='action'><input name='0'><select name='getElementsByTagName'>"
     "<option>x</option></select><input name='name'><input name='method'></form>"
     "<form name='forms'><input name='item'><input name='namedItem'></form>"},
    {"document names shadow forms", "<img name='forms'><form name='kept'><input name='x'></form>"},
    {"options outside selects",
     "<form name='f'><input name='i' list='dl'><datalist id='dl'><option value='d1'>D</option>"
     "</datalist><fieldset name='fs'><option value='loose'>L</option><select name='s'>"
     "<optgroup label='g'><option>g1</option></optgroup><option value='v'>t</option></select>"
     "</fieldset><output name='o'>out</output><button name='b'><option>in button</option>"
     "</button></form>"},
    {"controls from outside their form",
     "<input name='before' form='late' value='b'><form id='late' name='late'>"
     "<input name='inside'></form><select name='after' form='late'><option>a</option></select>"
     "<textarea name='nowhere' form='missing'></textarea><object name='obj' form='late'></object>"
     "<form id='empty'></form><button form='empty' name='btn'>go</button>"},
};

} // namespace

class TestSameRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sameRecords_data();
    void sameRecords();
    void cleanupTestCase() { m_web.reset(); }

private:
    std::unique_ptr<WebView> m_web;
    QTemporaryDir m_dir;
};

void TestSameRecords::initTestCase()
{
    m_web = std::make_unique<WebView>();
    m_web->setEvaluationTimeout(kQuestionLimit);
    QVERIFY(m_dir.isValid());
}

void TestSameRecords::sameRecords_data()
{
    QTest::addColumn<QUrl>("page");
    const QDir fixtures(QStringLiteral(QUILMAR_FIXTURES));
    for (const QString& name : fixtures.entryList({QStringLiteral("*.html")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << fixtureUrl(name);
    for (const auto& [name, body] : kGenerated) {
        const QString path = m_dir.filePath(QString::fromLatin1(name) % u".html");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write("<!DOCTYPE html><meta charset='utf-8'><body>");
        file.write(body);
        QTest::newRow(name) << QUrl::fromLocalFile(path);
    }
}

void TestSameRecords::sameRecords()
{
    QFETCH(QUrl, page);
    // The page before may navigate itself and so cut this load short once.
    QVERIFY(loadPage(*m_web, page) || loadPage(*m_web, page));
    // A page stuck in its own script answers neither way. One question finds that out, and the
    // questions after it end at once, instead of the first of them waiting out its long limit.
    m_web->setEvaluationTimeout(kStuckAfter);
    (void)JS(*m_web, QStringLiteral("1"));
    m_web->setEvaluationTimeout(kQuestionLimit);
    // A page that changes itself (one navigates on a timer) may differ between two runs; the
    // comparison is made between runs that saw the same document.
    const quint64 document = m_web->documentNumber();
    const QStringList fast = lines(discoverForms(*m_web));
    OwnTexts ownTexts(*m_web);
    const QStringList reference = lines(discoverForms(ownTexts));
    if (m_web->documentNumber() != document)
        QSKIP("the page went on to another document meanwhile");
    QCOMPARE(fast, reference);
}

QTEST_MAIN(TestSameRecords)
#include "tst_samerecords.moc"
