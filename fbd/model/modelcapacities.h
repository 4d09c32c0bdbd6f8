// The operand capacities of the diagram editor's operand table, taken from a
// relay model's catalogue record.
#pragma once
#include "shell/modelcatalog.h"
#include "fbd/model/operandtable.h"

// The capacities an operand table is built from, taken from a model record
// (the MU count included).
OperandCapacities OperandCapacitiesOf(const CModelType& model);
