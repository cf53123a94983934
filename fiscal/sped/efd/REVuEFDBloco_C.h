#pragma once
// The register records of block C of the EFD ICMS/IPI file (goods, consumer, fiscal-printer,
// utility and CF-e SAT documents) and their lists. Every property is a field of the layout under
// its name, in file order; a new record has every text empty, every number and date 0, every
// enumeration at its first value and every variant unset. Money is Currency (four decimals);
// quantities and the unit values of the conversion registers are double where the layout keeps
// them so; a Variant is an optional number written as an empty field while unset.

#include "fiscal/sped/efd/REVuEFDBloco_C_C100.h"
#include "fiscal/sped/efd/REVuEFDBloco_C_C300.h"
#include "fiscal/sped/efd/REVuEFDBloco_C_C500.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"

// --- Opening and closing ----------------------------------------------------------------------------

// C001: the opening of block C with its ten first-level lists, in the order they are written. A
// new one is without data.
class TRegistroC001 : public TOpenBlocos {
public:
    TRegistroC001() : TOpenBlocos(TREVuIndMov::imSemDados) {}

    TRegistroC100List RegistroC100;
    TRegistroC300List RegistroC300;
    TRegistroC350List RegistroC350;
    TRegistroC400List RegistroC400;
    TRegistroC495List RegistroC495;
    TRegistroC500List RegistroC500;
    TRegistroC600List RegistroC600;
    TRegistroC700List RegistroC700;
    TRegistroC800List RegistroC800;
    TRegistroC860List RegistroC860;
};

// C990: the closing of block C.
class TRegistroC990 {
public:
    int QTD_LIN_C = 0;  // the lines of the block, C001 to C990, over every pass
};
