#pragma once
// The CNAB 400 detail and return of the layout Banco ABC Brasil and Banco Industrial do Brasil
// share: a detail naming the guarantor (inscription "03"/"04" and its document) when it has
// one, the fine as an amount or a percentage, the wallet code of carteiras 110 and 121, the
// guarantor's name right-aligned; a return whose detail carries the company code at 18-37.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

// The type 1 detail of `ATitulo` in `layout`, with `codigoEmpresa` X(20) at 18-37, the movement
// code `movimento` at 109-110 and the record's sequence `sequencia`. Throws EREVuBoleto naming a
// number that does not fit.
std::string MontarDetalheABC400(TREVuBancoClass& layout, TREVuTitulo& ATitulo, const std::string& codigoEmpresa,
                                const std::string& movimento, int sequencia);

// Reads a CNAB 400 return of `layout` into new titles of its component. Another bank throws the
// base's refusal; a company code at 18-37 of the first detail other than the beneficiary's
// CodigoCedente Exception "O Código de cedente do arquivo ... não é o mesmo do componente ...";
// with LeCedenteRetorno the beneficiary first takes the file's name, document and code (a
// document it refuses stops the read). A species code without a species leaves EspecieDoc empty.
// A field that holds no amount or date refuses the file (EREVuBoleto "Linha N: ...").
void LerRetornoABC400(TREVuBancoClass& layout, TStringList& ARetorno);
