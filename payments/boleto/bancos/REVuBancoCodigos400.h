#pragma once
// The code tables that the CNAB 400 layouts of Inter, BS2 and Vortx share: the two-digit codes of
// the return occurrences, the four occurrence descriptions, the remittance instructions read back
// from their codes, and the rejection motives by occurrence (the texts carry no code). Also the
// refusal of an instruction a layout cannot send.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

// The base of the layouts that answer from these tables.
class TREVuBancoCodigos400 : public TREVuBancoClass {
public:
    using TREVuBancoClass::TREVuBancoClass;

    // The description of the type's code (TipoOcorrenciaToCod): "02-Entrada Confirmada",
    // "03-Entrada Rejeitada", "06-Liquidação Normal" and "07-Baixa Simples"; "" for another code.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The return occurrence of codes 2, 3, 6 and 7 (confirmed, refused, paid, written off);
    // toTipoOcorrenciaNenhum for any other code.
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    // The two-digit code of a return occurrence type; "02" for a type the table lacks (the
    // confirmed entry included). toRetornoBaixaSimples and toRetornoLiquidadoParcialmente are "07".
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The text of rejection motive `CodMotivo` under its occurrence (a refused carnê entry shares
    // the list of a refused entry); "NN - Outros Motivos" for a motive the list lacks and for any
    // motive of a type without a list.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // The remittance instruction a code stands for (2 write-off, 4 rebate, ... 47 interest
    // waived); toRemessaRegistrar for any other code.
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
};

namespace codigos400 {

// The table of CodOcorrenciaToTipoRemessa read the other way: the two-digit code of an
// instruction, "01" for toRemessaRegistrar, "" for an instruction the table lacks.
std::string CodigoRemessa(TREVuTipoOcorrencia tipo);

// Throws Exception "Instrução não permitida para o layout deste banco: <instrução> (título
// <número do documento>)": the layout would otherwise send the title as a new registration.
[[noreturn]] void RecusarInstrucao(const TREVuTitulo& titulo);

}  // namespace codigos400
