#pragma once
// The layout of Banco Pine (bank 643) and of Pine's titles collected through Bradesco (237,
// correspondent 643), one CNAB 400 layout for both: a detail per title with its message record
// (instruction 94 moves the first message line into the detail), the guarantor's type 5 (Pine's
// own titles only) and type 4 records of three NF-e each. Both read only returns of bank 643.
// The two differ in the nosso número, its digit, the barcode and the printed fields. CNAB 240 is
// the base's.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoPine : public TREVuBancoClass {
public:
    // Bank 643-2 "Pine", nosso número 10, agency 4, account 6, carteira 3.
    explicit TREVuBancoPine(TREVuBanco& owner);

    // Through Bradesco "Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso", else
    // "Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL".
    std::string GetLocalPagamento() override;
    // Modulo 10, weights 2, 1 from the right, over agency, carteira and nosso número as held.
    // Throws EREVuBoleto when they hold a non-digit.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The return occurrences; a type outside the table has no code and no text.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The reasons of refused entries, write-offs and instructions; any other "NN - Outros Motivos".
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // Bank, "9", digit, factor, amount; agency (4), carteira, the last seven of the operation and
    // the nosso número with its digit. Throws EREVuBoleto when they do not make 25 digits.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "nosso número-digit".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agency/beneficiary code".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // CNAB 400: header, detail with its message, guarantor and NF-e records (the base's trailer).
    // Throws EREVuBoleto naming a number that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // The return of bank 643. Another bank: Exception with the file name and "não é um arquivo de
    // retorno do Banco Pine"; another beneficiary's document: ValidarDadosRetorno's refusal;
    // another company code: Exception "Código da Empresa do arquivo inválido <code> c:<ours>".
    void LerRetorno400(TStringList& ARetorno) override;
    // The NF-e numbers of the type 4 records keep their case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;

    // The 27 positions of the nosso número in the detail: with tbCliEmite the number and its
    // digit, else eleven zeros; then 16 blanks.
    virtual std::string DefineCampoNossoNumeroRemessa(TREVuTitulo& ATitulo);
    // Position 108: "D" with tbCliEmite, else "1".
    virtual std::string DefineCodigoResponEmissao(TREVuTitulo& ATitulo);
    // The nosso número of a return detail (63-72) into `ATitulo`.
    virtual void LerNossoNumeroRetorno(const std::string& ALinha, TREVuTitulo& ATitulo);

    // The remittance code of an occurrence type ("01" for any without one).
    static std::string CodigoOcorrenciaRemessa(TREVuTipoOcorrencia TipoOcorrencia);
    // The species code ("DM" "01" ... "OU" "99", case-sensitive); another species as given.
    static std::string EspecieDocToCodigo(const std::string& EspecieDoc);
    // The species of a code; "OU" for a code outside the table.
    static std::string CodigoToEspecieDoc(int Codigo);
    // Positions 352-391: with instruction 94 the first message line, else the guarantor's name.
    std::string MontarCampoMensagemAvalista(TREVuTitulo& ATitulo);
    // The type 2 record of the message lines (from the second with instruction 94) with sequence
    // `ARegistro`; "" when there is none to send.
    std::string MontarRegistroMensagem400(TREVuTitulo& ATitulo, int ARegistro);

protected:
    // True for the layout of the titles collected through Bradesco.
    bool fCorrespondente = false;
};
