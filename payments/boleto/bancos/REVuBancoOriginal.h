#pragma once
// The layout of Banco Original (bank 212). Its place of payment, the modulo-10 digit of its
// 10-digit nosso número over agency, carteira and number, its occurrence table, its rejection
// reasons and its printed beneficiary code are those of Banco Industrial do Brasil, which it takes
// from that layout. Its own are the barcode of agency, carteira, operation, nosso número and digit
// as held, the printed nosso número, CNAB 400 remittances of a type 1 detail per title with a type
// 2 record of five informative lines of 69 characters, and its CNAB 400 returns. CNAB 240 is the
// base's.

#include "payments/boleto/bancos/REVuBancoIndustrialBrasil.h"

#include <string>

class TREVuBancoOriginal : public TREVuBancoIndustrialBrasil {
public:
    // Bank 212-7 "ORIGINAL", nosso número 10, agency 4, account 7, carteira 3.
    explicit TREVuBancoOriginal(TREVuBanco& owner);

    // Industrial do Brasil's reasons, but for the refused entry 23, which the bank describes as
    // its reason 25 ("25 - CNPJ ou CPF do sacado inválido (aceito com restrições)").
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // "212", "9", the general digit, factor, amount and the free field of agency (4), carteira
    // (3), operation (7, as the beneficiary has it), nosso número (10) and digit. Throws Exception
    // "Banco ORIGINAL:: Nosso Número não Informado" for a title without nosso número, and
    // EREVuBoleto when the free field is not 25 digits or the amount does not fit.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "agência dígito/carteira/nosso número-dígito", for any carteira.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;

    // The company code of the remittance: "090", agency 9(4), agency digit 9(1) and operation
    // 9(7). Throws EREVuBoleto naming a field that does not fit.
    std::string MontarCodigoEmpresa();
    // CNAB 400: the header (no remittance number), a type 1 detail per title and the type 2
    // informative record of a title with informative lines, the base's trailer. Throws
    // EREVuBoleto naming a field that does not fit (protest days of 100 or more among them).
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // The type 2 record of the first five informative lines of `ATitulo`, appended to
    // `aRemessa`; nothing for a title without informative text.
    void GerarRegistroInformativo400(TREVuTitulo& ATitulo, TStringList& aRemessa);
    // Reads a CNAB 400 return: another bank's file (the base's refusal), another beneficiary's
    // document (unless LeCedenteRetorno), a document the beneficiary refuses under
    // LeCedenteRetorno, or a field that holds no number stop the reading before the titles are
    // replaced. The beneficiary takes the file's name, document and operation only under
    // LeCedenteRetorno.
    void LerRetorno400(TStringList& ARetorno) override;
};
