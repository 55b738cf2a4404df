#pragma once

#include <QString>

#include <optional>

class RunPage;
class myForm;
class myInput;

// A picture of the page shown where a step failed, as a PNG file at `path`: its field (or form)
// scrolled into view and outlined in the picture itself, the page left untouched. `form` null:
// the step reached nothing, and the page is shown as it is. Why it could not be saved otherwise.
std::optional<QString> saveFailureShot(RunPage& page, const myForm* form, const myInput* field,
                                       const QString& path);
