// Form discovery on the real engine, over fixture pages.
#include "engine/WebView.h"
#include "forms/FormDiscovery.h"
#include "support/PageLoad.h"

#include <QTest>

namespace {

// Loads another page after every `every`-th round trip, before the discovery's next question.
class NavigatingMidway : public ScriptEvaluator
{
public:
    // The count of trips is taken modulo every, so it must not be zero. The view is held by
    // reference and must outlive this wrapper; the list of pages is its own and is used up from
    // the front.
    NavigatingMidway(WebView& web, QList<QUrl> pages, int every)
        : m_web(web)
        , m_pages(std::move(pages))
        , m_every(every)
    {
    }
    QStringList evaluate(const QStringList& bodies) override
    {
        // The inner call finishes before navigateAfter runs, so the caller gets an answer from the
        // old page while the view already shows the next one.
        return navigateAfter(m_web.evaluate(bodies));
    }
    QStringList evaluateLists(const ListQuestions& questions) override
    {
        return navigateAfter(m_web.evaluateLists(questions));
    }
    quint64 documentStamp() override { return navigateAfter(m_web.documentStamp()); }

private:
    template <typename Answer> Answer navigateAfter(Answer answer)
    {
        // Counts first, then tests: with every at 3, trips 3, 6 and 9 each take one page from the
        // list, and asking for the stamp counts as a trip too. Once the list is empty the view
        // stays where it is.
        if (++m_trips % m_every == 0 && !m_pages.isEmpty())
            loadPage(m_web, m_pages.takeFirst());
        return answer;
    }
    WebView& m_web;
    QList<QUrl> m_pages;
    int m_every;
    int m_trips = 0;
};

struct ElementExpectation
{
    const char* name;
    const char* type;
};

} // namespace

class TestDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fiveFormsInPageOrder();
    void optionsOfSelectLists();
    void elementRecordFieldByField();
    void pageWithoutForms();
    void nothingLoaded();
    void edgeCases();
    void twoDigitPositions();
    void fieldsCannotShadowTheirForm();
    void navigationBetweenQuestions();
    void cleanupTestCase() { m_web.reset(); }

private:
    FormList discover(const char* fixture);
    // One view serves nearly all the tests and keeps the page loaded last, so a test must load its
    // own page before asking.
    std::unique_ptr<WebView> m_web;
};

void TestDiscovery::initTestCase()
{
    m_web = std::make_unique<WebView>();
}

FormList TestDiscovery::discover(const char* fixture)
{
    // A failed load gives an empty list, so a test must check the number of forms before it
    // indexes into the result.
    if (!loadPage(*m_web, fixtureUrl(QString::fromLatin1(fixture))))
        return {};
    return discoverForms(*m_web);
}

void TestDiscovery::fiveFormsInPageOrder()
{
    const FormList forms = discover("five-forms.html");
    // One row per form and one pair per element, in page order. The rows hold cases that are
    // easily lost: a submit button without a name, two radio buttons that share the name plan, and
    // phone next to Phone, which differ only in case and must both be listed.
    const QList<QList<ElementExpectation>> expected{
        {{"q", "text"}, {"", "submit"}},
        {{"email", "text"},
         {"confirm", "password"},
         {"origin", "hidden"},
         {"notes", "textarea"},
         {"country", "select-one"},
         {"topics", "select-multiple"},
         {"plan", "radio"},
         {"plan", "radio"},
         {"terms", "checkbox"},
         {"phone", "text"},
         {"Phone", "text"},
         {"send", "submit"},
         {"clear", "reset"}},
        {{"email", "text"}},
        {{"email", "text"}},
        {{"q", "text"}, {"mail", "email"}},
    };
    // Two forms are called newsletter and the last has no name, so a name cannot identify a form
    // here; the index checked below can.
    const QStringList names{"search", "signup", "newsletter", "newsletter", ""};
    // QCOMPARE leaves the function when it fails, so the loops below never index past the end of a
    // shorter list.
    QCOMPARE(forms.size(), size_t(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const myForm& form = *forms[i];
        QCOMPARE(form.index, i);
        QCOMPARE(form.name, names[i]);
        QCOMPARE(form.inputs.size(), size_t(expected[i].size()));
        for (qsizetype j = 0; j < expected[i].size(); ++j) {
            QCOMPARE(form.inputs[j]->index, j);
            QCOMPARE(form.inputs[j]->name, QString::fromLatin1(expected[i][j].name));
            QCOMPARE(form.inputs[j]->type, QString::fromLatin1(expected[i][j].type));
        }
    }
    const myForm& signup = *forms[1];
    QCOMPARE(signup.action, QStringLiteral("https://example.test/signup"));
    QCOMPARE(signup.method, QStringLiteral("post"));
    QCOMPARE(signup.encoding, QStringLiteral("multipart/form-data"));
    QCOMPARE(signup.target, QStringLiteral("_blank"));
    QCOMPARE(forms[0]->method, QStringLiteral("get"));
    QVERIFY2(forms[0]->action.endsWith(QStringLiteral("/find")), qPrintable(forms[0]->action));
    QCOMPARE(forms[0]->encoding, QStringLiteral("application/x-www-form-urlencoded"));
    QCOMPARE(forms[0]->target, QString());
}

void TestDiscovery::optionsOfSelectLists()
{
    const FormList forms = discover("five-forms.html");
    QCOMPARE(forms.size(), size_t{5});
    const myInput& country = *forms[1]->inputs[4];
    // Options holds the labels and OptionValues the values, in the same order: Germany goes with
    // de, France with fr. The list's own value, checked below, is fr and not the label.
    QCOMPARE(country.Options, (QStringList{"Germany", "France"}));
    QCOMPARE(country.OptionValues, (QStringList{"de", "fr"}));
    QCOMPARE(country.value, QStringLiteral("fr"));
    const myInput& topics = *forms[1]->inputs[5];
    QCOMPARE(topics.Options, (QStringList{"News", "Tips", "Offers"}));
    QCOMPARE(topics.OptionValues, (QStringList{"news", "tips", "offers"}));
    const myInput& text = *forms[1]->inputs[0];
    QVERIFY(text.Options.isEmpty());
    QVERIFY(text.OptionValues.isEmpty());
}

void TestDiscovery::elementRecordFieldByField()
{
    const FormList forms = discover("five-forms.html");
    QCOMPARE(forms.size(), size_t{5});
    const auto& inputs = forms[1]->inputs;

    const myInput& email = *inputs[0];
    QCOMPARE(email.value, QStringLiteral("me@example.test"));
    QCOMPARE(email.defaultValue, QStringLiteral("me@example.test"));
    // Flags are kept as the texts true and false, not as bool, which leaves the empty text for an
    // element that lacks the property, as with checked on the text area below.
    QCOMPARE(email.checked, QStringLiteral("false"));
    QCOMPARE(email.defaultChecked, QStringLiteral("false"));
    QCOMPARE(email.disabled, QStringLiteral("false"));
    QCOMPARE(email.readOnly, QStringLiteral("false"));

    const myInput& notes = *inputs[3];
    QCOMPARE(notes.value, QStringLiteral("Hello"));
    QCOMPARE(notes.checked, QString()); // a text area has no such property

    QCOMPARE(inputs[6]->checked, QStringLiteral("true")); // the first plan is ticked
    QCOMPARE(inputs[7]->checked, QStringLiteral("false"));
    QCOMPARE(inputs[8]->checked, QStringLiteral("true"));
    QCOMPARE(inputs[8]->defaultChecked, QStringLiteral("true"));
    QCOMPARE(inputs[10]->disabled, QStringLiteral("true"));
    QCOMPARE(forms[3]->inputs[0]->readOnly, QStringLiteral("true"));
}

void TestDiscovery::pageWithoutForms()
{
    QVERIFY(discover("no-forms.html").empty());
}

void TestDiscovery::nothingLoaded()
{
    // A view of its own is needed, because the shared one still shows the page an earlier test
    // loaded.
    WebView blank;
    QVERIFY(discoverForms(blank).empty());
}

void TestDiscovery::edgeCases()
{
    const FormList forms = discover("edge-forms.html");
    QCOMPARE(forms.size(), size_t{2});

    // A form without elements has an empty list of inputs.
    QCOMPARE(forms[0]->name, QStringLiteral("empty"));
    QVERIFY(forms[0]->inputs.empty());

    const auto& inputs = forms[1]->inputs;
    QCOMPARE(inputs.size(), size_t{3});
    // The page's own throwing getter does not reach our questions: they see the element itself.
    QCOMPARE(inputs[0]->value, QStringLiteral("kept"));
    // Options below an element that is not a select list still count as its options.
    QCOMPARE(inputs[1]->type, QStringLiteral("fieldset"));
    QCOMPARE(inputs[1]->Options, QStringList{QStringLiteral("Loose option")});
    QCOMPARE(inputs[1]->OptionValues, QStringList{QStringLiteral("loose")});
    QCOMPARE(inputs[1]->value, QString()); // undefined for a fieldset
    QCOMPARE(inputs[2]->checked, QStringLiteral("true"));
}

void TestDiscovery::twoDigitPositions()
{
    const FormList forms = discover("twelve-forms.html");
    QCOMPARE(forms.size(), size_t{12});
    // Sorted as text, positions 10 and 11 would come before 2. Each form's name and its one
    // field's value carry the form's number, so a mix-up shows: at 11 the loop expects f11 and
    // v11.
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(forms[i]->index, i);
        QCOMPARE(forms[i]->name, QStringLiteral("f%1").arg(i));
        QCOMPARE(forms[i]->inputs.size(), size_t{1});
        QCOMPARE(forms[i]->inputs[0]->value, QStringLiteral("v%1").arg(i));
    }
}

// Fields named or id'd like the form's own properties must not hide them.
void TestDiscovery::fieldsCannotShadowTheirForm()
{
    const FormList forms = discover("shadowed-form.html");
    QCOMPARE(forms.size(), size_t{1});
    const myForm& form = *forms[0];
    // In the DOM, a field named name makes form.name give the field instead of the form's own
    // text. The first field here is such a one, and the form's name must still come out as
    // contact.
    QCOMPARE(form.name, QStringLiteral("contact"));
    QVERIFY2(form.action.endsWith(QStringLiteral("/send")), qPrintable(form.action));
    QCOMPARE(form.method, QStringLiteral("post"));
    QCOMPARE(form.encoding, QStringLiteral("text/plain"));
    QCOMPARE(form.target, QStringLiteral("_self"));
    QCOMPARE(form.inputs.size(), size_t{6});
    QCOMPARE(form.inputs[0]->name, QStringLiteral("name"));
    QCOMPARE(form.inputs[0]->value, QStringLiteral("Ann"));
    QCOMPARE(form.inputs[1]->value, QStringLiteral("subscribe"));
    // A field called elements hides the form's list of elements in the same way, yet all six
    // fields must be found, this last one included.
    QCOMPARE(form.inputs[5]->name, QStringLiteral("elements"));
}

// The form count and the forms' own texts come from one page, the elements from the next: such a
// discovery is asked again, and a page that keeps moving gets no records at all.
void TestDiscovery::navigationBetweenQuestions()
{
    const QUrl first = fixtureUrl(QStringLiteral("basic.html"));
    const QUrl second = fixtureUrl(QStringLiteral("twelve-forms.html"));
    QVERIFY(loadPage(*m_web, first));
    const FormList alone = discoverForms(*m_web);
    QVERIFY(loadPage(*m_web, second));
    const FormList expected = discoverForms(*m_web);
    // The two pages must differ in their number of forms, or the comparison below could not tell
    // which page a result came from.
    QCOMPARE_NE(alone.size(), expected.size());

    QVERIFY(loadPage(*m_web, first));
    // The third answer still comes from the first page, then the second page loads. That uses up
    // the list, so the repeated discovery meets a page that stays put and must match expected.
    NavigatingMidway once(*m_web, {second}, 3);
    const FormList found = discoverForms(once);
    QCOMPARE(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i]->name, expected[i]->name);
        QCOMPARE(found[i]->inputs.size(), expected[i]->inputs.size());
        for (size_t j = 0; j < found[i]->inputs.size(); ++j)
            QCOMPARE(found[i]->inputs[j]->name, expected[i]->inputs[j]->name);
    }

    QVERIFY(loadPage(*m_web, first));
    // A page loads after every second trip, six times at most. The addresses alternate, starting
    // with the one not shown, so each load brings a different page.
    NavigatingMidway restless(*m_web, {second, first, second, first, second, first}, 2);
    QVERIFY(discoverForms(restless).empty());
}

QTEST_MAIN(TestDiscovery)
#include "tst_discovery.moc"
