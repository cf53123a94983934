#pragma once
// The layout of the cooperative Sulcredi (bank 322), a CNAB 240 layout: the nosso número of 11
// digits behind the 7-digit agreement and a "9", its modulo-10 digit, the free field "01" and
// that number; remittances of segments P, Q and R with counters the trailer resets, and returns
// of segments T and U. Its records keep the letter case they are built with. CNAB 400 is the
// base's (no remittance detail).

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoSulcredi : public TREVuBancoClass {
public:
    // Bank 322 "SULCREDI", nosso número 11, agency 4, account 5, carteira 2, CNAB 240 versions
    // 103/060.
    explicit TREVuBancoSulcredi(TREVuBanco& owner);

    // Modulo 10, weights 2, 1 from the right, over the agreement 9(7), "9" and the nosso número
    // 9(11). Throws EREVuBoleto naming a number that does not fit.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The return occurrences ("03" and "99" both refused entries); an unknown code is
    // toRetornoOutrasOcorrencias, a type without a code of its own "02".
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The reason texts by occurrence type ("48-Cep Inválido"); a code its type does not list, and
    // any code under another type, "NN - Outros Motivos".
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // The movement codes of the remittance, each the inverse of the other ("01" and
    // toRemessaRegistrar otherwise).
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;
    // "322", "9", the general digit, factor, amount and the free field "01" + "000" + the nosso
    // número as printed without its hyphen. Throws EREVuBoleto when a number does not fit.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // The agreement 9(7), "9", the nosso número 9(11), "-" and the digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência/conta".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // The file and batch headers, which start the counters from zero (a remittance that failed
    // before its trailer leaves nothing for the next); the title's segments P, Q and R (each
    // raising the batch counter, a title counted only once all three are built); the batch
    // trailer (the segments, titles and their exact total) and the file trailer, after which the
    // counters are zero, also when it throws. Each throws EREVuBoleto naming a number that does
    // not fit.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // The return: another bank throws the base's refusal, another beneficiary's document
    // Exception "CNPJ\CPF do arquivo inválido"; with LeCedenteRetorno the beneficiary takes the
    // file's name, document and agreement (a document it refuses stops the read). Each segment T
    // makes a title its segment U completes; a U before any T is skipped.
    void LerRetorno240(TStringList& ARetorno) override;
    // Every record keeps its letter case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;

    // "1" for a registered or electronic carteira, "2" for a simple one.
    std::string DefineTipoCarteira(TREVuTitulo& ATitulo);
};
