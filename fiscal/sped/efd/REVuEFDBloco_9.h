#pragma once
// The register records of block 9 of the EFD ICMS/IPI file: its opening, the count of lines per
// register type of the file, the block's own line count and the file's.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <string>

// 9001: the opening of block 9, which always has data.
class TRegistro9001 : public TOpenBlocos {};

// 9900: the number of lines of one register type of the file.
class TRegistro9900 {
public:
    std::string REG_BLC;   // the register's code ("0150")
    int QTD_REG_BLC = 0;   // its lines in the file
};
using TRegistro9900List = TRegistroList<TRegistro9900>;

// 9990: the closing of block 9.
class TRegistro9990 {
public:
    int QTD_LIN_9 = 0;  // the lines of block 9, 9001 to 9999
};

// 9999: the closing of the file.
class TRegistro9999 {
public:
    int QTD_LIN = 0;  // the lines of the whole file
};
