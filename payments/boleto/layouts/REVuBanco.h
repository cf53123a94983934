#pragma once
// The bank selector of a boleto component: it holds exactly one bank-layout object, of the class
// the layout registry gives for TipoCobranca, and forwards every bank operation to it. Most of its
// values live in the layout object, so they take the new bank's defaults when the bank changes:
// set TipoCobranca first, then layout versions, decimals and recording density.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "payments/boleto/REVuBoletoTipos.h"

#include <memory>
#include <string>

class TREVuBanco {
public:
    // The selector of `owner` (which outlives it), with the base layout and cobNenhum.
    explicit TREVuBanco(TREVuBoleto& owner);
    TREVuBanco(const TREVuBanco&) = delete;
    TREVuBanco& operator=(const TREVuBanco&) = delete;
    ~TREVuBanco();

    // A code the selector keeps for itself (the INI exchange and the report templates use it).
    std::string CIP;

    TREVuBoleto& REVuBoleto() const noexcept { return m_boleto; }
    // The layout object (owned; never absent; replaced when the bank changes).
    TREVuBancoClass& BancoClass() const noexcept { return *m_bancoClass; }

    // The selected bank. Assigning a different value frees the layout object and creates the one
    // the registry gives for the value (the base layout when none is registered), clears a
    // LocalPagamento that was the old bank's default, and then calls the component's
    // OnQuandoAlterarBanco. Assigning the current value changes nothing.
    TREVuTipoCobranca TipoCobranca() const noexcept { return m_tipoCobranca; }
    void SetTipoCobranca(TREVuTipoCobranca value);

    // The place of payment: the stored text, or, while none is stored, the layout's default
    // (which is then stored). Setting drops trailing blanks and control characters.
    const std::string& LocalPagamento();
    void SetLocalPagamento(const std::string& value);

    // Views of the layout object.
    int Numero() const noexcept { return m_bancoClass->Numero(); }
    int Digito() const noexcept { return m_bancoClass->Digito(); }
    const std::string& Nome() const noexcept { return m_bancoClass->Nome(); }
    int NumeroCorrespondente() const noexcept { return m_bancoClass->NumeroCorrespondente(); }
    void SetNumeroCorrespondente(int value) noexcept { m_bancoClass->SetNumeroCorrespondente(value); }
    int TamanhoMaximoNossoNum() const noexcept { return m_bancoClass->TamanhoMaximoNossoNum(); }
    void SetTamanhoMaximoNossoNum(int value) noexcept { m_bancoClass->SetTamanhoMaximoNossoNum(value); }
    int LayoutVersaoArquivo() const noexcept { return m_bancoClass->LayoutVersaoArquivo(); }
    void SetLayoutVersaoArquivo(int value) noexcept { m_bancoClass->SetLayoutVersaoArquivo(value); }
    int LayoutVersaoLote() const noexcept { return m_bancoClass->LayoutVersaoLote(); }
    void SetLayoutVersaoLote(int value) noexcept { m_bancoClass->SetLayoutVersaoLote(value); }
    int CasasDecimaisMoraJuros() const noexcept { return m_bancoClass->CasasDecimaisMoraJuros(); }
    void SetCasasDecimaisMoraJuros(int value) noexcept { m_bancoClass->SetCasasDecimaisMoraJuros(value); }
    const std::string& DensidadeGravacao() const noexcept { return m_bancoClass->DensidadeGravacao(); }
    void SetDensidadeGravacao(const std::string& value) { m_bancoClass->SetDensidadeGravacao(value); }
    const TStringList& OrientacoesBanco() const noexcept { return m_bancoClass->OrientacoesBanco(); }
    // Replaces the layout's guidance lines with those of `value`.
    void SetOrientacoesBanco(const TStringList& value) { m_bancoClass->OrientacoesBanco().SetText(value.Text()); }
    int TamanhoAgencia() const noexcept { return m_bancoClass->TamanhoAgencia(); }
    int TamanhoConta() const noexcept { return m_bancoClass->TamanhoConta(); }
    int TamanhoCarteira() const noexcept { return m_bancoClass->TamanhoCarteira(); }
    int TamanhoNumeroDocumento() const noexcept { return m_bancoClass->TamanhoNumeroDocumento(); }
    const std::string& CodigosMoraAceitos() const noexcept { return m_bancoClass->CodigosMoraAceitos(); }
    const std::string& CodigosGeracaoAceitos() const noexcept { return m_bancoClass->CodigosGeracaoAceitos(); }

    // Forwarded to the layout object unchanged (see TREVuBancoClass).
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia Tipo);
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia);
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia Tipo);
    std::string CompOcorrenciaOutrosDadosToDescricao(TREVuComplementoOcorrenciaOutrosDados Comp);
    std::string CompOcorrenciaOutrosDadosToCodigo(TREVuComplementoOcorrenciaOutrosDados Comp);
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia Tipo, int CodMotivo);
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia);
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia Tipo);
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo);
    int CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string& NossoNumero = "",
                                     const std::string& Convenio = "");
    std::string MontarCampoCarteira(TREVuTitulo& ATitulo);
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo);
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo);
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo);
    std::string MontarLinhaDigitavel(const std::string& CodigoBarras, TREVuTitulo* ATitulo);
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa);
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo);
    std::string CalcularNomeArquivoRemessa();

    // The 47 digits of the digitable line of a 44-digit barcode (no dots or blanks). Throws
    // EREVuBoleto unless the barcode is 44 digits.
    std::string ConverterCodigoBarrasITF25ParaLinhaDigitavel(const std::string& CodigoBarras);

private:
    TREVuBoleto& m_boleto;
    TREVuTipoCobranca m_tipoCobranca = TREVuTipoCobranca::cobNenhum;
    std::unique_ptr<TREVuBancoClass> m_bancoClass;
    std::string m_localPagamento;
};
