// The real window over pages that fight back: forged built-ins, huge pages, nagging dialogs,
// restless navigation, dying renderers, odd names and files that are not web pages.
#include "engine/WebView.h"
#include "forms/FormRows.h"
#include "support/HostText.h"
#include "support/PageLoad.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/FormsTab.h"
#include "window/HtmlTab.h"
#include "window/LinksTab.h"
#include "window/MainWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The field reference of a set snippet: what stands between the form reference and "; $Value )".
QString fieldReferenceOf(const QString& snippet, const QString& formReference)
{
    // The form reference is part of the searched text, so the field reference begins right where
    // the match ends. With the form "login", the tail ; $WebViewerRef; "login"; "user"; $Value )
    // gives "user", quotes included.
    const QString head = QStringLiteral("; $WebViewerRef; ") + formReference + QStringLiteral("; ");
    const qsizetype start = snippet.indexOf(head);
    // Searched from the end, because a field's name may itself contain this text; the last match
    // is the one the snippet closes with.
    const qsizetype end = snippet.lastIndexOf(QStringLiteral("; $Value )"));
    // A snippet of another shape, such as a checkbox's, which ends in 1 instead of $Value, gives
    // an empty string.
    if (start < 0 || end < 0)
        return {};
    return snippet.mid(start + head.size(), end - start - head.size());
}

} // namespace

// Each test that loads a page builds its own WindowFixture, so a killed renderer or a restless
// page does not reach into the next test. Most of them end by loading or reading an ordinary page,
// to show that the window still works afterwards.
class TestHostile : public QObject
{
    Q_OBJECT
private slots:
    void forgedBuiltInsChangeNothing();
    void hugePage();
    void naggingDialogsNeverBlock();
    void restlessPage_data();
    void restlessPage();
    void rendererKilledBetweenSwitches();
    void oddNamesStayQuoted();
    void filesThatAreNotWebPages_data();
    void filesThatAreNotWebPages();
    void untrustedCertificate();
};

void TestHostile::forgedBuiltInsChangeNothing()
{
    WindowFixture fixture;
    QVERIFY(fixture.loadFixture("hostile-globals.html"));
    fixture.showPage(MainWindow::FormsPage);
    const FormList& forms = fixture.window().page<FormsTab>().forms();
    QCOMPARE(forms.size(), size_t{1});
    QCOMPARE(forms[0]->name, QStringLiteral("login"));
    QCOMPARE(forms[0]->inputs.size(), size_t{2});
    QCOMPARE(forms[0]->inputs[0]->value, QStringLiteral("ann"));
    QCOMPARE(forms[0]->inputs[1]->type, QStringLiteral("checkbox"));
    QCOMPARE(forms[0]->inputs[1]->checked, QStringLiteral("true"));
    // Rows follow the order of the inputs: child 1 of the form's row stands for inputs[1], the
    // checkbox. Selecting it fills the snippet that is compared next.
    fixture.window().page<FormsTab>().List()->setCurrentItem(
        fixture.window().page<FormsTab>().List()->topLevelItem(0)->child(1));
    // A checkbox is set through its checked state, with 1 for on, and both form and field are
    // given by their quoted names.
    QCOMPARE(fixture.window().page<FormsTab>().codeSet()->text(),
             QStringLiteral(
                 R"(QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "login"; "stay"; 1 ))"));
}

void TestHostile::hugePage()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.loadFixture("big-page.html"));

    fixture.showPage(MainWindow::FormsPage);
    const FormList& forms = window.page<FormsTab>().forms();
    QCOMPARE(forms.size(), size_t{50});
    size_t fields = 0;
    qsizetype options = 0;
    for (const auto& form : forms) {
        fields += form->inputs.size();
        for (const auto& input : form->inputs)
            options += input->Options.size();
    }
    // Summed over the 50 forms, which makes 100 fields a form on average; a form or field dropped
    // for size would show here.
    QCOMPARE(fields, size_t{5000});
    QCOMPARE(options, qsizetype{20000});
    // The value must arrive uncut, all 5,242,880 characters of it.
    QCOMPARE(forms[0]->inputs[1]->value.size(), qsizetype{5 * 1024 * 1024});
    QCOMPARE(window.page<FormsTab>().List()->topLevelItemCount(), 50);

    // The field with the 5 MB value shows in the inspector, whole, and the list still paints:
    // only the first few thousand characters of the cell are laid out.
    window.page<FormsTab>().List()->setCurrentItem(
        window.page<FormsTab>().List()->topLevelItem(0)->child(1));
    // Row 2 of the inspector holds the value, with its text in column 1.
    QCOMPARE(window.page<FormsTab>().info()->topLevelItem(2)->text(1).size(),
             qsizetype{5 * 1024 * 1024});
    const QAbstractItemView* details = window.page<FormsTab>().info();
    // Even at one pixel a character the whole value would be over five million pixels wide, so
    // this limit catches a cell that measures all of its text.
    QCOMPARE_LT(details->sizeHintForColumn(1), 200000);
    // Grabbing the viewport forces a real paint of the long cell, which merely setting the text
    // would not do.
    QVERIFY(!window.page<FormsTab>().info()->viewport()->grab().isNull());

    fixture.showPage(MainWindow::LinksPage);
    QCOMPARE(window.page<LinksTab>().LinkList()->topLevelItemCount(), 20000);
    // The links count from 0, so the last of the 20000 rows must be page/19999; this checks the
    // order as well as the number.
    QCOMPARE(window.page<LinksTab>().LinkList()->topLevelItem(19999)->text(1),
             QStringLiteral("https://example.test/page/19999"));
    fixture.showPage(MainWindow::HtmlPage);
    QVERIFY(
        window.page<HtmlTab>().HTMLText()->toPlainText().contains(QStringLiteral("page/19999")));
    // None of the switches over this page may have been reported as a failed load.
    QVERIFY(fixture.loadErrors.isEmpty());
}

void TestHostile::naggingDialogsNeverBlock()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.loadFixture("page-dialogs.html"));

    // Alerts keep coming while the questions wait.
    for (int round = 0; round < 3; ++round) {
        // Going back to the website page at the end of each round makes this a real switch again,
        // so the forms are asked for anew while the page goes on with its alerts.
        fixture.showPage(MainWindow::FormsPage);
        QCOMPARE(window.page<FormsTab>().forms().size(), size_t{1});
        QCOMPARE(window.page<FormsTab>().forms()[0]->inputs[0]->value,
                 QStringLiteral("still here"));
        fixture.showPage(MainWindow::WebsitePage);
    }

    // After a click the page may ask before it is left; leaving must not wait for an answer.
    QWidget* surface = window.web()->view()->focusProxy();
    // The web view takes mouse input through its focus proxy, a child widget; a click sent to the
    // view itself would not reach the page.
    QVERIFY(surface);
    // The engine lets a page ask before it is left only after a real user gesture, so a click made
    // by script would not bring the question about.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(20, 20));
    // The click travels to the renderer process and is handled there later. Loading the next page
    // before the mark appears could leave the page while it still had no right to ask.
    WAIT_COMPARE(
        window.web()->EvaluateJavaScriptQEV(QStringLiteral("return document.body.dataset.clicked")),
        QStringLiteral("yes"));
    // Must succeed with nobody answering; the title read next proves that the new document really
    // took the old one's place.
    QVERIFY(fixture.loadFixture("basic.html"));
    QCOMPARE(window.web()->EvaluateJavaScriptQEV(QStringLiteral("return document.title")),
             QStringLiteral("Basic page"));
}

void TestHostile::restlessPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("navigates itself") << "self-navigating.html";
    QTest::newRow("meta refresh, many fields") << "refreshing-fields.html";
}

void TestHostile::restlessPage()
{
    QFETCH(QString, page);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.loadFixture(qPrintable(page)));
    // Fifteen rounds with a pause of 40 ms each spread the switches over at least 600 ms, so that
    // they meet the page at different moments of its navigation.
    for (int round = 0; round < 15; ++round) {
        fixture.showPage(MainWindow::FormsPage);
        // The page may be replaced between two questions; the rows still describe one whole
        // document, or none.
        QVERIFY(window.page<FormsTab>().forms().size() <= 1);
        // No row at all is fine when the page was between two documents, so the loops may run zero
        // times; a row that does exist must be complete and right.
        for (const auto& form : window.page<FormsTab>().forms()) {
            QCOMPARE(form->name, QStringLiteral("restless"));
            for (const auto& input : form->inputs) {
                QCOMPARE(input->name, QStringLiteral("tick"));
                QCOMPARE(input->type, QStringLiteral("text"));
            }
        }
        fixture.showPage(MainWindow::LinksPage);
        // The same rule for the links: the one link of the document, or none, but never those of
        // two documents together.
        QVERIFY(window.page<LinksTab>().LinkList()->topLevelItemCount() <= 1);
        fixture.showPage(MainWindow::HtmlPage);
        fixture.showPage(MainWindow::WebsitePage);
        Waits::pause(40);
    }
    // The restless page's own navigation, already under way, may still replace the next load
    // once; after that its document is gone and cannot navigate again.
    bool settled = false;
    // The result of loadFixture is left unchecked on purpose, since a late navigation may spoil an
    // attempt. What counts is the address the page ends up with, within three tries.
    for (int attempt = 0; attempt < 3 && !settled; ++attempt) {
        fixture.loadFixture("basic.html");
        settled = window.web()->page()->url().fileName() == QLatin1StringView("basic.html");
    }
    QVERIFY(settled);
    fixture.showPage(MainWindow::FormsPage);
    // One form, read from the ordinary page, shows that the tab follows the new document.
    QCOMPARE(window.page<FormsTab>().forms().size(), size_t{1});
}

void TestHostile::rendererKilledBetweenSwitches()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.loadFixture("five-forms.html"));
    fixture.showPage(MainWindow::FormsPage);
    QCOMPARE(window.page<FormsTab>().forms().size(), size_t{5});

    // The five forms were read just before, so rows left over from the dead document would be
    // noticed in the checks that follow.
    QVERIFY(killRenderer(*window.web()));

    // Links were not shown before the kill, so this asks a page that has no renderer; it must come
    // back with an empty list and not wait for an answer.
    fixture.showPage(MainWindow::LinksPage);
    QCOMPARE(window.page<LinksTab>().LinkList()->topLevelItemCount(), 0);
    fixture.showPage(MainWindow::FormsPage);
    // The model and the list are checked separately, as either could keep the old rows without the
    // other.
    QVERIFY(window.page<FormsTab>().forms().empty());
    QCOMPARE(window.page<FormsTab>().List()->topLevelItemCount(), 0);
    fixture.showPage(MainWindow::HtmlPage);
    QCOMPARE(window.page<HtmlTab>().HTMLText()->toPlainText(), QString());

    fixture.showPage(MainWindow::WebsitePage);
    // A new load must bring a working renderer back, and the forms with it.
    QVERIFY(fixture.loadFixture("five-forms.html"));
    fixture.showPage(MainWindow::FormsPage);
    QCOMPARE(window.page<FormsTab>().forms().size(), size_t{5});
}

// Every quoted name reads back as the stored name, however long; a name with a line break or an
// invisible or direction character goes by position.
void TestHostile::oddNamesStayQuoted()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.loadFixture("odd-names.html"));
    fixture.showPage(MainWindow::FormsPage);
    QCOMPARE(window.page<FormsTab>().forms().size(), size_t{1});
    const myForm& form = *window.page<FormsTab>().forms()[0];
    QCOMPARE(form.name, QStringLiteral("say \"hi\""));
    QCOMPARE(form.inputs.size(), size_t{9});
    QCOMPARE(form.inputs[7]->name, QStringLiteral("line\nbreak"));
    // This name is far longer than ordinary text, and it is still expected quoted and whole, not
    // by position.
    QCOMPARE(form.inputs[8]->name.size(), qsizetype{33000});
    const QList<int> byPosition{4, 6, 7}; // U+202E and U+200F, U+200B, a line break

    // The form's own name holds quotes, which the snippet escapes with backslashes: say "hi"
    // becomes "say \"hi\"".
    const QString formReference = QStringLiteral(R"("say \"hi\"")");
    QTreeWidgetItem* formRow = window.page<FormsTab>().List()->topLevelItem(0);
    // The row number i serves three uses: the child of the form's row, the index in inputs, and
    // the position expected in the snippet.
    for (int i = 0; i < formRow->childCount(); ++i) {
        window.page<FormsTab>().List()->setCurrentItem(formRow->child(i));
        const QString snippet = window.page<FormsTab>().codeSet()->text();
        // The snippet is one line of code, so a line break from a name must not get into it.
        QVERIFY2(!snippet.contains(u'\n'), qPrintable(snippet));
        const QString field = fieldReferenceOf(snippet, formReference);
        const QString stored = form.inputs[i]->name;
        // A position is written as a bare number counted from 0: the field at index 4 is expected
        // as 4, without quotes. Otherwise the quoted text is read back and compared with the
        // stored name, which tests the escaping without repeating its rules here.
        if (byPosition.contains(i))
            QCOMPARE(field, QString::number(i));
        else
            QCOMPARE(readHostText(field).value_or(QStringLiteral("<not one quoted text>")), stored);
        // The snippet that reads the field must exist for odd names too, whichever way the field
        // is referred to.
        QCOMPARE_GT(window.page<FormsTab>().codeGet()->text().size(), 0);
    }
}

void TestHostile::filesThatAreNotWebPages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error"); // the start of the expected message, or empty
    // The engine can display images, JSON and PDF itself, so these rows expect no message.
    QTest::newRow("image") << "banner.png"
                           << "";
    QTest::newRow("JSON") << "data.json"
                          << "";
    QTest::newRow("PDF") << "tiny.pdf"
                         << "";
    QTest::newRow("a file that would only download")
        << "archive.zip"
        << "Quilmar cannot show \"archive.zip\", and it does not download files.";
    QTest::newRow("missing file") << "no-such-file.html"
                                  << "The file could not be found.";
}

void TestHostile::filesThatAreNotWebPages()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    fixture.dialogs().fileAnswer = fixtureUrl(file).toString();
    // The spy has to exist before the file is opened, or a quick load could finish unheard.
    QSignalSpy complete(window.web(), &WebView::DocumentComplete);
    QVERIFY(window.FileOpen_Action());
    // Either outcome ends the wait: a shown document completes, while one that cannot be shown may
    // only report an error.
    WAIT_VERIFY_WITH_TIMEOUT(!complete.isEmpty() || !fixture.loadErrors.isEmpty(), 20000);
    if (error.isEmpty()) {
        QVERIFY2(fixture.loadErrors.isEmpty(), qPrintable(fixture.loadErrors.join('\n')));
    } else {
        // Exactly one message, so a failure reported twice fails the test as well.
        QCOMPARE(fixture.loadErrors.size(), 1);
        QVERIFY2(fixture.loadErrors.first().startsWith(error),
                 qPrintable(fixture.loadErrors.first()));
    }
    // Every page still answers, with whatever the document holds.
    for (int page = MainWindow::FormsPage; page < window.Tabs()->count(); ++page)
        fixture.showPage(page);
    // None of these documents has a form, and rows from elsewhere must not show up.
    QVERIFY(window.page<FormsTab>().forms().empty());
    // After a failed load, too, the window must still open an ordinary page.
    QVERIFY(fixture.loadFixture("basic.html"));
}

void TestHostile::untrustedCertificate()
{
    // Holds the throwaway key and certificate, and removes both when the test ends.
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString certificate = dir.filePath(QStringLiteral("cert.pem"));
    // Makes a certificate signed by its own key, which no trusted authority vouches for. With
    // -nodes the key is stored without a passphrase, so it can be read back below. A machine where
    // openssl cannot be started gives a negative result and fails at the next check.
    const int made = QProcess::execute(
        QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                    "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", certificate});
    QCOMPARE(made, 0);

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QFile keyFile(key);
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    tls.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa));
    // fromPath returns a list; value(0) gives a null certificate instead of reading past the end
    // when the list is empty.
    tls.setLocalCertificate(QSslCertificate::fromPath(certificate).value(0));
    QSslServer server;
    server.setSslConfiguration(tls);
    // No port is named, so the system picks a free one, and serverPort() tells which it was.
    QVERIFY(server.listen(QHostAddress::LocalHost));

    WindowFixture fixture;
    fixture.typeAndLoad(QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort()));
    // The server runs in this thread, so its side of the handshake goes on only while this wait
    // lets the event loop run.
    WAIT_COMPARE_WITH_TIMEOUT(fixture.loadErrors.size(), 1, 20000);
    QVERIFY2(fixture.loadErrors.first().startsWith(
                 QStringLiteral("The server's security certificate is not trusted.")),
             qPrintable(fixture.loadErrors.first()));
    // The refused connection must not keep the window from loading the next page.
    QVERIFY(fixture.loadFixture("basic.html"));
}

// The tests show real windows, so they need the full QApplication that this macro creates.
QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
