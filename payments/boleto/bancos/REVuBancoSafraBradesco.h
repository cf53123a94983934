#pragma once
// The layout of Banco Safra's titles collected through Bradesco: the boleto carries Bradesco's
// bank number 237, its barcode and its "P" digit over the carteira, the document's year and the
// number; the CNAB 400 files are exchanged with Safra (422). It writes no CNAB 240 details.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "platform/rtl/Currency.h"

#include <string>

class TREVuBancoSafraBradesco : public TREVuBancoClass {
public:
    // The layout of `owner`: bank 237-2 for Safra (422), nosso número 9, agency 4, account 7,
    // carteira 2, digit weights 2 to 7.
    explicit TREVuBancoSafraBradesco(TREVuBanco& owner);

    // The digit weighs the carteira, the "yy" year of DataDocumento and the nosso número
    // ("09", 2024, "000012345" weigh "0924000012345"): "P" for a remainder of 1.
    std::string MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) override;
    std::string DefineDigitoNossoNumero() override;
    // Bradesco's free field, with the year and the nosso número for the number.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // "09/24 000012345-d".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;

    // Return occurrences; unknown codes are toRetornoOutrasOcorrencias, unknown types "02".
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // Safra's motive of the same code in mixed case, whatever the occurrence.
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;

    // The CNAB 400 header (starting the file's count and total), one detail per title and the
    // trailer with the count and exact total. Throw EREVuBoleto naming a field that does not fit,
    // the kind of collection and the species included.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    void GerarRegistroTrailler400(TStringList& aRemessa) override;
    // Safra's CNAB 400 return (bank 422): the header's company code, agency and account checked,
    // each detail read into a new title. With LeCedenteRetorno the beneficiary takes the file's
    // data; a document it refuses stops the read and leaves it as it was. Throws EREVuBoleto.
    void LerRetorno400(TStringList& ARetorno) override;

    int NumeroRemessa = 0;
    Currency ValorTotalRemessa400;
    int QuantidadeTitulos400 = 0;
};
