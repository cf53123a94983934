#pragma once
// The CNAB 240 returns Banco ABC Brasil and Sulcredi read alike: the beneficiary's document of
// the file header checked (or, with LeCedenteRetorno, taken), then each segment T a new title and
// each segment U the amounts and dates of the latest one.

#include "payments/boleto/layouts/REVuBancoCampos.h"

#include "platform/rtl/StringList.h"

#include <functional>
#include <string>

class TREVuBoleto;
class TREVuTitulo;

// Reads the file header of a CNAB 240 return into `boleto`: unless LeCedenteRetorno is set, the
// document of 19-32 (letters and digits) must be the beneficiary's, else Exception "CNPJ\CPF do
// arquivo inválido" and nothing is taken; with it the beneficiary takes that document (refused:
// EREVuBoleto, nothing taken), the name of 73-102 and, into `codigo` (one of its fields), 33-52,
// both trimmed. Then the beneficiary's kind (position 18: "1" a person), DataArquivo (144-151)
// and NumeroArquivo (158-163). Throws EREVuBoleto "Linha 1: ..." for a date or number that is none.
void LerHeaderRetorno240(TREVuBoleto& boleto, const TStringList& ARetorno, std::string& codigo);

// Empties the component's titles and reads the detail records (position 8 "3") between the
// header and the last line: a segment T makes a new title `lerT` fills; a segment U completes the
// latest one with the amounts of LerValoresSegmentoU (the paid amount in ValorRecebido), its
// occurrence date (138-145) and credit date (146-153) when it has them. A U before any T and every
// other segment are skipped. Throws what `lerT` throws, and EREVuBoleto "Linha N: ..." for a
// field of a U that holds no amount or date.
void LerSegmentosRetorno240(TREVuBoleto& boleto, TStringList& ARetorno,
                            const std::function<void(const campos::TRegistroRetorno&, TREVuTitulo&)>& lerT);
