#pragma once
// The layout of Uniprime (bank 099): an 11-digit nosso número whose modulo-11 digit over carteira
// and number may be "P"; the free field of agency, carteira, nosso número and account; CNAB 400
// remittances (type 1, and type 2 for a message of several lines) and returns, and its own CNAB
// 240 return of segments T and U. The occurrence tables follow the component's LayoutRemessa.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoUniprime : public TREVuBancoClass {
public:
    // Bank 099 "Uniprime", nosso número 11, agency 4, account 7, carteira 2.
    explicit TREVuBancoUniprime(TREVuBanco& owner);

    // Modulo 11 of carteira and nosso número, weights 2 to 7: "P" for a remainder of 1, "0" for
    // 0, else 11 minus it.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The occurrence tables of the component's layout, then the table both layouts share; a code
    // in neither is toRetornoOutrasOcorrencias, a type in neither "02".
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // The 44-digit barcode: agency (4), carteira (2), nosso número (11), the last 7 digits of the
    // account and "0". Throws EREVuBoleto naming a field that does not have its width.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "carteira/nosso número-dígito".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;

    // CNAB 400: the header, a type 1 record per title and a type 2 record for lines 2 to 5 of a
    // message of several lines (the base's trailer). Throws EREVuBoleto naming a field longer
    // than its positions (account digit, nosso número, species).
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // The returns: another bank's file, another beneficiary's company code (CNAB 400, "Código da
    // Empresa do arquivo inválido") or document (CNAB 240, "CNPJ\CPF do arquivo inválido") stop
    // the reading before any title; so does a field that holds no number.
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;
};
