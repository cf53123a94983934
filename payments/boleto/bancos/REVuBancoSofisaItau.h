#pragma once
// The layout of Banco Sofisa collecting through Itaú: the boleto is Itaú's (bank 341, its digits,
// free field and printed fields), while the CNAB 400 files carry Sofisa's number 637. Its own
// CNAB 400 header and detail (444 positions with the NF-e key, and a message record), and its
// return read by the Itaú reader under 637 with Sofisa's occurrence table. No CNAB 240
// remittance; CNAB 240 returns go to the base reader.

#include "payments/boleto/bancos/REVuBancoItau.h"

#include <string>
#include <vector>

class TREVuBancoSofisaItau : public TREVuBancoItau {
public:
    // Itaú's layout of `owner` with the name "BANCO SOFISA SA" and correspondent 637.
    explicit TREVuBancoSofisaItau(TREVuBanco& owner);

    // Sofisa's occurrence description of a type ("02-Entrada Confirmada"); "" for a type without
    // a code. Types reached from two codes take the first (toRetornoDadosAlterados: "05-...").
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    // Sofisa's return code of a type (inverse of CodOcorrenciaToTipo); "" for a type without one.
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // Sofisa's return occurrence codes; toRetornoOutrasOcorrencias for a code it does not list.
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    // Appends the header: "COBRANCA", the transmission code, the beneficiary, 637 "BANCO SOFISA
    // SA" and today's date (the remittance number is not written).
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // Throws Exception "Não permitido para o layout deste banco.".
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    // Appends the title's type 1 record (444 positions, the NF-e key or 44 zeros after 400) and,
    // when it has a message, its type 2 record. A protest date after the due date puts "06" in
    // the title's first free instruction (Instrucao1, else Instrucao2) unless one holds it.
    // Throws Exception "Carteira não permitida, aceita por enquanto apenas carteira 109(Código
    // 4)." for another carteira, and EREVuBoleto naming the field when a number does not fit
    // (100 days in a two-digit field); nothing is appended then.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // 400 and 444 for CNAB 400 (the type 1 record carries the key); 240 for CNAB 240.
    std::vector<int> LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const override;
    // Reads a return of bank 637 with the Itaú reader: the transmission code of the first detail
    // (18-37) becomes the beneficiary's CodigoCedente. Numero, Nome and the widths are back as
    // they were afterwards, and the beneficiary unchanged when the file is refused.
    void LerRetorno400(TStringList& ARetorno) override;

    // Sofisa's text of a rejection reason of a return (code of two characters, compared
    // exactly); "NN - Outros Motivos" for a type without a list, "" for a code its list lacks.
    std::string CodMotivoRejeicaoToDescricaoSofisa(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo);
};
