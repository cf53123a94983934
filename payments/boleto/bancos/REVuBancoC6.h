#pragma once
// The layout of C6 Bank (bank 336), on the rules it shares with Pefisa (TREVuBancoDetalhe710): the
// nosso-número digit, the free field, the 710-character detail. CNAB 400 only: a header with the
// account, the detail with the first 30 characters of the message and a message record for the
// rest; the return with the bank's two tables of rejection reasons. CNAB 240 is refused both ways.

#include "payments/boleto/bancos/REVuBancoDetalhe710.h"

#include <string>

class TREVuBancoC6 : public TREVuBancoDetalhe710 {
public:
    // Bank 336-0 "C6BANK", account 11, interest code "01".
    explicit TREVuBancoC6(TREVuBanco& owner);

    // The message record of what the detail does not hold of the title's message (the gathered
    // message beyond its first 30 characters, four parts of 80), with sequence `ARegistro` + 1;
    // "" when the message fits the detail. The title's message is left as it is.
    std::string MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) override;
    // The text of a four-digit reason: the occurrence's own list, then the general list, else
    // "NNNN - Outros Motivos".
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // The nosso número without its digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agency / beneficiary code" without leading zeros.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // The header with the account (twelve zeros for modality "2"); throws EREVuBoleto naming a
    // number that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // Throws Exception "Não permitido para o layout deste banco.": nothing is written.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    // Another bank: the base's refusal; another beneficiary code: Exception "O Código de cedente
    // do arquivo <file's> não é o mesmo do componente <ours>.". With LeCedenteRetorno the
    // beneficiary takes the file's name, code, document, account and agency "0001" first.
    void LerRetorno400(TStringList& ARetorno) override;
    // Throws Exception "Não permitido para o layout deste banco.".
    void LerRetorno240(TStringList& ARetorno) override;

    // The title's message gathered into one text: each line trimmed, joined by one blank.
    static std::string MensagemCorrida(const TREVuTitulo& ATitulo);

protected:
    // The account, the bank of direct collection for carteira 20, acceptance "N", the discount
    // date (blanks without a discount) and the first 30 characters of the message.
    TCamposBanco CamposBanco(TREVuTitulo& ATitulo) override;
};
