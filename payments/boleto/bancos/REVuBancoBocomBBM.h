#pragma once
// The layout of credit assigned to Banco Bocom BBM and collected through Bradesco: the boleto is
// Bradesco's (bank 237, its digits and free field), the CNAB 400 remittance has its own header
// and type 1 record (followed by Bradesco's message and guarantor records), and the CNAB 400
// return of bank 107 is read by Bradesco's reader with Bocom BBM's code tables. No CNAB 240.

#include "payments/boleto/bancos/REVuBancoBradesco.h"

#include <string>

class TREVuBancoBocomBBM : public TREVuBancoBradesco {
public:
    // Bradesco's layout of `owner` with correspondent 107, density "01600000" and the guidance
    // line of the assigned credit.
    explicit TREVuBancoBocomBBM(TREVuBanco& owner);

    // Bocom BBM's return occurrences (02 to 35); toRetornoOutrasOcorrencias for another code, ""
    // as code and description of a type it does not list.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The text of a motive the bank lists under the type (Bradesco's wording, which collects the
    // titles); any other motive gives "NN - Outros Motivos".
    using TREVuBancoBradesco::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    // Remittance instruction codes ("01" for a type it does not list) and back
    // (toRemessaRegistrar for an unknown code).
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // Appends the base header under 237 "BRADESCO", in the name of the first title's guarantor
    // when it has one (the assignor), else of the beneficiary.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // Throw Exception "Não permitido para o layout deste banco.".
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // Reads the return with Bradesco's reader as bank 107 "BoComBBM"; Numero 237 and Nome
    // "BRADESCO" are back afterwards, also when the file is refused.
    void LerRetorno400(TStringList& ARetorno) override;

protected:
    // The type 1 record: Bradesco's positions with the participant's control falling back on the
    // document number (and the other way round), bank 237 at 63-65, the interest as given, the
    // payer's CEP digits and the guarantor's document and name at 335-394.
    std::string MontarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
};
