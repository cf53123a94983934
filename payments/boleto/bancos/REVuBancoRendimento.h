#pragma once
// The layout of Banco Rendimento (bank 633): an 11-digit nosso número whose modulo-11 digit over
// carteira and number (weights 2 to 7) may be "P"; the free field of agency, carteira, nosso
// número and account; CNAB 400 remittances of a type 1 detail per title, with a type 2 record of
// message lines 2 to 5, and its CNAB 400 returns. CNAB 240 is the base's.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoRendimento : public TREVuBancoClass {
public:
    // Bank 633-2 "RENDIMENTO", nosso número 11, agency 4, account 7, carteira 2.
    explicit TREVuBancoRendimento(TREVuBanco& owner);

    // Modulo 11 of carteira and nosso número, weights 2 to 7: "P" for a remainder of 1, "0" for
    // 0, else 11 minus it. Throws EREVuBoleto when they hold a non-digit.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The occurrence table; a type it lacks is code "02" ("02-Entrada Confirmada").
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The reasons of a refused entry, a refused write-off (15) and a refused instruction (16); a
    // code those lists lack "NNN - Outros Motivos"; "" under any other type.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // "633", "9", the general digit, factor, amount and the free field: agency (4), carteira (2),
    // nosso número (11), the last 7 digits of the account and "0". Throws EREVuBoleto naming a
    // field that does not have its width, or for an amount of more than ten digits.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "carteira/nosso número-dígito" ("09/00000012345-8").
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;

    // CNAB 400: the header (no remittance number), a type 1 detail per title followed by the
    // type 2 record of message lines 2 to 5 when the message has more than one, the base's
    // trailer. Throws EREVuBoleto naming a field that does not fit (protest days of 100 or more
    // among them).
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Reads a CNAB 400 return: another bank's file (Exception "<file> não é um arquivo de retorno
    // do RENDIMENTO"), another company code ("Código da Empresa do arquivo inválido."), a document
    // the beneficiary refuses under LeCedenteRetorno, or a field that holds no number stop the
    // reading before the titles are replaced.
    void LerRetorno400(TStringList& ARetorno) override;
};
