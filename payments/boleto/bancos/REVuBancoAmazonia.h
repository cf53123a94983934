#pragma once
// The layout of Banco da Amazônia (bank 003): the nosso número of carteira "001" (20 positions)
// and of the other carteiras (16 or 10 by the convênio), its modulo-11 digit, both barcode free
// fields, the "VAN_AMZ" remittance file names, the whole CNAB 240 remittance and its T/U return
// reader, the two CNAB 400 return variants, and the bank's occurrence and motive codes. The bank
// takes no CNAB 400 remittance: those writers refuse.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>
#include <string_view>

// The remainder modulo 11 of the first 11 characters of `texto` weighed 7, 8, 9, 2, 3, ..., 9 from
// the left (a character that is not a digit, or a missing one, weighs 0), as decimal text.
std::string CalcularRestoModulo11(std::string_view texto);

class TREVuBancoAmazonia : public TREVuBancoClass {
public:
    // The layout of `owner` with the bank's identity: bank 003-5, "Banco da Amazônia", nosso
    // número of 16, agency 3, account 7, carteira 3, interest codes "123".
    explicit TREVuBancoAmazonia(TREVuBanco& owner);

    // The nosso-número digit: "0" for a remainder 0, "X" for 1, else 11 - r, over the title's
    // number padded to TamanhoMaximoNossoNum (blanks on the right for carteira "001", zeros on the
    // left for the others). Throws Exception when the beneficiary has no convênio.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // 20 for carteira "001"; else 16 with a convênio of up to 4 characters, 10 with a longer one.
    // Throws Exception "Banco da Amazonia requer que o número do convênio seja informado." when
    // the beneficiary's Convenio is empty.
    int CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string& NossoNumero = "",
                                     const std::string& Convenio = "") override;
    // Occurrence codes of the component's LayoutRemessa; unknown codes toRetornoOutrasOcorrencias,
    // unknown types "02", descriptions only from the layout's own table.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The text of motive `CodMotivo` under `TipoOcorrencia`; "" for a motive the bank does not list.
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    // "003", "9", the general digit, the due-date factor, the amount (10) and the free field:
    // agency, its digit, convênio (4) and nosso número (16) and "8"; for carteira "001" agency,
    // digit, the number's last 7 digits, the due date "ddmmyy" and 8 zeros.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // The padded nosso número, with "." and its digit when the convênio has 4 characters and the
    // carteira is not "001".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência-dígito / conta-dígito", the account without leading zeros.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // The three CNAB 400 writers throw Exception "CNAB 400 não implementado.".
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // The bank's own CNAB 240 file and batch headers joined by CR LF.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Segments P, Q and R joined by CR LF, numbered from the title's place in the component's
    // list. Rewrites the title's EspecieDoc to its code ("DM" -> "02", ...). Throws EREVuBoleto
    // naming the field when a number does not fit, and Exception without a convênio.
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    void GerarRegistroTrailler400(TStringList& aRemessa) override;
    // The batch and file trailers, counting three segments per title entry of `aRemessa`.
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // A CNAB 400 return: the variant of convênios shorter than 7 characters (nosso número of 11)
    // or of 7 and more (nosso número of 20, records "1" and "7"). Throws Exception for another
    // bank's file and as ValidarDadosRetorno; the nosso-número width is restored afterwards.
    void LerRetorno400(TStringList& ARetorno) override;
    // A CNAB 240 return from segments T and U. Throws Exception for another bank's file and
    // "CNPJ\CPF do arquivo inválido" for another beneficiary (unless LeCedenteRetorno), before
    // the title list is touched.
    void LerRetorno240(TStringList& ARetorno) override;
    // DirArqRemessa with NomeArqRemessa when one is set; otherwise the first free
    // "VAN_AMZ<yyyymmdd><código do cedente, 10>_CNAB<400|240>REM.NNN" of the component's day, NNN
    // from 001. Throws EREVuBoleto when 001 to 999 are all taken.
    std::string CalcularNomeArquivoRemessa() override;

    // The title's nosso número padded to its length: blanks on the right for carteira "001", zeros
    // on the left for the others.
    std::string FormatarNossoNumero(TREVuTitulo& ATitulo);

private:
    void LerRetorno400Convenio(TStringList& ARetorno, bool longo);
};
