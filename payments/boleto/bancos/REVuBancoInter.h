#pragma once
// The layout of Banco Inter (bank 77). The nosso número is 11 digits in carteira 112, where the
// bank numbers the titles, and 10 in the others, whose check digit is modulo 10 (weights 2, 1 from
// the right) over agency, carteira and number. The free field is agency, carteira, beneficiary
// code and the nosso número (with its digit outside 112). CNAB 400 remittances of a registration
// record per title with an e-mail and guarantor record (type 3), named "CI400_001_" and the file
// number; CNAB 400 returns. CNAB 240 is refused both ways.

#include "payments/boleto/bancos/REVuBancoCodigos400.h"

#include <string>

// The occurrence and motive tables are those it shares with BS2 and Vortx (TREVuBancoCodigos400).
class TREVuBancoInter : public TREVuBancoCodigos400 {
public:
    // Bank 077-9 "INTER", nosso número 11 (10 outside carteira 112), agency 4, account 9,
    // carteira 3, interest codes "012".
    explicit TREVuBancoInter(TREVuBanco& owner);

    // "Pagavel em qualquer banco até o vencimento.".
    std::string GetLocalPagamento() override;
    // Modulo 10, weights 2, 1 from the right, over the agency, the carteira and the nosso número
    // zero-filled to its carteira's length. Throws EREVuBoleto when they are not digits.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // 11 for carteira "112", 10 for any other.
    int CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string& NossoNumero = "",
                                     const std::string& Convenio = "") override;
    // "077", "9", the general digit, factor, amount and the free field: agency (4), carteira (3),
    // beneficiary code 9(7) and the nosso número, 11 digits in carteira 112, else 10 and its
    // digit. Throws Exception "Banco INTER Nosso Número não Informado" for a nosso número of zeros
    // (the bank has not numbered the title yet), EREVuBoleto naming a field that does not fit.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "agência+dígito/carteira/nnnnnnnnnn-d": ten digits and, in carteira 112, the eleventh in
    // place of the check digit ("00019/110/0000000123-6").
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência+dígito/conta".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // CNAB 400: the header with the remittance number, one registration record per title with its
    // type 3 (e-mail and guarantor) when the payer has an e-mail or the guarantor a document, and
    // the trailer counting the records between header and trailer. A title of carteira 112 is
    // written with eleven zeros for nosso número and digit, and keeps its own. Only registrations
    // are sent: another instruction throws Exception (codigos400::RecusarInstrucao). Throws
    // EREVuBoleto naming a number that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    void GerarRegistroTrailler400(TStringList& aRemessa) override;
    // Throw Exception "Não permitido para o layout deste banco.".
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // The return: another bank throws the base's refusal; each detail of type 1 is a title. A
    // refused entry carries the bank's 140-character text in DescricaoMotivoRejeicaoComando. With
    // LerNossoNumeroCompleto the nosso número keeps its check digit (11 characters as they
    // stand); with LeCedenteRetorno the beneficiary takes the name of the header and the agency
    // and account of the first title.
    void LerRetorno400(TStringList& ARetorno) override;
    // DirArqRemessa with "CI400_001_" + NumeroArquivo 9(7) + ".rem", which also becomes
    // NomeArqRemessa (the component sets NumeroArquivo to the remittance number first). Throws
    // EREVuBoleto when the number does not fit seven digits.
    std::string CalcularNomeArquivoRemessa() override;
};
