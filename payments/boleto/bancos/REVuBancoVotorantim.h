#pragma once
// The layout of Banco Votorantim (bank 655): a 10-digit nosso número with a modulo-11 digit over
// the number alone (a remainder of 0 gives "1", of 1 gives "0"); a barcode of the convênio, "500"
// and the last 9 digits of the nosso número; CNAB 400 remittances of a type 1 detail per title and
// its CNAB 400 returns. It has no CNAB 240: every CNAB 240 operation is refused.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoVotorantim : public TREVuBancoClass {
public:
    // Bank 655-6 "Banco Votorantim", nosso número 10, agency 5, account 10, carteira 3, layout
    // versions 87 and 45.
    explicit TREVuBancoVotorantim(TREVuBanco& owner);

    // Modulo 11 of the nosso número, weights 2 to 9: "1" for a remainder of 0, "0" for 1, else
    // 11 minus it. Throws EREVuBoleto when it holds a non-digit.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The occurrence table; a type it lacks is code "02" ("02-ENTRADA CONFIRMADA").
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The reasons of refused instructions and refused entries; a code the type's list lacks
    // "NNN - Outros Motivos"; "" under any other type.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // "655", "9", the general digit, factor, amount and the free field: convênio 9(10), "500",
    // the last 9 digits of the nosso número zero-filled to 10 and "00". Throws EREVuBoleto naming
    // a field that does not fit, or for an amount of more than ten digits.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // The last 9 digits of the nosso número.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // The agency's last 5 digits, " / ", the account 9(8) and its digit ("01234 / 000056789").
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // CNAB 400: the header (remittance number 9(3), upper case), a type 1 detail per title written
    // as built, the trailer. Throws EREVuBoleto naming a field that does not fit (a remittance
    // number of four digits among them).
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // The refused CNAB 240 operations: each throws Exception "CNAB 240 não implementado.".
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // Reads a CNAB 400 return: another bank's file (the base's refusal), another beneficiary's
    // code (Exception "Código do Cedente do arquivo inválido " and the code), a document the
    // beneficiary refuses under LeCedenteRetorno, or a field that holds no number stop the
    // reading before the titles are replaced.
    void LerRetorno400(TStringList& ARetorno) override;
    // The detail keeps the letter case it was built with.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;
};
