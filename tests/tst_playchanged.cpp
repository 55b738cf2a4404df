// Play on a page that changed since a step saw its field, on the real engine: a step that keeps
// what it saw acts only where Check would not call its field changed, stops there with Check's
// reason and leaves the page as it was; a step without evidence plays as it always did.
#include "engine/WebView.h"
#include "pagescripts/PlayAnswer.h"
#include "pagescripts/PlayScripts.h"
#include "script/PageAddress.h"
#include "script/ScriptReader.h"
#include "support/HttpServer.h"
#include "support/PageLoad.h"
#include "support/PlayedScript.h"
#include "support/WindowFixture.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<SeenField>)
Q_DECLARE_METATYPE(std::optional<PageScripts::PlaySeen>)

namespace {

QByteArray fixtureText(const QString& name)
{
    QFile file(fixtureUrl(name).toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A field of the sign-up form as a step saw it when it was recorded.
SeenField saw(int position, const QString& name, const QString& type, const QString& id,
              const QString& label, const QString& value = {})
{
    SeenField field;
    field.position = position;
    field.name = name;
    field.type = type;
    field.id = id;
    field.label = label;
    field.value = value;
    return field;
}

// The form's fields afterwards: a value, or for a box whether it is ticked.
const QString kFormState = uR"((function () {
    return Array.prototype.map.call(document.forms.signup.elements, function (element) {
        return element.type === 'radio' || element.type === 'checkbox' ? String(element.checked)
                                                                       : element.value;
    }).join('|');
})())"_s;

} // namespace

class TestPlayChanged : public QObject
{
    Q_OBJECT
private slots:
    void refusesAChangedField_data();
    void refusesAChangedField();
    void actsAtOnceOnlyOnTheFieldItSaw_data();
    void actsAtOnceOnlyOnTheFieldItSaw();
};

void TestPlayChanged::refusesAChangedField_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<SeenField>>("seen");
    QTest::addColumn<QString>("status"); // the step's, or its start when it passed
    QTest::addColumn<QString>("form");   // the form's state afterwards

    const QString inserted = u"playchanged-inserted.html"_s;
    const QString relabelled = u"playchanged-relabelled.html"_s;
    const QString insertedUntouched = u"|||false|false|false"_s;
    const SeenField first = saw(0, u"first"_s, u"text"_s, u"first"_s, u"First name"_s);
    const SeenField email = saw(1, u"email"_s, u"text"_s, u"user-email"_s, u"E-mail"_s);
    const SeenField pro = saw(3, u"plan"_s, u"radio"_s, {}, u"Pro"_s, u"pro"_s);
    const SeenField terms = saw(4, u"terms"_s, u"checkbox"_s, {}, u"I agree"_s, u"yes"_s);

    QTest::newRow("a field inserted above a position")
        << inserted << scriptLine("SetFormInputValue", u"0"_s, u"0"_s, u"\"Ann\""_s)
        << std::optional(first)
        << u"changed: it now reaches field 0 \"nickname\" (text), it saw \"first\" (label "
           u"\"First name\")"_s
        << insertedUntouched;
    QTest::newRow("a radio by position now reaching its neighbour")
        << inserted << scriptLine("SetFormInputChecked", u"0"_s, u"3"_s, u"1"_s)
        << std::optional(pro)
        << u"changed: it now reaches field 3 \"plan\" (radio), it saw \"plan\" (label \"Pro\")"_s
        << insertedUntouched;
    QTest::newRow("a radio by position, its group's buttons all new")
        << u"playchanged-new-choice.html"_s
        << scriptLine("SetFormInputChecked", u"0"_s, u"3"_s, u"1"_s) << std::optional(pro)
        << u"changed: it now reaches field 3 \"plan\" (radio), it saw \"plan\" (label \"Pro\")"_s
        << u"||false|false|false|false"_s;
    QTest::newRow("a position now reaching a field of another type")
        << inserted << scriptLine("SetFormInputChecked", u"0"_s, u"4"_s, u"1"_s)
        << std::optional(terms)
        << u"changed: it now reaches field 4 \"plan\" (radio), it saw \"terms\" (label "
           u"\"I agree\")"_s
        << insertedUntouched;
    QTest::newRow("the same position without evidence plays as it did")
        << inserted << scriptLine("SetFormInputValue", u"0"_s, u"0"_s, u"\"Ann\""_s)
        << std::optional<SeenField>() << u"passed"_s << u"Ann|||false|false|false"_s;
    QTest::newRow("a name reaching the field it saw")
        << inserted
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s,
                      u"\"ann@example.test\""_s)
        << std::optional(email) << u"passed"_s << u"||ann@example.test|false|false|false"_s;
    QTest::newRow("only the label changed, and no other field agrees")
        << relabelled
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"email\""_s,
                      u"\"ann@example.test\""_s)
        << std::optional(email) << u"passed"_s << u"|ann@example.test||false|false"_s;
    QTest::newRow("the type changed")
        << relabelled
        << scriptLine("SetFormInputValue", u"\"signup\""_s, u"\"phone\""_s, u"\"0123\""_s)
        << std::optional(saw(2, u"phone"_s, u"tel"_s, u"phone"_s, u"Phone"_s))
        << u"changed: it now reaches field 2 \"phone\" (text), it saw \"phone\" (label "
           u"\"Phone\")"_s
        << u"|||false|false"_s;
}

// The step stops, failed, with Check's reason where its field changed, and the field it would
// have set, or any other, is not touched; elsewhere it plays.
void TestPlayChanged::refusesAChangedField()
{
    QFETCH(QString, fixture);
    QFETCH(QString, line);
    QFETCH(std::optional<SeenField>, seen);
    QFETCH(QString, status);
    QFETCH(QString, form);
    HttpServer server(fixtureText(fixture));
    Played played;
    played.setTimeout(1);
    QVERIFY(loadPage(*played.window->web(), QUrl(server.url(u"/signup.html"_s))));

    std::vector<ScriptRow> rows = readScript(line).rows;
    QCOMPARE(rows.size(), std::size_t(1));
    if (seen)
        std::get<StepRow>(rows[0]).seen = StepEvidence{{0, u"signup"_s, u"signup"_s, {}}, *seen};
    played.tab->document().setRows(rows);
    played.play();
    QVERIFY(played.ended());

    const QString shown = checkColumn(played.list).at(0);
    if (status.startsWith(u"changed: "_s)) {
        // Check's fix for the step on the page shown may follow.
        QVERIFY2(shown == status || shown.startsWith(status + u" \u2014 fix: "_s),
                 qPrintable(shown));
        QCOMPARE(played.status->text(), u"Stopped at step 1 of 1: "_s + status);
    } else {
        QVERIFY2(shown.startsWith(status), qPrintable(shown));
    }
    QCOMPARE(played.pageText(u"return "_s + kFormState), form);
    QCOMPARE(played.tab->document().script().rows().size(), std::size_t(1));
    QCOMPARE(std::get<StepRow>(played.tab->document().script().rows()[0]).seen.has_value(),
             seen.has_value()); // play changes nothing of the script
}

void TestPlayChanged::actsAtOnceOnlyOnTheFieldItSaw_data()
{
    using PageScripts::PlaySeen;
    QTest::addColumn<int>("field");
    QTest::addColumn<std::optional<PlaySeen>>("seen");
    QTest::addColumn<bool>("acts");
    QTest::addColumn<QString>("label"); // the labels' text the page answers when it does not act

    const PlaySeen first{u"first"_s, u"text"_s, u"first"_s, u"First name"_s, {}, {}, {}};
    PlaySeen otherLabel = first;
    otherLabel.label = u"Given name"_s;
    PlaySeen otherId = first;
    otherId.id = u"given"_s;
    PlaySeen foreignLabel = first; // quotes and a closing tag stay data
    foreignLabel.label = u"x\"'); document.title = 'taken'; ('</script>"_s;
    const PlaySeen pro{u"plan"_s, u"radio"_s, {}, u"Pro"_s, {}, {}, u"pro"_s};
    PlaySeen basic = pro;
    basic.value = u"basic"_s;

    QTest::newRow("no evidence") << 0 << std::optional<PlaySeen>() << true << QString();
    QTest::newRow("identical in every fact") << 0 << std::optional(first) << true << QString();
    QTest::newRow("another label") << 0 << std::optional(otherLabel) << false << u"First name"_s;
    QTest::newRow("another id") << 0 << std::optional(otherId) << false << u"First name"_s;
    QTest::newRow("a label that is code")
        << 0 << std::optional(foreignLabel) << false << u"First name"_s;
    QTest::newRow("a radio button of its value") << 4 << std::optional(pro) << true << QString();
    QTest::newRow("a radio button of another value")
        << 4 << std::optional(basic) << false << u"Pro"_s;
}

// The one question of a step with evidence acts only on a field identical to what the step saw;
// on any other it acts on nothing and answers the field's facts, labels' text collapsed.
void TestPlayChanged::actsAtOnceOnlyOnTheFieldItSaw()
{
    QFETCH(int, field);
    QFETCH(std::optional<PageScripts::PlaySeen>, seen);
    QFETCH(bool, acts);
    QFETCH(QString, label);
    HttpServer server(fixtureText(u"playchanged-relabelled.html"_s));
    WindowFixture fixture;
    QVERIFY(loadPage(*fixture.window().web(), QUrl(server.url(u"/signup.html"_s))));
    QWebEnginePage* page = fixture.window().web()->view()->page();
    const auto askPage = [page](const QString& source) {
        return answerInProgramWorld(page, source);
    };
    QCOMPARE(askPage(PageScripts::playInstaller()), u"installed"_s);
    const bool box = field == 4;
    const HostFunctionRow function =
        hostFunctionRow(box ? HostFunction::SetFormInputChecked : HostFunction::SetFormInputValue);
    const PageScripts::PlayAnswer answer = PageScripts::readPlayAnswer(askPage(
        PageScripts::playLookupAndAct({{}, 0}, {{}, field}, function.play, box ? u"1"_s : u"Ann"_s,
                                      function.fitting(), siteOf(page->url()), seen)));
    QVERIFY(answer.given);
    QCOMPARE(answer.done, acts);
    QCOMPARE(askPage(kFormState), !acts ? u"|||false|false"_s
                                  : box ? u"|||false|true"_s
                                        : u"Ann|||false|false"_s);
    QCOMPARE(askPage(u"document.title"_s), u"Sign up, relabelled"_s);
    if (acts)
        return;
    QCOMPARE(answer.candidates.size(), std::size_t(1));
    QCOMPARE(answer.candidates[0].fieldCandidates.size(), std::size_t(1));
    const auto& facts = answer.candidates[0].fieldCandidates[0].facts;
    QVERIFY(facts);
    QCOMPARE(facts->label, label);
    QCOMPARE(facts->id, box ? QString() : u"first"_s);
    QCOMPARE(facts->value, box ? u"pro"_s : QString());
}

QTEST_MAIN(TestPlayChanged)
#include "tst_playchanged.moc"
