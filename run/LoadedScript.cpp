/*
 * Prepares a script for a run in two stages. `loadScript` reads the file and settles which address
 * to load; once the page is there, `runOnShownPage` makes a copy of the script whose first page
 * row names the page really shown.
 */
#include "run/LoadedScript.h"

#include "history/UrlHistory.h"
#include "script/PageAddress.h"
#include "script/ScriptFile.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// What to load for a page given on the command line: a file's path as its file address, an
// address without a scheme as the address field reads it.
QString addressOfPage(const QString& page)
{
    // Anything with "://" is never looked up as a file. A folder is no file either and is read as
    // an address.
    if (!page.contains(u"://"_s) && QFileInfo(page).isFile())
        return QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()).toString();
    return UrlHistory::normalize(page.trimmed());
}

} // namespace

std::variant<LoadedScript, QString> loadScript(const QString& path, const QString& page)
{
    OpenedScript opened = openScript(path);
    if (!opened.error.isEmpty())
        return u"%1 cannot be read: %2"_s.arg(path, opened.error);
    // All the problems go into one message, so they can be mended in one go.
    if (!opened.read.problems.empty()) {
        QStringList problems;
        for (const ReadProblem& problem : opened.read.problems)
            problems << u"line %1: %2"_s.arg(problem.line).arg(problem.reason);
        return u"%1 cannot be read: %2"_s.arg(path, problems.join(u"; "_s));
    }
    LoadedScript loaded;
    loaded.path = path;
    loaded.script.setRows(std::move(opened.read.rows));
    loaded.lines = std::move(opened.read.lines);
    // A variable met twice keeps the value met last.
    for (const auto& [variable, value] : opened.read.values)
        loaded.fileValues.insert(variable, value);
    if (!page.isEmpty()) {
        loaded.address = addressOfPage(page);
    } else {
        // Only the first page row counts: if it yields no address, later ones are not tried.
        for (const ScriptRow& row : loaded.script.rows()) {
            if (const auto* pageRow = std::get_if<PageRow>(&row)) {
                loaded.address = addressToLoad(pageRow->address);
                break;
            }
        }
    }
    if (loaded.address.isEmpty())
        return u"%1 names no page (no \"# Page:\" line): give one with --page"_s.arg(path);
    return loaded;
}

Script runOnShownPage(const Script& script, const QString& shown, const QString& loaded)
{
    if (siteOf(shown) != siteOf(loaded))
        return script;
    // Rows are neither added nor removed, so `LoadedScript::lines` still fits the copy.
    std::vector<ScriptRow> rows = script.rows();
    for (ScriptRow& row : rows) {
        if (auto* pageRow = std::get_if<PageRow>(&row)) {
            pageRow->address = shown;
            break;
        }
    }
    Script onPage;
    onPage.setRows(std::move(rows));
    return onPage;
}
