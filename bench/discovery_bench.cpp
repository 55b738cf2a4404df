// Measures form discovery on a large generated page in the real engine:
//   A  discovery as the program does it (one round trip per level),
//   B  the same questions with one round trip each,
//   C  the floor: one script that walks the page and returns every value at once.
#include "browser/WebView.h"
#include "forms/FormDiscovery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kForms = 10;
constexpr int kElements = 100;
constexpr int kOptions = 100;

QString largePage()
{
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Large</title></head><body>\n";
    for (int f = 0; f < kForms; ++f) {
        out << "<form name=\"form" << f << "\" action=\"/submit" << f << "\" method=\"post\">\n";
        for (int e = 0; e < kElements; ++e) {
            if (f < 2 && e % 10 == 0) {
                out << "<select name=\"pick" << e << "\">";
                for (int o = 0; o < kOptions; ++o)
                    out << "<option value=\"v" << o << "\">Option " << o << "</option>";
                out << "</select>\n";
            } else {
                out << "<input type=\"text\" name=\"field" << e << "\" value=\"value " << e
                    << "\">\n";
            }
        }
        out << "</form>\n";
    }
    out << "</body></html>\n";
    return html;
}

// Sends every script alone: what discovery costs without batching.
class OneAtATime : public ScriptEvaluator
{
public:
    explicit OneAtATime(ScriptEvaluator& inner)
        : m_inner(inner)
    {
    }
    QStringList evaluate(const QStringList& bodies) override
    {
        QStringList answers;
        answers.reserve(bodies.size());
        for (const QString& body : bodies)
            answers.append(m_inner.evaluate({body}).constFirst());
        return answers;
    }
    qsizetype questions = 0;

private:
    ScriptEvaluator& m_inner;
};

// Counts the questions discovery asks.
class Counting : public ScriptEvaluator
{
public:
    explicit Counting(ScriptEvaluator& inner)
        : m_inner(inner)
    {
    }
    QStringList evaluate(const QStringList& bodies) override
    {
        questions += bodies.size();
        return m_inner.evaluate(bodies);
    }
    qsizetype questions = 0;

private:
    ScriptEvaluator& m_inner;
};

const QString kFloorScript = QStringLiteral(R"(
var out = [];
var forms = document.forms;
out.push(String(forms.length));
for (var i = 0; i < forms.length; ++i) {
  var f = forms[i];
  out.push(String(f.name), String(f.action), String(f.encoding), String(f.method), String(f.target));
  var els = f.elements;
  out.push(String(els.length));
  for (var j = 0; j < els.length; ++j) {
    var e = els[j];
    out.push(String(e.name), String(e.type), String(e.checked), String(e.defaultChecked),
             String(e.defaultValue), String(e.disabled), String(e.readOnly), String(e.value));
    var opts = e.getElementsByTagName('option');
    out.push(String(opts.length));
    for (var k = 0; k < opts.length; ++k) out.push(String(opts[k].innerText), String(opts[k].value));
  }
}
return out.join('\u0001');
)");

double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool load(WebView& web, const QUrl& url)
{
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&web, &WebView::DocumentComplete, &loop, [&] {
        ok = true;
        loop.quit();
    });
    QObject::connect(&web, &WebView::Error, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    web.LoadURL(url.toString());
    loop.exec();
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.html"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(largePage().toUtf8());
    }

    int status = 0;
    {
        WebView web;
        web.setEvaluationTimeout(std::chrono::seconds(60));
        if (!load(web, QUrl::fromLocalFile(path))) {
            std::fprintf(stderr, "the generated page did not load\n");
            return 1;
        }

        Counting counting(web);
        const FormList check = discoverForms(counting);
        if (check.size() != size_t{kForms}) {
            std::fprintf(stderr, "discovery found %zu forms\n", check.size());
            status = 1;
        }
        const qsizetype questions = counting.questions;

        const double batched = medianMs(5, [&] { discoverForms(web); });
        OneAtATime single(web);
        const double perQuestion = medianMs(3, [&] { discoverForms(single); });
        const double floor = medianMs(5, [&] { web.EvaluateJavaScriptQEV(kFloorScript); });

        std::printf("questions per discovery: %lld\n", static_cast<long long>(questions));
        std::printf("A batched discovery:      %.2f ms (median of 5)\n", batched);
        std::printf("B one round trip each:    %.2f ms (median of 3)\n", perQuestion);
        std::printf("C floor, one script:      %.2f ms (median of 5)\n", floor);
        std::printf("B/A %.2f  A/C %.2f\n", perQuestion / batched, batched / floor);
        std::printf("RESULT questions=%lld batched_ms=%.2f per_question_ms=%.2f floor_ms=%.2f "
                    "speedup=%.2f floor_ratio=%.2f\n",
                    static_cast<long long>(questions), batched, perQuestion, floor,
                    perQuestion / batched, batched / floor);
    }
    return status;
}
