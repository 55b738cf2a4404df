#pragma once

#include "forms/FieldFacts.h"
#include "forms/myForm.h"
#include "forms/myInput.h"
#include "script/StepEvidence.h"

// What a step reaches on the page, as the evidence it keeps: from a discovery's records and,
// when the page gave them, the facts of the form and field (without them, the facts the records
// hold). Never a value a person gave: a radio button's or a checkbox's value is the page's name
// for that choice, and a list's options are the page's; any other type keeps no value.
SeenForm seenForm(const myForm& form, const FormFacts* facts);
SeenField seenField(const myInput& field, const FieldFacts* facts);
// Both, with the facts of `page` for this form and field where it has them.
StepEvidence evidenceOf(const myForm& form, const myInput& field, const PageFacts& page);
