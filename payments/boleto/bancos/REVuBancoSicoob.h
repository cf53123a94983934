#pragma once
// The layout of Sicoob (bank 756). The nosso número's length follows the carteira (7 digits in
// carteiras 1 to 5, or 8 without check digit in the 810 mode; 9 in carteira 9), its check digit
// weighs agency, beneficiary code and number by 3, 1, 9, 7. CNAB 240 remittances of segments P,
// Q, R and S with the T/U/W return, and CNAB 400 remittances and returns.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoSicoob : public TREVuBancoClass {
public:
    // Bank 756-0 "SICOOB", carteira 1, account 12, interest codes "0123", file layout 81, batch
    // layout 40.
    explicit TREVuBancoSicoob(TREVuBanco& owner);

    // 7 for carteiras 1 to 5 (8 with LayoutVersaoArquivo 810), 9 for carteira 9, 7 for any other
    // (or none); the result is also kept as TamanhoMaximoNossoNum. The other arguments are unused.
    int CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string& NossoNumero = "",
                                     const std::string& Convenio = "") override;
    // The nosso-número digit: agency (4), CodigoCedente (10) and the number without its leading
    // zeros (7; its first six with LayoutVersaoArquivo -81) weighted 3, 1, 9, 7 from the left;
    // 11 minus the sum mod 11, with 10 and 11 written "0". Empty in the 810 mode. Throws
    // EREVuBoleto naming the field when agency, code or number hold anything but digits.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The 44-digit barcode: carteira, agency and, for carteiras 1 and 3, modality, CodigoCedente,
    // number with digit and parcel; for carteira 9, CodigoTransmissao (or CodigoCedente), number
    // with digit and modality. Throws Exception "Carteira Inválida." and the carteiras to use for
    // any other carteira; EREVuBoleto naming a field that does not fit, or for an amount too long.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "agência/código-último dígito" of the beneficiary code.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // The number zero-filled to the carteira's length, "-" and its digit; as stored in the 810 mode.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;

    // The bank's occurrence, command and motive tables (the same for both CNAB layouts).
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;

    // CNAB 240: file and batch header (the segment count and the batch total start again), the
    // four segments P, Q, R and S of a title (a title's Pessoa follows its document, an empty
    // CodigoMora is set by the interest), and the base's trailers with this file's own titles and
    // total. Throw EREVuBoleto naming a field that does not fit.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    // CNAB 240 return: segments T (with the motives of 214-223), U and W; a U or W before any T
    // is skipped. Without LeCedenteRetorno the file's document, agency and account must be the
    // beneficiary's. LayoutVersaoArquivo is the user's again after the read, also when it fails.
    void LerRetorno240(TStringList& ARetorno) override;

    // CNAB 400: header, one detail per title (Exception "Carteira Inválida." for a title without
    // carteira), trailer; the return's type-1 details. LayoutVersaoArquivo is the user's again
    // after the read, also when it fails.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    void LerRetorno400(TStringList& ARetorno) override;

    // The number without its leading zeros and the digit, as written in the nosso-número fields.
    std::string NossoNumeroComDigito(TREVuTitulo& ATitulo);

protected:
    // Puts the user's LayoutVersaoArquivo back when a reader ends, as it ends.
    class TRestaurarVersao {
    public:
        explicit TRestaurarVersao(TREVuBancoSicoob& b) : m_banco(b), m_versao(b.m_layoutVersaoArquivo) {}
        TRestaurarVersao(const TRestaurarVersao&) = delete;
        TRestaurarVersao& operator=(const TRestaurarVersao&) = delete;
        ~TRestaurarVersao() { m_banco.m_layoutVersaoArquivo = m_versao; }
        int Versao() const noexcept { return m_versao; }

    private:
        TREVuBancoSicoob& m_banco;
        int m_versao;
    };
    // Stores the nosso número of a return detail from its 8-character field: whole in the 810
    // mode (with LerNossoNumeroCompleto, or when `versaoDoUsuario` is 810), else its first 7
    // characters in the 81 mode. The version stays as set: the reader's TRestaurarVersao puts it back.
    void LerNossoNumero(TREVuTitulo& ATitulo, const std::string& campo, int versaoDoUsuario);
};
