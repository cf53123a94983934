#pragma once
// The layout of Pefisa (bank 174), on the rules it shares with C6 (TREVuBancoDetalhe710): the
// nosso-número digit, the free field, the 710-character detail. CNAB 400 remittances of a header,
// the detail and a message record for message lines 2 to 5; the CNAB 400 return. No CNAB 240
// remittance; CNAB 240 returns are the base's.

#include "payments/boleto/bancos/REVuBancoDetalhe710.h"

#include <string>

class TREVuBancoPefisa : public TREVuBancoDetalhe710 {
public:
    // Bank 174-0 "PEFISA", account 12.
    explicit TREVuBancoPefisa(TREVuBanco& owner);

    // "Pagavel em toda rede bancaria".
    std::string GetLocalPagamento() override;
    // Message lines 2 to 5 (80 characters each) with sequence `ARegistro` + 1; "" for a title of
    // one message line or none.
    std::string MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) override;
    // The species code ("DM" "01" ... "OUT" "99", without regard to case); another as given.
    std::string DefineEspecieDoc(TREVuTitulo& ATitulo) override;
    // A remittance needs no agency digit.
    void EhObrigatorioAgenciaDV() override;
    // The text of a reason: the occurrence's own list, then the general list; "" for neither.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // "0" + carteira + nosso número + " " + digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agency/beneficiary code".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // The header; throws EREVuBoleto naming a number that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // Throws Exception "Não implementado CNAB240": nothing is written.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    // Another bank: the base's refusal; another company code (the transmission code and the
    // account with its digit, leading zeros aside): Exception "Código da Empresa do arquivo
    // inválido". With LeCedenteRetorno the beneficiary takes the file's code, account and
    // document (a document it refuses is left as it was).
    void LerRetorno400(TStringList& ARetorno) override;

protected:
    // The transmission code, the acceptance, the discount date (zeros before 2000), no message;
    // the partial payments of every title.
    TCamposBanco CamposBanco(TREVuTitulo& ATitulo) override;
};
