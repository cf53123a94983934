#pragma once
// The layout of Banco Rendimento (bank 633). Its nosso número of 11 digits, whose modulo-11 digit
// over carteira and number (weights 2 to 7) may be "P", its barcode of agency, carteira, nosso
// número and account, and its printed fields are Uniprime's, which it takes from that layout.
// Its own are the code tables, CNAB 400 remittances of a type 1 detail per title with a type 2
// record of message lines 2 to 5, and its CNAB 400 returns. CNAB 240 is the base's.

#include "payments/boleto/bancos/REVuBancoUniprime.h"

#include <string>

class TREVuBancoRendimento : public TREVuBancoUniprime {
public:
    // Bank 633-2 "RENDIMENTO", nosso número 11, agency 4, account 7, carteira 2.
    explicit TREVuBancoRendimento(TREVuBanco& owner);

    // The occurrence table; a type it lacks is code "02" ("02-Entrada Confirmada").
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The reasons of a refused entry, a refused write-off (15) and a refused instruction (16); a
    // code those lists lack "NNN - Outros Motivos"; "" under any other type.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;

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
    // CNAB 240 returns are read by the base reader with this layout's tables.
    void LerRetorno240(TStringList& ARetorno) override;
};
