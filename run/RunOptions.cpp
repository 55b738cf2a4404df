/*
 * Reads the command line into a `RunOptions`, or tells that help or the version was asked for, or
 * why it cannot be run. The checks go from the outside in: the parser splits the arguments, the
 * command and its scripts are settled, the options are held against what that command takes, and
 * then their values are read. The first problem ends the reading. The option names are shared
 * constants, while the help text repeats them by hand and has to be kept in step.
 */
#include "run/RunOptions.h"

#include "script/ScriptStep.h"

#include <QCommandLineParser>
#include <QSet>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Without dashes, as QCommandLineParser wants them; the messages add the "--".
const QString kPage = u"page"_s;
const QString kValue = u"value"_s;
const QString kValues = u"values"_s;
const QString kStepTimeout = u"step-timeout"_s;
const QString kWrite = u"write"_s;
const QString kJson = u"json"_s;
const QString kJunit = u"junit"_s;
const QString kScreenshots = u"screenshots"_s;
const QString kStrict = u"strict"_s;
const QString kAccept = u"accept"_s;
const QString kTimeout = u"timeout"_s;
const QString kHelp = u"help"_s;
const QString kVersion = u"version"_s;

// The options each command takes beyond those every command takes.
QSet<QString> ownOptions(RunOptions::Command command)
{
    switch (command) {
    case RunOptions::Command::Check:
        return {kWrite, kAccept};
    case RunOptions::Command::Play:
        return {kValue, kValues};
    case RunOptions::Command::Fix:
        return {kWrite};
    }
    // Reached only by a value outside the enum. A new command without a case above would take the
    // common options alone.
    return {};
}

// An option added to the parser must be listed here or in `ownOptions` too, or every command
// refuses it.
const QSet<QString> kCommonOptions = {kPage,        kStepTimeout, kJson,   kJunit,
                                      kScreenshots, kStrict,      kTimeout};

// Seconds as given on the command line: a positive number, fractions allowed.
std::optional<std::chrono::milliseconds> secondsOf(const QString& text)
{
    bool read = false;
    const double seconds = text.toDouble(&read);
    if (!read || !std::isfinite(seconds) || seconds <= 0 || seconds > 1e6)
        return std::nullopt;
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

// The exact inverse of `commandName`, in lower case only: "Check" is no command. The two must be
// changed together.
std::optional<RunOptions::Command> commandOf(const QString& name)
{
    if (name == u"check"_s)
        return RunOptions::Command::Check;
    if (name == u"play"_s)
        return RunOptions::Command::Play;
    if (name == u"fix"_s)
        return RunOptions::Command::Fix;
    return std::nullopt;
}

} // namespace

QString commandName(RunOptions::Command command)
{
    switch (command) {
    case RunOptions::Command::Check:
        return u"check"_s;
    case RunOptions::Command::Play:
        return u"play"_s;
    case RunOptions::Command::Fix:
        return u"fix"_s;
    }
    return {};
}

std::variant<RunOptions, InfoAsked, UsageError> readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-json" is read as "--json" and not as the four short options j, s, o and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // An entry with a value name takes a value, one without is a switch. The descriptions stay
    // empty because `helpText` holds the help.
    parser.addOptions({
        {kPage, {}, u"URL"_s},
        {kValue, {}, u"NAME=TEXT"_s},
        {kValues, {}, u"FILE"_s},
        {kStepTimeout, {}, u"S"_s},
        {kWrite, {}, u"OUT"_s},
        {kJson, {}},
        {kJunit, {}, u"FILE"_s},
        {kScreenshots, {}, u"DIR"_s},
        {kStrict, {}},
        {kAccept, {}},
        {kTimeout, {}, u"S"_s},
        {{u"h"_s, kHelp}, {}},
        {kVersion, {}},
    });
    // `parse` leaves the outcome to the caller, where `process` would print and exit by itself.
    // Unknown options and missing values end here. The first argument is skipped as the program's
    // name.
    if (!parser.parse(arguments))
        return UsageError{parser.errorText()};
    // Asked before the command is looked at, so "--help" works alone. Given both, help wins over
    // the version.
    if (parser.isSet(kHelp))
        return InfoAsked::Help;
    if (parser.isSet(kVersion))
        return InfoAsked::Version;

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return UsageError{u"say what to do: check, play or fix"_s};
    // Takes the command out of the list; what is left are the scripts.
    const std::optional<RunOptions::Command> command = commandOf(positional.takeFirst());
    // The name is fetched from the parser again, as it is gone from `positional`.
    if (!command)
        return UsageError{u"\"%1\" is no command: say check, play or fix"_s.arg(
            parser.positionalArguments().constFirst())};
    RunOptions options;
    options.command = *command;
    options.scripts = positional;
    const QString name = commandName(*command);
    if (options.scripts.isEmpty())
        return UsageError{u"%1 needs a script file"_s.arg(name)};
    if (*command == RunOptions::Command::Fix && options.scripts.size() > 1)
        return UsageError{u"fix takes one script at a time"_s};

    // "play a.qev --write out.qev" ends here with "play takes no --write", instead of the option
    // being silently ignored.
    const QSet<QString> allowed = kCommonOptions | ownOptions(*command);
    for (const QString& option : parser.optionNames()) {
        if (!allowed.contains(option))
            return UsageError{u"%1 takes no --%2"_s.arg(name, option)};
    }
    // Given twice, an option that takes one value would quietly lose the first.
    for (const QString& single :
         {kPage, kValues, kStepTimeout, kWrite, kJunit, kScreenshots, kTimeout}) {
        // `--value` is not in this list because it may be repeated; switches are not because
        // repeating them changes nothing.
        if (parser.values(single).size() > 1)
            return UsageError{u"--%1 is given twice"_s.arg(single)};
    }

    // `value` gives an empty text for an option not given, so `isSet` is what tells a missing
    // --page from an empty one.
    options.page = parser.value(kPage);
    if (parser.isSet(kPage) && options.page.trimmed().isEmpty())
        return UsageError{u"--page needs an address"_s};
    options.valuesFile = parser.value(kValues);
    options.write = parser.value(kWrite);
    // Only `check` can get here with several scripts: `fix` was held to one above and `play` takes
    // no --write.
    if (!options.write.isEmpty() && options.scripts.size() > 1)
        return UsageError{u"--write writes one script: give one"_s};
    options.json = parser.isSet(kJson);
    options.junit = parser.value(kJunit);
    options.screenshots = parser.value(kScreenshots);
    options.strict = parser.isSet(kStrict);
    options.accept = parser.isSet(kAccept);
    if (options.accept && options.write.isEmpty())
        return UsageError{u"--accept goes with --write OUT: it changes what the script saw"_s};
    // Without the option the default in `RunOptions` stays.
    if (parser.isSet(kStepTimeout)) {
        const auto limit = secondsOf(parser.value(kStepTimeout));
        if (!limit)
            return UsageError{u"--step-timeout needs a number of seconds above 0"_s};
        options.stepTimeout = *limit;
    }
    if (parser.isSet(kTimeout)) {
        // Stays empty without the option, which is why the test for a bad number belongs inside
        // this block.
        options.timeout = secondsOf(parser.value(kTimeout));
        if (!options.timeout)
            return UsageError{u"--timeout needs a number of seconds above 0"_s};
    }
    // Split at the first "=": "email=a=b" gives "$email" the text "a=b", and "email=" gives it the
    // empty text. "email" and "=b" are refused, having no "=" or no name. Blanks around the name
    // are dropped, those in the text kept.
    for (const QString& given : parser.values(kValue)) {
        const qsizetype equals = given.indexOf(u'=');
        if (equals <= 0)
            return UsageError{u"--value needs NAME=TEXT"_s};
        QString variable = given.first(equals).trimmed();
        // The "$" may be left out, which suits shells, as they would expand "$email" themselves.
        // It is added before the check, so both spellings end up as the same variable.
        if (!variable.startsWith(u'$'))
            variable.prepend(u'$');
        if (!isVariable(variable))
            return UsageError{u"--value: \"%1\" is no variable name"_s.arg(variable)};
        options.values.emplace_back(variable, given.sliced(equals + 1));
    }
    return options;
}

QString helpText()
{
    // A raw literal: line breaks and indentation are printed just as they stand, and a closing
    // parenthesis followed by a quote would end the text. The default of 5 seconds repeats
    // `RunOptions::stepTimeout`, the exit statuses repeat ExitCodes.h.
    return uR"(Usage: quilmar-run COMMAND SCRIPT... [OPTIONS]

Checks, plays and fixes Quilmar scripts on their pages without a window, by the
rules of Quilmar's Script page. Nothing is written but the reports asked for.

Commands:
  check SCRIPT...   Loads each script's page and checks every step, as Check
                    does: one line per step, then the summary.
  play SCRIPT...    Plays each script on a freshly loaded page, as Play does,
                    up to the first step that fails; once per row of --values.
  fix SCRIPT        Prints every fix Check offers (old line, new line,
                    evidence) and the steps without a safe fix.

Options:
  --page URL        The page to load (a file's path or an address); without it,
                    the script's first "# Page:" row.
  --value NAME=TEXT Gives a variable ($NAME) a value for play; repeat for more.
                    Values are never printed; a value on the command line is
                    visible to other users of the machine: keep secrets in a
                    --values file.
  --values FILE     Plays once per row of a table (CSV or tab-separated UTF-8,
                    the header naming the variables, "email" or "$email").
                    A row's cells win over --value, which wins over the file's
                    own "# $name = ..." lines. An empty cell is the empty text.
  --step-timeout S  How long a step waits for its field, and check for the
                    page's answers, in seconds (default 5); a page silent for
                    that long ends its script with status 3.
  --write OUT       check: writes the script with what each ok step saw.
                    fix: writes the script with every fix applied.
                    Written whole or not at all.
  --accept          check --write: a step whose field changed and that still
                    reaches one takes that field, as it is now, as what it saw
                    (for a change of the site you intended).
  --json            Prints one JSON document instead of the lines.
  --junit FILE      Writes a JUnit XML report: a test suite per script and row
                    of values, a test case per step.
  --screenshots DIR Saves a PNG of the page for each failing step, its field
                    outlined: SCRIPT-rowN-lineL.png.
  --strict          A fragile step counts as failing.
  --timeout S       Ends the whole run after S seconds, reports written.
  -h, --help        Shows this text.
  --version         Shows the version.

Exit status:
  0    every step ok (check), passed (play), or has a fix (fix)
  1    a step fails or changed (fragile too with --strict); for fix, a broken
       step without a safe fix
  3    a page could not be loaded or stopped answering
  4    a usage error, or a script or values file that cannot be read
  124  the whole run took longer than --timeout
  130  interrupted (Ctrl+C); the reports so far are written

Example:
  quilmar-run check scripts/*.qev --junit reports/check.xml
  quilmar-run play signup.qev --values people.csv --screenshots shots/
)"_s;
}
