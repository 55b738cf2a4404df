// What discovery sends to the page and how it reads the counts, checked with a recording
// evaluator: no engine involved.
#include "evaluator/NumberReading.h"
#include "forms/FieldOutline.h"
#include "forms/FormDiscovery.h"
#include "inventory/FrameOffer.h"
#include "inventory/PageInventory.h"
#include "support/RecordingEvaluator.h"

#include <QTest>
#include <QUrl>

namespace {

// Feeds canned answers to the code that questions a page and compares the script snippets it
// sends, batch by batch and character for character. Discovery works in rounds, each shaped by the
// counts answered in the one before: forms, their properties, their elements, then options. The
// lists of links, images and frames take two rounds. Further tests cover how an answer becomes a
// number, a form record or a box. Snippets are matched as plain text and never run, so a change of
// punctuation in the production code has to be repeated here.
const QString kFormOwn =
    QStringLiteral("Reflect.get(HTMLFormElement.prototype, '%1', document.forms[%2])");

// Reads the property through the prototype's getter with the form as receiver, so a form control
// named "action" or "elements" cannot stand in for the form's own property. For ("name", 10) it
// gives Reflect.get(HTMLFormElement.prototype, 'name', document.forms[10]).
QString formOwn(const char* property, int form)
{
    return kFormOwn.arg(QLatin1StringView(property)).arg(form);
}

} // namespace

// Each test makes its own RecordingEvaluator, whose answer function replies to one snippet at a
// time and whose batches list holds the snippets of each round trip, so no recorded questions
// carry over between tests.
class TestQuestions : public QObject
{
    Q_OBJECT
private slots:
    void countReading_data();
    void countReading();
    void questionTextsPerBatch_data();
    void questionTextsPerBatch();
    void jsPrefixesEverySnippet();
    void emptyCountAsksNothingMore();
    void recordsFollowAnswers();
    void listQuestions_data();
    void listQuestions();
    void outlinedAnswers_data();
    void outlinedAnswers();
};

void TestQuestions::countReading_data()
{
    // The rule these rows pin down: take the number at the start of the text, drop what follows
    // it, and give 0 if there is none. "4px" gives 4, "3.7" gives 3, and numbers outside the range
    // of int stop at its nearest end.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("digits") << "2" << 2;
    QTest::newRow("two digits") << "12" << 12;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("fraction") << "3.7" << 3;
    // A negative number is kept as read, so code that uses a count has to treat values below zero
    // as nothing there.
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("leading space") << " 4" << 4;
    QTest::newRow("unit") << "4px" << 4;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("undefined") << "undefined" << 0;
    QTest::newRow("beyond 32 bits") << "99999999999" << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int; a plain literal would have
    // a wider type than the column declares.
    QTest::newRow("below 32 bits") << "-99999999999" << -2147483647 - 1;
}

void TestQuestions::countReading()
{
    QFETCH(QString, answer);
    QFETCH(int, count);
    QCOMPARE(readCount(answer), count);
}

// One form (position 10, so two-digit positions show) with one select of two options. The page
// is faked so that only form 10 has an element.
void TestQuestions::questionTextsPerBatch_data()
{
    // The batch is a position in the list of round trips, from 0 to 3. The texts are compared with
    // the end of that batch only, since the properties of forms 0 to 9 come before those of form
    // 10.
    QTest::addColumn<int>("batch");
    QTest::addColumn<QStringList>("expectedTail");

    // Both prefixes stop inside an open bracket: e already holds element 0 and lacks its closing
    // bracket, while o still waits for the option's number. So o + "1].value" asks for the value
    // of the second option.
    const QString e = formOwn("elements", 10) + QStringLiteral("[0");
    const QString o = e + QStringLiteral("].getElementsByTagName('option')[");
    QTest::newRow("form count") << 0
                                << QStringList{QStringLiteral("return document.forms.length;")};
    // The name and length questions end in a semicolon and the other four do not; the comparison
    // is exact, so this unevenness is part of what is expected.
    QTest::newRow("form properties of the last form")
        << 1
        << QStringList{
               QStringLiteral("return ") + formOwn("name", 10) + QLatin1Char(';'),
               QStringLiteral("return ") + formOwn("action", 10),
               QStringLiteral("return ") + formOwn("encoding", 10),
               QStringLiteral("return ") + formOwn("method", 10),
               QStringLiteral("return ") + formOwn("target", 10),
               QStringLiteral("return ") + formOwn("elements", 10) + QStringLiteral(".length;"),
           };
    // The number of options is asked of every element, whatever its type, because the type is only
    // being asked for in this same round.
    QTest::newRow("element properties")
        << 2
        << QStringList{
               QStringLiteral("return ") + e + QStringLiteral("].name;"),
               QStringLiteral("return ") + e + QStringLiteral("].type;"),
               QStringLiteral("return ") + e + QStringLiteral("].checked;"),
               QStringLiteral("return ") + e + QStringLiteral("].defaultChecked;"),
               QStringLiteral("return ") + e + QStringLiteral("].defaultValue;"),
               QStringLiteral("return ") + e + QStringLiteral("].disabled;"),
               QStringLiteral("return ") + e + QStringLiteral("].readOnly;"),
               QStringLiteral("return ") + e + QStringLiteral("].value;"),
               QStringLiteral("return ") + e +
                   QStringLiteral("].getElementsByTagName('option').length;"),
           };
    QTest::newRow("option properties, innerText before value for each option")
        << 3
        << QStringList{
               QStringLiteral("return ") + o + QStringLiteral("0].innerText;"),
               QStringLiteral("return ") + o + QStringLiteral("0].value"),
               QStringLiteral("return ") + o + QStringLiteral("1].innerText;"),
               QStringLiteral("return ") + o + QStringLiteral("1].value"),
           };
}

void TestQuestions::questionTextsPerBatch()
{
    QFETCH(int, batch);
    QFETCH(QStringList, expectedTail);

    RecordingEvaluator page;
    const QString elementsOf10 = formOwn("elements", 10);
    // Answers 11 forms, one element for form 10 and two options for that element. Everything else
    // gets an empty answer, which counts as 0, so forms 0 to 9 lead to no further questions.
    page.answer = [&](const QString& body) -> QString {
        if (body == QStringLiteral("return document.forms.length;"))
            return QStringLiteral("11");
        if (body == QStringLiteral("return ") + elementsOf10 + QStringLiteral(".length;"))
            return QStringLiteral("1");
        if (body.endsWith(QStringLiteral("getElementsByTagName('option').length;")))
            return QStringLiteral("2");
        return {};
    };
    discoverForms(page);

    // Comes before the indexing below: a failed check returns, so batch is in range when it is
    // used.
    QCOMPARE(page.batches.size(), 4);
    const QStringList sent = page.batches[batch];
    QVERIFY(sent.size() >= expectedTail.size());
    QCOMPARE(sent.mid(sent.size() - expectedTail.size()), expectedTail);
    // The sizes follow from the faked page: one count, 11 forms with 6 questions each = 66, one
    // element with 9, and two options with 2 each = 4.
    const QList<qsizetype> sizes{1, 11 * 6, 9, 4};
    QCOMPARE(sent.size(), sizes[batch]);
}

void TestQuestions::jsPrefixesEverySnippet()
{
    RecordingEvaluator page;
    // Echoes each snippet, so what JS returns is exactly what it sent. The prefix goes on without
    // a look at the text: "return 1" becomes "return return 1", and an empty snippet becomes
    // "return " with its space.
    page.answer = [](const QString& body) { return body; };
    QCOMPARE(JS(page, QStringLiteral("document.forms.length;")),
             QStringLiteral("return document.forms.length;"));
    QCOMPARE(JS(page, QStringLiteral("return 1")), QStringLiteral("return return 1"));
    QCOMPARE(JS(page, QStringList{QStringLiteral("a"), QString()}),
             (QStringList{QStringLiteral("return a"), QStringLiteral("return ")}));
}

void TestQuestions::emptyCountAsksNothingMore()
{
    // These read as 0, 0, -3 and 0. The negative one matters most: it must end discovery just as
    // zero does, with the single question about the number of forms.
    for (const char* count : {"", "0", "-3", "none"}) {
        RecordingEvaluator page;
        page.answer = [count](const QString&) { return QString::fromLatin1(count); };
        QVERIFY(discoverForms(page).empty());
        QCOMPARE(page.batches.size(), 1);
    }
}

// Two forms, the first without elements; the second has a text input and a select. Every answer
// but the counts is the question itself, so an answer stored in the wrong field shows.
void TestQuestions::recordsFollowAnswers()
{
    RecordingEvaluator page;
    // The order of the tests matters: the check for element 1's options has to come before the
    // general one, which matches the same text and would give the select 0 options instead of 3.
    page.answer = [](const QString& body) -> QString {
        if (body == QStringLiteral("return document.forms.length;"))
            return QStringLiteral("2");
        if (body.endsWith(QStringLiteral("document.forms[0]).length;")))
            return QStringLiteral("0");
        if (body.endsWith(QStringLiteral("document.forms[1]).length;")))
            return QStringLiteral("2");
        if (body.endsWith(QStringLiteral("[1].getElementsByTagName('option').length;")))
            return QStringLiteral("3");
        if (body.endsWith(QStringLiteral("getElementsByTagName('option').length;")))
            return QStringLiteral("0");
        return body;
    };
    const FormList forms = discoverForms(page);
    // Stops the test before the indexing below if the number of forms is wrong.
    QCOMPARE(forms.size(), size_t{2});
    QCOMPARE(forms[0]->index, 0);
    QVERIFY(forms[0]->inputs.empty());

    // The page echoes whole snippets, so the stored answers carry the "return " that JS put in
    // front.
    const auto asked = [](const QString& question) { return QStringLiteral("return ") + question; };
    const myForm& form = *forms[1];
    QCOMPARE(form.index, 1);
    QCOMPARE(form.name, asked(formOwn("name", 1) + QLatin1Char(';')));
    QCOMPARE(form.action, asked(formOwn("action", 1)));
    QCOMPARE(form.encoding, asked(formOwn("encoding", 1)));
    QCOMPARE(form.method, asked(formOwn("method", 1)));
    QCOMPARE(form.target, asked(formOwn("target", 1)));
    QCOMPARE(form.inputs.size(), size_t{2});

    const QString e = formOwn("elements", 1) + QStringLiteral("[0");
    const myInput& text = *form.inputs[0];
    QCOMPARE(text.index, 0);
    QCOMPARE(text.name, asked(e + QStringLiteral("].name;")));
    QCOMPARE(text.type, asked(e + QStringLiteral("].type;")));
    QCOMPARE(text.checked, asked(e + QStringLiteral("].checked;")));
    QCOMPARE(text.defaultChecked, asked(e + QStringLiteral("].defaultChecked;")));
    QCOMPARE(text.defaultValue, asked(e + QStringLiteral("].defaultValue;")));
    QCOMPARE(text.disabled, asked(e + QStringLiteral("].disabled;")));
    QCOMPARE(text.readOnly, asked(e + QStringLiteral("].readOnly;")));
    QCOMPARE(text.value, asked(e + QStringLiteral("].value;")));
    // This element's option count was answered with 0, so both lists must stay empty and not take
    // over anything from the select that follows it.
    QVERIFY(text.Options.isEmpty() && text.OptionValues.isEmpty());

    const QString o =
        formOwn("elements", 1) + QStringLiteral("[1].getElementsByTagName('option')[");
    const myInput& select = *form.inputs[1];
    QCOMPARE(select.index, 1);
    QCOMPARE(select.Options.size(), 3);
    QCOMPARE(select.OptionValues.size(), 3);
    // The two lists run in parallel: entry k of each belongs to option k. As each answer names its
    // option and property, a swap between text and value or between two options would show.
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(select.Options[k], asked(o + QString::number(k) + QStringLiteral("].innerText;")));
        QCOMPARE(select.OptionValues[k], asked(o + QString::number(k) + QStringLiteral("].value")));
    }
}

// Links, images and frames: the count first, then every entry's questions in one round trip.
void TestQuestions::listQuestions_data()
{
    // The functions under test have different signatures, so each is wrapped in a callable of one
    // type. Their results are dropped, as only the questions sent matter here.
    QTest::addColumn<std::function<void(ScriptEvaluator&)>>("ask");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("tails");
    QTest::newRow("links") << std::function([](ScriptEvaluator& page) {
        PageInventory::links(page);
    }) << "document.links" << QStringList{"].href;"};
    QTest::newRow("images") << std::function([](ScriptEvaluator& page) {
        PageInventory::images(page);
    }) << "document.images" << QStringList{"].src", "].alt", "].height", "].width"};
    QTest::newRow("frames") << std::function([](ScriptEvaluator& page) {
        loadableFrameAddress(page, QUrl(QStringLiteral("https://example.test/")));
    }) << "document.querySelectorAll('frame, iframe')"
                            << QStringList{"].src;"};
}

void TestQuestions::listQuestions()
{
    QFETCH(std::function<void(ScriptEvaluator&)>, ask);
    QFETCH(QString, list);
    QFETCH(QStringList, tails);

    RecordingEvaluator page;
    // Every list has two entries, and their properties get empty answers; the code must still ask
    // about both entries in full.
    page.answer = [](const QString& body) {
        return body.endsWith(QStringLiteral(".length;")) ? QStringLiteral("2") : QString();
    };
    ask(page);

    // Built entry by entry, not property by property: for images that is src, alt, height and
    // width of entry 0, then the same four of entry 1, eight questions in all.
    QStringList each;
    for (int i = 0; i < 2; ++i) {
        for (const QString& tail : tails)
            each.append(QStringLiteral("return ") + list + QLatin1Char('[') + QString::number(i) +
                        tail);
    }
    // Comparing the whole list of batches also proves that there were exactly two round trips and
    // no later questions.
    const QList<QStringList> expected{{QStringLiteral("return ") + list + ".length;"}, each};
    QCOMPARE(page.batches, expected);
}

// A structured answer is one JSON object; anything else (no answer, a broken one, another shape)
// is no answer, never a box at the origin or a field that left.
void TestQuestions::outlinedAnswers_data()
{
    using State = FieldOutline::Outlined::State;
    QTest::addColumn<QString>("answer");
    QTest::addColumn<State>("state");
    QTest::addColumn<QRectF>("box");
    // A negative top and a height of 0 are real measurements, for instance of a field scrolled
    // partly out of view, and must not be taken for a missing answer.
    QTest::newRow("box") << R"({"left":1.5,"top":-2,"width":30,"height":0})" << State::There
                         << QRectF(1.5, -2, 30, 0);
    QTest::newRow("gone") << R"({"gone":true})" << State::Gone << QRectF();
    QTest::newRow("no answer") << "" << State::NoAnswer << QRectF();
    // Three of the four edges are not enough: the answer is dropped as a whole, and the box stays
    // empty instead of being filled with a default for the fourth.
    QTest::newRow("a box missing an edge")
        << R"({"left":1,"top":2,"width":3})" << State::NoAnswer << QRectF();
    QTest::newRow("a list, not an object") << "[1,2,3,4]" << State::NoAnswer << QRectF();
    QTest::newRow("a bare word") << "gone" << State::NoAnswer << QRectF();
    QTest::newRow("broken") << R"({"left":1,)" << State::NoAnswer << QRectF();
}

void TestQuestions::outlinedAnswers()
{
    QFETCH(QString, answer);
    QFETCH(FieldOutline::Outlined::State, state);
    QFETCH(QRectF, box);

    RecordingEvaluator page;
    // Gives the same answer whatever is asked, so this test covers the reading of the answer and
    // not the text of the question.
    page.answer = [&](const QString&) { return answer; };
    const FieldOutline::Outlined outlined = FieldOutline::outlinedBox(page);
    QCOMPARE(outlined.state, state);
    // Checked in every state, so a half-read box cannot slip out beside Gone or NoAnswer.
    QCOMPARE(outlined.box, box);
}

QTEST_GUILESS_MAIN(TestQuestions)
#include "tst_questions.moc"
