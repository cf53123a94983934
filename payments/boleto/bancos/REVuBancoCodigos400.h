#pragma once
// The code tables that the CNAB 400 layouts of Inter, BS2 and Vortx share: the two-digit codes of
// the return occurrences, the four occurrence descriptions, the remittance instructions read back
// from their codes, and the rejection motives by occurrence (the texts carry no code). Also the
// refusal of an instruction a layout cannot send.

#include "payments/boleto/REVuBoletoOcorrencia.h"

#include <string>

class TREVuTitulo;

namespace codigos400 {

// The two-digit code of a return occurrence type; "02" for a type the table lacks (the
// confirmed entry included). toRetornoBaixaSimples and toRetornoLiquidadoParcialmente are "07".
std::string CodigoOcorrencia(TREVuTipoOcorrencia tipo);
// The description of an occurrence code: "02-Entrada Confirmada", "03-Entrada Rejeitada",
// "06-Liquidação Normal" and "07-Baixa Simples"; "" for any other code.
std::string DescricaoOcorrencia(const std::string& codigo);
// The return occurrence of codes 2, 3, 6 and 7 (confirmed, refused, paid, written off);
// toTipoOcorrenciaNenhum for any other code.
TREVuTipoOcorrencia TipoOcorrencia(int codigo);

// The remittance instruction a code stands for (2 write-off, 4 rebate, ... 47 interest waived);
// toRemessaRegistrar for any other code.
TREVuTipoOcorrencia TipoRemessa(int codigo);
// The same table read the other way: the two-digit code of an instruction, "01" for
// toRemessaRegistrar, "" for an instruction the table lacks.
std::string CodigoRemessa(TREVuTipoOcorrencia tipo);

// The text of rejection motive `codigo` under occurrence `tipo` (a refused carnê entry shares the
// list of a refused entry); "NN - Outros Motivos" for a motive the list lacks and for any motive
// of a type without a list.
std::string MotivoRejeicao(TREVuTipoOcorrencia tipo, int codigo);

// Throws Exception "Instrução não permitida para o layout deste banco: <instrução> (título
// <número do documento>)": the layout would otherwise send the title as a new registration.
[[noreturn]] void RecusarInstrucao(const TREVuTitulo& titulo);

}  // namespace codigos400
