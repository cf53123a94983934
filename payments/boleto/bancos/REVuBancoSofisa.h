#pragma once
// The layout of Banco Sofisa (bank 637), on what it shares with its layout through Santander
// (TREVuBancoSofisaBase). It builds the whole barcode: agency, carteira, operation, nosso número and
// its modulo-10 digit. Four carteiras have a one-digit code: 4 is 101, 5 is 102, 6 is 201 and 1 is
// 121. CNAB 400 remittances of a header, a detail per title (444 characters with the access key
// of its first NF-e), a message record of five lines of 69 and the trailer; the CNAB 400 return.
// CNAB 240 is refused both ways.

#include "payments/boleto/bancos/REVuBancoSofisaBase.h"

#include <string>

class TREVuBancoSofisa : public TREVuBancoSofisaBase {
public:
    // Bank 637-9 "Banco Sofisa", nosso número 10, carteira 3, account 10.
    explicit TREVuBancoSofisa(TREVuBanco& owner);

    // The nosso número of a return detail: 10 characters from 63, 11 with LerNossoNumeroCompleto.
    std::string DefineNossoNumeroRetorno(const std::string& ALinha) override;
    int DefinePosicaoNossoNumeroRetorno() override;
    int DefineTamanhoNossoNumeroRetorno() override;
    // Modulo 10, weights 2, 1 from the right, over the agency 9(4), the carteira (CarteiraSofisa)
    // and the nosso número. Throws EREVuBoleto when they hold a non-digit.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The return occurrences. While the component's layout is CNAB 240 each throws Exception
    // ("c240 não implementado!", "Código de ocorrência não implementado para c240!"); a type
    // outside the table has no text. Codes 1 and 2 are one type; 0 is toTipoOcorrenciaNenhum.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    // The entry of a reason in its occurrence's list ("05 Solicitação de baixa ..."), "Código de
    // motivo não reconhecido!" for a code the list lacks, "" for another occurrence. Throws
    // Exception "Cnab 240 não implementado!" unless the layout is CNAB 400.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // "637", "9", the check digit, due-date factor, amount, then agency 9(4), carteira
    // (CarteiraSofisa, 3), operation 9(7), nosso número 9(10) and its digit. Throws EREVuBoleto
    // naming a number that does not fit.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "agency+digit/carteira/nosso número-digit" ("12345/121/0000000001-8"); the title is left as
    // it is.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // Agency, agency digit, "/" and the beneficiary code, as held.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // The carteira the boleto shows: CarteiraSofisa ("121" for a title of carteira 1).
    std::string MontarCampoCarteira(TREVuTitulo& ATitulo) override;
    // Another bank: the base's refusal; another beneficiary's document: ValidarDadosRetorno's.
    // The beneficiary takes the file's data only with LeCedenteRetorno. TamanhoMaximoNossoNum is
    // 11 while a return read complete is read, and back afterwards.
    void LerRetorno400(TStringList& ARetorno) override;

    // The carteira the boleto and the files name: a one-digit code (1, 4, 5, 6, also zero-filled)
    // is its number ("121", "101", "102", "201"), any other the title's trimmed.
    static std::string CarteiraSofisa(const TREVuTitulo& ATitulo);
    // The detail's one-digit code of a carteira: "4" for 101, "5" for 102, "6" for 201, else "1".
    static std::string CodigoCarteira(const TREVuTitulo& ATitulo);

protected:
    // The nosso número (last 10) and its digit, the carteira code, "637", the species, the two
    // instructions and the discount date.
    TCamposBanco CamposBanco(TREVuTitulo& ATitulo) override;
};
