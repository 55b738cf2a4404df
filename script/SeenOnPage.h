#pragma once

#include "forms/FieldFacts.h"
#include "forms/myForm.h"
#include "script/StepEvidence.h"

// What a step sees of a form and a field of the page: discovery's records with the facts the
// page told about them (none when it told nothing, and then only the records speak).
SeenForm seenForm(const myForm& form, const FormFacts* facts);
SeenField seenField(const myInput& field, const FieldFacts* facts);
StepEvidence evidenceOf(const myForm& form, const FormFacts* formFacts, const myInput& field,
                        const FieldFacts* fieldFacts);
