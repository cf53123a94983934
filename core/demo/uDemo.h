#pragma once
// The demonstration base's public reference data: the 27 states and the 5,570 municipalities of the
// IBGE tables, read in place from the folder the settings name (they are not copied into the
// program), added to a base that has the demonstration company of demo.sql.

#include "platform/db/Connection.h"
#include "platform/rtl/IniFile.h"

class IConfigSecret;

#include <string>

// The folder of the IBGE tables: key IBGE of section DADOS_PUBLICOS of `ini`, or, when the key is
// missing, the shared data folder the program was built with.
std::string PastaIBGE(const TMemIniFile& ini);

// What CarregaEstadosMunicipios added.
struct TCargaIBGE {
  int Estados = 0;
  int Cidades = 0;
};

// Adds the states of `pasta`/estados.csv and the municipalities of `pasta`/municipios.csv that the
// base does not have yet (a state by its abbreviation, a city by its IBGE code), with their names
// in capitals, in one transaction on `connection`. Throws EFOpenError naming a table that cannot be
// read, EConvertError naming a line that is not a state or a city (nothing is then stored), and
// db::EDatabaseError.
TCargaIBGE CarregaEstadosMunicipios(db::Connection& connection, const std::string& pasta);

// The NFC-e security code of the demonstration company in homologation: its identifier and the code
// itself, which the local authority of the demonstration knows too.
inline constexpr const char* kIdCSCDemonstracao = "000001";
inline constexpr const char* kCSCDemonstracao = "QUELVARDEMOHOMOLOGACAO00000000000001";

// Stores the demonstration's CSC pair in the NFC-e model (MODELO "65" of company 1) of a base that
// has the demonstration company of demo.sql, the code protected by `secret` as the models register
// keeps it, in one transaction on `connection`. Throws crypto::ESecretError when the key file cannot
// be used, Exception when the base has no such model, and db::EDatabaseError.
void GravaCSCDemonstracao(db::Connection& connection, const IConfigSecret& secret);
