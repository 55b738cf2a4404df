#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class Script;

// The variables the script's steps take their values from, each once, in the order they are
// first used.
QStringList variablesOf(const Script& script);

// Turns the literal value of each set step into a variable named after its field ($email;
// $email2 for a second field of that name; $field3 for the field at position 3 when its name
// makes no variable), and returns each new variable with the literal it stands for.
std::vector<std::pair<QString, QString>> makeVariables(Script& script);
