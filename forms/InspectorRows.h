#pragma once

#include "forms/myForm.h"
#include "forms/myInput.h"

#include <QList>
#include <QString>

#include <utility>

// Label and text of each row of the inspector's detail list, texts exactly as stored.
using DetailRows = QList<std::pair<QString, QString>>;

// The field's nine properties, then one "Option k" row per option: its value, " = ", its text.
DetailRows fieldDetailRows(const myInput& field);

// The form's six properties.
DetailRows formDetailRows(const myForm& form);
