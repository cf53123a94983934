#pragma once
// The layout of Banco do Brasil (bank 001). The beneficiary's convênio decides the form of the
// nosso número: a convênio of 4 digits takes 7 sequence digits, one of 5 or 6 digits takes 5 (or a
// free 17-digit number in carteiras 16 and 18), one of 7 digits takes 10 (17 in carteiras 17 and
// 18). The form sets the check digit, the barcode's free field and the CNAB 400 variant (detail
// type "1" for short convênios, "7" for 7 digits). CNAB 240 and CNAB 400 remittances and returns.

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <span>
#include <string>

class TREVuBancoBrasil : public TREVuBancoClass {
public:
    // Bank 001-9 "Banco do Brasil", agency 4, account 12, carteira 2, interest codes "123".
    explicit TREVuBancoBrasil(TREVuBanco& owner);

    // Segments S written since the last CNAB 240 trailer.
    int QtMsg() const noexcept { return m_qtMsg; }

    // The full nosso número of the title, by the convênio's form (20 characters in the API mode).
    // Throws EREVuBoleto when a 6-digit convênio is given a sequence of more than 5 digits, which
    // its 11-digit form cannot hold.
    std::string MontarNossoNumeroCompleto(TREVuTitulo& ATitulo);

    // The nosso-número digit: modulo 11 of the full nosso número with weights 9 down to 2 from the
    // right; the remainder itself, "X" for 10.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // 7 (convênio up to 4), 5 (5, or 6 with carteira 12, 15, 17, 18), 11 (other 6), 10 (7);
    // 17 for a longer number in carteiras 16/18 (convênio 6) or 17/18 (convênio 7). Throws
    // Exception when the beneficiary's convênio or the carteira is empty. `Convenio` is ignored.
    int CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string& NossoNumero = "",
                                     const std::string& Convenio = "") override;
    // The bank's occurrence and motive tables, by the component's CNAB layout.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // The 44-digit barcode with the convênio's free field. Throws EREVuBoleto when the form leaves
    // no 25-digit free field (a convênio longer than 7).
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // The printed nosso número: full number, with "-" and digit unless the form has none.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência-dígito/conta-dígito", the account without leading zeros.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // The carteira, with "/" and the variation when the beneficiary has one.
    std::string MontarCampoCarteira(TREVuTitulo& ATitulo) override;
    // CNAB 400: header, detail (type 1 or 7) with its fine and negativação records. The detail
    // throws Exception for equal instructions and changes the title's Instrucao1 and Instrucao2.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // CNAB 240: file and batch header; segments P, Q, R and (e-mail delivery) S, numbered by a
    // running count from the header; batch and file trailers (QtMsg back to 0).
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // Returns: CNAB 400 in the variant of the convênio, CNAB 240 segments T and U. Throw Exception
    // for a file of another bank, EREVuBoleto for another beneficiary.
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;

    // The two CNAB 400 return variants: convênio of up to 6 digits, and of 7.
    void LerRetorno400Convenio6(TStringList& ARetorno);
    void LerRetorno400Convenio7(TStringList& ARetorno);

private:
    bool ModoAPI() const;
    int m_qtMsg = 0;
    int m_registroLote = 0;  // CNAB 240 detail records written since the header
};

// The text of return occurrence `ACodigo` in Banco do Brasil's files of `ALayout`, which CrediSIS's
// files share; null for a code without one.
const char* DescricaoOcorrenciaBancoBrasil(TREVuLayoutRemessa ALayout, int ACodigo);

// The rows of Banco do Brasil's return tables that CrediSIS, whose files follow the bank's
// layout, reads as they stand. Each bank looks up its own rows first.
namespace bancobrasil {

// A return code and the occurrence it reads as.
struct TCodigoOcorrencia {
    int codigo;
    TREVuTipoOcorrencia tipo;
};
// The occurrence of `codigo` in `tabela`; null when the table has no such code.
const TREVuTipoOcorrencia* TipoDe(std::span<const TCodigoOcorrencia> tabela, int codigo);
// The code of `tipo` in `tabela`, the table read the other way; 0 when it has no such occurrence.
int CodigoDe(std::span<const TCodigoOcorrencia> tabela, TREVuTipoOcorrencia tipo);

// CNAB 240 codes 03 to 50 (refusal, transfers, write-offs, protest, tariffs and rejections).
std::span<const TCodigoOcorrencia> Ocorrencias240();
// CNAB 400 codes 03 to 98 but 17, 21 to 23, 41, 85, 86 and 97, which the banks read apart.
std::span<const TCodigoOcorrencia> Ocorrencias400();
// Codes both layouts read alike: 02, 06, 09, 11 to 14, 19, 23 and 44.
std::span<const TCodigoOcorrencia> OcorrenciasComuns();

// The motives of CNAB 400 settlements, of the change between simple and discounted collection,
// of CNAB 240 write-offs and of confirmed entries, each text led by its code.
std::span<const motivos240::TTexto> Liquidacao400();
std::span<const motivos240::TTexto> Transferencia400();
std::span<const motivos240::TTexto> Baixa240();
std::span<const motivos240::TTexto> Entrada240();

}  // namespace bancobrasil
