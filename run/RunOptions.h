#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// What quilmar-run was asked to do, read from its command line.
struct RunOptions
{
    enum class Command
    {
        Check,
        Play,
        Fix,
    };
    Command command = Command::Check;
    QStringList scripts;
    QString page; // --page, as given: it wins over each script's first page row
    // --value NAME=TEXT, in order, each variable with its "$".
    std::vector<std::pair<QString, QString>> values;
    QString valuesFile;
    std::chrono::milliseconds stepTimeout{5000};
    QString write; // --write OUT
    bool json = false;
    QString junit;       // --junit FILE
    QString screenshots; // --screenshots DIR
    bool strict = false;
    bool accept = false; // check --write: changed steps take what they reach now
    std::optional<std::chrono::milliseconds> timeout; // the whole run's
};

// The command line asked for the help or the version instead.
enum class InfoAsked
{
    Help,
    Version,
};

// Why the command line cannot be run, for standard error.
struct UsageError
{
    QString message;
};

std::variant<RunOptions, InfoAsked, UsageError> readCommandLine(const QStringList& arguments);

// The text of --help: every option, the exit codes and an example.
QString helpText();

// The name a command has on the command line.
QString commandName(RunOptions::Command command);
