#include "payments/boleto/layouts/REVuBanco.h"

#include "payments/boleto/layouts/REVuBancoClassTable.h"

#include "payments/boleto/REVuBoleto.h"
#include "platform/rtl/SysUtils.h"

TREVuBanco::TREVuBanco(TREVuBoleto& owner)
    : m_boleto(owner), m_bancoClass(std::make_unique<TREVuBancoClass>(*this)) {}

TREVuBanco::~TREVuBanco() = default;

void TREVuBanco::SetTipoCobranca(TREVuTipoCobranca value) {
    if (value == m_tipoCobranca) return;
    // A place of payment that was only the old bank's default follows the new bank.
    if (m_localPagamento == m_bancoClass->GetLocalPagamento()) m_localPagamento.clear();
    // The new layout is built before the old one goes, so a failing constructor leaves the
    // selector as it was.
    m_bancoClass = CriarBancoClass(value, *this);
    m_tipoCobranca = value;
    if (m_boleto.OnQuandoAlterarBanco) m_boleto.OnQuandoAlterarBanco(*this);
}

const std::string& TREVuBanco::LocalPagamento() {
    if (m_localPagamento.empty()) m_localPagamento = m_bancoClass->GetLocalPagamento();
    return m_localPagamento;
}

void TREVuBanco::SetLocalPagamento(const std::string& value) { m_localPagamento = TrimRight(value); }

std::string TREVuBanco::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia Tipo) {
    return m_bancoClass->TipoOcorrenciaToDescricao(Tipo);
}
TREVuTipoOcorrencia TREVuBanco::CodOcorrenciaToTipo(int CodOcorrencia) {
    return m_bancoClass->CodOcorrenciaToTipo(CodOcorrencia);
}
std::string TREVuBanco::TipoOcorrenciaToCod(TREVuTipoOcorrencia Tipo) { return m_bancoClass->TipoOcorrenciaToCod(Tipo); }
std::string TREVuBanco::CompOcorrenciaOutrosDadosToDescricao(TREVuComplementoOcorrenciaOutrosDados Comp) {
    return m_bancoClass->CompOcorrenciaOutrosDadosToDescricao(Comp);
}
std::string TREVuBanco::CompOcorrenciaOutrosDadosToCodigo(TREVuComplementoOcorrenciaOutrosDados Comp) {
    return m_bancoClass->CompOcorrenciaOutrosDadosToCodigo(Comp);
}
std::string TREVuBanco::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia Tipo, int CodMotivo) {
    return m_bancoClass->CodMotivoRejeicaoToDescricao(Tipo, CodMotivo);
}
TREVuTipoOcorrencia TREVuBanco::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return m_bancoClass->CodOcorrenciaToTipoRemessa(CodOcorrencia);
}
std::string TREVuBanco::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia Tipo) {
    return m_bancoClass->TipoOcorrenciaToCodRemessa(Tipo);
}
std::string TREVuBanco::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return m_bancoClass->CalcularDigitoVerificador(ATitulo);
}
int TREVuBanco::CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string& NossoNumero,
                                             const std::string& Convenio) {
    return m_bancoClass->CalcularTamMaximoNossoNumero(Carteira, NossoNumero, Convenio);
}
std::string TREVuBanco::MontarCampoCarteira(TREVuTitulo& ATitulo) { return m_bancoClass->MontarCampoCarteira(ATitulo); }
std::string TREVuBanco::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return m_bancoClass->MontarCampoNossoNumero(ATitulo);
}
std::string TREVuBanco::MontarCodigoBarras(TREVuTitulo& ATitulo) { return m_bancoClass->MontarCodigoBarras(ATitulo); }
std::string TREVuBanco::MontarCampoCodigoCedente(TREVuTitulo& ATitulo) {
    return m_bancoClass->MontarCampoCodigoCedente(ATitulo);
}
std::string TREVuBanco::MontarLinhaDigitavel(const std::string& CodigoBarras, TREVuTitulo* ATitulo) {
    return m_bancoClass->MontarLinhaDigitavel(CodigoBarras, ATitulo);
}
void TREVuBanco::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    m_bancoClass->GerarRegistroTransacao400(ATitulo, aRemessa);
}
std::string TREVuBanco::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    return m_bancoClass->GerarRegistroTransacao240(ATitulo);
}
std::string TREVuBanco::CalcularNomeArquivoRemessa() { return m_bancoClass->CalcularNomeArquivoRemessa(); }

std::string TREVuBanco::ConverterCodigoBarrasITF25ParaLinhaDigitavel(const std::string& CodigoBarras) {
    return OnlyNumber(m_bancoClass->MontarLinhaDigitavel(CodigoBarras, nullptr));
}
