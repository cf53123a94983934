#pragma once
// The layout of CrediSIS (bank 097). The printed nosso número is 20 digits (bank, check digit,
// agency, convênio and number) and is also the barcode's free field after five zeros. CNAB 240
// remittances of segments P, Q and R with the T/U return; CNAB 400 remittances of a detail and a
// fine line per title, whose detail is of type 1 for a convênio of up to six characters and of
// type 7 for a longer one, and their returns read the same way. The occurrence and motive codes
// follow the component's LayoutRemessa.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoCredisis : public TREVuBancoClass {
public:
    // Bank 097-3 "CrediSIS", nosso número 6, account 12, agency 4, carteira 2, interest codes "123".
    explicit TREVuBancoCredisis(TREVuBanco& owner);

    // Modulo 11 of the nosso número, weights 2 to 9: a remainder of 0 gives "1", of 1 "0", else
    // 11 minus the remainder. Throws EREVuBoleto naming the nosso número when it is not digits.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The occurrence tables of the component's layout, then those both layouts share.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The motive text by layout and occurrence type, then the shared one; "" when none lists it.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    // Bank (3), "9", the general digit, factor, amount (10), "00000" and the printed nosso número.
    // Throws EREVuBoleto naming the part that is not a number, or for an amount too long.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "097", the check digit, agency (4), convênio (6) and the number (6), their first digits when
    // longer. Throws EREVuBoleto naming the nosso número when it has no digits.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência-dígito/conta-dígito", the account without leading zeros.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // The carteira, with "/" and the beneficiary's Modalidade when it has one.
    std::string MontarCampoCarteira(TREVuTitulo& ATitulo) override;

    // CNAB 400: header, a detail (type 1 or 7) and a fine line per title, the base's trailer.
    // Throws EREVuBoleto naming the field that is not a number or does not fit (a carteira of
    // letters, a nosso número longer than the five positions a convênio of five or six digits
    // leaves); nothing of that title is written.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // The CNAB 400 return, by the beneficiary's convênio: LerRetorno400Convenio6 for up to six
    // characters, else LerRetorno400Convenio7. The nosso-número width is widened while it reads
    // and comes back afterwards, also when the reading fails.
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno400Convenio6(TStringList& ARetorno);
    void LerRetorno400Convenio7(TStringList& ARetorno);
    // CNAB 240: file and lot headers, segments P, Q and R numbered through the batch, and the
    // trailers counting the records written. The return's segments T and U; a beneficiary of
    // another document refuses it with Exception "CNPJ\CPF do arquivo inválido".
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // The lot header's beneficiary name keeps its letter case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;

    // The positions in which the two variants of a return detail differ.
    struct TVarianteRetorno {
        int tamanhoNossoNumero;  // the nosso-número width while the file is read
        int posicaoConvenio;     // in the header
        int posicaoSeuNumero;
        int posicaoNossoNumero, larguraNossoNumero;
        int posicaoMotivo;
        bool tipo7;  // type 7 details are read too, and a motive that is no number reads 0
    };

private:
    void LerRetorno400Variante(TStringList& ARetorno, const TVarianteRetorno& v);
    // The document code of the title's EspecieDoc ("NP" gives "12"); other species as they are.
    static std::string Especie(const std::string& especie);
    // The nosso-número text of a CNAB 400 detail and its digit (a blank when the bank numbers the
    // title).
    void NossoNumeroCNAB400(TREVuTitulo& ATitulo, std::string& texto, std::string& digito);
};
